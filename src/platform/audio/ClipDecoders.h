#pragma once
// File formats of audio clips. Each fills interleaved 16-bit samples or explains in `error`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct DecodedSound {
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
};

bool IsWav(std::string_view bytes);
bool IsOgg(std::string_view bytes);
bool DecodeWav(std::string_view bytes, DecodedSound& out, std::string& error);
bool DecodeOgg(std::string_view bytes, DecodedSound& out, std::string& error);

// Longest sound a clip may hold; a header that claims more is refused rather than allocated.
inline constexpr size_t kMaxClipSamples = size_t(48000) * 2 * 60 * 15;

}  // namespace rt
