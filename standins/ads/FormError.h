#pragma once
// Why a consent-information update or the consent form went wrong.
#include <string>

namespace Platform {

struct FormError {
    int code = 0;
    std::string message;
};

} // namespace Platform
