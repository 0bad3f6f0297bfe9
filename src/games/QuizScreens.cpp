/*
 * Builds the quiz levels' screens on one timeline and connects them to the game. The constructor
 * makes a run and a prompt per level, registers the named handlers, then places the screens. From
 * then on entry actions drive the play: a question frame halts the root, tells the run which
 * question is up, wires the answer buttons and lets the prompt speak. A touched answer goes
 * through its handler to the run. Level 1 gives a question a block of frames with its own
 * animation, while the word levels give it a single frame. The handlers keep references to the
 * runs, so this object must outlive their use.
 */
#include "games/QuizScreens.h"

#include <cmath>

#include "ads/AdPlacements.h"
#include "content/QuizContent.h"
#include "content/ShownLatin.h"
#include "content/Texts.h"
#include "progress/StarClips.h"
#include "shell/Look.h"

namespace tv {

using look::colour::ink;
using look::colour::white;

// Blocks are laid end to end from the first question. With firstQuestion at 10, index 2 gives 10 +
// 2 * 25 = 60, and its animation fills frames 61 to 84.
int quizframes::level1Question(int index) { return quizLevel(1).frames.firstQuestion + index * kLevel1Block; }

namespace {

// The gaps between the values leave room for more layers. Feedback and the run-up text use
// kDepthOver, so they lie above the tiles and the clock.
constexpr int kDepthBack = 0, kDepthContent = 3, kDepthHud = 5, kDepthOver = 8;

// Indexed by level - 1. The array takes its size from the level count, so a new level needs its
// picture here, or its entry is a null pointer.
const char* kBackgrounds[kQuizLevelCount] = {"games_quiz_bg_letters", "games_quiz_bg_words", "games_quiz_bg_kasrah",
                               "games_quiz_bg_tanwin"};

}  // namespace

// ------------------------------------------------------------- the bee's faces

void defineBeeExpression(Document& doc) {
    // Frames are appended to frameArt below, so a second pass over the same type would double them
    // and push the labels out of step with the art.
    if (doc.findClipType(kBeeExpression)) return;
    ClipType& c = doc.clipType(kBeeExpression);
    c.width = 200;
    c.height = 180;
    // Each part is drawn on the same 200 x 180 canvas, so parts given the same offset line up as
    // one bee without positions of their own.
    auto part = [](const char* art, float dx = 0, float dy = 0, float rot = 0) {
        Sprite s = look::art(art, dx, dy, 200, 180);
        s.rotation = rot;
        return s;
    };
    // Idle, frames 1-24: the bee hovers with beating wings and blinks once.
    constexpr int idle = 24, salah = 30;
    // One full sine wave spans the 24 frames, so the hover joins up with its own start. At f = 6
    // the bob is 4 * sin(90 degrees) = 4, its largest. The wings change every two frames, and the
    // eyes close for f = 18 to 20, which are frames 19 to 21 because f counts from 0.
    for (int f = 0; f < idle; ++f) {
        float bob = 4 * std::sin(float(f) / idle * 2 * 3.14159265f);
        bool up = (f / 2) % 2 == 0;
        bool blink = f >= 18 && f < 21;
        c.frameArt.push_back({part(up ? "shell_bee_wings_up" : "shell_bee_wings_down", 0, bob),
                              part("shell_bee_body", 0, bob),
                              part(blink ? "shell_bee_eyes_blink" : "shell_bee_eyes_open", 0, bob),
                              part("shell_bee_mouth_smile", 0, bob)});
    }
    // Without this jump on frame 24 the idle clip would run straight on into the head shake, which
    // starts on frame 25.
    c.timeline.script(idle, [](Element* self) {
        if (self) self->playFrom(1);
    });
    // "salah", frames 25-54: a head shake with a frown, worried brows and a sweat drop.
    c.labels["salah"] = idle + 1;
    // The sideways shake dies away over 18 frames: f = 1 gives about 9 * 1.0 * 17/18 = 8.5, and f
    // = 18 gives 0. The tilt keeps its full swing until it stops at the same frame. The body and
    // face share both values, so the features stay on the head; the wings take the shake without
    // the tilt.
    for (int f = 0; f < salah; ++f) {
        float u = float(f) / salah;
        float shake = f < 18 ? 9 * std::sin(float(f) * 1.6f) * (1 - float(f) / 18) : 0;
        float tilt = f < 18 ? 5 * std::sin(float(f) * 1.6f) : 0;
        float drop = f >= 6 ? float(f - 6) * 1.5f : 0;
        std::vector<Sprite> frame{part("shell_bee_wings_down", shake, 6), part("shell_bee_body", shake, 6, tilt),
                                  part(f < 12 ? "shell_bee_eyes_blink" : "shell_bee_eyes_open", shake, 6, tilt),
                                  part("games_quiz_bee_brows", shake, 6, tilt),
                                  part("games_quiz_bee_frown", shake, 6, tilt)};
        // The sweat drop joins at f = 6 and falls 1.5 per frame while it fades. Its alpha goes
        // from 1 - 0.2 * 0.8 = 0.84 there to about 0.23 on the last frame. It is added last, after
        // the face parts.
        if (f >= 6) {
            Sprite s = part("games_quiz_bee_sweat", shake, 6 + drop, 0);
            s.alpha = 1 - u * 0.8f;
            frame.push_back(s);
        }
        c.frameArt.push_back(std::move(frame));
    }
    // Must equal the number of frames pushed above, 24 + 30 = 54. Change either length and the
    // label and this count follow, as they are computed from the same constants.
    c.timeline.frameCount = idle + salah;  // the end loops back to the idle hover
}

// ---------------------------------------------------------------- shared parts

QuizScreens::QuizScreens(App& app) : app_(app), root_(app.root()) {
    // The star and bee clip types come first because the placements made below refer to them.
    starclips::define(app.doc);
    defineBeeExpression(app.doc);
    for (int level = 1; level <= kQuizLevelCount; ++level) {
        const QuizLevel& lv = quizLevel(level);
        // The run lives on the heap, so the reference r that the handlers capture stays good after
        // this loop turn ends. The prompt keeps a reference to the run too, which is why the run
        // is made first.
        runs_[size_t(level - 1)] = std::make_unique<QuizRun>(app, lv);
        QuizRun& r = run(level);
        prompts_[size_t(level - 1)] = std::make_unique<QuizPrompt>(app, r);
        root_.define(lv.tickHandler, [&r] { r.tick(); });
        root_.define(lv.penalty, [&r] { r.penalty(); });
        root_.define(lv.backHandler, [&r] { r.leave(); });
        root_.define(lv.resultBackHandler, [&r] { r.resultBack(); });
        // An empty name means the level has no such operation, as with the chime and the draw in
        // level 1, so nothing is registered under it.
        if (!lv.chime.empty()) root_.define(lv.chime, [&r] { r.chime(); });
        if (!lv.draw.empty()) root_.define(lv.draw, [&r] { r.drawNext(); });
        app.doc.label(lv.gameOverLabel, lv.frames.gameOver);
        app.doc.entry(lv.frames.result, [&r] { r.enterResult(); });
        placeGameOver(lv);
        placeResult(lv);
    }
    // The question screens come last, and level 1 has its own builder because its questions carry
    // an animation and share their button names.
    buildLevel1();
    for (int level = 2; level <= kQuizLevelCount; ++level) buildWordLevel(level);
}

// The range a to b covers the level's play. The back button and the bee end at b, while the clock
// and the score run on to the frame before the result.
void QuizScreens::placeCommon(const QuizLevel& lv, int a, int b) {
    Document& d = app_.doc;
    std::string n = std::to_string(lv.level);
    d.place(ElementKind::Picture, "", a, b, look::picture(kBackgrounds[lv.level - 1], 0, 0, 800, 480), kDepthBack);
    // The countdown and the score: big, on either side of the top, always in view.
    // They stay through the game-over animation, so the child sees the clock reach 0.
    const int hudLast = lv.frames.result - 1;
    d.place(ElementKind::Picture, "", a, hudLast, look::picture("games_quiz_timer", 12, 10, 196, 86), kDepthHud);
    // Placed with empty text: the run writes the numbers through the names in the level table, so
    // the names here and there must be the same.
    d.place(ElementKind::Text, lv.timerText, a, hudLast, look::text("", 84, 16, 116, 72, look::latin(54, ink)), kDepthHud);
    d.place(ElementKind::Picture, "", a, hudLast, look::picture("games_quiz_score", 592, 10, 196, 86), kDepthHud);
    d.place(ElementKind::Text, lv.scoreText, a, hudLast, look::text("", 664, 16, 116, 72, look::latin(54, ink)), kDepthHud);
    d.place(ElementKind::Button, lv.backButton, a, b, look::button("games_quiz_btn_back", 14, 396, 72, 72), kDepthHud);
    // The bee only reacts; it takes no touches, so it never covers part of an answer tile.
    ElementInit bee = look::clip(kBeeExpression, 650, 354, 140, 126);
    bee.pointer = false;
    d.place(ElementKind::Clip, lv.wrongClip, a, b, bee, kDepthHud);
}

// The intro needs at least 29 frames: the last fade ends at land + 14, which is first + 28. A
// shorter range would cut the entrance off.
void QuizScreens::placeIntro(const QuizLevel& lv, int first, int last, const char* topic) {
    Document& d = app_.doc;
    // The banner makes way for the game from the very first frame.
    d.place(ElementKind::Clip, "", first, first, adclips::marker(adclips::kHide));
    d.place(ElementKind::Picture, "", first, last, look::picture(kBackgrounds[lv.level - 1], 0, 0, 800, 480));
    int land = first + 14;
    // Two tweens make one move: the first drops the card in, and the second has equal start and
    // end points and holds it there. The title and the topic below start at -180 and -110, the
    // same 20 and 90 under the card as at rest, so the three fall as one piece.
    d.place(ElementKind::Picture, "", first, last, look::picture("games_quiz_intro", 200, 110, 400, 170), 2)
        .tween(first, land, 200, -200, 200, 110)
        .tween(land + 1, last, 200, 110, 200, 110);
    ElementInit title = look::text(trf("quiz.level", {std::to_string(lv.level)}), 200, 130, 400, 70, look::latin(56, white));
    d.place(ElementKind::Text, "", first, last, title, 3)
        .tween(first, land, 200, -180, 200, 130)
        .tween(land + 1, last, 200, 130, 200, 130);
    ElementInit sub = look::text(tr(topic), 200, 200, 400, 50, look::latin(34, white));
    d.place(ElementKind::Text, "", first, last, sub, 3)
        .tween(first, land, 200, -110, 200, 200)
        .tween(land + 1, last, 200, 200, 200, 200);
    // The bee starts one body width left of the screen and arrives ten frames before the end, so
    // the player sees it come to rest before the intro closes.
    d.place(ElementKind::Clip, "", first, last, look::clip(kBeeExpression, -160, 300, 160, 144), 4)
        .tween(first, last - 10, -160, 320, 320, 300)
        .tween(last - 9, last, 320, 300, 320, 300);
    d.place(ElementKind::Text, "", land + 8, last, look::text(tr("quiz.ready"), 300, 420, 200, 50, look::latin(40, ink)), 4)
        .fade(land + 8, land + 14, 0, 1);
}

void QuizScreens::placeGameOver(const QuizLevel& lv) {
    Document& d = app_.doc;
    // The animation stops one frame short of the result, whose entry action then does the closing
    // work of the run.
    const int a = lv.frames.gameOver, b = lv.frames.result - 1;
    d.place(ElementKind::Picture, "", a, b, look::picture(kBackgrounds[lv.level - 1], 0, 0, 800, 480));
    Placement& clock = d.place(ElementKind::Picture, "", a, b, look::picture("games_quiz_gameover", 300, 90, 200, 200), 2);
    // The corner moves as the picture grows so that its middle stays put: 380 + 0.2 * 200 / 2 =
    // 400 at the start and 300 + 200 / 2 = 400 at the end. The three zoom ranges follow on from
    // one another without a gap, so b has to lie beyond a + 21.
    clock.zoom(a, a + 10, 380, 170, 300, 90, 0.2f, 1.f);
    clock.zoom(a + 11, a + 20, 300, 90, 300, 90, 1.f, 1.f);
    clock.zoom(a + 21, b, 300, 90, 300, 90, 1.f, 1.f, 1, 0.3f);
    d.place(ElementKind::Text, "", a + 8, b, look::text(tr("common.time_up"), 200, 300, 400, 70, look::latin(50, ink)), 3)
        .fade(a + 8, a + 16, 0, 1);
    d.place(ElementKind::Picture, "", a, b, look::bee(560, 300, 160, 144, "shell_bee_wings_up", "shell_bee_mouth_open"), 3)
        .tween(a, b, 560, 300, 600, 280);
}

void QuizScreens::placeResult(const QuizLevel& lv) {
    Document& d = app_.doc;
    // The whole screen is one frame, so its elements are placed from r to r.
    const int r = lv.frames.result;
    // A parent may see a banner here: the top centre stays free for it.
    d.place(ElementKind::Clip, "", r, r, adclips::marker(adclips::kBanner));
    d.place(ElementKind::Picture, "", r, r, look::picture("games_quiz_result_bg", 0, 0, 800, 480));
    d.place(ElementKind::Picture, "", r, r, look::picture("games_quiz_result_card", 150, 66, 500, 320));
    d.place(ElementKind::Text, "", r, r, look::text(tr("quiz.your_score"), 200, 80, 400, 40, look::latin(30, ink)));
    // Left empty here, like the best score below. The result frame's entry action calls
    // enterResult, which works with these elements by name.
    d.place(ElementKind::Text, lv.resultScore, r, r, look::text("", 250, 118, 300, 84, look::latin(72, ink)));
    d.place(ElementKind::Clip, lv.starClip, r, r, starclips::result(220, 204));
    d.place(ElementKind::Text, "", r, r, look::text(tr("quiz.best"), 240, 318, 160, 44, look::latin(28, ink, Align::Right)));
    d.place(ElementKind::Text, lv.resultBest, r, r, look::text("", 410, 318, 150, 44, look::latin(28, ink, Align::Left)));
    d.place(ElementKind::Button, lv.resultBack, r, r, look::button("games_quiz_btn_back", 14, 396, 72, 72));
    d.place(ElementKind::Picture, "", r, r, look::bee(640, 330, 150, 135));
}

// -------------------------------------------------------------------- level 1

void QuizScreens::buildLevel1() {
    Document& d = app_.doc;
    const QuizLevel& lv = quizLevel(1);
    QuizRun& r = run(1);
    const auto& questions = quiz::level1();
    const int playFirst = lv.frames.firstQuestion;
    // This is the frame before the block that would follow the last question, so the last
    // animation is still inside the play range.
    const int playLast = quizframes::level1Question(int(questions.size())) - 1;

    placeIntro(lv, lv.frames.first, playFirst - 1, "quiz.topic_letters");
    placeCommon(lv, playFirst, playLast);
    // The question is looked up at the moment of the touch, so one handler serves all the letter
    // questions. Before a question is wired the index is -1 and the touch does nothing.
    root_.define(QuizPrompt::handler(1), [this] {
        if (wiredLetterQuestion_ >= 0) prompts_[0]->say(quiz::level1()[size_t(wiredLetterQuestion_)].promptCue);
    });

    d.entry(lv.frames.first, [this, &r] {
        r.begin();
        // A new run has no question wired yet. With -1 the first question skips the unwiring step
        // instead of taking off the handlers of a question from the run before.
        wiredLetterQuestion_ = -1;
        if (AdPlacements* ads = AdPlacements::of(app_)) ads->prepareA();
    });

    constexpr float kTile = 150, kTileY = 214;
    // Left edges of the three slots. They are 205 apart, so 150-wide tiles leave gaps of 55, and
    // the row from 120 to 680 is centred on the 800-wide screen.
    const float slotX[3] = {120, 325, 530};
    for (size_t i = 0; i < questions.size(); ++i) {
        const quiz::LetterQuestion& q = questions[i];
        const int f = quizframes::level1Question(int(i));
        // The question stands on f alone, and its animation runs from a to z. For f = 100 that is
        // 101 to 124, and the next block starts on 125.
        const int a = f + 1, z = f + quizframes::kFeedbackFrames;
        // The first question has no label. Its empty string also serves as its name in the run, so
        // no more than one question may leave the label empty.
        if (!q.label.empty()) d.label(q.label, f);
        d.label(q.feedbackLabel, a);

        // The question: the letter's name in the bubble, three letter tiles.
        // A touch on the bubble says the letter again; its text lets the touch through.
        ElementInit bubble = look::button("games_quiz_bubble", 170, 96, 460, 104);
        bubble.sprites.push_back(QuizPrompt::speakerMark(460, 104));
        d.place(ElementKind::Button, QuizPrompt::button(1), f, f, bubble, kDepthContent);
        ElementInit ask = look::text(trf("quiz.which_letter", {shownLetterName(q.correct, q.letterName)}), 190, 112, 420, 64,
                                     look::latin(40, ink));
        ask.pointer = false;
        d.place(ElementKind::Text, "", f, f, ask, kDepthContent);
        // Collects the two slots the right letter does not take, from left to right: a correct
        // slot of 1 leaves 0 and 2. The slot must be 0 to 2, since any other value would put three
        // entries into an array of two.
        int others[2], k = 0;
        for (int s = 0; s < 3; ++s)
            if (s != q.correctSlot) others[k++] = s;
        // A tile is placed from f through z, so the one that was touched is the same one that then
        // moves or fades.
        auto tile = [&](const char* name, const std::string& letter, int slot) -> Placement& {
            ElementInit t = look::button("games_quiz_tile", slotX[slot], kTileY, kTile, kTile);
            t.sprites.push_back(look::label(letter, 0, 6, kTile, kTile - 12, look::arabic(96, ink)));
            return d.place(ElementKind::Button, name, f, z, t, kDepthContent);
        };
        // The correct-answer animation: the right tile moves to the middle and
        // grows while the other two fade, "Benar!" drops in and sparkles burst.
        Placement& right = tile("btn_benar", q.correct, q.correctSlot);
        // Centres the grown tile: 150 * 1.3 = 195 wide, so its left edge goes to 400 - 97.5 =
        // 302.5.
        float cx = 400 - kTile * 1.3f / 2, cy = 150;
        right.zoom(a, a + 9, slotX[q.correctSlot], kTileY, cx, cy, 1.f, 1.3f);
        tile("btn_salah1", q.wrong1, others[0]).fade(a, a + 7, 1, 0.15f);
        tile("btn_salah2", q.wrong2, others[1]).fade(a, a + 7, 1, 0.15f);
        ElementInit benar = look::picture("games_quiz_benar", 250, 60, 300, 84);
        TextStyle word = look::latin(look::type::heading, look::textOn(look::colour::grass));
        word.bold = true;
        benar.sprites.push_back(look::label(tr("quiz.right"), 46, 18, 208, 48, word));
        Placement& ribbon = d.place(ElementKind::Picture, "", a, z, benar, kDepthOver);
        ribbon.zoom(a, a + 6, 370, 90, 250, 60, 0.2f, 1.f, 0, 1);
        for (int s = 0; s < 4; ++s) {
            // The sign pairs send one sparkle to each corner. For s = 0 the full offset is (-190,
            // -110). It starts at 60 percent of that, at (256, 184), and flies out to (180, 140).
            float dx = (s % 2 ? 1.f : -1.f) * 190, dy = (s < 2 ? -1.f : 1.f) * 110;
            float sx = 370 + dx * 0.6f, sy = 250 + dy * 0.6f;
            d.place(ElementKind::Picture, "", a + 4, z, look::picture("games_quiz_sparkle", sx, sy, 60, 60), kDepthOver)
                .tween(a + 4, z, sx, sy, 370 + dx, 250 + dy, false)
                .fade(a + 4, z, 1, 0);
        }
        // The number is written out here and not read from the level's points, so a change to the
        // points has to be made here too.
        d.place(ElementKind::Text, "", a + 6, z, look::text("+10", 520, 260, 140, 60, look::latin(48, look::colour::grass)), kDepthOver)
            .tween(a + 6, z, 520, 260, 520, 200);

        // Handlers: the answer counts only while this question is the one shown.
        size_t index = i;
        // Captures the index and compares labels when touched, so a handler that belongs to
        // another question is ignored. This ties the handler name to one question: two questions
        // must not share it.
        root_.define(q.correctHandler, [this, &r, index] {
            const auto& qq = quiz::level1()[index];
            if (r.question == qq.label) r.correctWithAnimation(qq.feedbackLabel, qq.correct);
        });
        // A wrong letter: the question shown says what was asked and which letter this button shows.
        for (const std::string* handler : {&q.wrongHandler1, &q.wrongHandler2}) {
            // The name is copied because the loop variable is gone by the time of the touch. The
            // body depends on nothing but this name and the question shown, so questions may share
            // a wrong-answer handler.
            std::string name = *handler;
            root_.define(name, [&r, name] {
                for (const auto& qq : quiz::level1())
                    if (qq.label == r.question)
                        return r.wrong(qq.correct, qq.wrongHandler1 == name ? qq.wrong1 : qq.wrong2);
                // Reached when no label matches the question shown. The answer is still passed on
                // as wrong, with both words empty.
                r.wrong("", "");
            });
        }

        // Entering this frame restarts the clock and the score, so a successor that led back to
        // the first question would wipe the run's progress.
        if (i == 0) {
            // Level start.
            d.entry(f, [this, &r] {
                r.startCountdown();
                r.wireBack();
                root_.halt();
                r.resetScore();
                r.enterQuestion("");
                wireLetterQuestion(0);
            });
        } else {
            d.entry(f, [this, &r, index] {
                // The halt keeps the question on screen. The animation for a right answer starts
                // on the very next frame, so a running timeline would play it unasked.
                root_.halt();
                r.enterQuestion(quiz::level1()[index].label);
                wireLetterQuestion(index);
            });
        }
        // The successor step at the animation's end: a draw between two labels,
        // or nothing, so that the animation plays on into the next question.
        if (q.successors.size() == 2) {
            // Runs on the last animation frame. The draw must give 0 or 1, as it is used directly
            // as the index into the two labels. With any other number of successors no action is
            // set here.
            d.entry(z, [this, index] {
                const auto& next = quiz::level1()[index].successors;
                root_.playFrom(ScreenRef::label(next[size_t(app_.randomChoice(2))]));
            });
        }
    }
}

void QuizScreens::wireLetterQuestion(size_t index) {
    const auto& questions = quiz::level1();
    // The same three button names serve all the letter questions. The previous question's handlers
    // have to come off first, or one touch would call the old and the new ones. Event kind and
    // handler name must match those used when wiring.
    if (wiredLetterQuestion_ >= 0) {
        const auto& old = questions[size_t(wiredLetterQuestion_)];
        root_.unwire("btn_benar", EventKind::Click, old.correctHandler);
        root_.unwire("btn_salah1", EventKind::Click, old.wrongHandler1);
        root_.unwire("btn_salah2", EventKind::Click, old.wrongHandler2);
    }
    const auto& q = questions[index];
    root_.wire("btn_benar", EventKind::Click, q.correctHandler);
    root_.wire("btn_salah1", EventKind::Click, q.wrongHandler1);
    root_.wire("btn_salah2", EventKind::Click, q.wrongHandler2);
    wiredLetterQuestion_ = int(index);
    // The question says its letter as it appears, and again on a touch.
    root_.wire(QuizPrompt::button(1), EventKind::Press, QuizPrompt::handler(1));
    // With no delay the cue is spoken straight away, after questionShown has stopped any prompt
    // still sounding.
    prompts_[0]->questionShown(q.label, q.promptCue, 0);
}

// ---------------------------------------------------------------- levels 2-4

void QuizScreens::buildWordLevel(int level) {
    Document& d = app_.doc;
    const QuizLevel& lv = quizLevel(level);
    QuizRun& r = run(level);
    const auto& questions = quiz::wordLevel(level);
    const QuizFrames& fr = lv.frames;
    // A word question takes one frame, so ten questions starting on frame 40 would end on 49.
    const int playLast = fr.firstQuestion + int(questions.size()) - 1;
    // Indexed by the level itself, not level - 1, so the first two entries are fillers. A further
    // level needs an entry here, or the index runs past the end.
    static const char* topics[5] = {"", "", "quiz.topic_words", "quiz.topic_kasrah", "quiz.topic_tanwin"};

    // The intro and the common parts overlap on levelStart, so the clock and the score are already
    // in place on the intro's last frame.
    placeIntro(lv, fr.first, fr.levelStart, topics[level]);
    placeCommon(lv, fr.levelStart, playLast);
    // The short run-up into the first question.
    Placement& go = d.place(ElementKind::Text, "", fr.levelStart + 1, fr.firstQuestion - 1,
                            look::text(tr("quiz.go"), 250, 190, 300, 100, look::latin(72, look::colour::coral)), kDepthOver);
    go.zoom(fr.levelStart + 1, fr.firstQuestion - 1, 360, 220, 250, 190, 0.3f, 1.f);

    d.entry(fr.first, [this, &r, level] {
        r.begin();
        if (level == 2)
            if (AdPlacements* ads = AdPlacements::of(app_)) ads->prepareB();
    });
    // The clock and the score are set here and not on the first question, so a return to that
    // question later in the run does not reset them.
    d.entry(fr.levelStart, [&r] {
        r.startCountdown();
        r.resetScore();
        r.wireBack();
    });

    // The instruction stands between the countdown and the score; the bubble
    // holds the reading or the word alone, large, with room for every mark.
    constexpr float kW = 170, kH = 120, kY = 236;
    for (size_t i = 0; i < questions.size(); ++i) {
        const quiz::WordQuestion& q = questions[i];
        const int f = fr.firstQuestion + int(i);
        if (!q.label.empty()) d.label(q.label, f);
        ElementInit line = look::text(std::string(quiz::instruction(level)), 212, 12, 376, 84, look::latin(look::type::label, ink));
        line.pointer = false;
        d.place(ElementKind::Text, "", f, f, line, kDepthContent);
        // A question that speaks says its word again when its bubble is touched;
        // the text on the bubble lets the touch through.
        const bool speaks = !q.promptCue.empty();
        ElementInit bubble = look::picture("games_quiz_bubble_word", 150, 100, 500, 130);
        if (speaks) {
            bubble = look::button("games_quiz_bubble_word", 150, 100, 500, 130);
            // The mark is given a height of 112, not the picture's 130, which lifts it: (112 - 32)
            // / 2 - 6 puts it at y = 34 instead of 43. Its x is 500 - 32 - 18 = 450.
            bubble.sprites.push_back(QuizPrompt::speakerMark(500, 112));
        }
        d.place(speaks ? ElementKind::Button : ElementKind::Picture, speaks ? QuizPrompt::button(level) : "", f, f,
                bubble, kDepthContent);
        TextStyle promptStyle =
            q.promptArabic ? look::arabic(look::type::wordToRead, ink) : look::latin(look::type::heading, look::colour::ocean);
        // Arabic prompts are shown as they stand, while a reading goes through shownReading
        // together with the right answer. The choices below use the opposite script, so a question
        // always pairs one script with the other.
        ElementInit prompt = look::text(q.promptArabic ? q.prompt : shownReading(q.prompt, quiz::correctShown(q)), 170, 112, 460, 94, promptStyle);
        prompt.pointer = false;
        d.place(ElementKind::Text, "", f, f, prompt, kDepthContent);
        for (size_t c = 0; c < q.choices.size(); ++c) {
            const quiz::Choice& ch = q.choices[c];
            bool arabicChoice = !q.promptArabic;
            // The columns start at 30, 215, 400 and 585. A fourth tile ends at 755, so the row has
            // no room for a fifth on the 800-wide screen.
            ElementInit t = look::button("games_quiz_tile_wide", 30 + float(c) * 185, kY, kW, kH);
            // On the tile's face: inside its outline, above its shadow.
            t.sprites.push_back(look::label(arabicChoice ? ch.shown : shownReading(ch.shown, q.prompt), 10, 12, kW - 20, 88,
                                            arabicChoice ? look::arabic(look::type::arabicChoice, ink)
                                                         : look::latin(look::type::choice, ink)));
            d.place(ElementKind::Button, ch.button, f, f, t, kDepthContent);
            // The handler name comes from the button name, and the handler keeps this question's
            // own words. A button name must therefore belong to one question, or a touch could
            // report the words of another.
            std::string handler = quiz::handlerOf(ch.button);
            const std::string asked = quiz::correctShown(q), chosen = ch.shown;
            if (ch.button == q.correctButton) root_.define(handler, [&r, asked] { r.correctWithChime(asked); });
            else root_.define(handler, [&r, asked, chosen] { r.wrong(asked, chosen); });
        }
        size_t index = i;
        d.entry(f, [this, &r, level, index] {
            const auto& qq = quiz::wordLevel(level)[index];
            // Question frames lie side by side, so without the halt the timeline would run on
            // through the following questions.
            root_.halt();
            r.enterQuestion(qq.label);
            for (const auto& ch : qq.choices) root_.wire(ch.button, EventKind::Press, quiz::handlerOf(ch.button));
            if (!qq.promptCue.empty()) root_.wire(QuizPrompt::button(level), EventKind::Press, QuizPrompt::handler(level));
            // The delay applies to the first question as well, though no chime comes before it. An
            // empty cue is passed on too, because the call also cancels a prompt still waiting
            // from the question before.
            prompts_[size_t(level - 1)]->questionShown(qq.label, qq.promptCue, QuizPrompt::kAfterChimeMs);
        });
    }
    // A touch on the bubble says the word of the question on screen.
    root_.define(QuizPrompt::handler(level), [this, &r, level] {
        // The loop goes on after a match, so labels within a level must differ: a second match
        // would cut off the first word and say its own.
        for (const auto& q : quiz::wordLevel(level))
            if (q.label == r.question && !q.promptCue.empty()) prompts_[size_t(level - 1)]->say(q.promptCue);
    });
}

// The app takes ownership. That keeps the runs, the prompts and this object in place for the
// handlers that captured them.
void installQuiz(App& app) { app.own(std::make_unique<QuizScreens>(app)); }

}  // namespace tv
