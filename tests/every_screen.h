// Every screen a child can see at rest, reached in a headless app: the tour's
// stops (menus, edge screens, drives), every quiz question of the four levels
// with its result screen, every word-game page, every lesson page with each of
// its items spoken (so the bubble shows the item's caption), each stage's
// first and end screens and the articulation pages, every letter-drive stop
// and the fathah signs as they pass. The visitor sees each by name. The walk
// runs on a device of one language (Indonesian unless told).
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "content/LessonContent.h"
#include "content/LessonPages.h"
#include "content/QuizContent.h"
#include "content/SafariContent.h"
#include "content/Texts.h"
#include "content/WordGameContent.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "games/QuizEngine.h"
#include "games/WordGame.h"
#include "driver/TourStops.h"

namespace tv::testing {

using ScreenVisitor = std::function<void(const std::string& name, HeadlessApp& h)>;

namespace everyscreen {

// The device language of the walk under way.
inline std::string& walkLanguage() {
    static std::string language = "id";
    return language;
}
inline HeadlessOptions walkOptions() {
    HeadlessOptions o;
    o.language = walkLanguage();
    return o;
}

inline std::unique_ptr<HeadlessApp> launch() {
    auto h = std::make_unique<HeadlessApp>(walkOptions());
    h->app().start();
    h->rt().waitMs(6000);
    return h;
}
inline void script(HeadlessApp& h, const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    runScript(h, in, out, err);
}
inline void runUntilHalted(HeadlessApp& h, int limit = 600) {
    h.rt().runFrames(1);
    for (int i = 0; i < limit && h.root().playing(); ++i) h.rt().runFrames(1);
}

inline void quizLevels(const ScreenVisitor& visit) {
    for (int level = 1; level <= 4; ++level) {
        auto h = launch();
        // Stars on the game menu for the level's result screen to compare with.
        h->root().stopAt(ScreenRef::frame("menu bermain", 1));
        h->rt().pressOn(h->root().el("btn_bermain" + std::to_string(level)));
        const QuizLevel& lv = quizLevel(level);
        const std::string scene = "bermain" + std::to_string(level);
        for (int i = 0; i < 400 && h->root().frame() != lv.frames.firstQuestion; ++i) h->rt().runFrames(1);
        // Each question in turn, answered right so the score grows to three digits.
        auto answer = [&](const std::string& correct) {
            if (level == 1) h->rt().clickOn(h->root().el("btn_benar"));
            else h->rt().pressOn(h->root().el(correct));
        };
        std::vector<std::pair<std::string, std::string>> questions;  // label, correct button
        if (level == 1)
            for (auto& q : quiz::level1()) questions.emplace_back(q.label, "btn_benar");
        else
            for (auto& q : quiz::wordLevel(level)) questions.emplace_back(q.label, q.correctButton);
        for (auto& [label, correct] : questions) {
            if (!label.empty()) h->root().stopAt(ScreenRef::label(scene, label));
            visit("quiz" + std::to_string(level) + " " + (label.empty() ? "first question" : label), *h);
            answer(correct);
        }
        for (int i = 0; i < 400 && h->root().frame() != lv.frames.result; ++i) h->rt().waitMs(500);
        visit("quiz" + std::to_string(level) + " result", *h);
    }
}

inline void wordGame(const ScreenVisitor& visit) {
    auto h = launch();
    h->root().stopAt(ScreenRef::frame("menu bermain", 1));
    h->rt().pressOn(h->root().el("btn_bermain5"));
    runUntilHalted(*h);
    visit("word game intro", *h);
    h->rt().pressOn(h->root().el("btn_lat6mulai"));
    for (const WordPageDef& page : wordPages()) {
        if (page.label != "latihan6a") h->root().stopAt(ScreenRef::label("bermain5", std::string(page.label)));
        visit("word game " + std::string(page.label), *h);
    }
    for (int i = 0; i < 400 && h->root().frame() != wordframes::result; ++i) h->rt().waitMs(500);
    visit("word game result", *h);
}

inline void lessons(const ScreenVisitor& visit) {
    auto h = launch();
    for (const StageDef& s : stages()) {
        h->root().stopAt(ScreenRef::label(std::string(s.scene), std::string(s.firstScreen)));
        visit("lesson stage " + std::to_string(s.stage) + " first screen", *h);
    }
    for (const LessonPageDef& page : lessonPages()) {
        const std::string scene(stage(page.stage).scene);
        h->root().stopAt(ScreenRef::label(scene, page.label));
        visit("lesson " + page.label, *h);
        for (const LessonItemDef& it : lessonItems()) {
            if (it.page != page.label) continue;
            if (Element* e = h->root().el(std::string(it.element))) h->rt().releaseOn(e);
            h->rt().runFrames(2);
            visit("lesson " + page.label + " item " + std::string(it.handler), *h);
        }
    }
    for (const StageDef& s : stages()) {
        h->root().stopAt(ScreenRef::label(std::string(s.scene), std::string(s.endScreen)));
        runUntilHalted(*h, 60);
        visit("lesson stage " + std::to_string(s.stage) + " end screen", *h);
    }
    for (const MakhrajPageDef& p : makhrajPages()) {
        h->root().stopAtFrame(p.frame);
        visit("articulation " + std::string(p.label), *h);
    }
}

inline void safari(const ScreenVisitor& visit) {
    auto h = launch();
    script(*h, "press btn_safari\nwait 5000\npress btn_safarihijaiyah\nwait 4000\n");
    for (const SafariStop& stop : safariStops()) {
        h->root().stopAtFrame(stop.frame);
        visit("letter drive stop " + std::to_string(stop.frame), *h);
    }
    h->root().stopAtFrame(letterdrive::endScreen);
    visit("letter drive end", *h);
    for (const FathahSign& s : fathahSigns()) {
        h->root().stopAtFrame(s.firstFrame + fathahdrive::signCrossing / 2);
        visit("fathah drive sign " + std::string(s.cue), *h);
    }
    h->root().stopAtFrame(fathahdrive::endScreen);
    visit("fathah drive end", *h);
}

// The tour's stops that show a screen at rest (the opening and the sweeps
// between menus carry no text of the app's own).
inline void tourScreens(const ScreenVisitor& visit) {
    for (const TourStop& stop : tourStops()) {
        HeadlessApp h(walkOptions());
        h.app().start();
        script(h, stop.script);
        visit(stop.name, h);
    }
}

}  // namespace everyscreen

inline void forEveryScreen(const ScreenVisitor& visit, const std::string& language = "id") {
    everyscreen::walkLanguage() = language;
    everyscreen::tourScreens(visit);
    everyscreen::quizLevels(visit);
    everyscreen::wordGame(visit);
    everyscreen::lessons(visit);
    everyscreen::safari(visit);
    everyscreen::walkLanguage() = "id";
    texts::setLanguage(languages().front());  // what the tests after it expect without an app of their own
}

}  // namespace tv::testing
