// The Latin the child sees beside the Arabic, in the spelling of the language
// chosen now: lesson captions, letter names, quiz readings. The tables hold
// the Indonesian spelling; the other schemes are made from it and the Arabic.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/LessonContent.h"
#include "content/Texts.h"

namespace tv {

translit::Scheme currentScheme();

// A lesson item's bubble caption.
std::string shownCaption(const LessonItemDef& item);
std::string captionIn(const LessonItemDef& item, translit::Scheme scheme);
// A letter's name as a table spells it in Indonesian ("ALIF", "'ain"), in the
// current scheme: English names are written as names ("Alif", "Ṣad"), apart
// from the capitals of the stage 1 captions.
std::string shownLetterName(std::string_view letter, std::string_view indonesianName);
std::string letterNameIn(std::string_view letter, std::string_view indonesianName, translit::Scheme scheme);
// A Latin reading written for `arabic` (a quiz choice or prompt).
std::string shownReading(std::string_view latin, std::string_view arabic);

// A Latin text the tables above show in scheme `from`, as `to` shows it;
// nothing for any other text.
std::optional<std::string> latinIn(std::string_view shown, translit::Scheme from, translit::Scheme to);

}  // namespace tv
