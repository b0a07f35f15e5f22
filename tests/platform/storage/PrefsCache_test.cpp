#include "platform/storage/PrefsCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

using Platform::PrefsCache;

namespace {

PrefsCache::Value Int(int v) { return PrefsCache::Value(std::in_place_index<PrefsCache::kTypeInt>, v); }

std::optional<int> IntAt(const PrefsCache& cache, const std::string& key) {
    const PrefsCache::Value* value = cache.Find(key);
    return value ? std::optional<int>(std::get<int>(*value)) : std::nullopt;
}

// The file holds a = 2 and b = 3; a change is made, then the rows are merged.
TEST(PrefsCache, RowsWinOverChangesMadeBeforeTheFirstReadAndLoseToThoseMadeAfter) {
    struct Case {
        const char* name;
        bool readBefore;
        std::function<void(PrefsCache&)> change;
        std::optional<int> a, b;
        bool aPending;
        bool clearsAll;
    };
    const Case cases[] = {
        {"set before the first read", false, [](PrefsCache& c) { c.Set("a", Int(1)); }, 2, 3, false, false},
        {"delete-all before the first read", false, [](PrefsCache& c) { c.DeleteAll(); }, 2, 3, false, false},
        {"set after a read", true, [](PrefsCache& c) { c.Set("a", Int(1)); }, 1, 3, true, false},
        {"delete after a read", true, [](PrefsCache& c) { c.Delete("a"); }, std::nullopt, 3, true, false},
        {"delete-all after a read", true, [](PrefsCache& c) { c.DeleteAll(); }, std::nullopt, std::nullopt, false,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PrefsCache cache;
        if (test.readBefore) cache.MarkRead();
        test.change(cache);
        cache.Merge({{"a", Int(2)}, {"b", Int(3)}});
        EXPECT_EQ(IntAt(cache, "a"), test.a);
        EXPECT_EQ(IntAt(cache, "b"), test.b);
        EXPECT_EQ(cache.Pending().contains("a"), test.aPending);
        EXPECT_EQ(cache.ClearsAll(), test.clearsAll);
    }
}

// After a damaged file was moved aside, the fresh one must get every value, not only the changes.
TEST(PrefsCache, RewriteEverythingQueuesEveryValueHeldForAFreshFile) {
    PrefsCache cache;
    cache.Merge({{"a", Int(2)}, {"b", Int(3)}});
    cache.MarkRead();
    cache.Set("c", Int(4));
    cache.RewriteEverything();
    ASSERT_EQ(cache.Pending().size(), 3u);
    EXPECT_EQ(cache.Pending().at("a"), std::optional(Int(2)));
    EXPECT_EQ(cache.Pending().at("b"), std::optional(Int(3)));
    EXPECT_EQ(cache.Pending().at("c"), std::optional(Int(4)));
    cache.Saved();
    EXPECT_FALSE(cache.HasChanges());
    EXPECT_EQ(IntAt(cache, "c"), 4);
}

} // namespace
