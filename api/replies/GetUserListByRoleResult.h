/*
 * Declares the reply holding a paging block and a role's users; both element types are only
 * forward-declared, so code that uses them includes their headers.
 */
#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class VirtualRoleCosplayerModel;

// A role's representative users.
class GetUserListByRoleResult : public MessageResult {
    ZEPH_RECORD(GetUserListByRoleResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<VirtualRoleCosplayerModel>> data;
};
