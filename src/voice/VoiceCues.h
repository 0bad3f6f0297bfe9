// The cues a grown-up can record, grouped as the child meets them: each
// stage's pages in order (stage 1 opens with its letter page), then the
// quizzes' spoken prompts, then the letter drive's signs. A page lists every cue its items speak, so a cue
// used on several pages shows on each; one recording serves them all.
// The balloons speak no cue and the articulation pages none of their own,
// so neither has a group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv::voice {

struct CueRow {
    std::string_view cue;
    std::string_view arabic;   // fully vowelled, from the cue catalogue
    std::string caption;       // the reading as the lessons show it
    bool quranic = false;      // drawn in the Quran face, as the lessons draw verses
};

// One screenful or less of a page's cues.
struct CueSection {
    size_t group = 0;      // index into cueGroups()
    std::string title;     // "Halaman 3", "Huruf", "Level 2", "Rambu huruf"
    int part = 1, parts = 1;
    std::vector<CueRow> rows;
};

struct CueGroup {
    std::string title;                  // "Tahap 1" .. "Tahap 6", "Kuis", "Safari"
    std::vector<std::string_view> cues;  // each once, in the order first met
    size_t firstSection = 0;
};

inline constexpr size_t kRowsPerSection = 4;

const std::vector<CueGroup>& cueGroups();
const std::vector<CueSection>& cueSections();
// Whether a cue is one a grown-up may record (a spoken cue of the catalogue).
bool recordable(std::string_view cue);
const CueRow* findRow(std::string_view cue);

}  // namespace tv::voice
