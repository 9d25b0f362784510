/*
 * Exercises HttpTool::Download and APIToolBase::Download against a loopback server, covering error
 * statuses, bodies sent whole, in pieces and without a length, transport failures and absent
 * callbacks. The fixture's download helper records every progress and completion callback into an
 * Outcome, waits for the first completion and for the server to finish, then drains pending events
 * so that any late second completion is counted too. Settings are reset after each test so a
 * changed timeout does not leak into the next one.
 */
#include "api/client/APIToolBase.h"
#include "api/client/HttpTool.h"
#include "api/requests/BaseParam.h"
#include "platform/persistence/Settings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

// One progress report; only whether the partial data was null is kept, because the first report is
// an announcement with null data.
struct Progress {
    bool dataIsNull;
    qint64 received;
    qint64 expected;
};

struct Completion {
    QByteArray data;
    std::optional<Error> error;
    bool finished;
};

struct Outcome {
    QList<Progress> progress;
    QList<Completion> completions;
};

class Download : public ::testing::Test {
protected:
    void TearDown() override { Settings::reset(); }

    // Callbacks capture o by reference, so the helper must not return before every callback that
    // will ever fire has run.
    Outcome download(const QString& url) {
        Outcome o;
        HttpTool::Download(
            url, {},
            [&o](const QByteArray& soFar, qint64 received, qint64 expected) {
                // Non-null partial data must hold exactly the bytes counted so far.
                EXPECT_TRUE(soFar.isNull() || soFar.size() == received);
                o.progress.append({soFar.isNull(), received, expected});
            },
            [&o](const QByteArray& data, const std::optional<Error>& error, bool finished) {
                o.completions.append({data, error, finished});
            });
        EXPECT_TRUE(waitUntil([&] { return !o.completions.isEmpty(); }, 30000));
        // A second completion would be on its way once the server is done.
        EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }));
        // Runs after the server has finished so that a duplicate completion would reach o before
        // the completion count is checked.
        processPendingEvents();
        return o;
    }

    LoopbackServer server;
};

}  // namespace

// From the first status of the error range on.
TEST_F(Download, ErrorStatusEndsWithTheStatusAsError) {
    for (const int status : {400, 404, 500}) {
        SCOPED_TRACE(status);
        server.clearRequests();
        server.setReply("roleFile", LoopbackServer::Reply::text("missing", status, "text/plain"));
        const Outcome o = download(server.url("roleFile"));
        ASSERT_EQ(o.completions.size(), 1);
        EXPECT_TRUE(o.completions[0].data.isNull());
        ASSERT_TRUE(o.completions[0].error);
        EXPECT_EQ(o.completions[0].error->code, status);
        EXPECT_EQ(o.completions[0].error->domain, SystemNetWorkTools::errorDomain());
        EXPECT_TRUE(o.completions[0].finished);
        EXPECT_TRUE(o.progress.isEmpty());
        // QList::value returns a default request when none was recorded, so the checks below fail
        // instead of reading out of range.
        const auto r = server.requests().value(0);
        EXPECT_EQ(r.method, "POST");
        EXPECT_TRUE(r.body.isEmpty());
    }
}

