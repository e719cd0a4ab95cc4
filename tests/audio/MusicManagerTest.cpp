/*
 * Runs the music manager on a generated sound file and checks the menu loop, the volume fade and
 * the pitch. The fixture writes the manager's asset and the track, then initializes the manager in
 * an empty scene. Tests advance time in frames of 1/60 second and read the manager's one audio
 * source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/AssetFolder.h"

namespace rt::test {
namespace {

// A quarter-second menu track at a laid-out volume of 0.5.
class Music : public ::testing::Test {
protected:
    Music() {
        assets.Write("MusicManager.json", R"({ "name": "MusicManager", "components": [
            { "type": "AudioSource", "volume": 0.5, "playOnAwake": false },
            { "type": "MusicManager", "_music": "@", "_menuTrack": "Sounds/Loop" } ] })");
        WriteWav(assets.Dir() / "Sounds" / "Loop.wav", 0.25f);
        engine.NewEmptyScene("Menu");
        MusicManager::Init();
        engine.RunFrames(1);
    }
    ~Music() override {
        // Time scale and music volume are static, so they are restored for the next test. This
        // runs before the engine member is destroyed.
        Time::SetTimeScale(1);
        MusicManager::SetMusicVolume(1);
    }
    static void WriteWav(const std::filesystem::path& path, float seconds) {
        // Writes 16-bit mono samples. A length of 0.25 s gives 5512 frames, cut down from 5512.5,
        // and 11024 bytes of data.
        const int rate = 22050;
        const int frames = static_cast<int>(rate * seconds);
        std::vector<int16_t> samples(frames, 1000);
        auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
        std::filesystem::create_directories(path.parent_path());
        std::ofstream o(path, std::ios::binary);
        o.write("RIFF", 4);
        // Counts the bytes after this field: 36 of header plus the samples.
        u32(o, 36 + frames * 2);
        o.write("WAVEfmt ", 8);
        u32(o, 16);
        u16(o, 1);
        u16(o, 1);
        u32(o, rate);
        // Bytes per second: each frame is one 2-byte sample.
        u32(o, rate * 2);
        u16(o, 2);
        u16(o, 16);
        o.write("data", 4);
        u32(o, frames * 2);
        o.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
    }
    // Adding 0.5 rounds to the nearest frame, so 0.25 s runs 15 frames.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }

    AssetFolder assets;
    Engine engine;
};

TEST_F(Music, TheMenuTrackStartsAgainWhenItEnds) {
    MusicManager::PlayMenuMusic();
    AudioSource& music = *MusicManager::Music();
    Seconds(0.2f);
    ASSERT_TRUE(music.IsPlaying());
    // Now 0.35 s in, past the end of the 0.25 s track, so a restarted track stands near 0.1 s.
    Seconds(0.15f);
    EXPECT_TRUE(music.IsPlaying()) << "restarted by itself";
    EXPECT_LT(music.Time(), 0.2f);
    MusicManager::StopMusic(false);
    // Twice the track's length, enough for an unwanted restart to show.
    Seconds(0.5f);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(MusicManager::IsMenuMusicPlaying);
}

TEST_F(Music, VolumeIsTheLaidOutVolumeTimesTheRelativeOneAndFadesOnGameTime) {
    AudioSource& music = *MusicManager::Music();
    // The relative volume is capped at 1, so 2 gives the full 0.5.
    MusicManager::SetMusicVolume(2);
    EXPECT_FLOAT_EQ(MusicManager::MusicVolume(), 1);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    MusicManager::SetMusicVolume(0.2f, 0.5f);
    // Halfway from 0.5 to 0.5 * 0.2 = 0.1, a steady fade stands at 0.3.
    Seconds(0.25f);
    EXPECT_NEAR(music.Volume(), 0.3f, 0.02f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.1f);
    MusicManager::SetMusicVolume(0.5f, -1);
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f) << "a negative time sets it at once";
}

TEST_F(Music, PitchFollowsTheTimeScaleOnlyWhenAskedTo) {
    AudioSource& music = *MusicManager::Music();
    Time::SetTimeScale(0.5f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(music.Pitch(), 1);
    MusicManager::SetIsTimeScaleDepended(true);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(music.Pitch(), 0.5f);
    // The volume follows the time scale as well: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
    MusicManager::SetIsTimeScaleDepended(false);
    // The time scale is still 0.5, so the normal pitch comes from the switch alone.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(music.Pitch(), 1);
}

}  // namespace
}  // namespace rt::test
