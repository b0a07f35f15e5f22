#pragma once
// Implemented by components whose template properties name other objects of the
// tree (a slider's fill, a button's target graphic, a screen's buttons).
//
// A template builds every object and component first (the registry loader applies
// plain values), then calls ResolveReferences on each such component with the same
// properties, and only then runs the creation hooks of the whole tree. So Awake
// sees resolved references.
#include <nlohmann/json_fwd.hpp>

namespace Platform {

class TemplateScope;

class ITemplateReferences {
public:
    virtual ~ITemplateReferences() = default;
    virtual void ResolveReferences(const nlohmann::json& properties, const TemplateScope& scope) = 0;
};

} // namespace Platform
