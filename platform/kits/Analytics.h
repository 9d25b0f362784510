#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <memory>

// One reported event as a kit keeps it.
struct AnalyticsEvent {
    QString name;
    QVariantMap attributes;
    QDateTime time;  // UTC, from the clock
};

// The analytics kit: named events with attributes. The app has one shared
// kit, a LocalAnalytics until something else is installed. The service key
// given to start() comes from the settings and is never logged or stored.
class Analytics {
public:
    virtual ~Analytics();

    virtual void start(const QString& key) = 0;
    virtual void event(const QString& name, const QVariantMap& attributes = {}) = 0;

    static std::shared_ptr<Analytics> shared();
    // Installs the app's kit; nothing restores the local one.
    static void setShared(std::shared_ptr<Analytics> kit);
};
