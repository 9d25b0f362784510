#pragma once
#include "platform/ui/UICollectionViewFlowLayout.h"

// A flow layout whose lines are packed from their start: the first item at
// the section inset, each next one exactly the minimum inter-item spacing
// after the previous. Lines break where the flow layout breaks them, so a
// caller's own fit test of "position + width <= width - insets" agrees.
class UICollectionViewLeftAlignedLayout : public UICollectionViewFlowLayout {
public:
    static std::shared_ptr<UICollectionViewLeftAlignedLayout> create();

protected:
    UICollectionViewLeftAlignedLayout() = default;
    std::vector<CGFloat> lineItemOffsets(const std::vector<CGFloat>& lengths, CGFloat available,
                                         CGFloat spacing) const override;
};
