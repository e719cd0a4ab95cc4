/*
 * Turns the bytes of a RIFF WAVE file into 16-bit samples. One walk over the chunks finds the
 * first format chunk and the first data chunk and keeps views into the input, without copying. The
 * header values are then checked in turn, and out is written only after the last check, so a
 * failed call leaves it as it was and puts the reason in error.
 */
#include <cstring>

#include "platform/audio/ClipDecoders.h"

namespace rt {
namespace {

// Builds the value byte by byte, so host byte order and alignment do not matter. Unsigned bytes
// keep values above 127 from being sign-extended. There is no bounds check: the caller must know
// that at + 4 bytes exist.
uint32_t ReadU32(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t ReadU16(std::string_view b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return uint16_t(p[0] | p[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool IsWav(std::string_view b) {
    return b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE";
}

bool DecodeWav(std::string_view b, DecodedSound& out, std::string& error) {
    if (!IsWav(b)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    std::string_view fmt, data;
    bool haveFmt = false, haveData = false;
    // Chunks are walked by the sizes they claim, never past the end of the file.
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const size_t size = ReadU32(b, at + 4);
        const size_t start = at + 8;
        const size_t avail = std::min(size, b.size() - start);
        if (id == "fmt " && !haveFmt) {
            fmt = b.substr(start, avail);
            haveFmt = true;
        } else if (id == "data" && !haveData) {
            // Streamed writers leave the size unset: take what the file holds.
            data = b.substr(start, avail);
            haveData = true;
        }
        // The loop condition keeps start within the file, so the subtraction cannot wrap.
        // Comparing before adding also keeps a huge claimed size from overflowing at.
        if (size > b.size() - start) break;
        // Chunks are padded to an even length: one of size 5 starting at 12 has its contents at 20
        // and the next chunk at 26.
        at = start + size + (size & 1);
    }
    // 16 bytes cover the fields read below, the last being two bytes at offset 14.
    if (!haveFmt || fmt.size() < 16) {
        error = "no format chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    uint16_t format = ReadU16(fmt, 0);
    const int channels = ReadU16(fmt, 2);
    const uint32_t rate = ReadU32(fmt, 4);
    const int blockAlign = ReadU16(fmt, 12);
    const int bits = ReadU16(fmt, 14);
    if (format == kFormatExtensible && fmt.size() >= 26) format = ReadU16(fmt, 24);  // first bytes of the sub-format GUID
    if (format != kFormatPcm) {
        error = "only PCM samples are supported (format " + std::to_string(format) + ")";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = "only mono and stereo are supported (" + std::to_string(channels) + " channels)";
        return false;
    }
    if (bits != 8 && bits != 16) {
        error = "only 8- and 16-bit samples are supported (" + std::to_string(bits) + " bits)";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "sample rate out of range (" + std::to_string(rate) + ")";
        return false;
    }
    // Also guards the division below: with the channels and bits accepted so far, blockAlign can
    // only be 1, 2 or 4.
    if (blockAlign != channels * bits / 8) {
        error = "block size does not match channels and bits";
        return false;
    }
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frames = data.size() / static_cast<size_t>(blockAlign);
    if (frames == 0) {
        error = "no samples";
        return false;
    }
    // The limit counts samples over both channels, not frames.
    if (frames * channels > kMaxClipSamples) {
        error = "too long";
        return false;
    }
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    out.samples.resize(frames * channels);
    // For 8-bit input, byte 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    if (bits == 16) {
        for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(ReadU16(data, i * 2));
    } else {
        // 8-bit WAV samples are unsigned around 128.
        for (size_t i = 0; i < out.samples.size(); ++i)
            out.samples[i] = static_cast<int16_t>((static_cast<unsigned char>(data[i]) - 128) * 256);
    }
    return true;
}

}  // namespace rt
