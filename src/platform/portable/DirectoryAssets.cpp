/*
 * Serves the bundle's files from a folder on disk. A lookup turns a bundle-relative name into a
 * path through pathOf(), which gives an empty string for a refused name, so its callers test for
 * that before they touch the disk. Listing walks the tree instead and gives names relative to its
 * root.
 */
#include "platform/portable/DirectoryAssets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace tv {

namespace {

// Owns the handle it is given and closes it when destroyed; the size is the one measured before
// the file was opened.
class FileStream : public AssetStream {
public:
    FileStream(std::FILE* f, uint64_t size) : f_(f), size_(size) {}
    ~FileStream() override { std::fclose(f_); }
    uint64_t size() const override { return size_; }
    size_t read(void* out, size_t n) override { return std::fread(out, 1, n, f_); }
    // The end itself is a valid position: in a 10-byte file 10 is accepted, while 11 is refused
    // and the position stays put.
    bool seek(uint64_t pos) override { return pos <= size_ && std::fseek(f_, long(pos), SEEK_SET) == 0; }
    uint64_t tell() const override {
        long at = std::ftell(f_);
        return at < 0 ? 0 : uint64_t(at);
    }

private:
    std::FILE* f_;
    uint64_t size_;
};

}  // namespace

bool DirectoryAssets::plainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The `<=` makes a trailing slash show as an empty last part: "a/" yields "a", then start is
    // 2, the size, and the empty part is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return name.find('\0') == std::string::npos;
}

std::string DirectoryAssets::pathOf(const std::string& name) const {
    if (dir_.empty() || !plainName(name)) return {};
    return dir_ + "/" + name;
}

bool DirectoryAssets::hasFolder(const std::string& name) const {
    const std::string path = pathOf(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::vector<AssetEntry> DirectoryAssets::list() const {
    std::vector<AssetEntry> out;
    std::error_code ec;
    if (dir_.empty() || !std::filesystem::is_directory(dir_, ec)) return out;
    const std::filesystem::path root(dir_);
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        uint64_t bytes = it->file_size(ec);
        out.push_back({std::filesystem::relative(it->path(), root, ec).generic_string(), ec ? 0 : bytes});
    }
    // Directory iteration has no defined order, so sorting keeps the list the same from run to
    // run.
    std::sort(out.begin(), out.end(), [](const AssetEntry& a, const AssetEntry& b) { return a.name < b.name; });
    return out;
}

std::unique_ptr<AssetStream> DirectoryAssets::open(const std::string& name) const {
    const std::string path = pathOf(name);
    if (path.empty()) return nullptr;
    std::error_code ec;
    // Opening a folder for reading can succeed on some systems, so folders are turned away here.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return nullptr;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    return std::make_unique<FileStream>(f, size);
}

}  // namespace tv
