#pragma once
#include <QtCore/QtGlobal>

// Where a paged list stands: the page the running or last request asked,
// the last page loaded, and whether it was the last one. A pull-down asks
// page 1, a pull-up the page after; a failed load falls back to the last
// page loaded, so that the next pull-up asks the failed page again.
class PageCounter {
public:
    // Last when the count is below 1, or when count + size > size × pages
    // (less than one full page is missing to the total).
    static bool isLastPageCurrentCount(qint64 count, qint64 pageSize, qint64 pageCount);

    qint64 nextPage() const { return nextPage_; }
    void setNextPage(qint64 page) { nextPage_ = page; }
    qint64 lastLoadedPage() const { return lastLoadedPage_; }
    bool isLastPage() const { return isLastPage_; }
    void setIsLastPage(bool isLastPage) { isLastPage_ = isLastPage; }

    // Carries on a list that another screen loaded up to `page`.
    void resumeAfter(qint64 page, bool isLastPage);
    // The page to ask: 1 for a pull-down, the next one for a pull-up.
    qint64 pullDown();
    qint64 pullUp();
    // A list that asks ahead by itself: the page after the last one loaded,
    // whatever a pull-down has asked since.
    qint64 pageAfterLastLoaded() const { return lastLoadedPage_ + 1; }
    // After a page arrived: the rule's answer, and nextPage() as the last page loaded.
    void pageLoaded(qint64 count, qint64 pageSize, qint64 pageCount);
    // After a failed load: back to the last page loaded (0 before any).
    void pageLoadFailed() { nextPage_ = lastLoadedPage_; }

private:
    qint64 nextPage_ = 0;
    qint64 lastLoadedPage_ = 0;
    bool isLastPage_ = false;
};
