#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class VirtualRoleModel;

// The all-time roles' ranking; also the reply of the answer-praise ranking.
class VirtualRoleRankingResult : public MessageResult {
    ZEPH_RECORD(VirtualRoleRankingResult)
public:
    QList<std::shared_ptr<VirtualRoleModel>> data;
    std::shared_ptr<PageResult> page;
};
