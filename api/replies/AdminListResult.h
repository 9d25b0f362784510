#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QString>

// The administrators' user ids joined by ",".
class AdminListResult : public MessageResult {
    ZEPH_RECORD(AdminListResult)
public:
    QString key;
};
