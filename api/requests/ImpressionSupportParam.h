/*
 * Declares a non-paged record whose only field, id, names the impression being supported.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Support for impression id.
class ImpressionSupportParam : public BaseParam {
    ZEPH_RECORD(ImpressionSupportParam)
public:
    static std::shared_ptr<ImpressionSupportParam> paramWithImpressionId(const QString& impressionId);

    QString id;
};
