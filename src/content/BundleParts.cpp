#include "content/BundleParts.h"

#include <algorithm>

#include "content/SceneTable.h"

namespace tv {

namespace {

using F = CueFamily;
using std::string_view;

// A timeline frame of each scene, named as the scene table names them; the
// two unnamed scenes by where they lie.
constexpr int kOpening = kScenes[0].first;           // preloader, opening
constexpr int kAppsAndBalloons = sceneLast("safari") + 1;  // other apps, balloon-game entry
constexpr int kMenu = sceneFrame("menu awal");
constexpr int kAbout = sceneFrame("tentang pembuat");
constexpr int kLessonMenu = sceneFrame("menu belajar"), kMakhraj = sceneFrame("makhraj huruf"),
              kTracing = sceneFrame("tulis huruf");
constexpr int kStages[] = {sceneFrame("belajar1"), sceneFrame("belajar2"), sceneFrame("belajar3"),
                           sceneFrame("belajar4"), sceneFrame("belajar5"), sceneFrame("belajar6")};
constexpr int kGameMenu = sceneFrame("menu bermain"), kBalloons = sceneFrame("gelembung");
constexpr int kLevels[] = {sceneFrame("bermain1"), sceneFrame("bermain2"), sceneFrame("bermain3"),
                           sceneFrame("bermain4"), sceneFrame("bermain5")};
constexpr int kSafari[] = {sceneFrame("menusafari"), sceneFrame("safari"), sceneFrame("safari2")};
constexpr int kGrownUps[] = {sceneFrame("ruang orang tua"), sceneFrame("kemajuan")};

// The start: the preloader, the opening, the main menu, its transitions, the
// exit and about screens, the grown-ups' check over any of them, and the wait
// for a later part (the preloader's bee and honeycomb).
constexpr string_view kStartArt[] = {"shell_", "voice_panel"};
constexpr F kStartCues[] = {F::Ambience, F::Chime};
constexpr string_view kStartFaces[] = {"latin"};
constexpr int kStartScenes[] = {kOpening, kMenu, kAbout, kAppsAndBalloons, kLessonMenu, kMakhraj, kTracing,
                                kStages[0], kStages[1], kStages[2], kStages[3], kStages[4], kStages[5],
                                kGameMenu, kBalloons, kLevels[0], kLevels[1], kLevels[2], kLevels[3], kLevels[4],
                                kSafari[0], kSafari[1], kSafari[2], kGrownUps[0], kGrownUps[1]};

// The letters, said and named: every lesson, every game and the safari use them.
constexpr F kLetterCues[] = {F::Letter, F::Prompt, F::LetterName};
constexpr string_view kLetterFaces[] = {"arabic"};
constexpr int kLetterScenes[] = {kLessonMenu, kMakhraj, kTracing, kStages[0], kStages[1], kStages[2], kStages[3],
                                 kStages[4], kStages[5], kGameMenu, kBalloons, kLevels[0], kLevels[1], kLevels[2],
                                 kLevels[3], kLevels[4], kSafari[0], kSafari[1], kSafari[2], kGrownUps[0],
                                 kGrownUps[1]};

// Learning: the lessons' words and verses (quiz levels 2 and 4 and the word
// game say some of the lesson words too).
constexpr string_view kLessonArt[] = {"learning_", "tulis_"};
constexpr F kLessonCues[] = {F::Word, F::WordPlayer, F::Verse};
constexpr string_view kLessonFaces[] = {"quran"};
constexpr int kLessonScenes[] = {kLessonMenu, kMakhraj, kTracing, kStages[0], kStages[1], kStages[2], kStages[3],
                                 kStages[4], kStages[5], kLevels[1], kLevels[3], kLevels[4], kGrownUps[0],
                                 kGrownUps[1]};

constexpr string_view kGameArt[] = {"games_"};
constexpr int kGameScenes[] = {kGameMenu, kLevels[0], kLevels[1], kLevels[2], kLevels[3], kLevels[4],
                               kBalloons, kAppsAndBalloons};

constexpr string_view kSafariArt[] = {"safari_"};
constexpr int kSafariScenes[] = {kSafari[0], kSafari[1], kSafari[2]};

// The grown-ups' area lists every cue, so it needs every part.
constexpr string_view kGrownUpArt[] = {"voice_", "progress_"};

constexpr BundlePart kParts[] = {
    {.name = "awal", .art = kStartArt, .cues = kStartCues, .faces = kStartFaces, .scenes = kStartScenes},
    {.name = "huruf", .art = {}, .cues = kLetterCues, .faces = kLetterFaces, .scenes = kLetterScenes},
    {.name = "belajar", .art = kLessonArt, .cues = kLessonCues, .faces = kLessonFaces, .scenes = kLessonScenes},
    {.name = "bermain", .art = kGameArt, .cues = {}, .faces = {}, .scenes = kGameScenes},
    {.name = "safari", .art = kSafariArt, .cues = {}, .faces = {}, .scenes = kSafariScenes},
    {.name = "orangtua", .art = kGrownUpArt, .cues = {}, .faces = {}, .scenes = kGrownUps},
};

const SceneSpan* sceneHolding(int frame) {
    for (const SceneSpan& s : kScenes)
        if (frame >= s.first && frame <= s.last) return &s;
    return nullptr;
}

}  // namespace

std::span<const BundlePart> bundleParts() { return kParts; }

std::optional<string_view> partOfArt(string_view key) {
    for (const BundlePart& p : kParts)
        for (string_view prefix : p.art)
            if (key.substr(0, prefix.size()) == prefix) return p.name;
    return std::nullopt;
}

std::optional<string_view> partOfCue(string_view cue) {
    const CueDef* c = findCue(cue);
    if (!c) return std::nullopt;
    for (const BundlePart& p : kParts)
        if (std::find(p.cues.begin(), p.cues.end(), c->family) != p.cues.end()) return p.name;
    return std::nullopt;
}

std::optional<string_view> partOfFace(string_view face) {
    for (const BundlePart& p : kParts)
        if (std::find(p.faces.begin(), p.faces.end(), face) != p.faces.end()) return p.name;
    return std::nullopt;
}

std::vector<string_view> partsOfScene(int frame) {
    std::vector<string_view> out;
    const SceneSpan* scene = sceneHolding(frame);
    if (!scene) return out;
    for (const BundlePart& p : kParts)
        if (std::any_of(p.scenes.begin(), p.scenes.end(), [&](int f) { return sceneHolding(f) == scene; }))
            out.push_back(p.name);
    return out;
}

}  // namespace tv
