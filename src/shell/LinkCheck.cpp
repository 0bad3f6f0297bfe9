/*
 * Tests characters, scheme and host in turn and returns the reason at the first failure;
 * App::openUrl logs it instead of opening the address.
 */
#include "shell/LinkCheck.h"

namespace tv {

std::optional<std::string> linkRefusal(std::string_view url) {
    for (char ch : url) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "it holds a control character, white space or a newline";
    }
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://", "market://"})
        if (url.substr(0, scheme.size()) == scheme) rest = url.substr(scheme.size());
    if (rest.data() == nullptr) return "only http, https and market addresses leave the app";
    // The host: the authority before any path, query or fragment, less its user and port.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The user goes first, since it may hold a colon too: "user:pw@:80" becomes ":80", an empty
    // host.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority.substr(0, authority.rfind(':'));
    if (host.empty()) return "it has no host";
    return std::nullopt;
}

}  // namespace tv
