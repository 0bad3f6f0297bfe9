/*
 * Carries the app's platform calls over to the page's JavaScript object through small EM_JS
 * bridges. The overrides for sound, host and links also run their headless base, so the app's own
 * record and the page follow the same calls. Stored values have no such record: a name's ending
 * picks one of two page stores, and reading, writing and removing must all pick alike. Strings
 * cross as pointers into the module's memory, which the bridges decode or copy during the call,
 * and flags cross as 0 or 1.
 */
#include "frontend/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

// Each call reaches the page's platform object: `platform` in web/app.js, handed to the module as `tvPlatform`.
EM_JS(void, tvjs_play, (double id, const char* cue), { Module.tvPlatform.play(id, UTF8ToString(cue)); });
EM_JS(void, tvjs_stop, (double id), { Module.tvPlatform.stop(id); });
EM_JS(void, tvjs_stop_all, (), { Module.tvPlatform.stopAll(); });
EM_JS(void, tvjs_pause_output, (int paused), { Module.tvPlatform.pauseOutput(!!paused); });
EM_JS(void, tvjs_set_volume, (double v), { Module.tvPlatform.setVolume(v); });
// One stored value in bounded pieces (web/app.js): its size first, then each
// piece copied straight into a buffer of the module's, so no value is ever
// copied whole into the module's memory. `file`: the recordings' store.
EM_JS(double, tvjs_value_size, (int file, const char* key), {
    return Module.tvPlatform.valueSize(!!file, UTF8ToString(key));
});
// Returns the bytes copied, or -1 when the page gives no piece. The copy is not cut to `max` here,
// so the page must keep to it: `out` has no more room.
EM_JS(int, tvjs_value_piece, (int file, const char* key, double at, int max, char* out), {
    const b = Module.tvPlatform.valuePiece(!!file, UTF8ToString(key), at, max);
    if (!b) return -1;
    HEAPU8.set(b, out);
    return b.length;
});
// The score files' bytes as they are, NUL and control bytes included.
EM_JS(int, tvjs_storage_set, (const char* key, const char* bytes, int size), {
    return Module.tvPlatform.storageSet(UTF8ToString(key), HEAPU8.subarray(bytes, bytes + size)) ? 1 : 0;
});
// The browser's language ("en-GB"), into a buffer of the module's.
EM_JS(void, tvjs_device_language, (char* out, int max), { stringToUTF8(navigator.language || '', out, max); });
EM_JS(int, tvjs_storage_remove, (const char* key), { return Module.tvPlatform.storageRemove(UTF8ToString(key)) ? 1 : 0; });
// The recordings' store (web/voice.js): written whole.
EM_JS(int, tvjs_file_set, (const char* key, const char* bytes, int size), {
    return Module.tvPlatform.fileSet(UTF8ToString(key), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int, tvjs_file_remove, (const char* key), { return Module.tvPlatform.fileRemove(UTF8ToString(key)) ? 1 : 0; });
// HEAP16 counts in 16-bit samples while a pointer counts bytes, hence the shift: 100 samples at
// address 4096 are the entries 2048 to 2147. `slice` gives the page its own copy, which outlives
// the module's buffer.
EM_JS(int, tvjs_add_clip, (const char* name, const short* samples, int count, int rate), {
    return Module.tvPlatform.addClip(UTF8ToString(name), HEAP16.slice(samples >> 1, (samples >> 1) + count), rate) ? 1 : 0;
});
EM_JS(void, tvjs_remove_clip, (const char* name), { Module.tvPlatform.removeClip(UTF8ToString(name)); });
EM_JS(void, tvjs_open_link, (const char* url), { Module.tvPlatform.openLink(UTF8ToString(url)); });
EM_JS(int, tvjs_install_state, (), { return Module.tvPlatform.installState(); });
EM_JS(void, tvjs_install, (), { Module.tvPlatform.install(); });
EM_JS(void, tvjs_log, (const char* line), { Module.tvPlatform.log(UTF8ToString(line)); });
EM_JS(void, tvjs_keep_awake, (int on), { Module.tvPlatform.keepAwake(!!on); });
EM_JS(void, tvjs_quit, (), { Module.tvPlatform.quit(); });
EM_JS(void, tvjs_want_part, (const char* part), { Module.tvPlatform.wantPart(UTF8ToString(part)); });

namespace tv::web {

AudioOut::PlaybackId WebAudio::play(const std::string& cue) {
    PlaybackId id = HeadlessAudio::play(cue);
    // The page plays under the id the headless audio gave, so a later `stop` names the same sound
    // on both sides. A zero id is not passed on.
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
    // The page is asked first: if it refuses, the headless audio must not list a clip that cannot
    // be heard.
    if (!tvjs_add_clip(name.c_str(), clip.samples.data(), int(clip.samples.size()), clip.rate)) return false;
    return HeadlessAudio::addClip(name, clip);
}

void WebAudio::removeClip(const std::string& name) {
    HeadlessAudio::removeClip(name);
    tvjs_remove_clip(name.c_str());
}

bool WebStorage::isRecording(const std::string& name) {
    // The name needs something before the ending: "a.wav" is a recording, but ".wav" alone goes
    // with the score files. Capitals in the ending do not match.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}

bool WebStorage::exists(const std::string& name) const {
    // Only -1 means missing. Another negative size marks a value that is there but cannot be read,
    // so it still exists.
    return tvjs_value_size(isRecording(name) ? 1 : 0, key(name).c_str()) != -1;
}

FileState WebStorage::readPieces(const std::string& name,
                                 const std::function<bool(std::string_view)>& piece) const {
    const int file = isRecording(name) ? 1 : 0;
    const std::string k = key(name);
    const double size = tvjs_value_size(file, k.c_str());
    if (size == -1) return FileState::Missing;
    if (size < 0) return FileState::Unreadable;
    constexpr int kPiece = 64 << 10;
    std::vector<char> buf(kPiece);
    // A value of 150000 bytes comes as 65536, 65536 and 18928. An empty one never calls `piece`
    // and still counts as read.
    for (double at = 0; at < size;) {
        const int n = tvjs_value_piece(file, k.c_str(), at, kPiece, buf.data());
        // An empty piece before the end must also stop the loop, since `at` would no longer
        // advance.
        if (n <= 0) return FileState::Unreadable;
        // A caller that stops early also gets `Read`, so it must remember for itself that it has
        // not seen the whole value.
        if (!piece(std::string_view(buf.data(), size_t(n)))) return FileState::Read;
        at += n;
    }
    return FileState::Read;
}

std::optional<std::string> WebStorage::read(const std::string& name) const { return readWhole(name); }

bool WebStorage::write(const std::string& name, const std::string& content) {
    if (isRecording(name)) return tvjs_file_set(key(name).c_str(), content.data(), int(content.size())) != 0;
    return tvjs_storage_set(key(name).c_str(), content.data(), int(content.size())) != 0;
}

bool WebStorage::remove(const std::string& name) {
    if (isRecording(name)) return tvjs_file_remove(key(name).c_str()) != 0;
    return tvjs_storage_remove(key(name).c_str()) != 0;
}

void WebStorage::refusedByPage(const std::string& key, bool removal, const std::string& reason) {
    // The key of an empty name is the bare prefix. Keys without it are ignored; the others lose
    // it, so the refusal is reported under the name the app used.
    const std::string prefix = WebStorage::key("");
    if (key.rfind(prefix, 0) != 0) return;
    refusedLater({key.substr(prefix.size()), removal, reason});
}

std::string WebHost::deviceLanguage() const {
    // Holds 63 bytes and the closing NUL; a longer tag is cut, and a browser that names no
    // language gives an empty string.
    char tag[64] = {};
    tvjs_device_language(tag, int(sizeof tag));
    return tag;
}

void WebHost::keepAwake(bool on) {
    HeadlessHost::keepAwake(on);
    tvjs_keep_awake(on ? 1 : 0);
}

void WebHost::quit() {
    HeadlessHost::quit();
    tvjs_quit();
}

AppHost::InstallOffer WebHost::installOffer() const {
    switch (tvjs_install_state()) {
        case 1: return InstallOffer::Prompt;
        case 2: return InstallOffer::Installed;
        // Any other answer falls back to the browser's menu, which needs nothing from the page.
        default: return InstallOffer::Manual;
    }
}

void WebHost::install() {
    HeadlessHost::install();
    tvjs_install();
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

double WebParts::progress(std::string_view part) const {
    // Arrival outranks the last reported fraction: a part last counted at 0.97 gives 1.0 once it
    // has arrived. One never reported gives 0.
    if (arrived(part)) return 1.0;
    auto it = progress_.find(std::string(part));
    return it == progress_.end() ? 0.0 : it->second;
}

// A string_view need not end in NUL, so the bridge gets a copy, which lives until the call
// returns.
void WebParts::want(std::string_view part) { tvjs_want_part(std::string(part).c_str()); }

}  // namespace tv::web
