#include "progress/NumberRule.h"

#include <cctype>
#include <cstdlib>

namespace tv {

double scoreNumber(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    if (t.empty()) return 0;
    // A decimal number: optional sign, digits with at most one point, at least one digit.
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else return std::numeric_limits<double>::quiet_NaN();
    }
    if (!digits) return std::numeric_limits<double>::quiet_NaN();
    std::string copy(t);
    return std::strtod(copy.c_str(), nullptr);
}

std::string scoreText(long long v) { return std::to_string(v); }

}  // namespace tv
