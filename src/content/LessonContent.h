// The lesson content table: every speakable item of every lesson page, with
// what it shows, what the bubble says and which voice it starts.
#pragma once

#include <span>
#include <string_view>

namespace tv {

// How an item's sound starts.
enum class VoiceKind {
    S,   // one syllable through its player, a 0 ms delayed call
    SN,  // two syllables: 0 ms and delayMs delayed calls
    W,   // the item's word cue at once
    W0,  // the word cue through its word player, a 0 ms delayed call
    V,   // a verse cue kept in the item's playback holder
};

struct LessonItemDef {
    std::string_view page;     // "ber1c"
    std::string_view handler;  // release handler, "tatsa1c"
    std::string_view element;  // the clip touched, usually "mc_" + handler
    std::string_view caption;  // the bubble text, exactly as shown
    int label;                 // speaking-label code 0..4 ("bicara", "bicara1" ..)
    VoiceKind voice;
    std::string_view cue1;     // S, W, W0, V: the cue; SN: the first syllable
    std::string_view cue2;     // SN: the second syllable
    int delayMs;               // SN: N
    std::string_view arabic;   // the text drawn on the item, fully vowelled
    int surah = 0, ayah = 0;   // verse fragments: where the words stand in the Quran
};

std::span<const LessonItemDef> lessonItems();

}  // namespace tv
