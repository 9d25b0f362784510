/*
 * A threaded HTTP/1.1 server for tests: a QTcpServer lives on a private QThread, and every socket,
 * timer and parse step runs there. Bytes from each connection collect in a Connection buffer;
 * readFrom parses a head, then either answerBeforeBody writes an early raw reply or serve records
 * the request and asks a Handler, the fallback or a plain 404. serve may leave the request
 * hanging, park it at a closed gate until release(), or pass it to dispatch, which may delay it
 * before respond writes it by its Action, raw bytes, stream, cut or pieces. The request log, ids,
 * handled set, routes and gates sit under one mutex, shared with the test thread's public methods.
 * Each finished reply calls markHandled, which is what handledCount and allHandled count.
 */
#include "tests/support/LoopbackServer.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <mutex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Gives "a/b" and "/a/b" the same key, and "" becomes "/"; routes, url() and requests(path) all go
// through it.
QString normalPath(const QString& path) {
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

// Statuses not listed get the word "Status", so 418 gives the line "HTTP/1.1 418 Status".
QByteArray reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// '+' becomes a space before percent-decoding, so an encoded "%2B" still comes out as '+':
// "a+b%2B" gives "a b+".
QString formDecoded(QByteArray part) {
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// Shared by the lambdas of one connection; the QPointer turns null once the socket is deleted
// after it disconnects, and each step checks it. `buffer` keeps bytes not yet taken by a request,
// so a pipelined request waits there.
struct Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool busy = false;  // a reply is under way; the next request waits
};

}  // namespace

// Linear search; the first header of that name wins.
QByteArray LoopbackServer::Request::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

// "a=1&b" gives (a,1) then (b, null); "a&&b" also yields a pair with an empty name for the empty
// piece between the ampersands.
QList<QPair<QString, QString>> LoopbackServer::Request::formPairs() const {
    QList<QPair<QString, QString>> out;
    if (body.isEmpty()) return out;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            out.append(qMakePair(formDecoded(pair), QString()));
        else
            out.append(qMakePair(formDecoded(pair.left(eq)), formDecoded(pair.mid(eq + 1))));
    }
    return out;
}

// A repeated key keeps its last value: "x=1&x=2" gives x=2.
QMap<QString, QString> LoopbackServer::Request::form() const {
    QMap<QString, QString> out;
    for (const auto& p : formPairs()) out.insert(p.first, p.second);
    return out;
}

// Only quoted values are found, at the start or after a ';', so key "name" does not match inside
// filename="f" because "file" precedes it; unquoted values such as name=x are not found either.
QByteArray LoopbackServer::Request::Part::param(const QByteArray& key) const {
    const QRegularExpression re(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"")
                                    .arg(QRegularExpression::escape(QString::fromLatin1(key))));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(disposition));
    return m.hasMatch() ? m.captured(1).toUtf8() : QByteArray();
}

bool LoopbackServer::Request::isMultipart() const {
    return header("Content-Type").trimmed().toLower().startsWith("multipart/form-data");
}

// Example: for Content-Type `multipart/form-data; boundary="xyz"; charset=u` the boundary is xyz
// and the delimiter "--xyz". Each part runs from after its delimiter line to the blank line ending
// its headers, then to the next "\r\n--xyz".
QList<LoopbackServer::Request::Part> LoopbackServer::Request::parts(bool* malformed) const {
    if (malformed) *malformed = false;
    if (!isMultipart()) return {};
    const QByteArray type = header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0) {
        if (malformed) *malformed = true;
        return {};
    }
    // 9 is the length of "boundary=".
    QByteArray boundary = type.mid(at + 9).trimmed();
    if (const qsizetype semi = boundary.indexOf(';'); semi >= 0) boundary = boundary.left(semi).trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<Part> out;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // The proper end: the parts so far, with *malformed left false.
        if (body.mid(pos, 2) == "--") return out;  // closing delimiter
        // Two bytes are skipped without checking that they are CRLF.
        pos += 2;                                  // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = headersEnd < 0 ? -1 : body.indexOf("\r\n" + delimiter, headersEnd);
        if (headersEnd < 0 || next < 0) break;
        Part part;
        // Lines are split on '\n' and trimmed, which drops the '\r'; 20 and 13 are the lengths of
        // the two header prefixes.
        for (const QByteArray& line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:")) part.disposition = l.mid(20).trimmed();
            if (l.toLower().startsWith("content-type:")) part.contentType = l.mid(13).trimmed();
        }
        // The body stops before the CRLF that precedes the next delimiter.
        part.body = body.mid(headersEnd + 4, next - headersEnd - 4);
        out.append(part);
        // next + 2 lands on the next delimiter, which the loop top steps over.
        pos = next + 2;
    }
    // Reached when the body has no delimiter at all, or a part lacks its blank line or a following
    // delimiter.
    if (malformed) *malformed = true;
    return out;
}

