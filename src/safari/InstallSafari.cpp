/*
 * Defines the safari clip types first, then creates the menu and both drives, whose constructors
 * place clips.
 */
#include "safari/SafariScenery.h"
#include "safari/SafariScreens.h"

namespace tv {

void installSafari(App& app) {
    safari::defineSafariClips(app.doc);
    app.own(std::make_unique<SafariMenu>(app));
    app.own(std::make_unique<LetterDrive>(app));
    app.own(std::make_unique<FathahDrive>(app));
}

}  // namespace tv
