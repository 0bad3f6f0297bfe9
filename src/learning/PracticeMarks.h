// Marks a child can see of what it has practised, read from the journal:
// each stage button of the lesson menu fills a row of five dots as the
// stage's items are heard, and an item already heard carries a small tick.
// They change no control: a mark takes no touch.
#pragma once

#include <string>
#include <string_view>

#include "engine/Element.h"
#include "shell/App.h"

namespace tv {

inline constexpr int kStageDots = 5;

// Dots filled for `heard` of `items`: none before the first, all five only when every item is heard.
int stageDotsFilled(int heard, int items);

// The stage-select panel's buttons, each with its row of dots.
void markStageButtons(App& app, Element& panel);

// The name of the tick over an item's tile.
inline std::string heardMarkName(std::string_view itemHandler) { return "tanda_" + std::string(itemHandler); }

}  // namespace tv
