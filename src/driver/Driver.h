// The headless driver: runs the app from a script of input events and prints
// its state as JSON.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "driver/HeadlessApp.h"

namespace tv {

// Renders the current screen to a PNG; provided by the front end when it is built.
using ShotFn = std::function<bool(const HeadlessApp& h, const std::string& path, std::string& error)>;
void setShotRenderer(ShotFn fn);
const ShotFn& shotRenderer();

// What the dump reads: the app and the recording platform pieces around it.
// The headless app and the web edition both provide them.
struct DumpSources {
    App& app;
    const HeadlessHost& host;
    const RecordingLinks& links;
    const StandInAds& ads;
    const Storage& storage;
    std::string storagePlace;  // where the score files live
    const DisplayList* drawing = nullptr;  // what the screen shows, dumped under "draw"
};
std::string dumpState(const DumpSources& s);
std::string dumpState(HeadlessApp& h);

// What a script drives: an app that has started and the recording pieces
// around it. The headless app provides them, and so does the web edition (its
// tests play the same scripts in the page).
struct ScriptTarget {
    App& app;
    HeadlessHost& host;
    SeededRandom& random;
    StandInAds& ads;
    std::function<std::string()> dump;
    std::function<bool(const std::string& path, std::string& error)> shot;  // empty: not in this build
    HeldParts* parts = nullptr;  // none: the app fetches its parts itself (a page)
};

// Runs a script against an app that has started. Returns 0, or 2 on a bad line
// (after one line on `err` naming the line number and the reason).
int runScript(ScriptTarget& t, std::istream& script, std::ostream& out, std::ostream& err);
int runScript(HeadlessApp& h, std::istream& script, std::ostream& out, std::ostream& err);

// `tolvenira --headless`: the app on `opts` running the script at `scriptPath`
// ("-": standard input).
int driverMain(const HeadlessOptions& opts, const std::string& scriptPath);

}  // namespace tv
