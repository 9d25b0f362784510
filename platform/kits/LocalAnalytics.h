#pragma once

#include "platform/kits/Analytics.h"

#include <QtCore/QList>
#include <atomic>

// Analytics on this machine: each event is appended as one JSON line
// ({"time": ISO UTC, "event": name, "attributes": {...}}) to a log file,
// by default "analytics.log" in the sandbox's private folder, looked up on
// each event so a new sandbox gets its own log.
class LocalAnalytics : public Analytics {
public:
    LocalAnalytics() = default;
    explicit LocalAnalytics(QString path) : path_(std::move(path)) {}

    // Marks the kit started. Events are written whether or not it was: the
    // log is local and holds nothing secret.
    void start(const QString& key) override;
    bool isStarted() const { return started_; }

    void event(const QString& name, const QVariantMap& attributes = {}) override;

    QString path() const;
    // The events in the log, oldest first; unreadable lines are skipped.
    QList<AnalyticsEvent> events() const;
    // Only the events called `name`.
    QList<AnalyticsEvent> events(const QString& name) const;

private:
    QString path_;
    std::atomic<bool> started_{false};
};
