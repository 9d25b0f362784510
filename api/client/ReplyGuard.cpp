#include "api/client/ReplyGuard.h"

#include "api/client/BodyDecoder.h"
#include "api/client/SystemNetWorkTools.h"
#include "platform/foundation/Log.h"
#include "platform/kits/FollowingReply.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

void ReplyGuard::prepare(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // Asked for by name, Qt leaves the body packed: the guard unpacks it and
    // so knows whether the packed stream was whole.
    request.setRawHeader("Accept-Encoding", BodyDecoder::acceptedEncodings());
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

ReplyGuard::~ReplyGuard() = default;

ReplyGuard::ReplyGuard(QNetworkReply* reply, qint64 maxBytes)
    : QObject(reply), reply_(reply), maxBytes_(maxBytes), body_("", 0) {
    setObjectName(kReplyGuardName);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { checkHead(); });
    connect(reply, &QNetworkReply::readyRead, this, [this] { take(); });
    // What came with the end is taken before anyone looks at the body.
    connect(reply, &QNetworkReply::finished, this, [this] { finish(); });
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& target) { redirect(target); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // Qt closes with a (0, 0) report that says nothing.
        if (total <= 0) return;
        uploadSent_ = sent;
        uploadTotal_ = total;
    });
}

qint64 ReplyGuard::declaredLength(const QByteArray& header, bool* conflict) {
    *conflict = false;
    if (header.isEmpty()) return -1;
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
    const qint64 declared = declaredLength(reply_->rawHeader("Content-Length"), &conflict);
    if (conflict) {
        refuse(Error(SystemNetWorkTools::errorDomain(), ConflictingLength,
                     QStringLiteral("the reply's length is not one number")));
        return;
    }
    // A length past the limit is refused before a byte is read.
    if (declared > maxBytes_) {
        refuse(tooLarge());
        return;
    }
    const QByteArray encoding = reply_->rawHeader("Content-Encoding");
    bool unsupported = false;
    decoder_ = BodyDecoder::forEncoding(encoding, &unsupported);
    // A length within the limit sizes the body's one block: regrowing it as
    // pieces come copies it each time, and for a moment holds it twice.
    // Pages never written cost nothing, so a length that lies costs no memory.
    if (!decoder_ && declared > 0) body_.reserve(declared);
    if (unsupported) {
        refuse(undecodable(QStringLiteral("content encoding \"%1\" is not supported")
                               .arg(QString::fromLatin1(encoding.trimmed()))));
    }
}

Error ReplyGuard::tooLarge() const {
    return Error(SystemNetWorkTools::errorDomain(), TooLarge,
                 QStringLiteral("reply larger than the limit of %1 bytes").arg(maxBytes_));
}

Error ReplyGuard::undecodable(const QString& what) {
    return Error(SystemNetWorkTools::errorDomain(), QNetworkReply::UnknownContentError,
                 QStringLiteral("reply could not be decoded: ") + what);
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
    if (decoder_) {
        unpack();
        return;
    }
    if (body_.size() + available > maxBytes_) {
        reply_->skip(available);
        body_ = QByteArray();
        refuse(tooLarge());
        return;
    }
    // Read in place: no second copy of a large piece.
    const qsizetype had = body_.size();
    body_.resize(had + available);
    const qint64 got = reply_->read(body_.data() + had, available);
    body_.resize(had + qMax<qint64>(got, 0));
    if (onData_) onData_();
}

void ReplyGuard::unpack() {
    // A bounded slice at a time: the packed bytes are never kept whole.
    char packed[64 * 1024];
    qint64 got = 0;
    while ((got = reply_->read(packed, sizeof packed)) > 0) {
        switch (decoder_->feed(packed, got, body_, maxBytes_)) {
            case BodyDecoder::Outcome::Ok:
                continue;
            case BodyDecoder::Outcome::TooLarge:
                reply_->skip(reply_->bytesAvailable());
                refuse(tooLarge());
                return;
            case BodyDecoder::Outcome::Corrupt:
            case BodyDecoder::Outcome::Bomb:
                reply_->skip(reply_->bytesAvailable());
                refuse(undecodable(decoder_->problem()));
                return;
        }
    }
    if (onData_) onData_();
}

void ReplyGuard::finish() {
    take();
    // Qt ends a reply without error when the server stops a packed body
    // early with a sound length, or closes a reply without one: only the
    // packed stream itself tells.
    if (!refusal_ && decoder_ && !decoder_->complete() && !SystemNetWorkTools::transportError(reply_))
        refusal_ = undecodable(decoder_->problem());
}

void ReplyGuard::redirect(const QUrl& target) {
    if (refusal_) return;
    // Nothing of the redirect's reply reaches the guard: the answer's head and
    // body are the next request's.
    if (FollowingReply::sameOrigin(reply_->request().url(), target)) {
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
    decoder_.reset();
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
    std::optional<Error> error = SystemNetWorkTools::transportError(reply_);
    // A server that answers or hangs up before it has read the request
    // breaks off the sending; Qt then names no cause ("Unknown error") or a
    // closed connection.
    const QNetworkReply::NetworkError code = reply_->error();
    const bool dropped = code == QNetworkReply::UnknownNetworkError ||
                         code == QNetworkReply::RemoteHostClosedError ||
                         code == QNetworkReply::ContentReSendError;
    const int status = SystemNetWorkTools::httpStatus(reply_);
    if (error && dropped && uploadTotal_ > 0 && uploadSent_ < uploadTotal_) {
        QString message =
            QStringLiteral("the server closed the connection before the whole request was sent");
        if (status) message += QStringLiteral(" (HTTP status %1)").arg(status);
        return Error(SystemNetWorkTools::errorDomain(), QNetworkReply::RemoteHostClosedError, message);
    }
    return error;
}
