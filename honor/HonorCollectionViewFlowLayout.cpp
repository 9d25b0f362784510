/*
 * Gives the honors grid its content size: as wide as the screen, and one item height for each row
 * of two items from section 0, rounded up, so 5 items give 3 rows; with no grid or no sections the
 * height is zero.
 */
#include "honor/HonorCollectionViewFlowLayout.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<HonorCollectionViewFlowLayout> HonorCollectionViewFlowLayout::create() {
    return std::shared_ptr<HonorCollectionViewFlowLayout>(new HonorCollectionViewFlowLayout());
}

CGSize HonorCollectionViewFlowLayout::collectionViewContentSize() {
    UICollectionView* grid = collectionView();
    const qint64 items = grid && grid->numberOfSections() > 0 ? grid->numberOfItemsInSection(0) : 0;
    const qint64 rows = (items + 1) / 2;
    return CGSize(UIScreen::mainScreen().bounds().width(), CGFloat(rows) * itemSize().height);
}
