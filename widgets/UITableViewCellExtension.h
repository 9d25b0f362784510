#pragma once
#include "platform/geometry/CGRect.h"

#include <memory>

class QString;
class UITableView;
class UITableViewCell;

// Cell helpers for lists whose cells come from view resources and are
// measured by their constraints.
class UITableViewCellExtension {
public:
    // A cell dequeued under "cellID", else the first top-level view of the
    // view resource `resourceName` (named after the cell's class). Null when
    // neither gives a cell.
    static std::shared_ptr<UITableViewCell> cellWithTableView(UITableView& tableView,
                                                              const QString& resourceName);

    // The rectangle moved down by `down` and shortened by as much.
    static CGRect cellMove(const CGRect& rect, CGFloat down);

    // Updates constraints, gives the cell these bounds, lays it out and
    // answers the height its content view needs at that width.
    static CGFloat getHeightWithBounds(UITableViewCell& cell, const CGRect& bounds);

    // Marks the constraints for update and updates them at once.
    static void updateConstraintsIfNeed(UITableViewCell& cell);
};
