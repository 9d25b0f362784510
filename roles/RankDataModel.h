#pragma once
#include <QtCore/QString>

// One ranking entry, the same for users and roles (not stored).
class RankDataModel {
public:
    QString id;
    qint64 rankNumber = 0;  // shown in a row, from 4 on
    QString name;
    qint64 praise = 0;
    QString url;
};
