#include "platform/kits/ReplyReadAhead.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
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
    connect(reply, &QNetworkReply::redirected, this, [this] { headArrived_ = false; });
    reply->installEventFilter(this);
}

bool ReplyReadAhead::eventFilter(QObject* watched, QEvent* event) {
    if (watched != reply_ || event->type() != QEvent::MetaCall || headArrived_) return false;
    // The call is delivered here and the size set in the same breath. The call
    // may be the one that hands the request to the network thread; a size
    // that waited for the event loop's next turn could reach that thread
    // after the body began to pour in, and from then on it reads without pause.
    const QPointer<ReplyReadAhead> alive(this);
    static_cast<QObject*>(reply_)->event(event);
    if (alive && reply_->isRunning()) reply_->setReadBufferSize(bytes_);
    return true;
}
