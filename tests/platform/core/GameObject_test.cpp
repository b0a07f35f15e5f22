#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Shared by the Recorders of the running test; SetUp empties it so that an earlier test's hooks
// are not compared.
std::vector<std::string> journal;

// Writes every hook it receives to the journal as "<tag>.<hook>".
class Recorder : public Component {
public:
    std::string tag = "?";
    explicit Recorder(std::string t = "?") : tag(std::move(t)) {}

protected:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// The quoted message is looked up later in the reported error.
class ThrowsOnAwake : public Component {
protected:
    void Awake() override { throw std::runtime_error("no child \"img\""); }
};

class GameObjectTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(GameObjectTest, CreationHooksRunAtOnceAndStartWaitsForTheFirstFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(GameObjectTest, SceneLoadRunsEveryCreationBeforeAnyStartAndEveryStartBeforeAnyUpdate) {
    SceneManager::RegisterScene("start", [](Scene&) {
        GameObject::Create("a")->AddComponent<Recorder>("a");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Recorder>("b");
        EXPECT_TRUE(journal.empty()) << "hooks wait until the whole scene is built";
    });
    SceneManager::LoadScene("start");
    Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                                "b.Update"}));
}

// Fault: a throwing creation hook in a scene build ended the process.
TEST_F(GameObjectTest, ThrowingCreationHookInASceneIsReportedAndLeavesNoHalfBuiltScene) {
    // a is woken and enabled, then b throws, so a is taken down again with OnDisable and OnDestroy
    // although it was marked to survive scene changes. c has no hook in the journal, because the
    // pass stops at b.
    SceneManager::RegisterScene("broken", [](Scene&) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Recorder>("a");
        SceneManager::DontDestroyOnLoad(a); // as a singleton's creation hook does
        GameObject::Create("b")->AddComponent<ThrowsOnAwake>();
        GameObject::Create("c")->AddComponent<Recorder>("c");
    });
    SceneManager::RegisterScene("fine", [](Scene&) { GameObject::Create("d")->AddComponent<Recorder>("d"); });
    std::vector<std::string> errors;
    const int id = Debug::AddListener([&](LogType type, const std::string& line) {
        if (type == LogType::Error) errors.push_back(line);
    });
    SceneManager::LoadScene("broken");
    Debug::RemoveListener(id);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(SceneManager::Find("a"), nullptr);
    EXPECT_EQ(SceneManager::Find("c"), nullptr);
    // One failure gives one error line, which names the scene and carries the exception's text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Scene 'broken'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no child \"img\""), std::string::npos) << errors[0];

    journal.clear();
    // The failed load must not block a later one.
    SceneManager::LoadScene("fine");
    EXPECT_EQ(journal, (Journal{"d.Awake", "d.OnEnable"}));
}

TEST_F(GameObjectTest, InactiveObjectWaitsForActivationAndNeverActiveGetsNoDestroyHook) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // Created under an inactive parent, the child is not active in the hierarchy whatever its own
    // flag says, so its Awake waits until the parent is switched on.
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    GameObject* never = GameObject::Create("n", parent);
    never->AddComponent<Recorder>("n");
    GameObject::DestroyImmediate(never);
    EXPECT_TRUE(journal.empty()) << "destruction hooks only for objects that were active";

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
    journal.clear();
    child->SetActive(false); // no change of effective activity: no hook
    // The child's own flag is now off, so switching the parent on leaves it inactive.
    parent->SetActive(true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameObjectTest, DestroyTakesEffectAtTheEndOfTheFrameWithDisableThenDestroyForChildren) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>("root");
    GameObject::Create("kid", root)->AddComponent<Recorder>("kid");
    Step();
    journal.clear();
    ObjectRef<GameObject> ref(root);

    // Destroy only marks the object: both Updates still run in this frame, then the whole tree is
    // disabled, and only then is it destroyed, parent before child in each pass.
    GameObject::Destroy(root);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"root.Update", "kid.Update", "root.OnDisable", "kid.OnDisable", "root.OnDestroy",
                                "kid.OnDestroy"}));
}

TEST_F(GameObjectTest, SiblingOrderAndReparenting) {
    GameObject* parent = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b", parent);
    GameObject* c = GameObject::Create("c", parent);
    // The order goes from a, b, c to c, a, b here and to c, b, a after the next move, which leaves
    // b at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->Child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1u);

    GameObject* other = GameObject::Create("o");
    other->Rect().anchoredPosition = {300, 400};
    b->Rect().anchoredPosition = {10, 20};
    Vector3 before = b->Rect().Position();
    // With true the world position is kept; since the new parent sits elsewhere, b's anchored
    // position has to change to make up for it.
    b->SetParent(other, true);
    EXPECT_EQ(b->Parent(), other);
    EXPECT_NEAR(b->Rect().Position().x, before.x, 1e-3);
    EXPECT_NEAR(b->Rect().Position().y, before.y, 1e-3);
    EXPECT_EQ(parent->FindChild("b"), nullptr);
    EXPECT_EQ(other->FindChild("b"), b);
}

TEST_F(GameObjectTest, SurvivorsOutliveSceneChangesAndFindingSeesActiveObjectsOnly) {
    SceneManager::RegisterScene("one", [](Scene&) {
        GameObject::Create("keep")->AddComponent<Recorder>("keep");
        GameObject::Create("drop")->AddComponent<Recorder>("drop");
    });
    SceneManager::RegisterScene("two", [](Scene&) {});
    int loaded = 0, unloaded = 0;
    SceneManager::OnSceneLoaded([&](Scene&) { ++loaded; });
    SceneManager::OnSceneUnloaded([&](Scene&) { ++unloaded; });
    SceneManager::LoadScene("one");
    SceneManager::DontDestroyOnLoad(SceneManager::Find("keep"));
    EXPECT_EQ(SceneManager::CountObjectsOfType<Recorder>(), 2);
    SceneManager::LoadScene("two");
    EXPECT_EQ(loaded, 2);
    // Both loads raise the loaded event, but only leaving "one" raises an unload.
    EXPECT_EQ(unloaded, 1);
    EXPECT_NE(SceneManager::Find("keep"), nullptr);
    EXPECT_EQ(SceneManager::Find("drop"), nullptr);
    SceneManager::Find("keep")->SetActive(false);
    // The survivor still exists but is inactive, so a search by type passes it over.
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>(), nullptr);
}

namespace {
class Tagged {
public:
    virtual ~Tagged() = default;
};
class TaggedRecorder : public Recorder, public Tagged {};
} // namespace

// Lookups are remembered per type: what they answer must follow every add and removal.
TEST_F(GameObjectTest, GetComponentFollowsComponentsAddedAndRemovedAfterALookup) {
    GameObject* object = GameObject::Create("object");
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object->GetComponent<Tagged>(), nullptr);
    auto* first = object->AddComponent<TaggedRecorder>();
    EXPECT_EQ(object->GetComponent<Recorder>(), first) << "a base class finds it";
    EXPECT_EQ(object->GetComponent<Tagged>(), static_cast<Tagged*>(first)) << "an interface beside it too";
    auto* second = object->AddComponent<Recorder>("second");
    EXPECT_EQ(object->GetComponent<Recorder>(), first) << "the first one still comes first";
    object->RemoveComponent(first);
    EXPECT_EQ(object->GetComponent<Recorder>(), second);
    EXPECT_EQ(object->GetComponent<Tagged>(), nullptr);
}
