/*
 * Reads score text one character at a time through a small state machine, so a number may be split
 * anywhere between two pieces. Feeding gathers the sign, the significant digits and a decimal
 * exponent, and value() joins them into a double. scoreNumber runs the same reader over one whole
 * string.
 */
#include "progress/NumberRule.h"

#include <cctype>
#include <cstdlib>

namespace tv {

void ScoreNumberReader::feed(std::string_view piece) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (char c : piece) {
        if (state_ == State::Bad) return;
        bool digit = c >= '0' && c <= '9';
        // Blanks may lead or trail but not stand inside, so "+ 5" and "1 2" both end as Bad.
        switch (state_) {
            case State::Lead:
                if (space(c)) break;
                if (c == '+' || c == '-') {
                    negative_ = c == '-';
                    state_ = State::Sign;
                    break;
                }
                [[fallthrough]];
            case State::Sign:
            case State::Number:
                if (digit) {
                    digits_ = true;
                    state_ = State::Number;
                    if (point_) {
                        // A fraction digit past the kept ones cannot change the value.
                        if (kept_.size() < kKeptDigits) {
                            // For "0.05" no zero is stored, yet both fraction digits lower the
                            // exponent, which leaves "5" and -2.
                            if (!kept_.empty() || c != '0') kept_ += c;
                            --exponent_;
                        }
                    } else if (!kept_.empty() || c != '0') {
                        // Whole digits past the limit are not stored but still raise the power of
                        // ten.
                        if (kept_.size() < kKeptDigits) kept_ += c;
                        else ++exponent_;
                    }
                } else if (c == '.' && !point_) {
                    point_ = true;
                    state_ = State::Number;
                } else if (space(c) && state_ == State::Number) {
                    state_ = State::Trail;
                } else {
                    state_ = State::Bad;
                }
                break;
            case State::Trail:
                if (!space(c)) state_ = State::Bad;
                break;
            case State::Bad:
                break;
        }
    }
}

double ScoreNumberReader::value() const {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (state_ == State::Lead) return 0;  // empty or blank
    // A lone sign or point gets here without a digit.
    if (state_ == State::Bad || !digits_) return nan;
    double magnitude = 0;
    if (!kept_.empty()) {
        // The text has no decimal point, so the locale strtod uses makes no difference.
        std::string text = kept_ + "e" + std::to_string(exponent_);
        magnitude = std::strtod(text.c_str(), nullptr);
    }
    return negative_ ? -magnitude : magnitude;
}

double scoreNumber(std::string_view text) {
    ScoreNumberReader r;
    r.feed(text);
    return r.value();
}

std::string scoreText(long long v) { return std::to_string(v); }

}  // namespace tv
