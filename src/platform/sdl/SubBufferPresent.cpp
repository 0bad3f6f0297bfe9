/*
 * Decides whether a window can be updated by copying rectangles out of its back buffer, and does
 * the copying. make checks the requirements in turn and stops at the first one missing, giving the
 * reason through `why`. show flushes the renderer's queue before it copies, and showAll takes the
 * same path with one rectangle of the output's size.
 */
#include "platform/sdl/SubBufferPresent.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

namespace tv::sdl {

bool softwareRasteriser(const std::string& glRenderer) {
    // Matched as substrings, because drivers add further details around the name.
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

std::unique_ptr<SubBufferPresent> SubBufferPresent::make(SDL_Window* w, SDL_Renderer* r, bool vsync, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return nullptr;
    };
    if (vsync) return refuse("presents wait for the refresh");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return refuse("not drawn with OpenGL");
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(w, &wm) || wm.subsystem != SDL_SYSWM_X11) return refuse("not an X11 window");
    using GetString = const unsigned char* (*)(unsigned int);
    using CurrentContext = void* (*)();
    using QueryExtensions = const char* (*)(void* display, int screen);
    using IsDirect = int (*)(void* display, void* context);
    // Looked up at run time, so this code needs no link to GL or GLX for them.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto extensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto isDirect = reinterpret_cast<IsDirect>(SDL_GL_GetProcAddress("glXIsDirect"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!getString || !current || !extensions || !isDirect || !copy) return refuse("no GLX entry points");
    // The renderer's context is current on this thread once it is made
    // (none through GLX when SDL drew through EGL instead).
    void* context = current();
    if (!context) return refuse("no current GLX context");
    // Needs a current context, hence the check before it.
    const unsigned char* name = getString(0x1F01 /* GL_RENDERER */);
    if (!name || !softwareRasteriser(reinterpret_cast<const char*>(name))) return refuse("the GL driver draws on a GPU");
    Display* display = wm.info.x11.display;
    const char* ext = extensions(display, DefaultScreen(display));
    // GLX may return a pointer even for a function the display does not support, so the extension
    // string has to confirm it.
    if (!ext || !std::strstr(ext, "GLX_MESA_copy_sub_buffer")) return refuse("no GLX_MESA_copy_sub_buffer");
    // An indirect context would copy through the X server, with errors coming back asynchronously.
    if (!isDirect(display, context)) return refuse("an indirect GLX context");
    if (why) why->clear();
    return std::unique_ptr<SubBufferPresent>(new SubBufferPresent(r, display, wm.info.x11.window, copy));
#else
    (void)w;
    return refuse("built without X11");
#endif
}

void SubBufferPresent::show(const std::vector<PixelRect>& rects) {
    // SDL batches drawing; without the flush the copies could miss the latest draws.
    SDL_RenderFlush(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    for (const PixelRect& p : rects) {
        // A rectangle with x -5 and width 20 becomes 0 to 15. With an output height of 1080, rows
        // 100 to 150 are copied from y 930 with height 50.
        const int x0 = std::max(0, p.x), y0 = std::max(0, p.y);
        const int x1 = std::min(ow, p.x + p.w), y1 = std::min(oh, p.y + p.h);
        // GLX counts rows from the bottom.
        if (x1 > x0 && y1 > y0) copy_(display_, drawable_, x0, oh - y1, x1 - x0, y1 - y0);
    }
}

void SubBufferPresent::showAll() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    show({PixelRect{0, 0, ow, oh}});
}

}  // namespace tv::sdl
