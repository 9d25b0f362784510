/*
 * Declares a non-paged record whose only field is the user's userid.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Follow counts.
class MyAttentionCountParam : public BaseParam {
    ZEPH_RECORD(MyAttentionCountParam)
public:
    static std::shared_ptr<MyAttentionCountParam> paramWithUserId(const QString& userId);

    QString userid;
};
