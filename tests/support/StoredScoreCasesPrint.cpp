// Prints the stored-score table as JSON, one case a line, every byte string
// as an array of byte values, for the browser's run of the same table.
#include <cstdio>
#include <optional>
#include <string>

#include "StoredScoreCases.h"

namespace {

std::string bytes(const std::optional<std::string>& s) {
    if (!s) return "null";
    std::string out = "[";
    for (size_t i = 0; i < s->size(); ++i) out += (i ? "," : "") + std::to_string(static_cast<unsigned char>((*s)[i]));
    return out + "]";
}

}  // namespace

int main() {
    for (const tv::testing::StoredScoreCase& c : tv::testing::storedScoreCases())
        std::printf("{\"name\":\"%s\",\"stored\":%s,\"menuText\":%s,\"stars\":%d,\"after\":%s,\"removedWhileRunning\":%s}\n",
                    c.name, bytes(c.stored).c_str(), bytes(c.menuText).c_str(), c.stars, bytes(c.after).c_str(),
                    c.removedWhileRunning ? "true" : "false");
    return 0;
}
