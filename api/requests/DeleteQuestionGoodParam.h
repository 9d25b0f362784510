/*
 * Declares the request that deletes one essence picture.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Deletion of essence picture goodid.
class DeleteQuestionGoodParam : public BaseParam {
    ZEPH_RECORD(DeleteQuestionGoodParam)
public:
    static std::shared_ptr<DeleteQuestionGoodParam> paramWithGoodId(const QString& goodId);

    // All lower-case, because it is sent under the form key goodid.
    QString goodid;
};
