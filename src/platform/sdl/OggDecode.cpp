/*
 * Decodes Ogg Vorbis through libvorbisfile into interleaved 16-bit frames. openOgg() wraps an
 * asset stream in an OggStream, whose static callbacks let the library read, seek and tell on it.
 * readFrames() pulls from an open stream until it ends or a limit is reached, and decodeOgg()
 * chains the two to fill a whole Pcm.
 */
#include "platform/sdl/OggDecode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <vector>

namespace tv::sdl {

namespace {

class OggStream : public SoundStream {
public:
    ~OggStream() override {
        // Only a successful ov_open_callbacks leaves something to clear. This runs before file_ is
        // destroyed, so the library's source is still alive.
        if (open_) ov_clear(&vf_);
    }
    bool open(std::unique_ptr<AssetStream> file) {
        file_ = std::move(file);
        // With no close callback the library leaves the stream alone; file_ owns it.
        const ov_callbacks io{&readIo, &seekIo, nullptr, &tellIo};
        if (ov_open_callbacks(file_.get(), &vf_, nullptr, 0, io) != 0) return false;
        open_ = true;
        vorbis_info* info = ov_info(&vf_, -1);
        if (!info || info->channels < 1 || info->rate <= 0) return false;
        channels = info->channels >= 2 ? 2 : 1;
        rate = int(info->rate);
        ogg_int64_t total = ov_pcm_total(&vf_, -1);
        // An unknown length comes back negative and is kept as 0, for which readFrames() starts
        // with its minimum buffer.
        frames = total > 0 ? size_t(total) : 0;
        return true;
    }
    size_t read(int16_t* out, size_t maxFrames) override {
        size_t done = 0;
        while (done < maxFrames) {
            float** chans = nullptr;
            int section = 0;
            long got = ov_read_float(&vf_, &chans, int(std::min<size_t>(maxFrames - done, 4096)), &section);
            // A hole is a gap in the data that decoding can continue past; any other negative
            // result ends the read as the end of the file does.
            if (got == OV_HOLE) continue;
            if (got <= 0) break;
            for (long i = 0; i < got; ++i) {
                *out++ = Pcm::quantise(chans[0][i]);
                if (channels == 2) *out++ = Pcm::quantise(chans[1][i]);
            }
            done += size_t(got);
        }
        return done;
    }

private:
    static size_t readIo(void* out, size_t size, size_t count, void* file) {
        if (size == 0) return 0;
        // Counts whole items as fread does: 10 bytes read at size 4 report 2.
        return static_cast<AssetStream*>(file)->read(out, size * count) / size;
    }
    static int seekIo(void* file, ogg_int64_t offset, int whence) {
        auto* s = static_cast<AssetStream*>(file);
        ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s->tell()) : ogg_int64_t(s->size());
        ogg_int64_t to = base + offset;
        // A target before the start is refused before the cast could turn it into a huge unsigned
        // offset.
        return to >= 0 && s->seek(uint64_t(to)) ? 0 : -1;
    }
    static long tellIo(void* file) { return long(static_cast<AssetStream*>(file)->tell()); }

    std::unique_ptr<AssetStream> file_;
    OggVorbis_File vf_{};
    bool open_ = false;
};

}  // namespace

std::unique_ptr<SoundStream> openOgg(std::unique_ptr<AssetStream> file) {
    if (!file) return nullptr;
    auto s = std::make_unique<OggStream>();
    if (!s->open(std::move(file))) return nullptr;
    return s;
}

size_t readFrames(SoundStream& in, std::vector<int16_t>& out, size_t limit) {
    const size_t ch = size_t(in.channels);
    out.resize((limit ? limit : std::max<size_t>(in.frames, 1024)) * ch);
    size_t have = 0;
    for (;;) {
        // Only a read of 0 marks the end, so without a limit a full buffer doubles even when the
        // file is exactly as long as declared: 2000 frames grow to 4000, then are cut back to
        // 2000.
        if (have * ch == out.size()) {
            if (limit) break;
            out.resize(out.size() * 2);  // longer than the file declared
        }
        size_t got = in.read(out.data() + have * ch, out.size() / ch - have);
        if (got == 0) break;
        have += got;
    }
    out.resize(have * ch);
    return have;
}

std::shared_ptr<const Pcm> decodeOgg(std::unique_ptr<AssetStream> file) {
    std::unique_ptr<SoundStream> s = openOgg(std::move(file));
    if (!s) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = s->channels;
    pcm->rate = s->rate;
    if (readFrames(*s, pcm->samples, 0) == 0) return nullptr;
    // The samples may still sit in that larger buffer, so the spare capacity is given back.
    pcm->samples.shrink_to_fit();
    return pcm;
}

}  // namespace tv::sdl
