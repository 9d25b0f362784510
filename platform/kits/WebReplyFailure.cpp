/*
 * Turns a finished QNetworkReply into the error a web load fails with, or into none.
 * webReplyFailure first decides whether the server answered: either no error, or a status of 400
 * or more with an error that isHttpStatusError accepts. It then checks the body against the
 * announced length with bodyCutShort. Any other Qt error goes to webNetworkError, which maps it to
 * a code and message in UIWebView's error domain through webUrlError.
 */
#include "platform/kits/WebReplyFailure.h"

#include "platform/kits/HttpStatusError.h"
#include "platform/kits/UIWebView.h"

#include <QtNetwork/QNetworkRequest>

Error webUrlError(qint64 code, const QString& message) {
    return Error(UIWebView::errorDomain, code, message);
}

namespace {

// Qt errors without a case here keep Qt's own text under code -1. ProtocolUnknownError and
// InsecureRedirectError share one code and message.
Error webNetworkError(QNetworkReply::NetworkError e, const QString& text) {
    switch (e) {
        case QNetworkReply::TimeoutError:
            return webUrlError(-1001, QStringLiteral("The request timed out."));
        case QNetworkReply::HostNotFoundError:
            return webUrlError(-1003,
                               QStringLiteral("A server with the specified hostname could not be found."));
        case QNetworkReply::ConnectionRefusedError:
            return webUrlError(-1004, QStringLiteral("Could not connect to the server."));
        case QNetworkReply::RemoteHostClosedError:
            return webUrlError(-1005, QStringLiteral("The network connection was lost."));
        case QNetworkReply::ProtocolUnknownError:
        case QNetworkReply::InsecureRedirectError:
            return webUrlError(-1002, QStringLiteral("unsupported URL"));
        case QNetworkReply::TooManyRedirectsError:
            return webUrlError(-1007, QStringLiteral("too many HTTP redirects"));
        default:
            return webUrlError(-1, text);
    }
}

// The byte count is compared only when the head gave a Content-Length, there is no
// Transfer-Encoding and the body was not encoded, because otherwise received bytes need not match
// that length. For example, Content-Length 5000 with 3200 received gives true, while the same
// reply with gzip gives false.
bool bodyCutShort(const QNetworkReply& reply, qint64 received) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray coding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return length.isValid() && !reply.hasRawHeader("Transfer-Encoding") &&
           (coding.isEmpty() || coding == "identity") && received < length.toLongLong();
}

}  // namespace

std::optional<Error> webReplyFailure(const QNetworkReply& reply, qint64 received) {
    // With no status attribute toInt() yields 0, so answered then rests on NoError alone.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError code = reply.error();
    // The server's answer: a success, or an HTTP error status with its page.
    const bool answered = code == QNetworkReply::NoError || (status >= 400 && isHttpStatusError(code));
    // Checked before the !answered return so that a short body reads as the same lost-connection
    // error whether Qt ended with RemoteHostClosedError, NoError or a 4xx/5xx error. The empty
    // text is unused because that case has its own message.
    if ((answered || code == QNetworkReply::RemoteHostClosedError) && bodyCutShort(reply, received))
        return webNetworkError(QNetworkReply::RemoteHostClosedError, QString());
    // A connection lost or silent after the head leaves part of a page, and
    // a redirect not followed leaves none.
    if (!answered) return webNetworkError(code, reply.errorString());
    return std::nullopt;
}
