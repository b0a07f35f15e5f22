#pragma once
// An asynchronous answer of the in-app review client (ReviewManager), polled by the caller
// once per frame the way a routine waits: IsDone() turns true once the service has answered,
// then Error() and Result() hold the answer. Safe to poll from any thread.
#include <memory>
#include <mutex>
#include <optional>

#include "standins/services/ReviewErrorCode.h"

namespace Platform {

template <class T>
class ReviewOperation {
public:
    bool IsDone() const {
        std::lock_guard lock(mutex);
        return done;
    }
    ReviewErrorCode Error() const {
        std::lock_guard lock(mutex);
        return error;
    }
    std::optional<T> Result() const {
        std::lock_guard lock(mutex);
        return result;
    }

    // Called once by the service.
    void Finish(std::optional<T> value, ReviewErrorCode code) {
        std::lock_guard lock(mutex);
        result = std::move(value);
        error = code;
        done = true;
    }

private:
    mutable std::mutex mutex;
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<T> result;
};

} // namespace Platform
