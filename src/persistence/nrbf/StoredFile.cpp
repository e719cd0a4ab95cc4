/*
 * Reads a whole file into memory up to a size limit, and replaces a file by way of a temporary
 * one, using POSIX descriptors directly. When a system call fails, the message is built from errno
 * first and the descriptor and temporary file are cleaned up after, since those calls can change
 * errno.
 */
#include "persistence/nrbf/StoredFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "persistence/nrbf/NrbfDocument.h"

namespace rt {

namespace {
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}
}  // namespace

Result<std::vector<uint8_t>> StoredFile::ReadAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::vector<uint8_t>>::Failure(Reason("cannot open", path));
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal that arrives before any byte was read is no error; the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const auto failure = Result<std::vector<uint8_t>>::Failure(Reason("cannot read", path));
            ::close(fd);
            return failure;
        }
        if (n == 0) break;
        // Tested before the append, so the contents never grow past the limit. A file of exactly
        // that size is accepted.
        if (bytes.size() + static_cast<size_t>(n) > nrbf::MAX_MESSAGE_SIZE) {
            ::close(fd);
            return Result<std::vector<uint8_t>>::Failure(path + " is too large to be a stored file");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return Result<std::vector<uint8_t>>::Success(std::move(bytes));
}

Status StoredFile::WriteAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Failure(Reason("cannot create", temporary));
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than it was given; done advances by what was taken and the
        // next round sends the rest.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const Status failure = Status::Failure(Reason("cannot write", temporary));
            ::close(fd);
            ::unlink(temporary.c_str());
            return failure;
        }
        done += static_cast<size_t>(n);
    }
    // The data has to reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0) {
        const Status failure = Status::Failure(Reason("cannot flush", temporary));
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure;
    }
    ::close(fd);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const Status failure = Status::Failure(Reason("cannot replace", path));
        ::unlink(temporary.c_str());
        return failure;
    }
    return Status::Success();
}

}  // namespace rt
