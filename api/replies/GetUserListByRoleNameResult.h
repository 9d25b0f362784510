#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class CosplayerModel;

// The users who play a role (first page only) and the user's points.
class GetUserListByRoleNameResult : public MessageResult {
    ZEPH_RECORD(GetUserListByRoleNameResult)
public:
    qint64 score = 0;
    QList<std::shared_ptr<CosplayerModel>> data;
};
