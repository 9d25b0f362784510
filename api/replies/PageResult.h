#pragma once

#include "api/records/Record.h"

// The paging block of list replies (usually under "page"). `size` and `count`
// (the number of pages) steer the list screens.
class PageResult : public Record {
    ZEPH_RECORD(PageResult)
public:
    qint64 num = 0;
    qint64 size = 0;
    qint64 count = 0;
    qint64 next = 0;
    qint64 prev = 0;
    qint64 startRow = 0;
    qint64 rowCount = 0;
};
