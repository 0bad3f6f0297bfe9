// The test programs and benchmarks use the bundle of their own build, or the
// one TOLVENIRA_ASSETS names (a build without a bundle of its own borrows one).
#include <cstdlib>

#include "platform/portable/Bundle.h"

namespace {

const bool kBundleChosen = [] {
    const char* env = std::getenv("TOLVENIRA_ASSETS");
    tv::setDefaultAssetDir(env && *env ? env : TOLVENIRA_DEV_BUNDLE);
    return true;
}();

}  // namespace
