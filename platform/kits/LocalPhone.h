#pragma once

#include "platform/kits/Phone.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

// Calls on this machine: nothing rings. Each call is appended as one JSON
// line ({"time": ISO UTC, "number": as dialled}) to "phone-calls.log" in the
// sandbox's private folder, looked up on each call so a new sandbox gets its
// own log.
class LocalPhone : public Phone {
public:
    struct Call {
        QString number;
        QDateTime time;
    };

    bool dial(const QString& number) override;

    static QString logPath();
    // The calls placed, oldest first; unreadable lines are skipped.
    static QList<Call> calls();
};
