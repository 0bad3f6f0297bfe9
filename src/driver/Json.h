// A small JSON writer for the driver's dumps.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace tv {

class JsonWriter {
public:
    JsonWriter& beginObject() { sep(); out_ += '{'; first_ = true; return *this; }
    JsonWriter& endObject() { out_ += '}'; first_ = false; return *this; }
    JsonWriter& beginArray() { sep(); out_ += '['; first_ = true; return *this; }
    JsonWriter& endArray() { out_ += ']'; first_ = false; return *this; }
    JsonWriter& key(std::string_view k) {
        sep();
        str(k);
        out_ += ':';
        first_ = true;  // the value follows without a comma
        return *this;
    }
    JsonWriter& value(std::string_view s) { sep(); str(s); return *this; }
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b) { sep(); out_ += b ? "true" : "false"; return *this; }
    JsonWriter& value(int v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(long v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(long long v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(unsigned long v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(double v) {
        sep();
        if (!std::isfinite(v)) { out_ += "null"; return *this; }
        if (v == std::floor(v) && std::fabs(v) < 1e15) { out_ += std::to_string((long long)v); return *this; }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        out_ += buf;
        return *this;
    }
    JsonWriter& null() { sep(); out_ += "null"; return *this; }
    JsonWriter& raw(std::string_view json) { sep(); out_ += json; return *this; }
    const std::string& str() const { return out_; }

private:
    void sep() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    // The length of the well-formed UTF-8 sequence starting at s[i], or 0.
    static size_t utf8Length(std::string_view s, size_t i) {
        auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        unsigned char c = at(i);
        size_t n = c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return 0;
        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        unsigned char lo = c == 0xe0 ? 0xa0 : c == 0xf0 ? 0x90 : 0x80;
        unsigned char hi = c == 0xed ? 0x9f : c == 0xf4 ? 0x8f : 0xbf;
        if (at(i + 1) < lo || at(i + 1) > hi) return 0;
        for (size_t k = 2; k < n; ++k)
            if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
        return n;
    }
    void str(std::string_view s) {
        out_ += '"';
        for (size_t i = 0; i < s.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                // Text that is not UTF-8 (a binary score file, say) still gives valid JSON.
                size_t n = utf8Length(s, i);
                if (n == 0) {
                    out_ += "\\ufffd";
                } else {
                    out_.append(s.substr(i, n));
                    i += n - 1;
                }
                continue;
            }
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out_ += buf;
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
        }
        out_ += '"';
    }
    std::string out_;
    bool first_ = true;
};

}  // namespace tv
