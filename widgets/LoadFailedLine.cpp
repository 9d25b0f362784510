#include "widgets/LoadFailedLine.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"
#include "widgets/LoadFailedNotice.h"

namespace {

CGFloat heightOf(const std::shared_ptr<UIView>& view) {
    return view ? view->frame().height() : 0;
}

// More than the 1-pt spacer some lists set: a header of its own, or a
// footer that answers (a no-result view), is content too.
bool hasContent(UITableView& table) {
    for (qint64 section = 0; section < table.numberOfSections(); ++section)
        if (table.numberOfRowsInSection(section) > 0) return true;
    return heightOf(table.tableHeaderView()) > 1 || heightOf(table.tableFooterView()) > 1;
}

bool hasContent(UICollectionView& grid) {
    for (qint64 section = 0; section < grid.numberOfSections(); ++section)
        if (grid.numberOfItemsInSection(section) > 0) return true;
    return false;
}

}  // namespace

LoadFailedLine::LoadFailedLine() = default;

LoadFailedLine::~LoadFailedLine() {
    hide();
}

void LoadFailedLine::showIfEmpty(UITableView& table) {
    showIf(table, !hasContent(table), heightOf(table.tableHeaderView()));
}

void LoadFailedLine::showIfEmpty(UICollectionView& grid) {
    showIf(grid, !hasContent(grid), 0);
}

template <class List>
void LoadFailedLine::showIf(List& list, bool empty, CGFloat top) {
    if (!empty) {
        hide();
        return;
    }
    const CGFloat width = list.bounds().width();
    if (!view_) view_ = LoadFailedNotice::makeView(width);
    view_->setFrame(CGRect(0, top, width, view_->frame().height()));
    if (view_->superview() != &list) {
        list.addSubview(view_);
        contentWatch_.disconnect();
    }
    if (contentWatch_.connected()) return;
    // Rows, items, a header or a footer change the content size when they
    // come: the line then goes, whichever load brought them. The list owns
    // the signal, so the watch ends with the list.
    List* watched = &list;
    contentWatch_ = list.contentSizeChanged.connect([this, watched](CGSize) {
        if (hasContent(*watched)) hide();
    });
}

void LoadFailedLine::hide() {
    contentWatch_.disconnect();
    if (view_) view_->removeFromSuperview();
    view_.reset();
}

bool LoadFailedLine::isShown() const {
    return view_ && view_->superview();
}
