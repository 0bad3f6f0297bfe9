#include "platform/sdl/OggDecode.h"

#include <vorbis/vorbisfile.h>

#include <cmath>

namespace tv::sdl {

void resample(Pcm& pcm, int fromRate, int toRate) {
    if (fromRate <= 0 || toRate <= 0 || fromRate == toRate || pcm.frames() == 0) return;
    const size_t ch = size_t(pcm.channels);
    const size_t inFrames = pcm.frames();
    const double step = double(fromRate) / double(toRate);
    const size_t outFrames = size_t(std::floor(double(inFrames - 1) / step)) + 1;
    std::vector<float> out(outFrames * ch);
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = double(f) * step;
        size_t i = size_t(pos);
        double t = pos - double(i);
        size_t j = std::min(i + 1, inFrames - 1);
        for (size_t c = 0; c < ch; ++c)
            out[f * ch + c] = float((1.0 - t) * pcm.samples[i * ch + c] + t * pcm.samples[j * ch + c]);
    }
    pcm.samples.swap(out);
}

std::shared_ptr<const Pcm> decodeOgg(const std::string& path, int rate) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return nullptr;
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1) {
        ov_clear(&vf);
        return nullptr;
    }
    auto pcm = std::make_shared<Pcm>();
    const int srcChannels = info->channels;
    pcm->channels = srcChannels >= 2 ? 2 : 1;
    const int srcRate = int(info->rate);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) pcm->samples.reserve(size_t(total) * size_t(pcm->channels));
    for (;;) {
        float** chans = nullptr;
        int section = 0;
        long got = ov_read_float(&vf, &chans, 4096, &section);
        if (got == OV_HOLE) continue;
        if (got <= 0) break;
        for (long i = 0; i < got; ++i) {
            pcm->samples.push_back(chans[0][i]);
            if (pcm->channels == 2) pcm->samples.push_back(chans[1][i]);
        }
    }
    ov_clear(&vf);
    if (pcm->samples.empty()) return nullptr;
    resample(*pcm, srcRate, rate);
    return pcm;
}

}  // namespace tv::sdl
