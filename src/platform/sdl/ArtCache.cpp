/*
 * Turns SVG art into SDL textures and bounds how many textures and parsed documents are held. A
 * frame runs as beginFrame() with the coming pictures, get() for each of them, then endFrame().
 * Textures are keyed by picture and pixel size, and the keeper names those to destroy. On a
 * texture miss get() parses the file if its parsed form is not held; endFrame() drops forms not
 * drawn lately, while pictures given to define() stay. A picture that is missing or does not parse
 * is drawn as the placeholder the constructor defines.
 */
#include "platform/sdl/ArtCache.h"

#include "platform/sdl/CacheBudget.h"

#include <cairo.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>

namespace tv::sdl {

// Trimming the heap takes time, so it happens only from 4 MiB upwards (4 << 20 is 4194304 bytes).
// With another C library this does nothing.
void releaseFreedMemory(size_t freedBytes) {
#ifdef __GLIBC__
    if (freedBytes >= (size_t(4) << 20)) malloc_trim(0);
#else
    (void)freedBytes;
#endif
}

// The leading control character keeps this key apart from ordinary art file names.
static const std::string kPlaceholder = "\x01placeholder";

ArtCache::ArtCache(SDL_Renderer* r, const AssetSource* assets) : r_(r), assets_(assets) {
    define(kPlaceholder,
           "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100' "
           "preserveAspectRatio='none'>"
           "<rect x='4' y='4' width='92' height='92' rx='18' fill='#fff3c4' stroke='#f4c95d' "
           "stroke-width='6' vector-effect='non-scaling-stroke'/></svg>");
}

// The renderer must outlive the cache: SDL frees a renderer's textures along with it, and the
// pointers held here would then dangle.
ArtCache::~ArtCache() {
    for (auto& [k, t] : textures_) SDL_DestroyTexture(t.tex);
    for (auto& [k, p] : parsed_)
        if (p.handle) g_object_unref(p.handle);
}

namespace {
constexpr std::string_view kArtFolder = "art/", kSvg = ".svg";
}  // namespace

std::vector<std::pair<std::string, uint64_t>> ArtCache::listFiles() const {
    std::vector<std::pair<std::string, uint64_t>> out;
    if (!assets_) return out;
    for (const AssetEntry& e : assets_->list()) {
        std::string_view n = e.name;
        // The name must be longer than the folder and suffix together (4 + 4 characters), which
        // leaves out a bare "art/.svg" with its empty key.
        if (n.size() <= kArtFolder.size() + kSvg.size() || n.substr(0, kArtFolder.size()) != kArtFolder ||
            n.substr(n.size() - kSvg.size()) != kSvg)
            continue;
        n = n.substr(kArtFolder.size(), n.size() - kArtFolder.size() - kSvg.size());
        // A slash left in the name means a subfolder, and parseFile() refuses keys with a slash.
        if (n.find('/') == std::string_view::npos) out.emplace_back(std::string(n), e.bytes);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The result stays in known_ by way of parseFile(), so has() can answer later without parsing
// again.
bool ArtCache::load(const std::string& key) {
    auto it = parsed_.find(key);
    if (it != parsed_.end()) return it->second.handle != nullptr;
    RsvgHandle* h = parseFile(key);
    if (h) g_object_unref(h);  // parsed again when first drawn
    return h != nullptr;
}

bool ArtCache::has(const std::string& key) {
    auto it = parsed_.find(key);
    if (it != parsed_.end()) return it->second.handle != nullptr;
    auto known = known_.find(key);
    if (known != known_.end()) return known->second;
    return load(key);
}

RsvgHandle* ArtCache::handle(const std::string& key) {
    auto it = parsed_.find(key);
    if (it != parsed_.end()) {
        // The stamp tells endFrame() that this form is still being drawn.
        it->second.lastUsed = frame_;
        return it->second.handle;
    }
    RsvgHandle* h = parseFile(key);
    // A failure is remembered in known_ alone, so a null handle in parsed_ can only come from
    // define().
    if (h) parsed_[key] = Parsed{h, frame_, false};
    return h;
}

RsvgHandle* ArtCache::parseFile(const std::string& key) {
    auto known = known_.find(key);
    if (known != known_.end() && !known->second) return nullptr;
    // Art keys are names made by the app, but a key never reaches outside the art folder.
    const bool plain = !key.empty() && key.find('/') == std::string::npos && key.find("..") == std::string::npos;
    const std::string name = std::string(kArtFolder) + key + std::string(kSvg);
    std::optional<std::string> svg = plain && assets_ ? assets_->readAll(name) : std::nullopt;
    RsvgHandle* h = nullptr;
    if (svg) {
        GError* err = nullptr;
        h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg->data()), svg->size(), &err);
        ++parses_;
        if (err) {
            std::fprintf(stderr, "cannot read %s: %s\n", name.c_str(), err->message);
            g_error_free(err);
            if (h) g_object_unref(h);
            h = nullptr;
        }
    }
    known_[key] = h != nullptr;  // a file that fails once is not read again
    return h;
}

// has() and handle() look in parsed_ first, so a picture defined here takes the place of a bundle
// file with the same key.
void ArtCache::define(const std::string& key, const std::string& svg) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (err) {
        std::fprintf(stderr, "bad built-in picture %s: %s\n", key.c_str(), err->message);
        g_error_free(err);
    }
    auto it = parsed_.find(key);
    // The earlier form is released before its entry is overwritten, or its reference would leak.
    if (it != parsed_.end() && it->second.handle) g_object_unref(it->second.handle);
    parsed_[key] = Parsed{h, frame_, true};
}

// A texture's user data points here when it has no transparent pixel.
static char kOpaqueMark;

