#pragma once
// The rows that come from a view resource, taken the one way every list
// takes them.

#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>

namespace nib_row {

// A free row of `identifier` from the table, else the resource's last view,
// else one `make()` builds in code, woken as the resource's would be. No
// selection look.
template <class Cell, class Make>
std::shared_ptr<Cell> dequeueOrLoad(UITableView& table, const QString& identifier, const QString& nibName, Make make) {
    if (auto cell = table.dequeueReusableCellAs<Cell>(identifier)) return cell;
    auto views = UINib::loadNibNamed(nibName);
    std::shared_ptr<Cell> cell = views.empty() ? nullptr : std::dynamic_pointer_cast<Cell>(views.back());
    if (!cell) {
        cell = make();
        cell->awakeFromNib();
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

}  // namespace nib_row
