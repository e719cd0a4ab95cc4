/*
 * Picks a random clip for each Play, layers it on the source as a one-shot, and records the play
 * under the object path that Start looks up.
 */
#include "audio/RandomAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "ragdoll/EffectEvents.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(RandomAudio)

void RandomAudio::Start() { _path = ReplayManager::GetObjectPath(GetGameObject()); }

void RandomAudio::Play(float volumeScale) {
    AudioSource* source = Audio();
    if (source && !Clips.empty()) {
        // The upper bound is exclusive, so an empty list would leave no valid index.
        const AssetRef<AudioClip>& clip = Clips[Random::Range(0, static_cast<int>(Clips.size()))];
        if (clip) source->PlayOneShot(clip.Shared(), volumeScale);
    }
    // Recorded even when nothing sounded; a scale of 0.5 is written as "0.500000".
    RecordEvent(_path, "Play", std::to_string(volumeScale));
}

}  // namespace rt
