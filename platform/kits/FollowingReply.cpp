#include "platform/kits/FollowingReply.h"

#include "platform/kits/ReplyReadAhead.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>

#include <utility>

namespace {

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// What a caller may ask of Qt's reply about its answer.
constexpr QNetworkRequest::Attribute kAnswerAttributes[] = {
    QNetworkRequest::HttpStatusCodeAttribute,    QNetworkRequest::HttpReasonPhraseAttribute,
    QNetworkRequest::RedirectionTargetAttribute, QNetworkRequest::ConnectionEncryptedAttribute,
    QNetworkRequest::SourceIsFromCacheAttribute, QNetworkRequest::HttpPipeliningWasUsedAttribute,
    QNetworkRequest::Http2WasUsedAttribute,      QNetworkRequest::OriginalContentLengthAttribute,
};

QNetworkRequest::RedirectPolicy policyOf(const QNetworkRequest& request) {
    const QVariant value = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    // Qt's default.
    if (!value.isValid()) return QNetworkRequest::NoLessSafeRedirectPolicy;
    return static_cast<QNetworkRequest::RedirectPolicy>(value.toInt());
}

}  // namespace

bool FollowingReply::sameOrigin(const QUrl& a, const QUrl& b) {
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort) == b.port(defaultPort);
}

QNetworkReply* FollowingReply::start(const QNetworkRequest& request, const Send& send, bool withBody) {
    auto* reply = new FollowingReply(request, withBody);
    reply->send(request, send);
    return reply;
}

FollowingReply::FollowingReply(const QNetworkRequest& request, bool withBody)
    : QNetworkReply(nullptr),
      request_(request),
      withBody_(withBody),
      policy_(policyOf(request)),
      redirectsLeft_(request.maximumRedirectsAllowed()) {
    setRequest(request);
    setUrl(request.url());
    // Read straight from the request in flight: no second buffer.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    connect(this, &QNetworkReply::redirectAllowed, this, [this] {
        if (target_.isValid() && !isFinished()) follow();
    });
    if (request.transferTimeout() > 0) {
        watchdog_ = new QTimer(this);
        watchdog_->setSingleShot(true);
        watchdog_->setInterval(request.transferTimeout());
        connect(watchdog_, &QTimer::timeout, this, [this] {
            const qint64 quiet = lastSign_.elapsed();
            if (quiet < request_.transferTimeout()) {
                watchdog_->start(int(request_.transferTimeout() - quiet));
                return;
            }
            end(TimeoutError, QStringLiteral("Operation timed out"));
        });
    }
}

FollowingReply::~FollowingReply() {
    // Before the children go: the request may read a body that is one.
    for (const QPointer<QNetworkReply>& old : std::as_const(retired_)) delete old.data();
    delete inner_.data();
}

void FollowingReply::send(const QNetworkRequest& request, const Send& sendOne) {
    QNetworkRequest one(request);
    // Qt follows nothing and times nothing: both are this reply's.
    one.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    one.setTransferTimeout(0);
    const qint64 bound = readBufferSize() > 0 ? readBufferSize() : ReplyReadAhead::kDefaultBytes;
    QNetworkReply* reply = ReplyReadAhead::start([&] { return sendOne(one); }, bound);
    if (!reply) {
        // Ended on a later turn, once the caller is listening.
        QMetaObject::invokeMethod(
            this, [this] { end(UnknownNetworkError, QStringLiteral("the request could not be sent")); },
            Qt::QueuedConnection);
        return;
    }
    // Owned here, so that it goes before a body this reply owns; this reply
    // is the manager's, as Qt's are, and goes with it.
    if (!parent()) setParent(reply->manager());
    reply->setParent(nullptr);
    inner_ = reply;
    setOperation(reply->operation());
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { headArrived(); });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        if (!inRedirect_) Q_EMIT readyRead();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!inRedirect_) Q_EMIT downloadProgress(received, total);
    });
    connect(reply, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent, qint64 total) { Q_EMIT uploadProgress(sent, total); });
    connect(reply, &QNetworkReply::finished, this, [this] { innerFinished(); });
    reply->installEventFilter(this);
    stillAlive();
    if (watchdog_) watchdog_->start();
}

bool FollowingReply::eventFilter(QObject* watched, QEvent* event) {
    // Every piece of news from the network thread comes as a queued call.
    if (watched != inner_ || event->type() != QEvent::MetaCall) return false;
    stillAlive();
    // Qt holds readyRead back while more pieces are queued: what came is
    // offered before each new piece, so a reader holds its limit from the
    // first byte.
    if (!inRedirect_ && !isFinished() && inner_->bytesAvailable() > 0) Q_EMIT readyRead();
    return false;
}

void FollowingReply::stillAlive() {
    lastSign_.start();
}

void FollowingReply::headArrived() {
    const int status = inner_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (policy_ != QNetworkRequest::ManualRedirectPolicy && isRedirectStatus(status)) {
        redirect(status);
        return;
    }
    takeHead();
    Q_EMIT metaDataChanged();
}

