#include "platform/storage/FileSystem.h"

#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

using Platform::FileSystem;

namespace {

// Lists one level only and includes dot files, so a leftover temporary such as
// ".config.json.tmp-..." shows up. A set makes the comparison independent of directory order.
std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FileSystem, WriteCreatesFoldersAndReadsBackEveryByte) {
    TempFolder temp;
    const std::string path = temp / "a/b/c.bin";
    // Zeros, line ends and bytes above 0x7f are the values that C-string handling or text
    // conversion would cut or change.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xff, 0, '\n', '\r', 0x80};
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(path, bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(path), bytes);

    // A shorter replacement leaves nothing of the longer old contents.
    const std::string text("x\0y", 3);
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, text));
    EXPECT_EQ(FileSystem::ReadAllText(path), text);
    EXPECT_EQ(Entries(temp / "a/b"), std::set<std::string>{"c.bin"});
}

TEST(FileSystem, ReadsDistinguishMissingFromEmpty) {
    TempFolder temp;
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / "empty", ""));
    EXPECT_EQ(FileSystem::ReadAllText(temp / "empty"), std::string());
    EXPECT_EQ(FileSystem::ReadAllText(temp / "missing"), std::nullopt);
    // A folder can be opened for reading on POSIX systems, so opening without an error does not
    // prove that the path is a file.
    EXPECT_EQ(FileSystem::ReadAllText(temp.Path()), std::nullopt) << "a folder is not a file";
    EXPECT_EQ(FileSystem::ReadAllBytes(temp / "missing"), std::nullopt);
}

// The write runs out of room half-way (a file size limit stands in for a full disk), in a child
// process so the limit stays there.
TEST(FileSystem, FailedWriteKeepsTheOldFileWholeAndLeavesNoTemporary) {
    TempFolder temp;
    const std::string path = temp / "config.json";
    const std::string old = "{\"old\": true}";
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, old));

    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write past the
        // limit fail with an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 1 MiB against a limit of 64 KiB, so the failure comes after part of the data is written.
        // The exit code is 0 when the write reports failure, and _exit runs no destructors, so the
        // child's copy of temp leaves the folder to the parent.
        bool wrote = FileSystem::WriteAllTextAtomic(path, std::string(1024 * 1024, 'n'));
        ::_exit(wrote ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only for a normal exit; a child ended by a signal must fail
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
    EXPECT_EQ(FileSystem::ReadAllText(path), old);
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"config.json"});
}

// Fault: a process killed mid-write left its temporary beside the target, and every further such
// kill added one more to the data folder, for ever.
TEST(FileSystem, TemporariesOfKilledWritersAreRemovedByTheNextWrite) {
    TempFolder temp;
    const std::string path = temp / "config.json";
    // A process that is gone: a child that has exited and been reaped.
    pid_t gone = ::fork();
    ASSERT_NE(gone, -1);
    if (gone == 0) ::_exit(0);
    // Until it is reaped, an exited child still occupies its process id and would look alive.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // The name holds the target, the writer's process id and a number: for process 4321 it is
    // ".config.json.tmp-4321-0". Only this one has both the right target and a dead writer.
    const std::string left = ".config.json.tmp-" + std::to_string(gone) + "-0";
    const std::string alive = ".config.json.tmp-" + std::to_string(::getppid()) + "-3"; // a live writer's
    const std::string other = ".other.json.tmp-" + std::to_string(gone) + "-0";         // another target's
    // The last name has "x" where the process id belongs, so no writer can be looked up and the
    // file must stay.
    for (const std::string& name : {left, alive, other, std::string(".config.json.tmp-x-1")})
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / name, "part"));

    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "{}"));
    EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"config.json", alive, other, ".config.json.tmp-x-1"}));
}

TEST(FileSystem, RenameOntoAFolderFailsCleanly) {
    TempFolder temp;
    ASSERT_TRUE(FileSystem::CreateDirectory(temp / "target/inside"));
    // A file cannot be renamed onto a folder, so the write fails at its last step, when the
    // temporary already exists and has to be removed.
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(temp / "target", "data"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "target/inside"));
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"target"});
}

