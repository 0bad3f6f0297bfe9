// Score text to number: blank is 0, a decimal number is its value, anything
// else is not-a-number, which fails every comparison.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace tv {

double scoreNumber(std::string_view text);
inline bool isNaN(double v) { return std::isnan(v); }
// The decimal form of a whole score, as the displays show it.
std::string scoreText(long long v);

}  // namespace tv
