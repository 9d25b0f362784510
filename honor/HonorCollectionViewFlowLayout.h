#pragma once
#include "platform/ui/UICollectionViewFlowLayout.h"

// The honors grid: two tiles a row, so the content is as tall as the rows
// the first section's items fill, and as wide as the screen.
class HonorCollectionViewFlowLayout : public UICollectionViewFlowLayout {
public:
    static std::shared_ptr<HonorCollectionViewFlowLayout> create();
    CGSize collectionViewContentSize() override;

protected:
    HonorCollectionViewFlowLayout() = default;
};
