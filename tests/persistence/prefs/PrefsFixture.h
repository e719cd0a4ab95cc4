#pragma once
// A preference store in a scratch folder (the data folder points there too), and a look into the
// database file from outside the store, as any other program could read it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace rt {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        DataFolder::Override(_folder);
        ASSERT_TRUE(Prefs::Open(Db()));
    }
    void TearDown() override {
        Prefs::Close();
        DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    std::string Db() const { return _folder + "/prefs.sqlite"; }
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(Db()));
    }

    // Every row of every table of the file, each column as text; knows nothing of the schema.
    std::vector<std::vector<std::string>> RowsInFile() const {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(Db().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << Db();
            sqlite3_close(db);
            return rows;
        }
        std::vector<std::string> tables;
        Query(db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* s) {
            tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        });
        for (const std::string& table : tables)
            Query(db, "SELECT * FROM \"" + table + "\"", [&](sqlite3_stmt* s) {
                std::vector<std::string> row;
                for (int c = 0; c < sqlite3_column_count(s); ++c) {
                    const unsigned char* text = sqlite3_column_text(s, c);
                    row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                }
                rows.push_back(row);
            });
        sqlite3_close(db);
        return rows;
    }

    // The other columns of the row one of whose columns is key; empty when there is none.
    std::vector<std::string> RowInFile(const std::string& key) const {
        for (const auto& row : RowsInFile())
            for (const std::string& column : row)
                if (column == key) return row;
        return {};
    }

private:
    std::string _folder;

    template <typename F>
    static void Query(sqlite3* db, const std::string& sql, F&& onRow) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
    }
};

}  // namespace rt