// Readers racing a writer must only ever see one complete version or the other.
TEST(FileSystem, ReadersNeverSeeAHalfWrittenFile) {
    TempFolder temp;
    const std::string path = temp / "shared.txt";
    // The versions differ in both letter and length, so a mixture or a cut-off copy equals neither
    // of them.
    const std::string first(200 * 1024, 'a');
    const std::string second(100 * 1024, 'b');
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, first));

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done.load()) {
            auto text = FileSystem::ReadAllText(path);
            // A failed read counts as torn too: the path must never be missing while one version
            // replaces the other.
            if (!text || (*text != first && *text != second)) torn.fetch_add(1);
        }
    });
    // The file starts as first and round 0 writes second, so each round really changes the
    // contents.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, i % 2 ? first : second));
    done.store(true);
    // Joining first makes sure that the reader's last round is counted.
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST(FileSystem, CreateDirectoryAndDelete) {
    TempFolder temp;
    const std::string folder = temp / "x/y";
    EXPECT_TRUE(FileSystem::CreateDirectory(folder));
    EXPECT_TRUE(FileSystem::CreateDirectory(folder)) << "an existing folder is fine";
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(folder + "/f", "1"));
    EXPECT_FALSE(FileSystem::CreateDirectory(folder + "/f")) << "a file is in the way";

    // Delete is not recursive: the file has to go before its folder can.
    EXPECT_FALSE(FileSystem::Delete(folder)) << "a folder with contents stays";
    EXPECT_TRUE(FileSystem::Delete(folder + "/f"));
    EXPECT_FALSE(FileSystem::Exists(folder + "/f"));
    EXPECT_TRUE(FileSystem::Delete(folder + "/f")) << "already gone counts as deleted";
    EXPECT_TRUE(FileSystem::Delete(folder));
    EXPECT_FALSE(FileSystem::Exists(folder));
}

// A FIFO in place of a file used to hold the reader in open() for ever (the regular-file check
// came after it), and a file of gigabytes was read whole. Both are skipped, unread.
TEST(FileSystem, ReadsSkipWhatIsNotARegularFileAndWhatIsOverTheCap) {
    TempFolder temp;
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0644), 0);
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / "big", std::string(5000, 'x')));
    EXPECT_EQ(FileSystem::ReadAllText(temp / "fifo"), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAllBytes(temp / "fifo"), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAllText("/dev/zero"), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAllText(temp / "big", 4999), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAllText(temp / "big", 5000)->size(), 5000u);
}

// Files written in place (a lock, a log) used to be opened through a link: the file outside the
// data folder was written. The link is replaced by a file of the game's own; a FIFO is skipped.
TEST(FileSystem, OwnFilesAreNeverOpenedThroughALinkOrOnAFifo) {
    TempFolder temp, outside;
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(outside / "target", "keep"));
    std::filesystem::create_symlink(outside / "target", temp / "link");
    std::filesystem::create_symlink(outside / "missing", temp / "dangling");
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0644), 0);
    for (const char* name : {"link", "dangling"}) {
        SCOPED_TRACE(name);
        const int fd = FileSystem::OpenOwnFile(temp / name, O_RDWR | O_APPEND);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);
        EXPECT_FALSE(FileSystem::IsSymbolicLink(temp / name));
        EXPECT_EQ(FileSystem::ReadAllText(temp / name), "new");
    }
    EXPECT_EQ(FileSystem::ReadAllText(outside / "target"), "keep");
    EXPECT_FALSE(FileSystem::Exists(outside / "missing"));
    EXPECT_EQ(FileSystem::OpenOwnFile(temp / "fifo", O_RDWR), -1);
}

TEST(FileSystem, OwnFoldersReplaceLinksBelowTheRootButNotTheRootItself) {
    TempFolder temp, outside;
    std::filesystem::create_directory_symlink(outside.Path(), temp / "root");
    std::filesystem::create_directories(outside / "elsewhere");
    ASSERT_TRUE(FileSystem::CreateDirectory(temp / "root/data"));
    std::filesystem::create_directory_symlink(outside / "elsewhere", temp / "root/data/image");
    ASSERT_TRUE(FileSystem::CreateOwnDirectory(temp / "root", "data/image"));
    EXPECT_TRUE(FileSystem::IsSymbolicLink(temp / "root")) << "the root is the player's choice";
    EXPECT_FALSE(FileSystem::IsSymbolicLink(temp / "root/data/image"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "root/data/image"));
    EXPECT_TRUE(std::filesystem::is_directory(outside / "elsewhere")) << "what the link pointed at stays";
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / "root/plain", "x"));
    EXPECT_FALSE(FileSystem::CreateOwnDirectory(temp / "root", "plain/sub")) << "a file is in the way";
    EXPECT_FALSE(FileSystem::CreateOwnDirectory(temp / "root", "../escape"));
}

TEST(FileSystem, MoveAsideTakesTheFirstNameFreeForTheFileAndItsCompanions) {
    TempFolder temp;
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / "store", "damaged"));
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / "store-wal", "log"));
    ASSERT_TRUE(FileSystem::CreateDirectory(temp / "store.corrupt"));
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / "store.corrupt-2-wal", "older"));
    EXPECT_EQ(FileSystem::MoveAside(temp / "store", {"-wal"}), temp / "store.corrupt-3");
    EXPECT_EQ(FileSystem::ReadAllText(temp / "store.corrupt-3"), "damaged");
    EXPECT_EQ(FileSystem::ReadAllText(temp / "store.corrupt-3-wal"), "log");
    EXPECT_EQ(FileSystem::ReadAllText(temp / "store.corrupt-2-wal"), "older");
    EXPECT_FALSE(FileSystem::Exists(temp / "store"));
    EXPECT_FALSE(FileSystem::Exists(temp / "store-wal"));
    EXPECT_EQ(FileSystem::MoveAside(temp / "store"), std::nullopt) << "nothing to move";
}

} // namespace
