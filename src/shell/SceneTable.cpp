// The document's scenes, placed from the scene table.
#include "shell/App.h"
#include "content/SceneTable.h"

namespace tv {

void buildSceneTable(Document& doc) {
    doc.fps = 25;
    doc.width = 800;
    doc.height = 480;
    for (const SceneSpan& s : kScenes) doc.addScene(std::string(s.name), s.first, s.last);
}

}  // namespace tv
