#pragma once

#include "platform/kits/Analytics.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

// For tests: keeps events in memory (time left null) and the keys given to
// start().
class FakeAnalytics : public Analytics {
public:
    void start(const QString& key) override { startKeys.append(key); }
    void event(const QString& name, const QVariantMap& attributes = {}) override {
        events.append({name, attributes, {}});
    }

    QStringList startKeys;
    QList<AnalyticsEvent> events;
};
