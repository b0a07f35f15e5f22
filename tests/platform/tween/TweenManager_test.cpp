/*
 * Checks how TweenManager finds tweens by id or by object and stops them, with and without
 * completing them, and how tweens end when their object is destroyed. The return value of a kill
 * tells how many tweens or sequences matched, handles show which ones are still active, and logs
 * record which callbacks ran and in what order.
 */
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace Platform;

namespace {

class TweenManagerTest : public TweenFixture {
protected:
    float value = 0;
    // Lasts ten seconds, far longer than the steps taken here, so it stays active until something
    // stops it. All such tweens write the same value.
    Tween Idle(TweenId id) {
        return To<float>([this] { return value; }, [this](float v) { value = v; }, 1, 10).SetId(std::move(id));
    }
};

} // namespace

TEST_F(TweenManagerTest, KillByIdStopsExactlyTheTweensWithThatId) {
    GameObject* tag = GameObject::Create("tag");
    const TweenId ids[] = {TweenId(7), TweenId("fly"), TweenId(tag)};
    // Each round builds the same five tweens and kills by one id; the Clear at the end keeps
    // survivors out of the next round's counts.
    for (const TweenId& id : ids) {
        Tween number = Idle(7);
        Tween text = Idle("fly");
        Tween text2 = Idle(std::string("fly"));
        Tween object = Idle(tag);
        Tween other = Idle(8);
        Step(1);
        ASSERT_TRUE(TweenManager::IsTweening(id));
        // A string id compares by its text, so the literal and the std::string "fly" are one id
        // and two tweens match.
        const int expected = id == TweenId("fly") ? 2 : 1;
        EXPECT_EQ(TweenManager::Kill(id), expected);
        EXPECT_FALSE(TweenManager::IsTweening(id));
        EXPECT_EQ(number.IsActive(), !(id == TweenId(7)));
        EXPECT_EQ(text.IsActive(), !(id == TweenId("fly")));
        EXPECT_EQ(text2.IsActive(), text.IsActive());
        EXPECT_EQ(object.IsActive(), !(id == TweenId(tag)));
        EXPECT_TRUE(other.IsActive());
        TweenManager::Clear();
    }
    EXPECT_EQ(TweenManager::Kill(TweenId()), 0) << "the empty id matches nothing";
    EXPECT_EQ(TweenManager::Kill(TweenId(static_cast<const Object*>(nullptr))), 0);
}

// The game tags animations with the object they move and stops them through that object.
TEST_F(TweenManagerTest, TweenOfAnObjectOrOfItsComponentStopsByThatObject) {
    GameObject* panel = GameObject::Create("panel");
    Image* image = panel->AddComponent<Image>();
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    GameObject* elsewhere = GameObject::Create("elsewhere");

    Tween move = DOMoveY(panel, 50, 1);
    Tween fade = DOFade(image, 0, 1);
    Tween groupFade = DOFade(group, 0, 1);
    Tween other = DOScale(elsewhere, 2, 1);
    Sequence seq = Sequence::Create();
    // The sequence gets no id or target of its own; it is found through the object its step
    // scales.
    seq.Append(DOScale(panel, 3, 1));
    EXPECT_TRUE(TweenManager::IsTweening(image));
    EXPECT_TRUE(TweenManager::IsTweening(panel));

    // A component matches only tweens made on that component, while its object, below, also
    // matches those of its components.
    EXPECT_EQ(TweenManager::Kill(image), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(TweenManager::Kill(panel), 3) << "move, group fade and the sequence holding a scale of it";
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(groupFade.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenManagerTest, KillCompletingRunsCompletionThenKillAndSetsTheEnd) {
    std::vector<std::string> log;
    GameObject* disc = GameObject::Create("disc");
    // No id is set: the shortcut itself ties the tween to disc, which is how Kill(disc) finds it.
    DOMoveY(disc, 120, 0.5f).OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
    Step(2);
    // Two steps are well short of the half second, so the end position comes from completing, not
    // from playing on.
    EXPECT_EQ(TweenManager::Kill(disc, true), 1);
    EXPECT_EQ(disc->Rect().Position().y, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenManagerTest, KillAllStopsEveryTween) {
    std::vector<std::string> log;
    Idle(1).OnComplete([&] { log.push_back("1 complete"); }).OnKill([&] { log.push_back("1 kill"); });
    Sequence seq = Sequence::Create();
    // Once appended, the tween no longer counts by itself, so the active count is 2: the tween
    // with id 1 and the sequence.
    seq.Append(Idle(2)).OnKill([&] { log.push_back("seq kill"); });
    EXPECT_EQ(TweenManager::ActiveCount(), 2);
    EXPECT_EQ(TweenManager::KillAll(), 2);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    // KillAll without an argument does not complete, so no "1 complete" is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"1 kill", "seq kill"}));

    log.clear();
    Idle(3).OnComplete([&] { log.push_back("3 complete"); });
    EXPECT_EQ(TweenManager::KillAll(true), 1);
    // No frame has run in this test, so only completion can have set the end value.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"3 complete"}));
}

TEST_F(TweenManagerTest, TweenWhoseTargetIsDestroyedEndsQuietly) {
    std::vector<std::string> log;
    GameObject* disc = GameObject::Create("disc");
    const TweenId discId(disc); // ids hold instance ids, safe to use once the object is gone
    Image* image = disc->AddComponent<Image>();
    Tween move = DOMoveY(disc, 100, 0.5f).OnComplete([&] { log.push_back("move complete"); }).OnKill([&] {
        log.push_back("move kill");
    });
    Tween fade = DOFade(image, 0, 0.5f).OnComplete([&] { log.push_back("fade complete"); });
    float plain = 0;
    // A tween on a plain float has no object of its own; SetTarget ties its life to disc.
    Tween tied = To<float>([&] { return plain; }, [&](float v) { plain = v; }, 1, 0.5f).SetTarget(disc);
    Step(3);
    GameObject::Destroy(disc); // takes effect at the end of the next frame
    // disc still exists while the tweens update in this frame, so they move once more. The value
    // saved next is therefore the last they may write.
    Step(1);
    EXPECT_TRUE(move.IsActive());
    const float reached = plain;
    Step(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(tied.IsActive());
    EXPECT_EQ(plain, reached) << "a tween tied to a gone object stops touching its values";
    // The kill callback runs but no completion does, neither for the tween on the object nor for
    // the one on its component.
    EXPECT_EQ(log, (std::vector<std::string>{"move kill"}));
    EXPECT_FALSE(TweenManager::IsTweening(discId));
}
