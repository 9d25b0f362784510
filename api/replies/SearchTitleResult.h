#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class RoleModel;

// Roles: the hot search keys or the roles matching a searched name.
class SearchTitleResult : public MessageResult {
    ZEPH_RECORD(SearchTitleResult)
public:
    QList<std::shared_ptr<RoleModel>> data;
};
