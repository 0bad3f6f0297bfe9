// The game menu: the five level buttons with the stars of each level's best
// score, read afresh from the score files every time the menu is shown, and
// the "loading2" transition that leads back to it from the levels.
#pragma once

#include <array>

#include "content/GameLevels.h"
#include "content/SceneTable.h"
#include "shell/App.h"

namespace tv {

namespace gamemenu {
inline constexpr int kMenuFrame = sceneFrame("menu bermain");
inline constexpr int kLoadingFirst = sceneFrame("menu bermain", 97);  // "loading2"
inline constexpr int kLoadingLast = sceneLast("menu bermain");
}  // namespace gamemenu

class GameMenu : public ScreenSet {
public:
    explicit GameMenu(App& app);

    // Stored best of each level as a number (index 0 is level 1): hasilpoin1 .. hasilpoin5.
    std::array<double, kGameLevelCount> hasilpoin{};

private:
    void place();
    void placeLoading();
    void entry();

    App& app_;
    RootTimeline& root_;
};

}  // namespace tv
