#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <functional>

class QEvent;
class QTimer;

// A reply that follows its redirects itself, each as a request of its own,
// and that always ends.
//
// Qt's own following sends the next request from the same reply object,
// whose start signal still reaches the worker of the request before it until
// that worker is gone: under load the old worker starts its request again,
// and its answer (the redirect, once more) overwrites the final one, which is
// then dropped as a redirect's, and the reply never finishes. Qt also stops
// its transfer timer with the redirect's reply, so a server that goes silent
// after a redirect holds the reply for good.
//
// Here every request is a reply of Qt's that follows nothing, started with
// its read-ahead bounded (ReplyReadAhead). The redirect policy, the redirect
// limit and the transfer time-out of the request given are this reply's to
// apply, with Qt's outcomes: ProtocolUnknownError for a redirect without a
// usable address, InsecureRedirectError for one the policy refuses,
// TooManyRedirectsError past the limit, ContentReSendError for a 307 or 308
// that would send the body again; the redirect's status and headers stay
// then, without its body. A 301, 302, 303 or 305 is followed as a GET (a
// HEAD stays a HEAD). Under UserVerifiedRedirectPolicy `redirected` is the
// question and `redirectAllowed` the answer; under the others it is only
// news. The head, body, progress and error are the final answer's alone.
//
// The time-out holds across the redirects: when nothing arrives or leaves
// for the request's transfer time-out (none when 0), the reply ends with
// TimeoutError, whatever the request in flight is doing.
//
// A child of the manager, as Qt's replies are; delete it with deleteLater.
class FollowingReply : public QNetworkReply {
public:
    // Sends one request: the manager's get, post or sendCustomRequest, with
    // the body, for the request given.
    using Send = std::function<QNetworkReply*(const QNetworkRequest&)>;

    // Sends `request` through `send`. `withBody`: the request carries a
    // body, which is never sent twice.
    static QNetworkReply* start(const QNetworkRequest& request, const Send& send, bool withBody = false);

    ~FollowingReply() override;

    // Same scheme, host and port (default ports filled in).
    static bool sameOrigin(const QUrl& a, const QUrl& b);

    void abort() override;
    void close() override;
    qint64 bytesAvailable() const override;
    void setReadBufferSize(qint64 size) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FollowingReply(const QNetworkRequest& request, bool withBody);
    void send(const QNetworkRequest& request, const Send& send);
    void headArrived();
    void redirect(int status);
    void follow();
    void refuseRedirect(QNetworkReply::NetworkError code, const QString& message);
    void takeHead();
    void takeAttributes();
    void innerFinished();
    // Ends with an error of this reply's own.
    void end(QNetworkReply::NetworkError code, const QString& message);
    void finish(QNetworkReply::NetworkError code, const QString& message);
    void retire();
    void stillAlive();

    QNetworkRequest request_;
    bool withBody_;
    QNetworkRequest::RedirectPolicy policy_;
    int redirectsLeft_;
    QPointer<QNetworkReply> inner_;
    QList<QPointer<QNetworkReply>> retired_;
    // The current request's answer is a redirect being followed: none of it
    // is this reply's.
    bool inRedirect_ = false;
    QUrl target_;
    int targetStatus_ = 0;
    QTimer* watchdog_ = nullptr;
    QElapsedTimer lastSign_;
};
