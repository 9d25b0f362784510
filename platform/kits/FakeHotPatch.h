#pragma once

#include "platform/kits/HotPatch.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// For tests: every call in order ("start", "sync") and the keys given to
// start, so a test can check the key came from the settings.
class FakeHotPatch : public HotPatch {
public:
    void start(const QString& key) override {
        calls.append(QStringLiteral("start"));
        keys.append(key);
    }
    void sync() override { calls.append(QStringLiteral("sync")); }

    QStringList calls;
    QStringList keys;
};
