/*
 * Builds form-encoded HTTP requests, sends them through one shared network manager with caching
 * off, and hands the outcome back through callbacks. Every reply from sendOnce carries a
 * ReplyGuard, which reads and limits the body, and is counted as in flight until the reply object
 * is destroyed. While any hold from holdRequests() lives, POST, GET and Download calls are queued
 * as closures. They run in order when the last hold is released. Download creates a shared
 * instance whose reply signals drive didReceiveResponse, didReceiveData and didFinishLoading; the
 * connections keep that instance alive until the reply object is deleted.
 */
#include "api/client/SystemNetWorkTools.h"

#include "api/client/ApiConfig.h"
#include "api/client/ReplyGuard.h"
#include "api/client/SendOnceBody.h"
#include "platform/foundation/Log.h"
#include "platform/kits/FollowingReply.h"
#include "platform/kits/HttpStatusError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <deque>

namespace {

// Set only by postRequest, and only when there is a body, so a request without fields carries no
// Content-Type.
const QByteArray kFormContentType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");

// One manager for the app, owned by the application object; replies are
// delivered on its (the main) thread.
QNetworkAccessManager* manager() {
    // A QPointer, so if the application object ever deletes the manager, the next call creates a
    // new one instead of returning a dangling pointer.
    static QPointer<QNetworkAccessManager> m;
    if (!m) m = new QNetworkAccessManager(QCoreApplication::instance());
    return m;
}

// With the default exclusions, only letters, digits and -._~ stay as they are; everything else is
// escaped, space included, as %20 rather than '+'. For example, "a b&c" becomes "a%20b%26c".
QByteArray formEncoded(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

// Every request of this layer gets the configured transfer time-out; transportError reports the
// abort it causes as TimeoutError.
QNetworkRequest makeRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(ApiConfig::timeoutMilliseconds());
    return request;
}

QNetworkRequest postRequest(const QString& url, const QString& body) {
    // A null body, which comes from an empty dictionary, leaves the Content-Type unset.
    QNetworkRequest request = makeRequest(QUrl(url, QUrl::TolerantMode));
    if (!body.isNull()) request.setHeader(QNetworkRequest::ContentTypeHeader, kFormContentType);
    return request;
}

QByteArray bodyBytes(const QString& body) {
    // Null stays null, so sendOnce can tell a GET without a body from a request with an empty one.
    return body.isNull() ? QByteArray() : body.toUtf8();
}

// Adapts a status-blind callback to Answer. A null callback gives a null Answer, which
// connection() then skips.
SystemNetWorkTools::Answer ignoringStatus(SystemNetWorkTools::Success success) {
    if (!success) return nullptr;
    return [success = std::move(success)](int, const QByteArray& body) { success(body); };
}

}  // namespace

QString SystemNetWorkTools::errorDomain() {
    return QStringLiteral("NetworkErrorDomain");
}

// Booleans travel as "1"/"0"; reals use the shortest form that reads back the same, so 0.5 gives
// "0.5" and 2.0 gives "2"; anything else, integers included, goes through QVariant::toString.
QString SystemNetWorkTools::fieldText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        default:
            return v.toString();
    }
}

std::optional<Error> SystemNetWorkTools::transportError(QNetworkReply* reply) {
    const auto code = reply->error();
    if (code == QNetworkReply::NoError) return std::nullopt;
    const int status = httpStatus(reply);
    const QString domain = errorDomain();
    // Whatever status Qt leaves behind then (it may be one the server never
    // sent), the server never gave an answer.
    if (code == QNetworkReply::TooManyRedirectsError) {
        // Checked before the status tests, because the status Qt leaves here may be a 3xx or an
        // error code from a hop the client never answered.
        return Error(domain, code,
                     QStringLiteral("too many redirects (more than %1)")
                         .arg(reply->request().maximumRedirectsAllowed()));
    }
    // An error status the server really sent, for which Qt only mirrors the status as an error, is
    // an answer; the caller gets the body and judges the status.
    if (status >= 400 && isHttpStatusError(code)) return std::nullopt;
    // A redirect Qt does not follow (none to follow, one that would send the
    // body again) leaves the 3xx as the server's answer, for the caller to
    // judge.
    if (status >= 300 && status <= 399 &&
        (code == QNetworkReply::ProtocolUnknownError || code == QNetworkReply::InsecureRedirectError ||
         (code == QNetworkReply::ContentReSendError && (status == 307 || status == 308))))
        return std::nullopt;
    switch (code) {
        case QNetworkReply::RemoteHostClosedError:
        // Qt's word for a connection dropped before the reply, as the body is
        // never sent twice.
        case QNetworkReply::ContentReSendError:
            // A nonzero status means the head was read, so it was the body that was cut short.
            return Error(domain, QNetworkReply::RemoteHostClosedError,
                         status ? QStringLiteral("the server closed the connection before the whole reply")
                                : QStringLiteral("the server closed the connection"));
        // The transfer time-out aborts the reply; the client's own aborts are
        // reported by ReplyGuard before this.
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError: {
            // The time-out is in milliseconds, so 30000 is reported as "no reply within 30 s" and
            // 1500 as "1.5 s".
            const double seconds = reply->request().transferTimeout() / 1000.0;
            return Error(domain, QNetworkReply::TimeoutError,
                         QStringLiteral("no reply within %1 s").arg(seconds, 0, 'g', 6));
        }
        case QNetworkReply::ConnectionRefusedError:
            return Error(domain, code, QStringLiteral("the server refused the connection"));
        case QNetworkReply::HostNotFoundError:
            return Error(domain, code, QStringLiteral("server not found"));
        case QNetworkReply::UnknownContentError:
        case QNetworkReply::ProtocolFailure:
            return Error(domain, code, QStringLiteral("reply could not be decoded: ") + reply->errorString());
        default:
            return Error(domain, code, reply->errorString());
    }
}

