#pragma once

#include "api/requests/ImpressionListParam.h"

// A new impression: name is its text, createBy the signed-in user, toUser the
// role id.
class ImpressionSaveParam : public ImpressionListParam {
    ZEPH_RECORD(ImpressionSaveParam)
public:
    static std::shared_ptr<ImpressionSaveParam> paramWithName(const QString& name, const QString& createBy,
                                                              const QString& toUser) {
        return ImpressionListParam::paramWithName<ImpressionSaveParam>(name, createBy, toUser);
    }
};
