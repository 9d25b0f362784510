#pragma once

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

#include <functional>

class QEvent;
class QNetworkReply;

// Keeps Qt's network thread from reading a reply far ahead of whoever takes
// its body. Unbounded, that thread reads the socket as fast as the server
// sends and queues every piece for the reply's thread, so a server that
// floods the connection fills memory before any size limit sees the bytes.
// A read buffer makes the network thread wait until the body is read: the
// reader must then take the body as it comes (readyRead), never only once
// the reply has finished.
//
// The size must reach the network thread before the first byte of the body:
// once that thread is reading an unlimited body it reads on for as long as
// the socket has bytes, and a server on a fast link always has more. Qt
// takes a size only from a request that has started, and a size sent from
// the reply's thread after the start may come too late. So the network
// thread is handed the size itself, in the same breath as it starts each
// request: the request that `start` sends, and any request the reply starts
// later in a queued call of its own (a request with a body, a redirect).
// The reply's own size, which lets the reader free what it took, is set
// alongside.
//
// Owned by the reply (a child of it).
class ReplyReadAhead : public QObject {
public:
    static constexpr qint64 kDefaultBytes = 256 * 1024;

    // Sends a request (`send` calls the manager's get, post or
    // sendCustomRequest) and bounds its reply.
    static QNetworkReply* start(const std::function<QNetworkReply*()>& send, qint64 bytes = kDefaultBytes);

    // Bounds `reply` from now on, through any redirect it follows; once only.
    // A request that has already started is held from the size's arrival,
    // which may be late: send it through `start`.
    static void bound(QNetworkReply* reply, qint64 bytes = kDefaultBytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReplyReadAhead(QNetworkReply* reply, qint64 bytes);

    QNetworkReply* reply_;
    qint64 bytes_;
    bool headArrived_ = false;
};
