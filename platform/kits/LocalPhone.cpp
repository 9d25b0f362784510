/*
 * Records dialled numbers as JSON lines appended to a private log instead of calling anyone, and
 * reads them back in the order written. One process-wide mutex guards the log, so within this
 * process an append and a read never interleave.
 */
#include "platform/kits/LocalPhone.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <mutex>

namespace {
std::mutex& phoneLogMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

QString LocalPhone::logPath() {
    return Sandbox::privateDir() + QStringLiteral("/phone-calls.log");
}

bool LocalPhone::dial(const QString& number) {
    const QString dialled = number.trimmed();
    // A number with no digit at all, such as an empty string or "abc", is refused before anything
    // is written. "+1 (555)" passes, trimmed.
    if (std::none_of(dialled.begin(), dialled.end(), [](QChar c) { return c.isDigit(); })) return false;
    QJsonObject line;
    line.insert(QStringLiteral("time"), Clock::wallNow().toUTC().toString(Qt::ISODateWithMs));
    line.insert(QStringLiteral("number"), dialled);
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';

    std::lock_guard lock(phoneLogMutex());
    if (!atomic_file::append(logPath(), bytes)) {
        qCWarning(logKit) << "phone log cannot be written:" << logPath();
        return false;
    }
    return true;
}

QList<LocalPhone::Call> LocalPhone::calls() {
    QList<Call> out;
    std::lock_guard lock(phoneLogMutex());
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly)) return out;
    while (!f.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
        const QString number = o.value(QLatin1String("number")).toString();
        // Lines that are not JSON objects, or that lack a number, are skipped.
        if (number.isEmpty()) continue;
        out.append(
            {number, QDateTime::fromString(o.value(QLatin1String("time")).toString(), Qt::ISODateWithMs)});
    }
    return out;
}
