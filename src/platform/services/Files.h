#pragma once
// File helpers for the player's data. Failures are logged with the path and reported as false or an
// empty result; nothing throws.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Reads larger than this fail unless the caller passes its own cap.
constexpr size_t FILE_READ_LIMIT = 256u * 1024u * 1024u;

// Writes path + ".tmp" in the same folder, syncs it and renames it over path, so a reader sees the old
// file or the new one, never a part. On failure the old file is untouched and the temporary is removed.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);
bool WriteFileAtomic(const std::string& path, std::string_view text);

// The whole file; false (logged) when it is missing, unreadable or larger than maxBytes.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes = FILE_READ_LIMIT);
bool ReadFile(const std::string& path, std::string& text, size_t maxBytes = FILE_READ_LIMIT);

// A regular file (or a link to one) exists there.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// True when a file was removed; false without a log line when there was none, false logged on failure.
bool DeleteFile(const std::string& path);

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolder(const std::string& path);

// Names (without folder) of the regular files directly in folder matching a shell pattern such as
// "*.rpl", sorted by name. A missing folder gives an empty list.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

}  // namespace rt
