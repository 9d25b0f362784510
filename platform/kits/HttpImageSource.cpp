/*
 * Fetches image bytes over http and https for ImageSource callers and answers each fetch id at
 * most once through its completion. fetch() checks the URL, starts a FollowingReply through a
 * manager it makes on first use, and records a Pending under the id. readyRead collects the body
 * and a size guard aborts oversized answers. The finished signal takes the Pending and turns the
 * outcome into bytes or an error coded as in the header. The static counter tracks pending entries
 * across all sources and is kept in step by addPending, takePending and the destructor.
 */
#include "platform/kits/HttpImageSource.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/kits/FollowingReply.h"
#include "platform/persistence/Settings.h"

#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <cmath>

namespace {

const QString kUrlDomain = QStringLiteral("NSURLErrorDomain");

// Equals the sum of pending_ sizes over all live sources: addPending and takePending move it by
// one, and the destructor subtracts whatever entries a source still holds.
int g_fetchesInFlight = 0;  // main thread only

// Maps a Qt transport error to this domain's code and text; any unlisted error keeps Qt's own
// message under -1, e.g. an SSL handshake failure becomes (-1, Qt's text).
Error transportError(QNetworkReply::NetworkError e, const QString& text) {
    switch (e) {
        case QNetworkReply::OperationCanceledError:  // the transfer time-out aborts this way
        case QNetworkReply::TimeoutError:
            return Error(kUrlDomain, -1001, QStringLiteral("The request timed out."));
        case QNetworkReply::HostNotFoundError:
            return Error(kUrlDomain, -1003,
                         QStringLiteral("A server with the specified hostname could not be found."));
        case QNetworkReply::ConnectionRefusedError:
            return Error(kUrlDomain, -1004, QStringLiteral("Could not connect to the server."));
        case QNetworkReply::RemoteHostClosedError:
            return Error(kUrlDomain, -1005, QStringLiteral("The network connection was lost."));
        // A redirect with no usable address, or one the policy refuses, is reported like a bad URL
        // given at the start.
        case QNetworkReply::ProtocolUnknownError:
        case QNetworkReply::InsecureRedirectError:
            return Error(kUrlDomain, -1002, QStringLiteral("unsupported URL"));
        default:
            return Error(kUrlDomain, -1, text);
    }
}

}  // namespace

ImageSource::~ImageSource() = default;

HttpImageSource::HttpImageSource() = default;

HttpImageSource::~HttpImageSource() {
    // Subtracted up front because these entries never pass through takePending.
    g_fetchesInFlight -= int(pending_.size());
    for (auto& p : pending_) {
        // Entries made for a rejected URL have no reply.
        if (!p.reply) continue;
        // Disconnected first, so signals raised by the abort reach none of this source's lambdas.
        p.reply->disconnect();
        p.reply->abort();
        p.reply->deleteLater();
    }
}

int HttpImageSource::fetchesInFlight() {
    return g_fetchesInFlight;
}

void HttpImageSource::addPending(quint64 id, Pending pending) {
    pending_.insert(id, std::move(pending));
    ++g_fetchesInFlight;
}

std::optional<HttpImageSource::Pending> HttpImageSource::takePending(quint64 id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return std::nullopt;
    Pending p = std::move(*it);
    pending_.erase(it);
    --g_fetchesInFlight;
    return p;
}

int HttpImageSource::timeoutMilliseconds() {
    // Clamped before conversion: 0.2 gives 1 s, 900 gives 600 s, and a missing setting gives 15 s.
    const double seconds = Settings::number(QStringLiteral("imageLoader.timeout"), 15);
    // "nan" reads as a number; it is taken as none.
    return int(Clock::milliseconds(std::isnan(seconds) ? 15.0 : qBound(1.0, seconds, 600.0)));
}

