#include "platform/render/PictureCache.h"

#include <gtest/gtest.h>

#include "platform/storage/FileSystem.h"
#include "platform/storage/TempFolder.h"
#include "support/PictureBytes.h"

using Platform::PictureCache;

namespace {

// Files decode on the cache's thread; a file that does not decode reads Failed; pixels handed
// over are kept as they are, and a forgotten file is decoded afresh.
TEST(PictureCache, DecodesFilesAwayFromTheCallerAndKeepsWhatItWasGiven) {
    TempFolder temp;
    ASSERT_TRUE(Platform::FileSystem::WriteAllBytesAtomic(temp / "good.png", EncodePicture(PictureKind::Png, 30, 20)));
    ASSERT_TRUE(Platform::FileSystem::WriteAllTextAtomic(temp / "bad.png", "not a picture"));
    PictureCache cache;
    EXPECT_EQ(cache.StateOf(temp / "good.png"), PictureCache::State::Unknown);
    cache.Request(temp / "good.png");
    cache.Request(temp / "bad.png");
    cache.Request(temp / "missing.png");
    ASSERT_TRUE(cache.WaitIdle(20'000));
    EXPECT_EQ(cache.StateOf(temp / "good.png"), PictureCache::State::Ready);
    ASSERT_NE(cache.Get(temp / "good.png"), nullptr);
    EXPECT_EQ(cache.Get(temp / "good.png")->width, 30);
    EXPECT_EQ(cache.StateOf(temp / "bad.png"), PictureCache::State::Failed);
    EXPECT_EQ(cache.StateOf(temp / "missing.png"), PictureCache::State::Failed);
    EXPECT_EQ(cache.Get(temp / "bad.png"), nullptr);

    cache.Put(temp / "bad.png", Platform::PicturePixels{2, 1, {0xff000000u, 0xffffffffu}});
    EXPECT_EQ(cache.StateOf(temp / "bad.png"), PictureCache::State::Ready);
    EXPECT_EQ(cache.Get(temp / "bad.png")->argb.size(), 2u);
    cache.Forget(temp / "good.png");
    EXPECT_EQ(cache.StateOf(temp / "good.png"), PictureCache::State::Unknown);
}

} // namespace
