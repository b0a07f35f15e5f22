#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/storage/FileSystem.h"

namespace Platform {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
    Result result;
    const std::string path = folder + "/" + FILE_NAME;
    int fd = FileSystem::OpenOwnFile(path, O_RDWR);
    // A lock can be held on a read-only file too (never through a link, nor on a FIFO).
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A FIFO or a folder in its place is refused after a successful open: errno tells nothing.
        const int cause = errno;
        struct stat info {};
        const bool odd = ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
        result.detail = "cannot open " + path + ": " + (odd ? "not a regular file" : std::strerror(cause));
        return result;
    }
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            result.outcome = Outcome::HeldElsewhere;
            char text[32] = {};
            const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
            if (got > 0) result.holder = std::strtol(text, nullptr, 10);
        } else {
            result.detail = "cannot lock " + path + ": " + std::strerror(cause);
        }
        ::close(fd);
        return result;
    }
    // Best effort: the id is only for the message another start prints.
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, id.data(), id.size(), 0);
    }
    result.outcome = Outcome::Taken;
    result.lock.reset(new DataFolderLock(fd));
    return result;
}

// Closing the descriptor releases the lock.
DataFolderLock::~DataFolderLock() { ::close(fd_); }

} // namespace Platform
