#pragma once

#include "api/records/Number.h"
#include "api/requests/BaseParam.h"

#include <tuple>

// Base of the level-2 and level-3 reward claims, never sent itself: obtain,
// obtainBy and tempScore (the intimacy's total score) are numbers that stay
// out of the body until set. The factory takes the key before the id and
// builds a record of class T.
class UpdateLevelParam : public BaseParam {
    ZEPH_RECORD(UpdateLevelParam)
public:
    template <class T = UpdateLevelParam>
    static std::shared_ptr<T> paramWithUserKey(const QString& userKey, const QString& userId,
                                               const QString& roleId, const Number& obtain,
                                               const Number& obtainBy, const Number& tempScore,
                                               const QString& relation) {
        auto p = std::make_shared<T>();
        std::tie(p->userKey, p->userId, p->roleId, p->obtain, p->obtainBy, p->tempScore, p->relation) =
            std::tie(userKey, userId, roleId, obtain, obtainBy, tempScore, relation);
        return p;
    }

    QString userId, userKey, roleId, relation;
    Number obtain, obtainBy, tempScore;
};
