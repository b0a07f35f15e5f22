#include "game/play/popups/StatsPopup.h"

#include <string>

#include "game/play/data/DataManager.h"
#include "game/play/widgets/ButtonSound.h"
#include "platform/ui/TemplateBinding.h"
#include "platform/ui/Text.h"

void StatsPopup::Awake() {
    const std::string path = Platform::TemplateInstance::PathOf(gameObject());
    Platform::GameObject& root = gameObject();
    lblLevels = {&Platform::Bind<Platform::Text>(root, "lblEasy", path),
                 &Platform::Bind<Platform::Text>(root, "lblMedium", path),
                 &Platform::Bind<Platform::Text>(root, "lblHard", path),
                 &Platform::Bind<Platform::Text>(root, "lblExpert", path)};
    lblTwo = &Platform::Bind<Platform::Text>(root, "lblTwo", path);
    Platform::BindButton(root, "btnClose", path, [this] { OnCloseButton(); });
}

void StatsPopup::Show(const Payload& data) {
    BasePopup::Show(data);
    const DataManager& store = DataManager::Instance();
    using R = DataManager::Result;
    static constexpr const char* kNames[] = {"EASY", "MEDIUM", "HARD", "EXPERT"};
    for (int level = 1; level <= 4; ++level) {
        lblLevels[level - 1]->text = std::string(kNames[level - 1]) + "   " +
                                     std::to_string(store.GetRecordAI(level, R::Win)) + " won  " +
                                     std::to_string(store.GetRecordAI(level, R::Draw)) + " drawn  " +
                                     std::to_string(store.GetRecordAI(level, R::Loss)) + " lost";
    }
    lblTwo->text = "PLAYER 1 won " + std::to_string(store.GetRecordTwo(1)) + "  PLAYER 2 won " +
                   std::to_string(store.GetRecordTwo(2)) + "  drawn " + std::to_string(store.GetRecordTwo(0));
}

void StatsPopup::OnCloseButton() {
    PlayButtonSound();
    Hide();
}
