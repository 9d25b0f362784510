#pragma once

#include "platform/kits/MessageComposer.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

// SMS on this machine: the composer screen's "发送" writes the message to an
// outbox folder in the sandbox ("sms-outbox" in the private folder, one JSON
// file per message) and answers sent; a write that fails answers failed;
// "取消" answers cancelled.
class LocalMessageComposer : public MessageComposer {
public:
    struct OutboxEntry {
        QString body;
        QStringList recipients;
        QDateTime time;
    };

    std::shared_ptr<UIViewController> composer(const QString& body, const QStringList& recipients,
                                               DidFinish didFinish) override;

    static QString outboxDir();
    static QList<OutboxEntry> outbox();
    // Writes one message; false when it could not be written.
    static bool writeToOutbox(const QString& body, const QStringList& recipients);
};
