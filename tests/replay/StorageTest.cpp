// Stored replays: names, round trips, damaged files, start-up listing, and a save killed half way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "persistence/StoredSamples.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/ScratchFolder.h"
#include "replay/ReplayManager.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

// These tests call ReplayManager's static functions straight on a scratch folder, with no engine
// or scene. The data folder and App's list are global, so both are set up before a test and reset
// after it. Results are checked three ways: by loading back, by looking at the files, and by the
// captured log.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::Override(folder.Path());
        App::ResetForTests();
    }
    void TearDown() override {
        DataFolder::Reset();
        App::ResetForTests();
    }
    bool Exists(const std::string& file) const { return fs::exists(folder.File(file)); }
    void WriteRaw(const std::string& file, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when the function returns.
        std::ofstream(folder.File(file), std::ios::binary) << bytes;
    }
    // As a member it is made before SetUp and destroyed after TearDown, so the data folder is not
    // left pointing at a removed directory.
    ScratchFolder folder;
};

TEST_F(StorageTest, AReplayAndItsDescriptionComeBackUnderTheCorrectedName) {
    LogCapture log;
    const Replay replay = SampleReplay(true);
    const DismountData data = SampleDismount(true);
    ASSERT_TRUE(ReplayManager::SaveReplay("My Run 2!", replay, &data));
    EXPECT_TRUE(Exists("My Run 2.rpl"));
    EXPECT_TRUE(Exists("My Run 2.add"));
    EXPECT_TRUE(log.Contains("SAVE REPLAY My Run 2"));
    EXPECT_TRUE(ReplayManager::CheckReplayExist("My Run 2"));
    // Names are corrected when looking up as well as when saving: the comma here and the question
    // mark further down are dropped, and both lead to "My Run 2".
    EXPECT_TRUE(ReplayManager::CheckReplayAdditionalDataExist("My, Run 2"));

    const auto loaded = ReplayManager::LoadReplay("My Run 2");
    ASSERT_TRUE(loaded && loaded.Value());
    EXPECT_EQ(*loaded.Value(), replay);
    EXPECT_TRUE(log.Contains("LOAD REPLAY My Run 2"));
    const auto description = ReplayManager::LoadReplayAdditionalData("My Run 2?");
    ASSERT_TRUE(description && description.Value());
    EXPECT_EQ(*description.Value(), data);
    EXPECT_TRUE(log.Contains("LOAD REPLAY ADDITIONAL DATA My Run 2"));

    // Letters of any script stay; without a description only the replay file is written.
    ASSERT_TRUE(ReplayManager::SaveReplay("Прыжок 跳 3", SampleReplay(false), nullptr));
    EXPECT_TRUE(Exists("Прыжок 跳 3.rpl"));
    EXPECT_FALSE(Exists("Прыжок 跳 3.add"));
    auto names = ReplayManager::LoadReplaysNames();
    // Sorted because the order in which a directory is read is not fixed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"My Run 2", "Прыжок 跳 3"}));

    ReplayManager::DeleteReplay("My Run 2");
    EXPECT_FALSE(Exists("My Run 2.rpl"));
    EXPECT_FALSE(Exists("My Run 2.add"));
    EXPECT_TRUE(log.Contains("DELETE REPLAY My Run 2"));
    // Cleared so that the check below sees nothing but the second delete.
    log.Clear();
    ReplayManager::DeleteReplay("My Run 2");
    EXPECT_TRUE(log.Entries().empty()) << "deleting a replay that is gone does nothing";
    // Missing files are none, not failures.
    const auto missing = ReplayManager::LoadReplay("My Run 2");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.Value(), nullptr);
    // This replay exists but was saved without a description, which also counts as a success with
    // a null value.
    const auto missingData = ReplayManager::LoadReplayAdditionalData("Прыжок 跳 3");
    ASSERT_TRUE(missingData);
    EXPECT_EQ(missingData.Value(), nullptr);
}

TEST_F(StorageTest, DamagedOrForeignFilesAreFailuresForTheCaller) {
    WriteRaw("Broken.rpl", "not a stored object");
    // Unlike a missing file, an unreadable one gives a failed result, so a caller can tell the two
    // apart.
    EXPECT_FALSE(ReplayManager::LoadReplay("Broken"));
    // A description where the replay should be: the right format, the wrong class.
    const DismountData data = SampleDismount(false);
    // A good pair is saved first; its description is then copied over the replay, which needs
    // overwrite_existing because the target is already there.
    ASSERT_TRUE(ReplayManager::SaveReplay("Swapped", SampleReplay(false), &data));
    fs::copy_file(folder.File("Swapped.add"), folder.File("Swapped.rpl"), fs::copy_options::overwrite_existing);
    const auto swapped = ReplayManager::LoadReplay("Swapped");
    ASSERT_FALSE(swapped);
    // The error has to name the file, or the caller could not say which one is damaged.
    EXPECT_NE(swapped.Error().find("Swapped.rpl"), std::string::npos) << swapped.Error();
}

