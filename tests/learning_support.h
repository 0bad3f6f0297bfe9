// Shared fixture of the learning tests: the app fixture on the main menu, with
// the stages' navigation, the cues started and the lesson tables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "content/LessonContent.h"
#include "content/LessonPages.h"
#include "driver/HeadlessApp.h"
#include "learning/LearningScreens.h"

namespace tv::testing_learning {

struct Learning : tv::testing::MenuTest {
    // Straight to a stage screen, as its own controls would reach it.
    void go(const std::string& scene, const std::string& label) {
        root().stopAt(ScreenRef::label(scene, label));
        ASSERT_EQ(root().label(), label);
    }
    // Whether `cue` is among the sounds playing now.
    bool sounding(const std::string& cue) const {
        auto s = h->audio->sounding();
        return std::find(s.begin(), s.end(), cue) != s.end();
    }
    // The cues started since history entry `from`, with their start times in ms.
    std::vector<std::pair<std::string, int64_t>> startedSince(size_t from) const {
        std::vector<std::pair<std::string, int64_t>> out;
        auto& hist = h->audio->history();
        for (size_t i = from; i < hist.size(); ++i) out.emplace_back(hist[i].cue, hist[i].atUs / 1000);
        return out;
    }
    bool visible(const std::string& name) {
        Element* e = root().el(name);
        return e && e->visible;
    }

    static std::vector<const LessonItemDef*> itemsOf(std::string_view page) {
        std::vector<const LessonItemDef*> out;
        for (const LessonItemDef& it : lessonItems())
            if (it.page == page) out.push_back(&it);
        return out;
    }
    static const LessonItemDef* item(std::string_view handler) {
        for (const LessonItemDef& it : lessonItems())
            if (it.handler == handler) return &it;
        return nullptr;
    }
};

}  // namespace tv::testing_learning
