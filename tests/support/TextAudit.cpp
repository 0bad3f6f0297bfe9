#include "support/TextAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "frontend/sdl/Offscreen.h"
#include "support/SvgWords.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextCache.h"
#include "shell/Look.h"

namespace tv::sdl {

std::string PixelBox::describe() const {
    char b[64];
    std::snprintf(b, sizeof b, "x %d-%d y %d-%d", x, right(), y, bottom());
    return b;
}

namespace {

int colourDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int sh : {0, 8, 16}) d = std::max(d, std::abs(int((a >> sh) & 0xff) - int((b >> sh) & 0xff)));
    return d;
}

ScreenPicture grab(SDL_Surface* s) {
    ScreenPicture p;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c) return p;
    p.w = c->w;
    p.h = c->h;
    p.px.resize(size_t(p.w) * size_t(p.h));
    for (int y = 0; y < p.h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < p.w; ++x) p.px[size_t(y) * size_t(p.w) + size_t(x)] = row[x] & 0xffffff;
    }
    SDL_FreeSurface(c);
    return p;
}

// The element that draws a text: the one whose text or text drawing it is,
// nearest to where it is drawn; named as "parent.child", or by its art when unnamed.
void textOwners(const Element& e, const std::string& text, const Element*& best, float& bestDistance, Point at) {
    if (!e.visible) return;
    bool draws = e.kind() == ElementKind::Text && e.text == text;
    for (const Sprite& sp : e.sprites) draws = draws || sp.text == text;
    if (e.isClip())
        for (const Sprite& sp : e.clipArt()) draws = draws || sp.text == text;
    if (draws) {
        Point c = e.worldBounds().centre();
        float d = std::hypot(c.x - at.x, c.y - at.y);
        if (!best || d < bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    if (auto* kids = e.children())
        for (auto& k : *kids) textOwners(*k, text, best, bestDistance, at);
}

std::string ownerName(const Runtime& rt, const std::string& text, const Rect& box) {
    const Element* e = nullptr;
    float distance = 0;
    for (const Element* root : rt.root().stack()) textOwners(*root, text, e, distance, box.centre());
    if (!e) return "text";
    std::string path;
    for (const Element* p = e; p; p = p->parent()) {
        std::string n = p->name();
        if (n.empty() && p == e) n = !e->art.empty() ? e->art : !e->sprites.empty() ? e->sprites.front().art : "";
        if (n.empty()) continue;
        path = path.empty() ? n : n + "." + path;
    }
    return path.empty() ? "text" : path;
}

bool contains(const SDL_FRect& r, float x, float y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// Ink of a rendered text: the box of its pixels of any opacity, and their opacity.
// A translucent colour's ink counts by the glyph's own coverage.
void inkOf(SDL_Surface* s, int ox, int oy, AuditedText& out) {
    const int colourAlpha = std::max(1, int(out.style.color & 0xff));
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c) return;
    auto alphaAt = [&](int x, int y) {
        int a = int(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch)[x] >> 24);
        return uint8_t(std::min(255, a * 255 / colourAlpha));
    };
    constexpr uint8_t kInk = 24;  // about a tenth opaque: the soft edge of a thin mark still counts
    int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            if (alphaAt(x, y) >= kInk) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        out.ink = {ox + x0, oy + y0, x1 - x0 + 1, y1 - y0 + 1};
        out.coverage.resize(size_t(out.ink.w) * size_t(out.ink.h));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint8_t a = alphaAt(x, y);
                out.coverage[size_t(y - y0) * size_t(out.ink.w) + size_t(x - x0)] = a >= kInk ? a : 0;
            }
    }
    SDL_FreeSurface(c);
}

