/*
 * Pushes pointer, key and text events interleaved, then takes them kind by kind: each kind keeps
 * its own order, and taking one leaves the others queued.
 */
#include "platform/render/InputQueue.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(InputQueueTest, EachKindIsTakenOnItsOwnSoConsumersDoNotStealEachOthersEvents) {
    InputQueue::Clear();
    InputQueue::Push(TextEvent{"Vi"});
    InputQueue::Push(PointerEvent{PointerEvent::Down, {1, 2}});
    InputQueue::Push(KeyEvent{KeyEvent::Backspace});
    InputQueue::Push(TextEvent{"ệt"});
    InputQueue::Push(TextEvent{""}); // nothing typed: dropped
    InputQueue::Push(KeyEvent{KeyEvent::Enter});

    EXPECT_EQ(InputQueue::TakePointerEvents().size(), 1u);
    const auto texts = InputQueue::TakeTextEvents();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text + texts[1].text, "Việt");
    const auto keys = InputQueue::TakeKeyEvents();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, KeyEvent::Backspace);
    EXPECT_EQ(keys[1].key, KeyEvent::Enter);
    EXPECT_TRUE(InputQueue::TakeTextEvents().empty());

    // The Down was taken above, yet the pointer still counts as held: taking events does not touch
    // that state, while Clear resets it.
    EXPECT_TRUE(InputQueue::PointerIsDown());
    InputQueue::Clear();
    EXPECT_FALSE(InputQueue::PointerIsDown());
}

} // namespace
