#pragma once
// Children in a column from top to bottom (see HorizontalOrVerticalLayoutGroup).
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Platform {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

} // namespace Platform
