#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QString>

// The account a social-platform login signed into: user id, name and
// avatar address.
class ThirdPartyLoginResult : public MessageResult {
    ZEPH_RECORD(ThirdPartyLoginResult)
public:
    QString userid;
    QString user_name;
    QString icon_url;
};
