// Start-up, the main menu with its three transitions, and the screens at the
// edge of the app: exit, about and other apps.
#pragma once

#include <array>
#include <string>

#include "shell/App.h"
#include "content/SceneTable.h"
#include "shell/SharedAudio.h"

namespace tv {

// Timeline frames of the shell's screens.
namespace frames {
inline constexpr int preloader = 1;
inline constexpr int scoreFiles = 2;
inline constexpr int mainMenu = sceneFrame("menu awal");  // "awal"
inline constexpr int mascotDrag = sceneFrame("menu awal", 32);
inline constexpr int toLessons = sceneFrame("menu awal", 33);  // "kebelajar" .. toLessonsEnd
inline constexpr int toLessonsEnd = sceneFrame("menu awal", 126);
inline constexpr int toGames = sceneFrame("menu awal", 127);  // "kebermain" .. toGamesEnd
inline constexpr int toGamesEnd = sceneFrame("menu awal", 227);
inline constexpr int toSafari = sceneFrame("menu awal", 228);  // "kesafari" .. toSafariEnd
inline constexpr int toSafariEnd = sceneFrame("menu awal", 328);
inline constexpr int exitScreen = sceneLast("menu awal");  // "iklansendiri"
// The unnamed scene right after the letter drive.
inline constexpr int otherApps = sceneLast("safari") + 1;
inline constexpr int balloonEntry = otherApps + 1;
inline constexpr int aboutOpening = sceneFrame("tentang pembuat");
inline constexpr int about = sceneLast("tentang pembuat");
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
