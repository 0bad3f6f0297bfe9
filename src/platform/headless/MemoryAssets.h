// A bundle held in memory: what the tests hand the app instead of a folder,
// and what a platform whose files arrive packed (a web page) serves from.
// It counts the files opened, so a test can see that every read came here.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <string>

#include "platform/Assets.h"

namespace tv {

class MemoryAssets : public AssetSource {
public:
    MemoryAssets() = default;
    // Every file of `from`, copied.
    static std::unique_ptr<MemoryAssets> copyOf(const AssetSource& from) {
        auto m = std::make_unique<MemoryAssets>();
        for (const AssetEntry& e : from.list())
            if (auto bytes = from.readAll(e.name)) m->put(e.name, std::move(*bytes));
        return m;
    }

    void put(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }

    std::vector<AssetEntry> list() const override {
        std::vector<AssetEntry> out;
        for (const auto& [name, bytes] : files_) out.push_back({name, bytes.size()});
        return out;
    }
    std::unique_ptr<AssetStream> open(const std::string& name) const override {
        auto it = files_.find(name);
        if (it == files_.end()) return nullptr;
        ++opened_;
        return std::make_unique<Stream>(it->second);
    }
    std::string describe() const override { return "the bundle in memory"; }

    size_t files() const { return files_.size(); }
    size_t opened() const { return opened_.load(); }  // files opened so far

private:
    class Stream : public AssetStream {
    public:
        explicit Stream(const std::string& bytes) : bytes_(bytes) {}
        uint64_t size() const override { return bytes_.size(); }
        size_t read(void* out, size_t n) override {
            n = std::min(n, bytes_.size() - at_);
            std::memcpy(out, bytes_.data() + at_, n);
            at_ += n;
            return n;
        }
        bool seek(uint64_t pos) override {
            if (pos > bytes_.size()) return false;
            at_ = size_t(pos);
            return true;
        }
        uint64_t tell() const override { return at_; }

    private:
        const std::string& bytes_;
        size_t at_ = 0;
    };
    std::map<std::string, std::string> files_;
    mutable std::atomic<size_t> opened_{0};
};

}  // namespace tv
