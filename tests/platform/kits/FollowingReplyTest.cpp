/*
 * Tests FollowingReply::start, which takes a request and a function that sends one request, and
 * gives one QNetworkReply that follows redirects by Qt's policy and limit rules. A LoopbackServer
 * answers http paths with canned Reply values and records every request it gets. SecureStandIn
 * answers https addresses in-process with CannedReply objects, so https cases run without TLS. The
 * fixture's send builds the request and the sending function. watch connects to the reply's
 * signals, waits until it finishes, until the server has handled every request and until pending
 * events have run, and then returns what it saw as a FollowOutcome.
 */
#include "platform/kits/FollowingReply.h"

#include "tests/support/FloodReply.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QBuffer>
#include <QtNetwork/QNetworkAccessManager>

#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace {

using Reply = LoopbackServer::Reply;

// A null location leaves out the Location header (the "no address" case). X-Hop is set on every
// redirect, so a test can tell whether the final reply's head is the redirect's own.
Reply movedTo(const QString& location, int status = 302) {
    Reply r = Reply::text("moved", status);
    if (!location.isNull()) r.headers.append(qMakePair(QByteArray("Location"), location.toUtf8()));
    r.headers.append(qMakePair(QByteArray("X-Hop"), QByteArray("yes")));
    return r;
}

// A canned answer to an https address, given on later turns as Qt's
// replies give theirs.
class CannedReply : public QNetworkReply {
public:
    // Nothing is emitted from the constructor. Two queued calls send metaDataChanged on a later
    // turn and the body, readyRead and finished on a turn after that, just as Qt's own replies
    // never answer inside createRequest. Until then the body waits in pending_.
    CannedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request, int status,
                const QByteArray& location, const QByteArray& body)
        : pending_(body) {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, true);
        if (!location.isNull()) setRawHeader("Location", location);
        setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT metaDataChanged(); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            this,
            [this] {
                // An abort that came before this call has already finished the reply, so finished
                // is not sent a second time.
                if (isFinished()) return;
                // The body comes after the head, as from the network.
                body_ = std::exchange(pending_, {});
                Q_EMIT readyRead();
                setFinished(true);
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    // Does nothing once finished. Otherwise it drops any unread body and ends the reply with
    // OperationCanceledError, sending errorOccurred before finished.
    void abort() override {
        if (isFinished()) return;
        pending_.clear();
        body_.clear();
        setError(OperationCanceledError, QStringLiteral("Operation canceled"));
        setFinished(true);
        Q_EMIT errorOccurred(OperationCanceledError);
        Q_EMIT finished();
    }
    // The unread body lives outside QIODevice's buffer, so it is added to what the base class
    // reports.
    qint64 bytesAvailable() const override { return body_.size() + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // With no body left, -1 marks the end once finished and 0 means nothing yet.
        if (body_.isEmpty()) return isFinished() ? -1 : 0;
        // Copies at most maxSize bytes and drops them from the front, so the next read continues
        // where this one ended.
        const qint64 n = qMin<qint64>(maxSize, body_.size());
        memcpy(data, body_.constData(), size_t(n));
        body_.remove(0, n);
        return n;
    }

private:
    QByteArray pending_;
    QByteArray body_;
};

// Answers https addresses itself, without TLS: the loopback server speaks
// only http. "/to-plain" redirects to the `plain` address, "/to-secure" to
// "/answer", and "/answer" answers "secure". Other addresses go out as usual.
class SecureStandIn : public QNetworkAccessManager {
public:
    // Where "/to-plain" points; a test sets it to a loopback http address.
    QUrl plain;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* body) override {
        const QUrl url = request.url();
        // Non-https requests go to the loopback server as usual.
        if (url.scheme() != QLatin1String("https"))
            return QNetworkAccessManager::createRequest(operation, request, body);
        if (url.path() == QLatin1String("/to-plain"))
            return new CannedReply(operation, request, 302, plain.toEncoded(), "moved");
        if (url.path() == QLatin1String("/to-secure"))
            return new CannedReply(operation, request, 302, "/answer", "moved");
        // Any other https path, "/answer" included, answers 200 with "secure".
        return new CannedReply(operation, request, 200, {}, "secure");
    }
};

// One reply of FollowingReply, watched to its end.
struct FollowOutcome {
    // Counts finished signals, so a second emission shows as 2 instead of being missed.
    int finished = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QUrl url;
    // Each URL passed to redirected, in order.
    QList<QUrl> redirected;
};

