// The mixer as the page's audio thread runs it: a small WebAssembly module of
// its own (mixer.wasm, no JavaScript runtime) holding the decoded clips and the
// desktop's Mixer, so that the web hears the same voices, resampler, master
// volume and limiter. web/mixer-core.js drives it; every call comes from one
// thread (the audio worklet's, or the page's own where worklets are missing).
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/portable/Mixer.h"

namespace {

struct Module {
    tv::Mixer mixer;
    std::unordered_map<int, std::shared_ptr<tv::Pcm>> clips;  // by the page's clip number
    std::unordered_map<double, tv::Mixer::Id> playbacks;       // the page's ids to the mixer's
    std::unordered_map<tv::Mixer::Id, double> pageIds;
    std::vector<double> ended;  // the page's ids of playbacks that ran to their end
    std::vector<float> out;
    size_t heldBytes = 0;

    void forget(tv::Mixer::Id id) {
        auto it = pageIds.find(id);
        if (it == pageIds.end()) return;
        playbacks.erase(it->second);
        pageIds.erase(it);
    }
};

Module& module() {
    static Module m;
    return m;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tvm_configure(int rate, int channels) { module().mixer.configure(rate, channels); }

// Room for a clip's interleaved 16-bit samples, to be written by the page
// before it is played; returns their address. A clip of the same number is
// replaced (playbacks of the old one play on to their end).
EMSCRIPTEN_KEEPALIVE int16_t* tvm_clip(int clip, int channels, int rate, int frames) {
    Module& m = module();
    auto pcm = std::make_shared<tv::Pcm>();
    pcm->channels = channels == 2 ? 2 : 1;
    pcm->rate = rate;
    pcm->samples.resize(size_t(frames > 0 ? frames : 0) * size_t(pcm->channels));
    if (auto old = m.clips.find(clip); old != m.clips.end()) m.heldBytes -= old->second->samples.size() * sizeof(int16_t);
    m.heldBytes += pcm->samples.size() * sizeof(int16_t);
    int16_t* at = pcm->samples.data();
    m.clips[clip] = std::move(pcm);
    return at;
}

// Room for `count` frames of a clip from frame `from`, written by the page
// behind a playback that may have started; 0 when they do not fit. The mixer
// reads no further than tvm_filled says.
EMSCRIPTEN_KEEPALIVE int16_t* tvm_fill(int clip, int from, int count) {
    Module& m = module();
    auto it = m.clips.find(clip);
    if (it == m.clips.end() || from < 0 || count < 0 || size_t(from) + size_t(count) > it->second->frames()) return nullptr;
    return it->second->samples.data() + size_t(from) * size_t(it->second->channels);
}

// How many frames of a clip, from its start, hold their samples.
EMSCRIPTEN_KEEPALIVE void tvm_filled(int clip, int frames) {
    Module& m = module();
    if (auto it = m.clips.find(clip); it != m.clips.end()) it->second->setFilled(size_t(frames > 0 ? frames : 0));
}

// Lets a clip go; playbacks of it play on to their end.
EMSCRIPTEN_KEEPALIVE void tvm_drop(int clip) {
    Module& m = module();
    auto it = m.clips.find(clip);
    if (it == m.clips.end()) return;
    m.heldBytes -= it->second->samples.size() * sizeof(int16_t);
    m.clips.erase(it);
}

// Plays a clip under the page's playback id; a clip not held ends at once.
EMSCRIPTEN_KEEPALIVE void tvm_play(double id, int clip) {
    Module& m = module();
    auto it = m.clips.find(clip);
    std::shared_ptr<const tv::Pcm> pcm = it == m.clips.end() ? nullptr : it->second;
    tv::Mixer::Id mid = m.mixer.play(std::move(pcm), "");
    m.playbacks[id] = mid;
    m.pageIds[mid] = id;
}

EMSCRIPTEN_KEEPALIVE void tvm_stop(double id) {
    Module& m = module();
    auto it = m.playbacks.find(id);
    if (it == m.playbacks.end()) return;
    m.mixer.stop(it->second);
    m.forget(it->second);
}

EMSCRIPTEN_KEEPALIVE void tvm_stop_all() {
    Module& m = module();
    m.mixer.stopAll();
    m.playbacks.clear();
    m.pageIds.clear();
}

EMSCRIPTEN_KEEPALIVE void tvm_volume(float v) { module().mixer.setMasterVolume(v); }

// Mixes the next `frames` frames; returns the address of the interleaved output.
EMSCRIPTEN_KEEPALIVE const float* tvm_render(int frames) {
    Module& m = module();
    m.out.resize(size_t(frames) * 2);
    m.mixer.render(m.out.data(), frames);
    m.ended.clear();
    for (tv::Mixer::Id id : m.mixer.takeFinished()) {
        auto it = m.pageIds.find(id);
        if (it == m.pageIds.end()) continue;
        m.ended.push_back(it->second);
        m.forget(id);
    }
    return m.out.data();
}

// The playbacks that ended in the last render: their count, and their ids' address.
EMSCRIPTEN_KEEPALIVE int tvm_ended_count() { return int(module().ended.size()); }
EMSCRIPTEN_KEEPALIVE const double* tvm_ended() { return module().ended.data(); }

// The page's id of the newest playback that has sounded (0 before any).
EMSCRIPTEN_KEEPALIVE double tvm_onset() {
    Module& m = module();
    auto it = m.pageIds.find(m.mixer.lastOnsetId());
    return it == m.pageIds.end() ? 0 : it->second;
}

EMSCRIPTEN_KEEPALIVE int tvm_playing() { return int(module().mixer.playing()); }
EMSCRIPTEN_KEEPALIVE double tvm_held_bytes() { return double(module().heldBytes); }

}  // extern "C"
