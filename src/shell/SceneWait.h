// The wait for a screen whose pictures, cues or faces have not arrived yet (a
// page still fetching the bundle's later parts): the move into its scene is
// held, and over the screen shown the preloader's bee circles above a row of
// honeycomb cells in its white bar that fill as the parts arrive, a light running along the
// cells still empty. Once every part is there the wait goes and the screen
// plays as it always does. No words: a child who cannot read sees the bee
// at work.
#pragma once

#include <string_view>
#include <vector>

#include "shell/App.h"

namespace tv {

namespace wait {
inline constexpr const char* kClip = "mc_tunggu";
inline constexpr int kCells = 5;
std::string cellName(int i);  // "sel_tunggu0" .. "sel_tunggu4"
}  // namespace wait

class SceneWait : public ScreenSet {
public:
    explicit SceneWait(App& app);

    bool shown() const { return clip_ != nullptr; }
    // The parts the held scene still lacks, in fetch order.
    std::vector<std::string_view> missing() const;

private:
    bool ready(int target) const;
    void held();
    void tick();
    void close();

    App& app_;
    RootTimeline& root_;
    Element* clip_ = nullptr;
    int ticks_ = 0;
};

}  // namespace tv
