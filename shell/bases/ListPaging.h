#pragma once
// The paging steps of a list screen (see BaseTableViewController's paging
// contract), written once for the lists that show one record per row.

#include "api/replies/MessageResult.h"
#include "platform/ui/UITableView.h"
#include "shell/bases/BaseTableViewController.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/PullwickFooterView.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"

#include <QtCore/QList>
#include <memory>

namespace list_paging {

enum class Pull { down, up };

// One page load at a time, called as a pull-down (the header) or a pull-up
// (the footer) begins on a list: true while the other one's load runs, with
// the new refresh closed at once and nothing asked. A pull-down while a
// pull-up's page is on its way would let that page land after the fresh
// page 1, appended to it while the counter stands at page 1, so that the
// next pull-up asks it and adds it a second time; a pull-up while page 1 is
// on its way lands its page before the rows it follows are replaced, and
// the page is lost. The load that runs ends the other's wait.
inline bool waitsForTheOtherLoad(UIScrollView& list, Pull beginning) {
    if (beginning == Pull::down) {
        const auto footer = UIScrollViewPullwick::footer(list);
        if (!footer || !footer->isLoading()) return false;
        UIScrollViewPullwick::headerEndRefreshing(list);
        return true;
    }
    const auto header = UIScrollViewPullwick::header(list);
    if (!header || !header->isLoading()) return false;
    UIScrollViewPullwick::footerEndRefreshing(list);
    return true;
}

// A pull-up on the last page: says so (each list has its own text, time and
// place) and ends the refresh. True when the list must not load. Any list
// with isLastPage() and endRefresh(): the table screens, the grids.
template <class List>
bool stopAtLastPage(List& list, const QString& text, float seconds = 1.0f,
                    qint64 location = TipLabel::locationBottom) {
    if (!list.isLastPage()) return false;
    TipLabel::showToastWithMessage(text, seconds, location);
    list.endRefresh();
    return true;
}

// When a first page empties the rows: whatever the reply, or only when it
// succeeds (an error then keeps what is shown).
enum class Clear { always, onSuccess };

// The records of a page taken: a first page replaces the rows, a later one
// adds to them; then the last page is worked out from the page block. The
// caller reloads and ends the refresh its own way.
template <class Row, class Records, class Page>
void takePage(BaseTableViewController& list, QList<std::shared_ptr<Row>>& rows, bool firstPage,
              const Records& records, const Page& page) {
    if (firstPage) rows.clear();
    for (const auto& row : records)
        if (row) rows.append(row);
    list.calculateIsLastPageCurrentCount(rows.size(), page ? page->size : 0, page ? page->count : 0);
}

// A refused page: stepped back so the next pull-up asks it again; the rows
// are drawn again and the refresh ends.
inline void pageRefused(BaseTableViewController& list) {
    list.pageLoadFailed();
    list.tableView()->reloadData();
    list.endRefresh();
}

// After a reload: a pull-down closes its header and then tells how many rows
// there are ("总共N条"); any other refresh just ends.
inline void endRefreshTellingCount(BaseTableViewController& list, bool fromHeader, qint64 total) {
    if (!fromHeader) {
        list.endRefresh();
        return;
    }
    UITableView& table = *list.tableView();
    UIScrollViewPullwick::headerEndRefreshingWithDoneCallback(table, [total] {
        TipLabel::showToastWithMessage(QStringLiteral("总共%1条").arg(total), 1.0, TipLabel::locationBottom);
    });
    UIScrollViewPullwick::footerEndRefreshing(table);
}

// A failed load: the rows stay as they are, the page steps back so that the
// next pull-up asks it again, the refresh ends and the list says it failed:
// a toast when the user looks at it (`shown`, its table or grid), and its
// line while it has nothing to show. Any list with pageLoadFailed(),
// endRefresh() and showLoadFailedIfEmpty(): the table screens, the grids.
template <class List>
void loadFailed(List& list, const UIView* shown) {
    list.pageLoadFailed();
    list.endRefresh();
    if (shown) LoadFailedNotice::toastOver(*shown);
    list.showLoadFailedIfEmpty();
}
inline void loadFailed(BaseTableViewController& list) {
    loadFailed(list, list.tableView().get());
}

// A reply the client could not read (an error page, no JSON, values of the
// wrong shape: MessageResult::readable) is a failed load, never an empty
// page, whatever its result code: loadFailed(). True when the reply was one;
// the caller then stops, touching neither its rows nor what it stores.
template <class List>
bool failedUnreadable(List& list, const MessageResult& reply, const UIView* shown) {
    if (reply.readable()) return false;
    loadFailed(list, shown);
    return true;
}
inline bool failedUnreadable(BaseTableViewController& list, const MessageResult& reply) {
    if (reply.readable()) return false;
    loadFailed(list);
    return true;
}

// A page of records: a good one appends them and works out the last page;
// a refused one steps the page back so the next pull-up asks it again. The
// caller has turned an unreadable reply away (failedUnreadable).
template <class Row, class Records, class Page>
void applyRecords(BaseTableViewController& list, QList<std::shared_ptr<Row>>& rows, bool firstPage, bool good,
                  const Records& records, const Page& page, Clear clear = Clear::always) {
    if (!good) {
        if (firstPage && clear == Clear::always) rows.clear();
        pageRefused(list);
        return;
    }
    takePage(list, rows, firstPage, records, page);
    list.tableView()->reloadData();
    list.endRefresh();
}

// A page reply whose records are its data; an unreadable one is a failed load.
template <class Row, class Result>
void applyReply(BaseTableViewController& list, QList<std::shared_ptr<Row>>& rows, bool firstPage,
                const Result& result, Clear clear = Clear::always) {
    if (failedUnreadable(list, result)) return;
    applyRecords(list, rows, firstPage, result.success(), result.data, result.page, clear);
}

// No reply at all: the same step back, and the refresh ends; a list with
// nothing to show says the load failed. Any list loadFailed() takes.
template <class List>
void transportFailed(List& list) {
    list.pageLoadFailed();
    list.endRefresh();
    list.showLoadFailedIfEmpty();
}

}  // namespace list_paging
