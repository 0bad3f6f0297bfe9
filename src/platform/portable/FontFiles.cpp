/*
 * Finds a font file for each face by probing fixed paths on this machine, then the bundle, then
 * the paths of substitute faces. findFace() ties the steps together and fills one field of its
 * result at most: a disk path or a bundle-relative name.
 */
#include "platform/portable/FontFiles.h"

#include <filesystem>
#include <initializer_list>

namespace tv {

const FontSource& fontSource(Font face) {
    // The face's integer value is the index, so the entries must stay in the order of the Font
    // values, one for each.
    static const FontSource sources[] = {
        {"Andika-Regular.ttf", "fonts-sil-andika"},
        {"Amiri-Regular.ttf", "fonts-hosny-amiri"},
        {"AmiriQuran.ttf", "fonts-hosny-amiri"},
    };
    return sources[int(face)];
}

static std::string firstFile(std::initializer_list<const char*> paths) {
    std::error_code ec;
    // The order of the paths is the order of preference; the error_code overload makes a path that
    // cannot be examined count as absent instead of throwing.
    for (const char* p : paths)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

std::string packagedFontFile(Font face) {
    std::string packaged;
    switch (face) {
    case Font::Latin:
        packaged = firstFile({"/usr/share/fonts/truetype/andika/Andika-Regular.ttf"});
        break;
    case Font::Arabic:
        packaged = firstFile({"/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
                              "/usr/share/fonts/truetype/fonts-hosny-amiri/Amiri-Regular.ttf"});
        break;
    case Font::Quran:
        packaged = firstFile({"/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf",
                              "/usr/share/fonts/truetype/fonts-hosny-amiri/AmiriQuran.ttf"});
        break;
    }
    return packaged;
}

// Substitutes are tried only after the bundle. For the Quran face the regular Amiri comes before
// Scheherazade.
static std::string relatedFontFile(Font face) {
    switch (face) {
    case Font::Latin:
        return firstFile({"/usr/share/fonts/truetype/andika/AndikaNewBasic-R.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    case Font::Arabic:
        return firstFile({"/usr/share/fonts/truetype/scheherazade/Scheherazade-Regular.ttf",
                          "/usr/share/fonts/truetype/scheherazade/ScheherazadeNew-Regular.ttf"});
    case Font::Quran:
        return firstFile({"/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
                          "/usr/share/fonts/truetype/scheherazade/Scheherazade-Regular.ttf"});
    }
    return {};
}

FaceFile findFace(Font face, const AssetSource* bundle) {
    if (std::string p = packagedFontFile(face); !p.empty()) return {p, {}};
    const std::string copy = std::string("fonts/") + fontSource(face).file;
    // The bundle may be null, which skips this step. If the substitutes are missing too, both
    // fields end up empty and found() is false.
    if (bundle && bundle->size(copy)) return {{}, copy};
    // Neither the face nor a copy of it: a related face keeps the text readable.
    return {relatedFontFile(face), {}};
}

}  // namespace tv