// Where a text sits and what lies behind it, once its ink is known: the
// picture under the middle of its ink (the last drawn before it), the
// commonest colour behind it, its contrast (the 5th percentile over its
// well-covered pixels, of its colour against what lies behind) and how much
// of it shows.
void placeOnScreen(AuditedText& t, const ScreenAudit& out, size_t artsBefore, uint32_t colour) {
    float cx = float(t.ink.x) + float(t.ink.w) / 2, cy = float(t.ink.y) + float(t.ink.h) / 2;
    for (size_t i = artsBefore; i-- > 0;)
        if (contains(out.arts[i].dst, cx, cy)) {
            t.container = out.arts[i].key;
            const SDL_FRect& b = out.arts[i].dst;
            t.containerBox = {int(std::floor(b.x)), int(std::floor(b.y)), int(std::ceil(b.w)), int(std::ceil(b.h))};
            break;
        }
    std::map<uint32_t, int> count;
    std::vector<double> ratios;
    int inked = 0, showing = 0;
    for (int y = 0; y < t.ink.h; ++y)
        for (int x = 0; x < t.ink.w; ++x) {
            int sx = t.ink.x + x, sy = t.ink.y + y;
            if (sx < 0 || sy < 0 || sx >= out.behind.w || sy >= out.behind.h) continue;
            uint8_t a = t.coverage[size_t(y) * size_t(t.ink.w) + size_t(x)];
            if (a < 128) continue;
            uint32_t b = out.behind.at(sx, sy);
            ++count[b];
            ++inked;
            // Ink under a picture drawn after it does not show and does not count.
            if (colourDistance(out.shown.at(sx, sy), b) <= 8) {
                bool under = false;
                for (size_t k = artsBefore; k < out.arts.size() && !under; ++k)
                    under = contains(out.arts[k].dst, float(sx) + 0.5f, float(sy) + 0.5f);
                if (under) continue;
            }
            ++showing;
            if (a >= 192) ratios.push_back(contrastRatio(colour, b));
        }
    t.shown = inked ? double(showing) / inked : 0;
    // A panel drawn over the screen later (a popup) hides what it crosses.
    for (size_t i = artsBefore; i < out.arts.size(); ++i) {
        const SDL_FRect& b = out.arts[i].dst;
        bool panel = b.w * b.h >= float(out.behind.w * out.behind.h) / 8;
        bool crosses = b.x < float(t.ink.right()) && float(t.ink.x) < b.x + b.w && b.y < float(t.ink.bottom()) &&
                       float(t.ink.y) < b.y + b.h;
        if (panel && crosses) t.shown = 0;
    }
    int best = -1;
    for (auto& [c, n] : count)
        if (n > best) {
            best = n;
            t.backdrop = c;
        }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        t.contrast = ratios[ratios.size() / 20];
    } else {
        t.contrast = 21;  // nothing of it shows
    }
    // A turned text is measured upright: against the commonest colour behind it.
    if (t.rotation != 0 && best > 0) t.contrast = contrastRatio(colour, t.backdrop);
}

// The ink of a word drawn inside a picture: where the screen drawn with the
// word differs from the screen drawn without it, its coverage the share of
// the word's largest difference.
void inkFromDifference(const ScreenPicture& with, const ScreenPicture& without, AuditedText& out) {
    int most = 0;
    for (size_t i = 0; i < with.px.size(); ++i) most = std::max(most, colourDistance(with.px[i], without.px[i]));
    if (most == 0) return;
    constexpr int kInk = 24;  // as for the texts' own ink: about a tenth
    auto coverage = [&](int x, int y) {
        return std::min(255, colourDistance(with.at(x, y), without.at(x, y)) * 255 / most);
    };
    int x0 = with.w, y0 = with.h, x1 = -1, y1 = -1;
    for (int y = 0; y < with.h; ++y)
        for (int x = 0; x < with.w; ++x)
            if (coverage(x, y) >= kInk) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return;
    out.ink = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    out.coverage.assign(size_t(out.ink.w) * size_t(out.ink.h), 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int a = coverage(x, y);
            out.coverage[size_t(y - y0) * size_t(out.ink.w) + size_t(x - x0)] = uint8_t(a >= kInk ? a : 0);
        }
}

}  // namespace

double contrastRatio(uint32_t a, uint32_t b) { return look::contrast(a << 8 | 0xff, b << 8 | 0xff); }

TextAuditor::TextAuditor(std::shared_ptr<const AssetSource> bundle, int designW, int designH)
    : bundle_(std::move(bundle)), off_(std::make_unique<Offscreen>(designW, designH, *bundle_)) {}
TextAuditor::~TextAuditor() = default;

bool TextAuditor::ready() const { return off_->renderer() && off_->texts() && off_->art(); }

const SvgWords* TextAuditor::wordsOf(const std::string& key) {
    auto it = words_.find(key);
    if (it != words_.end()) return it->second.get();
    std::unique_ptr<SvgWords> found;
    if (auto svg = bundle_->readAll("art/" + key + ".svg")) found = std::make_unique<SvgWords>(std::move(*svg));
    if (found && found->words().empty()) found.reset();
    if (found) {
        off_->art()->define(key + "#bare", found->bare());
        for (size_t k = 0; k < found->words().size(); ++k)
            off_->art()->define(key + "#" + std::to_string(k), found->alone(k));
    }
    return (words_[key] = std::move(found)).get();
}

