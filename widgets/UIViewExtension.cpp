#include "widgets/UIViewExtension.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

#include <cmath>

namespace {
const QString kCarriedObjectKey = QStringLiteral("NSObject_key");
}

std::shared_ptr<void> UIViewExtension::object(const UIView& view) {
    return view.associatedObject(kCarriedObjectKey);
}

void UIViewExtension::setObject(UIView& view, std::shared_ptr<void> object) {
    view.setAssociatedObject(kCarriedObjectKey, std::move(object));
}

void UIViewExtension::removeAllSubviews(UIView& view) {
    while (!view.subviews().empty()) {
        // Held while it leaves: its hooks may run after the tree lets go.
        const std::shared_ptr<UIView> last = view.subviews().back();
        last->removeFromSuperview();
    }
}

qint64 UIViewExtension::rowsForCount(qint64 count, qint64 perRow) {
    if (perRow == 0) return 0;
    return (count + perRow - 1) / perRow;
}

qint64 UIViewExtension::rowForIndex(qint64 index, qint64 perRow) {
    if (perRow == 0) return -1;
    return index / perRow;
}

qint64 UIViewExtension::colForIndex(qint64 index, qint64 perRow) {
    if (perRow == 0) return index;
    return index % perRow;
}

CGRect UIViewExtension::rectForIndexOfSubView(const UIView& view, qint64 index, CGFloat height, qint64 perRow,
                                              CGFloat insetX, CGFloat insetY) {
    if (perRow == 0) return CGRect();
    const CGFloat n = CGFloat(perRow);
    const CGFloat width = (view.bounds().size.width - (n + 1) * insetX) / n;
    const CGFloat col = CGFloat(colForIndex(index, perRow));
    const CGFloat row = CGFloat(rowForIndex(index, perRow));
    return CGRect(col * width + (col + 1) * insetX, row * height + (row + 1) * insetY, width, height);
}

CGRect UIViewExtension::rectForViewSubViewCount(const UIView& view, qint64 count, CGFloat subViewHeight,
                                                qint64 perRow, CGFloat insetY) {
    const CGFloat rows = CGFloat(rowsForCount(count, perRow));
    const CGFloat height = std::trunc(rows * subViewHeight + (rows + 1) * insetY);
    return CGRect(0, 0, view.frame().size.width, height);
}

std::shared_ptr<UIView> UIViewExtension::layoutContainerView() {
    UIView* container = UIWindow::keyLayoutContainerView();
    return container ? container->sharedView() : nullptr;
}

CGSize UIViewExtension::getFittingCompressedSizeWithBounds(UIView& view, const CGRect& bounds) {
    view.setBounds(bounds);
    view.updateConstraintsIfNeeded();
    view.layoutIfNeeded();
    return view.fittingSizeAtWidth(bounds.size.width);
}
