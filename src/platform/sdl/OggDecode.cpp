/*
 * Turns Vorbis files into interleaved 16-bit samples. openOgg hands out a stream whose format is
 * settled on opening, and readFrames pulls from such a stream until its limit or the end, growing
 * the buffer as needed. decodeOgg joins the two to load a whole clip.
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
        // ov_clear runs only after a successful ov_fopen, which also covers a file that opens but
        // is then refused for its format.
        if (open_) ov_clear(&vf_);
    }
    bool open(const std::string& path) {
        if (ov_fopen(path.c_str(), &vf_) != 0) return false;
        open_ = true;
        vorbis_info* info = ov_info(&vf_, -1);
        if (!info || info->channels < 1 || info->rate <= 0) return false;
        channels = info->channels >= 2 ? 2 : 1;
        rate = int(info->rate);
        ogg_int64_t total = ov_pcm_total(&vf_, -1);
        frames = total > 0 ? size_t(total) : 0;
        return true;
    }
    size_t read(int16_t* out, size_t maxFrames) override {
        size_t done = 0;
        while (done < maxFrames) {
            float** chans = nullptr;
            int section = 0;
            long got = ov_read_float(&vf_, &chans, int(std::min<size_t>(maxFrames - done, 4096)), &section);
            // A hole is a gap in the data that libvorbisfile can read past, so the loop goes on;
            // zero is the end, and any other negative value ends the read with the frames it has.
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
    OggVorbis_File vf_{};
    bool open_ = false;
};

}  // namespace

std::unique_ptr<SoundStream> openOgg(const std::string& path) {
    auto s = std::make_unique<OggStream>();
    if (!s->open(path)) return nullptr;
    return s;
}

size_t readFrames(SoundStream& in, std::vector<int16_t>& out, size_t limit) {
    const size_t ch = size_t(in.channels);
    out.resize((limit ? limit : std::max<size_t>(in.frames, 1024)) * ch);
    size_t have = 0;
    for (;;) {
        // Without a limit a full buffer doubles before the end is known: 48000 declared frames
        // grow to 96000, the next read returns 0, and the final resize cuts back to 48000.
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

std::shared_ptr<const Pcm> decodeOgg(const std::string& path) {
    std::unique_ptr<SoundStream> s = openOgg(path);
    if (!s) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = s->channels;
    pcm->rate = s->rate;
    if (readFrames(*s, pcm->samples, 0) == 0) return nullptr;
    pcm->samples.shrink_to_fit();
    return pcm;
}

}  // namespace tv::sdl
