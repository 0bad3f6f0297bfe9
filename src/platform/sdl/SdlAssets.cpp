/*
 * Bridges AssetStream and SDL_RWops in both directions. SdlAssets::open() wraps a file opened by
 * SDL in an RwStream, while rwopsOf() builds an SDL_RWops whose callbacks forward to the stream
 * kept in its hidden data. Either wrapper owns what it wraps and frees it when it is destroyed or
 * closed.
 */
#include "platform/sdl/SdlAssets.h"

namespace tv::sdl {

namespace {

class RwStream : public AssetStream {
public:
    RwStream(SDL_RWops* rw, uint64_t size) : rw_(rw), size_(size) {}
    ~RwStream() override { SDL_RWclose(rw_); }
    uint64_t size() const override { return size_; }
    size_t read(void* out, size_t n) override { return SDL_RWread(rw_, out, 1, n); }
    // Seeking exactly to the end is allowed; beyond it the call fails and the position stays.
    bool seek(uint64_t pos) override { return pos <= size_ && SDL_RWseek(rw_, Sint64(pos), RW_SEEK_SET) >= 0; }
    uint64_t tell() const override {
        Sint64 at = SDL_RWtell(rw_);
        return at < 0 ? 0 : uint64_t(at);
    }

private:
    SDL_RWops* rw_;
    uint64_t size_;
};

AssetStream* streamOf(SDL_RWops* rw) { return static_cast<AssetStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL rwSize(SDL_RWops* rw) { return Sint64(streamOf(rw)->size()); }

Sint64 SDLCALL rwSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    AssetStream* s = streamOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->tell()) : Sint64(s->size());
    Sint64 to = base + offset;
    // SDL_SetError returns -1, which is also how a seek reports failure.
    if (to < 0 || !s->seek(uint64_t(to))) return SDL_SetError("seek outside the file");
    return to;
}

size_t SDLCALL rwRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    return streamOf(rw)->read(out, size * count) / size;
}

// The stream is read-only, so a write reports no items written.
size_t SDLCALL rwWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int SDLCALL rwClose(SDL_RWops* rw) {
    // The stream's pointer is stored inside `rw`, so it must be used before `rw` is freed.
    delete streamOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::unique_ptr<AssetStream> SdlAssets::open(const std::string& name) const {
    const std::string path = pathOf(name);
    if (path.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) {
        // No RwStream owns the handle yet, so it is closed here.
        SDL_RWclose(rw);
        return nullptr;
    }
    return std::make_unique<RwStream>(rw, uint64_t(size));
}

SDL_RWops* rwopsOf(std::unique_ptr<AssetStream> stream) {
    if (!stream) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    // The unique_ptr still holds the stream here and frees it; ownership passes only at release()
    // below.
    if (!rw) return nullptr;
    rw->size = rwSize;
    rw->seek = rwSeek;
    rw->read = rwRead;
    rw->write = rwWrite;
    rw->close = rwClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = stream.release();
    return rw;
}

}  // namespace tv::sdl
