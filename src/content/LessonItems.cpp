#include "content/LessonContent.h"

namespace tv {

namespace {
constexpr LessonItemDef kItems[] = {
    {"", "", "", "", 0, VoiceKind::W, "", "", 0, ""},  // placeholder row, replaced by the lesson content
};
}  // namespace

std::span<const LessonItemDef> lessonItems() { return std::span<const LessonItemDef>(kItems, 0); }

}  // namespace tv
