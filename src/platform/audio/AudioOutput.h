#pragma once
// Where the mix goes. Device: the machine's sound card. Loopback: mixed once per frame into a buffer
// that is then dropped (machines without sound, tests). Silent: nothing could be opened; sources
// keep their timing without a mixer.
namespace rt {

enum class AudioOutput { Device = 0, Loopback = 1, Silent = 2 };

const char* AudioOutputName(AudioOutput output);

}  // namespace rt