class FollowingReplyTest : public ::testing::Test {
protected:
    // Sends `method` (with a body unless a GET) to `path`.
    QNetworkReply* send(const QString& path, const QByteArray& method = "GET",
                        std::function<void(QNetworkRequest&)> shape = nullptr) {
        // A path of the loopback server, or a whole address.
        QNetworkRequest request{QUrl(path.contains(u':') ? path : server.url(path))};
        // Ten seconds unless `shape` sets another time-out, since shape runs after this line.
        request.setTransferTimeout(10000);
        if (shape) shape(request);
        const bool withBody = method != "GET";
        // Only requests with a body get a Content-Type, so a test can check that a GET sent in
        // place of a POST drops it.
        if (withBody) request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
        // The sending function picks get, post or sendCustomRequest by method, with the fixed body
        // "body" for every non-GET. withBody tells FollowingReply whether the request carries a
        // body.
        return FollowingReply::start(
            request,
            [&](const QNetworkRequest& one) -> QNetworkReply* {
                if (method == "GET") return net.get(one);
                if (method == "POST") return net.post(one, QByteArray("body"));
                return net.sendCustomRequest(one, method, QByteArray("body"));
            },
            withBody);
    }

    // Watches `reply` to its end; under UserVerifiedRedirectPolicy every
    // redirect is allowed, or with `allow` false refused by an abort.
    FollowOutcome watch(QNetworkReply* reply, bool allow = true) {
        // Held by a shared_ptr, so the connected lambdas still own the outcome if the reply sends
        // a signal after watch returns.
        auto o = std::make_shared<FollowOutcome>();
        QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, o, allow](const QUrl& url) {
            o->redirected.append(url);
            // Under other policies the redirect is only recorded; the reply decides by itself.
            if (reply->request().attribute(QNetworkRequest::RedirectPolicyAttribute).toInt() !=
                QNetworkRequest::UserVerifiedRedirectPolicy)
                return;
            if (allow) {
                Q_EMIT reply->redirectAllowed();
            } else {
                reply->abort();
            }
        });
        // readyRead and finished both append, so the body is complete whichever of them delivers
        // it.
        QObject::connect(reply, &QNetworkReply::readyRead, reply,
                         [reply, o] { o->body += reply->readAll(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, o] {
            ++o->finished;
            o->error = reply->error();
            o->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            o->body += reply->readAll();
            o->url = reply->url();
        });
        // Waits for the end, then for the server to handle every request, then runs pending
        // events, so a late second finished or a request sent after the end is seen before the
        // count is checked.
        EXPECT_TRUE(waitUntil([&] { return o->finished > 0; }, 30000));
        EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
        processPendingEvents();
        EXPECT_EQ(o->finished, 1);
        // deleteLater instead of delete, so the caller can still read the reply's error string and
        // headers right after watch returns.
        reply->deleteLater();
        return *o;
    }

    LoopbackServer server;
    SecureStandIn net;
};

