#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// The counters of a user's info; the server sends every one as text.
class UserInfoCountModel : public Record {
    ZEPH_RECORD(UserInfoCountModel)
public:
    QString composeCount;  // badge of the space's honor button
    QString honorCount;
    QString handInCount;    // kept, not read
    QString handInedCount;  // badge of the space's participation button
    QString fansCount;
    QString concernedTrueUsers;     // users followed
    QString concernedVirtualUsers;  // roles followed
    QString inviteByCount;
    QString intimacy;   // badge of the space's role button
    QString jingCount;  // replies taken into essence pictures
};
