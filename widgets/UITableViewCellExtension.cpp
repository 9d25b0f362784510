/*
 * Gets a cell for a table (reused, else loaded from a view resource), shifts a rectangle down
 * inside itself, and measures a cell's height from its constraints at given bounds.
 */
#include "widgets/UITableViewCellExtension.h"

#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

std::shared_ptr<UITableViewCell> UITableViewCellExtension::cellWithTableView(UITableView& tableView,
                                                                             const QString& resourceName) {
    // The reuse identifier is fixed and does not depend on resourceName, so any cell registered
    // under "cellID" is returned, whatever resource the caller named.
    if (auto cell = tableView.dequeueReusableCell(QStringLiteral("cellID"))) return cell;
    const auto views = UINib::loadNibNamed(resourceName);
    if (views.empty()) return nullptr;
    // Null when the resource's first top-level view is not a UITableViewCell.
    return std::dynamic_pointer_cast<UITableViewCell>(views.front());
}

CGRect UITableViewCellExtension::cellMove(const CGRect& rect, CGFloat down) {
    // Example: (0, 0, 320, 50) moved down 10 gives (0, 10, 320, 40); the bottom edge stays at 50.
    return CGRect(rect.origin.x, rect.origin.y + down, rect.size.width, rect.size.height - down);
}

CGFloat UITableViewCellExtension::getHeightWithBounds(UITableViewCell& cell, const CGRect& bounds) {
    // Constraints are brought up to date before the bounds are set and the cell is laid out, so
    // the measurement below sees the final layout at this width.
    updateConstraintsIfNeed(cell);
    cell.setBounds(bounds);
    cell.layoutIfNeeded();
    UIView* content = cell.contentView();
    if (!content) return 0;
    return content->fittingSizeAtWidth(bounds.size.width).height;
}

void UITableViewCellExtension::updateConstraintsIfNeed(UITableViewCell& cell) {
    cell.setNeedsUpdateConstraints();
    cell.updateConstraintsIfNeeded();
}