quint64 HttpImageSource::fetch(const QUrl& url, Completion completion) {
    // Ids start at 1 and only grow, so 0 is never handed out and callers can keep 0 to mean none.
    const quint64 id = nextId_++;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        // Answered on a later turn, like every other outcome.
        addPending(id, {nullptr, {}});
        // The weak token dies with this source, so the queued answer then does nothing;
        // takePending also drops it if cancel came first.
        std::weak_ptr<int> alive = alive_;
        MainQueue::async([this, alive, id, completion = std::move(completion)] {
            if (alive.lock() && takePending(id))
                completion(Error(kUrlDomain, -1002, QStringLiteral("unsupported URL")));
        });
        return id;
    }
    // Made on the first real fetch, so a source that only sees bad URLs never builds one.
    if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    // Following is left to FollowingReply, which takes this policy and the transfer time-out from
    // the request.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMilliseconds());
    // A picture has no business being larger; a server that sends more only
    // costs memory and decoding time.
    const qint64 maxBytes = Settings::integer(QStringLiteral("imageLoader.maxBytes"), 16 << 20);
    QNetworkReply* reply =
        FollowingReply::start(request, [this](const QNetworkRequest& one) { return manager_->get(one); });
    // Registered before any signal can arrive: the finished handler and both size checks look the
    // id up in pending_.
    addPending(id, {reply, std::move(completion)});
    // The reply is the context, so the connection ends with it; finished() looks the id up again,
    // so a late signal after cancel does nothing.
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finished(id); });
    // Trips when either the bytes kept or the announced total exceed maxBytes; an unknown total of
    // -1 never trips it. Setting tooLarge before the abort turns any call the abort raises into a
    // no-op, and the body is dropped at once.
    auto stopIfTooLarge = [this, id, maxBytes](qint64 got, qint64 total) {
        auto it = pending_.find(id);
        if (it == pending_.end() || it->tooLarge || (got <= maxBytes && total <= maxBytes)) return;
        it->tooLarge = true;
        it->body = QByteArray();
        it->reply->abort();  // finishes the reply, which reports it
    };
    // An announced length past the limit stops the fetch before its body.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, stopIfTooLarge);
    // Taken as it comes: the network thread reads no further ahead.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, id, stopIfTooLarge] {
        auto it = pending_.find(id);
        if (it == pending_.end() || it->tooLarge) return;
        // readAll drains what has arrived, so the body is checked against everything kept so far:
        // with a 16 MiB limit, a chunk that brings it to 16 MiB + 1 byte aborts.
        it->body += it->reply->readAll();
        stopIfTooLarge(it->body.size(), -1);
    });
    return id;
}

void HttpImageSource::cancel(quint64 id) {
    // Taking the entry first means an already queued finished signal finds nothing, so the
    // completion is never called.
    std::optional<Pending> p = takePending(id);
    if (!p) return;
    QNetworkReply* reply = p->reply;
    if (!reply) return;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}

void HttpImageSource::finished(quint64 id) {
    std::optional<Pending> taken = takePending(id);
    if (!taken) return;
    Pending& p = *taken;
    // Deleted later because this runs inside the reply's own finished signal.
    p.reply->deleteLater();
    if (p.tooLarge) {
        p.completion(Error(kUrlDomain, -1103, QStringLiteral("resource exceeds maximum size")));
        return;
    }
    // 0 when no HTTP head arrived, e.g. when the host lookup failed.
    const int status = p.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error status also sets a reply error, so the status decides: a 404 gives -1011 "HTTP
    // status 404", while a connection dropped after a 200 head gives -1005.
    if (p.reply->error() != QNetworkReply::NoError && status < 400) {
        qCDebug(logNet) << "image fetch failed:" << p.reply->error();
        p.completion(transportError(p.reply->error(), p.reply->errorString()));
        return;
    }
    if (status >= 400) {
        p.completion(Error(kUrlDomain, -1011, QStringLiteral("HTTP status %1").arg(status)));
        return;
    }
    // Chunks already collected by readyRead, plus whatever arrived after the last of them.
    p.completion(p.body + p.reply->readAll());
}
