/*
 * Turns asset files into shared PCM clips. Load looks in a process-wide cache keyed by the path as
 * it was asked for, and otherwise reads the file and hands its bytes to Decode, which picks a
 * decoder from the bytes rather than the extension. Decode ends in Create, so files and hand-made
 * samples pass the same layout check. The cache holds a reference to each loaded clip and nothing
 * here drops one.
 */
#include "platform/audio/AudioClip.h"

#include <unordered_map>

#include "platform/audio/ClipDecoders.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace rt {
namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && std::string_view(s).substr(s.size() - tail.size()) == tail;
}

[[maybe_unused]] const bool kRegistered = [] {
    AssetLoaders::Register(typeid(AudioClip), [](const std::string& path) -> std::shared_ptr<void> { return AudioClip::Load(path); });
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> samples, int channels, int frequency) {
    // At least one whole frame is required, so Length() is above zero: 3 stereo samples are
    // refused, 4 make 2 frames.
    if ((channels != 1 && channels != 2) || frequency <= 0 || samples.size() < static_cast<size_t>(channels) ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("Audio clip '" + name + "': needs 1 or 2 channels, a sample rate and whole sample frames");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_samples = std::move(samples);
    clip->_channels = channels;
    clip->_frequency = frequency;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, const std::string& name) {
    DecodedSound sound;
    std::string error;
    bool ok = false;
    if (IsWav(bytes)) ok = DecodeWav(bytes, sound, error);
    else if (IsOgg(bytes)) ok = DecodeOgg(bytes, sound, error);
    else error = "neither a WAV nor an Ogg Vorbis file";
    if (!ok) {
        Log::Error("Audio clip '" + name + "': " + error);
        return nullptr;
    }
    return Create(name, std::move(sound.samples), sound.channels, sound.frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (const auto it = Cache().find(path); it != Cache().end()) return it->second;
    std::vector<std::string> candidates;
    if (EndsWith(path, ".ogg") || EndsWith(path, ".wav")) candidates = {path};
    else candidates = {path + ".ogg", path + ".wav"};
    for (const std::string& file : candidates) {
        std::string bytes;
        if (!ReadAssetText(file, bytes)) continue;
        auto clip = Decode(bytes, file);
        // A file that exists but does not decode ends the search: a broken Saw.ogg gives null even
        // with a good Saw.wav beside it.
        if (!clip) return nullptr;
        // Decode used the file name for its messages; the clip keeps the asked path, so
        // "Sounds/Saw" and "Sounds/Saw.ogg" become two entries with separate clips.
        clip->_name = path;
        Cache()[path] = clip;
        return clip;
    }
    Log::Error("Audio clip '" + path + "' not found under " + AssetRoot());
    return nullptr;
}

}  // namespace rt
