/*
 * Shows practice on the lesson menu by turning the journal's heard counts into rows of dots.
 */
#include "learning/PracticeMarks.h"

#include "progress/PracticeJournal.h"
#include "progress/ProgressSummary.h"
#include "shell/Look.h"

namespace tv {

int stageDotsFilled(int heard, int items) {
    if (heard <= 0 || items <= 0) return 0;
    if (heard >= items) return kStageDots;
    // Rounds down, but not to none: of 20 items, 7 heard give 35 / 20 = 1 dot; 1 heard gives 0,
    // raised to 1.
    return std::max(1, heard * kStageDots / items);
}

void markStageButtons(App& app, Element& panel) {
    const ProgressSummary s = summarise(app.journal().entries(), app.journal().now());
    for (const StageProgress& st : s.stages) {
        Element* b = panel.child("btn_belajar" + std::to_string(st.stage));
        if (!b || b->sprites.empty()) continue;
        // Otherwise a second call would append five more dots.
        b->sprites.resize(1);  // the caption; the dots follow it
        const int filled = stageDotsFilled(st.heard, st.items);
        for (int i = 0; i < kStageDots; ++i)
            b->sprites.push_back(look::art(i < filled ? "learning_dot_on" : "learning_dot_off", 90 + float(i) * 13, 66, 11, 11));
    }
}

}  // namespace tv
