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
// The reply is a FollowingReply, which follows redirects as requests of their
// own and offers the body before each piece Qt queues, and whose requests Qt's
// network thread reads only a little ahead of (ReplyReadAhead): the limit
// holds from the first byte, and a server that floods the connection fills
// no queue either. A failure while the request was still being sent says so.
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

    // Makes the reply ask before it follows a redirect, and Qt leave packed
    // bodies to the guard; call on every request before it is sent.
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

    // The declared body length: -1 when none, or when several disagree
    // (*conflict set then).
    static qint64 declaredLength(const QByteArray& contentLengthHeader, bool* conflict);

    ~ReplyGuard() override;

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
    std::unique_ptr<BodyDecoder> decoder_;
    qint64 uploadSent_ = 0;
    qint64 uploadTotal_ = 0;
    std::function<void()> onData_;
};
