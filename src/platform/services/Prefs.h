#pragma once
// The preference store: typed entries by key in an SQLite database in the data folder.
// Set* writes at once into an open transaction; Save() commits it, so whatever was written before a
// Save() survives a crash after it. Opened on first use at DataFolder::Path() + "/prefs.sqlite"
// unless Open() chose another file. Main thread only.
#include <string>

namespace rt {

class Prefs {
public:
    // Closes the open database (committing) and opens this one; false (logged) when it cannot.
    // A damaged file is moved aside (".corrupt-" + time) and a fresh one started.
    static bool Open(const std::string& databasePath);
    // Commits and closes; the next use opens the data folder's default file again.
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // A missing key or an entry of another type gives the default.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);

    static void Save();
};

}  // namespace rt