TEST_F(StorageTest, AFailedSaveReportsFalseAndKeepsTheEarlierFile) {
    const Replay earlier = SampleReplay(false);
    ASSERT_TRUE(ReplayManager::SaveReplay("Run", earlier, nullptr));
    // A folder where the temporary file must go: the write cannot start.
    fs::create_directory(folder.File("Run.rpl.tmp"));
    // Started after the first save, whose own "SAVE REPLAY" line would otherwise be found.
    LogCapture log;
    EXPECT_FALSE(ReplayManager::SaveReplay("Run", SampleReplay(true), nullptr));
    EXPECT_FALSE(log.Contains("SAVE REPLAY"));
    const auto loaded = ReplayManager::LoadReplay("Run");
    ASSERT_TRUE(loaded && loaded.Value());
    EXPECT_EQ(*loaded.Value(), earlier);
}

TEST_F(StorageTest, StartUpListsEveryReadableReplayOldestFirstAndNamesTheOthers) {
    DismountData newer = SampleDismount(false), older = SampleDismount(true);
    // The newer run is saved first, so the expected order can come neither from the order of
    // saving nor from the names, but from the times in the descriptions.
    newer.Time = DateTime::FromUnixSeconds(1800000000, DateTimeKind::Local);
    older.Time = DateTime::FromUnixSeconds(1700000000, DateTimeKind::Local);
    const Replay replay = SampleReplay(false);
    ASSERT_TRUE(ReplayManager::SaveReplay("Newer", replay, &newer));
    // Saved whole first, so that afterwards the description alone is unreadable and the replay
    // file is still good.
    ASSERT_TRUE(ReplayManager::SaveReplay("Damaged", replay, &newer));
    WriteRaw("Damaged.add", "\x00\x01\x02");
    ASSERT_TRUE(ReplayManager::SaveReplay("Older", replay, &older));
    ASSERT_TRUE(ReplayManager::SaveReplay("Bare", replay, nullptr));

    LogCapture log;
    ReplayManager::LoadReplaysData();
    const auto& list = App::ReplaysData();
    // Four replays are stored; the damaged one and the one without a description are left out
    // without stopping the listing.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, "Older");
    EXPECT_EQ(list[0].second, older);
    EXPECT_EQ(list[1].first, "Newer");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, folder.File("Damaged.add")));
    // Without a description there is no .add file to name, so the warning names the replay file.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, folder.File("Bare.rpl")));
}

// Many curves of many keys: an encoded file of several megabytes, so a write takes a while.
Replay LargeReplay(float value) {
    Replay r = SampleReplay(false);
    // Taken as a copy, because adding curves may move the vector's elements and leave a reference
    // dangling.
    const TypeReference transform = r.Curves.front().Type;
    for (int c = 0; c < 100; ++c) {
        ReplayCurve curve{"Doll/part" + std::to_string(c), transform, "localPosition.x", {}};
        curve.Keys.reserve(20000);
        // The value shifts every key: the first is 1 in one replay and 2 in the other, so a mix of
        // the two would equal neither. In all this makes 100 times 20000, two million keys.
        for (int k = 0; k < 20000; ++k) curve.Keys.push_back({k / 15.0f, value + k});
        r.Curves.push_back(std::move(curve));
    }
    return r;
}

// The child process saves a second version over the first again and again and is killed while its
// temporary file exists; the parent then checks what is left on disk.
TEST_F(StorageTest, AProcessKilledDuringALargeSaveLeavesTheEarlierReplayReadable) {
    const Replay earlier = LargeReplay(1), later = LargeReplay(2);
    ASSERT_TRUE(ReplayManager::SaveReplay("Big", earlier, nullptr));
    const std::string temporary = folder.File("Big.rpl.tmp");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The loop has no exit, so the child does not return into the test framework, where it
        // would run the teardown on the folder it shares with the parent. Repeating the save also
        // brings the temporary file back if the parent missed it once.
        for (;;) ReplayManager::SaveReplay("Big", later, nullptr);
    }
    // Kill it as soon as its temporary file is there: it is writing.
    bool writing = false;
    // 200000 tries with pauses of 50 microseconds wait at least ten seconds before giving up.
    for (int i = 0; i < 200000 && !writing; ++i) {
        struct stat st {};
        writing = ::stat(temporary.c_str(), &st) == 0;
        if (!writing) ::usleep(50);
    }
    ::kill(child, SIGKILL);
    // The child is killed and waited for before any assertion, since a failed one would leave the
    // test with the child still running. Once waitpid returns, nothing writes to the folder any
    // more.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(writing) << "the child never started writing";
    // The child must have died by a signal; an exit of its own would mean that no save was cut
    // short.
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto loaded = ReplayManager::LoadReplay("Big");
    ASSERT_TRUE(loaded) << loaded.Error();
    ASSERT_TRUE(loaded.Value());
    // Whole: the earlier replay, or the later one if a save had finished before the kill.
    EXPECT_TRUE(*loaded.Value() == earlier || *loaded.Value() == later);
    EXPECT_EQ(ReplayManager::LoadReplaysNames(), std::vector<std::string>{"Big"}) << "the half file is not listed";
    // The next save replaces the leftover temporary file.
    ASSERT_TRUE(ReplayManager::SaveReplay("Big", later, nullptr));
    // The first dereference of the loaded value would be of a null pointer if no file were found;
    // the save just above guarantees one.
    EXPECT_EQ(*ReplayManager::LoadReplay("Big").Value(), later);
    EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
}  // namespace rt::test
