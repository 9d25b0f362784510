#pragma once
#include <QtCore/QString>

// What the shell needs of the ranking screen, which it makes by name:
// which ranking to show (1 users, 2 roles).
class RankScreen {
public:
    static QString typeName() { return QStringLiteral("RankViewController"); }
    virtual ~RankScreen() = default;
    virtual int currentRankType() const = 0;
    virtual void setCurrentRankType(int type) = 0;
};
