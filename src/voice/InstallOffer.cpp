/*
 * Turns the host's install offer into one line of text; only the Prompt case also calls install(),
 * and None leaves the switch for the general text at the end.
 */
#include "voice/InstallOffer.h"

#include "content/Texts.h"

namespace tv {

std::string offerInstall(App& app) {
    switch (app.host().installOffer()) {
        case AppHost::InstallOffer::Prompt:
            app.host().install();
            return tr("install.prompted");
        case AppHost::InstallOffer::Manual: return tr("install.manual");
        case AppHost::InstallOffer::Installed: return tr("install.installed");
        case AppHost::InstallOffer::None: break;
    }
    return tr("install.program");
}

}  // namespace tv
