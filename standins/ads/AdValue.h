#pragma once
// The paid value of an impression, in millionths of the currency unit.
#include <string>

namespace Platform {

struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    long long valueMicros = 0;
    std::string currencyCode = "USD";
    Precision precision = Precision::Estimated;

    std::string ToString() const { return std::to_string(valueMicros) + " " + currencyCode; }
};

} // namespace Platform
