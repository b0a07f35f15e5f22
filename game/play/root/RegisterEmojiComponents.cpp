#include "game/play/root/RegisterEmojiComponents.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/play/widgets/ChatButton.h"
#include "game/play/widgets/EmojiBoard.h"
#include "game/play/widgets/EmojiBubble.h"
#include "game/play/widgets/EmojiItem.h"
#include "game/play/widgets/TimeButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateProperties.h"

namespace {

using nlohmann::json;
using Platform::TemplateProperties;

void ApplyEnabled(Platform::Component& component, const json& properties) {
    bool enabled = true;
    if (TemplateProperties::Read(properties, "enabled", enabled)) component.SetEnabled(enabled);
}

template <class T>
void RegisterPlain(const char* name) {
    Platform::ComponentRegistry::Register(name, [name](Platform::GameObject& object, const json& properties) {
        Platform::ComponentRegistry::WarnUnknownKeys(name, properties, {});
        T* component = object.AddComponent<T>();
        ApplyEnabled(*component, properties);
        return static_cast<Platform::Component*>(component);
    });
}

Platform::Component* LoadEmojiBoard(Platform::GameObject& object, const json& properties) {
    Platform::ComponentRegistry::WarnUnknownKeys("EmojiBoard", properties, {{"pfEmoji"}});
    auto* board = object.AddComponent<EmojiBoard>();
    ApplyEnabled(*board, properties);
    std::string path;
    if (TemplateProperties::Read(properties, "pfEmoji", path)) {
        board->pfEmoji = Platform::Template::Load(path);
        if (!board->pfEmoji) throw Platform::TemplateError("\"pfEmoji\": no item template at \"" + path + "\"");
    }
    return board;
}

Platform::Component* LoadTimeButton(Platform::GameObject& object, const json& properties) {
    Platform::ComponentRegistry::WarnUnknownKeys("TimeButton", properties,
                                                 {{"CacheName", "BackTime", "OnClickedButton"}});
    auto* button = object.AddComponent<TimeButton>();
    ApplyEnabled(*button, properties);
    TemplateProperties::Read(properties, "CacheName", button->CacheName);
    int backTime = 0;
    if (TemplateProperties::Read(properties, "BackTime", backTime)) button->BackTime = backTime;
    std::vector<std::string> actions;
    TemplateProperties::Read(properties, "OnClickedButton", actions);
    for (const std::string& action : actions) {
        if (action != "ActiveWait")
            throw Platform::TemplateError("\"OnClickedButton\": unknown action \"" + action + "\" (known: ActiveWait)");
        const Platform::ObjectRef<TimeButton> self(button);
        button->OnClickedButton.AddListener([self] {
            if (TimeButton* target = self.Get()) target->ActiveWait();
        });
    }
    return button;
}

} // namespace

void RegisterEmojiComponents() {
    RegisterPlain<EmojiItem>("EmojiItem");
    RegisterPlain<EmojiBubble>("EmojiBubble");
    RegisterPlain<ChatButton>("ChatButton");
    Platform::ComponentRegistry::Register("EmojiBoard", LoadEmojiBoard);
    Platform::ComponentRegistry::Register("TimeButton", LoadTimeButton);
}
