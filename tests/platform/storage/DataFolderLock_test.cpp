#include "platform/storage/DataFolderLock.h"

#include "platform/storage/ChildProcess.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using Platform::DataFolderLock;

// Two processes on one data folder used to count one of two matches won at once. The folder has
// one owner; the lock goes with its holder, however that ends.
TEST(DataFolderLock, ASecondProcessIsRefusedUntilTheHolderEnds) {
    TempFolder folder;
    ChildProcess child([&](ChildProcess& self) {
        DataFolderLock::Result held = DataFolderLock::Acquire(folder.Path());
        if (held.outcome != DataFolderLock::Outcome::Taken) return 1;
        self.TellParent();
        self.WaitForParent(); // never answered: killed while holding the lock
        return 2;
    });
    ASSERT_TRUE(child.WaitForChild());

    DataFolderLock::Result refused = DataFolderLock::Acquire(folder.Path());
    EXPECT_EQ(refused.outcome, DataFolderLock::Outcome::HeldElsewhere);
    EXPECT_EQ(refused.lock, nullptr);
    EXPECT_GT(refused.holder, 0) << "the holder's process id is known";

    child.Kill();
    child.Wait();
    DataFolderLock::Result taken = DataFolderLock::Acquire(folder.Path());
    ASSERT_EQ(taken.outcome, DataFolderLock::Outcome::Taken) << "a killed holder leaves no stale lock";
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).outcome, DataFolderLock::Outcome::HeldElsewhere);
    taken.lock.reset();
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).outcome, DataFolderLock::Outcome::Taken);
}

TEST(DataFolderLock, AFolderThatTakesNoFileIsUnavailableNotHeld) {
    TempFolder folder;
    DataFolderLock::Result result = DataFolderLock::Acquire(folder / "missing/deeper");
    EXPECT_EQ(result.outcome, DataFolderLock::Outcome::Unavailable);
    EXPECT_FALSE(result.detail.empty());
}

// A FIFO in place of the lock file was said to be "cannot open ...: Success".
TEST(DataFolderLock, AFifoInPlaceOfTheLockIsNamedAsSuch) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / DataFolderLock::FILE_NAME).c_str(), 0644), 0);
    DataFolderLock::Result result = DataFolderLock::Acquire(folder.Path());
    EXPECT_EQ(result.outcome, DataFolderLock::Outcome::Unavailable);
    EXPECT_NE(result.detail.find("not a regular file"), std::string::npos) << result.detail;
}