// A part counts as a field when its filename parameter is null; a repeated name keeps the last
// part.
QMap<QString, QString> LoopbackServer::Request::multipartFields() const {
    QMap<QString, QString> out;
    for (const Part& p : parts())
        if (p.param("filename").isNull()) out.insert(QString::fromUtf8(p.name()), QString::fromUtf8(p.body));
    return out;
}

LoopbackServer::Reply LoopbackServer::Reply::json(const QByteArray& body, int status) {
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json;charset=UTF-8")));
    return r;
}

LoopbackServer::Reply LoopbackServer::Reply::text(const QByteArray& body, int status,
                                                  const QByteArray& contentType) {
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return r;
}

// Only the action is set; respond looks at nothing else for Close, Reset or Hang.
LoopbackServer::Reply LoopbackServer::Reply::close() {
    Reply r;
    r.action = Action::Close;
    return r;
}

LoopbackServer::Reply LoopbackServer::Reply::hang() {
    Reply r;
    r.action = Action::Hang;
    return r;
}

LoopbackServer::Reply LoopbackServer::Reply::reset() {
    Reply r;
    r.action = Action::Reset;
    return r;
}

// context, server and port are set on the server thread during construction; everything from mutex
// to held is also read by the test thread and must be touched only under mutex.
struct LoopbackServer::Impl {
    QThread thread;
    QObject* context = nullptr;  // lives on `thread`; parent of the server and sockets
    QTcpServer* server = nullptr;
    quint16 port = 0;

    mutable std::mutex mutex;
    QMap<QString, Handler> handlers;
    QMap<QString, Reply> beforeBody;
    Handler fallback;
    QList<Request> requests;
    // Ids come from nextId, which only grows, so an id is never reused even after clearRequests.
    QList<quint64> requestIds;  // parallel to `requests`
    // Kept across clearRequests; stale ids no longer in requestIds are simply not counted.
    QSet<quint64> handled;
    quint64 nextId = 0;
    // A reply parked at a closed gate, with the connection it must go to and its request id.
    struct Held {
        std::shared_ptr<Connection> c;
        Reply reply;
        quint64 id;
    };
    // A gate is closed unless its name is in this set.
    QSet<QString> openGates;
    QMap<QString, QList<Held>> held;

    // Server thread only.
    void accept();
    void readFrom(const std::shared_ptr<Connection>& c);
    void serve(const std::shared_ptr<Connection>& c, const Request& request);
    bool answerBeforeBody(const std::shared_ptr<Connection>& c, const Request& request);
    void dispatch(const std::shared_ptr<Connection>& c, const Reply& reply, quint64 id);
    void respond(const std::shared_ptr<Connection>& c, const Reply& reply, quint64 id);
    void finishReply(const std::shared_ptr<Connection>& c, bool closeAfter, quint64 id);
    void streamBody(const std::shared_ptr<Connection>& c, const Reply& reply, quint64 id);
    void endConnection(const std::shared_ptr<Connection>& c, bool reset, quint64 id);
    void markHandled(quint64 id);
};

void LoopbackServer::Impl::markHandled(quint64 id) {
    std::lock_guard lock(mutex);
    handled.insert(id);
}

// Drains every pending connection. Parenting to context lets the destructor delete the sockets on
// this thread; the readyRead lambda keeps the Connection alive as long as its socket.
void LoopbackServer::Impl::accept() {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        socket->setParent(context);
        auto c = std::make_shared<Connection>();
        c->socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, c] { readFrom(c); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket] { socket->deleteLater(); });
    }
}

// The head is parsed again on each readyRead until the whole body is in. While busy, bytes only
// pile up in the buffer; finishReply clears busy and parses them.
void LoopbackServer::Impl::readFrom(const std::shared_ptr<Connection>& c) {
    if (!c->socket) return;
    c->buffer += c->socket->readAll();
    if (c->busy) return;
    const qsizetype end = c->buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = c->buffer.left(end).split('\n');
    Request request;
    // "GET /a?x=1 HTTP/1.1" gives method GET, target "/a?x=1", path "/a", query "x=1".
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    const qsizetype q = request.target.indexOf('?');
    request.path = q < 0 ? request.target : request.target.left(q);
    request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
    qint64 length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or with nothing before it, are skipped.
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // A later Content-Length overrides an earlier one; without one the body is empty.
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
    }
    // Example: head ends at 100, length 50, so 154 bytes must be buffered before serve runs.
    if (c->buffer.size() < end + 4 + length) {  // body still coming
        request.body = c->buffer.mid(end + 4);
        // Without a before-body route nothing happens here, and the next readyRead tries again.
        if (answerBeforeBody(c, request)) c->busy = true;
        return;
    }
    request.body = c->buffer.mid(end + 4, length);
    // Only this request's bytes are removed, so a pipelined request behind it stays in the buffer.
    c->buffer.remove(0, end + 4 + length);
    // Set before serve, so bytes arriving during a handler, a delay or a gate do not start a
    // second request on this connection.
    c->busy = true;
    serve(c, request);
}

