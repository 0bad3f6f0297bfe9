// The document: the root timeline's scenes, labels, entry actions and placed
// elements, and the library of clip types.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Timeline.h"

namespace tv {

struct Scene {
    std::string name;  // may be empty for scenes no request names
    int first = 1, last = 1;  // timeline frames
    std::unordered_map<std::string, int> labels;  // label -> timeline frame
    int length() const { return last - first + 1; }
};

class Document {
public:
    int fps = 25;
    float width = 800, height = 480;

    TimelineDef root;
    std::vector<Scene> scenes;  // in timeline order, consecutive
    std::map<std::string, std::unique_ptr<ClipType>> library;

    Scene& addScene(std::string name, int first, int last);
    Scene* scene(const std::string& name);
    const Scene* scene(const std::string& name) const;
    const Scene& sceneAt(int frame) const;
    // Labels a timeline frame within the scene that holds it.
    void label(const std::string& name, int frame);
    // The label carried by a frame, or empty.
    std::string labelOf(int frame) const;
    std::string currentLabel(int frame) const;  // nearest at or before, within the scene
    int frameOf(const std::string& sceneName, const std::string& label) const;  // 0 if missing

    // An entry action on a timeline frame; a frame carries at most one.
    void entry(int frame, Action fn);
    // Where the playhead goes on after a frame, straight away (a transition's
    // end moving it, or playing on across a scene's end), so that what looks
    // ahead sees the screen that comes next; 0 for a frame that leads nowhere.
    void leadsTo(int frame, int target) { leads_[frame] = target; }
    int leadOf(int frame) const {
        auto it = leads_.find(frame);
        return it == leads_.end() ? 0 : it->second;
    }
    Placement& place(ElementKind kind, std::string name, int first, int last, ElementInit init,
                     int depth = 0) {
        return root.place(kind, std::move(name), first, last, std::move(init), depth);
    }

    ClipType& clipType(const std::string& name);  // creates on first use
    const ClipType* findClipType(const std::string& name) const;

private:
    mutable std::vector<int> sceneIndex_;
    std::unordered_map<int, int> leads_;
};

}  // namespace tv
