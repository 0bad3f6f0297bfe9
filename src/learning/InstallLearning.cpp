/*
 * Creates two screen objects and passes their ownership to the app.
 */
#include "learning/LearningScreens.h"
#include "learning/TracingScreen.h"

namespace tv {

void installLearning(App& app) {
    app.own(std::make_unique<LearningScreens>(app));
    app.own(std::make_unique<TracingScreen>(app));
}

}  // namespace tv
