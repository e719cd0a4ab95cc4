/*
 * Reads, writes, lists and deletes files with POSIX calls and the non-throwing forms of
 * std::filesystem. Both WriteFileAtomic overloads end in one routine that goes through a temporary
 * file, and both ReadFile overloads share the ReadInto template. The functions keep no state
 * between calls.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace rt {
namespace {
namespace fs = std::filesystem;

// Call it right after the failure, since a later system call may overwrite errno.
std::string ErrnoText() { return std::strerror(errno); }

// write may take fewer bytes than asked: if 4096 of 10000 go out, the loop carries on with the
// other 5904.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::string& path) {
    // A bare name such as "save.dat" has no parent path, so the working folder is synced instead.
    const std::string folder = fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a failure here does not turn the write into
    // a failed one.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Serves both byte vectors and strings. It reads until end of file instead of asking for the size
// first, so the cap holds even if the file grows meanwhile.
template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out, size_t maxBytes) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot open " + path + ": " + ErrnoText());
        return false;
    }
    bool ok = true;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            Log::Error("Cannot read " + path + ": " + ErrnoText());
            ok = false;
            break;
        }
        if (got == 0) break;
        // Checked before appending, so out never exceeds the cap: with a cap of 100, a file of 100
        // bytes passes and one of 101 fails.
        if (out.size() + static_cast<size_t>(got) > maxBytes) {
            Log::Error("Cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
    }
    ::close(fd);
    // A failed read leaves an empty buffer, not the part read so far.
    if (!ok) out.clear();
    return ok;
}
}  // namespace

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    // Being in the same folder keeps both names on one file system, which rename needs to replace
    // the target in one step.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + path + ": cannot create " + temp + ": " + ErrnoText());
        return false;
    }
    const char* failed = nullptr;
    // The data is synced before the rename; otherwise a crash could leave the new name on a file
    // whose contents never reached the disk.
    if (!WriteAll(fd, bytes.data(), bytes.size())) failed = "write";
    else if (::fsync(fd) != 0) failed = "sync";
    // Saved now because close and unlink below may change errno.
    std::string reason = failed ? ErrnoText() : "";
    // close runs in either case to release the descriptor, but its error counts only if nothing
    // failed before, so the first cause is the one logged.
    if (::close(fd) != 0 && !failed) {
        failed = "close";
        reason = ErrnoText();
    }
    if (!failed && ::rename(temp.c_str(), path.c_str()) != 0) {
        failed = "rename";
        reason = ErrnoText();
    }
    if (failed) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write " + path + ": " + failed + " failed: " + reason);
        return false;
    }
    SyncFolder(path);
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view text) {
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
    return ReadInto(path, bytes, maxBytes);
}

bool ReadFile(const std::string& path, std::string& text, size_t maxBytes) { return ReadInto(path, text, maxBytes); }

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    // The link itself is examined, not its target: a dangling link counts as existing, and a link
    // to a folder is removed instead of refused.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return false;
    if (fs::is_directory(status)) {
        Log::Error("Cannot delete " + path + ": it is a folder");
        return false;
    }
    if (!fs::remove(path, ec)) {
        Log::Error("Cannot delete " + path + ": " + ec.message());
        return false;
    }
    return true;
}

bool CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success depends on the folder being there, not on ec, so an existing folder is fine; ec only
    // shapes the log line.
    std::error_code statError;
    if (fs::is_directory(path, statError)) return true;
    Log::Error("Cannot create folder " + path + (ec ? ": " + ec.message() : ": a file is in the way"));
    return false;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) Log::Error("Cannot list " + folder + ": " + ec.message());
        return names;
    }
    // An error while stepping ends the loop, and the names found up to then are still returned
    // after the log line.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // With no flags set, a leading dot is not special, so "*" also matches hidden files.
        if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(name);
    }
    if (ec) Log::Error("Cannot list all of " + folder + ": " + ec.message());
    // Directory order is unspecified. The sort compares bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rt
