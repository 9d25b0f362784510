/*
 * Turns composed messages into JSON files in a private sandbox folder and reads them back. The
 * composer screen itself comes from MessageComposeViewController, which receives the finish
 * callback unchanged. writeToOutbox and outbox are the static pair that write and list that
 * folder, so tests can see what was "sent".
 */
#include "platform/kits/LocalMessageComposer.h"

#include "platform/foundation/Clock.h"
#include "platform/kits/MessageComposeViewController.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <atomic>

std::shared_ptr<UIViewController> LocalMessageComposer::composer(const QString& body,
                                                                 const QStringList& recipients,
                                                                 DidFinish didFinish) {
    return MessageComposeViewController::create(body, recipients, std::move(didFinish));
}

QString LocalMessageComposer::outboxDir() {
    return Sandbox::privateDir() + QStringLiteral("/sms-outbox");
}

bool LocalMessageComposer::writeToOutbox(const QString& body, const QStringList& recipients) {
    // Shared by every call in the process, so two messages written in the same millisecond still
    // get different names, such as "...-0007.json" then "...-0008.json".
    static std::atomic<int> sequence{0};
    const QDateTime now = Clock::wallNow();
    // The timestamp comes first and the sequence is zero-padded to at least four digits, so
    // sorting by name follows the order of writing.
    const QString name = QStringLiteral("%1-%2.json")
                             .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                             .arg(++sequence, 4, 10, QLatin1Char('0'));
    const QJsonObject o{{QStringLiteral("time"), now.toString(Qt::ISODateWithMs)},
                        {QStringLiteral("body"), body},
                        {QStringLiteral("recipients"), QJsonArray::fromStringList(recipients)}};
    return atomic_file::write(outboxDir() + QLatin1Char('/') + name, QJsonDocument(o).toJson());
}

QList<LocalMessageComposer::OutboxEntry> LocalMessageComposer::outbox() {
    QList<OutboxEntry> out;
    const QDir dir(outboxDir());
    // Name order is write order, given the timestamped names. A file that cannot be read or does
    // not hold a JSON object is skipped rather than failing the whole list.
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QByteArray bytes;
        if (!atomic_file::read(dir.filePath(name), &bytes)) continue;
        const QJsonObject o = QJsonDocument::fromJson(bytes).object();
        if (o.isEmpty()) continue;
        QStringList recipients;
        for (const auto& r : o.value(QLatin1String("recipients")).toArray()) recipients << r.toString();
        out.append({o.value(QLatin1String("body")).toString(), recipients,
                    QDateTime::fromString(o.value(QLatin1String("time")).toString(), Qt::ISODateWithMs)});
    }
    return out;
}
