#pragma once

#include "api/requests/BaseParam.h"

// The users' ranking over a period: rankType 1 = last seven days, 3 = month.
// The roles' ranking reuses the field and the factory (a record of class T).
class UserRankParam : public BaseParam {
    ZEPH_RECORD(UserRankParam)
public:
    template <class T = UserRankParam>
    static std::shared_ptr<T> paramWithRankType(qint64 rankType) {
        auto p = std::make_shared<T>();
        p->rankType = rankType;
        return p;
    }

    qint64 rankType = 0;
};
