/*
 * Checks the key and value store kept in an SQLite file: typed entries, saving, crashes, damaged
 * files and opening on first use. Prefs is one store shared by the process, so the fixture opens
 * it on a scratch file before each test and closes it afterwards. Tests close and reopen it when
 * they need to read what really reached the disk. The crash test leaves the writing to a child
 * process, which ends without closing the store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/services/Prefs.h"
#include "platform/services/ScratchFolder.h"

namespace rt {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Prefs::Open(Db())); }
    // This runs before the members are destroyed, so the store is closed while its folder still
    // exists. The reset undoes the override that the last test sets.
    void TearDown() override {
        Prefs::Close();
        DataFolder::Reset();
    }
    std::string Db() const { return _folder.File("prefs.sqlite"); }
    // Closing first means that later reads come from the file and not from values still held in
    // memory.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(Db()));
    }

    ScratchFolder _folder;
};

TEST_F(PrefsTest, EntriesKeepTheirTypeAndOtherTypesGiveTheDefault) {
    // Pasted into an SQL statement, the quote would end the string and the rest would run as a
    // command. The key has to be treated as plain data.
    const std::string hostileKey = "a'; DROP TABLE prefs; --";
    Prefs::SetString("name", "Ragdoll \xE5\xB8\x83\xE5\x81\xB6");
    Prefs::SetString("", "empty key");
    Prefs::SetString(hostileKey, "still a key");
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetFloat("f", 0.1f);
    Prefs::SetString("retyped", "text");
    // A second write to the same key replaces the type along with the value, so below the entry
    // reads as 7 and no longer as text.
    Prefs::SetInt("retyped", 7);

    EXPECT_EQ(Prefs::GetString("name"), "Ragdoll \xE5\xB8\x83\xE5\x81\xB6");
    EXPECT_EQ(Prefs::GetString(""), "empty key");
    EXPECT_EQ(Prefs::GetString(hostileKey), "still a key");
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    // The comparison is exact on purpose: a float must not change on its way through the store.
    EXPECT_EQ(Prefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(Prefs::GetInt("retyped", -1), 7);

    // Reading an entry as another kind gives the caller's default, never a converted value.
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("max", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("f", "dflt"), "dflt");
    EXPECT_EQ(Prefs::GetString("retyped", "dflt"), "dflt");
    EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
    EXPECT_FALSE(Prefs::HasKey("missing"));
    EXPECT_TRUE(Prefs::HasKey("name"));
}

TEST_F(PrefsTest, SavedValuesDeletesAndCloseSurviveAReopen) {
    Prefs::SetInt("kept", 1);
    Prefs::SetInt("deleted", 2);
    Prefs::SetFloat("written before close", 1.5f);
    Prefs::Save();
    // The entry was already saved, so dropping it from memory is not enough. The second Save has
    // to remove it from the file as well.
    Prefs::DeleteKey("deleted");
    Prefs::Save();
    Reopen();
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_FALSE(Prefs::HasKey("deleted"));
    EXPECT_EQ(Prefs::GetFloat("written before close"), 1.5f);

    Prefs::DeleteAll();
    Prefs::Save();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("kept"));
    Prefs::SetInt("after delete all", 3);
    EXPECT_EQ(Prefs::GetInt("after delete all"), 3);
}

// A process that dies after Save() keeps what was saved and loses what came after.
TEST_F(PrefsTest, CrashAfterSaveKeepsSavedValuesOnly) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "_exit");
        Prefs::DeleteAll();
        // An SQLite connection must not be carried across a fork, so the parent closes its own
        // first and the child opens another.
        Prefs::Close();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs::Open(Db());
            Prefs::SetInt("Coins", 100);
            Prefs::SetString("Name", "saved");
            Prefs::Save();
            // From here on nothing is saved, so the parent must find Coins at 100, Name still
            // present and Unsaved absent.
            Prefs::SetInt("Coins", 999);
            Prefs::SetInt("Unsaved", 1);
            Prefs::DeleteKey("Name");
            // Neither this signal nor _exit runs destructors or exit handlers, so the child gets
            // no late chance to save.
            if (killed) ::kill(::getpid(), SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        // Waiting first makes sure the child is gone, and its file locks with it, before the
        // parent opens the same file.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(Prefs::Open(Db()));
        EXPECT_EQ(Prefs::GetInt("Coins"), 100);
        EXPECT_EQ(Prefs::GetString("Name"), "saved");
        EXPECT_FALSE(Prefs::HasKey("Unsaved"));
    }
}

// Statistics are plain entries: another reader of the file sees the key as text and the number.
TEST_F(PrefsTest, SavedEntriesArePlainInTheFile) {
    Prefs::SetInt("Statistics: Coins", 4321);
    Prefs::Save();

    std::string raw;
    // The store is still open here, so Save alone must have brought the key into the main file.
    ASSERT_TRUE(ReadFile(Db(), raw));
    EXPECT_NE(raw.find("Statistics: Coins"), std::string::npos);

    sqlite3* db = nullptr;
    // A second, read-only connection bypasses Prefs and shows the table as another program would
    // see it.
    ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Statistics: Coins'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The column type is checked before the value because SQLite would also convert the text
    // "4321" to a number on reading.
    EXPECT_EQ(sqlite3_column_type(stmt, 0), SQLITE_INTEGER);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 4321);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"not a database", [](const std::string& path) { WriteFileAtomic(path, std::string(4096, 'x')); }},
        {"damaged pages",
         [](const std::string& path) {
             Prefs::Open(path);
             for (int i = 0; i < 500; ++i) Prefs::SetString("key " + std::to_string(i), std::string(100, 'v'));
             Prefs::Close();
             std::string bytes;
             ReadFile(path, bytes);
             // The first 4196 bytes stay intact, including SQLite's 100-byte header, so the file
             // still looks like a database. The damage runs up to byte 12288. The 500 entries of
             // 100 characters make the file long enough to contain that range.
             for (size_t i = 4096 + 100; i < bytes.size() && i < 3 * 4096; ++i) bytes[i] = '\xff';
             WriteFileAtomic(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.File("prefs.sqlite");
        c.damage(path);
        std::string damaged;
        // This copy is taken before opening, to prove later that the file moved aside holds the
        // same bytes and was not altered by a repair attempt.
        ASSERT_TRUE(ReadFile(path, damaged));

        LogCapture log;
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to"));
        const std::vector<std::string> aside = ListFiles(folder.Path(), "prefs.sqlite.corrupt-*");
        ASSERT_EQ(aside.size(), 1u);
        std::string kept;
        ASSERT_TRUE(ReadFile(folder.File(aside[0]), kept));
        EXPECT_EQ(kept, damaged);

        // The damaged-pages case did contain this key, so the new store must start empty and not
        // with salvaged entries.
        EXPECT_FALSE(Prefs::HasKey("key 1"));
        Prefs::SetInt("fresh", 5);
        Prefs::Save();
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_EQ(Prefs::GetInt("fresh"), 5);
        // The folder disappears at the end of this round, so the store has to let go of its file
        // first.
        Prefs::Close();
    }
}

TEST_F(PrefsTest, OpensTheDataFolderFileOnFirstUseAndSurvivesAnUnusableOne) {
    // With the fixture's store closed, the next SetInt has to open one by itself, at the path
    // DataFolder gives.
    Prefs::Close();
    DataFolder::Override(_folder.File("data"));
    Prefs::SetInt("LEV", 3);
    Prefs::Save();
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_TRUE(FileExists(_folder.File("data/prefs.sqlite")));

    LogCapture log;
    // A failed Open also gives up the store that was open before. Writes after it are dropped
    // without a crash and reads give the default, so LEV is neither 3 nor 4 but -1.
    EXPECT_FALSE(Prefs::Open(_folder.File("no such folder/prefs.sqlite")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
    Prefs::SetInt("LEV", 4);
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("LEV", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("LEV"));
}

}  // namespace
}  // namespace rt
