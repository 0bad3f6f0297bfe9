// A small JSON writer for the driver's dumps.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Utf8.h"

namespace tv {

// Builds JSON by appending to one string, with a single flag to decide on commas. Opening a
// container or writing a key sets the flag, so the next item gets no comma; writing or closing
// anything clears it. That works at any depth without a stack, since a container just closed is
// itself an item of its parent. Nesting is not checked: callers must pair begin with end and
// follow each key with one value.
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
    // Needed because a plain character pointer would otherwise convert to bool and print true.
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b) { sep(); out_ += b ? "true" : "false"; return *this; }
    JsonWriter& value(int v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(long v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(long long v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(unsigned long v) { sep(); out_ += std::to_string(v); return *this; }
    JsonWriter& value(double v) {
        sep();
        // JSON has no notation for NaN or infinity.
        if (!std::isfinite(v)) { out_ += "null"; return *this; }
        // Whole numbers keep all their digits: 1234567.0 prints as 1234567, where the six-digit
        // format below would give 1.23457e+06. The limit keeps the cast within long long.
        if (v == std::floor(v) && std::fabs(v) < 1e15) { out_ += std::to_string((long long)v); return *this; }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        out_ += buf;
        return *this;
    }
    JsonWriter& null() { sep(); out_ += "null"; return *this; }
    // Adds the comma if one is due but neither quotes nor checks the text.
    JsonWriter& raw(std::string_view json) { sep(); out_ += json; return *this; }
    const std::string& str() const { return out_; }

private:
    void sep() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    void str(std::string_view s) {
        out_ += '"';
        for (size_t i = 0; i < s.size(); ++i) {
            // Unsigned, so that bytes from 0x80 up do not compare as negative.
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                // Text that is not UTF-8 (a binary score file, say) still gives valid JSON.
                size_t n = utf8Length(s, i);
                // An invalid byte is replaced alone, and reading resumes at the next byte.
                if (n == 0) {
                    out_ += "\\ufffd";
                } else {
                    out_.append(s.substr(i, n));
                    // The loop adds the last step: a three-byte character moves i by two here and
                    // one there.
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