// The path is looked up as received, with no normalPath. Of the reply only raw and resetAtEnd are
// used; the request is recorded with whatever body had arrived.
bool LoopbackServer::Impl::answerBeforeBody(const std::shared_ptr<Connection>& c, const Request& request) {
    Reply reply;
    quint64 id = 0;
    {
        std::lock_guard lock(mutex);
        const auto it = beforeBody.constFind(QString::fromUtf8(request.path));
        if (it == beforeBody.constEnd()) return false;
        reply = *it;
        id = nextId++;
        requests.append(request);
        requestIds.append(id);
    }
    QTcpSocket* socket = c->socket;
    // Nothing more is read, so the client's window stays small and what it
    // still has to send cannot all fit in the buffers on the way.
    socket->setReadBufferSize(1);
    socket->write(reply.raw);
    // Closed with the body unread: whatever the client still sends is met
    // with a reset.
    endConnection(c, reply.resetAtEnd, id);
    return true;
}

// The request is recorded with its id before the handler runs, and the handler runs without the
// mutex held; with neither a route nor a fallback the reply is an empty 404.
void LoopbackServer::Impl::serve(const std::shared_ptr<Connection>& c, const Request& request) {
    Handler handler;
    quint64 id = 0;
    {
        std::lock_guard lock(mutex);
        id = nextId++;
        requests.append(request);
        requestIds.append(id);
        handler = handlers.value(QString::fromUtf8(request.path), fallback);
    }
    const Reply reply = handler ? handler(request) : Reply::text({}, 404, "text/plain");
    // The connection stays busy, so nothing more on it is ever parsed.
    if (reply.action == Reply::Action::Hang) {
        markHandled(id);  // nothing more will come of it
        return;
    }
    if (!reply.gate.isEmpty()) {
        std::lock_guard lock(mutex);
        if (!openGates.contains(reply.gate)) {
            // The Held entry keeps the connection alive until release() dispatches it.
            held[reply.gate].append({c, reply, id});
            return;
        }
    }
    dispatch(c, reply, id);
}

void LoopbackServer::Impl::dispatch(const std::shared_ptr<Connection>& c, const Reply& reply, quint64 id) {
    if (reply.delayMs > 0)
        // Timed on the server, not the socket: a connection that goes meanwhile
        // still ends its request as handled.
        QTimer::singleShot(reply.delayMs, context, [this, c, reply, id] { respond(c, reply, id); });
    else
        respond(c, reply, id);
}