// Draws into a Cairo image, converts the pixels in place and uploads them. The caller owns the
// texture, which is null when the surface or the texture cannot be made.
SDL_Texture* ArtCache::rasterise(RsvgHandle* h, int w, int hgt) {
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(cs);
        return nullptr;
    }
    cairo_t* cr = cairo_create(cs);
    // Stretched over the raster as the list says (and the page's canvas draws
    // it), not fitted inside it keeping its proportions.
    double iw = 0, ih = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &iw, &ih) && iw > 0 && ih > 0) {
        // A 320 by 50 picture wanted at 640 by 100 is scaled by 2 each way; the viewport below
        // stays in the picture's own units.
        cairo_scale(cr, double(w) / iw, double(hgt) / ih);
    } else {
        iw = w;
        ih = hgt;
    }
    RsvgRectangle viewport{0, 0, iw, ih};
    GError* err = nullptr;
    rsvg_handle_render_document(h, cr, &viewport, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    // Cairo may still hold drawing back, so it is flushed before the pixels are read directly.
    cairo_surface_flush(cs);
    // Cairo keeps premultiplied alpha; SDL blends straight alpha.
    unsigned char* data = cairo_image_surface_get_data(cs);
    int stride = cairo_image_surface_get_stride(cs);
    bool opaque = true;
    for (int y = 0; y < hgt; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Opaque pixels are the same in both forms, and a fully transparent one has no alpha
            // to divide by.
            if (a == 255) continue;
            opaque = false;
            if (a == 0) continue;
            // A channel of 64 under alpha 128 becomes 64 * 255 / 128 = 127. The limit of 255 below
            // stops a channel larger than its alpha from spilling into its neighbour.
            uint32_t r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a, b = (p & 0xff) * 255 / a;
            row[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
    // This surface borrows Cairo's pixels without copying them, so the Cairo surface is destroyed
    // only after the texture is made.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(data, w, hgt, 32, stride, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    cairo_surface_destroy(cs);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        if (opaque) SDL_SetTextureUserData(t, &kOpaqueMark);
    }
    return t;
}

bool ArtCache::opaque(SDL_Texture* t) { return t && SDL_GetTextureUserData(t) == &kOpaqueMark; }

// Clamps w and h in the caller's variables, so the raster has the size its cache key names, as in
// testad_close@96x96. The first result refers to the argument or to the placeholder's key, so the
// argument must outlive it.
std::pair<const std::string&, std::string> ArtCache::textureKey(const std::string& key, int& w, int& h) {
    w = std::clamp(w, 1, kMaxRasterSide);
    h = std::clamp(h, 1, kMaxRasterSide);
    const std::string& use = has(key) ? key : kPlaceholder;
    return {use, use + '@' + std::to_string(w) + 'x' + std::to_string(h)};
}

SDL_Texture* ArtCache::get(const std::string& key, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto [use, tkey] = textureKey(key, w, h);
    auto it = textures_.find(tkey);
    if (it != textures_.end()) {
        keeper_.use(tkey, it->second.bytes);
        return it->second.tex;
    }
    RsvgHandle* hd = handle(use);
    if (!hd) hd = handle(kPlaceholder);  // the file went away since it was checked
    if (!hd) return nullptr;
    const size_t bytes = rasterBytes(w, h);
    letGo(keeper_.use(tkey, bytes));  // room first, so the budget holds at every moment
    SDL_Texture* t = rasterise(hd, w, h);
    ++rasterised_;
    textures_.emplace(std::move(tkey), Tex{t, bytes});
    return t;
}

void ArtCache::letGo(const std::vector<std::string>& gone) {
    for (const std::string& k : gone) {
        auto it = textures_.find(k);
        // A name with no texture here is skipped and adds nothing to the bytes freed.
        if (it == textures_.end()) continue;
        freed_ += it->second.bytes;
        SDL_DestroyTexture(it->second.tex);
        textures_.erase(it);
    }
}

void ArtCache::beginFrame(const std::vector<Wanted>& wanted) {
    std::set<std::string> shown;
    std::vector<RasterKeeper::Wanted> list;
    for (const Wanted& p : wanted) {
        if (p.w <= 0 || p.h <= 0) continue;
        // Copies, because textureKey() clamps them in place and the list is const.
        int w = p.w, h = p.h;
        auto [use, tkey] = textureKey(p.key, w, h);
        // The key really drawn is noted, so a missing picture keeps the placeholder's entry in the
        // set.
        shown.insert(use);
        list.push_back({std::move(tkey), rasterBytes(w, h)});
    }
    // Another screen lets the last one go before its pictures are made, and
    // the parsed files of pictures it no longer draws with them.
    const std::vector<std::string> gone = keeper_.beginFrame(list);
    if (gone.empty()) return;
    letGo(gone);
    dropParsed([&](const std::string& key, const Parsed&) { return !shown.count(key); });
}

void ArtCache::dropParsed(const std::function<bool(const std::string&, const Parsed&)>& drop) {
    for (auto it = parsed_.begin(); it != parsed_.end();) {
        if (!it->second.defined && drop(it->first, it->second)) {
            // Not null: handle() stores only successful parses, and defined entries are passed
            // over above.
            g_object_unref(it->second.handle);
            it = parsed_.erase(it);
        } else {
            ++it;
        }
    }
}

void ArtCache::endFrame() {
    // The count moves on first, so a form drawn in the frame just ended is already one frame old
    // in the check below.
    ++frame_;
    keeper_.endFrame();
    // The bytes add up over the whole frame, so several small evictions can reach the threshold
    // together.
    releaseFreedMemory(freed_);
    freed_ = 0;
    dropParsed([&](const std::string&, const Parsed& p) { return mayEvict(int64_t(frame_), int64_t(p.lastUsed)); });
}

}  // namespace tv::sdl
