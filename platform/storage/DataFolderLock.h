#pragma once
// One process per data folder. The game holds an exclusive lock on the file "fourinrow.lock" in
// its persistent data folder for as long as it runs; a second process on the same folder is told
// who holds it and does not start. Two copies writing one store would race on every counter and
// on every file the folder holds (read, add one, write), so the folder gets one owner.
//
// The lock is a flock(2) lock: the kernel drops it when the process ends in any way (SIGKILL and
// crashes included), so a stale lock file never blocks a later start. The file records the
// holder's process id for the message. The descriptor is close-on-exec: programs the game starts
// do not inherit the lock.
#include <memory>
#include <string>

namespace Platform {

class DataFolderLock {
public:
    enum class Outcome {
        Taken,         // this process owns the folder until the lock is destroyed
        HeldElsewhere, // another running process owns it
        Unavailable,   // no lock file can be made (a read-only folder): nothing can be written there either
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<DataFolderLock> lock; // set when Taken
        long holder = 0;                      // the holder's process id when HeldElsewhere and known
        std::string detail;                   // why, when Unavailable
    };

    static constexpr const char* FILE_NAME = "fourinrow.lock";

    static Result Acquire(const std::string& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace Platform
