// A headless app for a test, with the small helpers the screen tests share:
// the timeline, elements by name, driver script lines and the sounds playing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"

namespace tv::testing {

struct AppTest : ::testing::Test {
    std::unique_ptr<HeadlessApp> h;

    RootTimeline& root() { return h->root(); }
    Runtime& rt() { return h->rt(); }
    Element* el(const std::string& name) { return root().el(name); }

    // Runs driver script lines; a bad line fails the test.
    void run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out, err;
        ASSERT_EQ(runScript(*h, in, out, err), 0) << err.str();
    }
    // How many of the sounds playing now are `cue`.
    long sounding(const std::string& cue) {
        auto s = h->audio->sounding();
        return std::count(s.begin(), s.end(), cue);
    }
};

}  // namespace tv::testing
