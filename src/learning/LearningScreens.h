// The learning section: the lesson menu with its stage-select panel, the six
// stage scenes built on the talking-mascot engine, and the 28 articulation
// pages. Page structure comes from content/LessonPages.h, the items of every
// page from content/LessonContent.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/LessonContent.h"
#include "content/LessonPages.h"
#include "content/SceneTable.h"
#include "shell/App.h"
#include "shell/SharedAudio.h"

namespace tv {

// Timeline frames of the lesson menu scene.
namespace learningFrames {
inline constexpr int lessonMenu = sceneFrame("menu belajar");  // "belajar"
inline constexpr int loading1 = sceneFrame("menu belajar", 144);  // "loading1": the way back from a stage's home popup
inline constexpr int loading1End = sceneLast("menu belajar");
inline constexpr int makhrajFirst = sceneFrame("makhraj huruf");
inline constexpr int makhrajLast = sceneLast("makhraj huruf");
}  // namespace learningFrames

// The speaking label of a label code 0..4: "bicara", "bicara1" .. "bicara4".
std::string speakingLabel(int code);

// One stage's mascot trio: speaking clip, speech bubble, caption field.
struct TalkingMascot {
    std::string clip, bubble, caption;
};

// How one stage scene is laid out on the timeline.
struct StageLayout {
    int first = 0, last = 0;  // the scene's timeline frames
    int lastEntry = 0;        // the end screen
    int firstScreen = 0;      // after the opening
    int stride = 1;           // frames per screen
    std::vector<std::string> screens;  // labels in timeline order
    std::map<std::string, int> frameOf;
    int runEnd(const std::string& label) const { return frameOf.at(label) + stride - 1; }
};

class LearningScreens : public ScreenSet {
public:
    explicit LearningScreens(App& app);

    // Releasing an item: the mascot speaks it.
    void speakItem(const TalkingMascot& mascot, const LessonItemDef& item);
    // A page's next or back control: leave actions around the jump.
    void leavePage(const TalkingMascot& mascot, const PageControlDef& control, const LessonPageDef& page);

    const TalkingMascot& mascot(int stage) const { return mascots_[static_cast<size_t>(stage - 1)]; }
    const StageLayout& layout(int stage) const { return layouts_[static_cast<size_t>(stage - 1)]; }
    // The items of a page, in table order.
    std::vector<const LessonItemDef*> itemsOf(const std::string& page) const;

    // Verse holders: the loaded verse cue and the handle of its latest playback.
    std::string suarautiya, suarawalaayakadu, suarailallahimarji, suaramataunqalil;
    PlaybackHolder suarakuutiya, suarakuwalaayakadu, suarakuilallahimarji, suarakumataunqalil;

private:
    struct VerseSlot {
        std::string* sound;
        PlaybackHolder* playback;
    };
    VerseSlot verseSlot(std::string_view cue);
    void refillVerses(const LessonPageDef& page);
    void stopVerses(const LessonPageDef& page);

    // Building the document.
    void defineClips();
    void placeLessonMenu();
    void placeStage(int n);
    void placeStageFrame(int n);
    void placeLessonPage(const LessonPageDef& page);
    void placeFirstScreen(int n);
    void placeLetterPage();
    void placeOpeningPage();
    void placeEndScreen(int n);
    void placeMakhraj();
    void defineHandlers();

    // Entry actions.
    void lessonMenuEntry();
    void firstScreenEntry(int n);
    void lessonPageEntry(const LessonPageDef& page);
    void endScreenEntry(int n);
    void makhrajEntry(size_t index);

    App& app_;
    RootTimeline& root_;
    std::vector<TalkingMascot> mascots_;
    std::vector<StageLayout> layouts_;
};

}  // namespace tv

namespace tv {

// The learning clips of the library: the speaking bee, the bubble, the popup
// and panel classes, the articulation marker, and one clip per lesson item.
void defineLearningClips(App& app);
// The clip type drawn for an item element.
std::string itemClipType(std::string_view element);
// Where an item's tile goes on its page, for `count` items whose Arabic runs to
// `letters` letters at most.
struct TileBox {
    float x, y, w, h, fontSize;
};
std::vector<TileBox> layoutItems(size_t count, size_t letters);
// Letters of an Arabic text without its vowel and reading marks.
size_t arabicLetters(std::string_view text);

}  // namespace tv
