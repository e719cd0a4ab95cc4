#pragma once
// A decoded sound: 16-bit PCM, mono or stereo. Loaded from assets/<path>.ogg or .wav and cached,
// so templates can name clips by path (AssetRef<AudioClip>).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class AudioClip {
public:
    // Interleaved samples; null (logged) when the layout is not one the mixer plays.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    // A whole WAV (PCM 8/16-bit) or Ogg Vorbis file; null with a logged error when it is neither or broken.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, const std::string& name);
    // "Sounds/Saw" finds assets/Sounds/Saw.ogg, then .wav; a path with its extension is taken as is.
    // The same path gives the same clip; a failure is logged and not cached.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Sample frames (one value per channel each).
    size_t Frames() const { return _samples.size() / static_cast<size_t>(_channels); }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_frequency); }
    const std::vector<int16_t>& Samples() const { return _samples; }

private:
    friend class Audio;
    AudioClip() = default;

    std::string _name;
    std::vector<int16_t> _samples;
    int _channels = 1;
    int _frequency = 0;
    // The mixer's copy of the samples, valid while the output that made it is open.
    mutable unsigned _buffer = 0;
    mutable uint64_t _bufferOutput = 0;
};

}  // namespace rt
