#pragma once
#include "platform/ui/UICollectionViewFlowLayout.h"

// The essence picture list's layout: sideways, one screen width per picture
// whatever the spacing; downwards, the flow layout's own size.
class EssenceListCollectionViewCellFlowLayout : public UICollectionViewFlowLayout {
public:
    static std::shared_ptr<EssenceListCollectionViewCellFlowLayout> create();
    CGSize collectionViewContentSize() override;

protected:
    EssenceListCollectionViewCellFlowLayout() = default;
};
