// Prints the content tables that the asset build needs, as tab-separated text.
//
//   tolvenira_export cues   one line per sound cue: name, family, Arabic text
//                           (empty for the non-speech cues)
#include <cstdio>
#include <cstring>

#include "content/CueCatalogue.h"

namespace {

int printCues() {
    for (const tv::CueDef& c : tv::cueCatalogue()) {
        const std::string_view family = tv::cueFamilyName(c.family);
        std::printf("%.*s\t%.*s\t%.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                    static_cast<int>(family.size()), family.data(), static_cast<int>(c.arabic.size()), c.arabic.data());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "cues") == 0) return printCues();
    std::fprintf(stderr, "usage: %s cues\n", argc > 0 ? argv[0] : "tolvenira_export");
    return 2;
}
