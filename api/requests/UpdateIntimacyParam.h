#pragma once

#include "api/requests/BaseParam.h"

// Claims intimacy rewards at role roleId: the level flags say which levels are claimed.
class UpdateIntimacyParam : public BaseParam {
    ZEPH_RECORD(UpdateIntimacyParam)
public:
    static std::shared_ptr<UpdateIntimacyParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                                const QString& roleId);

    QString photoUrl, userId, userKey, roleId, relation;
    qint64 obtain = 0, obtainBy = 0, tempScore = 0;
    bool level_1 = false, level_2 = false, level_3 = false, level_4 = false;
};
