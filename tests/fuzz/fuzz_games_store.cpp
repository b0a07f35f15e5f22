// The games service stand-in's store (games.sqlite in the data folder) as another program or a
// crash may leave it: listed, read and written.
#include "FuzzApp.h"
#include "standins/services/GamesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzApp::DataFolder() + "/" + Platform::GamesStore::FILE_NAME;
    for (const char* extra : {"", "-journal", "-wal", "-shm"}) std::remove((path + extra).c_str());
    FuzzApp::PutFile(path, FuzzApp::Text(data, size));
    (void)Platform::GamesStore::Leaderboards();
    (void)Platform::GamesStore::Achievements();
    (void)Platform::GamesStore::BestScore("leaderboard_win_ai");
    (void)Platform::GamesStore::Progress("first_win");
    if (Platform::GamesStore::SubmitScore("leaderboard_win_ai", 1LL << 40)) {
        const auto best = Platform::GamesStore::BestScore("leaderboard_win_ai");
        if (!best || *best < (1LL << 40)) __builtin_trap();
    }
    (void)Platform::GamesStore::SubmitProgress("first_win", 50);
    return 0;
}
