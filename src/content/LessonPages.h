// The structure of the learning path: the six stages with their first and end
// screens, every lesson page with its next and back controls and what they do
// on the way out, the letter page's 28 letters, and the 28 articulation pages.
// The items on each page come from the lesson item table (LessonContent.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// What a page control does before or after its jump.
enum LeaveAction : unsigned {
    kLeaveNothing = 0,
    kHideBubble = 1,     // bubble invisible and caption empty, before the jump
    kStopAllSounds = 2,  // after the jump
    kStopVerses = 4,     // stop both verse playbacks of the page, after the jump
};

// Where a control leads.
enum class Go {
    Label,           // stopAt a label of the current scene
    LessonMenu,      // playFrom frame 1 of "menu belajar"
};

struct PageControlDef {
    std::string button;   // "btn_ber1d"
    std::string handler;  // "ber1d"
    Go go = Go::Label;
    std::string target;   // the label for Go::Label
    unsigned leave = kLeaveNothing;
};

struct LessonPageDef {
    int stage = 1;
    std::string label;  // "ber1c"
    PageControlDef next, back;
    bool hidesBubbleOnEntry = false;  // the first item page of stages 1 to 5
    bool refillsVerses = false;       // "ber3k", "ber6h"
    bool firstScreen = false;         // "ber5a", "ber6a": also the stage's first screen
};

// Every lesson page of the six stages, in timeline order.
const std::vector<LessonPageDef>& lessonPages();
const LessonPageDef* findLessonPage(std::string_view label);

struct StageDef {
    int stage;
    std::string_view scene;        // "belajar1"
    std::string_view firstScreen;  // "tahap1a", "ber2a" .. "ber6a"
    std::string_view endScreen;    // "ber1p" ..
    int endFrame;                  // the end screen's frame in the scene, the last one carrying an entry action
    std::string_view title;        // text key: shown on the opening and the first screen
    std::string_view subtitle;     // text key: what the stage teaches
    // The stage's talking mascot.
    std::string_view speakingClip, bubble, caption;
    float captionSize;             // the longest caption of the stage fits at this size
    // First screen.
    std::string_view homeButton, homeHandler, popup;
    std::string_view menuButton, menuHandler;  // back to the lesson menu
    bool menuStopsAllSounds;
    std::string_view firstNextButton{}, firstNextHandler{}, firstNextTarget{};  // stages 1-4
    // End screen.
    std::string_view repeatButton{}, repeatHandler{}, repeatTarget{};  // empty on stage 6
    std::string_view continueButton, continueHandler;
    int continueToStage;           // 0: the main menu
    bool continueOnPanel;          // a StageContinuePanel, reacting on touch-tap
};

std::span<const StageDef> stages();
const StageDef& stage(int n);  // 1..6

// The letter page of stage 1.
struct LetterDef {
    std::string_view button, handler, name, arabic, cue;
};
std::span<const LetterDef> letters();

// The articulation pages, one letter each, alif to ya.
struct MakhrajPageDef {
    std::string_view label;
    int frame;  // timeline frame
    std::string_view nextButton, nextHandler, backButton, backHandler;
    int letter;               // index into letters()
    std::string_view place;   // text key: where the letter is pronounced, for the child and the parent
    float pointX, pointY;     // the marked point on the profile picture (its 300 x 300 canvas)
};
std::span<const MakhrajPageDef> makhrajPages();

}  // namespace tv