int SystemNetWorkTools::httpStatus(QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing attribute, as when the connection failed before any status line, reads as 0.
    return status.isValid() ? status.toInt() : 0;
}

namespace {
// Raised by track() and lowered when a tracked reply is destroyed.
int g_systemNetRequestsInFlight = 0;

// The number of live holds and the sends deferred while they last, oldest first.
struct HeldRequests {
    int holds = 0;
    std::deque<std::function<void()>> sends;
};

// Never destroyed: a hold may end in another static's destructor at exit.
HeldRequests& held() {
    static auto* h = new HeldRequests;
    return *h;
}

// Held by the shared_ptr that holdRequests() returns; the hold ends when the last copy of that
// pointer is dropped.
struct RequestHold {
    RequestHold() { ++held().holds; }
    ~RequestHold() {
        // Holds nest: only the release that brings the count to zero sends the queue.
        if (--held().holds > 0) return;
        // At exit nothing goes out.
        if (!QCoreApplication::instance() || QCoreApplication::closingDown()) {
            held().sends.clear();
            return;
        }
        // Taken one at a time: a send may come back here through a new hold.
        while (held().holds == 0 && !held().sends.empty()) {
            // Taken off the queue before it runs, so a send that queues itself again lands behind
            // the rest.
            const auto send = std::move(held().sends.front());
            held().sends.pop_front();
            send();
        }
    }
    RequestHold(const RequestHold&) = delete;
    RequestHold& operator=(const RequestHold&) = delete;
};

bool holding() {
    return held().holds > 0;
}

void holdBack(std::function<void()> send) {
    held().sends.push_back(std::move(send));
}
}  // namespace

int SystemNetWorkTools::requestsInFlight() {
    // Queued sends count as in flight, so zero also means nothing is waiting for a hold to end.
    return g_systemNetRequestsInFlight + requestsHeld();
}

std::shared_ptr<void> SystemNetWorkTools::holdRequests() {
    return std::make_shared<RequestHold>();
}

int SystemNetWorkTools::requestsHeld() {
    return int(held().sends.size());
}

void SystemNetWorkTools::track(QNetworkReply* reply) {
    ++g_systemNetRequestsInFlight;
    // No context object, so the decrement runs whenever the reply is destroyed, whoever deletes
    // it; each call of track() counts the reply once.
    QObject::connect(reply, &QObject::destroyed, [] { --g_systemNetRequestsInFlight; });
}

QNetworkReply* SystemNetWorkTools::sendOnce(QNetworkAccessManager* manager, const QNetworkRequest& request,
                                            const QByteArray& method, const QByteArray& body,
                                            qint64 maxBytes) {
    QNetworkRequest req(request);
    // Sets the redirect policy and Accept-Encoding that the guard relies on.
    ReplyGuard::prepare(req);
    QNetworkReply* reply = nullptr;
    // Without a body device Qt resends a request on a dropped connection, so
    // only a GET goes without one.
    if (body.isNull() && method == "GET") {
        reply = FollowingReply::start(
            req, [&](const QNetworkRequest& one) { return manager->sendCustomRequest(one, method); });
    } else {
        // A null body gives Content-Length 0.
        req.setHeader(QNetworkRequest::ContentLengthHeader, qint64(body.size()));
        // Created without a parent because the reply does not exist yet; it is parented to the
        // reply below, so it lives exactly as long.
        auto* device = new SendOnceBody(body);
        reply = FollowingReply::start(
            req, [&](const QNetworkRequest& one) { return manager->sendCustomRequest(one, method, device); },
            true);
        device->setParent(reply);
    }
    // Watched before connection() or startDownload connect to the reply, so the guard's handlers
    // run ahead of theirs.
    ReplyGuard::watch(reply, maxBytes);
    track(reply);
    return reply;
}

