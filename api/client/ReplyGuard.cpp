#include "api/client/ReplyGuard.h"

#include "api/client/SystemNetWorkTools.h"
#include "platform/foundation/Log.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

void ReplyGuard::prepare(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
}

namespace {
// Found by name: without a meta-object of its own, a typed search would
// match any child of the reply.
const QString kReplyGuardName = QStringLiteral("ReplyGuard");
}  // namespace

ReplyGuard* ReplyGuard::watch(QNetworkReply* reply, qint64 maxBytes) {
    return new ReplyGuard(reply, maxBytes);
}

ReplyGuard* ReplyGuard::of(const QNetworkReply* reply) {
    return static_cast<ReplyGuard*>(reply->findChild<QObject*>(kReplyGuardName, Qt::FindDirectChildrenOnly));
}

ReplyGuard::ReplyGuard(QNetworkReply* reply, qint64 maxBytes)
    : QObject(reply), reply_(reply), maxBytes_(maxBytes), body_("", 0) {
    setObjectName(kReplyGuardName);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { checkHead(); });
    connect(reply, &QNetworkReply::readyRead, this, [this] { take(); });
    // What came with the end is taken before anyone looks at the body.
    connect(reply, &QNetworkReply::finished, this, [this] { take(); });
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& target) { redirect(target); });
}

bool ReplyGuard::sameOrigin(const QUrl& a, const QUrl& b) {
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort) == b.port(defaultPort);
}

qint64 ReplyGuard::declaredLength(const QByteArray& header, bool* conflict, bool newestOnly) {
    *conflict = false;
    if (header.isEmpty()) return -1;
    if (newestOnly && header.contains(','))
        return declaredLength(header.mid(header.lastIndexOf(',') + 1), conflict);
    // Qt joins repeated headers with ", ".
    qint64 length = -1;
    for (const QByteArray& part : header.split(',')) {
        bool ok = false;
        const qint64 value = part.trimmed().toLongLong(&ok);
        if (!ok || value < 0 || (length >= 0 && value != length)) {
            *conflict = true;
            return -1;
        }
        length = value;
    }
    return length;
}

void ReplyGuard::checkHead() {
    if (refusal_) return;
    bool conflict = false;
    const qint64 declared = declaredLength(reply_->rawHeader("Content-Length"), &conflict, redirected_);
    if (conflict) {
        refuse(Error(SystemNetWorkTools::errorDomain(), ConflictingLength,
                     QStringLiteral("the reply's length is not one number")));
        return;
    }
    // A length is never trusted for memory, only for giving up early.
    if (declared > maxBytes_) {
        refuse(Error(SystemNetWorkTools::errorDomain(), TooLarge,
                     QStringLiteral("reply larger than the limit of %1 bytes").arg(maxBytes_)));
    }
}

void ReplyGuard::take() {
    if (!reply_->isOpen()) return;
    if (refusal_) {
        // Dropped while the abort is on its way, so nothing piles up in Qt.
        reply_->skip(reply_->bytesAvailable());
        return;
    }
    const qint64 available = reply_->bytesAvailable();
    if (available <= 0) return;
    if (body_.size() + available > maxBytes_) {
        reply_->skip(available);
        body_ = QByteArray();
        refuse(Error(SystemNetWorkTools::errorDomain(), TooLarge,
                     QStringLiteral("reply larger than the limit of %1 bytes").arg(maxBytes_)));
        return;
    }
    // Read in place: no second copy of a large piece.
    const qsizetype had = body_.size();
    body_.resize(had + available);
    const qint64 got = reply_->read(body_.data() + had, available);
    body_.resize(had + qMax<qint64>(got, 0));
    if (onData_) onData_();
}

void ReplyGuard::redirect(const QUrl& target) {
    if (refusal_) return;
    if (sameOrigin(reply_->request().url(), target)) {
        body_ = QByteArray("", 0);  // the answer is the next reply's
        redirected_ = true;
        Q_EMIT reply_->redirectAllowed();
        return;
    }
    qCDebug(logNet) << "redirect to another host refused";
    refuse(Error(SystemNetWorkTools::errorDomain(), RedirectRefused,
                 QStringLiteral("redirect to another server refused")));
}

void ReplyGuard::refuse(const Error& error) {
    refusal_ = error;
    body_ = QByteArray();
    // Aborted once Qt is out of the signal that brought us here.
    QMetaObject::invokeMethod(
        reply_,
        [r = QPointer<QNetworkReply>(reply_)] {
            if (r && r->isRunning()) r->abort();
        },
        Qt::QueuedConnection);
}

std::optional<Error> ReplyGuard::failure() const {
    if (refusal_) return refusal_;
    return SystemNetWorkTools::transportError(reply_);
}
