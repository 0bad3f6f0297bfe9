/*
 * Holds the written letters in memory and in a text file; load() must run before mark(), which
 * rewrites the whole file from memory.
 */
#include "learning/LettersWritten.h"

#include <sstream>

#include "content/LetterStrokes.h"

namespace tv {

void LettersWritten::load() {
    keys_.clear();
    unreadable_ = false;
    if (!storage_.exists(kFileName)) return;
    auto text = storage_.read(kFileName);
    if (!text) {
        unreadable_ = true;
        return;
    }
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (findLetterTrace(line)) keys_.insert(line);
    }
}

bool LettersWritten::mark(std::string_view key) {
    if (!findLetterTrace(key)) return false;
    keys_.insert(std::string(key));
    // The key stays in memory, so written() is true until the next load(), though nothing was
    // saved.
    if (unreadable_) return false;
    std::string out;
    for (const LetterTrace& t : letterTraces())
        if (written(t.key)) out += std::string(t.key) + "\n";
    return storage_.write(kFileName, out);
}

}  // namespace tv
