#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class RoleModel;

// The roles offered to the answer composer.
class GetRoleListByAnswerPageResult : public MessageResult {
    ZEPH_RECORD(GetRoleListByAnswerPageResult)
public:
    QList<std::shared_ptr<RoleModel>> data;
};
