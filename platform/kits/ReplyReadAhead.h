#pragma once

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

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
// Qt hands the buffer size only to a request that has started, which for a
// request with a body, and for one that follows a redirect, happens later in
// a queued call of the reply's own. So the size is set again right after
// each queued call the reply gets until the head of the answer arrives.
//
// Owned by the reply (a child of it).
class ReplyReadAhead : public QObject {
public:
    static constexpr qint64 kDefaultBytes = 256 * 1024;

    // Bounds `reply` from now on, through any redirect it follows.
    static void bound(QNetworkReply* reply, qint64 bytes = kDefaultBytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReplyReadAhead(QNetworkReply* reply, qint64 bytes);

    QNetworkReply* reply_;
    qint64 bytes_;
    bool headArrived_ = false;
};
