/*
 * Points the API base URL and download host at a loopback server and caps both reply and download
 * sizes at kEdgeLimit. Each case installs one reply on the form, upload and download paths, then
 * lets callServerOnce take one way. The reply is sent either with a known length or streamed in
 * chunks until the connection closes. Accepted calls must show no error, and downloads must return
 * the body intact. Refused ones must report ReplyGuard::TooLarge in the SystemNetWorkTools error
 * domain with null data.
 */
#include "api/client/APIToolBase.h"
#include "api/client/ApiConfig.h"
#include "api/client/FileTransferTools.h"
#include "api/client/ReplyGuard.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/requests/BaseParam.h"
#include "platform/persistence/Settings.h"
#include "tests/api/ApiTestFrame.h"
#include "tests/api/ServerCall.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

// The reply limits at their edge: a body of exactly the limit is taken whole,
// one byte more is refused (announced or not), on every way the app meets a
// server.

namespace {

using Reply = LoopbackServer::Reply;

// 64 * 1024 = 65536 bytes, used for both reply and download limits, so the bodies tested are 65536
// and 65537 bytes.
constexpr qint64 kEdgeLimit = 64 * 1024;
const QString kEdgeUploadPath = QStringLiteral("v155/question/questionSave.htm");
const QByteArray kEdgeOkJson = R"({"sysResp":{"code":"000000","msg":"ok"},"scoreCount":3})";

using EdgeWay = ServerWay;

using EdgeOutcome = ServerOutcome;

// A sound reply of exactly `size` bytes: leading blanks, then the record.
QByteArray edgeBody(qint64 size) {
    // JSON allows leading whitespace, so the padded body still parses as the success record.
    // Callers must ask for at least kEdgeOkJson.size() bytes.
    return QByteArray(size - kEdgeOkJson.size(), ' ') + kEdgeOkJson;
}

class ReplyLimit : public ApiTestFrame {
protected:
    void SetUp() override {
        ApiTestFrame::SetUp();
        // Both hosts point at the loopback server, so the download way reaches it as well as the
        // form and upload ways.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        Settings::set(QStringLiteral("api.downloadHost"), server.baseUrl());
        Settings::set(QStringLiteral("api.maxReplyBytes"), kEdgeLimit);
        Settings::set(QStringLiteral("api.maxDownloadBytes"), kEdgeLimit);
    }

    // The same reply sits on all three paths, so whichever way the call takes, it meets this body.
    EdgeOutcome run(EdgeWay way, const Reply& reply) {
        server.setReply(QStringLiteral("call.htm"), reply);
        server.setReply(kEdgeUploadPath, reply);
        server.setReply(FileTransferTools::roleFilePath(), reply);
        return callServerOnce(server, way);
    }
};

}  // namespace

TEST_F(ReplyLimit, ABodyOfExactlyTheLimitIsTakenAndOneByteMoreIsRefused) {
    // Without a length the body goes out as it is asked for and ends when the
    // connection closes.
    auto unannounced = [](const QByteArray& body) {
        Reply r = Reply::json({});
        // Serves up to 16384 bytes from offset sent. 65537 bytes go out as four full chunks and
        // then one byte, after which mid returns empty.
        r.stream = [body](qint64 sent) { return body.mid(sent, 16 * 1024); };
        return r;
    };
    struct Case {
        const char* what;
        qint64 size;
        bool announced;
        EdgeWay way;
        bool taken;
    };
    const Case cases[] = {
        {"form call, at the limit", kEdgeLimit, true, EdgeWay::Form, true},
        {"form call, one byte over", kEdgeLimit + 1, true, EdgeWay::Form, false},
        {"form call, one byte over, no length", kEdgeLimit + 1, false, EdgeWay::Form, false},
        {"upload, at the limit", kEdgeLimit, true, EdgeWay::Upload, true},
        {"upload, one byte over", kEdgeLimit + 1, true, EdgeWay::Upload, false},
        {"upload, one byte over, no length", kEdgeLimit + 1, false, EdgeWay::Upload, false},
        {"download, at the limit", kEdgeLimit, true, EdgeWay::Download, true},
        {"download, one byte over", kEdgeLimit + 1, true, EdgeWay::Download, false},
        {"download, one byte over, no length", kEdgeLimit + 1, false, EdgeWay::Download, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray body = edgeBody(c.size);
        // Guards that the padding arithmetic in edgeBody hit the exact size.
        ASSERT_EQ(body.size(), c.size);
        const EdgeOutcome o = run(c.way, c.announced ? Reply::json(body) : unannounced(body));
        // Prints the error message on failure to show why a body was refused.
        EXPECT_EQ(o.accepted, c.taken) << (o.error ? o.error->message.toStdString() : "");
        if (c.taken) {
            EXPECT_FALSE(o.error);
            if (c.way == EdgeWay::Download) {
                // Only downloads hand back the raw bytes, so only they can be compared whole.
                EXPECT_EQ(o.data, body);
            }
        } else {
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->domain, SystemNetWorkTools::errorDomain());
            EXPECT_EQ(o.error->code, qint64(ReplyGuard::TooLarge)) << o.error->message.toStdString();
            // A refused reply must give no partial data.
            EXPECT_TRUE(o.data.isNull());
        }
    }
}
