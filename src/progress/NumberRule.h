// Score text to number: blank is 0, a decimal number is its value, anything
// else is not-a-number, which fails every comparison.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tv {

double scoreNumber(std::string_view text);
inline bool isNaN(double v) { return std::isnan(v); }
// The decimal form of a whole score, as the displays show it.
std::string scoreText(long long v);

// The number rule fed piece by piece, so a long file is judged without holding
// it whole: memory stays bounded however many digits it has.
class ScoreNumberReader {
public:
    void feed(std::string_view piece);
    // Once the text is known not to be a number, the rest cannot change that.
    bool decided() const { return state_ == State::Bad; }
    double value() const;

private:
    enum class State { Lead, Sign, Number, Trail, Bad };
    static constexpr size_t kKeptDigits = 800;  // more than a double's correct rounding ever needs
    State state_ = State::Lead;
    bool negative_ = false, point_ = false, digits_ = false;
    std::string kept_;      // significant digits, leading zeros dropped
    int64_t exponent_ = 0;  // value = kept_ x 10^exponent_
};

}  // namespace tv
