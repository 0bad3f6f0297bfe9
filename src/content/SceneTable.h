// The document's scenes in timeline order, with their timeline frames: the one
// place that fixes where a scene lies. Screens name their frames from it.
#pragma once

#include <string_view>

namespace tv {

struct SceneSpan {
    std::string_view name;  // empty for scenes no request names
    int first, last;        // timeline frames
};

inline constexpr SceneSpan kScenes[] = {
    {"", 1, 133},  // preloader, score files, opening sequence
    {"menu awal", 134, 462},  // main menu, its transitions, exit screen
    {"safari2", 463, 4523},  // fathah drive
    {"menusafari", 4524, 4524},  // safari menu
    {"safari", 4525, 6039},  // letter drive
    {"", 6040, 6041},  // other apps, balloon-game entry
    {"gelembung", 6042, 6046},  // balloon game
    {"menu belajar", 6047, 6220},  // lesson menu, loading1, stage select
    {"makhraj huruf", 6221, 6433},
    {"tentang pembuat", 6434, 6443},
    {"menu bermain", 6444, 6564},
    {"bermain1", 6565, 7302},
    {"bermain2", 7303, 7633},
    {"bermain3", 7634, 7936},
    {"bermain4", 7937, 8178},
    {"bermain5", 8179, 8448},
    {"belajar1", 8449, 8667},
    {"belajar2", 8668, 8880},
    {"belajar3", 8881, 9086},
    {"belajar4", 9087, 9292},
    {"belajar5", 9293, 9521},
    {"belajar6", 9522, 9591},
    {"ruang orang tua", 9592, 9593},  // the grown-ups' area: overview, list of cues
    {"tulis huruf", 9594, 9595},  // letter tracing: the picker, the letter
    {"kemajuan", 9596, 9596},  // the grown-ups' progress page
};

// The timeline frame of frame `n` (from 1) of the named scene.
constexpr int sceneFrame(std::string_view scene, int n = 1) {
    for (const SceneSpan& s : kScenes)
        if (!s.name.empty() && s.name == scene) return n >= 1 && s.first + n - 1 <= s.last ? s.first + n - 1 : 0;
    return 0;
}

// The last timeline frame of the named scene.
constexpr int sceneLast(std::string_view scene) {
    for (const SceneSpan& s : kScenes)
        if (!s.name.empty() && s.name == scene) return s.last;
    return 0;
}

}  // namespace tv