TEST_F(Download, BodiesWithAndWithoutALength) {
    const QByteArray body = R"([{"id":"1","categoryId":"2","url":"u","name":"n"}])";
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        qint64 expected;
    };
    auto pieces = LoopbackServer::Reply::json({});
    // The 50-byte body goes out in pieces of 10, 20 and 20 bytes.
    pieces.pieces = {body.left(10), body.mid(10, 20), body.mid(30)};
    // Same pieces without a Content-Length header, so the expected size reported is 0.
    auto noLength = pieces;
    noLength.contentLength = false;
    auto empty = LoopbackServer::Reply::json({});
    const Case cases[] = {
        {"200 with a length", LoopbackServer::Reply::json(body), body.size()},
        {"in pieces with a length", pieces, body.size()},
        {"in pieces without a length", noLength, 0},
        {"empty", empty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply("roleFile", c.reply);
        const Outcome o = download(server.url("roleFile"));
        ASSERT_EQ(o.completions.size(), 1);
        // An empty reply must complete with an empty but non-null array; every other case must
        // deliver the whole body.
        const QByteArray want = c.reply.body.isEmpty() && c.reply.pieces.isEmpty() ? QByteArray("") : body;
        EXPECT_EQ(o.completions[0].data, want);
        EXPECT_FALSE(o.completions[0].data.isNull());
        EXPECT_FALSE(o.completions[0].error);
        EXPECT_TRUE(o.completions[0].finished);
        ASSERT_FALSE(o.progress.isEmpty());
        // First the announcement, then one report per piece only with a length.
        EXPECT_TRUE(o.progress[0].dataIsNull);
        EXPECT_EQ(o.progress[0].received, 0);
        EXPECT_EQ(o.progress[0].expected, c.expected);
        // Without a known length only the announcement is reported, even when the body arrives in
        // pieces.
        if (c.expected == 0) {
            EXPECT_EQ(o.progress.size(), 1);
        } else {
            EXPECT_GE(o.progress.size(), 2);
            qint64 last = 0;
            for (qsizetype i = 1; i < o.progress.size(); ++i) {
                EXPECT_FALSE(o.progress[i].dataIsNull);
                // Received counts strictly grow and must end at 50, the full body size.
                EXPECT_GT(o.progress[i].received, last);
                EXPECT_EQ(o.progress[i].expected, c.expected);
                last = o.progress[i].received;
            }
            EXPECT_EQ(last, body.size());
        }
    }
}

TEST_F(Download, TransportFailuresEndOnceWithTheError) {
    // Zero means no closed port could be found, so the refused-connection case cannot be built.
    const quint16 closedPort = LoopbackServer::closedPort();
    ASSERT_NE(closedPort, 0);
    server.setReply("hang", LoopbackServer::Reply::hang());
    server.setReply("close", LoopbackServer::Reply::close());
    // One second is enough for the hanging reply to time out within the helper's 30000 ms wait.
    Settings::set("api.timeout", 1.0);  // short, with a margin for a loaded machine
    const QString urls[] = {QStringLiteral("http://127.0.0.1:%1/roleFile").arg(closedPort),
                            server.url("hang"), server.url("close")};
    for (const QString& url : urls) {
        SCOPED_TRACE(url.toStdString());
        const Outcome o = download(url);
        ASSERT_EQ(o.completions.size(), 1);
        EXPECT_TRUE(o.completions[0].data.isNull());
        ASSERT_TRUE(o.completions[0].error);
        EXPECT_EQ(o.completions[0].error->domain, SystemNetWorkTools::errorDomain());
        EXPECT_TRUE(o.completions[0].finished);
        EXPECT_TRUE(o.progress.isEmpty());
    }
}

TEST_F(Download, CallbacksAreOptionalAndTheRecordBecomesTheBody) {
    server.setReply("roleFile", LoopbackServer::Reply::json("[]"));
    // No callbacks at all: nothing to call, nothing crashes.
    APIToolBase::Download(server.url("roleFile"), nullptr, nullptr, nullptr);
    // With no callbacks, the only sign of completion is that the server handled the request.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1 && server.allHandled(); }));
    processPendingEvents();

    bool completed = false;
    auto param = BaseParam::param();
    APIToolBase::Download(server.url("roleFile"), param.get(), nullptr,
                          [&](const QByteArray& data, const std::optional<Error>& error, bool) {
                              completed = true;
                              EXPECT_EQ(data, "[]");
                              EXPECT_FALSE(error);
                          });
    ASSERT_TRUE(waitUntil([&] { return completed; }));
    // The second request is the one made with the parameter, and its form must carry IOS set to 1.
    EXPECT_EQ(server.requests().value(1).form().value("IOS"), "1");
}
