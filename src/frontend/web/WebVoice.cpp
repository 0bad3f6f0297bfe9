/*
 * Passes microphone samples and voice pack bytes between the core and the page's platform object.
 * Calls into the page are plain numbers and addresses; blocks coming back are allocated on the
 * module's heap by the script and freed here once copied. Messages for the grown-up are set from
 * the text table beside each outcome.
 */
#include "frontend/web/WebVoice.h"

#include <emscripten.h>

#include <cstdlib>

#include "content/Texts.h"

// The page's side is web/voice.js, reached through its platform object.
EM_JS(int, tvjs_mic_start, (), { return Module.tvPlatform.micStart() ? 1 : 0; });
EM_JS(void, tvjs_mic_stop, (), { Module.tvPlatform.micStop(); });
EM_JS(int, tvjs_mic_capturing, (), { return Module.tvPlatform.micCapturing() ? 1 : 0; });
EM_JS(int, tvjs_mic_rate, (), { return Module.tvPlatform.micRate(); });
// Copies the samples waiting into the module's memory: [count, samples...] or 0 for none.
EM_JS(float*, tvjs_mic_take, (), {
    const s = Module.tvPlatform.micTake();
    if (!s || s.length === 0) return 0;
    const p = _malloc(4 + s.length * 4);
    HEAP32[p >> 2] = s.length;
    HEAPF32.set(s, (p >> 2) + 1);
    return p;
});
// The slice is a copy, so the page may keep the bytes after the caller's string is gone.
EM_JS(int, tvjs_share_save, (const char* name, const char* bytes, int size), {
    return Module.tvPlatform.shareSave(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
// The picked file: -1 none yet (the picker opens), else its bytes copied to *out.
EM_JS(double, tvjs_share_take, (double maxBytes, char** out), {
    const b = Module.tvPlatform.shareTake();
    if (b === null) return -1;
    if (b.length > maxBytes) return b.length;
    const p = _malloc(b.length || 1);
    HEAPU8.set(b, p);
    HEAP32[out >> 2] = p;
    return b.length;
});

namespace tv::web {

bool WebMicrophone::start(std::string& why) {
    if (tvjs_mic_start()) return true;
    why = tr("web.no_microphone");
    return false;
}

void WebMicrophone::stop() { tvjs_mic_stop(); }
bool WebMicrophone::capturing() const { return tvjs_mic_capturing() != 0; }
int WebMicrophone::rate() const { return tvjs_mic_rate(); }

// The block starts with a 4-byte count, so the samples begin one float further on: for 3 samples
// it is 16 bytes, read from p + 1 up to p + 4. With nothing waiting no block is allocated, and
// there is nothing to free.
std::vector<float> WebMicrophone::take() {
    float* p = tvjs_mic_take();
    if (!p) return {};
    const int n = *reinterpret_cast<int*>(p);
    std::vector<float> out(p + 1, p + 1 + n);
    std::free(p);
    return out;
}

bool WebShareFolder::save(const std::string& fileName, const std::string& bytes, std::string& where) {
    if (!tvjs_share_save(fileName.c_str(), bytes.data(), int(bytes.size()))) {
        where = tr("web.download_refused");
        return false;
    }
    where = trf("web.download", {fileName});
    return true;
}

ShareFolder::Load WebShareFolder::load(const std::string& fileName, size_t maxBytes, std::string& bytes,
                                       std::string& where) {
    where = tr("web.chosen_file");
    (void)fileName;
    char* p = nullptr;
    const double n = tvjs_share_take(double(maxBytes), &p);
    if (n < 0) return Load::Asked;
    // A file over the limit comes back as its length with the pointer left null. An empty file
    // still gets a one-byte block, so it passes here and loads as zero bytes.
    if (!p) return Load::TooLarge;
    bytes.assign(p, size_t(n));
    std::free(p);
    return Load::Ok;
}

std::string WebShareFolder::place() const { return tr("web.downloads"); }

}  // namespace tv::web
