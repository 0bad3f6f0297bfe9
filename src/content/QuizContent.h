// The quiz levels' questions: every prompt and choice, the answer buttons
// with their handlers, and which question may follow which.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv::quiz {

// Level 1: one letter per question, three choices on the shared elements
// btn_benar (correct), btn_salah1 and btn_salah2.
struct LetterQuestion {
    std::string label;           // empty for the first question, reached from the level start
    std::string correctHandler;  // wired to btn_benar
    std::string wrongHandler1;   // btn_salah1
    std::string wrongHandler2;   // btn_salah2
    std::string feedbackLabel;   // the correct-answer animation, "a1hasil" .. "a24hasil"
    // After the animation: two labels drawn with equal chance, or one that the
    // animation simply plays on into.
    std::vector<std::string> successors;
    std::string letterName;      // the prompt: the letter's name in Latin letters
    std::string correct;         // the letter (isolated form)
    std::string wrong1, wrong2;  // letters that look or sound alike
    int correctSlot = 0;         // where btn_benar stands: 0 left, 1 middle, 2 right
    std::string promptCue;       // says the letter's name: "huruf_" + letterName in cue letters
};
const std::vector<LetterQuestion>& level1();

// Levels 2 to 4: four buttons of their own per question.
struct Choice {
    std::string button;  // e.g. "btn_abia"
    std::string shown;   // what the button shows
};
struct WordQuestion {
    std::string label;          // empty for the first question
    std::string prompt;         // what the child reads
    bool promptArabic = false;  // the prompt is Arabic (else a Latin reading)
    std::string correctButton;
    std::vector<std::string> wrongButtons;  // in handler order
    std::vector<Choice> choices;            // in screen order, left to right
    // What the question says: levels 2 and 4 the word to find, "kata_" + the
    // reading in cue letters; empty in level 3, whose word is the answer.
    std::string promptCue;
};
// What a level 2-4 button shows for the question's correct choice.
const std::string& correctShown(const WordQuestion& q);
// Level 2: pick the Arabic word for a reading. Level 3: pick the reading of a
// kasrah or dammah word. Level 4: pick the tanwin or sukun word for a reading.
const std::vector<WordQuestion>& level2();
const std::vector<WordQuestion>& level3();
const std::vector<WordQuestion>& level4();
const std::vector<WordQuestion>& wordLevel(int level);  // 2..4; any other throws std::out_of_range

// A level 2-4 button's handler: its name without "btn_".
std::string handlerOf(const std::string& button);
// The labels the draw after a correct answer picks from (every labelled question).
std::vector<std::string> drawLabels(int level);  // 2..4
// The prompt line above a level 2-4 question.
std::string instruction(int level);

}  // namespace tv::quiz
