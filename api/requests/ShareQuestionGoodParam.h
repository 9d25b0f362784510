/*
 * Declares the shared-essence-picture request: four text fields set by one factory that returns a
 * shared pointer.
 */
#pragma once

#include "api/requests/BaseParam.h"

// A shared essence picture.
class ShareQuestionGoodParam : public BaseParam {
    ZEPH_RECORD(ShareQuestionGoodParam)
public:
    // The argument order matches the field order, starting with questionId rather than the user.
    static std::shared_ptr<ShareQuestionGoodParam> paramWithQuestionId(const QString& questionId,
                                                                       const QString& userId,
                                                                       const QString& userName,
                                                                       const QString& questionName);

    QString questionId, userId, userName, questionName;
};
