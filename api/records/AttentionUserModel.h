#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A followed user.
class AttentionUserModel : public Record {
    ZEPH_RECORD(AttentionUserModel)
public:
    QString id;
    QString fk_user_id;  // the followed user's id, sent to unfollow
    QString user_name;
    QString icon_url;
    QString attentionnum;  // the user's follower count
    QString xilinum;       // praises received
    bool attented = false;
    bool checked = false;  // local: chosen for unfollowing in a batch
};
