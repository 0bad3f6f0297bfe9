// The app's bundle as every part of it reads it: files by their
// bundle-relative names ("cues.tsv", "art/shell_bee_body.svg",
// "sounds/ba.ogg"), each with its size, read in order or from a position.
// A folder on a desktop, the packed bundle of a web page, a package's
// archive, a test's memory: the readers never know which, and never open a
// bundle file by its path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class AssetStream {
public:
    virtual ~AssetStream() = default;
    virtual uint64_t size() const = 0;
    // Up to `n` bytes from the current position into `out`; 0 at the end or on a fault.
    virtual size_t read(void* out, size_t n) = 0;
    // Moves to byte `pos` (at most the size); false when it cannot.
    virtual bool seek(uint64_t pos) = 0;
    virtual uint64_t tell() const = 0;
};

struct AssetEntry {
    std::string name;  // bundle-relative, '/' between folders
    uint64_t bytes = 0;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // Every file of the bundle, sorted by name.
    virtual std::vector<AssetEntry> list() const = 0;
    // The file `name`; null when the bundle has none. May be called from any thread.
    virtual std::unique_ptr<AssetStream> open(const std::string& name) const = 0;
    // Where the bundle is, for messages ("the folder /usr/share/tolvenira").
    virtual std::string describe() const = 0;
    // Whether the bundle has the folder `name` ("sounds"), empty or not; by
    // default, whether any file lies in it.
    virtual bool hasFolder(const std::string& name) const {
        const std::string prefix = name + "/";
        for (const AssetEntry& e : list())
            if (e.name.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }

    // The whole file; none when the bundle has no such file or it cannot be read whole.
    std::optional<std::string> readAll(const std::string& name) const {
        std::unique_ptr<AssetStream> s = open(name);
        if (!s) return std::nullopt;
        std::string bytes(size_t(s->size()), '\0');
        size_t have = 0;
        while (have < bytes.size()) {
            size_t got = s->read(bytes.data() + have, bytes.size() - have);
            if (got == 0) return std::nullopt;
            have += got;
        }
        return bytes;
    }
    // The file's size; none when the bundle has no such file.
    std::optional<uint64_t> size(const std::string& name) const {
        std::unique_ptr<AssetStream> s = open(name);
        if (!s) return std::nullopt;
        return s->size();
    }
};

}  // namespace tv
