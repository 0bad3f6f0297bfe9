// Which cues' whole clips the page's mixer holds, for web/audio.js: the same
// budget and rule as the desktop's sound bank (platform/portable/SoundBudget).
// The page holds every cue's opening itself and asks here at each playback.
#include <emscripten.h>

#include <string>

#include "platform/portable/SoundBudget.h"

namespace {
tv::WholeClipKeeper g_keeper;
std::string g_gone;  // the last answer; valid until the next call
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double tv_sound_budget() { return double(g_keeper.budget()); }
EMSCRIPTEN_KEEPALIVE void tv_sound_set_budget(double bytes) { g_keeper.setBudget(bytes > 0 ? size_t(bytes) : 0); }

// Whether the mixer holds the cue's whole clip (else the page sends it, from its opening).
EMSCRIPTEN_KEEPALIVE int tv_sound_holds(const char* cue) { return g_keeper.holds(cue) ? 1 : 0; }

// The cue played, its whole clip `bytes` long and held from now on; still
// being filled behind its opening when `filling`. Returns the cues whose
// whole clips go, one a line ("" for none).
EMSCRIPTEN_KEEPALIVE const char* tv_sound_played(const char* cue, double bytes, int filling) {
    g_gone.clear();
    for (const std::string& c : g_keeper.played(cue, size_t(bytes), filling != 0)) g_gone += c + "\n";
    return g_gone.c_str();
}

// The cue's whole clip has all its samples in the mixer.
EMSCRIPTEN_KEEPALIVE void tv_sound_filled(const char* cue) { g_keeper.filled(cue); }

EMSCRIPTEN_KEEPALIVE double tv_sound_whole_bytes() { return double(g_keeper.bytes()); }
EMSCRIPTEN_KEEPALIVE int tv_sound_whole_count() { return int(g_keeper.count()); }

}  // extern "C"
