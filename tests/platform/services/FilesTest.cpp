/*
 * Exercises the file helpers on real files in scratch folders: whole-file writes and reads,
 * listing, folder creation and deletion. Writes go through a temporary file beside the target,
 * named with .tmp, so a failed write leaves the old content in place. The failure test provokes
 * this in several ways and reads the old file back at the end. Failures come back as false or an
 * empty list.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/Files.h"
#include "platform/services/ScratchFolder.h"

namespace rt {
namespace {

TEST(Files, AtomicWriteReplacesAndReadsBack) {
    ScratchFolder folder;
    const std::string path = folder.File("a.rpl");
    // The zero bytes in the middle and at the end would be lost if the content were ever handled
    // as a C string.
    const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFile(path, read));
    EXPECT_EQ(read, bytes);

    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("shorter")));
    std::string text;
    ASSERT_TRUE(ReadFile(path, text));
    EXPECT_EQ(text, "shorter");
    EXPECT_FALSE(FileExists(path + ".tmp"));

    // The cap refuses the file rather than cutting it.
    LogCapture log;
    // The file holds 7 bytes. A cap of 3 fails and also empties text, which still held the earlier
    // content, while a cap of exactly 7 succeeds.
    EXPECT_FALSE(ReadFile(path, text, 3));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(ReadFile(path, text, 7));
    EXPECT_FALSE(ReadFile(folder.File("missing"), text));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than 3 bytes"));
}

// Each failure is one that root meets too; the old file must come through unchanged.
TEST(Files, FailedWriteLeavesTheOldFile) {
    ScratchFolder folder;
    const std::string path = folder.File("save.lvl");
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("old")));

    {
        SCOPED_TRACE("temporary path is a folder");
        // A folder under the temporary name cannot be opened for writing, whatever the user's
        // rights.
        std::filesystem::create_directory(path + ".tmp");
        LogCapture log;
        EXPECT_FALSE(WriteFileAtomic(path, std::string_view("new")));
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
        // The name has to be free again, or the next block would fail for this reason instead of
        // the size limit.
        std::filesystem::remove(path + ".tmp");
    }
    {
        SCOPED_TRACE("write fails part way (file size limit)");
        // The size limit applies to a whole process, so a child takes it and the test process can
        // go on writing files.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // By default, passing the limit kills the process with this signal. Ignored, the write
            // call returns an error instead, which is the path to be tested: 100000 bytes against
            // a limit of 1000.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(WriteFileAtomic(path, std::string(100000, 'n')) ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child turns the result round and exits with 0 when the write failed as expected.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write should have failed";
        EXPECT_FALSE(FileExists(path + ".tmp"));
    }
    {
        SCOPED_TRACE("folder missing");
        EXPECT_FALSE(WriteFileAtomic(folder.File("no folder/x.lvl"), std::string_view("new")));
    }
    std::string text;
    ASSERT_TRUE(ReadFile(path, text));
    EXPECT_EQ(text, "old");
}

TEST(Files, ListingMatchesThePatternSortedAndSkipsFolders) {
    ScratchFolder folder;
    for (const char* name : {"b.rpl", "a.rpl", "a.add", "c.rpl.tmp", "Z.rpl"}) {
        ASSERT_TRUE(WriteFileAtomic(folder.File(name), std::string_view("x")));
    }
    ASSERT_TRUE(CreateFolder(folder.File("dir.rpl")));
    // Sorting goes by byte value, so the capital Z comes before the small letters. The .tmp file
    // does not end in .rpl, and dir.rpl matches the pattern but is a folder.
    EXPECT_EQ(ListFiles(folder.Path(), "*.rpl"), (std::vector<std::string>{"Z.rpl", "a.rpl", "b.rpl"}));
    EXPECT_TRUE(ListFiles(folder.File("missing"), "*.rpl").empty());
}

TEST(Files, FoldersExistenceAndDeletion) {
    ScratchFolder folder;
    const std::string nested = folder.File("CustomLevels/deeper");
    EXPECT_TRUE(CreateFolder(nested));
    // Creating a folder that already exists counts as success.
    EXPECT_TRUE(CreateFolder(nested));
    EXPECT_TRUE(FolderExists(nested));
    EXPECT_FALSE(FileExists(nested));

    const std::string file = nested + "/x.lvl";
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("x")));
    // A file already has this name, so the call fails and leaves that file alone.
    EXPECT_FALSE(CreateFolder(file));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(DeleteFile(file));
    // The folder is empty by now, so it is refused for being a folder and not for having content.
    EXPECT_FALSE(DeleteFile(nested));
    EXPECT_TRUE(FolderExists(nested));
}

}  // namespace
}  // namespace rt
