#include "games/QuizPrompt.h"

namespace tv {

std::string QuizPrompt::button(int level) { return level == 1 ? "btn_soal" : "btn_soal" + std::to_string(level); }

std::string QuizPrompt::handler(int level) { return level == 1 ? "ulangsoal" : "ulangsoal" + std::to_string(level); }

Sprite QuizPrompt::speakerMark(float w, float h) {
    // Inside the bubble's right end, clear of its centred text; the bubble's
    // tail hangs under its lower right, so the mark sits a little high.
    constexpr float kSize = 32;
    Sprite s;
    s.art = "games_quiz_speaker";
    s.x = w - kSize - 18;
    s.y = (h - kSize) / 2 - 6;
    s.w = s.h = kSize;
    return s;
}

void QuizPrompt::questionShown(const std::string& label, const std::string& cue, int delayMs) {
    Scheduler& sched = app_.rt.scheduler();
    if (pending_) sched.cancel(pending_);
    pending_ = 0;
    app_.audio.stop(speaking_);
    speaking_ = {};
    if (cue.empty()) return;
    if (delayMs <= 0) {
        say(cue);
        return;
    }
    const uint64_t run = run_.run;
    pending_ = sched.after(delayMs, [this, run, label, cue] {
        pending_ = 0;
        // Not after the question was answered, the time ran out or the child left.
        if (run_.run == run && run_.answering() && run_.question == label) say(cue);
    });
}

void QuizPrompt::say(const std::string& cue) {
    if (pending_) app_.rt.scheduler().cancel(pending_);
    pending_ = 0;
    app_.audio.stop(speaking_);
    app_.audio.playKept(cue, speaking_);
}

}  // namespace tv