ScreenAudit TextAuditor::audit(const Runtime& rt, const StandInAds* ads) {
    ScreenAudit out;
    if (!ready()) return out;
    TextCache& texts = *off_->texts();
    texts.setOutputScale(1);
    // The screen's own commands, then the test advertisements over them.
    DisplayListBuilder page(texts);
    page.update(rt);
    const size_t own = page.list().commands.size();
    DisplayListBuilder drawing(texts);
    if (ads) drawing.addOverlay(ads);
    drawing.update(rt);
    const DisplayList& list = drawing.list();
    // Behind the texts: the screen without them, and without the words drawn
    // inside its pictures.
    DisplayList bare = list;
    std::erase_if(bare.commands, [](const DrawCommand& c) { return std::holds_alternative<TextCommand>(c); });
    struct Worded {
        PictureCommand picture;  // as drawn
        size_t command, art;     // its place in `bare`, and among the drawings (`arts`)
        const SvgWords* words;
    };
    std::vector<Worded> worded;
    size_t drawings = 0;
    for (size_t i = 0; i < bare.commands.size(); ++i) {
        if (auto* p = std::get_if<PictureCommand>(&bare.commands[i]))
            if (const SvgWords* w = wordsOf(p->art)) {
                worded.push_back({*p, i, drawings, w});
                p->art += "#bare";
            }
        ++drawings;  // everything but the texts, as `arts` lists them
    }
    if (SDL_Surface* s = off_->render(bare)) out.behind = grab(s);
    if (SDL_Surface* s = off_->render(list)) out.shown = grab(s);
    if (out.behind.px.empty() || out.shown.px.empty()) return out;

    struct Drawn {
        const TextCommand* text;
        size_t artsBefore;
    };
    std::vector<Drawn> drawn;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        if (auto* p = std::get_if<PictureCommand>(&list.commands[i])) {
            Rect b = p->bounds();
            out.arts.push_back({p->art, SDL_FRect{b.x, b.y, b.w, b.h}});
        } else if (auto* f = std::get_if<FillCommand>(&list.commands[i])) {
            // A plain colour counts as a drawing of its box: a veil over the screen hides what it crosses.
            out.arts.push_back({"fill", SDL_FRect{f->box.x, f->box.y, f->box.w, f->box.h}});
        } else if (auto* t = std::get_if<TextCommand>(&list.commands[i])) {
            if (i < own) drawn.push_back({t, out.arts.size()});  // not the advertisements' own lettering
        }
    }
    const Letterbox unit = Letterbox::fit(list.stage.w, list.stage.h, list.stage.w, list.stage.h);
    for (const Drawn& dt : drawn) {
        const TextCommand& d = *dt.text;
        AuditedText t;
        for (const std::string& l : d.lines) t.text += (t.text.empty() ? "" : " ") + l;
        t.owner = ownerName(rt, t.text, d.box);
        t.style.font = d.face;
        t.style.size = d.size;
        t.style.color = d.colour;
        t.style.align = d.align;
        t.style.bold = d.bold;
        t.alpha = d.alpha;
        t.rotation = d.rotation;
        t.px = int(std::lround(d.size));
        t.wrapped = d.lines.size() > 1;
        if (SDL_Surface* s = texts.render(d.lines, d.face, d.bold, d.align, d.colour, t.px)) {
            TextImage img;
            img.w = s->w;
            img.h = s->h;
            inkRows(s, img.inkTop, img.inkBottom);
            SDL_FRect at = textPlacement(d, unit, img);
            inkOf(s, int(at.x), int(at.y), t);
            SDL_FreeSurface(s);
        }
        if (t.ink.empty()) continue;
        const uint32_t colour = d.colour >> 8;
        placeOnScreen(t, out, dt.artsBefore, colour);
        out.texts.push_back(std::move(t));
    }
    // The words inside pictures: each drawn alone in its picture, over the
    // screen without words; its ink is where that differs from the screen
    // behind.
    for (const Worded& w : worded) {
        const PictureCommand& p = w.picture;
        for (size_t k = 0; k < w.words->words().size(); ++k) {
            const SvgWord& word = w.words->words()[k];
            DisplayList one = bare;
            std::get<PictureCommand>(one.commands[w.command]).art = p.art + "#" + std::to_string(k);
            SDL_Surface* s = off_->render(one);
            if (!s) continue;
            const ScreenPicture drawn = grab(s);
            AuditedText t;
            t.owner = p.art;
            t.text = word.text;
            t.style.font = Font::Latin;
            t.style.bold = word.bold;
            const float scale = w.words->width() > 0 ? p.box.w / w.words->width() : 1;
            t.style.size = word.fontSize * scale;
            t.px = int(std::lround(t.style.size));
            t.alpha = p.alpha;
            t.rotation = p.rotation;
            inkFromDifference(drawn, out.behind, t);
            if (t.ink.empty()) continue;
            // Its colour as drawn (its opacity included): the commonest where it covers fully.
            std::map<uint32_t, int> colours;
            for (int y = 0; y < t.ink.h; ++y)
                for (int x = 0; x < t.ink.w; ++x)
                    if (t.coverage[size_t(y) * size_t(t.ink.w) + size_t(x)] >= 240) ++colours[drawn.at(t.ink.x + x, t.ink.y + y)];
            uint32_t colour = word.fill;
            int most = 0;
            for (auto& [c, n] : colours)
                if (n > most) {
                    most = n;
                    colour = c;
                }
            t.style.color = colour << 8 | 0xff;
            placeOnScreen(t, out, w.art + 1, colour);
            // An outlined word is drawn by its outline where its fill is pale.
            if (word.outlined) t.contrast = std::max(t.contrast, contrastRatio(word.stroke, t.backdrop));
            out.texts.push_back(std::move(t));
        }
    }
    return out;
}

