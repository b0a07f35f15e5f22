#include "platform/ui/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace Platform;
using nlohmann::json;

namespace {

class Probe : public Component {};

class ComponentRegistryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::RegisterPlain<Probe>("ProbeWithReferences", {"target", "label"});
        ComponentRegistry::Register("ProbeWithValues", [](GameObject& object, const json& properties) {
            ComponentRegistry::WarnUnknownKeys("ProbeWithValues", properties, {{"speed"}, {"loop", "tint"}});
            return static_cast<Component*>(object.AddComponent<Probe>());
        });
    }
};

TEST_F(ComponentRegistryTest, EveryKeyNoLoaderReadsIsOneWarningNamingTheClass) {
    struct Case {
        const char* className;
        json properties;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"ProbeWithReferences", json{{"target", "A"}, {"label", "B"}, {"enabled", false}}, {}},
        {"ProbeWithReferences",
         json{{"traget", "A"}, {"label", "B"}},
         {"ProbeWithReferences: unknown property \"traget\""}},
        {"ProbeWithValues", json{{"speed", 1}, {"tint", "#FFFFFF"}, {"loop", true}}, {}},
        {"ProbeWithValues",
         json{{"Speed", 1}, {"colour", "#FFFFFF"}},
         {"ProbeWithValues: unknown property \"Speed\"", "ProbeWithValues: unknown property \"colour\""}},
        {"ProbeWithValues", json::array({1, 2}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties.dump());
        LogCapture log;
        GameObject* object = GameObject::Create("Holder");
        EXPECT_NE(ComponentRegistry::Create(c.className, *object, c.properties), nullptr);
        EXPECT_EQ(log.warnings, c.warnings);
    }
}

} // namespace
