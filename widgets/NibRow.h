#pragma once
// The rows and views that come from a view resource, taken the one way
// every screen takes them.

#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <utility>
#include <vector>

namespace nib_row {

// The resource `nibName` as one view that View::create() builds: what a view
// with a resource of its own registers.
template <class View>
void registerCreated(const QString& nibName) {
    UINib::registerNib(nibName, [] { return std::vector<std::shared_ptr<UIView>>{View::create()}; });
}

// The resource's last view as a View, else one `make()` builds in code,
// woken as the resource's would be.
template <class View, class Make>
std::shared_ptr<View> loadOrMake(const QString& nibName, Make make) {
    auto views = UINib::loadNibNamed(nibName);
    std::shared_ptr<View> view = views.empty() ? nullptr : std::dynamic_pointer_cast<View>(views.back());
    if (!view) {
        view = make();
        view->awakeFromNib();
    }
    return view;
}

// A free row of `identifier` from the table, else the resource's last view,
// else one `make()` builds in code, woken as the resource's would be. No
// selection look.
template <class Cell, class Make>
std::shared_ptr<Cell> dequeueOrLoad(UITableView& table, const QString& identifier, const QString& nibName,
                                    Make make) {
    if (auto cell = table.dequeueReusableCellAs<Cell>(identifier)) return cell;
    auto cell = loadOrMake<Cell>(nibName, std::move(make));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

// A fresh row from the resource (its first row) under `identifier`; a plain
// empty row of that identifier when the resource has none, so a table never
// lacks one.
inline std::shared_ptr<UITableViewCell> firstRowOrPlain(const QString& nibName, const QString& identifier) {
    for (const auto& view : UINib::loadNibNamed(nibName)) {
        if (auto row = std::dynamic_pointer_cast<UITableViewCell>(view)) {
            row->setReuseIdentifier(identifier);
            return row;
        }
    }
    return UITableViewCell::create(UITableViewCellStyle::defaultStyle, identifier);
}

// A free row of `identifier` from the table, else one `make()` builds; no
// selection look, touches on.
template <class Cell, class Make>
std::shared_ptr<Cell> dequeueOrMake(UITableView& table, const QString& identifier, Make make) {
    auto cell = table.dequeueReusableCellAs<Cell>(identifier);
    if (!cell) cell = make();
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setUserInteractionEnabled(true);
    return cell;
}

// A free row of `identifier` from the table, else firstRowOrPlain(); no
// selection look, touches on.
inline std::shared_ptr<UITableViewCell> dequeueOrFirstRow(UITableView& table, const QString& identifier,
                                                          const QString& nibName) {
    return dequeueOrMake<UITableViewCell>(table, identifier,
                                          [&] { return firstRowOrPlain(nibName, identifier); });
}

}  // namespace nib_row
