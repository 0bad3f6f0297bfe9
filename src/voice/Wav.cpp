/*
 * Turns a clip into the bytes of a WAV file and back. Encoding writes a fixed 44-byte header and
 * then the samples, low byte first. Decoding walks the chunks after the RIFF header, steps over
 * ids it does not use, keeps channels and rate from the format chunk and returns at the first data
 * chunk, so the format has to come before the data.
 */
#include "voice/Wav.h"

#include <cstdint>

namespace tv::voice {

namespace {
void put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char((v >> 8) & 0xff));
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}
uint32_t get16(std::string_view b, size_t at) {
    // The cast to uint8_t comes first because a plain char may be signed: 0xff would widen to
    // 0xffffffff and spoil the upper bits.
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
uint32_t get32(std::string_view b, size_t at) { return get16(b, at) | get16(b, at + 2) << 16; }
}  // namespace

std::string encodeWav(const SoundClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 plus the data: 100
    // samples give 236.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, uint32_t(clip.rate));
    put32(s, uint32_t(clip.rate) * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (int16_t v : clip.samples) put16(s, uint16_t(v));
    return s;
}

std::optional<SoundClip> decodeWav(std::string_view b, const WavLimits& limits) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    int channels = 0, rate = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        const size_t size = get32(b, at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) return std::nullopt;  // a chunk longer than the file
        if (id == "fmt ") {
            if (size < 16) return std::nullopt;
            const uint32_t format = get16(b, body), bits = get16(b, body + 14);
            channels = int(get16(b, body + 2));
            rate = int(get32(b, body + 4));
            if (format != 1 || bits != 16 || channels < 1 || channels > 2) return std::nullopt;
            if (rate < limits.minRate || rate > limits.maxRate) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            const size_t frameBytes = size_t(channels) * 2;
            // A partial frame at the end is dropped: 7 bytes of stereo make one frame of 4.
            const size_t frames = size / frameBytes;
            if (frames == 0 || double(frames) > limits.maxSeconds * rate) return std::nullopt;
            SoundClip clip;
            clip.rate = rate;
            clip.samples.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                const size_t p = body + f * frameBytes;
                int v = int16_t(get16(b, p));
                // The sum is taken in int, so two samples of 32767 give 65534 and halve back to
                // 32767 without overflow.
                if (channels == 2) v = (v + int16_t(get16(b, p + 2))) / 2;
                clip.samples[f] = int16_t(v);
            }
            return clip;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace tv::voice
