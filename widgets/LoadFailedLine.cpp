#include "widgets/LoadFailedLine.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"
#include "widgets/LoadFailedNotice.h"

LoadFailedLine::LoadFailedLine() = default;
LoadFailedLine::~LoadFailedLine() = default;

void LoadFailedLine::showIfEmpty(UITableView& table) {
    qint64 rows = 0;
    for (qint64 section = 0; section < table.numberOfSections(); ++section)
        rows += table.numberOfRowsInSection(section);
    // A header of its own (more than the 1-pt spacer some lists set) is content too.
    const auto header = table.tableHeaderView();
    const CGFloat headerHeight = header ? header->frame().height() : 0;
    showIf(table, rows == 0 && headerHeight <= 1, headerHeight);
}

void LoadFailedLine::showIfEmpty(UICollectionView& grid) {
    qint64 items = 0;
    for (qint64 section = 0; section < grid.numberOfSections(); ++section)
        items += grid.numberOfItemsInSection(section);
    showIf(grid, items == 0, 0);
}

void LoadFailedLine::showIf(UIScrollView& list, bool empty, CGFloat top) {
    if (!empty) {
        hide();
        return;
    }
    const CGFloat width = list.bounds().width();
    if (!view_) view_ = LoadFailedNotice::makeView(width);
    view_->setFrame(CGRect(0, top, width, view_->frame().height()));
    if (view_->superview() != &list) list.addSubview(view_);
}

void LoadFailedLine::hide() {
    if (view_) view_->removeFromSuperview();
    view_.reset();
}

bool LoadFailedLine::isShown() const {
    return view_ && view_->superview();
}
