#pragma once

#include "platform/foundation/Error.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <functional>
#include <memory>
#include <optional>

class BodyDecoder;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// What stands between one reply of the client and a server that may be broken
// or hostile. It reads the body as it arrives, so Qt keeps little of it,
// and holds it to a size limit: a reply that announces or sends more is
// aborted, its bytes dropped, and ends as one failure. A gzip or deflate body
// is unpacked here (BodyDecoder), the limit holding for the unpacked bytes,
// and one that is corrupt or stops before its end is a failure; an encoding
// the client does not unpack is one too. A redirect is followed
// only to the scheme, host and port of the request. At the end, any error of
// the reply is a failure (a cut body, a body that failed to decode), save the
// error Qt derives from an HTTP error status, which is the server's answer.
//
// The limit holds from the first byte Qt's network thread hands over: the
// guard takes the body before each queued call reaches the reply, not only
// on readyRead, which Qt holds back while more pieces are queued; and Qt's
// network thread reads only a little ahead of it (ReplyReadAhead), so a
// server that floods the connection fills no queue either. A failure while
// the request was still being sent says so.
//
// Owned by the reply (a child of it), so it lives exactly as long. Watch a
// reply before connecting anything else to it: its handlers run first.
class ReplyGuard : public QObject {
public:
    // Codes of the failures the client decides itself, in
    // SystemNetWorkTools::errorDomain() next to Qt's network error numbers.
    enum Code : qint64 {
        TooLarge = -1,
        RedirectRefused = -2,
        ConflictingLength = -3,
    };

    // Makes Qt ask before it follows a redirect and leave packed bodies to
    // the guard; call on every request before it is sent.
    static void prepare(QNetworkRequest& request);
    // Starts watching `reply`, at most `maxBytes` of body.
    static ReplyGuard* watch(QNetworkReply* reply, qint64 maxBytes);
    // The guard watching `reply`; null when none does.
    static ReplyGuard* of(const QNetworkReply* reply);

    // The body so far.
    const QByteArray& body() const { return body_; }
    // The reply's failure once it has finished; none when the server answered,
    // whatever its status.
    std::optional<Error> failure() const;
    // The reply was refused (too large, a redirect elsewhere, lengths that
    // disagree) and is being aborted.
    bool refused() const { return refusal_.has_value(); }
    // Runs after each piece of body is taken (not after a refusal).
    void setDataHandler(std::function<void()> handler) { onData_ = std::move(handler); }

    // Same scheme, host and port (default ports filled in).
    static bool sameOrigin(const QUrl& a, const QUrl& b);
    // The declared body length: -1 when none, or when several disagree
    // (*conflict set then). After a redirect Qt may keep the first reply's
    // headers and add the next one's: `newestOnly` judges the last alone.
    static qint64 declaredLength(const QByteArray& contentLengthHeader, bool* conflict,
                                 bool newestOnly = false);
    // The newest reply's own value of a header whose value was `before` when
    // the redirect was followed: Qt may keep the earlier reply's value and
    // add the next one's after it.
    static QByteArray newestValue(const QByteArray& value, const QByteArray& before);

    ~ReplyGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReplyGuard(QNetworkReply* reply, qint64 maxBytes);
    void checkHead();
    void take();
    void unpack();
    void finish();
    Error tooLarge() const;
    static Error undecodable(const QString& what);
    void redirect(const QUrl& target);
    void refuse(const Error& error);

    QNetworkReply* reply_;
    qint64 maxBytes_;
    QByteArray body_;
    std::optional<Error> refusal_;
    bool redirected_ = false;
    int redirects_ = 0;
    std::unique_ptr<BodyDecoder> decoder_;
    QByteArray encodingBefore_;
    qint64 uploadSent_ = 0;
    qint64 uploadTotal_ = 0;
    std::function<void()> onData_;
};
