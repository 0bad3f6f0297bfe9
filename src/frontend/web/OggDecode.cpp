// Ogg Vorbis decoding in WebAssembly, for browsers whose decodeAudioData does
// not read Vorbis (Safari): stb_vorbis from Debian's libstb-dev.
#include <emscripten.h>

#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace {
// The last decode: 16-bit interleaved samples, owned here until the next call.
struct Decoded {
    int channels = 0;
    int rate = 0;
    int frames = 0;
    short* samples = nullptr;
} g_decoded;
}  // namespace

extern "C" {

// Decodes `len` bytes at `data`; returns the address of {channels, rate,
// frames, samples} or 0 when the bytes are not Ogg Vorbis.
EMSCRIPTEN_KEEPALIVE const Decoded* tv_decode_ogg(const unsigned char* data, int len) {
    std::free(g_decoded.samples);
    g_decoded = {};
    short* out = nullptr;
    int channels = 0, rate = 0;
    int frames = stb_vorbis_decode_memory(data, len, &channels, &rate, &out);
    if (frames <= 0 || !out) {
        std::free(out);
        return nullptr;
    }
    g_decoded = {channels, rate, frames, out};
    return &g_decoded;
}

}  // extern "C"
