#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QString>

// The bonus points since the last look: `count` roles and `sum` points,
// both as text (numbers arrive as their decimal text).
class LastestScoreResult : public MessageResult {
    ZEPH_RECORD(LastestScoreResult)
public:
    QString code;
    QString count;
    QString sum;
};
