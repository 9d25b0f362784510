#pragma once

#include "api/requests/BaseParam.h"

// Reports a wrong role picture shown with an answer.
class ErrorPhotoParam : public BaseParam {
    ZEPH_RECORD(ErrorPhotoParam)
public:
    static std::shared_ptr<ErrorPhotoParam> paramWithAnswerId(const QString& answerId,
                                                              const QString& virtualroleid,
                                                              const QString& rolename);

    QString answerId, virtualroleid, rolename;
};
