/*
 * Saves, damages and restores backups on pretend devices and compares what comes back. UseDevice
 * changes the data folder while the backup file stays in the shared root, so a test can save on
 * one device and load on another. Restart reads the preferences again, which tells stored progress
 * from values that live only in memory. The failure tests note the state from before and expect it
 * unchanged afterwards; the last test kills a writing process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/BackupFixture.h"
#include "persistence/StoredSamples.h"
#include "platform/core/Log.h"

namespace rt::test {
namespace {

using BackupTest = BackupFixture;

// EXPECT is used because ASSERT needs a function returning void; on a failure the caller gets an
// empty Backup and the test is marked as failed.
Backup ReadBackupFile(const std::string& path) {
    const auto bytes = StoredFile::ReadAll(path);
    EXPECT_TRUE(bytes) << bytes.Error();
    if (!bytes) return {};
    auto backup = StoredObjects::ReadAs<Backup>(bytes.Value());
    EXPECT_TRUE(backup) << backup.Error();
    return backup ? backup.Value() : Backup{};
}

TEST_F(BackupTest, ARoundTripThroughAFreshDataFolderRestoresAllProgress) {
    UserData& data = App::UserData();
    data.Coins.SetAndSave(4321);
    data.GoalIndex.SetAndSave(17);
    data.GoalValue.SetAndSave(2.5f);
    data.PlayedTime.SetAndSave(9999);
    for (const char* item : {"Beta", "Bike", "Cone", "Level Editor", "Manual Mode"}) UserData::SetAndSaveItemBuyStatus(item, true);
    UserData::SetAndSaveLevelRecord("Alpha", 500);
    UserData::SetAndSaveLevelRecord("Gamma", 77);
    // Each statistic gets its own nonzero value, 1 for number 0 and 7 for number 2, so a lost or
    // swapped entry shows.
    for (const StatisticsName s : AllStatistics()) UserData::SetStatistics(s, 3 * static_cast<int>(s) + 1);
    SaveReplay("Run One", SampleReplay(true), SampleDismount(true));
    SaveReplay("Run Two", SampleReplay(false), SampleDismount(false));
    // Read before the switch below, because InData points into the current device's folder.
    const std::vector<uint8_t> files[] = {Bytes(InData("Run One.rpl")), Bytes(InData("Run One.add")),
                                          Bytes(InData("Run Two.rpl")), Bytes(InData("Run Two.add"))};
    ASSERT_TRUE(BackupManager::SaveBackup());
    EXPECT_EQ(BackupManager::Path(), BackupFile()) << "four levels above the data folder";

    UseDevice("fresh");
    ASSERT_EQ(App::UserData().Coins.Value(), 100) << "a new installation starts from the defaults";
    ASSERT_FALSE(UserData::GetItemBuyStatus("Level Editor"));
    // Listed only in memory, with no files, so the empty list after the restore proves that the
    // load clears it.
    App::AddReplayData("Listed before", SampleDismount(false));
    ASSERT_EQ(BackupManager::LoadBackup(), BackupLoadResult::Restored);
    EXPECT_TRUE(App::ReplaysData().empty()) << "the first scene lists the replays again from their files";

    Restart();
    const UserData& restored = App::UserData();
    EXPECT_EQ(restored.Coins.Value(), 4321);
    EXPECT_EQ(restored.GoalIndex.Value(), 17);
    EXPECT_EQ(restored.GoalValue.Value(), 2.5f);
    EXPECT_EQ(restored.PlayedTime.Value(), 9999);
    // Alpha, Wall and Simple were not bought above; they cost 0 in the fixture's catalogs and
    // count as owned.
    for (const char* item : {"Alpha", "Beta", "Bike", "Cone", "Wall", "Simple", "Level Editor", "Manual Mode"})
        EXPECT_TRUE(UserData::GetItemBuyStatus(item)) << item;
    EXPECT_FALSE(UserData::GetItemBuyStatus("Gamma"));
    EXPECT_EQ(UserData::GetLevelRecord("Alpha"), 500);
    EXPECT_EQ(UserData::GetLevelRecord("Gamma"), 77);
    EXPECT_EQ(UserData::GetLevelRecord("Beta"), 0);
    for (const StatisticsName s : AllStatistics())
        EXPECT_EQ(UserData::GetStatistics(s), 3 * static_cast<int>(s) + 1) << StatisticsNameText(s);
    // The backup holds replays as objects, so equal bytes mean that decoding and encoding again
    // lose nothing.
    EXPECT_EQ(Bytes(InData("Run One.rpl")), files[0]);
    EXPECT_EQ(Bytes(InData("Run One.add")), files[1]);
    EXPECT_EQ(Bytes(InData("Run Two.rpl")), files[2]);
    EXPECT_EQ(Bytes(InData("Run Two.add")), files[3]);
}

TEST_F(BackupTest, ABackupOfNothingStoresEmptyContainersAndRestoresNoFiles) {
    ASSERT_TRUE(BackupManager::SaveBackup());
    const Backup b = ReadBackupFile(BackupFile());
    EXPECT_TRUE(b.Customlevels.empty());
    EXPECT_TRUE(b.Replays.empty());
    EXPECT_TRUE(b.ReplaysData.empty());
    // Every catalog item but "None", and the two purchases outside the catalogs.
    std::vector<std::string> items;
    for (const auto& [name, status] : b.ItemBuyStatus) items.push_back(name);
    // Order counts here: props, dolls, levels, vehicles, then the two extras.
    EXPECT_EQ(items, (std::vector<std::string>{"Wall", "Cone", "Simple", "Alpha", "Beta", "Gamma", "Bike",
                                               "Level Editor", "Manual Mode"}));
    // One record for each of the three catalog levels, though none was played.
    EXPECT_EQ(b.LevelsRecords.size(), 3u);
    EXPECT_EQ(b.Statistics.size(), static_cast<size_t>(STATISTICS_COUNT));

    UseDevice("second");
    SaveReplay("Mine", SampleReplay(false), SampleDismount(false));
    // Taken with the device's own replay in place, so the comparison catches a file removed as
    // well as one added.
    const auto before = ListFiles(DataFolder::Path(), "*");
    ASSERT_EQ(BackupManager::LoadBackup(), BackupLoadResult::Restored);
    EXPECT_EQ(ListFiles(DataFolder::Path(), "*"), before);
}

TEST_F(BackupTest, ARestoreKeepsWhatTheBackupLacksAndOverwritesWhatItHas) {
    // A is only in the backup, B is on both devices and C only on the second, so the file lists
    // below show merging and the bytes of B show overwriting.
    SaveReplay("A", SampleReplay(false), SampleDismount(false));
    SaveReplay("B", SampleReplay(true), SampleDismount(true));
    // The level name becomes a file name without the characters that are not allowed there:
    // "Shared!" comes out as Shared.lvl.
    App::CustomLevels() = {SampleLevel("Mine", true), SampleLevel("Shared!", false)};
    UserData::SetAndSaveLevelRecord("CustomMine", 1234);
    ASSERT_TRUE(BackupManager::SaveBackup());
    const std::vector<uint8_t> backedUpB = Bytes(InData("B.rpl"));

    UseDevice("second");
    SaveReplay("B", Replay{}, SampleDismount(false));
    SaveReplay("C", SampleReplay(false), SampleDismount(true));
    ASSERT_TRUE(CreateFolder(InData("CustomLevels")));
    ASSERT_TRUE(StoredFile::WriteAtomically(InData("CustomLevels/Other.lvl"),
                                            StoredObjects::Write(SampleLevel("Other", false)).Value()));
    ASSERT_EQ(BackupManager::LoadBackup(), BackupLoadResult::Restored);

    EXPECT_EQ(ListFiles(DataFolder::Path(), "*.rpl"), (std::vector<std::string>{"A.rpl", "B.rpl", "C.rpl"}));
    EXPECT_EQ(ListFiles(DataFolder::Path(), "*.add"), (std::vector<std::string>{"A.add", "B.add", "C.add"}));
    EXPECT_EQ(Bytes(InData("B.rpl")), backedUpB);
    EXPECT_EQ(ListFiles(InData("CustomLevels"), "*.lvl"),
              (std::vector<std::string>{"Mine.lvl", "Other.lvl", "Shared.lvl"}));
    const auto mine = StoredObjects::ReadAs<CustomLevel>(Bytes(InData("CustomLevels/Mine.lvl")));
    ASSERT_TRUE(mine) << mine.Error();
    EXPECT_EQ(mine.Value(), SampleLevel("Mine", true));
    EXPECT_EQ(UserData::GetLevelRecord("CustomMine"), 1234);
    EXPECT_TRUE(App::CustomLevels().empty());
}

TEST_F(BackupTest, AMissingReplayFileIsAnEntryWithoutReplayThatRestoresNoFile) {
    SaveReplay("Ghost", SampleReplay(false), SampleDismount(false));
    // The .add file and the listing in the app remain, so the save still makes an entry for it.
    ASSERT_TRUE(DeleteFile(InData("Ghost.rpl")));
    ASSERT_TRUE(BackupManager::SaveBackup());
    const Backup b = ReadBackupFile(BackupFile());
    ASSERT_EQ(b.Replays.size(), 1u);
    EXPECT_EQ(b.Replays[0].first, "Ghost");
    EXPECT_FALSE(b.Replays[0].second.has_value());

    UseDevice("second");
    ASSERT_EQ(BackupManager::LoadBackup(), BackupLoadResult::Restored);
    // The pattern covers Ghost.add too: dismount data without its replay is not written either.
    EXPECT_TRUE(ListFiles(DataFolder::Path(), "Ghost*").empty());
}

TEST_F(BackupTest, ADamagedReplayFileStopsTheSaveBeforeTheBackupIsTouched) {
    ASSERT_TRUE(BackupManager::SaveBackup());
    const std::vector<uint8_t> earlier = Bytes(BackupFile());
    SaveReplay("Broken", SampleReplay(false), SampleDismount(false));
    std::vector<uint8_t> replay = Bytes(InData("Broken.rpl"));
    // Cut in half, the stream ends before its objects do, so the save has to stop while it gathers
    // the replays.
    replay.resize(replay.size() / 2);
    ASSERT_TRUE(StoredFile::WriteAtomically(InData("Broken.rpl"), replay));

    LogCapture log;
    EXPECT_FALSE(BackupManager::SaveBackup());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.rpl"));
    EXPECT_EQ(Bytes(BackupFile()), earlier);
}

TEST_F(BackupTest, AFailedWriteGivesFalse) {
    std::filesystem::create_directories(BackupFile());  // a folder where the file would go
    LogCapture log;
    EXPECT_FALSE(BackupManager::SaveBackup());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Backup not saved"));
    EXPECT_TRUE(std::filesystem::is_directory(BackupFile()));
}

TEST_F(BackupTest, NoBackupFileRestoresNothing) {
    App::UserData().Coins.SetAndSave(7);
    EXPECT_EQ(BackupManager::LoadBackup(), BackupLoadResult::NoBackup);
    EXPECT_EQ(App::UserData().Coins.Value(), 7);
}

TEST_F(BackupTest, ADamagedBackupChangesNothingAndSaysWhy) {
    App::UserData().Coins.SetAndSave(5000);
    SaveReplay("Kept", SampleReplay(false), SampleDismount(false));
    ASSERT_TRUE(BackupManager::SaveBackup());
    const std::vector<uint8_t> good = Bytes(BackupFile());
    std::vector<uint8_t> flipped = good;
    // Changes bytes 40, 137, 234 and so on; XOR with a nonzero value changes each of them for
    // certain.
    for (size_t i = 40; i < flipped.size(); i += 97) flipped[i] ^= 0x5a;
    const std::vector<uint8_t> replay = Bytes(InData("Kept.rpl"));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 3))},
        {"bytes flipped", flipped},
        {"a replay, not a backup", replay},
    };

    UseDevice("second");
    // 12 differs from the 5000 in the backup, so coins restored from a damaged file would show.
    App::UserData().Coins.SetAndSave(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(StoredFile::WriteAtomically(BackupFile(), c.bytes));
        const auto before = ListFiles(DataFolder::Path(), "*");
        LogCapture log;
        EXPECT_EQ(BackupManager::LoadBackup(), BackupLoadResult::Unreadable);
        EXPECT_NE(BackupManager::LastError().find(BackupFile()), std::string::npos) << BackupManager::LastError();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Backup not restored"));
        EXPECT_EQ(ListFiles(DataFolder::Path(), "*"), before);
        // Reads the store again, since a value written there but not to memory would otherwise go
        // unseen.
        Restart();
        EXPECT_EQ(App::UserData().Coins.Value(), 12);
    }
}

TEST_F(BackupTest, EntriesWithNowhereToGoAreSkipped) {
    Backup b(10, 0, 0, 0);
    // Nothing of "?!" can be used in a file name, which would leave just the extension; hence the
    // check for a bare .rpl below.
    b.Replays = {{"?!", SampleReplay(false)}, {"Good", SampleReplay(false)}};
    b.ReplaysData = {{"?!", SampleDismount(false)}, {"Good", SampleDismount(false)}};
    // 99 stands outside the statistics; skipping it must not keep the valid entry after it from
    // being restored.
    b.Statistics = {{static_cast<StatisticsName>(99), 5}, {StatisticsName::MaxSpeed, 42}};
    ASSERT_TRUE(BackupManager::WriteBackup(b));
    ASSERT_EQ(BackupManager::LoadBackup(), BackupLoadResult::Restored);
    EXPECT_EQ(ListFiles(DataFolder::Path(), "*.rpl"), (std::vector<std::string>{"Good.rpl"}));
    EXPECT_FALSE(FileExists(InData(".rpl")));
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::MaxSpeed), 42);
}

// A backup large enough to take a while to write; the child writing it is killed as soon as its
// temporary file appears.
TEST_F(BackupTest, KillingALargeBackupMidWriteLeavesTheEarlierOneReadable) {
    // 111 marks the earlier backup and 222 the new one, which tells below which of them survived
    // the kill.
    App::UserData().Coins.SetAndSave(111);
    ASSERT_TRUE(BackupManager::SaveBackup());
    const std::vector<uint8_t> earlier = Bytes(BackupFile());

    // 4 replays of 200 curves with 10000 keys make 8 million keys, to keep the child busy while
    // the parent looks for the temporary file.
    Backup large(222, 1, 0.5f, 10);
    for (int r = 0; r < 4; ++r) {
        Replay replay;
        for (int c = 0; c < 200; ++c) {
            ReplayCurve curve{"Doll/part" + std::to_string(c), TypeReference::GameType("ScoreReplayElement"), "_score", {}};
            for (int k = 0; k < 10000; ++k) curve.Keys.push_back({k / 15.0f, static_cast<float>(k * c)});
            replay.Curves.push_back(std::move(curve));
        }
        large.Replays.emplace_back("Run " + std::to_string(r), std::move(replay));
        large.ReplaysData.emplace_back("Run " + std::to_string(r), SampleDismount(true));
    }

    const std::string temporary = BackupFile() + ".tmp";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit leaves without returning into the test, so the child does not run TearDown and delete
    // the scratch folder the parent still needs.
    if (child == 0) _exit(BackupManager::WriteBackup(large) ? 0 : 1);
    int status = 0;
    // Stops as well when the child has already ended: waitpid with WNOHANG gives 0 only while it
    // runs. Without this check, a finished writer whose temporary file was missed would leave the
    // loop spinning.
    while (!std::filesystem::exists(temporary) && ::waitpid(child, &status, WNOHANG) == 0) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);

    const auto bytes = StoredFile::ReadAll(BackupFile());
    ASSERT_TRUE(bytes);
    const auto backup = StoredObjects::ReadAs<Backup>(bytes.Value());
    ASSERT_TRUE(backup) << "the backup file is whole whenever the writer dies: " << backup.Error();
    // Killed before the rename: the earlier backup, byte for byte; after it: the new one.
    if (backup.Value().Coins == 111) EXPECT_EQ(bytes.Value(), earlier);
    else EXPECT_EQ(backup.Value().Coins, 222);
    EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status));
    // Whichever backup is in place must also load, even with a temporary file left beside it.
    EXPECT_EQ(BackupManager::LoadBackup(), BackupLoadResult::Restored);
}

}  // namespace
}  // namespace rt::test
