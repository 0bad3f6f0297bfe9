// The faces' line metrics read from their files, against the text library
// that draws the desktop's lines: the page puts its baselines and lines apart
// by these figures, so they must be the library's own at every size.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <sstream>

#include "platform/portable/Bundle.h"
#include "platform/portable/FaceMetrics.h"
#include "platform/portable/FontFiles.h"

using namespace tv;

namespace {

// A face with a path on disk is read from there, otherwise from the bundle. The result is empty
// when neither gives bytes, and the tests skip on that.
std::string faceBytes(Font face) {
    const FaceFile file = findFace(face, defaultAssets().get());
    if (!file.path.empty()) {
        std::ifstream in(file.path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    return file.bundled.empty() ? std::string() : defaultAssets()->readAll(file.bundled).value_or("");
}

}  // namespace

TEST(FaceMetrics, AreTheTextLibrarysAtEverySize) {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    for (Font face : {Font::Latin, Font::Arabic, Font::Quran}) {
        SCOPED_TRACE(fontSource(face).file);
        const std::string bytes = faceBytes(face);
        // Skipping returns from the whole test, so the faces after a missing one are not compared
        // either.
        if (bytes.empty()) GTEST_SKIP() << "no font file for " << fontSource(face).file;
        const std::optional<FaceMetrics> m = FaceMetrics::read(bytes);
        ASSERT_TRUE(m.has_value());
        // The stream reads from bytes without copying, so bytes has to outlive f. The 1 makes the
        // font free the stream on closing; size 12 is replaced in the loop.
        TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 12);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        for (int px = 4; px <= 480; ++px) {
            ASSERT_EQ(TTF_SetFontSize(f, px), 0);
            const FaceMetrics::Line line = m->at(px);
            ASSERT_EQ(line.ascent, TTF_FontAscent(f)) << px << " px";
            ASSERT_EQ(line.lineSkip, TTF_FontLineSkip(f)) << px << " px";
        }
        TTF_CloseFont(f);
    }
}

TEST(FaceMetrics, RefuseAFileWithoutItsHeaders) {
    const std::string latin = faceBytes(Font::Latin);
    if (latin.empty()) GTEST_SKIP() << "no Latin font";
    std::string noHhea = latin;
    // Entries take 16 bytes each after a 12-byte header, so their tags start at 12, 28, 44 and so
    // on. The replacement is as long as the tag, so the other offsets in the file still hold.
    for (size_t at = noHhea.find("hhea"); at != std::string::npos; at = noHhea.find("hhea", at + 1))
        if (at >= 12 && (at - 12) % 16 == 0) noHhea.replace(at, 4, "xxxx");  // its entry in the table list
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"the table list only", latin.substr(0, 12)},
        {"cut after the table list", latin.substr(0, 12 + 16 * 8)},
        {"no horizontal header", noHhea},
        {"not a font", std::string(4096, 'z')},
    };
    for (const Case& c : cases) EXPECT_FALSE(FaceMetrics::read(c.bytes).has_value()) << c.what;
    // The undamaged bytes must be accepted, or the refusals above would prove nothing.
    EXPECT_TRUE(FaceMetrics::read(latin).has_value());
}
