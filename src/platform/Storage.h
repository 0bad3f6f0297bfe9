// The app's private storage directory.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tv {

// What reading a file found: none there, its content, or a file that is there
// but cannot be read (no permission, not a regular file, a read error).
enum class FileState { Missing, Read, Unreadable };

// A change the storage took at once but could not carry out after all: a
// browser's database can refuse a transaction well after the write returned.
// By the time anyone hears of it, the file is again as the storage holds it.
struct LateRefusal {
    std::string name;
    bool removal = false;  // a removal refused (the file is still there), else a write
    std::string reason;
};

class Storage {
public:
    virtual ~Storage() = default;
    // The most `read` gives of one file: a larger one reads as nothing (it is
    // there but cannot be read). `readPieces` streams any size in bounded pieces.
    static constexpr size_t kMaxRead = 1 << 20;
    virtual bool exists(const std::string& name) const = 0;
    // The whole content of a regular file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Reads a file in pieces, handing each to `piece` in order; `piece` returns
    // false to stop early. Tells a missing file from one that cannot be read.
    virtual FileState readPieces(const std::string& name,
                                 const std::function<bool(std::string_view)>& piece) const {
        if (!exists(name)) return FileState::Missing;
        auto text = read(name);
        if (!text) return FileState::Unreadable;
        piece(*text);
        return FileState::Read;
    }
    // Replaces the file's content as one step: readers see the old or the new text.
    virtual bool write(const std::string& name, const std::string& content) = 0;
    // Deletes the file; true when it is gone afterwards.
    virtual bool remove(const std::string& name) {
        (void)name;
        return false;
    }
    virtual std::string describe() const = 0;

    // Who hears of late refusals: one listener; an empty function stops it.
    using RefusalListener = std::function<void(const LateRefusal&)>;
    void onLateRefusal(RefusalListener listener) { lateRefusal_ = std::move(listener); }
    // Who hears of late refusals of one file, besides the listener above: one
    // per file name; an empty function stops it.
    void onLateRefusalOf(const std::string& name, RefusalListener listener) {
        if (listener) fileListeners_[name] = std::move(listener);
        else fileListeners_.erase(name);
    }

protected:
    // `read` through `readPieces`, bounded by kMaxRead before anything past it is held.
    std::optional<std::string> readWhole(const std::string& name) const {
        std::string out;
        bool tooLarge = false;
        FileState s = readPieces(name, [&](std::string_view piece) {
            tooLarge = out.size() + piece.size() > kMaxRead;
            if (!tooLarge) out.append(piece);
            return !tooLarge;
        });
        if (s != FileState::Read || tooLarge) return std::nullopt;
        return out;
    }
    // A storage whose changes can fail after they returned calls this once
    // the file is back as it holds it.
    void refusedLater(const LateRefusal& r) const {
        if (lateRefusal_) lateRefusal_(r);
        if (auto it = fileListeners_.find(r.name); it != fileListeners_.end()) it->second(r);
    }

private:
    RefusalListener lateRefusal_;
    std::map<std::string, RefusalListener> fileListeners_;
};

}  // namespace tv
