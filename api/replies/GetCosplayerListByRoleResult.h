#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class CosplayerModel;
class PageResult;

// Reply of an operation that no screen sends.
class GetCosplayerListByRoleResult : public MessageResult {
    ZEPH_RECORD(GetCosplayerListByRoleResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<CosplayerModel>> data;
};
