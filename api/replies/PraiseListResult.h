#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class PraiseInfoModel;

// A page of the roles played and the praise earned.
class PraiseListResult : public MessageResult {
    ZEPH_RECORD(PraiseListResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<PraiseInfoModel>> data;
};
