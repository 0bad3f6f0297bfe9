// The game menu: the five level buttons with the stars of each level's best
// score, read afresh from the score files every time the menu is shown, and
// the "loading2" transition that leads back to it from the levels.
#pragma once

#include <array>

#include "shell/App.h"

namespace tv {

namespace gamemenu {
inline constexpr int kMenuFrame = 6444;    // frame 1 of "menu bermain"
inline constexpr int kLoadingFirst = 6540;  // "loading2"
inline constexpr int kLoadingLast = 6564;
}  // namespace gamemenu

class GameMenu : public ScreenSet {
public:
    explicit GameMenu(App& app);

    // Stored best of levels 1..5 as numbers (index 0 is level 1): hasilpoin1 .. hasilpoin5.
    std::array<double, 5> hasilpoin{};

private:
    void place();
    void placeLoading();
    void entry();

    App& app_;
    RootTimeline& root_;
};

}  // namespace tv
