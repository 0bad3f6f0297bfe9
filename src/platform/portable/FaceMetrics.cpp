#include "platform/portable/FaceMetrics.h"

#include <cstdint>

namespace tv {

namespace {

uint32_t be(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

// The offset of table `tag` in the file, or 0 when it has none (or it lies
// past the end with fewer than `need` bytes).
size_t tableAt(std::string_view file, std::string_view tag, size_t need) {
    if (file.size() < 12) return 0;
    const size_t tables = be(file, 4, 2);
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        if (entry + 16 > file.size()) return 0;
        if (file.substr(entry, 4) != tag) continue;
        const size_t at = be(file, entry + 8, 4);
        return at + need <= file.size() && at > 0 ? at : 0;
    }
    return 0;
}

// FreeType's fixed-point steps, so that every size rounds as the text library
// rounds it: the scale in 16.16 from pixels to font units, figures in 26.6.
int64_t mulFix(int64_t a, int64_t b) {
    const int64_t p = a * b;
    return p >= 0 ? (p + 0x8000) >> 16 : -((-p + 0x8000) >> 16);
}
int ceil26(int64_t v) { return int((v + 63) >> 6); }

}  // namespace

std::optional<FaceMetrics> FaceMetrics::read(std::string_view file) {
    const size_t head = tableAt(file, "head", 54), hhea = tableAt(file, "hhea", 36);
    if (!head || !hhea) return std::nullopt;
    FaceMetrics m;
    m.unitsPerEm = int(be(file, head + 18, 2));
    m.ascender = int(int16_t(be(file, hhea + 4, 2)));
    m.descender = int(int16_t(be(file, hhea + 6, 2)));
    m.lineGap = int(int16_t(be(file, hhea + 8, 2)));
    if (m.unitsPerEm < 16 || m.unitsPerEm > 16384 || m.ascender <= m.descender) return std::nullopt;
    return m;
}

FaceMetrics::Line FaceMetrics::at(int px) const {
    if (unitsPerEm <= 0 || px <= 0) return {};
    // The em in 26.6 pixels over the em in font units, in 16.16 (rounded).
    const int64_t scale = ((int64_t(px) * 64 << 16) + unitsPerEm / 2) / unitsPerEm;
    const int height = ascender - descender + lineGap;
    return {ceil26(mulFix(ascender, scale)), ceil26(mulFix(height, scale))};
}

}  // namespace tv
