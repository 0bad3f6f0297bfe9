#include "learning/LearningScreens.h"

namespace tv {

void installLearning(App& app) { app.own(std::make_unique<LearningScreens>(app)); }

}  // namespace tv