std::vector<std::string> layoutProblems(const ScreenAudit& a, int margin, double minContrast) {
    std::vector<std::string> out;
    const ScreenPicture& pic = a.behind;
    constexpr int kForeign = 40;  // a colour further than this from the face is not the face
    for (size_t i = 0; i < a.texts.size(); ++i) {
        const AuditedText& t = a.texts[i];
        if (t.alpha < 0.5f || t.shown < 0.5) continue;  // fading in or out, or under a popup
        char head[400];
        std::snprintf(head, sizeof head, "%s \"%s\" (%d px, ink %s, on %s): ", t.owner.c_str(), t.text.c_str(), t.px,
                      t.ink.describe().c_str(), t.container.empty() ? "nothing" : t.container.c_str());
        const PixelBox region = t.ink.grown(margin);
        // A swaying text (a balloon's letter) is measured upright: its contrast
        // counts, its exact place does not.
        const bool upright = t.rotation == 0;
        if (upright && (region.x < 0 || region.y < 0 || region.right() > pic.w || region.bottom() > pic.h))
            out.push_back(head + std::string("comes within ") + std::to_string(margin) + " of the screen's edge");
        // Everything within the margin is the face the text sits on.
        int foreign = 0, fx0 = pic.w, fy0 = pic.h, fx1 = -1, fy1 = -1;
        for (int y = std::max(0, region.y); upright && y < std::min(pic.h, region.bottom()); ++y)
            for (int x = std::max(0, region.x); x < std::min(pic.w, region.right()); ++x)
                if (colourDistance(pic.at(x, y), t.backdrop) > kForeign) {
                    ++foreign;
                    fx0 = std::min(fx0, x);
                    fy0 = std::min(fy0, y);
                    fx1 = std::max(fx1, x);
                    fy1 = std::max(fy1, y);
                }
        if (foreign > 0) {
            // Name the topmost picture at the first stray pixel found.
            std::string what = "something";
            float px = float(fx0 + fx1) / 2 + 0.5f, py = float(fy0 + fy1) / 2 + 0.5f;
            for (size_t k = a.arts.size(); k-- > 0;)
                if (contains(a.arts[k].dst, px, py)) {
                    what = a.arts[k].key;
                    break;
                }
            char b[200];
            std::snprintf(b, sizeof b, "%d pixels within %d of its ink are not its face #%06x, at %s: %s", foreign,
                          margin, t.backdrop, PixelBox{fx0, fy0, fx1 - fx0 + 1, fy1 - fy0 + 1}.describe().c_str(),
                          what.c_str());
            out.push_back(head + std::string(b));
        }
        // No other text's ink within the margin.
        for (size_t j = 0; j < a.texts.size(); ++j) {
            const AuditedText& u = a.texts[j];
            if (!upright || u.rotation != 0 || j <= i || u.alpha < 0.5f || u.shown < 0.5 || !region.intersects(u.ink)) continue;
            bool touches = false;
            for (int y = std::max(region.y, u.ink.y); y < std::min(region.bottom(), u.ink.bottom()) && !touches; ++y)
                for (int x = std::max(region.x, u.ink.x); x < std::min(region.right(), u.ink.right()); ++x)
                    if (u.coverage[size_t(y - u.ink.y) * size_t(u.ink.w) + size_t(x - u.ink.x)]) {
                        touches = true;
                        break;
                    }
            if (touches)
                out.push_back(std::string(head) + "comes within " + std::to_string(margin) + " of the ink of " + u.owner + " \"" +
                              u.text + "\"");
        }
        // A letter drawn faintly on purpose (an empty slot's guide) is not read.
        if ((t.style.color & 0xff) >= 0x80 && t.contrast < minContrast) {
            char b[120];
            std::snprintf(b, sizeof b, "contrast %.2f:1 against #%06x, under %.1f:1", t.contrast, t.backdrop,
                          minContrast);
            out.push_back(head + std::string(b));
        }
    }
    return out;
}

}  // namespace tv::sdl
