#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class UserModel;

// Reply of an operation that no screen sends.
class UnitUserLoginResult : public MessageResult {
    ZEPH_RECORD(UnitUserLoginResult)
public:
    QList<std::shared_ptr<UserModel>> data;
};
