/*
 * Declares the recommended-roles reply: a paging block plus roles kept in `list`, not `data`; both
 * types are only forward-declared here.
 */
#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class RoleModel;

// Roles recommended for following, under "list".
class RecommendAttentionVirtualRoleListResult : public MessageResult {
    ZEPH_RECORD(RecommendAttentionVirtualRoleListResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<RoleModel>> list;
};
