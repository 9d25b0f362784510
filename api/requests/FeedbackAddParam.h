#pragma once

#include "api/requests/BaseParam.h"

// A feedback message; the text comes before the device id in the factory.
class FeedbackAddParam : public BaseParam {
    ZEPH_RECORD(FeedbackAddParam)
public:
    static std::shared_ptr<FeedbackAddParam> paramWithUserId(const QString& userId, const QString& userName,
                                                             const QString& content, const QString& onlykey);

    QString userid, username, onlykey, content;
};
