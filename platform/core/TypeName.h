#pragma once
// Class names as the system shows them: namespace-qualified with dots,
// e.g. "InHouseSDK.SManager" for InHouseSDK::SManager, "GameScreen" for ::GameScreen.
#include <string>
#include <typeinfo>

namespace Platform {

std::string QualifiedName(const std::type_info& type);

template <class T>
const std::string& QualifiedNameOf() {
    static const std::string name = QualifiedName(typeid(T));
    return name;
}

} // namespace Platform
