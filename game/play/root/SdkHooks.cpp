#include "game/play/root/SdkHooks.h"

namespace {

std::unique_ptr<SdkHooks>& Installed() {
    static std::unique_ptr<SdkHooks> hooks = std::make_unique<SdkHooks>();
    return hooks;
}

} // namespace

SdkHooks& SdkHooks::Current() { return *Installed(); }

void SdkHooks::Install(std::unique_ptr<SdkHooks> hooks) {
    Installed() = hooks ? std::move(hooks) : std::make_unique<SdkHooks>();
}
