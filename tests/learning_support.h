// Shared fixture of the learning tests: the app on headless backends, started
// and waiting on the main menu, with small helpers for input and navigation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/LessonContent.h"
#include "content/LessonPages.h"
#include "driver/HeadlessApp.h"
#include "learning/LearningScreens.h"

namespace tv::testing_learning {

struct Learning : ::testing::Test {
    std::unique_ptr<HeadlessApp> h;

    void SetUp() override {
        h = std::make_unique<HeadlessApp>();
        h->app().start();
        h->rt().waitMs(6000);
        ASSERT_EQ(h->root().label(), "awal");
    }

    RootTimeline& root() { return h->root(); }
    Runtime& rt() { return h->rt(); }
    int64_t nowMs() const { return h->rt().nowUs() / 1000; }

    Element* need(const std::string& name) {
        Element* e = root().el(name);
        EXPECT_NE(e, nullptr) << name << " is not on screen at " << root().currentLabel();
        return e;
    }
    void press(const std::string& name) {
        if (Element* e = need(name)) rt().pressOn(e);
    }
    void release(const std::string& name) {
        if (Element* e = need(name)) rt().releaseOn(e);
    }
    void touch(const std::string& name) {
        if (Element* e = need(name)) rt().touchOn(e);
    }
    void tap(const std::string& name) {
        if (Element* e = need(name)) rt().tapOn(e);
    }
    // Plays on until an entry action halts the playhead.
    void runUntilHalted(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && root().playing(); ++i) rt().runFrames(1);
    }
    // Straight to a stage screen, as its own controls would reach it.
    void go(const std::string& scene, const std::string& label) {
        root().stopAt(ScreenRef::label(scene, label));
        ASSERT_EQ(root().label(), label);
    }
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
