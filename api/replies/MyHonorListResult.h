#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class HonorModel;
class HonorNumberModel;
class PageResult;
class RedBagModel;

// A page of the user's honors, with the honor totals and the red-packet
// block.
class MyHonorListResult : public MessageResult {
    ZEPH_RECORD(MyHonorListResult)
public:
    QList<std::shared_ptr<HonorModel>> data;
    std::shared_ptr<HonorNumberModel> honor;
    std::shared_ptr<RedBagModel> redBag;
    std::shared_ptr<PageResult> page;
};
