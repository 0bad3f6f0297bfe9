// Ogg Vorbis decoding in WebAssembly, for browsers whose decodeAudioData does
// not read Vorbis (Safari): stb_vorbis from Debian's libstb-dev. The page
// decodes a cue's opening ahead and the whole cue when it is played.
#include <emscripten.h>

#include <cmath>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

#include "platform/portable/SoundBudget.h"

namespace {
// The last decode: 16-bit interleaved samples, owned here until the next call.
struct Decoded {
    int channels = 0;
    int rate = 0;
    int frames = 0;      // the whole cue's length
    short* samples = nullptr;
    int decoded = 0;     // frames in `samples`: all of them, or the opening's
} g_decoded;

void forget() {
    std::free(g_decoded.samples);
    g_decoded = {};
}
}  // namespace

extern "C" {

// Decodes `len` bytes at `data`; returns the address of {channels, rate,
// frames, samples, decoded} or 0 when the bytes are not Ogg Vorbis.
EMSCRIPTEN_KEEPALIVE const Decoded* tv_decode_ogg(const unsigned char* data, int len) {
    forget();
    short* out = nullptr;
    int channels = 0, rate = 0;
    int frames = stb_vorbis_decode_memory(data, len, &channels, &rate, &out);
    if (frames <= 0 || !out) {
        std::free(out);
        return nullptr;
    }
    g_decoded = {channels, rate, frames, out, frames};
    return &g_decoded;
}

// The page's opening only (all of a shorter cue), with the whole cue's
// length; as tv_decode_ogg otherwise.
EMSCRIPTEN_KEEPALIVE const Decoded* tv_decode_ogg_opening(const unsigned char* data, int len) {
    const double seconds = tv::kPageOpeningSeconds;
    forget();
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(data, len, &error, nullptr);
    if (!v) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int frames = int(stb_vorbis_stream_length_in_samples(v));
    const int opening = int(std::ceil(seconds * double(info.sample_rate)));
    const int want = frames < opening ? frames : opening;
    short* out = want > 0 ? static_cast<short*>(std::malloc(sizeof(short) * size_t(want) * size_t(info.channels))) : nullptr;
    int got = 0;
    while (out && got < want) {
        int n = stb_vorbis_get_samples_short_interleaved(v, info.channels, out + got * info.channels,
                                                         (want - got) * info.channels);
        if (n <= 0) break;
        got += n;
    }
    stb_vorbis_close(v);
    if (frames <= 0 || got <= 0) {
        std::free(out);
        return nullptr;
    }
    g_decoded = {info.channels, int(info.sample_rate), frames, out, got};
    return &g_decoded;
}

}  // extern "C"
