#include "game/play/root/RegisterMatchComponents.h"

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "game/board/Board.h"
#include "game/board/Cell.h"
#include "game/board/Circle.h"
#include "game/play/popups/BoardPeek.h"
#include "game/play/screens/GameScreen.h"
#include "game/play/widgets/Player.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/TemplateProperties.h"

namespace {

using nlohmann::json;
using Platform::TemplateProperties;

template <class T>
void ReadColours(const json& properties, T& component) {
    TemplateProperties::Read(properties, "clUser1", component.clUser1);
    TemplateProperties::Read(properties, "clUser2", component.clUser2);
}

template <class T>
void RegisterColoured(const char* name) {
    Platform::ComponentRegistry::Register(name, [name](Platform::GameObject& object, const json& properties) {
        Platform::ComponentRegistry::WarnUnknownKeys(name, properties, {{"clUser1", "clUser2"}});
        T* component = object.AddComponent<T>();
        ReadColours(properties, *component);
        return static_cast<Platform::Component*>(component);
    });
}

} // namespace

void RegisterMatchComponents() {
    Platform::ComponentRegistry::Register("GameScreen", [](Platform::GameObject& object, const json& properties) {
        Platform::ComponentRegistry::WarnUnknownKeys("GameScreen", properties, {});
        return static_cast<Platform::Component*>(object.AddComponent<GameScreen>());
    });
    Platform::ComponentRegistry::Register("Board", [](Platform::GameObject& object, const json& properties) {
        Platform::ComponentRegistry::WarnUnknownKeys("Board", properties, {{"cell"}});
        auto* board = object.AddComponent<Board>();
        TemplateProperties::Read(properties, "cell", board->cell);
        return static_cast<Platform::Component*>(board);
    });
    RegisterColoured<Cell>("Cell");
    RegisterColoured<Circle>("Circle");
    RegisterColoured<Player>("Player");
    Platform::ComponentRegistry::Register("BoardPeek", [](Platform::GameObject& object, const json& properties) {
        Platform::ComponentRegistry::WarnUnknownKeys("BoardPeek", properties, {});
        return static_cast<Platform::Component*>(object.AddComponent<BoardPeek>());
    });
}
