// The SDK's per-frame and start-up costs: draining the main-thread queue, and reading the
// packaged configuration.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "platform/storage/Resources.h"
#include "sdk/core/SMainThreadQueue.h"
#include "sdk/core/config/SDataModel.h"

namespace {

// A frame's drain of N actions queued by one thread: the cost per action of the queue alone.
void BM_QueueDrain(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) InHouseSDK::SMainThreadQueue::Push([&ran] { ++ran; });
        InHouseSDK::SMainThreadQueue::Drain();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QueueDrain)->Arg(1)->Arg(100)->Arg(10000);

// Four threads queueing while the main thread drains: contention on the one lock.
void BM_QueueContended(benchmark::State& state) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2500;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < kEach; ++i) InHouseSDK::SMainThreadQueue::Push([] {});
            });
        std::size_t ran = 0;
        while (ran < static_cast<std::size_t>(kThreads * kEach)) ran += InHouseSDK::SMainThreadQueue::Drain();
        for (std::thread& t : threads) t.join();
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kEach);
}
BENCHMARK(BM_QueueContended)->UseRealTime();

void BM_ParsePackagedConfiguration(benchmark::State& state) {
    Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
    const auto text = Platform::Resources::LoadText("InHouseSDK/Files/config_app_local-android");
    if (!text) {
        state.SkipWithError("the packaged configuration is missing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(InHouseSDK::SDataModel::Parse(*text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text->size()));
}
BENCHMARK(BM_ParsePackagedConfiguration);

} // namespace

BENCHMARK_MAIN();
