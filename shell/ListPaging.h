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

// A page of records: a good one appends them and works out the last page;
// a refused one steps the page back so the next pull-up asks it again.
template <class Row, class Records, class Page>
void applyRecords(BaseTableViewController& list, QList<std::shared_ptr<Row>>& rows, bool firstPage, bool good,
                  const Records& records, const Page& page, Clear clear = Clear::always) {
    if (firstPage && (good || clear == Clear::always)) rows.clear();
    if (good) {
        for (const auto& row : records)
            if (row) rows.append(row);
        list.calculateIsLastPageCurrentCount(rows.size(), page ? page->size : 0, page ? page->count : 0);
    } else {
        list.pageLoadFailed();
    }
    list.tableView()->reloadData();
    list.endRefresh();
}

// A page reply whose records are its data.
template <class Row, class Result>
void applyReply(BaseTableViewController& list, QList<std::shared_ptr<Row>>& rows, bool firstPage,
                const Result& result, Clear clear = Clear::always) {
    applyRecords(list, rows, firstPage, result.success(), result.data, result.page, clear);
}

// No reply at all: the same step back, and the refresh ends.
inline void transportFailed(BaseTableViewController& list) {
    list.pageLoadFailed();
    list.endRefresh();
}

}  // namespace list_paging
