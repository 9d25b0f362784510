#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class VirtualRoleRankModel;

// A roles' ranking over a period (no paging block).
class VirtualRoleRankResult : public MessageResult {
    ZEPH_RECORD(VirtualRoleRankResult)
public:
    QList<std::shared_ptr<VirtualRoleRankModel>> data;
};
