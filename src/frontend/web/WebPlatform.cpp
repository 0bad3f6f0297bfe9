#include "frontend/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>

// Each call reaches the page's platform object (web/platform.js).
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

bool WebStorage::exists(const std::string& name) const { return tvjs_storage_has(key(name).c_str()) != 0; }

std::optional<std::string> WebStorage::read(const std::string& name) const {
    char* v = tvjs_storage_get(key(name).c_str());
    if (!v) return std::nullopt;
    std::string out(v);
    std::free(v);
    return out;
}

bool WebStorage::write(const std::string& name, const std::string& content) {
    return tvjs_storage_set(key(name).c_str(), content.c_str()) != 0;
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
