// The balloon game: five letter balloons rise over the sky and come back
// from below; a tap bursts one. No score, no time limit.
#pragma once

#include <array>

#include "content/BalloonContent.h"
#include "shell/App.h"

namespace tv {

class BalloonGame : public ScreenSet {
public:
    explicit BalloonGame(App& app);

    // The fields holding the balloons while the game is shown (balonsatu1 ..
    // balonlima1), and whether each still takes taps. Null when not shown.
    std::array<Element*, 5> balloons{};
    std::array<bool, 5> takesTaps{};

private:
    void defineClips();
    void place();
    void defineHandlers();
    void entry();
    void placeAt(size_t i);  // a fresh draw among the balloon's start points
    void removeBalloons();
    App& app_;
    RootTimeline& root_;
};

// Defines the game's clip types, screens and handlers.
void installBalloonGame(App& app);

}  // namespace tv
