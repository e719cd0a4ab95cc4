/*
 * Decodes a whole Ogg Vorbis file held in memory to 16-bit PCM with libvorbisfile. Read, Seek and
 * Tell let the library treat the bytes as a file, with Memory as the cursor. DecodeOgg opens the
 * stream, checks its layout and collects chunks until the end; `out` is written only on success.
 */
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstring>

#include "platform/audio/ClipDecoders.h"

namespace rt {
namespace {

struct Memory {
    std::string_view bytes;
    size_t at = 0;
};

size_t Read(void* dst, size_t size, size_t count, void* source) {
    auto& m = *static_cast<Memory*>(source);
    if (size == 0) return 0;
    // Whole items only, as with fread: with 10 bytes left, size 4 and count 5 copy 2 items and
    // move the cursor by 8. Seek keeps the cursor within the bytes, so the subtraction cannot
    // wrap.
    const size_t n = std::min(count, (m.bytes.size() - m.at) / size);
    std::memcpy(dst, m.bytes.data() + m.at, n * size);
    m.at += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m.at) : ogg_int64_t(m.bytes.size());
    const ogg_int64_t to = base + offset;
    // The end itself is a valid position, which the library seeks to when it measures the file. A
    // refused seek leaves the cursor where it was.
    if (to < 0 || to > ogg_int64_t(m.bytes.size())) return -1;
    m.at = static_cast<size_t>(to);
    return 0;
}

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

long Tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

}  // namespace

bool IsOgg(std::string_view b) { return b.size() >= 4 && b.substr(0, 4) == "OggS"; }

bool DecodeOgg(std::string_view bytes, DecodedSound& out, std::string& error) {
    Memory memory{bytes};
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    // From here on failures set this flag instead of returning, so that ov_clear below runs on
    // every path.
    bool ok = true;
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info ? info->channels : 0;
    const long rate = info ? info->rate : 0;
    if (channels != 1 && channels != 2) {
        error = "only mono and stereo are supported (" + std::to_string(channels) + " channels)";
        ok = false;
    } else if (rate < 1000 || rate > 384000) {
        error = "sample rate out of range (" + std::to_string(rate) + ")";
        ok = false;
    }
    std::vector<int16_t> samples;
    char chunk[8192];
    while (ok) {
        int section = 0;
        // Asks for signed 2-byte samples in the machine's byte order, so the chunk can be copied
        // straight into int16_t. The result counts bytes: 4096 are 2048 samples, or 1024 stereo
        // frames.
        const long got = ov_read(&file, chunk, sizeof chunk, kBigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: go on with what follows
        if (got < 0) {
            error = "damaged stream (" + std::to_string(got) + ")";
            ok = false;
            break;
        }
        // A chained file may change layout between sections, but a clip has a single channel count
        // and rate.
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != channels || now->rate != rate) {
            error = "chained streams with different layouts";
            ok = false;
            break;
        }
        const size_t n = static_cast<size_t>(got) / 2;
        // Checked before growing, so a long stream cannot outgrow the limit. It counts samples
        // over both channels: 15 minutes of stereo at 48000 Hz, or 30 of mono.
        if (samples.size() + n > kMaxClipSamples) {
            error = "too long";
            ok = false;
            break;
        }
        const size_t old = samples.size();
        samples.resize(old + n);
        std::memcpy(samples.data() + old, chunk, n * 2);
    }
    ov_clear(&file);
    if (!ok) return false;
    // Drops an incomplete last frame, which AudioClip::Create would refuse: 5 stereo samples
    // become 4.
    samples.resize(samples.size() - samples.size() % channels);
    if (samples.empty()) {
        error = "no samples";
        return false;
    }
    out.samples = std::move(samples);
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    return true;
}

}  // namespace rt
