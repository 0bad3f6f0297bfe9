// The safari: its menu, the letter drive that waits at red lights for the
// child to touch the letter signs, and the fathah drive that runs by itself.
#pragma once

#include <string>
#include <unordered_map>

#include "shell/App.h"
#include "shell/SharedAudio.h"

namespace tv {

struct SafariStop;

class SafariMenu : public ScreenSet {
public:
    explicit SafariMenu(App& app);
    BackgroundLoop loop;  // playSound2 / onComplete2

private:
    void entry();
    App& app_;
    RootTimeline& root_;
};

class LetterDrive : public ScreenSet {
public:
    explicit LetterDrive(App& app);
    // The stop counters, by name (skor_safari1a ... skor_safari1a3).
    std::unordered_map<std::string, int> counters;

private:
    void place();
    void defineHandlers();
    void stopEntry(const SafariStop& stop);
    void endEntry();
    App& app_;
    RootTimeline& root_;
};

class FathahDrive : public ScreenSet {
public:
    explicit FathahDrive(App& app);

private:
    void place();
    void defineHandlers();
    App& app_;
    RootTimeline& root_;
};

}  // namespace tv
