#pragma once
// Children in a row from left to right (see HorizontalOrVerticalLayoutGroup).
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Platform {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

} // namespace Platform
