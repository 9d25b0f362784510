#pragma once

#include "api/requests/PageParam.h"

// The roles the user in userid follows. The followed-users and fans records
// differ only in class; the factory builds a record of class T.
class VirtualRoleListParam : public PageParam {
    ZEPH_RECORD(VirtualRoleListParam)
public:
    template <class T = VirtualRoleListParam>
    static std::shared_ptr<T> paramWithUserid(const QString& userid, qint64 nextPage) {
        auto p = std::make_shared<T>();
        p->userid = userid;
        p->setStr_num(nextPage);
        return p;
    }

    QString userid;
};
