#pragma once

#include "api/records/Record.h"

class PageResult;

// A bare paging holder; part of the protocol's vocabulary, used by no reply.
class BusiResponse : public Record {
    ZEPH_RECORD(BusiResponse)
public:
    std::shared_ptr<PageResult> page;
};