void SystemNetWorkTools::bypassCache(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
}

QString SystemNetWorkTools::paramsWithDict(const QVariantMap& dict) {
    // A null string means no body for POST and no query for GET.
    if (dict.isEmpty()) return {};
    QByteArray body;
    // QVariantMap iterates its keys in sorted order, so the output is stable: {b: 2, a: true}
    // gives "a=1&b=2".
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        if (!body.isEmpty()) body += '&';
        body += formEncoded(it.key());
        body += '=';
        body += formEncoded(fieldText(it.value()));
    }
    // Percent-encoding leaves only ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(body);
}

void SystemNetWorkTools::POST(const QString& url, const QVariantMap& params, Success success,
                              Failure failure) {
    POSTWithStatus(url, params, ignoringStatus(std::move(success)), std::move(failure));
}

void SystemNetWorkTools::POSTWithStatus(const QString& url, const QVariantMap& params, Answer answer,
                                        Failure failure) {
    if (holding()) {
        // The closure copies the arguments and re-enters this function when released, so it checks
        // holding() again at that point.
        holdBack([=] { POSTWithStatus(url, params, answer, failure); });
        return;
    }
    const QString body = paramsWithDict(params);
    connection(postRequest(url, body), QByteArrayLiteral("POST"), bodyBytes(body), std::move(answer),
               std::move(failure));
}

void SystemNetWorkTools::GET(const QString& url, const QVariantMap& params, Success success,
                             Failure failure) {
    GETWithStatus(url, params, ignoringStatus(std::move(success)), std::move(failure));
}

void SystemNetWorkTools::GETWithStatus(const QString& url, const QVariantMap& params, Answer answer,
                                       Failure failure) {
    if (holding()) {
        holdBack([=] { GETWithStatus(url, params, answer, failure); });
        return;
    }
    QString full = url;
    const QString query = paramsWithDict(params);
    if (!query.isNull()) full += QStringLiteral("?&") + query;
    connection(makeRequest(QUrl(full, QUrl::TolerantMode)), QByteArrayLiteral("GET"), QByteArray(),
               std::move(answer), std::move(failure));
}

void SystemNetWorkTools::connection(const QNetworkRequest& request, const QByteArray& method,
                                    const QByteArray& body, Answer answer, Failure failure) {
    QNetworkRequest req(request);
    bypassCache(req);
    QNetworkReply* reply = sendOnce(manager(), req, method, body, ApiConfig::maxReplyBytes());
    qCDebug(logNet) << method << req.url().path();
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, answer = std::move(answer), failure = std::move(failure)] {
                         // Scheduled first so every path frees the reply. The deletion waits for
                         // the event loop, so the guard and its body stay valid while the
                         // callbacks run, and the in-flight count drops only after them.
                         reply->deleteLater();
                         // Never null here: sendOnce watches every reply it returns.
                         const ReplyGuard* guard = ReplyGuard::of(reply);
                         if (const auto error = guard->failure()) {
                             qCDebug(logNet) << "transport failure" << error->code << reply->url().path();
                             if (failure) failure(*error);
                             return;
                         }
                         if (answer) answer(httpStatus(reply), guard->body());
                     });
}

void SystemNetWorkTools::Download(const QString& url, const QVariantMap& params, Progress progress,
                                  Completed completed) {
    if (holding()) {
        holdBack([=] { Download(url, params, progress, completed); });
        return;
    }
    // Passkey is private, so only members of this class can construct an instance.
    auto tool = std::make_shared<SystemNetWorkTools>(Passkey{});
    tool->startDownload(url, params, std::move(progress), std::move(completed));
}

SystemNetWorkTools::~SystemNetWorkTools() {
    // Only reached once the reply's connections, which hold the instance, are gone.
    if (connection_) connection_->deleteLater();
}

