#pragma once
// A UI template lacks something the code needs (a named child, a component).
// The message names the template path and what is missing.
#include <stdexcept>

namespace Platform {

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform
