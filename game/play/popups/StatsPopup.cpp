#include "game/play/popups/StatsPopup.h"

#include <string>

#include "game/play/data/DataManager.h"
#include "game/play/widgets/ButtonSound.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kLevels[] = {"Easy", "Medium", "Hard", "Expert"};
constexpr const char* kColumns[] = {"Won", "Drawn", "Lost"};
} // namespace

void StatsPopup::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    Platform::GameObject& root = gameObject();
    for (std::size_t level = 0; level < lblLevels.size(); ++level)
        for (std::size_t column = 0; column < 3; ++column)
            lblLevels[level][column] =
                &Platform::Bind<Platform::Text>(root, std::string("lbl") + kLevels[level] + kColumns[column], path);
    lblTwo = {&Platform::Bind<Platform::Text>(root, "lblTwoP1", path),
              &Platform::Bind<Platform::Text>(root, "lblTwoP2", path),
              &Platform::Bind<Platform::Text>(root, "lblTwoDrawn", path)};
    Platform::BindButton(root, "btnClose", path, [this] { OnCloseButton(); });
}

void StatsPopup::Show(const Payload& data) {
    BasePopup::Show(data);
    const DataManager& store = DataManager::Instance();
    using R = DataManager::Result;
    for (int level = 1; level <= 4; ++level) {
        auto& row = lblLevels[static_cast<std::size_t>(level - 1)];
        row[0]->text = std::to_string(store.GetRecordAI(level, R::Win));
        row[1]->text = std::to_string(store.GetRecordAI(level, R::Draw));
        row[2]->text = std::to_string(store.GetRecordAI(level, R::Loss));
    }
    lblTwo[0]->text = std::to_string(store.GetRecordTwo(1));
    lblTwo[1]->text = std::to_string(store.GetRecordTwo(2));
    lblTwo[2]->text = std::to_string(store.GetRecordTwo(0));
}

void StatsPopup::OnCloseButton() {
    PlayButtonSound();
    Hide();
}
