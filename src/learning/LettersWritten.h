// Which letters the child has written on the tracing screen, kept between
// runs like the best scores: one small text file in the app's storage, the
// keys of the written letters ("alif", "ba") one a line, in the letter page's order.
#pragma once

#include <set>
#include <string>

#include "platform/Storage.h"

namespace tv {

class LettersWritten {
public:
    static constexpr const char* kFileName = "hurufditulis.txt";

    explicit LettersWritten(Storage& storage) : storage_(storage) {}

    // Reads the file afresh. Lines that name no letter are passed over.
    void load();
    bool written(std::string_view key) const { return keys_.count(std::string(key)) != 0; }
    size_t count() const { return keys_.size(); }
    // Marks a letter written and rewrites the file. A file that is there but
    // cannot be read is never written over; false when the file was not written.
    bool mark(std::string_view key);

private:
    Storage& storage_;
    std::set<std::string> keys_;
    bool unreadable_ = false;
};

}  // namespace tv
