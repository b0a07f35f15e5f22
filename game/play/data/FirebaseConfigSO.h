#pragma once
// Firebase values carried by the game configuration for its owner; the game reads none.
#include <string>

class FirebaseConfigSO {
public:
    std::string WebClientId;
};
