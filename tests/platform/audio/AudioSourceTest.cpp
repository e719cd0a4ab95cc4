/*
 * Drives AudioSource components through engine frames of 0.02 s and compares what they report with
 * what OpenAL holds and what was mixed. Most tests use the loopback output set up by AudioScene,
 * where each tick leaves its mix in a buffer that can be measured; the last fixture switches to
 * silent output and checks that timing still holds. Setters are expected to reach a playing voice
 * at once, while fields written directly need a tick. Voices come from one pool in the shared
 * Audio object, and the listener's volume and pause are global, so AudioScene resets those two
 * before each test.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TemplateLoader.h"

namespace rt::test {
namespace {

// A failed OpenAL query leaves the variable untouched, so -1 shows up as a value that no gain or
// pitch check expects.
float SourceF(unsigned source, ALenum what) {
    ALfloat v = -1;
    alGetSourcef(source, what, &v);
    return v;
}

int SourceI(unsigned source, ALenum what) {
    ALint v = -1;
    alGetSourcei(source, what, &v);
    return v;
}

class AudioSourceTest : public AudioScene {
protected:
    // Every call makes a new game object with one stopped source. The reference lasts only as long
    // as that object.
    AudioSource& MakeSource(const std::shared_ptr<AudioClip>& clip, const std::string& name = "speaker") {
        auto& s = GameObject::Create(name)->AddComponent<AudioSource>();
        s.SetClip(clip);
        return s;
    }
};

TEST_F(AudioSourceTest, SettingsReachTheMixerSource) {
    struct Case {
        const char* name;
        float volume, pitch, pan;
        bool mute, loop;
        // What the OpenAL source must show after clamping: volume 1.7 ends as gain 1, pitch -1 as
        // 0 and pan -3 as x = -1. Mute gives gain 0 whatever the volume.
        float gain, alPitch, x;
    };
    const Case cases[] = {
        {"defaults", 1, 1, 0, false, false, 1, 1, 0},
        {"quiet and slow", 0.3f, 0.2f, 0, false, false, 0.3f, 0.2f, 0},
        {"menu background speed", 0.5f, 0.01f, 0, false, true, 0.5f, 0.01f, 0},
        {"paused game", 1, 0, 0, false, false, 1, 0, 0},
        {"fast engine", 1, 5, 0, false, false, 1, 5, 0},
        {"volume clamps", 1.7f, 1, 0, false, false, 1, 1, 0},
        {"negative pitch holds", 1, -1, 0, false, false, 1, 0, 0},
        {"muted", 0.8f, 1, 0, true, false, 0, 1, 0},
        {"pan right", 1, 1, 0.5f, false, false, 1, 1, 0.5f},
        {"pan clamps", 1, 1, -3, false, false, 1, 1, -1},
    };
    const auto clip = ToneClip(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& s = MakeSource(clip);
        s.Play();
        // Set while playing: the changes must reach the voice that already plays.
        s.SetVolume(c.volume);
        s.SetPitch(c.pitch);
        s.SetPanStereo(c.pan);
        s.SetMute(c.mute);
        s.SetLoop(c.loop);
        const unsigned src = s.NativeSource();
        // OpenAL has no source named 0, so the queries below would mean nothing.
        ASSERT_NE(src, 0u);
        EXPECT_FLOAT_EQ(SourceF(src, AL_GAIN), c.gain);
        EXPECT_FLOAT_EQ(SourceF(src, AL_PITCH), c.alPitch);
        EXPECT_EQ(SourceI(src, AL_LOOPING), c.loop ? AL_TRUE : AL_FALSE);
        ALfloat pos[3];
        alGetSourcefv(src, AL_POSITION, pos);
        EXPECT_NEAR(pos[0], c.x, 1e-6);
        // With a relative source the position is an offset from the listener, so x works as the
        // pan wherever the listener is.
        EXPECT_EQ(SourceI(src, AL_SOURCE_RELATIVE), AL_TRUE) << "2D: every source sits on the listener";
        EXPECT_TRUE(s.IsPlaying()) << "a muted or held source still plays";
        Destroy(&s.GetGameObject());
        // Destroy takes effect at the end of a frame; the tick lets this case's source go before
        // the next one starts.
        engine.Tick(0.02f);
    }
}

TEST_F(AudioSourceTest, FieldsWrittenWithoutSettersReachTheMixerByTheEndOfTheFrame) {
    AudioSource& s = MakeSource(ToneClip(1.0f));
    s.Play();
    // Tweens and replay curves write named float properties directly.
    FindFloatProperty(s, "volume").set(0.25f);
    FindFloatProperty(s, "pitch").set(0.5f);
    // Property writes bypass the setters, so the new values are only promised to the mixer once a
    // frame has run.
    engine.Tick(0.02f);
    EXPECT_FLOAT_EQ(SourceF(s.NativeSource(), AL_GAIN), 0.25f);
    EXPECT_FLOAT_EQ(SourceF(s.NativeSource(), AL_PITCH), 0.5f);
}

TEST_F(AudioSourceTest, PlayPauseStopAndTheEndOfTheClipOverFrames) {
    AudioSource& s = MakeSource(ToneClip(0.1f));
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    // The clip lasts five frames of 0.02 s, and three of them reach 0.06 s.
    engine.RunFrames(3, 0.02f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.06f, 0.002f);

    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    // Ten frames are 0.2 s, far more than the 0.04 s left, so a clip that ran on while paused
    // would have ended.
    engine.RunFrames(10, 0.02f);
    EXPECT_NEAR(s.Time(), 0.06f, 0.002f) << "a paused clip holds its place";
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    engine.RunFrames(1, 0.02f);
    EXPECT_NEAR(s.Time(), 0.08f, 0.002f);
    // 0.08 s plus two frames is 0.12 s, past the 0.1 s end.
    engine.RunFrames(2, 0.02f);
    EXPECT_FALSE(s.IsPlaying()) << "the clip ended by itself";
    EXPECT_EQ(Sound().VoiceCount(), 0) << "its voice went back to the pool";

    s.Play();
    engine.RunFrames(2, 0.02f);
    s.Play();  // restarts
    // Without the restart the time would still be 0.04 s.
    EXPECT_NEAR(s.Time(), 0.0f, 0.002f);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);

    s.SetTime(0.09f);  // before Play: where it starts
    s.Play();
    // 0.09 + 0.02 passes the end at 0.1 s. Had Play ignored the set time, the clip would be at
    // 0.02 s and still playing.
    engine.RunFrames(1, 0.02f);
    EXPECT_FALSE(s.IsPlaying());

    s.SetLoop(true);
    s.Play();
    // Twelve frames are 0.24 s, which wraps twice to 0.04 s. This also needs Play to begin at 0
    // again after the clip ran out: beginning at 0.09 would end at 0.03 s.
    engine.RunFrames(12, 0.02f);
    EXPECT_TRUE(s.IsPlaying()) << "a looping clip goes on";
    EXPECT_NEAR(s.Time(), 0.04f, 0.002f) << "and its time wraps";

    // A new clip stops the old one.
    s.SetClip(ToneClip(0.5f));
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, TheMixIsHeardWhileAClipPlaysAndSilentAfterStop) {
    AudioSource& s = MakeSource(ToneClip(2.0f));
    EXPECT_EQ(RunAndPeak(2), 0.0f);
    s.Play();
    EXPECT_GT(RunAndPeak(3), 0.1f);
    // Two values per stereo frame, with 0.5 added so that the cast rounds: at 48000 Hz this is
    // 1920 values.
    EXPECT_EQ(Sound().LastMix().size(), size_t(2 * Sound().MixFrequency() * 0.02 + 0.5)) << "one frame, stereo";
    s.Stop();
    EXPECT_EQ(RunAndPeak(1), 0.0f);

    s.Play();
    s.SetMute(true);
    // Muting leaves the voice running, so nothing has to be played again before the sound returns
    // below.
    EXPECT_EQ(RunAndPeak(2), 0.0f);
    s.SetMute(false);
    AudioListener::SetVolume(0);
    EXPECT_EQ(RunAndPeak(2), 0.0f) << "the listener's volume is over every source";
    AudioListener::SetVolume(1);
    EXPECT_GT(RunAndPeak(2), 0.1f);
}

TEST_F(AudioSourceTest, PanMovesAMonoClipBetweenTheSpeakers) {
    AudioSource& s = MakeSource(ToneClip(1.0f));
    // Runs one frame and takes the peak of each side. The mix is interleaved, left first, so the
    // loop steps by two.
    auto sides = [&] {
        engine.Tick(0.02f);
        float left = 0, right = 0;
        const auto& mix = Sound().LastMix();
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            left = std::max(left, std::fabs(mix[i]));
            right = std::max(right, std::fabs(mix[i + 1]));
        }
        return std::pair{left, right};
    };
    s.Play();
    const auto [cl, cr] = sides();
    EXPECT_NEAR(cl, cr, 0.02f * cl);
    s.SetPanStereo(1);
    sides();  // the mixer fades to a new pan over a few samples
    const auto [rl, rr] = sides();
    // A ratio rather than silence on the far side, so a little leakage is allowed; two silent
    // sides would fail.
    EXPECT_GT(rr, 4 * rl);
    s.SetPanStereo(-1);
    sides();
    const auto [ll, lr] = sides();
    EXPECT_GT(ll, 4 * lr);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAtTheirScale) {
    // The low amplitude leaves headroom: at volume 0.8 and scale 2 the peak is 0.2 * 0.8 * 2 =
    // 0.32, so clipping cannot hide the doubling.
    const auto clip = AudioClip::Create("quiet", Tone(1.0f, 22050, 1, 440, 0.2f), 1, 22050);
    AudioSource& s = MakeSource(clip);
    s.SetVolume(0.8f);
    s.Play();
    RunAndPeak(2);
    // The reference already contains the source's volume, so a one-shot should measure this value
    // times its scale alone. As with the one-shots below, the two frames before it are left out of
    // the measurement.
    const float full = RunAndPeak(3);
    s.Stop();

    for (const float scale : {0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        s.PlayOneShot(clip, scale);
        EXPECT_FALSE(s.IsPlaying()) << "one-shots are not the source's own clip";
        EXPECT_EQ(s.OneShotCount(), 1);
        RunAndPeak(2);
        EXPECT_NEAR(RunAndPeak(3), full * scale, 0.03f * full * scale) << "volume × scale; above 1 plays louder";
        // Also keeps this shot from adding to the peak measured for the next scale.
        s.Stop();
        EXPECT_EQ(s.OneShotCount(), 0) << "Stop ends one-shots too";
    }

    const auto blip = ToneClip(0.05f);
    s.PlayOneShot(blip, 1);
    s.PlayOneShot(blip, 1);
    s.Play();
    EXPECT_EQ(s.OneShotCount(), 2);
    // Four frames are 0.08 s, longer than the 0.05 s blips and far short of the 1 s clip, whose
    // voice is the one left.
    engine.RunFrames(4, 0.02f);
    EXPECT_EQ(s.OneShotCount(), 0) << "one-shots end by themselves";
    EXPECT_TRUE(s.IsPlaying()) << "and leave the clip playing";
    EXPECT_EQ(Sound().VoiceCount(), 1);

    s.SetLoop(true);
    s.SetPitch(0.5f);
    s.PlayOneShot(blip, 1);
    // At pitch 0.5 the blip needs 0.1 s: it is still there after 0.06 s and gone after 0.12 s,
    // although the source itself is set to loop.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(s.OneShotCount(), 1) << "at half the source's pitch a 0.05 s one-shot lasts 0.1 s";
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(s.OneShotCount(), 0) << "one-shots never loop";
}

TEST_F(AudioSourceTest, DisabledInactiveOrDestroyedSourcesFallSilent) {
    const auto clip = ToneClip(1.0f);
    AudioSource& a = MakeSource(clip, "a");
    AudioSource& b = MakeSource(clip, "b");
    AudioSource& c = MakeSource(clip, "c");
    for (AudioSource* s : {&a, &b, &c}) {
        s->Play();
        s->PlayOneShot(clip);
    }
    // Three sources, each with its own clip and a one-shot.
    EXPECT_EQ(Sound().VoiceCount(), 6);
    a.SetEnabled(false);
    b.GetGameObject().SetActive(false);
    Destroy(&c.GetGameObject());
    // The destroyed object goes at the end of this frame, so c must not be used from here on.
    engine.Tick(0.02f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_EQ(Sound().VoiceCount(), 0);
    EXPECT_EQ(RunAndPeak(1), 0.0f);

    // The sound setting switches effects off by disabling their source: playing one does nothing.
    a.Play();
    a.PlayOneShot(clip);
    b.Play();
    EXPECT_EQ(Sound().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeFromATemplate) {
    const std::string oldRoot = AssetRoot();
    SetAssetRoot(std::string(RAGTUMBLE_SOURCE_DIR) + "/tests/platform/audio/data");
    const auto result = TemplateLoader::LoadText(R"({ "name": "Hum", "children": [
        { "name": "a", "components": [
            { "type": "AudioSource", "clip": "tone", "volume": 0.5, "pitch": 0.75, "loop": true } ] },
        { "name": "b", "components": [ { "type": "AudioSource", "clip": "left", "playOnAwake": false } ] } ] })",
                                                 "Hum.json");
    // Restored before the assertion, which could leave the test early with the wrong root. The
    // clips are therefore found while the text is loaded, not when the copy is made.
    SetAssetRoot(oldRoot);
    ASSERT_NE(result.root, nullptr) << result.error;
    GameObject* hum = Instantiate(*result.root);
    const auto sources = hum->GetComponentsInChildren<AudioSource>(false);
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_NE(sources[0]->Clip(), nullptr);
    EXPECT_EQ(sources[0]->Clip()->Name(), "tone");
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FLOAT_EQ(SourceF(sources[0]->NativeSource(), AL_GAIN), 0.5f);
    EXPECT_FLOAT_EQ(SourceF(sources[0]->NativeSource(), AL_PITCH), 0.75f);
    EXPECT_EQ(SourceI(sources[0]->NativeSource(), AL_LOOPING), AL_TRUE);
    EXPECT_FALSE(sources[1]->IsPlaying());
    // Source a of the copy holds the single voice; a template that played as well would make it 2.
    EXPECT_EQ(Sound().VoiceCount(), 1) << "the dormant template itself plays nothing";

    hum->SetActive(false);
    hum->SetActive(true);
    EXPECT_TRUE(sources[0]->IsPlaying()) << "plays again each time it is switched on";
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsSourcesThatStillCountAsPlaying) {
    const auto clip = ToneClip(0.5f);
    AudioSource& game = MakeSource(clip, "game");
    AudioSource& menu = MakeSource(clip, "menu");
    menu.SetIgnoreListenerPause(true);
    game.Play();
    engine.RunFrames(2, 0.02f);

    AudioListener::SetPause(true);
    // Started during the pause, so it counts as playing but stays at 0 until the pause ends.
    AudioSource& late = MakeSource(clip, "late");
    late.Play();
    EXPECT_EQ(RunAndPeak(5), 0.0f);
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_NEAR(game.Time(), 0.04f, 0.002f);
    EXPECT_NEAR(late.Time(), 0.0f, 0.002f);
    menu.Play();
    EXPECT_GT(RunAndPeak(2), 0.1f) << "menu sounds go on during the pause";
    EXPECT_NEAR(menu.Time(), 0.04f, 0.002f);

    AudioListener::SetPause(false);
    // Both go on from where they were held: game from 0.04 to 0.06 s, late from 0 to 0.02 s.
    engine.RunFrames(1, 0.02f);
    EXPECT_NEAR(game.Time(), 0.06f, 0.002f);
    EXPECT_NEAR(late.Time(), 0.02f, 0.002f);

    AudioListener::SetVolume(0.4f);
    ALfloat gain = 0;
    // The listener's volume sits on the OpenAL listener, apart from the sources' own gains.
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.4f);
}

TEST_F(AudioSourceTest, EveryVoiceBusy) {
    const auto clip = ToneClip(1.0f);
    AudioSource& shots = MakeSource(clip, "shots");
    // The last five shots find no free voice and replace the five oldest, so the count stays at
    // the limit.
    for (int i = 0; i < Audio::kMaxVoices + 5; ++i) shots.PlayOneShot(clip);
    EXPECT_EQ(shots.OneShotCount(), Audio::kMaxVoices) << "new one-shots take the oldest one-shots' places";
    std::vector<AudioSource*> sources;
    for (int i = 0; i < Audio::kMaxVoices; ++i) {
        sources.push_back(&MakeSource(clip, "s" + std::to_string(i)));
        // Each Play takes a voice from a one-shot, until after the last one none are left.
        sources.back()->Play();
    }
    EXPECT_EQ(shots.OneShotCount(), 0);
    EXPECT_TRUE(sources.back()->IsPlaying());
    LogCapture log;
    // Every voice now belongs to some source's own clip, so this Play has nothing to take and only
    // logs a warning. Once one source stops, the same call works.
    shots.Play();
    EXPECT_FALSE(shots.IsPlaying()) << "a source's own clip is never taken away";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "busy"));
    sources.front()->Stop();
    shots.Play();
    EXPECT_TRUE(shots.IsPlaying());
}

// Without any output the sources keep their timing, so game code behaves the same.
class SilentAudio : public AudioScene {
protected:
    void SetUp() override {
        // The base SetUp selects the loopback, so it has to run before the silent output is
        // chosen. The inherited TearDown clears the preference.
        AudioScene::SetUp();
        Audio::SetPreferredOutput(AudioOutput::Silent);
    }
};

TEST_F(SilentAudio, SourcesKeepTheirTiming) {
    ASSERT_EQ(Sound().Output(), AudioOutput::Silent);
    auto& s = GameObject::Create("s")->AddComponent<AudioSource>();
    s.SetClip(ToneClip(0.1f));
    s.SetPitch(2);
    s.Play();
    EXPECT_EQ(s.NativeSource(), 0u);
    // Two frames at pitch 2 cover 2 * 0.02 * 2 = 0.08 s of the clip. The five paused frames add
    // nothing, and one more frame reaches 0.12 s, past the end.
    engine.RunFrames(2, 0.02f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.08f, 1e-4);
    s.Pause();
    engine.RunFrames(5, 0.02f);
    s.UnPause();
    engine.RunFrames(1, 0.02f);
    EXPECT_FALSE(s.IsPlaying()) << "0.1 s at pitch 2 is over after 0.05 s of playing";
    EXPECT_TRUE(Sound().LastMix().empty());

    s.SetLoop(true);
    s.SetPitch(1);
    s.Play();
    s.PlayOneShot(s.SharedClip(), 1);
    // 0.12 s at pitch 1: the looping clip wraps to 0.02 s, while the one-shot of the same clip
    // ends at 0.1 s.
    engine.RunFrames(6, 0.02f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.02f, 1e-4);
    EXPECT_EQ(s.OneShotCount(), 0);

    AudioListener::SetPause(true);
    engine.RunFrames(3, 0.02f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.02f, 1e-4);
    AudioListener::SetPause(false);
}

}  // namespace
}  // namespace rt::test
