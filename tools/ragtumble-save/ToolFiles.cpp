/*
 * Reads whole regular files up to a size limit and replaces output files without exposing a
 * half-written one. An output is checked, written to a temporary beside it, flushed, and then
 * renamed over the target, so a failure before the rename leaves the old file as it was. Failures
 * travel back as Result or Status values whose text often comes from errno, which has to be read
 * before any clean-up call can change it.
 */
#include "ToolFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace rt::savetool {

namespace {

// ".<file>.<pid>.ragtumble-save.XXXXXX": hidden, and naming its writer so that a later run can tell
// a leftover of a killed run from one still being written.
constexpr std::string_view TEMPORARY_MARK = ".ragtumble-save.";
constexpr size_t TEMPORARY_SUFFIX = 6;  // mkstemp's X's

std::string Errno() { return std::strerror(errno); }

struct Split {
    std::string folder;
    std::string file;
};

// The folder is never empty, so it can be opened as it stands: "a" gives "." and "a", "/a" gives
// "/" and "a", "x/y/a" gives "x/y" and "a".
Split SplitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The writer's pid of a temporary for file, or 0 when name is not one.
long TemporaryOwner(const std::string& name, const std::string& file) {
    // For file "a.lvl", the name ".a.lvl.4321.ragtumble-save.Qw12Er" leaves
    // "4321.ragtumble-save.Qw12Er" after the prefix: four digits, then a tail of 16 + 6
    // characters, so the result is 4321.
    const std::string prefix = "." + file + ".";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    // Nine digits at most keep the number within a 32-bit pid_t and keep std::stol from throwing.
    if (digits == 0 || digits > 9) return 0;
    const std::string_view tail = rest.substr(digits);
    if (tail.size() != TEMPORARY_MARK.size() + TEMPORARY_SUFFIX || tail.substr(0, TEMPORARY_MARK.size()) != TEMPORARY_MARK)
        return 0;
    return std::stol(std::string(rest.substr(0, digits)));
}

void RemoveStaleTemporaries(const Split& out) {
    DIR* dir = ::opendir(out.folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const long owner = TemporaryOwner(entry->d_name, out.file);
        // Zero must not reach kill(), where it would mean the caller's whole process group.
        if (owner <= 0 || owner == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Other errors, such
        // as EPERM for another user's process, do not prove it is gone, so only ESRCH lets the
        // file be removed.
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;  // its writer still runs
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than it was offered, so each round continues from what is
        // already done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The umask can only be read by setting it, so it is cleared and put back at once. With a mask of
// 022 the result is 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Result<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t maxBytes) {
    using R = Result<std::vector<uint8_t>>;
    // Non-blocking, so that opening a FIFO without a writer does not hang before the type check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return R::Failure("cannot open " + path + ": " + Errno());
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The message is built before close(), which may overwrite errno.
        const R failure = R::Failure("cannot read " + path + ": " + Errno());
        ::close(fd);
        return failure;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return R::Failure(path + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a regular file"));
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return R::Failure(path + " is larger than the " + std::to_string(maxBytes) + " bytes this tool reads");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::vector<uint8_t> bytes;
    // The size is only a hint for the allocation; the loop below reads until end of file, whatever
    // fstat() reported.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const R failure = R::Failure("cannot read " + path + ": " + Errno());
            ::close(fd);
            return failure;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return R::Failure(path + " is larger than the " + std::to_string(maxBytes) + " bytes this tool reads");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return R::Success(std::move(bytes));
}

Status ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty() || path.back() == '/') return Status::Failure(path + " names a folder, not a file");
    mode_t mode = NewFileMode();
    struct stat st {};
    // lstat() looks at the link itself. The later rename would replace a link and leave the file
    // it points to unchanged, so links are refused here.
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return Status::Failure(path + " is a symbolic link; give the file it points to");
        if (S_ISDIR(st.st_mode)) return Status::Failure(path + " is a folder, not a file");
        if (!S_ISREG(st.st_mode)) return Status::Failure(path + " is not a regular file");
        // The mode bits too, since access() lets root write anything.
        if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
            return Status::Failure(path + " is read-only");
        // A replaced file keeps its permission bits, including set-id and sticky; NewFileMode()
        // applies to new names only.
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Status::Failure("cannot write " + path + ": " + Errno());
    }

    const Split out = SplitPath(path);
    RemoveStaleTemporaries(out);
    // The temporary sits in the target's own folder because rename() cannot cross file systems.
    // mkostemp() overwrites the X's in this string, which then holds the real name.
    std::string temporary = Join(out.folder, "." + out.file + "." + std::to_string(::getpid()) +
                                                 std::string(TEMPORARY_MARK) + std::string(TEMPORARY_SUFFIX, 'X'));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Status::Failure("cannot write " + path + ": cannot create a temporary file: " + Errno());
    // Serves the steps while fd is still open. Errno() is read first, then the descriptor is
    // closed and the temporary removed.
    auto fail = [&](const std::string& what) {
        const Status failure = Status::Failure("cannot write " + path + ": " + what + ": " + Errno());
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return failure;
    };
    // mkostemp() creates the file as 0600, so the intended mode has to be set explicitly.
    if (::fchmod(fd, mode) != 0) return fail("cannot set its permissions");
    if (!WriteAll(fd, bytes)) return fail("cannot write its contents");
    // The contents must reach the disk before the rename; otherwise a crash could leave the final
    // name on an empty or partial file.
    if (::fsync(fd) != 0) return fail("cannot flush it");
    // close() can still report a write error. fail() is not used from here on, since it would
    // close the descriptor a second time.
    if (::close(fd) != 0) {
        const Status failure = Status::Failure("cannot write " + path + ": " + Errno());
        ::unlink(temporary.c_str());
        return failure;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const Status failure = Status::Failure("cannot replace " + path + ": " + Errno());
        ::unlink(temporary.c_str());
        return failure;
    }
    // The new name lasts only once the folder's entry is on disk.
    if (const int dir = ::open(out.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::Success();
}

// Stream errors stay set, so this also catches a failure in output written earlier.
bool FlushStandardOutput() {
    std::cout.flush();
    if (std::cout) return true;
    std::cerr << "ragtumble-save: cannot write the output\n";
    return false;
}

}  // namespace rt::savetool
