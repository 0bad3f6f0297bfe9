// Every art key a document names: its root timeline, its library clips'
// placements and their per-frame pictures.
#pragma once

#include <set>
#include <string>

#include "engine/Document.h"

namespace tv {

std::set<std::string> artKeys(const Document& doc);

}  // namespace tv
