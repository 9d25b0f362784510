#pragma once

#include "api/requests/BaseParam.h"

#include <tuple>

// The impressions of a role (toUser is the role id). The save record reuses
// the factory, which builds a record of class T.
class ImpressionListParam : public BaseParam {
    ZEPH_RECORD(ImpressionListParam)
public:
    template <class T = ImpressionListParam>
    static std::shared_ptr<T> paramWithName(const QString& name, const QString& createBy,
                                            const QString& toUser) {
        auto p = std::make_shared<T>();
        std::tie(p->name, p->createBy, p->toUser) = std::tie(name, createBy, toUser);
        return p;
    }

    QString name, createBy, toUser;
};
