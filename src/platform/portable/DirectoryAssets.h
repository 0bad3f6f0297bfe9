// The bundle as a folder of files, read with the C library. Names stay inside
// the folder: one that climbs out of it ("..", a leading '/') is no file.
#pragma once

#include <string>

#include "platform/Assets.h"

namespace tv {

class DirectoryAssets : public AssetSource {
public:
    explicit DirectoryAssets(std::string dir) : dir_(std::move(dir)) {}
    std::vector<AssetEntry> list() const override;
    std::unique_ptr<AssetStream> open(const std::string& name) const override;
    std::string describe() const override { return "the folder " + dir_; }
    bool hasFolder(const std::string& name) const override;
    const std::string& dir() const { return dir_; }

    // Whether a bundle-relative name stays inside the bundle.
    static bool plainName(const std::string& name);

protected:
    // The file's full path for `name`; empty when the name is not plain.
    std::string pathOf(const std::string& name) const;

private:
    std::string dir_;
};

}  // namespace tv
