// The game configuration asset (Configs/ConfigGame): parsed, its emojis looked up.
#include "FuzzApp.h"
#include "game/play/data/ConfigGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzApp::DataFolder();
    auto config = ConfigGame::Parse(FuzzApp::Text(data, size), "Fuzz/ConfigGame");
    if (!config) return 0;
    for (const auto& emoji : config->Emoji.Emojis)
        if (config->FindEmoji(emoji.Id) == nullptr) __builtin_trap();
    return 0;
}
