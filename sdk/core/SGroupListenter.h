#pragma once
// The listeners of one SDK bus event id. The SDK bus shares the game bus's group
// behaviour (live-list walk, no duplicates); this type only names it on the SDK side.
#include "framework/GroupListenter.h"

namespace InHouseSDK {

class SGroupListenter final : public ::GroupListenter {};

} // namespace InHouseSDK
