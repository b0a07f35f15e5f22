#pragma once
// What a rewarded ad grants when it has been watched to the end.
#include <string>

namespace Platform {

struct Reward {
    std::string type = "coins";
    double amount = 10;
};

} // namespace Platform
