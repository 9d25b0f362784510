#pragma once

#include <QtCore/QtGlobal>

#include <functional>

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
// thread is handed the size itself, in the same breath as it starts the
// request. A request with a body, which Qt would start from a queued call
// of the reply, is started right away instead. The reply's own size, which
// lets the reader free what it took, is set alongside.
//
// One request: a redirect Qt follows starts another that this does not
// hold. FollowingReply follows redirects as requests of their own.
class ReplyReadAhead {
public:
    static constexpr qint64 kDefaultBytes = 256 * 1024;

    // Sends a request (`send` calls the manager's get, post or
    // sendCustomRequest; a body must be a device that can tell its size,
    // not one Qt has to buffer first) and bounds its reply.
    static QNetworkReply* start(const std::function<QNetworkReply*()>& send, qint64 bytes = kDefaultBytes);

    ReplyReadAhead() = delete;
};
