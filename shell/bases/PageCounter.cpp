/*
 * Tracks the paging state of a list: which page to ask for next, the last page that loaded, and
 * whether the end has been reached.
 */
#include "shell/bases/PageCounter.h"

bool PageCounter::isLastPageCurrentCount(qint64 count, qint64 pageSize, qint64 pageCount) {
    if (count < 1) return true;
    // Wide enough that a wild page block from the server cannot overflow.
    const __int128 reached = __int128(count) + pageSize;
    const __int128 total = __int128(pageSize) * pageCount;
    // Size 20 and 3 pages: a count of 40 gives 60 > 60, not last; a count of 41 gives 61 > 60,
    // last.
    return reached > total;
}

void PageCounter::resumeAfter(qint64 page, bool isLastPage) {
    nextPage_ = page;
    lastLoadedPage_ = page;
    isLastPage_ = isLastPage;
}

qint64 PageCounter::pullDown() {
    nextPage_ = 1;
    return nextPage_;
}

qint64 PageCounter::pullUp() {
    nextPage_ += 1;
    return nextPage_;
}

void PageCounter::pageLoaded(qint64 count, qint64 pageSize, qint64 pageCount) {
    isLastPage_ = isLastPageCurrentCount(count, pageSize, pageCount);
    lastLoadedPage_ = nextPage_;
}
