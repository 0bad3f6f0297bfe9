/*
 * Holds lookups over the root timeline's scenes and labels and over the clip library. Scenes must
 * be added before sceneAt or the label methods that rest on it are used, as these need at least
 * one scene. sceneAt finds a frame's scene through a table built on demand, which addScene
 * empties.
 */
#include "engine/Document.h"

#include <algorithm>
#include <stdexcept>

namespace tv {

Scene& Document::addScene(std::string name, int first, int last) {
    Scene s;
    s.name = std::move(name);
    s.first = first;
    s.last = last;
    scenes.push_back(std::move(s));
    if (last > root.frameCount) root.frameCount = last;
    sceneIndex_.clear();
    // The reference holds only until the next addScene, which may reallocate scenes.
    return scenes.back();
}

Scene* Document::scene(const std::string& name) {
    for (auto& s : scenes)
        if (!s.name.empty() && s.name == name) return &s;
    return nullptr;
}

const Scene* Document::scene(const std::string& name) const {
    return const_cast<Document*>(this)->scene(name);
}

const Scene& Document::sceneAt(int frame) const {
    // Slot f holds the scene index of frame f and slot 0 is spare, hence frameCount + 1 entries;
    // any other size triggers a rebuild. Frames off the timeline are clamped: with 100 frames, 0
    // reads as 1 and 150 as 100. A frame that no scene covers maps to the first scene.
    if (sceneIndex_.size() != static_cast<size_t>(root.frameCount) + 1) {
        sceneIndex_.assign(static_cast<size_t>(root.frameCount) + 1, 0);
        for (size_t i = 0; i < scenes.size(); ++i)
            for (int f = scenes[i].first; f <= scenes[i].last && f <= root.frameCount; ++f)
                sceneIndex_[static_cast<size_t>(f)] = static_cast<int>(i);
    }
    frame = std::clamp(frame, 1, root.frameCount);
    return scenes[static_cast<size_t>(sceneIndex_[static_cast<size_t>(frame)])];
}

void Document::label(const std::string& name, int frame) {
    Scene& s = const_cast<Scene&>(sceneAt(frame));
    s.labels[name] = frame;
}

std::string Document::labelOf(int frame) const {
    const Scene& s = sceneAt(frame);
    std::string best;
    for (auto& [name, f] : s.labels)
        if (f == frame && (best.empty() || name < best)) best = name;
    return best;
}

std::string Document::currentLabel(int frame) const {
    const Scene& s = sceneAt(frame);
    std::string best;
    int bestFrame = 0;
    // With labels at 5 and 12, frame 10 gives the one at 5. The map has no order, so ties go to
    // the smaller name.
    for (auto& [name, f] : s.labels)
        if (f <= frame && (f > bestFrame || (f == bestFrame && name < best))) {
            best = name;
            bestFrame = f;
        }
    return best;
}

int Document::frameOf(const std::string& sceneName, const std::string& label) const {
    const Scene* s = scene(sceneName);
    if (!s) return 0;
    auto it = s->labels.find(label);
    return it == s->labels.end() ? 0 : it->second;
}

void Document::entry(int frame, Action fn) {
    if (root.hasScript(frame))
        throw std::logic_error("frame " + std::to_string(frame) + " already carries an entry action");
    root.script(frame, [fn = std::move(fn)](Element*) { fn(); });
}

ClipType& Document::clipType(const std::string& name) {
    auto& slot = library[name];
    if (!slot) {
        slot = std::make_unique<ClipType>();
        slot->name = name;
    }
    return *slot;
}

const ClipType* Document::findClipType(const std::string& name) const {
    auto it = library.find(name);
    return it == library.end() ? nullptr : it->second.get();
}

}  // namespace tv
