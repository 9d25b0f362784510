#include "platform/kits/ReplyReadAhead.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkReply>

namespace {

const QString kName = QStringLiteral("ReplyReadAhead");

// Qt's per-request worker in the network thread, and the reply it makes
// when it starts the request. Known by name: neither is public. Under a
// Qt without them nothing is caught, and only the reply's own size holds.
bool isWorker(const QObject* o) {
    return qstrcmp(o->metaObject()->className(), "QHttpThreadDelegate") == 0;
}
bool hasStarted(const QObject* worker) {
    for (const QObject* child : worker->children())
        if (qstrcmp(child->metaObject()->className(), "QHttpNetworkReply") == 0) return true;
    return false;
}

// Rides on a worker into the network thread (a child moves with its
// parent) and sets the size right after the call that starts the request,
// before that thread reads a byte of the answer.
class StartHook : public QObject {
public:
    StartHook(QObject* worker, qint64 bytes) : QObject(worker), bytes_(bytes) {
        worker->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::MetaCall) return false;
        const QPointer<StartHook> alive(this);
        watched->event(event);
        if (alive && hasStarted(watched)) {
            QMetaObject::invokeMethod(watched, "readBufferSizeChanged", Qt::DirectConnection,
                                      Q_ARG(qint64, bytes_));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return true;
    }

private:
    qint64 bytes_;
};

// While a request is being started on this thread, finds the worker Qt
// makes for it as the worker moves to the network thread.
class WorkerCatch : public QObject {
public:
    explicit WorkerCatch(qint64 bytes) : bytes_(bytes), loopLevel_(QThread::currentThread()->loopLevel()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WorkerCatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A nested event loop may start requests of others: not ours to hold.
        if (event->type() == QEvent::ThreadChange && isWorker(watched) &&
            QThread::currentThread()->loopLevel() == loopLevel_)
            new StartHook(watched, bytes_);
        return false;
    }

private:
    qint64 bytes_;
    int loopLevel_;
};

}  // namespace

QNetworkReply* ReplyReadAhead::start(const std::function<QNetworkReply*()>& send, qint64 bytes) {
    QNetworkReply* reply = nullptr;
    {
        const WorkerCatch caught(bytes);
        reply = send();
    }
    if (reply) bound(reply, bytes);
    return reply;
}

void ReplyReadAhead::bound(QNetworkReply* reply, qint64 bytes) {
    if (reply->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
    new ReplyReadAhead(reply, bytes);
}

ReplyReadAhead::ReplyReadAhead(QNetworkReply* reply, qint64 bytes)
    : QObject(reply), reply_(reply), bytes_(bytes) {
    setObjectName(kName);
    if (reply->isRunning()) reply->setReadBufferSize(bytes);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { headArrived_ = true; });
    // The next request's head is still to come.
    connect(reply, &QNetworkReply::redirected, this, [this] { headArrived_ = false; });
    reply->installEventFilter(this);
}

bool ReplyReadAhead::eventFilter(QObject* watched, QEvent* event) {
    if (watched != reply_ || event->type() != QEvent::MetaCall || headArrived_) return false;
    // The call may be the one that starts a request: it is delivered here,
    // with its worker caught, and the reply's size set right after it.
    const QPointer<ReplyReadAhead> alive(this);
    {
        const WorkerCatch caught(bytes_);
        static_cast<QObject*>(reply_)->event(event);
    }
    if (alive && reply_->isRunning()) reply_->setReadBufferSize(bytes_);
    return true;
}
