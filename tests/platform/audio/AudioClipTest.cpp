/*
 * Checks how sound bytes become AudioClip objects, from raw decoding up to loading by path. The
 * decode tests build WAV bytes in memory, or read the Ogg samples in the data folder, and hand
 * them to AudioClip::Decode without the asset folder. The path tests go through AudioClip::Load
 * and AssetRef, which look under the process-wide asset root, so their fixture points that root at
 * a temporary folder and puts it back afterwards. The last test reads the game's real sounds
 * through whatever root is then set, and so depends on that restore.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace rt::test {
namespace {

// Binary mode keeps the bytes exact on platforms that translate line ends. A file that cannot be
// opened gives an empty string, not a test failure here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kData = std::string(RAGTUMBLE_SOURCE_DIR) + "/tests/platform/audio/data/";

TEST(AudioClipDecode, WavLayoutsBecomeSixteenBitFrames) {
    WavSpec mono16;
    mono16.data = Pcm16({0, 1000, -1000, 32767, -32768});

    WavSpec stereo16;
    stereo16.channels = 2;
    stereo16.rate = 44100;
    stereo16.data = Pcm16({1, -1, 2, -2, 3, -3});

    WavSpec mono8;
    mono8.bits = 8;
    // 8-bit WAV samples are unsigned with silence at 0x80, so each becomes (byte - 128) * 256:
    // 0xff gives 127 * 256 and 0x40 gives -64 * 256. The explicit length keeps the zero byte from
    // ending the string early.
    mono8.data = std::string("\x80\xff\x00\x40", 4);

    WavSpec extensible = mono16;  // WAVE_FORMAT_EXTENSIBLE with the PCM sub-format
    extensible.format = 0xFFFE;

    WavSpec odd = mono16;  // an odd-sized chunk is padded to an even length before the data
    // Four bytes of id, four of size, three of body and one of padding make 12. The size says 3,
    // so a reader that skips only 3 bytes lands on the padding and misses the data chunk. The
    // literal is split because "abc" would otherwise be read as more hex digits of the last
    // escape.
    odd.chunkBeforeData = std::string("LIST\x03\x00\x00\x00" "abc\x00", 12);

    WavSpec streamed = mono16;  // writers that never went back to fill in the size
    // The field is 64 bits wide, so this stays positive and is not taken for the -1 that means
    // "use the real size". The decoder has to settle for the ten bytes that are there.
    streamed.dataSizeField = 0xFFFFFFFF;

    WavSpec halfFrame = stereo16;  // a trailing half frame is dropped
    // A stereo frame is 4 bytes, so these 14 bytes hold three frames and 2 bytes over; the
    // expected samples stay the same six.
    halfFrame.data += Pcm16({7});

    struct Case {
        const char* name;
        WavSpec wav;
        int channels, rate;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {
        {"mono16", mono16, 1, 22050, {0, 1000, -1000, 32767, -32768}},
        {"stereo16", stereo16, 2, 44100, {1, -1, 2, -2, 3, -3}},
        {"mono8", mono8, 1, 22050, {0, 127 * 256, -128 * 256, -64 * 256}},
        {"extensible", extensible, 1, 22050, {0, 1000, -1000, 32767, -32768}},
        {"odd chunk", odd, 1, 22050, {0, 1000, -1000, 32767, -32768}},
        {"streamed", streamed, 1, 22050, {0, 1000, -1000, 32767, -32768}},
        {"half frame", halfFrame, 2, 44100, {1, -1, 2, -2, 3, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = WavBytes(c.wav);
        if (c.wav.format == 0xFFFE) {
            // Grow fmt to the extensible size: cbSize, valid bits, channel mask, GUID starting 01 00.
            std::string ext;
            PutU16(ext, 22);
            PutU16(ext, 16);
            PutU32(ext, 4);
            ext += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
            // The fmt size sits at offset 16, after RIFF, its size, WAVE and the fmt id. The old
            // body fills 20 to 35, so the extension goes in at 36: 16 + 24 = 40 bytes, which is
            // 0x28.
            bytes.replace(16, 4, std::string("\x28\x00\x00\x00", 4));
            bytes.insert(36, ext);
        }
        const auto clip = AudioClip::Decode(bytes, c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Samples(), c.samples);
        // The integer division counts frames, not samples: six stereo samples are 3 frames, so 3 /
        // 44100 s.
        EXPECT_FLOAT_EQ(clip->Length(), float(c.samples.size() / c.channels) / c.rate);
    }
}

TEST(AudioClipDecode, BrokenOrUnsupportedFilesGiveAnErrorAndNoClip) {
    const std::string good = MonoWav({1, 2, 3, 4});
    // Starts from a valid four-sample mono file and changes it through the callback, so a refusal
    // comes from that change. Where a case adds bytes for three channels, the 12 bytes make two
    // whole 6-byte frames and leave the channel count as the only reason to refuse.
    auto with = [](auto change) {
        WavSpec w;
        w.data = Pcm16({1, 2, 3, 4});
        change(w);
        return WavBytes(w);
    };
    // The good file has its fmt body at 20 to 35 and its data chunk from 36, which is what the cut
    // points 12, 30 and 36 rely on. The oversized chunk claims 0x7fffffff bytes with only 8 left.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, this is not a sound"},
        {"riff header only", good.substr(0, 12)},
        {"cut inside fmt", good.substr(0, 30)},
        {"no data chunk", good.substr(0, 36)},
        {"no samples", with([](WavSpec& w) { w.data.clear(); })},
        {"float samples", with([](WavSpec& w) { w.format = 3; w.bits = 32; })},
        {"24-bit", with([](WavSpec& w) { w.bits = 24; w.data += std::string(2, '\0'); })},
        {"three channels", with([](WavSpec& w) { w.channels = 3; w.data += std::string(4, '\0'); })},
        {"zero rate", with([](WavSpec& w) { w.rate = 0; })},
        {"chunk size past the end", good.substr(0, 12) + std::string("fmt \xff\xff\xff\x7f", 8) + good.substr(20, 8)},
        {"ogg page header only", "OggS" + std::string(40, '\0')},
        {"ogg garbage", "OggS" + std::string(4000, 'x')},
        {"ogg cut after headers", ReadFile(kData + "tone.ogg").substr(0, 200)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Made anew for each case, so an error logged for an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(AudioClip::Decode(bytes, name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << "the error names the clip";
    }
}

TEST(AudioClipDecode, OggVorbisMonoAndStereo) {
    const auto tone = AudioClip::Decode(ReadFile(kData + "tone.ogg"), "tone.ogg");  // 0.25 s of 440 Hz
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->Channels(), 1);
    EXPECT_EQ(tone->Frequency(), 22050);
    EXPECT_NEAR(tone->Length(), 0.25f, 0.002f);
    int16_t peak = 0;
    // std::abs returns int here, so max needs its type spelled out.
    for (const int16_t s : tone->Samples()) peak = std::max<int16_t>(peak, std::abs(s));
    // Half of full scale is 16384; the wide margin allows for Vorbis being lossy.
    EXPECT_NEAR(peak, 16384, 2000) << "the tone was made at half volume";

    const auto left = AudioClip::Decode(ReadFile(kData + "left.ogg"), "left.ogg");  // tone on the left only
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(left->Channels(), 2);
    double energy[2] = {0, 0};
    // Samples are interleaved, so even indexes are left and odd ones right. A hundredfold energy
    // ratio means about ten times the amplitude, which leaves room for codec noise on the quiet
    // side. A silent clip fails too, since 0 is not greater than 0.
    for (size_t i = 0; i < left->Samples().size(); ++i) energy[i % 2] += std::pow(left->Samples()[i] / 32768.0, 2);
    EXPECT_GT(energy[0], 100 * energy[1]) << "channels keep their order";
}

// The refusals are, in turn, no samples, three samples that do not fill whole stereo frames, six
// channels and a zero rate. The last line shows that a single stereo frame is enough.
TEST(AudioClipDecode, CreateRefusesLayoutsTheMixerCannotPlay) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Create("none", {}, 1, 22050), nullptr);
    EXPECT_EQ(AudioClip::Create("odd", {1, 2, 3}, 2, 22050), nullptr);
    EXPECT_EQ(AudioClip::Create("surround", std::vector<int16_t>(6), 6, 22050), nullptr);
    EXPECT_EQ(AudioClip::Create("rate", {1}, 1, 0), nullptr);
    EXPECT_NE(AudioClip::Create("ok", {1, 2}, 2, 8000), nullptr);
}

// Clips by path from the asset folder, as templates name them.
class AudioClipAssets : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = AssetRoot();
        // The process id keeps test processes running at the same time out of each other's folder.
        _root = std::filesystem::temp_directory_path() / ("rt-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Sounds");
        SetAssetRoot(_root.string());
    }
    void TearDown() override {
        SetAssetRoot(_oldRoot);
        std::filesystem::remove_all(_root);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next Load. An existing file is replaced, and the subfolder must already exist.
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream(_root / rel, std::ios::binary) << bytes;
    }
    std::filesystem::path _root;
    std::string _oldRoot;
};

TEST_F(AudioClipAssets, PathsFindOggThenWavAndAreCached) {
    Write("Sounds/Beep.wav", MonoWav({5, 6}));
    Write("Sounds/Both.wav", MonoWav({5, 6}));
    Write("Sounds/Both.ogg", ReadFile(kData + "tone.ogg"));

    const auto beep = AudioClip::Load("Sounds/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "Sounds/Beep");
    EXPECT_EQ(beep->Samples(), (std::vector<int16_t>{5, 6}));
    // Compares pointers, so a second decode with equal samples would fail.
    EXPECT_EQ(AudioClip::Load("Sounds/Beep"), beep) << "one clip per path";
    EXPECT_NE(AudioClip::Load("Sounds/Beep.wav"), nullptr) << "an explicit extension works too";

    const auto both = AudioClip::Load("Sounds/Both");
    ASSERT_NE(both, nullptr);
    // The WAV has exactly 2 frames and the quarter-second tone has thousands, so the count tells
    // which file was read.
    EXPECT_GT(both->Frames(), 2u) << "the .ogg wins over the .wav";

    // Templates reach clips through AssetRef and the registered loader.
    AssetRef<AudioClip> ref;
    EXPECT_TRUE(ref.Load("Sounds/Beep"));
    EXPECT_EQ(ref.Shared(), beep);
    EXPECT_EQ(ref.Path(), "Sounds/Beep");
}

TEST_F(AudioClipAssets, MissingOrBrokenFilesAreLoggedAndNotCached) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sounds/Nothing"));

    Write("Sounds/Later.wav", "garbage");
    EXPECT_EQ(AudioClip::Load("Sounds/Later"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sounds/Later.wav"));
    AssetRef<AudioClip> ref;
    EXPECT_FALSE(ref.Load("Sounds/Later"));

    // Same path as the failed load above: had that failure been cached, this would still give
    // null.
    Write("Sounds/Later.wav", MonoWav({1}));
    EXPECT_NE(AudioClip::Load("Sounds/Later"), nullptr) << "a fixed file loads on the next try";
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

// The game's own sounds (tools/make-sounds.sh) must all load, and loops must be whole.
TEST(GameSounds, EveryClipUnderSoundsLoads) {
    const std::filesystem::path folder = std::filesystem::path(AssetRoot()) / "Sounds";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // The extension is dropped so that the clip is found the way templates name it.
        const auto clip = AudioClip::Load("Sounds/" + entry.path().stem().string());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_GT(clip->Length(), 0.02f);
        ++count;
    }
    // An empty folder would otherwise pass without checking a single clip.
    EXPECT_GT(count, 0);
    for (const char* loop : {"Sounds/SawHum", "Sounds/SawCut", "Sounds/EngineLoop", "Sounds/MenuMusic"}) {
        const auto clip = AudioClip::Load(loop);
        ASSERT_NE(clip, nullptr) << loop;
        // A loop of 3.996 s passes and one of 3.5 s does not.
        EXPECT_NEAR(clip->Length(), std::round(clip->Length()), 0.01f) << loop << " loops over whole seconds";
    }
}

}  // namespace
}  // namespace rt::test
