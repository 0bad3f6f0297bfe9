// Voice packs in a directory of the file system: the user's home folder on a
// desktop, a test's own directory headless.
#pragma once

#include <string>

#include "platform/ShareFolder.h"

namespace tv {

class DirectoryShareFolder : public ShareFolder {
public:
    explicit DirectoryShareFolder(std::string dir) : dir_(std::move(dir)) {}
    bool save(const std::string& fileName, const std::string& bytes, std::string& where) override;
    Load load(const std::string& fileName, size_t maxBytes, std::string& bytes, std::string& where) override;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace tv
