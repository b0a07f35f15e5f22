/*
 * Checks creation on first use, lookup without creation, and destruction of a per-class instance.
 * Counted counts its constructor calls, which separates making an object from returning the
 * existing one, and its integer argument produces distinct classes for the isolation test. The
 * fixture destroys both instances and zeroes their counters first, so results do not depend on
 * test order.
 */
#include "framework/SSingletonBasic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A different N is a different class with its own base, instance and constructed counter.
template <int N>
class Counted : public InHouseSDK::SSingletonBasic<Counted<N>> {
public:
    static inline std::atomic<int> constructed{0};
    int initCalls = 0;
    void Init() override { ++initCalls; }

private:
    // The constructor is private, so the base needs this friendship to create the object.
    friend class InHouseSDK::SSingletonBasic<Counted<N>>;
    Counted() { ++constructed; }
};

using First = Counted<1>;
using Second = Counted<2>;

class SSingletonBasicTest : public ::testing::Test {
protected:
    void SetUp() override {
        First::DestroyInstance();
        Second::DestroyInstance();
        First::constructed = 0;
        Second::constructed = 0;
    }
};

TEST_F(SSingletonBasicTest, HasInstanceNeverCreatesAndInstanceSkipsInit) {
    EXPECT_FALSE(First::HasInstance());
    EXPECT_EQ(First::TryInstance(), nullptr);
    EXPECT_EQ(First::constructed, 0) << "neither query makes one";

    First& instance = First::Instance();
    EXPECT_TRUE(First::HasInstance());
    EXPECT_EQ(&First::Instance(), &instance);
    EXPECT_EQ(First::TryInstance(), &instance);
    EXPECT_EQ(First::constructed, 1);
    EXPECT_EQ(instance.initCalls, 0);
    EXPECT_FALSE(instance.IsInited);
}

TEST_F(SSingletonBasicTest, EachClassHasItsOwnInstance) {
    First::Instance();
    EXPECT_FALSE(Second::HasInstance());
    First::DestroyInstance();
    Second::Instance();
    EXPECT_FALSE(First::HasInstance());
    EXPECT_TRUE(Second::HasInstance());
}

TEST_F(SSingletonBasicTest, DestroyInstanceForgetsItAndTheNextUseMakesAFreshOne) {
    First::Instance().initCalls = 7;
    First::DestroyInstance();
    EXPECT_FALSE(First::HasInstance());
    EXPECT_EQ(First::TryInstance(), nullptr) << "a shutdown path does not bring it back";
    // Reading 0 instead of the 7 stored earlier shows that this is a new object.
    EXPECT_EQ(First::Instance().initCalls, 0);
    EXPECT_EQ(First::constructed, 2);
}

TEST_F(SSingletonBasicTest, ConcurrentFirstUseMakesOneInstance) {
    constexpr int kThreads = 8;
    // Sized up front so that a thread writes only its own slot and needs no lock; the slots are
    // read after the joins.
    std::vector<First*> seen(kThreads, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = &First::Instance();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(First::constructed, 1);
    for (First* instance : seen) EXPECT_EQ(instance, seen.front());
}

} // namespace
