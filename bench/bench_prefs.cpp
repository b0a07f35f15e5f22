// Cost of one preference change made durable: a Set followed by Save, as the game does after a
// finished match or a settings toggle. Must stay far below a 33 ms frame. The argument picks the
// durability: 0 = survives a process kill (default), 1 = survives power loss (a disk flush per Save).
#include "platform/storage/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using Platform::PlayerPrefs;

namespace {

// On the same disk as the build unless TMPDIR says otherwise: a tmpfs would hide the flush cost.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fiar-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void Prepare(benchmark::State& state, const BenchFolder& folder) {
    PlayerPrefs::SetDurability(state.range(0) == 0 ? PlayerPrefs::Durability::SurvivesProcessKill
                                                   : PlayerPrefs::Durability::SurvivesPowerLoss);
    PlayerPrefs::Open(folder.Path());
    // A store of realistic size, so the update is not into an empty table.
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("KEY_" + std::to_string(i), i);
    PlayerPrefs::Save();
}

void BM_SetIntSave(benchmark::State& state) {
    BenchFolder folder;
    Prepare(state, folder);
    int value = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("NUM_WIN_AI", ++value);
        if (!PlayerPrefs::Save()) state.SkipWithError("Save failed");
    }
    PlayerPrefs::Close();
}

void BM_SetStringSave(benchmark::State& state) {
    BenchFolder folder;
    Prepare(state, folder);
    std::string value(64, 'a');
    for (auto _ : state) {
        value[static_cast<std::size_t>(state.iterations() % 64)] ^= 1;
        PlayerPrefs::SetString("LAST_PLAYER_NAME", value);
        if (!PlayerPrefs::Save()) state.SkipWithError("Save failed");
    }
    PlayerPrefs::Close();
}

BENCHMARK(BM_SetIntSave)
    ->ArgName("durability")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SetStringSave)
    ->ArgName("durability")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
