// Which addresses may leave the app: web and store addresses (http, https,
// market) with a host, holding no control character, white space or newline.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Why `url` may not be opened, or nothing when it may.
std::optional<std::string> linkRefusal(std::string_view url);

}  // namespace tv