void FollowingReply::redirect(int status) {
    inRedirect_ = true;
    const QByteArray location = inner_->rawHeader("Location");
    QUrl target = QUrl::fromEncoded(location);
    if (location.isEmpty() || !target.isValid()) {
        refuseRedirect(ProtocolUnknownError, QStringLiteral("Unknown protocol specified"));
        return;
    }
    if (redirectsLeft_ <= 0) {
        refuseRedirect(TooManyRedirectsError, QStringLiteral("Too many redirects"));
        return;
    }
    const QUrl from = inner_->url();
    if (target.isRelative()) target = from.resolved(target);
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        refuseRedirect(ProtocolUnknownError, QStringLiteral("Unknown protocol specified"));
        return;
    }
    const bool lessSafe =
        from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http");
    if ((policy_ == QNetworkRequest::NoLessSafeRedirectPolicy && lessSafe) ||
        (policy_ == QNetworkRequest::SameOriginRedirectPolicy && !sameOrigin(from, target))) {
        refuseRedirect(InsecureRedirectError, QStringLiteral("Insecure redirect"));
        return;
    }
    // Both keep the method, and with it the body.
    if ((status == 307 || status == 308) && withBody_) {
        refuseRedirect(ContentReSendError, QStringLiteral("the request's body cannot be sent again"));
        return;
    }
    target_ = target;
    targetStatus_ = status;
    // Asked: the answer may come at once, from within.
    const bool asked = policy_ == QNetworkRequest::UserVerifiedRedirectPolicy;
    const QPointer<FollowingReply> alive(this);
    Q_EMIT redirected(target);
    if (!asked && alive && target_.isValid() && !isFinished()) follow();
}

void FollowingReply::follow() {
    const QUrl target = std::exchange(target_, QUrl());
    const bool sameMethod = targetStatus_ == 307 || targetStatus_ == 308;
    QNetworkAccessManager* manager = inner_ ? inner_->manager() : nullptr;
    if (!manager) {
        end(UnknownNetworkError, QStringLiteral("the redirect could not be followed"));
        return;
    }
    const QNetworkAccessManager::Operation operation = inner_->operation();
    QByteArray verb = inner_->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    if (operation == QNetworkAccessManager::PostOperation) verb = "POST";
    if (operation == QNetworkAccessManager::PutOperation) verb = "PUT";
    retire();
    inRedirect_ = false;
    --redirectsLeft_;
    setUrl(target);
    QNetworkRequest next(request_);
    next.setUrl(target);
    if (!sameMethod) {
        // Now a GET: the body's headers go with the body.
        next.setHeader(QNetworkRequest::ContentLengthHeader, QVariant());
        next.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
    }
    send(next, [manager, operation, verb, sameMethod](const QNetworkRequest& request) -> QNetworkReply* {
        if (operation == QNetworkAccessManager::HeadOperation) return manager->head(request);
        if (!sameMethod || operation == QNetworkAccessManager::GetOperation) return manager->get(request);
        if (operation == QNetworkAccessManager::DeleteOperation) return manager->deleteResource(request);
        return manager->sendCustomRequest(request, verb);
    });
}

void FollowingReply::refuseRedirect(NetworkError code, const QString& message) {
    // The redirect's status and headers are the answer, without its body.
    takeHead();
    const QPointer<FollowingReply> alive(this);
    Q_EMIT metaDataChanged();
    if (alive) end(code, message);
}

void FollowingReply::takeHead() {
    // The answer's own headers only.
    for (const QByteArray& name : rawHeaderList()) setRawHeader(name, QByteArray());
    for (const RawHeaderPair& header : inner_->rawHeaderPairs()) setRawHeader(header.first, header.second);
    takeAttributes();
    setUrl(inner_->url());
}

void FollowingReply::takeAttributes() {
    for (const QNetworkRequest::Attribute attribute : kAnswerAttributes)
        setAttribute(attribute, inner_->attribute(attribute));
}

void FollowingReply::innerFinished() {
    // A redirect's end: the next request, or the caller's word, is to come.
    if (inRedirect_ || isFinished()) return;
    takeAttributes();
    // What is left of the body stays to be read.
    inner_->removeEventFilter(this);
    disconnect(inner_, nullptr, this, nullptr);
    finish(inner_->error(), inner_->errorString());
}

void FollowingReply::end(NetworkError code, const QString& message) {
    if (isFinished()) return;
    retire();
    finish(code, message);
}

void FollowingReply::finish(NetworkError code, const QString& message) {
    if (watchdog_) watchdog_->stop();
    if (code != NoError) setError(code, message);
    setFinished(true);
    if (code != NoError) Q_EMIT errorOccurred(code);
    Q_EMIT readChannelFinished();
    Q_EMIT finished();
}

void FollowingReply::retire() {
    if (!inner_) return;
    QNetworkReply* old = inner_;
    inner_ = nullptr;
    old->removeEventFilter(this);
    disconnect(old, nullptr, this, nullptr);
    // It may be inside one of its own signals: gone on a later turn.
    old->abort();
    old->deleteLater();
    retired_.removeAll(nullptr);
    retired_.append(old);
}

void FollowingReply::abort() {
    if (isFinished()) return;
    // As Qt's replies: closed for reading, then finished.
    QNetworkReply::close();
    end(OperationCanceledError, QStringLiteral("Operation canceled"));
}

void FollowingReply::close() {
    abort();
}

qint64 FollowingReply::bytesAvailable() const {
    qint64 available = QNetworkReply::bytesAvailable();
    if (inner_ && !inRedirect_) available += inner_->bytesAvailable();
    return available;
}

void FollowingReply::setReadBufferSize(qint64 size) {
    QNetworkReply::setReadBufferSize(size);
    if (inner_) inner_->setReadBufferSize(size);
}

qint64 FollowingReply::readData(char* data, qint64 maxSize) {
    if (inner_ && !inRedirect_) {
        const qint64 got = inner_->read(data, maxSize);
        if (got > 0) return got;
    }
    return isFinished() ? -1 : 0;
}
