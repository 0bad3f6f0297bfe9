/*
 * Ties the SDL window to the desktop and checks that there is a screen to show it on.
 * useMenuEntryIdentity has to run before startVideo, because SDL reads the variables as video
 * starts. The reason startVideo gives on failure is worded to fit inside noDisplayText's brackets,
 * and setWindowIcon needs a window that is already open.
 */
#include "frontend/sdl/DesktopSession.h"

#include <librsvg/rsvg.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#ifndef TOLVENIRA_APP_ID
#error "TOLVENIRA_APP_ID is set by cmake/Install.cmake"
#endif

namespace tv::sdl {

void useMenuEntryIdentity() {
    // SDL 2.26 reads both from the environment when video starts.
    ::setenv("SDL_VIDEO_X11_WMCLASS", TOLVENIRA_APP_ID, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", TOLVENIRA_APP_ID, 0);
}

bool startVideo(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("SDL could not start video: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                      std::strcmp(driver, "evdev") == 0);
    // An empty SDL_VIDEODRIVER counts as not asked, so a fallback to the dummy driver is then an
    // error, while SDL_VIDEODRIVER=dummy passes.
    if (invisible && !(asked && *asked)) {
        why = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")
                  ? std::string("SDL could not use the display and fell back to its invisible driver")
                  : std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
        // Video did start here, so the init above is balanced before returning false.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

std::string noDisplayText(const std::string& why) {
    return "Tolvenira needs a display for its window, and there is none here (" + why +
           ").\n"
           "To check the app without a display:\n"
           "  tolvenira --headless     runs it on driver commands and prints its state\n"
           "  tolvenira --tour DIR     saves a picture of every screen into DIR\n"
           "To run the window on a virtual display:\n"
           "  xvfb-run -a tolvenira\n";
}

void showErrorBox(const std::string& text) {
    // Without a display this fails at once; SDL then has nothing to show it on.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tolvenira cannot start", text.c_str(), nullptr);
}

void setWindowIcon(SDL_Window* window, const AssetSource& bundle) {
    if (!window) return;
    const std::optional<std::string> file = bundle.readAll("icon.svg");
    if (!file) return;
    GError* err = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(file->data()), file->size(), &err);
    // The error's text is dropped; whether an icon follows depends on svg alone.
    if (err) g_error_free(err);
    if (!svg) return;
    // The pixbuf holds straight RGBA bytes at the drawing's own size.
    if (GdkPixbuf* pixels = rsvg_handle_get_pixbuf(svg)) {
        if (gdk_pixbuf_get_has_alpha(pixels) && gdk_pixbuf_get_n_channels(pixels) == 4) {
            // The surface borrows the pixbuf's bytes instead of copying them, so it must be freed
            // before the pixbuf is released. SDL keeps its own copy of the icon. The row stride is
            // passed because rows may be padded: a 50 pixel row takes 200 bytes, but its stride
            // can be larger.
            SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
                gdk_pixbuf_get_pixels(pixels), gdk_pixbuf_get_width(pixels), gdk_pixbuf_get_height(pixels), 32,
                gdk_pixbuf_get_rowstride(pixels), SDL_PIXELFORMAT_RGBA32);
            if (icon) {
                SDL_SetWindowIcon(window, icon);
                SDL_FreeSurface(icon);
            }
        }
        g_object_unref(pixels);
    }
    g_object_unref(svg);
}

}  // namespace tv::sdl