// Qt's redirect rules, applied by the reply itself: what is followed, how,
// and how a redirect that is not followed ends.
TEST_F(FollowingReplyTest, RedirectsEndAsThePolicyAndTheLimitSay) {
    server.setReply(QStringLiteral("answer"), Reply::json(R"({"ok":1})"));
    server.setReply(QStringLiteral("relative"), movedTo(QStringLiteral("/answer")));
    server.setReply(QStringLiteral("absolute"), movedTo(server.url(QStringLiteral("answer"))));
    // Two hops: a 301 to "absolute", which is a 302 to "answer".
    server.setReply(QStringLiteral("twice"), movedTo(QStringLiteral("absolute"), 301));
    server.setReply(QStringLiteral("see-other"), movedTo(QStringLiteral("answer"), 303));
    server.setReply(QStringLiteral("temporary"), movedTo(QStringLiteral("answer"), 307));
    server.setReply(QStringLiteral("permanent"), movedTo(QStringLiteral("answer"), 308));
    server.setReply(QStringLiteral("nowhere"), movedTo(QString()));
    // A Location that is not http: the redirect is not followed.
    server.setReply(QStringLiteral("ftp"), movedTo(QStringLiteral("ftp://127.0.0.1/answer")));
    // Redirects to itself without end, so only the redirect limit stops it.
    server.setReply(QStringLiteral("loop"), movedTo(QStringLiteral("loop")));
    // Another port of the same host: another origin.
    LoopbackServer other;
    other.setReply(QStringLiteral("answer"), Reply::json(R"({"other":1})"));
    server.setReply(QStringLiteral("elsewhere"), movedTo(other.url(QStringLiteral("answer"))));

    // Turns a redirect policy into a `shape` that sets it on the request.
    auto policy = [](QNetworkRequest::RedirectPolicy p) {
        return [p](QNetworkRequest& r) { r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, p); };
    };
    const auto manual = policy(QNetworkRequest::ManualRedirectPolicy);
    const auto sameOrigin = policy(QNetworkRequest::SameOriginRedirectPolicy);
    const auto asked = policy(QNetworkRequest::UserVerifiedRedirectPolicy);
    const auto threeHops = [](QNetworkRequest& r) { r.setMaximumRedirectsAllowed(3); };
    // A case whose body equals this reached "answer" and shows its body and nothing of the
    // redirects'.
    const QByteArray answer = R"({"ok":1})";
    const struct {
        const char* what;
        const char* path;
        QByteArray method;
        std::function<void(QNetworkRequest&)> shape;
        QNetworkReply::NetworkError error;
        int status;
        QByteArray body;
        // Requests that reached "answer" (each a GET).
        int answerRequests;
        // Requests that reached the path asked for.
        int asked = 1;
    } cases[] = {
        {"a relative address", "relative", "GET", nullptr, QNetworkReply::NoError, 200, answer, 1},
        {"two hops", "twice", "GET", nullptr, QNetworkReply::NoError, 200, answer, 1},
        {"a POST that is told to look elsewhere", "see-other", "POST", nullptr, QNetworkReply::NoError, 200,
         answer, 1},
        {"a 307 of a GET", "temporary", "GET", nullptr, QNetworkReply::NoError, 200, answer, 1},
        {"a 308 of a GET", "permanent", "GET", nullptr, QNetworkReply::NoError, 200, answer, 1},
        {"a 307 that would send the body again",
         "temporary",
         "POST",
         nullptr,
         QNetworkReply::ContentReSendError,
         307,
         {},
         0},
        {"a 308 that would send the body again",
         "permanent",
         "PUT",
         nullptr,
         QNetworkReply::ContentReSendError,
         308,
         {},
         0},
        {"no address", "nowhere", "GET", nullptr, QNetworkReply::ProtocolUnknownError, 302, {}, 0},
        {"an address that is not http",
         "ftp",
         "GET",
         nullptr,
         QNetworkReply::ProtocolUnknownError,
         302,
         {},
         0},
        // Three hops allowed: the first request and three more.
        {"round and round", "loop", "GET", threeHops, QNetworkReply::TooManyRedirectsError, 302, {}, 0, 4},
        {"another origin under the same-origin policy",
         "elsewhere",
         "GET",
         sameOrigin,
         QNetworkReply::InsecureRedirectError,
         302,
         {},
         0},
        {"the manual policy: the redirect is the answer", "absolute", "GET", manual, QNetworkReply::NoError,
         302, "moved", 0},
        {"asked and allowed", "relative", "POST", asked, QNetworkReply::NoError, 200, answer, 1},
    };
    // In the loop case the limit of 3 lets the first request and three follow-ups reach "loop", 4
    // in all, and then ends with TooManyRedirectsError and the last 302's status.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The server's records are cleared for each case, so the request counts below belong to
        // this case alone.
        server.clearRequests();
        QNetworkReply* reply = send(QString::fromLatin1(c.path), c.method, c.shape);
        const FollowOutcome o = watch(reply);
        // The reply is still alive here, because watch deletes it only later.
        EXPECT_EQ(o.error, c.error) << reply->errorString().toStdString();
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.body, c.body);
        EXPECT_EQ(server.requests(QString::fromLatin1(c.path)).size(), c.asked);
        const auto answered = server.requests(QStringLiteral("answer"));
        ASSERT_EQ(answered.size(), c.answerRequests);
        // Every case that reached "answer" did it with a GET, even from a POST (the 303, and the
        // 302 the caller allowed), with no body and no Content-Type.
        if (c.answerRequests) {
            EXPECT_EQ(answered[0].method, "GET");
            // A GET in place of a POST carries no body and none of its headers.
            EXPECT_TRUE(answered[0].body.isEmpty());
            EXPECT_TRUE(answered[0].header("Content-Type").isNull());
            EXPECT_EQ(o.url, QUrl(server.url(QStringLiteral("answer"))));
            // The answer's own head: nothing of a redirect's.
            EXPECT_FALSE(reply->hasRawHeader("X-Hop"));
            EXPECT_FALSE(o.redirected.isEmpty());
        } else if (c.status >= 300) {
            // The redirect's head stays when it is the end.
            EXPECT_TRUE(reply->hasRawHeader("X-Hop"));
        }
    }
    // The same-origin refusal sent nothing to the other server.
    EXPECT_EQ(other.requestCount(), 0);
}

