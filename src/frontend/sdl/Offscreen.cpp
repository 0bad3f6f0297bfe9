/*
 * Draws screens into a memory surface through SDL's software renderer. The art and text caches and
 * the Renderer are built on that one SDL renderer, and a null draw_ marks a failed construction,
 * which render answers with null and shot with an error. registerShotRenderer keeps one Offscreen
 * between shots.
 */
#include "frontend/sdl/Offscreen.h"

#include "driver/Driver.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextCache.h"
#include "shell/App.h"

namespace tv::sdl {

Offscreen::Offscreen(int w, int h, const AssetSource& bundle) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    art_ = std::make_unique<ArtCache>(renderer_, &bundle);
    text_ = std::make_unique<TextCache>(renderer_, &bundle);
    text_->openAll();
    draw_ = std::make_unique<Renderer>(renderer_, *art_, *text_);
}

Offscreen::~Offscreen() {
    // draw_ goes first as it refers to both caches, and the caches go before the SDL renderer they
    // were made with; left to the members' own destruction, they would outlive it.
    draw_.reset();
    text_.reset();
    art_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Offscreen::render(const Runtime& rt, const StandInAds* ads) {
    if (!draw_) return nullptr;
    Letterbox box = Letterbox::fit(rt.doc().width, rt.doc().height, float(surface_->w), float(surface_->h));
    // Set before the list is built, because the builder works with text_ and texts are measured at
    // the size they are drawn at.
    text_->setOutputScale(box.scale);
    DisplayListBuilder drawing(*text_);
    if (ads) drawing.addOverlay(ads);
    drawing.update(rt);
    draw_->settle(drawing.list(), box);
    draw_->draw(drawing.list(), box);
    SDL_RenderPresent(renderer_);
    return surface_;
}

SDL_Surface* Offscreen::render(const DisplayList& list) { return render(list, ChangedAreas{true, {list.stage}}); }

SDL_Surface* Offscreen::render(const DisplayList& list, const ChangedAreas& areas) {
    if (!draw_) return nullptr;
    Letterbox box = Letterbox::fit(list.stage.w, list.stage.h, float(surface_->w), float(surface_->h));
    draw_->draw(list, box, areas);
    SDL_RenderPresent(renderer_);
    return surface_;
}

bool Offscreen::shot(const Runtime& rt, const StandInAds* ads, const std::string& path, std::string& error) {
    SDL_Surface* s = render(rt, ads);
    if (!s) {
        error = std::string("no offscreen renderer: ") + SDL_GetError();
        return false;
    }
    return writePng(s, path, error);
}

void registerShotRenderer() {
    setShotRenderer([](const HeadlessApp& h, const std::string& path, std::string& error) {
        const App& app = h.app();
        // One renderer while the apps read the same bundle, its caches warm from shot to shot.
        static std::unique_ptr<Offscreen> off;
        static std::shared_ptr<const AssetSource> offBundle;  // held while the renderer reads it
        // offBundle keeps the old bundle alive, so a new one cannot reuse its address and pass for
        // it.
        if (!off || offBundle != h.sharedAssets()) {
            // The renderer goes before the bundle it reads, as the next assignment may free that
            // bundle.
            off.reset();
            offBundle = h.sharedAssets();
            off = std::make_unique<Offscreen>(int(app.doc.width), int(app.doc.height), *offBundle);
        }
        return off->shot(app.rt, &h.ads, path, error);
    });
}

}  // namespace tv::sdl
