/*
 * Registers a listener with Platform::Debug for the object's lifetime and sorts each line by type
 * into lists a test can read.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Debug.h"

// Collects what the app logs while it lives.
class LogCapture {
public:
    LogCapture() {
        id = Platform::Debug::AddListener([this](Platform::LogType type, const std::string& line) {
            (type == Platform::LogType::Error     ? errors
             : type == Platform::LogType::Warning ? warnings
                                                  : logs)
                .push_back(line);
        });
    }
    ~LogCapture() { Platform::Debug::RemoveListener(id); }
    // The listener holds this object's address, and a copy's destructor would remove the same id
    // again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors, warnings, logs;

private:
    int id;
};
