// Start-up, the main menu with its three transitions, and the screens at the
// edge of the app: exit, about and other apps.
#pragma once

#include <array>
#include <string>

#include "shell/App.h"
#include "shell/SharedAudio.h"

namespace tv {

// Timeline frames of the shell's screens.
namespace frames {
inline constexpr int preloader = 1;
inline constexpr int scoreFiles = 2;
inline constexpr int mainMenu = 134;  // "awal"
inline constexpr int mascotDrag = 165;
inline constexpr int toLessons = 166;  // "kebelajar" .. 259
inline constexpr int toLessonsEnd = 259;
inline constexpr int toGames = 260;  // "kebermain" .. 360
inline constexpr int toGamesEnd = 360;
inline constexpr int toSafari = 361;  // "kesafari" .. 461
inline constexpr int toSafariEnd = 461;
inline constexpr int exitScreen = 462;  // "iklansendiri"
inline constexpr int otherApps = 6040;
inline constexpr int balloonEntry = 6041;
inline constexpr int aboutOpening = 6434;
inline constexpr int about = 6443;
}  // namespace frames

// Adds the shell's clip types (the bee, the social button, the house
// advertisement) to the document's library.
void defineShellClips(Document& doc);

class ShellScreens : public ScreenSet {
public:
    explicit ShellScreens(App& app);

    // State fields.
    BackgroundLoop mainLoop;  // playSound / onComplete
    std::string apps0, myURL, iklan10;
    std::array<std::string, 16> apps;

private:
    void placeStartup();
    void placeMainMenu();
    void placeTransitions();
    void placeEdgeScreens();
    void defineHandlers();

    void frame1();
    void loading();
    void mainMenuEntry();
    void mascotDragEntry();
    void exitEntry();
    void aboutEntry();
    void otherAppsEntry();

    App& app_;
    RootTimeline& root_;
};

}  // namespace tv
