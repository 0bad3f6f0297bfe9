// Decoding Ogg Vorbis files of the bundle with libvorbisfile, read through
// the bundle's AssetSource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/portable/Mixer.h"

namespace tv::sdl {

// A sound file read a piece at a time: its format and length are known once
// it is open, its samples come in order, 16-bit and interleaved (mono, or the
// first two channels).
class SoundStream {
public:
    virtual ~SoundStream() = default;
    int channels = 1;   // 1 or 2
    int rate = 0;       // frames per second
    size_t frames = 0;  // the length the file declares
    // Writes up to `maxFrames` next frames to `out`; 0 at the end or on a fault.
    virtual size_t read(int16_t* out, size_t maxFrames) = 0;
};

// Reads the stream's next frames into `out`, interleaved: at most `limit` of them,
// or all that are left when `limit` is 0. `out` ends as long as what was read.
// Returns the number of frames read.
size_t readFrames(SoundStream& in, std::vector<int16_t>& out, size_t limit);

// Opens an Ogg Vorbis file (the stream is the decoder's from then on); null
// when there is no file or it cannot be read.
std::unique_ptr<SoundStream> openOgg(std::unique_ptr<AssetStream> file);

// Decodes a whole file into 16-bit samples at the file's own rate; null when
// there is no file, it cannot be read or it holds no sound.
std::shared_ptr<const Pcm> decodeOgg(std::unique_ptr<AssetStream> file);

}  // namespace tv::sdl
