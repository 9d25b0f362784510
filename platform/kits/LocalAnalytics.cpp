/*
 * Appends each event as one compact JSON line to a log file and reads the whole file back on
 * request. One process-wide mutex orders every append and every read across all LocalAnalytics
 * objects, so within this process they never overlap.
 */
#include "platform/kits/LocalAnalytics.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <mutex>

namespace {

std::mutex& fileMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

QString LocalAnalytics::path() const {
    if (!path_.isEmpty()) return path_;
    return Sandbox::privateDir() + QStringLiteral("/analytics.log");
}

void LocalAnalytics::start(const QString&) {
    started_ = true;
    qCDebug(logKit) << "analytics: started";
}

void LocalAnalytics::event(const QString& name, const QVariantMap& attributes) {
    QJsonObject line;
    line.insert(QStringLiteral("time"), Clock::wallNow().toString(Qt::ISODateWithMs));
    line.insert(QStringLiteral("event"), name);
    line.insert(QStringLiteral("attributes"), QJsonObject::fromVariantMap(attributes));
    // The trailing newline is what lets events() split the records with readLine().
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';

    std::lock_guard lock(fileMutex());
    if (!atomic_file::append(path(), bytes))
        qCWarning(logKit) << "analytics log cannot be written:" << path();
}

QList<AnalyticsEvent> LocalAnalytics::events() const {
    QList<AnalyticsEvent> out;
    std::lock_guard lock(fileMutex());
    QFile f(path());
    // A missing or unreadable log gives an empty list, not an error.
    if (!f.open(QIODevice::ReadOnly)) return out;
    while (!f.atEnd()) {
        const QJsonDocument doc = QJsonDocument::fromJson(f.readLine());
        // Blank or malformed lines, and lines that are JSON but not an object, are skipped without
        // stopping the read.
        if (!doc.isObject()) continue;
        const QJsonObject o = doc.object();
        AnalyticsEvent e;
        e.name = o.value(QLatin1String("event")).toString();
        e.attributes = o.value(QLatin1String("attributes")).toObject().toVariantMap();
        // A missing or malformed time gives an invalid QDateTime, but the event is still kept.
        e.time = QDateTime::fromString(o.value(QLatin1String("time")).toString(), Qt::ISODateWithMs);
        out.append(std::move(e));
    }
    return out;
}

QList<AnalyticsEvent> LocalAnalytics::events(const QString& name) const {
    QList<AnalyticsEvent> out;
    for (auto& e : events())
        if (e.name == name) out.append(e);
    return out;
}
