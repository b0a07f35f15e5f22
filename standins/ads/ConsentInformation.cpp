#include "standins/ads/ConsentInformation.h"

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Paths.h"
#include "standins/ads/MobileAds.h"
#include "standins/ads/SdkWorker.h"

namespace Platform {

namespace {

struct State {
    std::mutex mutex;
    std::optional<std::string> answer; // read from the file on first use
    ConsentInformation::ConsentStatus status = ConsentInformation::ConsentStatus::Unknown;
    std::mutex workerMutex;
    std::unique_ptr<SdkWorker> worker;
};

State& Shared() {
    static State state;
    return state;
}

// Under the state's lock.
const std::string& Answer(State& state) {
    if (!state.answer) {
        state.answer = std::string();
        if (auto text = FileSystem::ReadAllText(ConsentInformation::StorePath())) {
            const auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_object() && json.contains("answer") && json["answer"].is_string()) {
                const std::string value = json["answer"].get<std::string>();
                if (value == "accepted" || value == "declined" || value == "notRequired") state.answer = value;
            }
        }
    }
    return *state.answer;
}

} // namespace

std::string ConsentInformation::StorePath() {
    return Paths::PersistentDataPath() + "/" + STORE_FOLDER + "/consent.json";
}

SdkWorker& ConsentInformation::Worker() {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.workerMutex);
    if (!state.worker) state.worker = std::make_unique<SdkWorker>("consent");
    return *state.worker;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, Callback onUpdated) {
    (void)parameters;
    const AdsSettings settings = MobileAds::Settings();
    Worker().Post(settings.consentLatency, [settings, onUpdated] {
        std::optional<FormError> error;
        if (settings.consentUpdateFails) {
            error = FormError{1, "The consent information could not be updated, as the settings ask (updateFails)."};
        } else {
            State& state = Shared();
            std::string answer;
            {
                std::lock_guard<std::mutex> lock(state.mutex);
                answer = Answer(state);
            }
            if (!settings.consentRequired) {
                if (answer != "accepted" && answer != "declined") StoreAnswer("notRequired");
                std::lock_guard<std::mutex> lock(state.mutex);
                state.status =
                    answer == "accepted" || answer == "declined" ? ConsentStatus::Obtained : ConsentStatus::NotRequired;
            } else {
                std::lock_guard<std::mutex> lock(state.mutex);
                state.status =
                    answer == "accepted" || answer == "declined" ? ConsentStatus::Obtained : ConsentStatus::Required;
            }
        }
        if (onUpdated) onUpdated(error);
    });
}

bool ConsentInformation::CanRequestAds() {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::string& answer = Answer(state);
    if (answer == "notRequired") return state.status != ConsentStatus::Required;
    return answer == "accepted";
}

ConsentInformation::ConsentStatus ConsentInformation::GetConsentStatus() {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    return Shared().status;
}

std::string ConsentInformation::StoredAnswer() {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    return Answer(state);
}

void ConsentInformation::StoreAnswer(const std::string& answer) {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.answer = answer;
    if (answer == "accepted" || answer == "declined") state.status = ConsentStatus::Obtained;
    const std::string path = StorePath();
    FileSystem::CreateOwnDirectory(Paths::PersistentDataPath(), STORE_FOLDER);
    if (!FileSystem::WriteAllTextAtomic(path, nlohmann::json{{"answer", answer}}.dump() + "\n"))
        Debug::LogWarning("Stand-in consent SDK: cannot store the answer in " + path);
}

void ConsentInformation::Reset() {
    State& state = Shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.answer = std::string();
    state.status = ConsentStatus::Unknown;
    FileSystem::Delete(StorePath());
}

void ConsentInformation::Shutdown() {
    State& state = Shared();
    std::unique_ptr<SdkWorker> worker;
    {
        std::lock_guard<std::mutex> lock(state.workerMutex);
        worker = std::move(state.worker);
    }
    worker.reset();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.answer.reset();
    state.status = ConsentStatus::Unknown;
}

} // namespace Platform
