#pragma once

namespace rt {

// What a mixer voice takes from its audio source; gain is before a one-shot's scale.
struct VoiceSettings {
    float gain = 1;
    float pitch = 1;
    float pan = 0;  // -1 left .. 1 right
    bool loop = false;
    bool ignoreListenerPause = false;

    bool operator==(const VoiceSettings&) const = default;
};

}  // namespace rt