// Pictures and web pages (the default policy, or that policy named) never
// follow a redirect from https to http, and follow one from http to https.
TEST_F(FollowingReplyTest, NoRedirectGoesFromHttpsToHttp) {
    // "answer" on the loopback server must never be reached: the https-to-http hop is refused, and
    // the other cases end at SecureStandIn.
    server.setReply(QStringLiteral("answer"), Reply::json(R"({"plain":1})"));
    server.setReply(QStringLiteral("to-secure"), movedTo(QStringLiteral("https://secure.test/answer")));
    // Points "/to-plain" at the loopback answer, so following it would go from https to http.
    net.plain = QUrl(server.url(QStringLiteral("answer")));
    const std::function<void(QNetworkRequest&)> noLessSafe = [](QNetworkRequest& r) {
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    };
    const struct {
        const char* what;
        QString url;
        QNetworkReply::NetworkError error;
        int status;
        QByteArray body;
        QString finalUrl;  // when followed
    } cases[] = {
        {"https to http", "https://secure.test/to-plain", QNetworkReply::InsecureRedirectError, 302, {}, {}},
        {"http to https", server.url("to-secure"), QNetworkReply::NoError, 200, "secure",
         "https://secure.test/answer"},
        {"https to https", "https://secure.test/to-secure", QNetworkReply::NoError, 200, "secure",
         "https://secure.test/answer"},
    };
    // Every case runs twice: with no policy set, and with NoLessSafeRedirectPolicy named.
    for (const bool named : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (named ? " (named)" : " (default)"));
            server.clearRequests();
            const FollowOutcome o = watch(send(c.url, "GET", named ? noLessSafe : nullptr));
            EXPECT_EQ(o.error, c.error);
            EXPECT_EQ(o.status, c.status);
            EXPECT_EQ(o.body, c.body);
            EXPECT_EQ(server.requests(QStringLiteral("answer")).size(), 0);
            // A followed case shows one redirect and ends at the https answer; the refused case
            // shows none.
            if (!c.finalUrl.isNull()) {
                EXPECT_EQ(o.url, QUrl(c.finalUrl));
                EXPECT_EQ(o.redirected.size(), 1);
            } else {
                EXPECT_TRUE(o.redirected.isEmpty());
            }
        }
    }
}

// Under the asking policy nothing goes out before the answer; a refusal
// (the caller aborts) ends the reply there, once.
TEST_F(FollowingReplyTest, AnAskedRedirectWaitsForItsAnswer) {
    server.setReply(QStringLiteral("answer"), Reply::json("{}"));
    server.setReply(QStringLiteral("moved"), movedTo(QStringLiteral("answer")));
    auto asked = [](QNetworkRequest& r) {
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    };

    QNetworkReply* refused = send(QStringLiteral("moved"), "GET", asked);
    // Refused by an abort from inside redirected, so the reply ends canceled and "answer" is never
    // asked for.
    const FollowOutcome no = watch(refused, false);
    EXPECT_EQ(no.error, QNetworkReply::OperationCanceledError);
    ASSERT_EQ(no.redirected.size(), 1);
    EXPECT_EQ(no.redirected[0], QUrl(server.url(QStringLiteral("answer"))));
    EXPECT_EQ(server.requests(QStringLiteral("answer")).size(), 0);

    // Allowed a while later, from the event loop.
    QNetworkReply* later = send(QStringLiteral("moved"), "GET", asked);
    bool asking = false;
    QObject::connect(later, &QNetworkReply::redirected, later, [&] { asking = true; });
    // Waits for the question, for the server to finish the first request and for pending events,
    // so a request sent without an answer would already have shown.
    ASSERT_TRUE(waitUntil([&] { return asking; }, 30000));
    ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
    processPendingEvents();
    EXPECT_EQ(server.requests(QStringLiteral("answer")).size(), 0);
    EXPECT_FALSE(later->isFinished());
    // The answer comes from the test itself, outside the redirected handler, and only then is
    // "answer" asked for.
    Q_EMIT later->redirectAllowed();
    const FollowOutcome yes = watch(later);
    EXPECT_EQ(yes.error, QNetworkReply::NoError);
    EXPECT_EQ(yes.body, "{}");
    EXPECT_EQ(server.requests(QStringLiteral("answer")).size(), 1);
}

