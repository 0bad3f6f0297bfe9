// Storage in a directory of the file system. Writes go to a temporary file in
// the same directory, flushed to the disk, that is then renamed over the old
// one, so a file always holds either its old or its new content, whenever the
// app is stopped. Only the standard library, plus the one flush call of each
// platform, so a port keeps the same discipline.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Storage.h"

namespace tv {

class DirectoryStorage : public Storage {
public:
    explicit DirectoryStorage(std::string dir);
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;
    FileState readPieces(const std::string& name,
                         const std::function<bool(std::string_view)>& piece) const override;
    bool write(const std::string& name, const std::string& content) override;
    bool remove(const std::string& name) override;
    std::string describe() const override { return dir_; }
    const std::string& dir() const { return dir_; }

private:
    std::filesystem::path path(const std::string& name) const;
    std::string dir_;
};

}  // namespace tv
