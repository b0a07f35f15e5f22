#include "standins/ads/MobileAds.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/MainThreadDispatcher.h"
#include "standins/ads/SdkWorker.h"

namespace Platform {

namespace {

enum class StartState { NotStarted, Starting, Started };

struct State {
    std::mutex mutex;
    std::optional<AdsSettings> settings;
    RequestConfiguration configuration;
    StartState start = StartState::NotStarted;
    int attempts = 0;
    int failedStarts = 0;
    std::vector<MobileAds::InitCallback> waiting;
    std::mutex workerMutex; // guards `worker` alone, so a start may make it under `mutex`
    std::unique_ptr<SdkWorker> worker;
    std::atomic<bool> raiseOnMainThread{false};
    std::atomic<bool> pauseWhileFullScreen{false};
};

State& Shared() {
    static State state;
    return state;
}

bool HasSurroundingSpace(const std::string& id) {
    auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    return !id.empty() &&
           (space(static_cast<unsigned char>(id.front())) || space(static_cast<unsigned char>(id.back())));
}

InitializationStatus ReadyStatus() {
    InitializationStatus status;
    status.adapters["com.fourinrow.ads.StandInAdapter"] = {InitializationStatus::State::Ready, "Stand-in test ads", 0};
    return status;
}

} // namespace

void MobileAds::Initialize(InitCallback onComplete) {
    State& state = Shared();
    double latency = Settings().startLatency;
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.start == StartState::Started) {
        Deliver([onComplete] {
            if (onComplete) onComplete(ReadyStatus());
        });
        return;
    }
    state.waiting.push_back(std::move(onComplete));
    if (state.start == StartState::Starting) return;
    state.start = StartState::Starting;
    ++state.attempts;
    Worker().Post(latency, [] {
        State& s = Shared();
        const int failures = Settings().startFailures;
        std::vector<InitCallback> callbacks;
        bool failed = false;
        {
            std::lock_guard<std::mutex> inner(s.mutex);
            failed = failures < 0 || s.failedStarts < failures;
            if (failed) ++s.failedStarts;
            s.start = failed ? StartState::NotStarted : StartState::Started;
            callbacks.swap(s.waiting);
        }
        Debug::Log(failed ? "Stand-in ads SDK: the start failed, as its settings ask." : "Stand-in ads SDK: started.");
        for (auto& callback : callbacks)
            Deliver([callback, failed] {
                if (!callback) return;
                if (failed)
                    callback(std::nullopt);
                else
                    callback(ReadyStatus());
            });
    });
}

bool MobileAds::IsInitialized() {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    return Shared().start == StartState::Started;
}

int MobileAds::StartAttempts() {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    return Shared().attempts;
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) { Shared().pauseWhileFullScreen = pause; }
bool MobileAds::IOSAppPauseOnBackground() { return Shared().pauseWhileFullScreen; }
void MobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) { Shared().raiseOnMainThread = onMainThread; }
bool MobileAds::RaiseAdEventsOnMainThread() { return Shared().raiseOnMainThread; }

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().configuration = configuration;
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    return Shared().configuration;
}

bool MobileAds::IsTestDevice() {
    const auto ids = GetRequestConfiguration().testDeviceIds;
    return std::find(ids.begin(), ids.end(), "SIMULATOR") != ids.end();
}

AdsSettings MobileAds::Settings() {
    State& state = Shared();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.settings) return *state.settings;
    }
    AdsSettings read = AdsSettings::FromEnvironment();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.settings) state.settings = read;
    return *state.settings;
}

void MobileAds::SetSettings(const AdsSettings& settings) {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().settings = settings;
}

SdkWorker& MobileAds::Worker() {
    // Made on first use; Reset is the only place that destroys it.
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.workerMutex);
    if (!state.worker) state.worker = std::make_unique<SdkWorker>("ads");
    return *state.worker;
}

void MobileAds::Deliver(std::function<void()> event) {
    if (RaiseAdEventsOnMainThread())
        MainThreadDispatcher::Post(std::move(event));
    else if (Worker().IsCurrentThread())
        event();
    else
        Worker().Post(0, std::move(event));
}

std::optional<AdError> MobileAds::LoadFailure(AdFormat format, const std::string& unitId) {
    if (!IsInitialized())
        return AdError{AdError::InternalError, "The ads SDK has not been started: call MobileAds::Initialize first."};
    if (unitId.empty() || HasSurroundingSpace(unitId))
        return AdError{AdError::InvalidRequest, "Invalid request: malformed ad unit id '" + unitId + "'."};
    if (!Settings().For(format).fill)
        return AdError{AdError::NoFill, std::string("No fill: no ") + AdFormatName(format) + " ad to serve."};
    return std::nullopt;
}

void MobileAds::Reset() {
    State& state = Shared();
    std::unique_ptr<SdkWorker> worker;
    {
        std::lock_guard<std::mutex> lock(state.workerMutex);
        worker = std::move(state.worker);
    }
    worker.reset(); // joins the thread; its queued answers are dropped
    std::lock_guard<std::mutex> lock(state.mutex);
    state.settings.reset();
    state.configuration = {};
    state.start = StartState::NotStarted;
    state.attempts = 0;
    state.failedStarts = 0;
    state.waiting.clear();
    state.raiseOnMainThread = false;
    state.pauseWhileFullScreen = false;
}

} // namespace Platform
