// The spoken prompt of a quiz question: level 1 says the letter it asks for,
// levels 2 and 4 the word to find (level 3 says nothing: its word is the
// answer). It speaks when the question appears and again whenever the child
// touches the prompt bubble; a new question or a touch cuts short the prompt
// still speaking, so prompts never pile up. The cues are content
// (QuizContent.h); they play through the shared audio like every other cue.
#pragma once

#include <string>

#include "engine/Element.h"
#include "engine/Scheduler.h"
#include "games/QuizEngine.h"
#include "shell/SharedAudio.h"

namespace tv {

class QuizPrompt {
public:
    // After a correct answer in levels 2 to 4 the chime sounds first; the
    // prompt of the next question waits until its bright part is over.
    static constexpr int kAfterChimeMs = 500;

    QuizPrompt(App& app, QuizRun& run) : app_(app), run_(run) {}

    // The prompt bubble of a level: `btn_soal`, `btn_soal2`, `btn_soal4`, and
    // its handler `ulangsoal`, `ulangsoal2`, `ulangsoal4`.
    static std::string button(int level);
    static std::string handler(int level);
    // The small speaker drawn at the right end of a bubble `w` x `h` that speaks.
    static Sprite speakerMark(float w, float h);

    // The question `label` has appeared: say `cue` after `delayMs`, if the
    // question is still the one being answered then.
    void questionShown(const std::string& label, const std::string& cue, int delayMs);
    // The child touched the prompt: say it again at once.
    void say(const std::string& cue);

private:
    App& app_;
    QuizRun& run_;
    PlaybackHolder speaking_;
    Scheduler::Id pending_ = 0;
};

}  // namespace tv
