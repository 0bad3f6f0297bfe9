// The grown-ups' check in front of every link that leaves the app (the main
// menu's two links, the exit screen's house card, the other apps, any other):
// three numbers written as words ("tujuh, dua, lima") to be touched in that
// order on a keypad of nine digits. A grown-up passes in a few seconds; a
// child who cannot read yet passes three random taps once in 729, and a wrong
// number closes the check, so a child's tap always stays in the app.
#pragma once

#include <array>
#include <string>

#include "shell/App.h"

namespace tv {

namespace grownup {
// The check's elements, over whatever screen asked for a link.
inline constexpr const char* kClip = "mc_cekortu";
inline constexpr const char* kClose = "btn_tutupcek";
inline constexpr const char* kAsk = "txt_cekminta";  // "Sentuh angka: tujuh, dua, lima"
std::string keyName(int digit);                      // "btn_angka1" .. "btn_angka9"
// The word of a digit 1 to 9, as the check writes it ("tujuh").
std::string numberWord(int digit);
// The digits the check's text asks for, in the order it names them (empty
// when it names none).
std::string digitsAskedIn(const std::string& ask);
}  // namespace grownup

class GrownUpCheck : public ScreenSet {
public:
    static constexpr int kDigits = 3;

    explicit GrownUpCheck(App& app);

    // Shows the check for `url`; passing it hands the address to the platform.
    void ask(const std::string& url);
    bool shown() const { return clip_ != nullptr; }
    const std::string& url() const { return url_; }

private:
    void press(int digit);
    void close();

    App& app_;
    RootTimeline& root_;
    Element* clip_ = nullptr;
    std::string url_;
    std::array<int, kDigits> wanted_{};
    int entered_ = 0;
};

}  // namespace tv
