#pragma once
// The paging steps of a list screen (see BaseTableViewController's paging
// contract), written once for the lists that show one record per row.

#include "platform/ui/UITableView.h"
#include "shell/BaseTableViewController.h"
#include "widgets/TipLabel.h"

#include <QtCore/QList>
#include <memory>

namespace list_paging {

// A pull-up on the last page: says so and ends the refresh. True when the
// list must not load.
inline bool stopAtLastPage(BaseTableViewController& list, const QString& text, float seconds = 1.0f,
                           qint64 location = TipLabel::locationBottom) {
    if (!list.isLastPage()) return false;
    TipLabel::showToastWithMessage(text, seconds, location);
    list.endRefresh();
    return true;
}

// When a first page empties the rows: whatever the reply, or only when it
// succeeds (an error then keeps what is shown).
enum class Clear { always, onSuccess };

// A page reply: a good one appends its records and works out the last page;
// a refused one steps the page back so the next pull-up asks it again.
template <class Row, class Result>
void applyReply(BaseTableViewController& list, QList<std::shared_ptr<Row>>& rows, bool firstPage,
                const Result& result, Clear clear = Clear::always) {
    const bool good = result.success();
    if (firstPage && (good || clear == Clear::always)) rows.clear();
    if (good) {
        for (const auto& row : result.data)
            if (row) rows.append(row);
        list.calculateIsLastPageCurrentCount(rows.size(), result.page ? result.page->size : 0,
                                             result.page ? result.page->count : 0);
    } else {
        list.pageLoadFailed();
    }
    list.tableView()->reloadData();
    list.endRefresh();
}

// No reply at all: the same step back, and the refresh ends.
inline void transportFailed(BaseTableViewController& list) {
    list.pageLoadFailed();
    list.endRefresh();
}

}  // namespace list_paging
