// How a web page's fetch went, for each way Qt ends a reply. A server cannot
// choose between the two endings of a body cut after its head: the timing of
// Qt's threads does (the web view's own tests meet whichever comes). Here
// each is made on purpose.
#include "platform/kits/UIWebView.h"
#include "platform/kits/WebReplyFailure.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <gtest/gtest.h>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// A reply finished as Qt leaves it: its error, status and head.
class EndedReply : public QNetworkReply {
public:
    EndedReply(NetworkError code, int status, const Headers& headers) {
        open(QIODevice::ReadOnly);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        for (const auto& h : headers) setRawHeader(h.first, h.second);
        if (code != NoError) setError(code, QStringLiteral("ended"));
        setFinished(true);
    }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

}  // namespace

// A body short of its length fails as a lost connection however Qt ended
// it: with the connection lost, or with the status alone (none for a 200,
// the status's own error for a 404 or a 500). A whole body, one ended by
// the close with no length, one framed by chunks and one Qt unpacked are
// answers; other errors keep their own codes.
TEST(WebReplyFailure, ACutBodyFailsWhicheverWayQtEndsTheReply) {
    using R = QNetworkReply;
    const Headers length = {{"Content-Length", "220"}};
    const Headers identity = {{"Content-Length", "220"}, {"Content-Encoding", "identity"}};
    const Headers chunked = {{"Transfer-Encoding", "chunked"}, {"Content-Length", "999"}};
    const Headers packed = {{"Content-Encoding", "deflate"}, {"Content-Length", "999"}};
    const struct {
        const char* what;
        R::NetworkError code;
        int status;
        Headers headers;
        qint64 received;
        qint64 failure;  // 0: an answer
    } cases[] = {
        {"cut, ended with the connection lost", R::RemoteHostClosedError, 200, length, 20, -1005},
        {"cut, ended with the status alone", R::NoError, 200, length, 20, -1005},
        {"cut before any byte, the status alone", R::NoError, 200, length, 0, -1005},
        {"an error page cut, the connection lost", R::RemoteHostClosedError, 404, length, 20, -1005},
        {"an error page cut, the status alone", R::ContentNotFoundError, 404, length, 20, -1005},
        {"a server error page cut, the status alone", R::InternalServerError, 500, length, 20, -1005},
        {"cut, no coding named but identity", R::NoError, 200, identity, 20, -1005},
        {"whole", R::NoError, 200, length, 220, 0},
        {"an error page whole", R::ContentNotFoundError, 404, length, 220, 0},
        {"a server error page whole", R::InternalServerError, 500, length, 220, 0},
        {"no length, ended by the close", R::NoError, 200, {}, 20, 0},
        {"chunked with a length beside", R::NoError, 200, chunked, 20, 0},
        {"unpacked by Qt, the packing's length", R::NoError, 200, packed, 20, 0},
        {"no length, the connection lost", R::RemoteHostClosedError, 200, {}, 20, -1005},
        {"silent", R::TimeoutError, 200, length, 20, -1001},
        {"refused", R::ConnectionRefusedError, 0, {}, 0, -1004},
        {"a redirect refused", R::InsecureRedirectError, 302, {{"Content-Length", "0"}}, 0, -1002},
        {"too many redirects", R::TooManyRedirectsError, 302, {{"Content-Length", "0"}}, 0, -1007},
        {"another error", R::ProtocolFailure, 200, length, 20, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EndedReply reply(c.code, c.status, c.headers);
        ASSERT_EQ(reply.error(), c.code);
        const std::optional<Error> failure = webReplyFailure(reply, c.received);
        if (c.failure == 0) {
            EXPECT_FALSE(failure) << failure->code;
            continue;
        }
        if (!failure) {
            ADD_FAILURE() << "taken for an answer";
            continue;
        }
        EXPECT_EQ(failure->domain, UIWebView::errorDomain);
        EXPECT_EQ(failure->code, c.failure);
    }
}
