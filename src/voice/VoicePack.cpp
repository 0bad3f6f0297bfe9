/*
 * Writes and reads a voice pack as one byte string: the manifest lines in front, the WAV bytes
 * behind in the same order, with the size in each line as the only mark of where a WAV ends.
 * readPack moves one cursor from front to back, and the first thing wrong ends it with a reason
 * and no entries. Both directions use crc32, so its result is part of the file format.
 */
#include "voice/VoicePack.h"

#include <array>
#include <charconv>
#include <set>

#include "content/Texts.h"
#include "engine/Utf8.h"
#include "voice/Wav.h"

namespace tv::voice {

uint32_t crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones lets leading zero bytes change the sum; with the inversion at the
    // end, empty input gives 0.
    uint32_t c = 0xffffffffu;
    for (char ch : bytes) c = table[(c ^ uint8_t(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::string writePack(const std::vector<PackEntry>& entries) {
    std::string out(kPackHeader);
    out += '\n';
    for (const PackEntry& e : entries) {
        char crc[9];
        // to_chars drops leading zeros: 0x0b77e2c1 comes out as "b77e2c1" and gets one '0' in
        // front, because readPack takes exactly eight digits.
        std::to_chars_result r = std::to_chars(crc, crc + 8, crc32(e.wav), 16);
        std::string hex(crc, r.ptr);
        out += e.cue + ' ' + std::to_string(e.wav.size()) + ' ' + std::string(8 - hex.size(), '0') + hex + '\n';
    }
    out += '\n';
    for (const PackEntry& e : entries) out += e.wav;
    return out;
}

PackReading readPack(std::string_view bytes, const std::function<bool(std::string_view)>& known) {
    PackReading r;
    auto refuse = [&](std::string why) {
        r.entries.clear();
        r.problem = std::move(why);
        return r;
    };
    if (bytes.size() > kMaxPackBytes) return refuse(tr("pack.too_large"));
    size_t at = 0;
    auto line = [&](std::string_view& out) {
        size_t nl = bytes.find('\n', at);
        if (nl == std::string_view::npos || nl - at > 200) return false;
        out = bytes.substr(at, nl - at);
        at = nl + 1;
        return true;
    };
    std::string_view l;
    if (!line(l) || l != kPackHeader) return refuse(tr("pack.not_a_pack"));
    struct Item {
        std::string cue;
        size_t size;
        uint32_t crc;
    };
    std::vector<Item> items;
    std::set<std::string, std::less<>> seen;
    size_t total = 0;
    for (;;) {
        if (!line(l)) return refuse(tr("pack.bad_contents"));
        if (l.empty()) break;
        const size_t s1 = l.find(' '), s2 = l.rfind(' ');
        if (s1 == std::string_view::npos || s1 == s2) return refuse(tr("pack.bad_contents"));
        // "ba 23084 5f1c09aa" is cut at 2 and 8, its first and last space. A further space would
        // fall into the size, which then fails to parse.
        std::string_view cue = l.substr(0, s1), size = l.substr(s1 + 1, s2 - s1 - 1), crc = l.substr(s2 + 1);
        if (!known(cue)) return refuse(trf("pack.unknown_cue", {shownText(cue, 40)}));
        if (!seen.insert(std::string(cue)).second) return refuse(trf("pack.twice", {cue}));
        Item it{std::string(cue), 0, 0};
        auto a = std::from_chars(size.data(), size.data() + size.size(), it.size);
        auto b = std::from_chars(crc.data(), crc.data() + crc.size(), it.crc, 16);
        // from_chars stops at a foreign character and still reports success, so "230x4" would pass
        // as 230 if the end pointers were not checked.
        if (a.ec != std::errc() || a.ptr != size.data() + size.size() || b.ec != std::errc() ||
            b.ptr != crc.data() + crc.size() || crc.size() != 8)
            return refuse(tr("pack.bad_contents"));
        if (it.size == 0 || it.size > kMaxPackEntryBytes) return refuse(trf("pack.entry_too_large", {it.cue}));
        total += it.size;
        items.push_back(std::move(it));
    }
    // Equality refuses a cut file and trailing bytes alike, and guarantees each substr below its
    // full length.
    if (bytes.size() - at != total) return refuse(tr("pack.incomplete"));
    for (const Item& it : items) {
        std::string_view wav = bytes.substr(at, it.size);
        at += it.size;
        if (crc32(wav) != it.crc) return refuse(trf("pack.entry_damaged", {it.cue}));
        if (!decodeWav(wav)) return refuse(trf("pack.entry_unreadable", {it.cue}));
        r.entries.push_back({it.cue, std::string(wav)});
    }
    r.ok = true;
    return r;
}

}  // namespace tv::voice
