#pragma once
#include "platform/foundation/Connection.h"
#include "platform/geometry/CGFloat.h"

#include <memory>

class UICollectionView;
class UIScrollView;
class UITableView;
class UIView;

// LoadFailedNotice's line standing on a list that has nothing to show after
// a failed load, so that a failure never reads as an empty list. Each list
// keeps one: the table lists through their base, the grids beside their
// paging. The list takes it away when its next pull-down begins; the line
// goes by itself as soon as the list has something to show, however it
// came (a pull-up's page, a reload, a cache), so that it never stands over
// rows.
class LoadFailedLine {
public:
    LoadFailedLine();
    ~LoadFailedLine();
    LoadFailedLine(const LoadFailedLine&) = delete;
    LoadFailedLine& operator=(const LoadFailedLine&) = delete;

    // A table with no row and no header or footer of its own (the 1-pt
    // spacer some lists set is none; a no-result view is an answer) shows
    // the line under the header; any other table is cleared of it.
    void showIfEmpty(UITableView& table);
    // A grid with no item shows the line at the top of its content; any
    // other grid is cleared of it.
    void showIfEmpty(UICollectionView& grid);
    void hide();
    bool isShown() const;

private:
    template <class List>
    void showIf(List& list, bool empty, CGFloat top);

    std::shared_ptr<UIView> view_;
    // While shown: the list's content size, which every reload that
    // brings something changes.
    Connection contentWatch_;
};
