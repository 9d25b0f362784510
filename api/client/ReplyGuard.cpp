#include "api/client/ReplyGuard.h"

#include "api/client/SystemNetWorkTools.h"
#include "platform/foundation/Log.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

void ReplyGuard::prepare(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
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
    : QObject(reply), m_reply(reply), m_maxBytes(maxBytes), m_body("", 0) {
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
    if (newestOnly && header.contains(',')) return declaredLength(header.mid(header.lastIndexOf(',') + 1), conflict);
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
    if (m_refusal) return;
    bool conflict = false;
    const qint64 declared = declaredLength(m_reply->rawHeader("Content-Length"), &conflict, m_redirected);
    if (conflict) {
        refuse(Error(SystemNetWorkTools::errorDomain(), ConflictingLength,
                     QStringLiteral("the reply's length is not one number")));
        return;
    }
    // A length is never trusted for memory, only for giving up early.
    if (declared > m_maxBytes) {
        refuse(Error(SystemNetWorkTools::errorDomain(), TooLarge,
                     QStringLiteral("reply larger than the limit of %1 bytes").arg(m_maxBytes)));
    }
}

void ReplyGuard::take() {
    if (!m_reply->isOpen()) return;
    if (m_refusal) {
        // Dropped while the abort is on its way, so nothing piles up in Qt.
        m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0) return;
    if (m_body.size() + available > m_maxBytes) {
        m_reply->skip(available);
        m_body = QByteArray();
        refuse(Error(SystemNetWorkTools::errorDomain(), TooLarge,
                     QStringLiteral("reply larger than the limit of %1 bytes").arg(m_maxBytes)));
        return;
    }
    // Read in place: no second copy of a large piece.
    const qsizetype had = m_body.size();
    m_body.resize(had + available);
    const qint64 got = m_reply->read(m_body.data() + had, available);
    m_body.resize(had + qMax<qint64>(got, 0));
    if (m_onData) m_onData();
}

void ReplyGuard::redirect(const QUrl& target) {
    if (m_refusal) return;
    if (sameOrigin(m_reply->request().url(), target)) {
        m_body = QByteArray("", 0);  // the answer is the next reply's
        m_redirected = true;
        Q_EMIT m_reply->redirectAllowed();
        return;
    }
    qCDebug(logNet) << "redirect to another host refused";
    refuse(Error(SystemNetWorkTools::errorDomain(), RedirectRefused,
                 QStringLiteral("redirect to another server refused")));
}

void ReplyGuard::refuse(const Error& error) {
    m_refusal = error;
    m_body = QByteArray();
    // Aborted once Qt is out of the signal that brought us here.
    QMetaObject::invokeMethod(
        m_reply,
        [r = QPointer<QNetworkReply>(m_reply)] {
            if (r && r->isRunning()) r->abort();
        },
        Qt::QueuedConnection);
}

std::optional<Error> ReplyGuard::failure() const {
    if (m_refusal) return m_refusal;
    return SystemNetWorkTools::transportError(m_reply);
}
