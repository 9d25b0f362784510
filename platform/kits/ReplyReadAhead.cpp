#include "platform/kits/ReplyReadAhead.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkReply>

namespace {

// Qt's per-request worker in the network thread, and the reply it makes
// when it starts the request; known by name, as is the reply's own start
// below: none is public. Under a Qt without them nothing is caught, and
// only the reply's own size holds.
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

    bool caught() const { return caught_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A nested event loop may start requests of others: not ours to hold.
        if (event->type() == QEvent::ThreadChange && isWorker(watched) &&
            QThread::currentThread()->loopLevel() == loopLevel_) {
            new StartHook(watched, bytes_);
            caught_ = true;
        }
        return false;
    }

private:
    qint64 bytes_;
    int loopLevel_;
    bool caught_ = false;
};

// Qt's own start of an HTTP request with a body, which it queues; its
// second call finds the request started and does nothing.
bool startsLater(const QNetworkReply* reply) {
    return qstrcmp(reply->metaObject()->className(), "QNetworkReplyHttpImpl") == 0 &&
           reply->metaObject()->indexOfMethod("_q_startOperation()") >= 0;
}

}  // namespace

QNetworkReply* ReplyReadAhead::start(const std::function<QNetworkReply*()>& send, qint64 bytes) {
    QNetworkReply* reply = nullptr;
    {
        const WorkerCatch caught(bytes);
        reply = send();
        if (reply && !caught.caught() && reply->isRunning() && startsLater(reply))
            QMetaObject::invokeMethod(reply, "_q_startOperation", Qt::DirectConnection);
    }
    if (reply && reply->isRunning()) reply->setReadBufferSize(bytes);
    return reply;
}
