#pragma once
// The one error type the UI manager raises: a template that cannot be found, or an
// element asked for before it was ever created. Callers may catch it.
#include <stdexcept>
#include <string>

class MissingReferenceException : public std::runtime_error {
public:
    explicit MissingReferenceException(const std::string& message) : std::runtime_error(message) {}
};
