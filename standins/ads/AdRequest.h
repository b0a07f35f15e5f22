#pragma once
// What a load asks for. The stand-in serves test ads whatever it holds; keywords are
// kept so a request reads like a real one in logs.
#include <string>
#include <vector>

namespace Platform {

struct AdRequest {
    std::vector<std::string> keywords;
};

} // namespace Platform
