#include "platform/kits/ReplyReadAhead.h"

#include <QtCore/QEvent>
#include <QtNetwork/QNetworkReply>

void ReplyReadAhead::bound(QNetworkReply* reply, qint64 bytes) {
    new ReplyReadAhead(reply, bytes);
}

ReplyReadAhead::ReplyReadAhead(QNetworkReply* reply, qint64 bytes)
    : QObject(reply), reply_(reply), bytes_(bytes) {
    // A GET has started by now; set at once, the size holds from its first byte.
    if (reply->isRunning()) reply->setReadBufferSize(bytes);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { headArrived_ = true; });
    // The next request's head is still to come.
    connect(reply, &QNetworkReply::redirected, this, [this] {
        headArrived_ = false;
        schedule();
    });
    reply->installEventFilter(this);
    schedule();
}

bool ReplyReadAhead::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reply_ && event->type() == QEvent::MetaCall && !headArrived_) schedule();
    return false;
}

void ReplyReadAhead::schedule() {
    // One call on its way is enough: it runs after every call queued before it.
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            queued_ = false;
            if (reply_->isRunning()) reply_->setReadBufferSize(bytes_);
        },
        Qt::QueuedConnection);
}
