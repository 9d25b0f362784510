#pragma once

#include "api/records/Number.h"
#include "api/replies/MessageResult.h"

#include <QtCore/QString>

// The user card: the other user's id, name and avatar, how often the user
// took part and was praised, the user's relation name with the given
// role, and whether the signed-in user follows the user.
class GetAttentionResult : public MessageResult {
    ZEPH_RECORD(GetAttentionResult)
public:
    Number participate;
    Number praise_num;
    QString relation;
    QString icon_url;
    QString user_name;
    QString id;
    bool attention = false;
};