// Whatever the request in flight does, a reply that hears nothing for its
// time-out ends with TimeoutError; one that keeps hearing does not.
TEST_F(FollowingReplyTest, EndsWhenNothingArrivesForItsTimeOut) {
    // Five bytes, then a 2-second pause, longer than the 1-second time-out.
    Reply halfway = Reply::json("0123456789");
    halfway.pieces = {"01234", "56789"};
    halfway.pieceDelayMs = 2000;
    // Five pieces 300 ms apart: four gaps, 1.2 s in all, each gap under the time-out.
    Reply trickle = Reply::json("0123456789");
    trickle.pieces = {"01", "23", "45", "67", "89"};
    trickle.pieceDelayMs = 300;
    server.setReply(QStringLiteral("silent"), Reply::hang());
    server.setReply(QStringLiteral("halfway"), halfway);
    server.setReply(QStringLiteral("trickle"), trickle);
    server.setReply(QStringLiteral("to-silent"), movedTo(QStringLiteral("silent")));
    server.setReply(QStringLiteral("to-halfway"), movedTo(QStringLiteral("halfway")));
    server.setReply(QStringLiteral("to-trickle"), movedTo(QStringLiteral("trickle")));
    // A one-second time-out, shorter than every silence except trickle's gaps.
    const auto oneSecond = [](QNetworkRequest& r) { r.setTransferTimeout(1000); };
    const struct {
        const char* path;
        QByteArray method;
        QNetworkReply::NetworkError error;
    } cases[] = {
        {"silent", "GET", QNetworkReply::TimeoutError},
        {"silent", "POST", QNetworkReply::TimeoutError},
        // Qt's own timer stops with the redirect's reply.
        {"to-silent", "GET", QNetworkReply::TimeoutError},
        {"to-silent", "POST", QNetworkReply::TimeoutError},
        {"to-halfway", "GET", QNetworkReply::TimeoutError},
        // 1.2 s in all, never 1 s without a piece.
        {"to-trickle", "GET", QNetworkReply::NoError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.method.toStdString());
        // The POST cases check the time-out also when the request carries a body.
        const FollowOutcome o = watch(send(QString::fromLatin1(c.path), c.method, oneSecond));
        EXPECT_EQ(o.error, c.error);
        if (c.error == QNetworkReply::NoError) {
            EXPECT_EQ(o.body, "0123456789");
        }
    }
}

// Aborted at any point, a reply finishes once, then nothing more happens:
// no request goes out for it and nothing of it reaches the caller.
TEST_F(FollowingReplyTest, AnAbortEndsItOnceWhereverItIs) {
    server.setReply(QStringLiteral("answer"), Reply::json("{}"));
    server.setReply(QStringLiteral("moved"), movedTo(QStringLiteral("answer")));
    server.setReply(QStringLiteral("silent"), Reply::hang());
    // The four moments of abort: right after send, inside redirected, while a request waits on a
    // silent server, and after finished.
    enum class When { AtOnce, AtTheRedirect, InFlight, AfterTheEnd };
    const struct {
        const char* what;
        const char* path;
        When when;
        QNetworkReply::NetworkError error;
        int answerRequests;
    } cases[] = {
        {"right after the start", "moved", When::AtOnce, QNetworkReply::OperationCanceledError, 0},
        {"when told of the redirect", "moved", When::AtTheRedirect, QNetworkReply::OperationCanceledError, 0},
        {"while the server is silent", "silent", When::InFlight, QNetworkReply::OperationCanceledError, 0},
        {"after the end", "moved", When::AfterTheEnd, QNetworkReply::NoError, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        QNetworkReply* reply = send(QString::fromLatin1(c.path));
        int finished = 0;
        QObject::connect(reply, &QNetworkReply::finished, reply, [&] { ++finished; });
        // Aborted before the event loop runs, so no request is expected to reach "answer".
        if (c.when == When::AtOnce) reply->abort();
        if (c.when == When::AtTheRedirect)
            QObject::connect(reply, &QNetworkReply::redirected, reply, [reply] { reply->abort(); });
        if (c.when == When::InFlight) {
            // Waits until the silent request has reached the server, so the abort finds it in
            // flight.
            ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }, 30000));
            reply->abort();
        }
        ASSERT_TRUE(waitUntil([&] { return finished > 0; }, 30000));
        // An abort after the end changes nothing: the reply keeps NoError and does not finish
        // again.
        if (c.when == When::AfterTheEnd) reply->abort();
        ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
        processPendingEvents();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(reply->error(), c.error);
        EXPECT_EQ(server.requests(QStringLiteral("answer")).size(), c.answerRequests);
        // Deleted directly, since the test reads no more of it.
        delete reply;
    }
}

