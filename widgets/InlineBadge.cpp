/*
 * Centres a badge button's picture in an inset square sized to the text line.
 */
#include "widgets/InlineBadge.h"

#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

#include <algorithm>

void InlineBadge::fitToLine(UIButton& badge, CGSize buttonSize, CGFloat lineHeight) {
    const CGFloat side = std::min({lineHeight, buttonSize.width, buttonSize.height});
    const CGFloat padX = std::max<CGFloat>(0, (buttonSize.width - side) / 2);
    const CGFloat padY = std::max<CGFloat>(0, (buttonSize.height - side) / 2);
    badge.setImageEdgeInsets(UIEdgeInsets(padY, padX, padY, padX));
    badge.imageView()->setContentMode(UIViewContentMode::scaleAspectFit);
}
