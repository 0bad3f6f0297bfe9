#include "frontend/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>

// Each call reaches the page's platform object: `platform` in web/app.js, handed to the module as `tvPlatform`.
EM_JS(void, tvjs_play, (double id, const char* cue), { Module.tvPlatform.play(id, UTF8ToString(cue)); });
EM_JS(void, tvjs_stop, (double id), { Module.tvPlatform.stop(id); });
EM_JS(void, tvjs_stop_all, (), { Module.tvPlatform.stopAll(); });
EM_JS(void, tvjs_pause_output, (int paused), { Module.tvPlatform.pauseOutput(!!paused); });
EM_JS(void, tvjs_set_volume, (double v), { Module.tvPlatform.setVolume(v); });
EM_JS(int, tvjs_storage_has, (const char* key), { return Module.tvPlatform.storageGet(UTF8ToString(key)) !== null ? 1 : 0; });
EM_JS(char*, tvjs_storage_get, (const char* key), {
    const v = Module.tvPlatform.storageGet(UTF8ToString(key));
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(int, tvjs_storage_set, (const char* key, const char* value), {
    return Module.tvPlatform.storageSet(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
});
EM_JS(int, tvjs_storage_remove, (const char* key), { return Module.tvPlatform.storageRemove(UTF8ToString(key)) ? 1 : 0; });
// The recordings' store (web/voice.js): binary values, copied across whole.
EM_JS(double, tvjs_file_get, (const char* key, char** out), {
    const b = Module.tvPlatform.fileGet(UTF8ToString(key));
    if (b === null) return -1;
    const p = _malloc(b.length || 1);
    HEAPU8.set(b, p);
    HEAP32[out >> 2] = p;
    return b.length;
});
EM_JS(int, tvjs_file_has, (const char* key), { return Module.tvPlatform.fileGet(UTF8ToString(key)) !== null ? 1 : 0; });
EM_JS(int, tvjs_file_set, (const char* key, const char* bytes, int size), {
    return Module.tvPlatform.fileSet(UTF8ToString(key), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int, tvjs_file_remove, (const char* key), { return Module.tvPlatform.fileRemove(UTF8ToString(key)) ? 1 : 0; });
EM_JS(int, tvjs_add_clip, (const char* name, const short* samples, int count, int rate), {
    return Module.tvPlatform.addClip(UTF8ToString(name), HEAP16.slice(samples >> 1, (samples >> 1) + count), rate) ? 1 : 0;
});
EM_JS(void, tvjs_remove_clip, (const char* name), { Module.tvPlatform.removeClip(UTF8ToString(name)); });
EM_JS(void, tvjs_open_link, (const char* url), { Module.tvPlatform.openLink(UTF8ToString(url)); });
EM_JS(void, tvjs_log, (const char* line), { Module.tvPlatform.log(UTF8ToString(line)); });
EM_JS(void, tvjs_keep_awake, (int on), { Module.tvPlatform.keepAwake(!!on); });
EM_JS(void, tvjs_quit, (), { Module.tvPlatform.quit(); });

namespace tv::web {

AudioOut::PlaybackId WebAudio::play(const std::string& cue) {
    PlaybackId id = HeadlessAudio::play(cue);
    if (id) tvjs_play(double(id), cue.c_str());
    return id;
}

void WebAudio::stop(PlaybackId id) {
    HeadlessAudio::stop(id);
    tvjs_stop(double(id));
}

void WebAudio::stopAll() {
    HeadlessAudio::stopAll();
    tvjs_stop_all();
}

void WebAudio::setMasterVolume(double v) {
    HeadlessAudio::setMasterVolume(v);
    tvjs_set_volume(v);
}

void WebAudio::setOutputPaused(bool paused) {
    HeadlessAudio::setOutputPaused(paused);
    tvjs_pause_output(paused ? 1 : 0);
}

bool WebAudio::addClip(const std::string& name, const SoundClip& clip) {
    if (!tvjs_add_clip(name.c_str(), clip.samples.data(), int(clip.samples.size()), clip.rate)) return false;
    return HeadlessAudio::addClip(name, clip);
}

void WebAudio::removeClip(const std::string& name) {
    HeadlessAudio::removeClip(name);
    tvjs_remove_clip(name.c_str());
}

bool WebStorage::isRecording(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}

bool WebStorage::exists(const std::string& name) const {
    if (isRecording(name)) return tvjs_file_has(key(name).c_str()) != 0;
    return tvjs_storage_has(key(name).c_str()) != 0;
}

std::optional<std::string> WebStorage::read(const std::string& name) const {
    if (isRecording(name)) {
        char* p = nullptr;
        const double n = tvjs_file_get(key(name).c_str(), &p);
        if (n < 0 || !p) return std::nullopt;
        std::string out(p, size_t(n));
        std::free(p);
        return out;
    }
    char* v = tvjs_storage_get(key(name).c_str());
    if (!v) return std::nullopt;
    std::string out(v);
    std::free(v);
    return out;
}

bool WebStorage::write(const std::string& name, const std::string& content) {
    if (isRecording(name)) return tvjs_file_set(key(name).c_str(), content.data(), int(content.size())) != 0;
    return tvjs_storage_set(key(name).c_str(), content.c_str()) != 0;
}

bool WebStorage::remove(const std::string& name) {
    if (isRecording(name)) return tvjs_file_remove(key(name).c_str()) != 0;
    return tvjs_storage_remove(key(name).c_str()) != 0;
}

void WebStorage::refusedByPage(const std::string& key, bool removal, const std::string& reason) {
    const std::string prefix = WebStorage::key("");
    if (key.rfind(prefix, 0) != 0) return;
    refusedLater({key.substr(prefix.size()), removal, reason});
}

void WebHost::keepAwake(bool on) {
    HeadlessHost::keepAwake(on);
    tvjs_keep_awake(on ? 1 : 0);
}

void WebHost::quit() {
    HeadlessHost::quit();
    tvjs_quit();
}

void WebHost::log(const std::string& line) {
    HeadlessHost::log(line);
    tvjs_log(line.c_str());
}

bool WebLinks::isWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void WebLinks::open(const std::string& url) {
    RecordingLinks::open(url);
    if (isWebAddress(url)) tvjs_open_link(url.c_str());
}

}  // namespace tv::web
