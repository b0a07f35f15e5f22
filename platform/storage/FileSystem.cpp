#include "platform/storage/FileSystem.h"

#include "platform/core/Debug.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Closes on every path out of a function, so no early return leaks a descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // close() can report a delayed write error, so the writer checks it instead of the destructor.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Clears O_NONBLOCK once the open has shown the entry is a regular file.
bool MakeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

template <typename Buffer>
std::optional<Buffer> ReadWhole(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so a FIFO or a device in place of a file cannot hold the open (or the read).
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return std::nullopt;
    if (!S_ISREG(info.st_mode)) {
        if (!S_ISDIR(info.st_mode)) Debug::LogWarning("FileSystem: skipped " + path + ": not a regular file");
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        Debug::LogWarning("FileSystem: skipped " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    if (!MakeBlocking(file.Get())) return std::nullopt;
    Buffer buffer;
    // The size is a hint only: the file may grow or shrink while it is read.
    buffer.resize(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    for (;;) {
        if (used > maxBytes) {
            Debug::LogWarning("FileSystem: skipped " + path + ": grew past " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        if (used == buffer.size())
            buffer.resize(std::min(maxBytes + 1, buffer.size() < 4096 ? std::size_t{4096} : buffer.size() * 2));
        ssize_t got = ::read(file.Get(), buffer.data() + used, buffer.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    buffer.resize(used);
    return buffer;
}

bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.Valid() && ::fsync(dir.Get()) == 0;
}

// The reason goes to `why` when the caller takes it, else to the log.
bool WriteFailed(const std::string& path, const std::string& reason, std::string* why) {
    if (why)
        *why = reason;
    else
        Debug::LogError("FileSystem: writing " + path + " failed: " + reason);
    return false;
}

bool WriteFailed(const std::string& path, const char* step, int error, std::string* why) {
    return WriteFailed(path, std::string(step) + ": " + std::strerror(error), why);
}

// A process killed between creating its temporary file and renaming it leaves the temporary
// behind; unremoved, one more would gather beside the target at every such kill. Those of
// processes that are gone are removed before the next write of the same target. A live process's
// temporary (another writer at work, or a recycled process id) is left alone.
void RemoveLeftTemporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid() || pid > INT_MAX) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

bool WriteAtomic(const std::string& path, const char* data, std::size_t size, std::string* why) {
    const fs::path target(path);
    if (target.filename().empty()) {
        return WriteFailed(path, "naming", EISDIR, why);
    }
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (!FileSystem::CreateDirectory(folder.string())) {
        return WriteFailed(path, "cannot create its folder", why);
    }

    // Unique per process and per call, so concurrent writers of one target never share a temporary.
    static std::atomic<unsigned> counter{0};
    // Hidden and marked, so a file left by a crash mid-write is recognisable and never read as data.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    RemoveLeftTemporaries(folder, prefix);
    prefix += std::to_string(::getpid());
    prefix += '-';
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / (prefix + std::to_string(counter.fetch_add(1)));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        return WriteFailed(path, "creating the temporary file", errno, why);
    }

    FileDescriptor file(fd);
    const char* step = nullptr;
    if (!WriteFully(file.Get(), data, size))
        step = "writing";
    else if (::fsync(file.Get()) != 0)
        step = "flushing";
    else if (!file.Close())
        step = "closing";
    else if (::rename(temporary.c_str(), target.c_str()) != 0)
        step = "renaming";
    if (step != nullptr) {
        int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailed(path, step, error, why);
    }
    // The new contents are already on disk; this makes the rename itself survive a power cut.
    // A folder that refuses fsync (some network file systems) does not undo a finished write.
    if (!SyncFolder(folder)) Debug::LogWarning("FileSystem: could not flush the folder of " + path);
    return true;
}

} // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void FileSystem::ReplaceLinkWithOwnFile(const std::string& path, const std::string& owner) {
    if (!IsSymbolicLink(path)) return;
    const std::optional<std::string> aside = MoveAside(path);
    if (!aside) ::unlink(path.c_str());
    Debug::LogWarning(owner + ": " + path + " was a symbolic link; it is " +
                      (aside ? "moved to " + *aside : std::string("removed")) + " and a file of its own is made");
}

bool FileSystem::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool FileSystem::CreateOwnDirectory(const std::string& root, const std::string& relative) {
    if (!CreateDirectory(root)) return false;
    fs::path folder(root);
    for (const fs::path& part : fs::path(relative).relative_path()) {
        if (part.empty() || part == "." || part == "..") return false;
        folder /= part;
        if (IsSymbolicLink(folder.string())) {
            Debug::LogWarning("FileSystem: " + folder.string() +
                              " was a symbolic link; it is replaced by a folder of its own");
            ::unlink(folder.c_str());
        }
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    }
    return true;
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path, std::size_t maxBytes) {
    return ReadWhole<std::string>(path, maxBytes);
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes);
}

int FileSystem::OpenOwnFile(const std::string& path, int flags) {
    const int base = flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), base, 0644);
    if (fd < 0 && errno == ELOOP) {
        // A link: what it points at is left alone, and a file of the game's own takes its place.
        Debug::LogWarning("FileSystem: " + path + " was a symbolic link; it is replaced by a file of its own");
        ::unlink(path.c_str());
        fd = ::open(path.c_str(), base | O_EXCL, 0644);
    }
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !MakeBlocking(fd)) {
        Debug::LogWarning("FileSystem: skipped " + path + ": not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FileSystem::WriteAllTextAtomic(const std::string& path, std::string_view data, std::string* why) {
    return WriteAtomic(path, data.data(), data.size(), why);
}

bool FileSystem::WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> data, std::string* why) {
    return WriteAtomic(path, reinterpret_cast<const char*>(data.data()), data.size(), why);
}

std::optional<std::string> FileSystem::MoveAside(const std::string& path, const std::vector<std::string>& suffixes) {
    const auto taken = [](const std::string& name) {
        struct stat info {};
        return ::lstat(name.c_str(), &info) == 0 || errno != ENOENT;
    };
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::string aside = path + ".corrupt";
        if (attempt > 1) aside.append("-").append(std::to_string(attempt));
        if (taken(aside) || std::any_of(suffixes.begin(), suffixes.end(),
                                        [&](const std::string& suffix) { return taken(aside + suffix); }))
            continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
        for (const std::string& suffix : suffixes) {
            const std::string from = path + suffix;
            if (!taken(from)) continue;
            // A companion left behind would pair with the fresh file: removed when it cannot move.
            if (::rename(from.c_str(), (aside + suffix).c_str()) != 0) ::unlink(from.c_str());
        }
        return aside;
    }
    return std::nullopt;
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !Exists(path);
}

} // namespace Platform
