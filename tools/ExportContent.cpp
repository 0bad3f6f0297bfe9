// Prints the content tables that the asset build needs, as tab-separated text.
//
//   tolvenira_export cues   one line per sound cue: name, family, Arabic text
//                           (empty for the non-speech cues)
//   tolvenira_export parts  the bundle's parts in fetch order ("part NAME"),
//                           then, for each line "art KEY", "cue NAME" or
//                           "face NAME" read from standard input, the same
//                           line with its part after a tab; fails naming the
//                           first that lies in no part
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "content/BundleParts.h"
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

int printParts() {
    for (const tv::BundlePart& p : tv::bundleParts())
        std::printf("part\t%.*s\n", static_cast<int>(p.name.size()), p.name.data());
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        const std::string kind = line.substr(0, space), name = space == std::string::npos ? "" : line.substr(space + 1);
        std::optional<std::string_view> part = kind == "art"    ? tv::partOfArt(name)
                                               : kind == "cue"  ? tv::partOfCue(name)
                                               : kind == "face" ? tv::partOfFace(name)
                                                                : std::nullopt;
        if (!part) {
            std::fprintf(stderr, "tolvenira_export: %s lies in no part of the bundle\n", line.c_str());
            return 1;
        }
        std::printf("%s\t%.*s\n", line.c_str(), static_cast<int>(part->size()), part->data());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "cues") == 0) return printCues();
    if (argc == 2 && std::strcmp(argv[1], "parts") == 0) return printParts();
    std::fprintf(stderr, "usage: %s cues|parts\n", argc > 0 ? argv[0] : "tolvenira_export");
    return 2;
}
