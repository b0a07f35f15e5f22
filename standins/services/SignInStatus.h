#pragma once
// The games service's answer to a sign-in.
namespace Platform {

enum class SignInStatus { Success, InternalError, Canceled };

} // namespace Platform
