/*
 * Scans an SVG document once, in the constructor, and keeps the text elements it finds together
 * with the look each one inherits. A stack of looks follows the nesting of groups, so a word
 * starts from the innermost open group and then applies its own attributes. Words and their byte
 * spans are stored in step, so an index into one serves the other. The rewritten documents are cut
 * from the untouched source by those spans.
 */
#include "support/SvgWords.h"

#include <cstdio>
#include <cstdlib>

namespace tv::sdl {

namespace {

// The value of attribute `name` in the tag `tag` ("" when absent).
std::string attribute(const std::string& tag, const std::string& name) {
    for (size_t at = tag.find(name + "=\""); at != std::string::npos; at = tag.find(name + "=\"", at + 1)) {
        const char before = at ? tag[at - 1] : ' ';
        if (before != ' ' && before != '\n' && before != '\t') continue;  // "stroke-width" is not "width"
        // Skips the name, the equals sign and the opening quote: for width that is 5 + 2 = 7
        // bytes.
        const size_t from = at + name.size() + 2, to = tag.find('"', from);
        if (to != std::string::npos) return tag.substr(from, to - from);
    }
    return "";
}

// Leaves `out` as it was when the value is not a colour it knows, such as "none" or an empty
// string.
bool colourOf(const std::string& v, uint32_t& out) {
    if (v.size() == 7 && v[0] == '#') {
        out = uint32_t(std::strtoul(v.c_str() + 1, nullptr, 16));
        return true;
    }
    if (v.size() == 4 && v[0] == '#') {
        uint32_t c = 0;
        for (int i = 1; i < 4; ++i) {
            const uint32_t d = uint32_t(std::strtoul(std::string(1, v[size_t(i)]).c_str(), nullptr, 16));
            // Each short digit is doubled into a byte: #1af grows from 0x11 to 0x11aa to 0x11aaff.
            c = c << 8 | d << 4 | d;
        }
        out = c;
        return true;
    }
    if (v == "white") return out = 0xffffff, true;
    if (v == "black") return out = 0, true;
    return false;
}

std::string decoded(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}};
    for (const auto& [from, to] : entities)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, std::string(from).size(), to);
    return s;
}

// What a word's look is made of, as the groups around it and its own tag set it.
struct Look {
    std::string fontSize, fontWeight, fill, stroke, strokeWidth;
    void take(const std::string& tag) {
        for (auto [name, field] : {std::pair{"font-size", &fontSize}, {"font-weight", &fontWeight}, {"fill", &fill},
                                   {"stroke", &stroke}, {"stroke-width", &strokeWidth}}) {
            std::string v = attribute(tag, name);
            // An absent attribute keeps the value inherited from the group.
            if (!v.empty()) *field = v;
        }
    }
};

}  // namespace

SvgWords::SvgWords(std::string svg) : svg_(std::move(svg)) {
    // The bottom entry holds the defaults and is never popped, so back() stays valid even with
    // surplus closing tags.
    std::vector<Look> groups{Look{"", "", "#000000", "", "1"}};
    for (size_t at = svg_.find('<'); at != std::string::npos; at = svg_.find('<', at + 1)) {
        const size_t end = svg_.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = svg_.substr(at, end - at + 1);
        const bool closes = tag.size() > 2 && tag[tag.size() - 2] == '/';
        if (tag.rfind("<svg", 0) == 0) {
            width_ = std::strtof(attribute(tag, "width").c_str(), nullptr);
            float box[4] = {};
            // Without a positive width the third viewBox number serves: "0 0 200 100" gives 200.
            if (width_ <= 0 && std::sscanf(attribute(tag, "viewBox").c_str(), "%f %f %f %f", &box[0], &box[1], &box[2],
                                           &box[3]) == 4)
                width_ = box[2];
            groups.back().take(tag);
        } else if (tag.rfind("<g", 0) == 0 && (tag[2] == ' ' || tag[2] == '>')) {
            // A self-closing group has no closing tag to pop it, so it must not push a look.
            if (!closes) {
                groups.push_back(groups.back());
                groups.back().take(tag);
            }
        } else if (tag.rfind("</g>", 0) == 0) {
            if (groups.size() > 1) groups.pop_back();
        } else if (tag.rfind("<text", 0) == 0 && (tag[5] == ' ' || tag[5] == '>')) {
            const size_t close = svg_.find("</text>", end);
            if (close == std::string::npos) break;
            Look look = groups.back();
            look.take(tag);
            SvgWord w;
            w.text = decoded(svg_.substr(end + 1, close - end - 1));
            w.fontSize = std::strtof(look.fontSize.c_str(), nullptr);
            // atoi gives 0 for a keyword, so "bold" is compared by name, while "700" passes as a
            // number.
            w.bold = look.fontWeight == "bold" || std::atoi(look.fontWeight.c_str()) >= 600;
            colourOf(look.fill, w.fill);
            w.outlined = colourOf(look.stroke, w.stroke) && std::strtof(look.strokeWidth.c_str(), nullptr) >= 1;
            words_.push_back(std::move(w));
            // The span ends just past the 7 bytes of the closing tag; the scan then resumes there,
            // as the loop adds one to `at`.
            spans_.push_back({at, close + 7});
            at = close + 6;
        }
    }
}

// An index past the last span matches no word, so every one is left out.
std::string SvgWords::bare() const { return alone(spans_.size()); }

std::string SvgWords::alone(size_t k) const {
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < spans_.size(); ++i) {
        out += svg_.substr(from, spans_[i].first - from);
        if (i == k) out += svg_.substr(spans_[i].first, spans_[i].second - spans_[i].first);
        from = spans_[i].second;
    }
    return out + svg_.substr(from);
}

}  // namespace tv::sdl
