/*
 * Sizes the picture list's content: when it scrolls sideways, the width is section 0's item count
 * times the main screen's width, and the height is the item height. For example, 4 items on a
 * 375-point-wide screen give 1500 points. When it scrolls downwards, the base flow layout's size
 * is used.
 */
#include "essence/cells/EssenceListCollectionViewCellFlowLayout.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<EssenceListCollectionViewCellFlowLayout> EssenceListCollectionViewCellFlowLayout::create() {
    return std::shared_ptr<EssenceListCollectionViewCellFlowLayout>(
        new EssenceListCollectionViewCellFlowLayout());
}

CGSize EssenceListCollectionViewCellFlowLayout::collectionViewContentSize() {
    if (scrollDirection() != UICollectionViewScrollDirection::horizontal)
        return UICollectionViewFlowLayout::collectionViewContentSize();
    UICollectionView* list = collectionView();
    // With no collection view or no sections the count is 0, which makes the width 0; only section
    // 0 is counted.
    const qint64 items = list && list->numberOfSections() > 0 ? list->numberOfItemsInSection(0) : 0;
    return CGSize(CGFloat(items) * UIScreen::mainScreen().bounds().size.width, itemSize().height);
}
