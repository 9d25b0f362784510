#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <functional>
#include <memory>

// A real HTTP/1.1 server on 127.0.0.1 at a free (or a given) port, running on its own
// thread, for every networked test. Each path (without the query) answers
// with a canned Reply or a scripted Handler; other paths get 404. Every
// request is recorded: method, target, path, headers and body. Bodies are
// read by Content-Length (no chunked requests); connections are kept alive.
class LoopbackServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;  // as on the request line
        QByteArray path;    // target without the query
        QByteArray query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // First header of that name (any case), or a null array.
        QByteArray header(const QByteArray& name) const;
        // The body read as application/x-www-form-urlencoded, in order.
        QList<QPair<QString, QString>> formPairs() const;
        QMap<QString, QString> form() const;

        // One part of a multipart/form-data body.
        struct Part {
            QByteArray disposition;  // the Content-Disposition value
            QByteArray contentType;  // null when the part has none
            QByteArray body;
            // A parameter of the disposition ("name", "filename"); null when absent.
            QByteArray param(const QByteArray& key) const;
            QByteArray name() const { return param("name"); }
        };
        bool isMultipart() const;
        // The parts in order, split at the boundary of the Content-Type. A body
        // that is not multipart gives none; a malformed one gives the parts
        // before the fault and sets *malformed (when given).
        QList<Part> parts(bool* malformed = nullptr) const;
        // The parts without a file name, by name, as text.
        QMap<QString, QString> multipartFields() const;
    };

    struct Reply {
        enum class Action {
            Respond,
            Close,  // closes the connection without a reply
            Hang,   // accepts the request and never answers
            Reset,  // reads the whole request, then resets the connection (linger 0) without a reply
        };
        Action action = Action::Respond;
        int status = 200;
        QByteArray reason;  // default: a generic phrase for the status
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Real milliseconds to wait before answering.
        int delayMs = 0;
        // When not empty, the reply waits at the gate of that name until
        // release() opens it. A test orders two replies by holding one until
        // the other has landed, never by delays. Gates start closed.
        QString gate;
        // Without a length the body ends when the connection closes.
        bool contentLength = true;
        // When set, the body is written in these pieces, pieceDelayMs apart.
        QList<QByteArray> pieces;
        int pieceDelayMs = 20;
        // When 0 or more: only that many body bytes go out (the length still
        // announces the whole body), then the connection closes.
        qsizetype cutAfter = -1;
        // When not null, the reply is exactly these bytes, nothing of the
        // fields above: status line, headers, body and chunk framing as given,
        // for replies no sound server sends. The connection closes after it
        // (and after `stream`).
        QByteArray raw;
        // When set, the body is produced as the client takes it, for replies
        // too large to hold: called with the body bytes sent so far, it gives
        // the next piece; an empty piece ends the reply and closes the
        // connection. Goes after `raw` when both are set; otherwise after a
        // head without a length.
        std::function<QByteArray(qint64 sent)> stream;
        // Real milliseconds between two pieces of `stream`; 0 sends them as
        // fast as the client takes them.
        int streamPauseMs = 0;
        // With `raw`, `stream` or `cutAfter`: the connection ends with a
        // reset instead of an orderly close.
        bool resetAtEnd = false;

        static Reply json(const QByteArray& body, int status = 200);
        static Reply text(const QByteArray& body, int status = 200,
                          const QByteArray& contentType = QByteArrayLiteral("text/html; charset=utf-8"));
        static Reply close();
        static Reply hang();
        static Reply reset();
    };

    // Runs on the server's thread: keep what it touches thread-safe.
    using Handler = std::function<Reply(const Request&)>;

    // Port 0 takes a free port; port() is 0 when listening failed.
    explicit LoopbackServer(quint16 port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    quint16 port() const;
    // A port on 127.0.0.1 that refuses connections, for a connection that is
    // refused; 0 when no port could be had. The port stays bound (without
    // listening) for the rest of the process, so nobody else can take it.
    static quint16 closedPort();
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // baseUrl() + "/" + path
    QString url(const QString& path) const;

    // `path` with or without its leading "/".
    void setReply(const QString& path, const Reply& reply);
    void setHandler(const QString& path, Handler handler);
    // Answers a request for `path` with `reply.raw` as soon as its head is
    // in, while its body is still coming, as a server that turns a request
    // away before reading it does; the connection then closes with the rest
    // of the body unread (ended with a reset when `reply.resetAtEnd`). The
    // request is recorded with the part of its body read by then. A body
    // that arrives whole with its head is answered as usual.
    void setReplyBeforeBody(const QString& path, const Reply& reply);
    // Drops a path's own replies or handler: the fallback answers it again.
    void clearHandler(const QString& path);
    // For paths without their own reply; default 404 with an empty body.
    void setFallback(Handler handler);

    // Opens `gate`: the replies waiting there go out now, in arrival order,
    // and later ones go at once. Returns once they are written.
    void release(const QString& gate);
    // Closes `gate` again.
    void hold(const QString& gate);
    // Replies waiting at `gate` (their requests are not handled yet).
    qsizetype heldCount(const QString& gate) const;

    QList<Request> requests() const;
    QList<Request> requests(const QString& path) const;
    qsizetype requestCount() const;
    // Requests the server is done with: its reply written out and flushed, its
    // connection closed or reset, or left hanging for good. A test
    // that checks nothing more arrives waits for this to reach the request
    // count instead of waiting a while.
    qsizetype handledCount() const;
    // Every request recorded so far has been handled (see handledCount()).
    bool allHandled() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
