// The table of texts of each language, for the list of languages.
#pragma once

#include <span>

#include "content/Texts.h"

namespace tv {

std::span<const TextRow> indonesianTexts();
std::span<const TextRow> englishTexts();

}  // namespace tv
