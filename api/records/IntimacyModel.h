#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// The user's intimacy with one role (a row of an intimacy group).
class IntimacyModel : public Record {
    ZEPH_RECORD(IntimacyModel)
public:
    qint64 sum = 0;  // kept, not read
    QString userId;
    QString roleId;
    QString roleName;
    QString photoUrl;
    qint64 obtain = 0;
    qint64 obtainBy = 0;
    qint64 totalScore = 0;  // intimacy points
    qint64 totalTemp = 0;
    QString date;
    bool flag = false;  // the row shows its grade picture
    // Rewards claimed, levels at 20, 200, 400 and 1000 points.
    bool level_1 = false;
    bool level_2 = false;
    bool level_3 = false;
    bool level_4 = false;
    QString relation;
    bool expand = false;  // local: the row is open

    qint64 raiseScore() const { return totalTemp - totalScore; }
    // A level is reached whose reward is not claimed yet.
    bool hasRewardToClaim() const;
};
