#pragma once
// Marks the root of an object tree made from a template and remembers the template's
// path, so the code bound to it can name the template in its errors.
#include <string>

#include "platform/core/Component.h"

namespace Platform {

class GameObject;

class TemplateInstance : public Component {
public:
    std::string templatePath;

    // The path of the template `object` or its nearest ancestor was made from; "" if none.
    static std::string PathOf(const GameObject& object);

    std::string TypeName() const override { return "TemplateInstance"; }
};

} // namespace Platform
