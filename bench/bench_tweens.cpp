// Cost of one tween update with 200 tweens running: the frame budget at 30 fps is 33 ms and
// the tween pass should stay a small slice of it. The mix is what screens do: world moves of
// scene objects (the board's disc, flying panels), fades of images and plain float tweens,
// some snapped, some inside sequences. Argument: how many tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

using namespace Platform;

namespace {

void StartTweens(int count, std::vector<float>& values) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->Rect().sizeDelta = {1080, 1920};
    values.assign(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("item", canvas);
        switch (i % 4) {
        case 0: DOMoveY(object, 1000, 5).SetSnapping(true).SetLoops(-1, LoopType::Yoyo).SetId(object); break;
        case 1: DOFade(object->AddComponent<Image>(), 0, 3).SetLoops(-1, LoopType::Yoyo); break;
        case 2: {
            float& v = values[static_cast<std::size_t>(i)];
            To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 2).SetLoops(-1);
            break;
        }
        default: {
            Sequence seq = Sequence::Create();
            seq.Append(DOScale(object, 1.5f, 1)).Append(DOLocalMove(object, {0, 0, 0}, 1));
            seq.SetLoops(-1);
            break;
        }
        }
    }
}

void BM_TweenUpdate(benchmark::State& state) {
    Engine::Instance().Reset();
    TweenManager::Clear();
    std::vector<float> values;
    StartTweens(static_cast<int>(state.range(0)), values);
    TweenManager::Update(1 / 30.0f, 1 / 30.0f); // past the first update, where start values are read
    for (auto _ : state) TweenManager::Update(1 / 30.0f, 1 / 30.0f);
    state.counters["tweens"] = static_cast<double>(TweenManager::ActiveCount());
    TweenManager::Clear();
    Engine::Instance().Reset();
}

// Creating and finishing tweens every frame, as short UI animations do: 200 made, run, swept.
void BM_TweenChurn(benchmark::State& state) {
    Engine::Instance().Reset();
    TweenManager::Clear();
    GameObject* object = GameObject::Create("item");
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) DOMoveX(object, static_cast<float>(i), 0);
        TweenManager::Update(1 / 30.0f, 1 / 30.0f);
    }
    TweenManager::Clear();
    Engine::Instance().Reset();
}

} // namespace

BENCHMARK(BM_TweenUpdate)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
