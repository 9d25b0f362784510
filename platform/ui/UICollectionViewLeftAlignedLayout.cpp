/*
 * Gives the flow layout's line-offset hook packed offsets; line breaking, sizes and everything
 * else stay with the flow layout.
 */
#include "platform/ui/UICollectionViewLeftAlignedLayout.h"

std::shared_ptr<UICollectionViewLeftAlignedLayout> UICollectionViewLeftAlignedLayout::create() {
    return std::shared_ptr<UICollectionViewLeftAlignedLayout>(new UICollectionViewLeftAlignedLayout);
}

std::vector<CGFloat> UICollectionViewLeftAlignedLayout::lineItemOffsets(const std::vector<CGFloat>& lengths,
                                                                        CGFloat, CGFloat spacing) const {
    std::vector<CGFloat> offsets(lengths.size());
    // Example: lengths 80 and 80 with spacing 10 give offsets 0 and 90, whatever the line's
    // length.
    CGFloat x = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        offsets[i] = x;
        x += lengths[i] + spacing;
    }
    return offsets;
}
