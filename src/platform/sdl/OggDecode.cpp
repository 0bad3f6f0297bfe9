#include "platform/sdl/OggDecode.h"

#include <vorbis/vorbisfile.h>

namespace tv::sdl {

std::shared_ptr<const Pcm> decodeOgg(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return nullptr;
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate <= 0) {
        ov_clear(&vf);
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = info->channels >= 2 ? 2 : 1;
    pcm->rate = int(info->rate);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) pcm->samples.reserve(size_t(total) * size_t(pcm->channels));
    for (;;) {
        float** chans = nullptr;
        int section = 0;
        long got = ov_read_float(&vf, &chans, 4096, &section);
        if (got == OV_HOLE) continue;
        if (got <= 0) break;
        if (pcm->channels == 2) {
            for (long i = 0; i < got; ++i) {
                pcm->samples.push_back(Pcm::quantise(chans[0][i]));
                pcm->samples.push_back(Pcm::quantise(chans[1][i]));
            }
        } else {
            for (long i = 0; i < got; ++i) pcm->samples.push_back(Pcm::quantise(chans[0][i]));
        }
    }
    ov_clear(&vf);
    if (pcm->samples.empty()) return nullptr;
    pcm->samples.shrink_to_fit();
    return pcm;
}

}  // namespace tv::sdl
