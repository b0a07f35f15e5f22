#include "framework/Payload.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Stand-in for the game's CellState: an int-sized scoped enum.
enum class Side : std::int32_t { None = 0, User1 = 1, User2 = 2 };

struct Record {
    std::string id;
    int order = 0;
};

TEST(Payload, AbsentIsToldApartFromEveryValue) {
    EXPECT_FALSE(Payload().HasValue());
    EXPECT_FALSE(Payload(nullptr).HasValue());
    // Values that read as "false" or "empty" are still values.
    EXPECT_TRUE(Payload(false).HasValue());
    EXPECT_TRUE(Payload(0).HasValue());
    EXPECT_TRUE(Payload("").HasValue());
    EXPECT_TRUE(Payload(Payload::Map{}).HasValue());
    EXPECT_FALSE(Payload().Get<bool>().has_value());
}

TEST(Payload, ReadsBackOnlyAsTheStoredType) {
    const Payload column = 6;
    ASSERT_NE(column.As<std::int32_t>(), nullptr);
    EXPECT_EQ(*column.As<std::int32_t>(), 6);
    EXPECT_EQ(column.As<bool>(), nullptr);
    EXPECT_EQ(column.As<std::string>(), nullptr);

    const Payload emoji = "emoji_3";
    EXPECT_EQ(emoji.GetOr<std::string>(""), "emoji_3");
    EXPECT_FALSE(emoji.Get<std::int32_t>().has_value());

    const Payload rewarded = true;
    EXPECT_EQ(rewarded.Get<bool>(), true);
    EXPECT_FALSE(rewarded.Get<std::int32_t>().has_value());
}

TEST(Payload, EnumsTravelAsTheirIntAndReadBackAsEither) {
    const Payload state = Side::User2;
    EXPECT_EQ(state.Get<Side>(), Side::User2);
    EXPECT_EQ(state.Get<std::int32_t>(), 2);
    EXPECT_FALSE(Payload("User2").Get<Side>().has_value());
}

TEST(Payload, FinishedMatchMapWithFieldDefaults) {
    const Payload draw = Payload::Map{{"win", false}, {"state", Side::None}};
    EXPECT_EQ(draw.Field("win").GetOr(true), false);
    EXPECT_EQ(draw.Field("state").GetOr(Side::User1), Side::None);
    // A receiver's defaults apply to missing entries and to non-map payloads alike.
    EXPECT_FALSE(draw.Field("missing").HasValue());
    EXPECT_EQ(Payload(3).Field("win").GetOr(true), true);
    EXPECT_EQ(Payload().Field("state").GetOr(Side::User1), Side::User1);

    // Copies share the immutable map instead of copying its entries.
    const Payload copy = draw;
    EXPECT_EQ(copy.As<Payload::Map>(), draw.As<Payload::Map>());
}

TEST(Payload, OtherObjectsAreCarriedByExactType) {
    const Payload record = Record{"com.maker.game", 2};
    ASSERT_NE(record.As<Record>(), nullptr);
    EXPECT_EQ(record.As<Record>()->id, "com.maker.game");
    EXPECT_EQ(record.As<std::string>(), nullptr);

    const Payload number = 0.25f;
    EXPECT_EQ(number.Get<float>(), 0.25f);
    EXPECT_FALSE(number.Get<double>().has_value());
}

// Other integer widths must be cast to int32 by the sender, so a size_t column
// cannot silently become a payload no receiver can read.
static_assert(!std::is_constructible_v<Payload, std::size_t>);
static_assert(!std::is_constructible_v<Payload, long>);
static_assert(!std::is_constructible_v<Payload, char>);
static_assert(std::is_constructible_v<Payload, std::int32_t>);

} // namespace
