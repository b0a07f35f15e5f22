#pragma once
// Why a load, a show or a start went wrong: a code, a message and the domain that
// raised it. ToString() is the one-line form the logs print.
#include <string>

namespace Platform {

struct AdError {
    enum Code {
        InternalError = 0,
        InvalidRequest = 1,
        NetworkError = 2,
        NoFill = 3,
        AlreadyShown = 4,
        NotReady = 5,
        AnotherAdShowing = 6,
        Expired = 7
    };
    int code = InternalError;
    std::string message;
    std::string domain = "com.fourinrow.ads";

    const std::string& GetMessage() const { return message; }
    std::string ToString() const {
        return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
    }
};

} // namespace Platform
