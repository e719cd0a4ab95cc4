#pragma once
// Plays one of several clips (hits, cracks, screams) and records each play for replays.
#include <string>
#include <vector>

#include "audio/TimeScaleDependedAudio.h"
#include "platform/audio/AudioClip.h"

namespace rt {

class RandomAudio : public TimeScaleDependedAudio {
    RT_COMPONENT(RandomAudio)
public:
    void Fields(FieldVisitor& v) override {
        TimeScaleDependedAudio::Fields(v);
        v("Clips", Clips);
    }
    void Handlers(HandlerList& h) override { h.Add("Play", this, &RandomAudio::Play); }
    void Start() override;

    void Play(float volumeScale);

    std::vector<AssetRef<AudioClip>> Clips;

private:
    std::string _path;
};

}  // namespace rt
