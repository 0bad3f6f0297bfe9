#include "shell/SceneWait.h"

#include <algorithm>

#include "content/BundleParts.h"
#include "shell/Look.h"

namespace tv {

namespace {

constexpr const char* kClipType = "shell_scene_wait";
constexpr const char* kTick = "tunggubagian";
// The cells: a row inside the preloader's white bar, where its count stands
// while the app loads.
constexpr float kCell = 36, kGap = 6;
constexpr float kRowLeft = (800 - (wait::kCells * kCell + (wait::kCells - 1) * kGap)) / 2, kRowTop = 292;
constexpr float kEmpty = 0.25f;  // a cell still to fill, faint
constexpr int kRunPeriod = 15;   // frames for the light to run the row once

void defineWaitClip(Document& doc) {
    TimelineDef& t = look::stageCover(doc, kClipType);
    ElementInit bg = look::picture("shell_preloader_bg", 0, 0, 800, 480);
    bg.pointer = true;  // the screen behind waits too: no touch reaches it
    t.place(ElementKind::Picture, "bg_tunggu", 1, 1, bg);
    t.place(ElementKind::Clip, "mc_lebahtunggu", 1, 1, look::clip("shell_loader_bee", 340, 130, 120, 120));
    for (int i = 0; i < wait::kCells; ++i)
        t.place(ElementKind::Picture, wait::cellName(i), 1, 1,
                look::picture("shell_loader_comb", kRowLeft + float(i) * (kCell + kGap), kRowTop, kCell, kCell));
}

}  // namespace

std::string wait::cellName(int i) { return "sel_tunggu" + std::to_string(i); }

SceneWait::SceneWait(App& app) : app_(app), root_(app.root()) {
    defineWaitClip(app.doc);
    root_.define(kTick, [this] { tick(); });
    root_.setSceneGate([this](int target) { return ready(target); }, [this] { held(); });
}

bool SceneWait::ready(int target) const {
    BundleArrival* parts = app_.platform.parts;
    if (!parts) return true;
    for (std::string_view p : partsOfScene(target))
        if (!parts->arrived(p)) return false;
    return true;
}

std::vector<std::string_view> SceneWait::missing() const {
    std::vector<std::string_view> out;
    BundleArrival* parts = app_.platform.parts;
    if (!parts || root_.heldFrame() == 0) return out;
    for (std::string_view p : partsOfScene(root_.heldFrame()))
        if (!parts->arrived(p)) out.push_back(p);
    return out;
}

void SceneWait::held() {
    for (std::string_view p : missing()) app_.platform.parts->want(p);
    if (shown()) return;
    ticks_ = 0;
    clip_ = root_.addRuntime(root_.createClip(kClipType, wait::kClip));
    clip_->setSize(800, 480);
    root_.wireTick(kTick);
    tick();
}

void SceneWait::tick() {
    if (!shown()) return;
    if (root_.heldFrame() == 0) {  // another request went ahead
        close();
        return;
    }
    const std::vector<std::string_view> lacking = missing();
    if (lacking.empty()) {
        close();
        root_.goOn();
        return;
    }
    // Filled as far as the parts still lacking have come (their mean), and a
    // light running along the cells still empty, so the row moves even while
    // no byte arrives.
    double sum = 0;
    for (std::string_view p : lacking) sum += std::clamp(app_.platform.parts->progress(p), 0.0, 1.0);
    const int filled = std::min(wait::kCells - 1, int(sum / double(lacking.size()) * wait::kCells));
    const int empty = wait::kCells - filled;
    const int lit = filled + (ticks_ % kRunPeriod) * empty / kRunPeriod;
    ++ticks_;
    for (int i = 0; i < wait::kCells; ++i)
        if (Element* cell = clip_->findDeep(wait::cellName(i))) cell->alpha = i < filled || i == lit ? 1.f : kEmpty;
}

void SceneWait::close() {
    if (clip_) root_.removeRuntime(clip_);
    clip_ = nullptr;
    root_.unwireTick(kTick);
}

}  // namespace tv
