/*
 * Declares a reply record whose only field beyond the shared envelope is the messaging token.
 */
#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QString>

// The user's messaging-service token.
class GetRongcloudTokenResult : public MessageResult {
    ZEPH_RECORD(GetRongcloudTokenResult)
public:
    QString rongcloudToken;
};