// An abort stops the request in flight at once, while the reply object
// lives on: the server sees the connection go in the middle of the body.
TEST_F(FollowingReplyTest, AnAbortClosesTheConnectionAtOnce) {
    // A piece every 50 ms for a minute, unless the client goes.
    Reply drip = Reply::json({});
    // Sends "x" until 1200 bytes have gone, one piece per 50 ms, about a minute in all.
    drip.stream = [](qint64 sent) { return sent < 1200 ? QByteArray("x") : QByteArray(); };
    drip.streamPauseMs = 50;
    server.setReply(QStringLiteral("drip"), drip);
    server.setReply(QStringLiteral("to-drip"), movedTo(QStringLiteral("drip")));
    for (const char* path : {"drip", "to-drip"}) {
        SCOPED_TRACE(path);
        server.clearRequests();
        QNetworkReply* reply = send(QString::fromLatin1(path));
        qint64 got = 0;
        int finished = 0;
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { got += reply->readAll().size(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [&] { ++finished; });
        // Waits for the first bytes, so the abort comes in the middle of the body.
        ASSERT_TRUE(waitUntil([&] { return got > 0; }, 30000));
        reply->abort();
        // abort finishes the reply before it returns; the count is 1 without any waiting.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
        // allHandled can become true in time only if the connection closed long before the minute
        // of body was done.
        EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000)) << "the request went on";
        processPendingEvents();
        EXPECT_EQ(finished, 1);
        delete reply;
    }
}

// A flood at the end of redirects, against a reader that takes the body as
// it comes and stops at 1 MiB: each request of the chain is held near its
// reader, however it starts.
TEST_F(FollowingReplyTest, HoldsTheNetworkThreadNearItsReaderAcrossRedirects) {
    // 256 MiB of flood, against a reader that stops at 1 MiB.
    const FloodReply flood = floodReply(qint64(256) << 20);
    server.setReply(QStringLiteral("flood"), flood.reply);
    server.setReply(QStringLiteral("moved"), movedTo(QStringLiteral("flood")));
    server.setReply(QStringLiteral("moved-twice"), movedTo(QStringLiteral("moved"), 301));
    constexpr qint64 kStopAt = 1 << 20;
    const auto asked = [](QNetworkRequest& r) {
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    };
    const struct {
        const char* what;
        const char* path;
        QByteArray method;
        std::function<void(QNetworkRequest&)> shape;
    } cases[] = {
        {"a GET redirected", "moved", "GET", nullptr},
        {"a POST redirected", "moved", "POST", nullptr},
        {"redirected twice", "moved-twice", "GET", nullptr},
        {"a redirect the reader allows", "moved", "GET", asked},
        {"a POST redirect the reader allows", "moved", "POST", asked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QNetworkReply* reply = send(QString::fromLatin1(c.path), c.method, c.shape);
        // Allows every redirect, which the cases that use the user-verified policy need in order
        // to go on.
        QObject::connect(reply, &QNetworkReply::redirected, reply,
                         [reply] { Q_EMIT reply->redirectAllowed(); });
        EXPECT_TRUE(heldNearItsReader(reply, flood, kStopAt));
        // The server must finish the flood request before the next case starts.
        delete reply;
        ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
    }
}

}  // namespace