// Checked in this order: a vanished socket, Close, Reset, raw, then a reply built from the fields;
// each branch ends its id as handled, directly or through the step it hands off to.
void LoopbackServer::Impl::respond(const std::shared_ptr<Connection>& c, const Reply& reply, quint64 id) {
    QTcpSocket* socket = c->socket;
    if (!socket) {
        markHandled(id);
        return;
    }
    if (reply.action == Reply::Action::Close) {
        socket->abort();
        markHandled(id);
        return;
    }
    if (reply.action == Reply::Action::Reset) {
        // Linger 0: closing sends RST instead of FIN, as a crashing server would.
        const linger hard{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
        markHandled(id);
        return;
    }
    // A raw that is empty but not null still counts as raw.
    if (!reply.raw.isNull()) {
        socket->write(reply.raw);
        if (reply.stream)
            streamBody(c, reply, id);
        else
            endConnection(c, reply.resetAtEnd, id);
        return;
    }
    QByteArray body = reply.body;
    // When pieces are set they replace body, and the length covers their total.
    if (!reply.pieces.isEmpty()) body = reply.pieces.join();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                      (reply.reason.isEmpty() ? reasonFor(reply.status) : reply.reason) + "\r\n";
    for (const auto& h : reply.headers) head += h.first + ": " + h.second + "\r\n";
    // A stream never gets a length. Example: body "abc" with contentLength gives "Content-Length:
    // 3" and keep-alive; without it, "Connection: close".
    const bool withLength = reply.contentLength && !reply.stream;
    if (withLength) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += withLength ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    socket->write(head);
    if (reply.stream) {
        streamBody(c, reply, id);
        return;
    }
    // The head already announced the whole body when contentLength is set, so the client sees a
    // short body.
    if (reply.cutAfter >= 0) {
        socket->write(body.left(reply.cutAfter));
        endConnection(c, reply.resetAtEnd, id);
        return;
    }
    if (reply.pieces.isEmpty()) {
        socket->write(body);
        // Without a length the client can only find the end at the close, so the connection is
        // closed.
        finishReply(c, !reply.contentLength, id);
        return;
    }
    // The head goes out before the first piece so it is not merged with it.
    socket->flush();
    // Pieces go out one by one with a pause, so the client sees them apart.
    auto rest = std::make_shared<QList<QByteArray>>(reply.pieces);
    auto step = std::make_shared<std::function<void()>>();
    // The pending timer owns the next step; the step refers to itself weakly.
    *step = [this, c, rest, weakStep = std::weak_ptr<std::function<void()>>(step), reply, id] {
        if (!c->socket) {
            markHandled(id);
            return;
        }
        c->socket->write(rest->takeFirst());
        c->socket->flush();
        if (rest->isEmpty()) {
            finishReply(c, !reply.contentLength, id);
            return;
        }
        QTimer::singleShot(reply.pieceDelayMs, context, [next = weakStep.lock()] { (*next)(); });
    };
    (*step)();
}

// An orderly end is finishReply with a close; a reset first pushes out what is queued, each wait
// capped at one second, and stops when the queue is empty or a wait fails.
void LoopbackServer::Impl::endConnection(const std::shared_ptr<Connection>& c, bool reset, quint64 id) {
    if (!reset) {
        finishReply(c, true, id);
        return;
    }
    if (QTcpSocket* socket = c->socket) {
        // Whatever was written goes out first; then linger 0 turns the close
        // into a reset.
        socket->flush();
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(1000)) {
        }
        const linger hard{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
    }
    markHandled(id);
}

// reply.stream is called with the running byte total; the pump runs again on every bytesWritten.
// The `ended` flag stops it after the last piece or after the client goes.
void LoopbackServer::Impl::streamBody(const std::shared_ptr<Connection>& c, const Reply& reply, quint64 id) {
    QTcpSocket* socket = c->socket;
    if (!socket) {
        markHandled(id);
        return;
    }
    // Written as the client reads, a little ahead of it, so the server never
    // holds more than that whatever the size of the reply.
    constexpr qint64 kAhead = 256 * 1024;
    auto sent = std::make_shared<qint64>(0);
    auto ended = std::make_shared<bool>(false);
    auto paused = std::make_shared<bool>(false);
    auto pump = std::make_shared<std::function<void()>>();
    // The socket owns the pump; the pump refers to itself weakly.
    *pump = [this, c, reply, id, sent, ended, paused, weakPump = std::weak_ptr<std::function<void()>>(pump)] {
        QTcpSocket* s = c->socket;
        if (*ended || *paused || !s) return;
        // Example: with 64 KiB pieces, queued sizes 0, 64, 128 and 192 KiB each admit a piece; at
        // 256 KiB the loop stops until bytes drain.
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < kAhead) {
            const QByteArray piece = reply.stream(*sent);
            if (piece.isEmpty()) {
                *ended = true;
                endConnection(c, reply.resetAtEnd, id);
                return;
            }
            *sent += piece.size();
            s->write(piece);
            // With a pause set, one piece goes out per pause and bytesWritten calls return early
            // while paused.
            if (reply.streamPauseMs > 0) {
                *paused = true;
                QTimer::singleShot(reply.streamPauseMs, s, [paused, weakPump] {
                    *paused = false;
                    if (auto next = weakPump.lock()) (*next)();
                });
                return;
            }
        }
    };
    // A client that gives up ends the reply as handled.
    auto gone = [this, id, ended] {
        *ended = true;
        markHandled(id);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [pump] { (*pump)(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, gone);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, gone);
    (*pump)();
}

// The id counts as handled once the bytes are flushed. With keep-alive the connection is freed for
// the next request, and one already buffered is parsed now, since no new readyRead may come for
// it.
void LoopbackServer::Impl::finishReply(const std::shared_ptr<Connection>& c, bool closeAfter, quint64 id) {
    if (!c->socket) {
        markHandled(id);
        return;
    }
    c->socket->flush();
    markHandled(id);
    if (closeAfter) {
        // disconnectFromHost closes only after pending bytes are written.
        c->socket->disconnectFromHost();
        return;
    }
    c->busy = false;
    if (!c->buffer.isEmpty()) readFrom(c);
}

// The blocking call means listen has finished and port() is set when the constructor returns; it
// stays 0 when listen fails.
LoopbackServer::LoopbackServer(quint16 port) : d(std::make_unique<Impl>()) {
    d->thread.setObjectName(QStringLiteral("LoopbackServer"));
    d->thread.start();
    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    QMetaObject::invokeMethod(
        d->context,
        [this, port] {
            d->server = new QTcpServer(d->context);
            QObject::connect(d->server, &QTcpServer::newConnection, d->context, [this] { d->accept(); });
            if (d->server->listen(QHostAddress::LocalHost, port)) d->port = d->server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

// Server and sockets are deleted on their own thread, then the thread stops, and only then is the
// context deleted here.
LoopbackServer::~LoopbackServer() {
    QMetaObject::invokeMethod(
        d->context, [this] { qDeleteAll(d->context->children()); }, Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
    delete d->context;
}

quint16 LoopbackServer::port() const {
    return d->port;
}

quint16 LoopbackServer::closedPort() {
    // A socket bound without listening refuses connections; it stays open
    // for the life of the process so that the port cannot be taken.
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return quint16(0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd);
            return quint16(0);
        }
        return quint16(ntohs(address.sin_port));
    }();
    return port;
}

QString LoopbackServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString LoopbackServer::url(const QString& path) const {
    return baseUrl() + normalPath(path);
}

void LoopbackServer::setReply(const QString& path, const Reply& reply) {
    // The reply is copied into the handler and returned unchanged for each request.
    setHandler(path, [reply](const Request&) { return reply; });
}

void LoopbackServer::setHandler(const QString& path, Handler handler) {
    std::lock_guard lock(d->mutex);
    d->handlers.insert(normalPath(path), std::move(handler));
}

void LoopbackServer::setReplyBeforeBody(const QString& path, const Reply& reply) {
    std::lock_guard lock(d->mutex);
    d->beforeBody.insert(normalPath(path), reply);
}

void LoopbackServer::clearHandler(const QString& path) {
    std::lock_guard lock(d->mutex);
    d->handlers.remove(normalPath(path));
    // Both the normal and the before-body route for the path go.
    d->beforeBody.remove(normalPath(path));
}

void LoopbackServer::setFallback(Handler handler) {
    std::lock_guard lock(d->mutex);
    d->fallback = std::move(handler);
}

// Runs on the server thread, where serve parks replies, so no reply can be parked between opening
// the gate and taking its list. The gate stays open, and replies with a delay are only scheduled
// here.
void LoopbackServer::release(const QString& gate) {
    QMetaObject::invokeMethod(
        d->context,
        [this, gate] {
            QList<Impl::Held> waiting;
            {
                std::lock_guard lock(d->mutex);
                d->openGates.insert(gate);
                waiting = d->held.take(gate);
            }
            for (const auto& h : waiting) d->dispatch(h.c, h.reply, h.id);
        },
        Qt::BlockingQueuedConnection);
}

void LoopbackServer::hold(const QString& gate) {
    std::lock_guard lock(d->mutex);
    // Affects only replies that reach the gate afterwards.
    d->openGates.remove(gate);
}

// An unknown gate gives 0.
qsizetype LoopbackServer::heldCount(const QString& gate) const {
    std::lock_guard lock(d->mutex);
    return d->held.value(gate).size();
}

QList<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(d->mutex);
    return d->requests;
}

// The normalized path is compared with the recorded path bytes, so the query plays no part.
QList<LoopbackServer::Request> LoopbackServer::requests(const QString& path) const {
    const QByteArray p = normalPath(path).toUtf8();
    QList<Request> out;
    std::lock_guard lock(d->mutex);
    for (const auto& r : d->requests)
        if (r.path == p) out.append(r);
    return out;
}

qsizetype LoopbackServer::requestCount() const {
    std::lock_guard lock(d->mutex);
    return d->requests.size();
}

qsizetype LoopbackServer::handledCount() const {
    std::lock_guard lock(d->mutex);
    qsizetype n = 0;
    for (quint64 id : d->requestIds)
        if (d->handled.contains(id)) ++n;
    return n;
}

// True when nothing is recorded.
bool LoopbackServer::allHandled() const {
    std::lock_guard lock(d->mutex);
    for (quint64 id : d->requestIds)
        if (!d->handled.contains(id)) return false;
    return true;
}

// The handled set is left as it is; ids of requests still in flight are marked later but no longer
// counted.
void LoopbackServer::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->requests.clear();
    d->requestIds.clear();
}