void SystemNetWorkTools::startDownload(const QString& url, const QVariantMap& params, Progress progress,
                                       Completed completed) {
    progressBlock_ = std::move(progress);
    completedBlock_ = std::move(completed);
    executing_ = true;
    const QString body = paramsWithDict(params);
    QNetworkRequest request = postRequest(url, body);
    bypassCache(request);
    QNetworkReply* reply = sendOnce(manager(), request, QByteArrayLiteral("POST"), bodyBytes(body),
                                    ApiConfig::maxDownloadBytes());
    connection_ = reply;
    // The connection keeps the instance alive until the reply object goes.
    auto self = shared_from_this();
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [self, reply] { self->didReceiveResponse(reply); });
    // The guard reads the body; each piece it takes is reported here.
    ReplyGuard::of(reply)->setDataHandler([weak = std::weak_ptr<SystemNetWorkTools>(self), reply] {
        if (auto tool = weak.lock()) tool->didReceiveData(reply);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [self, reply] { self->didFinishLoading(reply); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [self](qint64 sent, qint64 total) { self->didSendBodyData(sent, total); });
}

void SystemNetWorkTools::didReceiveResponse(QNetworkReply* reply) {
    // Can be reached from metaDataChanged, from the first piece of data or from the finish;
    // responded_ keeps it to one pass.
    if (finished_ || responded_) return;
    const int code = httpStatus(reply);
    // A redirect Qt is about to follow is not the answer, nor is a refused reply.
    if (ReplyGuard::of(reply)->refused() || (code >= 300 && code <= 399 && reply->isRunning())) return;
    responded_ = true;
    if (code > 399) {
        // A local copy, so the callback stays callable even though done() clears the member.
        const Completed completed = completedBlock_;
        // Set before the abort is queued, so didFinishLoading ignores the finish the abort brings.
        finished_ = true;  // the cancel's own finish is not ours to report
        // Cancelled once the reply is out of its own signal.
        QMetaObject::invokeMethod(
            reply,
            [r = QPointer<QNetworkReply>(reply)] {
                if (r) r->abort();
            },
            Qt::QueuedConnection);
        if (completed)
            completed(QByteArray(), Error(errorDomain(), code, QStringLiteral("HTTP status %1").arg(code)),
                      true);
        done();
        return;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A missing, zero or unreadable length reads as 0, meaning unknown; "1048576" gives 1048576.
    expectedSize_ = length.isValid() && length.toLongLong() >= 1 ? length.toLongLong() : 0;
    // The first progress report, with no bytes yet.
    if (progressBlock_) progressBlock_(QByteArray(), 0, expectedSize_);
}

void SystemNetWorkTools::didReceiveData(QNetworkReply* reply) {
    if (finished_) return;
    if (!responded_) didReceiveResponse(reply);
    // The head may have ended the download (an error status) or may not count as the answer (a
    // refusal, or a redirect being followed); either way no progress is reported.
    if (finished_ || !responded_) return;
    const QByteArray& soFar = ReplyGuard::of(reply)->body();
    // Progress is reported only when the size is known.
    if (expectedSize_ > 0 && progressBlock_) progressBlock_(soFar, soFar.size(), expectedSize_);
}

void SystemNetWorkTools::didFinishLoading(QNetworkReply* reply) {
    if (finished_) return;
    const ReplyGuard* guard = ReplyGuard::of(reply);
    // Refusals and transport errors come first; an error status the server sent is not among them.
    std::optional<Error> error = guard->failure();
    const int status = httpStatus(reply);
    // Only a 2xx is the file: a redirect not followed, a 1xx or no status at
    // all is not.
    if (!error && !isSuccessStatus(status))
        error = Error(errorDomain(), status, QStringLiteral("HTTP status %1").arg(status));
    // A 2xx finish that never passed through didReceiveResponse still gets its opening progress
    // call before completion.
    if (!error && !responded_) didReceiveResponse(reply);
    const Completed completed = completedBlock_;
    finished_ = true;
    if (error) {
        qCDebug(logNet) << "download failure" << error->code;
        if (completed) completed(QByteArray(), error, true);
    } else if (completed) {
        completed(guard->body(), std::nullopt, true);
    }
    done();
}

void SystemNetWorkTools::didSendBodyData(qint64 totalSent, qint64 totalExpected) {
    if (finished_) return;
    // Qt reports running totals, so the difference gives what went out since the last report:
    // (1000, 4000) then (4000, 4000) gives 1000, then 3000, and completion on the second report.
    const qint64 now = totalSent - sentSoFar_;
    sentSoFar_ = totalSent;
    // Qt's closing (0, 0) report gives a negative difference and is ignored.
    if (now > 0 && uploadpProgressBlock_) uploadpProgressBlock_(now, totalSent, totalExpected);
    if (now > 0 && totalSent == totalExpected && uploadpCompletedBlock_)
        uploadpCompletedBlock_(std::nullopt, true);
}

void SystemNetWorkTools::done() {
    finished_ = true;
    executing_ = false;
    // Releases the callbacks and schedules the reply's deletion; dropping its connections may
    // release the last reference to this instance.
    reset();
}

void SystemNetWorkTools::reset() {
    completedBlock_ = nullptr;
    progressBlock_ = nullptr;
    uploadpProgressBlock_ = nullptr;
    uploadpCompletedBlock_ = nullptr;
    if (connection_) connection_->deleteLater();
    connection_.clear();
}
