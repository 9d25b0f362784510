#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// The signed-in user's intimacy with one role (inside a role's page).
class VirtualRoleMoreInfo : public Record {
    ZEPH_RECORD(VirtualRoleMoreInfo)
public:
    qint64 totalScore = 0;  // intimacy points
    QString relation;       // name of the relation reached
    QString roleName;
    QString date;
    // Rewards claimed, levels at 20, 200, 400 and 1000 points.
    bool level_1 = false;
    bool level_2 = false;
    bool level_3 = false;
    bool level_4 = false;
    qint64 obtain = 0;
    qint64 obtainBy = 0;
    qint64 flag = 0;  // kept, not read
    QString userId;
    QString photoUrl;
    QString roleId;

    // A level is reached whose reward is not claimed yet.
    bool hasRewardToClaim() const;
};
