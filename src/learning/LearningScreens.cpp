/*
 * Builds the lesson menu, six stages and the articulation pages on the root timeline, and supplies
 * the handlers and frame actions that run them. Construction defines the clips and handlers first,
 * then places the screens; handlers reach screens and elements by name, so they can be defined
 * before those exist. A frame's entry action journals the visit and wires the buttons, a press or
 * release runs a handler by name, and that handler moves the playhead or makes the mascot speak.
 * The mascot records, stage layouts and content tables are shared throughout, and handlers keep
 * pointers into them.
 */
#include "learning/LearningScreens.h"

#include <algorithm>

#include "content/ShownLatin.h"
#include "content/Texts.h"
#include "learning/LetterKeys.h"
#include "learning/PracticeMarks.h"
#include "progress/PracticeJournal.h"
#include "progress/ProgressSummary.h"
#include "shell/Look.h"

namespace tv {

using look::colour::ink;
using look::colour::white;

namespace {

// The opening and the pages of a stage share the frames before its end screen.
constexpr int kMinOpening = 12;

// Places shared by every stage screen.
// The controls along the foot: back and home a finger's target apart (kMinTouchSide).
constexpr float kBackX = 16, kNextX = 712, kHomeX = kBackX + kMinTouchSide, kControlY = 400, kControlSize = 72;

// Going here skips the flying bee of the loading1 run, which the popup's menu2a handler plays
// instead.
ScreenRef lessonMenuFrame1() { return ScreenRef::frame("menu belajar", 1); }

}  // namespace

// Picks the frame label the mascot's clip plays from. Codes 1 to 4 are appended, so 3 gives
// "bicara3"; 0, negatives and anything above 4 fall back to plain "bicara".
std::string speakingLabel(int code) {
    if (code <= 0 || code > 4) return "bicara";
    return "bicara" + std::to_string(code);
}

LearningScreens::LearningScreens(App& app) : app_(app), root_(app.root()) {
    // One record per stage in table order. defineHandlers looks them up as stage - 1, so stages()
    // has to list stage 1 first and leave no gaps.
    for (const StageDef& s : stages())
        mascots_.push_back({std::string(s.speakingClip), std::string(s.bubble), std::string(s.caption)});
    defineClips();
    // Must follow the loop above: the item and control handlers hold references into mascots_, so
    // nothing may be added to it afterwards.
    defineHandlers();
    placeLessonMenu();
    for (int n = 1; n <= 6; ++n) placeStage(n);
    placeMakhraj();
}

void LearningScreens::defineClips() { defineLearningClips(app_); }

// Returns pointers into the lesson table in table order, so the table must outlive whoever keeps
// them. A page without items gives an empty list, for which placeLessonPage shows a line of text
// instead of tiles.
std::vector<const LessonItemDef*> LearningScreens::itemsOf(const std::string& page) const {
    std::vector<const LessonItemDef*> out;
    for (const LessonItemDef& it : lessonItems())
        if (it.page == page) out.push_back(&it);
    return out;
}

// ------------------------------------------------------------- the engine

void LearningScreens::speakItem(const TalkingMascot& m, const LessonItemDef& item) {
    // The journal wants the stage number, which the page holds and the item does not. If no page
    // matches, the entry is skipped but the item still speaks.
    if (const LessonPageDef* page = findLessonPage(item.page)) app_.journal().itemHeard(page->stage, item.page, item.handler);
    // Shows the mark at once; the next time the page is entered, lessonPageEntry works it out
    // again from the journal.
    root_.show(heardMarkName(item.handler));
    if (Element* clip = root_.el(m.clip)) clip->playFrom(speakingLabel(item.label));
    root_.show(m.bubble);
    root_.setText(m.caption, shownCaption(item));
    Scheduler& sched = app_.rt.scheduler();
    // Delayed calls are never cancelled: a syllable set here sounds even when
    // the page or the stage has been left by then.
    auto later = [&](int ms, std::string player) {
        RootTimeline* root = &root_;
        sched.after(ms, [root, player] { root->runHandler(player); });
    };
    switch (item.voice) {
        case VoiceKind::S:
            // Goes through the scheduler even at 0 ms and reaches the player by name: cue1 "ba"
            // would run the handler "waktuba", which defineHandlers makes from the letter table.
            later(0, "waktu" + std::string(item.cue1));
            break;
        case VoiceKind::SN:
            later(0, "waktu" + std::string(item.cue1));
            // Both delays count from this release, not from the end of the first sound. With
            // delayMs at 800, the second syllable starts 800 ms after the touch however long the
            // first one lasts.
            later(item.delayMs, "waktu" + std::string(item.cue2));
            break;
        case VoiceKind::W:
            app_.audio.playOnce(std::string(item.cue1));
            break;
        case VoiceKind::W0:
            // These cues have their own "waktu2" players, defined from the items of this voice
            // kind rather than from the letters.
            later(0, "waktu2" + std::string(item.cue1));
            break;
        case VoiceKind::V: {
            VerseSlot slot = verseSlot(item.cue1);
            // An unknown cue gives null pointers, so the item keeps its mark, bubble and caption
            // but makes no sound.
            if (!slot.sound) break;
            // A second release restarts the verse rather than layering a second copy.
            app_.audio.stop(*slot.playback);
            // Plays whatever name refillVerses put in the slot and passes the slot's playback
            // along, so that stopVerses can end the verse later.
            app_.audio.playKept(*slot.sound, *slot.playback);
            break;
        }
    }
}

void LearningScreens::leavePage(const TalkingMascot& m, const PageControlDef& c, const LessonPageDef& page) {
    // The bubble and caption span all lesson pages of the stage, so text left here would still be
    // showing on the next page.
    if (c.leave & kHideBubble) {
        root_.hide(m.bubble);
        root_.setText(m.caption, "");
    }
    // Compares addresses, not contents: only the page's own forward control counts as finishing
    // the page. The handler must therefore pass the control inside the table entry, since a copy
    // would never match and the page would not be recorded as done.
    if (&c == &page.next) app_.journal().pageDone(page.stage, page.label);
    if (c.go == Go::LessonMenu) root_.playFrom(lessonMenuFrame1());
    else root_.stopAt(ScreenRef::label(c.target));
    if (c.leave & kStopAllSounds) app_.audio.stopAllSounds();
    if (c.leave & kStopVerses) stopVerses(page);
}

// Maps a cue to its kept sound name and playback. The pointers lead to the stored values
// themselves, so refillVerses can change them and stopVerses can act on the same playback that
// speakItem started. Any other cue gives two nulls, which callers must check.
LearningScreens::VerseSlot LearningScreens::verseSlot(std::string_view cue) {
    if (cue == "utiya") return {&suarautiya, &suarakuutiya};
    if (cue == "walaayakadu") return {&suarawalaayakadu, &suarakuwalaayakadu};
    if (cue == "ilallahimarji") return {&suarailallahimarji, &suarakuilallahimarji};
    if (cue == "mataunqalil") return {&suaramataunqalil, &suarakumataunqalil};
    return {nullptr, nullptr};
}

// Names the sound of each verse on the page afresh and clears its playback. Clearing forgets the
// earlier playback, so a verse that should end has to be stopped before this runs, not after.
void LearningScreens::refillVerses(const LessonPageDef& page) {
    for (const LessonItemDef* it : itemsOf(page.label)) {
        if (it->voice != VoiceKind::V) continue;
        VerseSlot slot = verseSlot(it->cue1);
        if (!slot.sound) continue;
        *slot.sound = std::string(it->cue1);
        *slot.playback = {};
    }
}

// Ends just this page's verses, leaving other sounds playing, unlike stopAllSounds. Items of other
// voice kinds are passed over because they have no slot.
void LearningScreens::stopVerses(const LessonPageDef& page) {
    for (const LessonItemDef* it : itemsOf(page.label)) {
        if (it->voice != VoiceKind::V) continue;
        VerseSlot slot = verseSlot(it->cue1);
        if (slot.playback) app_.audio.stop(*slot.playback);
    }
}

// ------------------------------------------------------------- handlers

void LearningScreens::defineHandlers() {
    RootTimeline& r = root_;
    SharedAudio& audio = app_.audio;

    // Syllable and word players: one playOnce each, run from delayed calls.
    for (const LetterDef& l : letters()) {
        // Copied into a string because the handler runs long after this loop has ended.
        std::string cue(l.cue);
        r.define("waktu" + cue, [&audio, cue] { audio.playOnce(cue); });
    }
    for (const LessonItemDef& it : lessonItems()) {
        if (it.voice != VoiceKind::W0) continue;
        std::string cue(it.cue1);
        r.define("waktu2" + cue, [&audio, cue] { audio.playOnce(cue); });
    }

    // Lesson menu.
    r.define("kembalimenu", [this] {
        // Silences whatever a lesson left sounding before the main menu starts.
        app_.audio.stopAllSounds();
        root_.playFrom(ScreenRef::label("menu awal", "awal"));
    });
    r.define("makhraj", [this] { root_.stopAt(ScreenRef::frame("makhraj huruf", 1)); });
    for (const StageDef& s : stages()) {
        std::string scene(s.scene);
        r.define("belajar" + std::to_string(s.stage), [this, scene] { root_.playFrom(ScreenRef::frame(scene, 1)); });
    }

    // Home popups: one pair of handlers serves all six.
    r.define("kembalimenu2", [](Event& e) {
        // Hides the parent of the pressed element, so no popup name is needed. The button must
        // therefore sit directly inside the popup; a wrapper between them would be hidden in its
        // place.
        if (e.currentTarget && e.currentTarget->parent()) e.currentTarget->parent()->hide();
    });
    // Plays from loading1, so the bee's flight runs first and leadOn then brings the playhead back
    // to the lesson menu.
    r.define("menu2a", [this] {
        root_.playFrom(ScreenRef::label("menu belajar", "loading1"));
        app_.audio.stopAllSounds();
    });

    // Stages differ in which controls they have. An empty handler name in the table means the
    // stage lacks that control, and nothing is defined for it.
    for (const StageDef& s : stages()) {
        std::string popup(s.popup);
        // Looks the popup up when pressed, since no screen has been placed yet at this point. It
        // rewinds to "satu" before showing, so a reopened popup starts from its beginning.
        r.define(std::string(s.homeHandler), [this, popup] {
            if (Element* p = root_.el(popup)) {
                p->playFrom("satu");
                p->show();
            }
        });
        bool stopAll = s.menuStopsAllSounds;
        r.define(std::string(s.menuHandler), [this, stopAll] {
            root_.playFrom(lessonMenuFrame1());
            if (stopAll) app_.audio.stopAllSounds();
        });
        if (!s.firstNextHandler.empty()) {
            std::string target(s.firstNextTarget);
            r.define(std::string(s.firstNextHandler), [this, target] { root_.stopAt(ScreenRef::label(target)); });
        }
        if (!s.repeatHandler.empty()) {
            std::string target(s.repeatTarget);
            r.define(std::string(s.repeatHandler), [this, target] { root_.stopAt(ScreenRef::label(target)); });
        }
        // A positive number leads to that stage's scene at frame 1, so its opening plays before
        // its first screen. Zero or less means there is no further stage, and the way on is the
        // main menu.
        if (s.continueToStage > 0) {
            std::string scene(stage(s.continueToStage).scene);
            r.define(std::string(s.continueHandler), [this, scene] { root_.playFrom(ScreenRef::frame(scene, 1)); });
        } else {
            r.define(std::string(s.continueHandler),
                     [this] { root_.playFrom(ScreenRef::label("menu awal", "awal")); });
        }
    }
    r.define("kember6h", [this] { root_.stopAt(ScreenRef::label("ber6h")); });

    // Stage 1's letter page and opening page.
    for (const LetterDef& l : letters()) {
        // Keeps a reference to the letter's table entry, and writes into the name board that
        // placeLetterPage puts up empty.
        r.define(std::string(l.handler), [this, &l] { root_.setText("txt_belajar1", shownLetterName(l.arabic, l.name)); });
    }
    r.define("ber1b", [this] { root_.stopAt(ScreenRef::label("ber1b")); });
    r.define("kemtahap1", [this] { root_.stopAt(ScreenRef::label("tahap1a")); });
    // placeOpeningPage wires its sample card to this name, so releasing the card runs an empty
    // handler.
    r.define("berba1a", [] {});

    // Lesson pages: items speak, controls leave.
    for (const LessonPageDef& page : lessonPages()) {
        // Refers to the stored record, not a copy; the handlers below keep using it for as long as
        // they exist.
        const TalkingMascot& m = mascots_[static_cast<size_t>(page.stage - 1)];
        // A handler is defined for every item at once, but it has no effect until lessonPageEntry
        // wires the item's element to it.
        for (const LessonItemDef* it : itemsOf(page.label))
            r.define(std::string(it->handler), [this, &m, it] { speakItem(m, *it); });
        for (const PageControlDef* c : {&page.next, &page.back}) {
            if (c->go == Go::LessonMenu) continue;  // the stage's back-to-menu handler above
            // Control and page both point into the table, which is what lets leavePage recognise
            // the forward control by its address.
            const LessonPageDef* p = &page;
            r.define(c->handler, [this, &m, c, p] { leavePage(m, *c, *p); });
        }
    }

    // Articulation pages.
    auto pages = makhrajPages();
    // Links the pages into a chain in table order. Inner pages step to their neighbour's label;
    // the first page goes back to the lesson menu and the last goes on to stage 1's scene.
    for (size_t i = 0; i < pages.size(); ++i) {
        const MakhrajPageDef& p = pages[i];
        if (i + 1 < pages.size()) {
            std::string next(pages[i + 1].label);
            r.define(std::string(p.nextHandler), [this, next] { root_.stopAt(ScreenRef::label(next)); });
        } else {
            r.define(std::string(p.nextHandler), [this] { root_.playFrom(ScreenRef::frame("belajar1", 1)); });
        }
        if (i == 0) {
            r.define(std::string(p.backHandler),
                     [this] { root_.stopAt(ScreenRef::label("menu belajar", "belajar")); });
        } else {
            std::string prev(pages[i - 1].label);
            r.define(std::string(p.backHandler), [this, prev] { root_.stopAt(ScreenRef::label(prev)); });
        }
    }
    r.define("homemak1", [this] { root_.stopAt(ScreenRef::label("menu belajar", "belajar")); });
}

// ------------------------------------------------------------- entry actions

void LearningScreens::lessonMenuEntry() {
    // Handlers come here with playFrom, which leaves the timeline running. Without this halt the
    // playhead would run on past the menu.
    root_.halt();
    root_.wire("btn_kembalimenu", EventKind::Press, "kembalimenu");
    root_.wire("btn_makhraj", EventKind::Press, "makhraj");
    root_.wire("btn_tulishuruf", EventKind::Press, "tulishuruf");
}

// Entry action of the first screen of stages 1 to 4; for stage 1 that is the letter page. Stages
// without such a screen do the same work in lessonPageEntry, on the page marked firstScreen.
void LearningScreens::firstScreenEntry(int n) {
    const StageDef& s = stage(n);
    app_.journal().stageOpened(n);
    // A popup left open on an earlier visit must not greet the child on the next one.
    root_.hide(std::string(s.popup));
    // The opening plays straight into this frame, so the timeline has to be stopped here for the
    // child to use the screen.
    root_.halt();
    root_.wire(std::string(s.homeButton), EventKind::Press, std::string(s.homeHandler));
    root_.wire(std::string(s.menuButton), EventKind::Press, std::string(s.menuHandler));
    root_.wire(std::string(s.firstNextButton), EventKind::Press, std::string(s.firstNextHandler));
    if (n == 1)
        for (const LetterDef& l : letters())
            root_.wire(std::string(l.button), EventKind::Press, std::string(l.handler));
}

void LearningScreens::lessonPageEntry(const LessonPageDef& page) {
    const StageDef& s = stage(page.stage);
    const TalkingMascot& m = mascot(page.stage);
    app_.journal().pageOpened(page.stage, page.label);
    // This page doubles as the stage's first screen: it opens the stage in the journal, closes the
    // popup and halts the timeline that ran in from the opening. Other pages are reached with
    // stopAt and need none of this.
    if (page.firstScreen) {
        app_.journal().stageOpened(page.stage);
        root_.hide(std::string(s.popup));
        root_.halt();
        root_.wire(std::string(s.homeButton), EventKind::Press, std::string(s.homeHandler));
    }
    // The bubble outlives single pages, so a page that must start quiet hides it here however the
    // child arrived.
    if (page.hidesBubbleOnEntry) root_.hide(m.bubble);
    if (page.refillsVerses) refillVerses(page);
    root_.wire(page.next.button, EventKind::Press, page.next.handler);
    root_.wire(page.back.button, EventKind::Press, page.back.handler);
    // Items answer on release while the controls answer on press.
    for (const LessonItemDef* it : itemsOf(page.label))
        root_.wire(std::string(it->element), EventKind::Release, std::string(it->handler));
    // Must come back sorted, because the binary search below relies on it. Reading the journal
    // again on each entry lets marks survive leaving the page, and also clears those with no entry
    // behind them.
    const std::vector<std::string> heard = heardItems(app_.journal().entries());
    for (const LessonItemDef* it : itemsOf(page.label))
        if (Element* mark = root_.el(heardMarkName(it->handler)))
            mark->setVisible(std::binary_search(heard.begin(), heard.end(), std::string(it->handler)));
}

void LearningScreens::endScreenEntry(int n) {
    const StageDef& s = stage(n);
    // Reaching the end screen is what completes the stage; no button has to be pressed.
    app_.journal().stageDone(n);
    // With a panel, placeEndScreen puts no continue button on the root, so there is nothing here
    // to wire.
    if (!s.continueOnPanel) root_.wire(std::string(s.continueButton), EventKind::Press, std::string(s.continueHandler));
    if (!s.repeatButton.empty()) root_.wire(std::string(s.repeatButton), EventKind::Press, std::string(s.repeatHandler));
    if (n == 6) root_.wire("btn_kember6h", EventKind::Press, "kember6h");
}

void LearningScreens::makhrajEntry(size_t index) {
    const MakhrajPageDef& p = makhrajPages()[index];
    // The index counts from 0, while the page shows it from 1.
    app_.journal().makhrajSeen(int(index));
    root_.wire(std::string(p.nextButton), EventKind::Press, std::string(p.nextHandler));
    root_.wire(std::string(p.backButton), EventKind::Press, std::string(p.backHandler));
    // Wired on the first page alone: placeMakhraj places this clip once across the whole chain,
    // and the lesson menu enters the chain at its start.
    if (index == 0) root_.wire("homemak", EventKind::Press, "homemak1");
}

// ------------------------------------------------------------- lesson menu

void LearningScreens::placeLessonMenu() {
    Document& d = app_.doc;
    using namespace learningFrames;
    const int m = lessonMenu;
    d.label("belajar", m);
    d.label("loading1", loading1);
    d.place(ElementKind::Picture, "", m, m, look::picture("learning_bg_menu", 0, 0, 800, 480));
    d.place(ElementKind::Text, "", m, m, look::text(tr("lesson.menu_title"), 200, 22, 400, 60, look::latin(40, ink)));
    d.place(ElementKind::Clip, "", m, m, look::clip("shell_bee_idle", 8, 6, 150, 135));
    d.place(ElementKind::Clip, "mc_pilihtahap", m, m, look::clip("StageSelectPanel", 100, 92, 600, 300));
    d.place(ElementKind::Button, "btn_kembalimenu", m, m,
            look::button("learning_btn_back", kBackX, kControlY, kControlSize, kControlSize));
    d.place(ElementKind::Button, "btn_makhraj", m, m,
            look::captioned("learning_btn_makhraj", tr("makhraj.title"), 500, 404, 284, 64,
                            look::latin(26, look::textOn(look::colour::leaf))));
    d.place(ElementKind::Button, "btn_tulishuruf", m, m,
            look::captioned("learning_btn_tulis", tr("tracing.title"), 196, 404, 284, 64,
                            look::latin(26, look::textOn(look::colour::orange))));
    // The entry action wires the three buttons placed above by name, so renaming one here means
    // renaming it in lessonMenuEntry too.
    d.entry(m, [this] { lessonMenuEntry(); });

    // The way back from a stage: the bee carries the child home to the menu.
    d.place(ElementKind::Picture, "", loading1, loading1End, look::picture("learning_bg_menu", 0, 0, 800, 480));
    d.place(ElementKind::Picture, "", loading1, loading1End, look::picture("learning_sweep", 0, 0, 800, 480))
        .fade(loading1, loading1 + 10, 0, 1);
    d.place(ElementKind::Text, "", loading1, loading1End,
            look::text(tr("lesson.back_to_menu"), 150, 330, 500, 50, look::latin(30, ink)));
    // Starts just off the left edge, as -160 plus its width of 160 is 0, and ends at 820, beyond
    // the 800 wide background.
    d.place(ElementKind::Clip, "", loading1, loading1End, look::clip("shell_bee_fly", -160, 160, 160, 140))
        .tween(loading1, loading1End, -160, 170, 820, 130, false);
    root_.leadOn(loading1End, m);  // back on the menu, at its "belajar" label
}

// ------------------------------------------------------------- stages

void LearningScreens::placeStage(int n) {
    const StageDef& s = stage(n);
    // Used without a check, so the stage's scene must already be in the document when this runs.
    const Scene* scene = app_.doc.scene(std::string(s.scene));
    StageLayout L;
    L.first = scene->first;
    L.last = scene->last;
    // endFrame counts from 1 within the scene: 1 would mean the scene's first frame itself.
    L.lastEntry = scene->first + s.endFrame - 1;
    // Collects the screens in the order they are passed through. Stage 1 has the letter page and
    // the opening page, stages 2 to 4 have one first screen, and stages 5 and 6 begin directly
    // with their lesson pages.
    if (n == 1) {
        L.screens.push_back("tahap1a");
        L.screens.push_back("ber1a");
    } else if (n <= 4) {
        L.screens.push_back(std::string(s.firstScreen));
    }
    for (const LessonPageDef& p : lessonPages())
        if (p.stage == n) L.screens.push_back(p.label);
    L.screens.push_back(std::string(s.endScreen));
    int count = static_cast<int>(L.screens.size());
    // Screens get equal runs and the division rounds down. With first = 1, lastEntry = 100 and
    // five screens, that is (99 - 12) / 4 = 21 frames. The list needs at least two screens, or
    // this divides by zero.
    L.stride = (L.lastEntry - L.first - kMinOpening) / (count - 1);
    // Counts back from the end screen so that it lands exactly on lastEntry, and the remainder
    // lengthens the opening. In the same example this is 100 - 84 = 16: the opening takes frames 1
    // to 15 and the screens start at 16, 37, 58, 79 and 100.
    L.firstScreen = L.lastEntry - (count - 1) * L.stride;
    for (int i = 0; i < count; ++i) {
        int f = L.firstScreen + i * L.stride;
        // Kept in two places: the map serves the placing code below, the document label serves the
        // handlers that jump by name.
        L.frameOf[L.screens[static_cast<size_t>(i)]] = f;
        app_.doc.label(L.screens[static_cast<size_t>(i)], f);
    }
    // Has to be stored before the place calls below, which read it back through layout(n).
    layouts_.push_back(L);
    placeStageFrame(n);
    if (n == 1) {
        placeLetterPage();
        placeOpeningPage();
    } else if (n <= 4) {
        placeFirstScreen(n);
    }
    for (const LessonPageDef& p : lessonPages())
        if (p.stage == n) placeLessonPage(p);
    placeEndScreen(n);
}

// The stage's background, its opening, and the mascot trio over the lesson pages.
void LearningScreens::placeStageFrame(int n) {
    Document& d = app_.doc;
    const StageDef& s = stage(n);
    const StageLayout& L = layout(n);
    const std::string tag = std::to_string(n);
    d.place(ElementKind::Picture, "", L.first, L.last, look::picture("learning_bg_" + tag, 0, 0, 800, 480));

    // The opening fills what lies before the first screen, at least kMinOpening frames.
    const int o1 = L.first, o2 = L.firstScreen - 1;
    d.place(ElementKind::Picture, "", o1, o2, look::picture("learning_banner", 150, 120, 500, 200))
        .fade(o1, o1 + 6, 0, 1);
    d.place(ElementKind::Text, "txt_judultahap", o1, o2, look::text("", 170, 150, 460, 70, look::latin(54, ink)));
    d.place(ElementKind::Text, "txt_subjudultahap", o1, o2,
            look::text("", 170, 230, 460, 50, look::latin(26, ink)));
    d.place(ElementKind::Clip, "", o1, o2, look::clip("shell_bee_fly", -160, 330, 150, 130))
        .tween(o1, o2, -160, 340, 620, 320);
    // Translated once while building and copied into the entry action, which fills the two text
    // fields placed empty above.
    std::string title = tr(s.title), subtitle = tr(s.subtitle);
    d.entry(o1, [this, title, subtitle] {
        root_.setText("txt_judultahap", title);
        root_.setText("txt_subjudultahap", subtitle);
    });

    // The talking mascot: one run across all lesson pages of the stage.
    std::string firstPage, lastPage;
    for (const LessonPageDef& p : lessonPages())
        if (p.stage == n) {
            if (firstPage.empty()) firstPage = p.label;
            lastPage = p.label;
        }
    // From the start of the first lesson page to the end of the last, so the mascot is not placed
    // anew on each page. A stage without lesson pages would leave firstPage empty, and at() would
    // throw.
    const int t1 = L.frameOf.at(firstPage), t2 = L.runEnd(lastPage);
    d.place(ElementKind::Clip, s.speakingClip.data(), t1, t2, look::clip("lebah_bicaramulai", 8, 104, 170, 153), 2);
    // Starts hidden; speakItem shows it together with the caption when an item is touched.
    ElementInit bubble = look::clip("mc_tempatbicara1", 112, 6, 680, 100);
    bubble.visible = false;
    d.place(ElementKind::Clip, std::string(s.bubble), t1, t2, bubble, 2);
    ElementInit caption = look::text("", 136, 14, 634, 68, look::latin(s.captionSize, ink));
    caption.pointer = false;
    d.place(ElementKind::Text, std::string(s.caption), t1, t2, caption, 3);
}

namespace {

// Fixes height and size for the round controls along the foot, so callers choose just the art and
// the horizontal place.
ElementInit controlButton(const char* art, float x) {
    return look::button(art, x, kControlY, kControlSize, kControlSize);
}

// Centred across the 800 wide screen, as 220 + 360 + 220 = 800. It ends at 100 + 260 = 360, above
// the controls that start at 400.
ElementInit popupAt() {
    ElementInit p = look::clip("HomePopup", 220, 100, 360, 260);
    return p;
}

}  // namespace

// Serves stages 2 to 4; stage 1 uses placeLetterPage instead, and both hand over to
// firstScreenEntry.
void LearningScreens::placeFirstScreen(int n) {
    Document& d = app_.doc;
    const StageDef& s = stage(n);
    const StageLayout& L = layout(n);
    const std::string label(s.firstScreen);
    const int f1 = L.frameOf.at(label), f2 = L.runEnd(label);
    d.place(ElementKind::Picture, "", f1, f2, look::picture("learning_banner", 210, 40, 540, 200));
    d.place(ElementKind::Text, "", f1, f2, look::text(tr(s.title), 230, 66, 500, 70, look::latin(54, ink)));
    d.place(ElementKind::Text, "", f1, f2,
            look::text(std::string(s.subtitle), 230, 146, 500, 50, look::latin(26, ink)));
    d.place(ElementKind::Text, "", f1, f2,
            look::text(tr("lesson.touch_card"), 200, 290, 560, 40, look::latin(24, ink)));
    d.place(ElementKind::Clip, "", f1, f2, look::clip("shell_bee_idle", 20, 150, 200, 180));
    d.place(ElementKind::Button, std::string(s.menuButton), f1, f2, controlButton("learning_btn_back", kBackX));
    d.place(ElementKind::Button, std::string(s.homeButton), f1, f2, controlButton("learning_btn_home", kHomeX));
    d.place(ElementKind::Button, std::string(s.firstNextButton), f1, f2, controlButton("learning_btn_next", kNextX));
    d.place(ElementKind::Clip, std::string(s.popup), f1, f2, popupAt(), 10);
    d.entry(f1, [this, n] { firstScreenEntry(n); });
}

void LearningScreens::placeLetterPage() {
    Document& d = app_.doc;
    const StageDef& s = stage(1);
    const StageLayout& L = layout(1);
    const int f1 = L.frameOf.at("tahap1a"), f2 = L.runEnd("tahap1a");
    const Rect& title = letterkeys::kTitle;
    d.place(ElementKind::Text, "", f1, f2,
            look::text(tr("lesson.letters_title"), title.x, title.y, title.w, title.h, look::latin(letterkeys::kTitleSize, ink)));
    d.place(ElementKind::Picture, "", f1, f2, look::picture("learning_nameboard", 12, 64, 170, 80));
    d.place(ElementKind::Text, "txt_belajar1", f1, f2, look::text("", 18, 72, 158, 64, look::latin(36, ink)));
    d.place(ElementKind::Clip, "", f1, f2, look::clip("shell_bee_idle", 10, 170, 170, 153));
    // Seven letters a row, read from the right: alif stands at the top right.
    auto all = letters();
    // The index ties each key to its letter: keyAt gives the place, and the table gives the button
    // name that firstScreenEntry wires.
    for (size_t i = 0; i < all.size(); ++i) {
        const Rect b = letterkeys::keyAt(i);
        // The letter on the key's face, inside its outline and above its lip.
        ElementInit key = look::button("learning_letter_tile", b.x, b.y, b.w, b.h);
        key.sprites.push_back(look::label(std::string(all[i].arabic), 8, 9, 60, 56, look::arabic(44, ink)));
        d.place(ElementKind::Button, std::string(all[i].button), f1, f2, key);
    }
    d.place(ElementKind::Button, std::string(s.menuButton), f1, f2, controlButton("learning_btn_back", kBackX));
    d.place(ElementKind::Button, std::string(s.homeButton), f1, f2, controlButton("learning_btn_home", kHomeX));
    d.place(ElementKind::Button, std::string(s.firstNextButton), f1, f2, controlButton("learning_btn_next", kNextX));
    d.place(ElementKind::Clip, std::string(s.popup), f1, f2, popupAt(), 10);
    d.entry(f1, [this] { firstScreenEntry(1); });
}

void LearningScreens::placeOpeningPage() {
    Document& d = app_.doc;
    const StageLayout& L = layout(1);
    const int f1 = L.frameOf.at("ber1a"), f2 = L.runEnd("ber1a");
    d.place(ElementKind::Picture, "", f1, f2, look::picture("learning_banner", 210, 24, 540, 150));
    d.place(ElementKind::Text, "", f1, f2, look::text(tr("lesson.lets_read"), 230, 44, 500, 60, look::latin(44, ink)));
    d.place(ElementKind::Text, "", f1, f2,
            look::text(tr("lesson.fathah_reads_a"), 230, 108, 500, 44, look::latin(26, ink)));
    d.place(ElementKind::Clip, "", f1, f2, look::clip("shell_bee_idle", 20, 170, 200, 180));
    // Looks like an item; it only shows what a lesson card is.
    ClipType& card = app_.doc.clipType(itemClipType("mc_berba1a"));
    // The type is changed through a reference and then placed below under the same type name, so
    // its size must match the 220 by 190 used there.
    card.width = 220;
    card.height = 190;
    card.timeline.frameCount = 1;
    card.frameArt.assign(1, {look::art("learning_tile_1_tall", 0, 0, 220, 190),
                             look::label("بَ", 10, 5, 200, 180, look::arabic(110, ink))});
    d.place(ElementKind::Clip, "mc_berba1a", f1, f2, look::clip(itemClipType("mc_berba1a"), 380, 196, 220, 190));
    d.place(ElementKind::Button, "btn_kemtahap1", f1, f2, controlButton("learning_btn_back", kBackX));
    d.place(ElementKind::Button, "btn_ber1b", f1, f2, controlButton("learning_btn_next", kNextX));
    // Halts and wires like the other entries, but writes nothing to the journal, so seeing this
    // page does not count as progress.
    d.entry(f1, [this] {
        root_.halt();
        root_.wire("btn_ber1b", EventKind::Press, "ber1b");
        root_.wire("btn_kemtahap1", EventKind::Press, "kemtahap1");
        root_.wire("mc_berba1a", EventKind::Release, "berba1a");
    });
}

void LearningScreens::placeLessonPage(const LessonPageDef& page) {
    Document& d = app_.doc;
    const StageDef& s = stage(page.stage);
    const StageLayout& L = layout(page.stage);
    const int f1 = L.frameOf.at(page.label), f2 = L.runEnd(page.label);

    std::vector<const LessonItemDef*> items = itemsOf(page.label);
    size_t longest = 0;
    // The longest text on the page decides the layout for all its tiles, so they are sized
    // together rather than one by one.
    for (auto* it : items) longest = std::max(longest, arabicLetters(it->arabic));
    std::vector<TileBox> boxes = layoutItems(items.size(), longest);
    for (size_t i = 0; i < items.size(); ++i) {
        const TileBox& b = boxes[i];
        ElementInit init = look::clip(itemClipType(items[i]->element), b.x, b.y, b.w, b.h);
        init.handCursor = true;
        d.place(ElementKind::Clip, std::string(items[i]->element), f1, f2, init);
        // Just above the tile's top right corner, clear of what the tile shows.
        ElementInit mark = look::picture("learning_mark_heard", b.x + b.w - 14, b.y - 20, 22, 22);
        // Hidden until lessonPageEntry finds the item in the journal or speakItem shows it.
        mark.visible = false;
        mark.pointer = false;
        d.place(ElementKind::Picture, heardMarkName(items[i]->handler), f1, f2, mark);
    }
    if (items.empty())
        d.place(ElementKind::Text, "", f1, f2,
                look::text(tr("lesson.last_verse_soon"), 196, 220, 592, 60, look::latin(32, ink)));

    // Where the child is in the stage: "3 / 14".
    int index = 0, total = 0;
    for (const LessonPageDef& p : lessonPages())
        if (p.stage == page.stage) {
            // Counts the stage's pages in table order. When this page comes by, the running total
            // is its number, counted from 1, and the loop carries on to get the full total.
            ++total;
            if (p.label == page.label) index = total;
        }
    d.place(ElementKind::Text, "", f1, f2,
            look::text(std::to_string(index) + " / " + std::to_string(total), 340, 420, 120, 36,
                       look::latin(24, ink)));

    d.place(ElementKind::Button, page.back.button, f1, f2, controlButton("learning_btn_back", kBackX));
    d.place(ElementKind::Button, page.next.button, f1, f2, controlButton("learning_btn_next", kNextX));
    if (page.firstScreen) {
        d.place(ElementKind::Button, std::string(s.homeButton), f1, f2, controlButton("learning_btn_home", kHomeX));
        d.place(ElementKind::Clip, std::string(s.popup), f1, f2, popupAt(), 10);
    }
    // Points at the table entry rather than a copy, so that the page and its controls keep their
    // addresses.
    const LessonPageDef* p = &page;
    d.entry(f1, [this, p] { lessonPageEntry(*p); });
}

void LearningScreens::placeEndScreen(int n) {
    Document& d = app_.doc;
    const StageDef& s = stage(n);
    const StageLayout& L = layout(n);
    const std::string label(s.endScreen);
    const int f1 = L.frameOf.at(label);
    // Without the limit, the last screen's run could reach past its scene and show these pieces in
    // whatever comes next.
    const int f2 = std::min(L.runEnd(label), d.sceneAt(f1).last);  // stage 6 ends on its end screen
    d.place(ElementKind::Picture, "", f1, f2, look::picture("learning_confetti", 0, 0, 800, 480));
    d.place(ElementKind::Clip, "", f1, f2, look::clip("shell_bee_idle", 16, 120, 180, 162));
    std::string done = n == 6 ? tr("lesson.all_done") : trf("lesson.stage_done", {tr(s.title)});
    d.place(ElementKind::Text, "", f1, f2, look::text(done, 190, 30, 600, 60, look::latin(44, ink)));
    // Three ways onward: a panel named after the next stage, so continueToStage 3 picks
    // "StageContinuePanel3"; a single button for stage 5; and otherwise, for stage 6, the main
    // menu with a way back to its lesson pages.
    if (s.continueOnPanel) {
        std::string type = "StageContinuePanel" + std::to_string(s.continueToStage);
        d.place(ElementKind::Clip, "mc_lanjut" + std::to_string(n), f1, f2, look::clip(type, 300, 120, 420, 250));
    } else if (n == 5) {
        d.place(ElementKind::Button, std::string(s.continueButton), f1, f2,
                look::captioned("learning_btn_continue", trf("lesson.stage", {"6"}), 390, 170, 240, 140,
                                look::latin(36, look::textOn(look::colour::grass))));
    } else {
        d.place(ElementKind::Clip, "mc_tolvenira", f1, f2, look::clip("Tolvenira", 350, 100, 300, 120));
        d.place(ElementKind::Button, std::string(s.continueButton), f1, f2,
                look::captioned("learning_btn_continue", tr("lesson.main_menu"), 380, 250, 240, 120,
                                look::latin(30, look::textOn(look::colour::grass))));
        d.place(ElementKind::Button, "btn_kember6h", f1, f2, controlButton("learning_btn_back", kBackX));
    }
    if (!s.repeatButton.empty())
        d.place(ElementKind::Button, std::string(s.repeatButton), f1, f2,
                look::captioned("learning_btn_repeat", tr("lesson.repeat"), 16, 392, 180, 76,
                                look::latin(28, look::textOn(look::colour::coral))));
    d.entry(f1, [this, n] { endScreenEntry(n); });
}

// ------------------------------------------------------------- articulation pages

void LearningScreens::placeMakhraj() {
    Document& d = app_.doc;
    using namespace learningFrames;
    d.place(ElementKind::Picture, "", makhrajFirst, makhrajLast, look::picture("learning_bg_makhraj", 0, 0, 800, 480));
    d.place(ElementKind::Text, "", makhrajFirst, makhrajLast,
            look::text(tr("makhraj.title"), 200, 10, 400, 54, look::latin(38, ink)));
    // One home control over the whole chain, so it works on every page.
    // As large as the round controls elsewhere (72), about the same centre.
    ElementInit home = look::clip("learning_home_clip", 12, 8, 72, 72);
    home.handCursor = true;
    d.place(ElementKind::Clip, "homemak", makhrajFirst, makhrajLast, home);

    constexpr float PX = 410, PY = 66, PS = 320;  // the profile picture's box
    auto pages = makhrajPages();
    auto all = letters();
    for (size_t i = 0; i < pages.size(); ++i) {
        const MakhrajPageDef& p = pages[i];
        // letter is an index into the letter table and is not checked, so it has to stay within
        // its range.
        const LetterDef& l = all[static_cast<size_t>(p.letter)];
        // A page lasts until the frame before the next one starts, so the table must be in rising
        // frame order. Pages at frames 10 and 20 would give the first one 10 to 19; the last runs
        // to the end of the scene.
        int f1 = p.frame, f2 = i + 1 < pages.size() ? pages[i + 1].frame - 1 : makhrajLast;
        d.label(std::string(p.label), f1);
        // The letter and its name on the card's face, below its shine.
        ElementInit tile = look::picture("learning_letter_card", 70, 80, 260, 260);
        // Placed within the card's own box: 16 + 228 leaves a margin of 16 on the right of its
        // 260.
        tile.sprites.push_back(look::label(std::string(l.arabic), 16, 44, 228, 142, look::arabic(130, ink)));
        tile.sprites.push_back(look::label(shownLetterName(l.arabic, l.name), 16, 190, 228, 46, look::latin(34, ink)));
        d.place(ElementKind::Picture, "", f1, f2, tile);
        d.place(ElementKind::Picture, "", f1, f2, look::picture("learning_makhraj_profile", PX, PY, PS, PS));
        // The points are given for a picture 300 wide and scaled to the 320 shown. A point at 150,
        // 150 moves 160 each way to 570, 226, the middle of the picture; taking off 22, half the
        // marker's 44, centres the marker there.
        float k = PS / 300;
        d.place(ElementKind::Clip, "", f1, f2,
                look::clip("learning_makhraj_marker", PX + p.pointX * k - 22, PY + p.pointY * k - 22, 44, 44));
        d.place(ElementKind::Text, "", f1, f2,
                look::text(tr(p.place), 96, 400, 608, 40, look::latin(26, ink)));
        // The total is fixed text and does not follow the table, so a change in the number of
        // pages needs a change here.
        d.place(ElementKind::Text, "", f1, f2,
                look::text(std::to_string(i + 1) + " / 28", 340, 442, 120, 32, look::latin(look::type::caption, ink)));
        d.place(ElementKind::Button, std::string(p.backButton), f1, f2, controlButton("learning_btn_back", kBackX));
        d.place(ElementKind::Button, std::string(p.nextButton), f1, f2, controlButton("learning_btn_next", kNextX));
        d.entry(f1, [this, i] { makhrajEntry(i); });
    }
}

}  // namespace tv
