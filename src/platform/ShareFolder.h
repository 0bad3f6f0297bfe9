// A folder the grown-up can reach outside the app, for voice packs.
#pragma once

#include <cstddef>
#include <string>

namespace tv {

class ShareFolder {
public:
    virtual ~ShareFolder() = default;
    // Writes the pack; `where` says where it went, or why it could not be written.
    virtual bool save(const std::string& fileName, const std::string& bytes, std::string& where) = 0;
    // Asked: the grown-up is choosing the file (a browser's picker); the pack
    // is read on the next call.
    enum class Load { Ok, Missing, TooLarge, Unreadable, Asked };
    // Reads the pack of that name when it is at most `maxBytes` long; `where`
    // says where it was looked for.
    virtual Load load(const std::string& fileName, size_t maxBytes, std::string& bytes, std::string& where) = 0;
    // Where the grown-up finds the packs, for the area's hint line; empty: the
    // home folder, in the words of the language shown.
    virtual std::string place() const { return {}; }
};

}  // namespace tv
