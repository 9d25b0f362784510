#include "api/client/APIToolBase.h"
#include "api/client/ApiConfig.h"
#include "api/client/BodyDecoder.h"
#include "api/client/FileTransferTools.h"
#include "api/client/MultipartTool.h"
#include "api/client/ReplyGuard.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/requests/BaseParam.h"
#include "platform/persistence/Settings.h"
#include "tests/api/ApiTestFrame.h"
#include "tests/api/ServerCall.h"
#include "tests/support/FloodReply.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <QtCore/QJsonValue>
#include <QtNetwork/QNetworkReply>

#include <optional>

// The client against a server that is broken or hostile: every call ends in
// exactly one clear outcome, a cut or undecodable body is never taken whole,
// and memory stays bounded by the reply limits.

namespace {

using Reply = LoopbackServer::Reply;

const QString kUploadPath = QStringLiteral("v155/question/questionSave.htm");
const QByteArray kOkJson = R"({"sysResp":{"code":"000000","msg":"ok"},"scoreCount":3})";

// The three ways the app meets a server.
using Way = ServerWay;
const Way kWays[] = {Way::Form, Way::Upload, Way::Download};

// The address sanitizer keeps freed blocks in a quarantine, which dwarfs a
// peak memory figure: the sanitized build runs the memory tests in an entry
// of their own with the quarantine off (tests/CMakeLists.txt).
::testing::AssertionResult peakMemoryMeasurable() {
    if (!kPeakMemorySanitized || qEnvironmentVariable("ASAN_OPTIONS").contains("quarantine_size_mb=0"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "under the address sanitizer this runs as ctest's api_memory entry, with the quarantine off";
}

const char* wayName(Way way) {
    switch (way) {
        case Way::Form:
            return "form call";
        case Way::Upload:
            return "question upload";
        case Way::Download:
            return "download";
    }
    return "";
}

using HostileOutcome = ServerOutcome;

QByteArray hostileHead(const QByteArray& status, const QByteArray& headers) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\n" + headers + "\r\n";
}

// The zlib stream of `bytes`, as a "deflate" body.
QByteArray hostileDeflate(const QByteArray& bytes) {
    return qCompress(bytes, 9).mid(4);
}

quint32 hostileCrc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// `bytes` as a "gzip" body: header, raw deflate data, CRC and size.
QByteArray hostileGzip(const QByteArray& bytes) {
    const QByteArray zlib = qCompress(bytes, 9).mid(4);
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out += zlib.mid(2, zlib.size() - 6);
    const quint32 crc = hostileCrc32(bytes);
    const quint32 size = quint32(bytes.size());
    for (int i = 0; i < 4; ++i) out += char((crc >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) out += char((size >> (8 * i)) & 0xff);
    return out;
}

// A body of `total` bytes made as the client reads.
std::function<QByteArray(qint64)> hostileFiller(qint64 total) {
    return [total](qint64 sent) {
        const qint64 n = qMin<qint64>(64 * 1024, total - sent);
        return n > 0 ? QByteArray(n, 'x') : QByteArray();
    };
}

// The same, in chunked framing, never ending.
QByteArray hostileEndlessChunk(qint64) {
    static const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'y') + "\r\n";
    return chunk;
}

class HostileServer : public ApiTestFrame {
protected:
    void SetUp() override {
        ApiTestFrame::SetUp();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        Settings::set(QStringLiteral("api.downloadHost"), server.baseUrl());
    }

    void serveEverywhere(const Reply& reply) {
        server.setReply(QStringLiteral("call.htm"), reply);
        server.setReply(kUploadPath, reply);
        server.setReply(FileTransferTools::roleFilePath(), reply);
    }

    // Form calls, the upload and the download alike.
    static void limitRepliesTo(qint64 bytes) {
        Settings::set(QStringLiteral("api.maxReplyBytes"), bytes);
        Settings::set(QStringLiteral("api.maxDownloadBytes"), bytes);
    }

    HostileOutcome run(Way way) { return callServerOnce(server, way); }

    // One call, and the peak memory it took as a multiple of `limit`
    // (negative when the system gives no figure, which the memory tests
    // take for a failure: the project runs where /proc tells), printed
    // with `what`.
    HostileOutcome runMeasured(Way way, qint64 limit, const std::string& what, double* ratio) {
        processPendingEvents();
        *ratio = -1;
        if (peakResidentKb() < 0 || !resetPeakResident()) return run(way);
        const qint64 base = peakResidentKb();
        HostileOutcome o = run(way);
        *ratio = double(peakResidentKb() - base) * 1024.0 / double(limit);
        std::printf("[ memory   ] %s: peak %.2f x the %lld MiB limit\n", what.c_str(), *ratio,
                    static_cast<long long>(limit >> 20));
        return o;
    }
};

}  // namespace

// Replies that must end as one failure of the transport, whichever way they
// come: the failure names what happened.
TEST_F(HostileServer, BrokenRepliesFailOnceWithAClearError) {
    const QByteArray body74 =
        QByteArray(R"({"sysResp":{"code":"000000","msg":"ok"},"scoreCount":3,"pad":"xxxxxxxxxx"})");
    ASSERT_EQ(body74.size(), 74);
    LoopbackServer other;
    other.setFallback([](const LoopbackServer::Request&) { return Reply::json(kOkJson); });

    auto raw = [](const QByteArray& bytes) {
        Reply r;
        r.raw = bytes;
        return r;
    };
    auto declared = [&](const QByteArray& length) {
        return raw(hostileHead("200 OK", "Content-Length: " + length + "\r\n") + body74);
    };
    Reply cutLength = Reply::json(kOkJson);
    cutLength.cutAfter = 20;
    Reply resetMidBody = cutLength;
    resetMidBody.resetAtEnd = true;
    Reply chunkedCut =
        raw(hostileHead("200 OK", "Transfer-Encoding: chunked\r\n") + "10\r\n" + kOkJson.left(16) + "\r\n");
    // A sound gzip header, then a block of a type that does not exist.
    Reply corruptGzip = Reply::json(hostileGzip(kOkJson).left(10) + QByteArray(30, '\xff'));
    corruptGzip.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    Reply tooLong = Reply::json(QByteArray(200 * 1024, ' ') + kOkJson);
    Reply tooLongUnannounced = Reply::json({});
    tooLongUnannounced.stream = hostileFiller(200 * 1024);
    Reply endless = raw(hostileHead("200 OK", "Transfer-Encoding: chunked\r\n"));
    endless.stream = hostileEndlessChunk;
    // Paced, so the pieces reach the guard one by one (a flood is its own
    // test, with the memory it takes).
    endless.streamPauseMs = 2;
    // 4 MiB of zeros in 4 KiB of deflate: past the limit once unpacked.
    Reply bomb = Reply::json(hostileDeflate(QByteArray(4 << 20, '\0')));
    bomb.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
    auto encoded = [](const QByteArray& body, const QByteArray& encoding) {
        Reply r = Reply::json(body);
        r.headers.append(qMakePair(QByteArray("Content-Encoding"), encoding));
        return r;
    };
    auto redirectTo = [](const QString& url, int status = 302) {
        Reply r = Reply::json({}, status);
        r.headers.append(qMakePair(QByteArray("Location"), QByteArray(url.toUtf8())));
        return r;
    };
    const QString otherPort = other.url(QStringLiteral("elsewhere"));
    const QString otherHost = QStringLiteral("http://localhost:%1/call.htm").arg(server.port());
    const QString otherScheme = QStringLiteral("https://127.0.0.1:%1/call.htm").arg(server.port());

    const qint64 closed = QNetworkReply::RemoteHostClosedError;
    struct Case {
        const char* what;
        Reply reply;
        qint64 code;
        const char* says;
    };
    const QList<Case> cases = {
        {"declares 30 GiB, sends 74 bytes", declared("32212254720"), ReplyGuard::TooLarge, "limit"},
        {"declares 64 GiB", declared("68719476736"), ReplyGuard::TooLarge, "limit"},
        {"declares 2^63-1", declared("9223372036854775807"), ReplyGuard::TooLarge, "limit"},
        {"fewer bytes than its length", cutLength, closed, "closed the connection"},
        {"reset in the middle of the body", resetMidBody, closed, "closed the connection"},
        {"chunked without its last chunk", chunkedCut, closed, "closed the connection"},
        {"corrupt gzip", corruptGzip, QNetworkReply::UnknownContentError, "decoded"},
        {"gzip stopping short, with a sound length", encoded(hostileGzip(kOkJson).left(25), "gzip"),
         QNetworkReply::UnknownContentError, "stops before its end"},
        {"deflate stopping short", encoded(hostileDeflate(kOkJson).chopped(3), "deflate"),
         QNetworkReply::UnknownContentError, "stops before its end"},
        {"bytes that are no gzip", encoded(QByteArray(40, 'Z'), "gzip"), QNetworkReply::UnknownContentError,
         "decoded"},
        {"an encoding never asked for", encoded(kOkJson, "br"), QNetworkReply::UnknownContentError,
         "not supported"},
        {"longer than the limit", tooLong, ReplyGuard::TooLarge, "limit"},
        {"longer than the limit, no length", tooLongUnannounced, ReplyGuard::TooLarge, "limit"},
        {"endless chunked reply", endless, ReplyGuard::TooLarge, "limit"},
        {"small body unpacking past the limit", bomb, ReplyGuard::TooLarge, "limit"},
        {"302 to another port", redirectTo(otherPort), ReplyGuard::RedirectRefused, "another server"},
        {"302 to another host name", redirectTo(otherHost), ReplyGuard::RedirectRefused, "another server"},
        {"301 to another scheme", redirectTo(otherScheme, 301), ReplyGuard::RedirectRefused,
         "another server"},
        {"reset before any reply", Reply::reset(), closed, "closed the connection"},
    };
    // Small limits, so a reply past them stays small too.
    Settings::set(QStringLiteral("api.maxReplyBytes"), 100 * 1024);
    Settings::set(QStringLiteral("api.maxDownloadBytes"), 150 * 1024);
    for (const Case& c : cases) {
        serveEverywhere(c.reply);
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string(c.what) + " / " + wayName(way));
            const HostileOutcome o = run(way);
            EXPECT_FALSE(o.accepted);
            if (!o.error) {
                ADD_FAILURE() << "no failure";
                continue;
            }
            EXPECT_EQ(o.error->domain, SystemNetWorkTools::errorDomain());
            EXPECT_EQ(o.error->code, c.code) << o.error->message.toStdString();
            if (c.says) {
                EXPECT_TRUE(o.error->message.contains(QLatin1String(c.says)))
                    << o.error->message.toStdString();
            }
            EXPECT_TRUE(o.data.isNull());
        }
    }
    // Nothing reached the other server, and nothing was sent twice.
    EXPECT_EQ(other.requestCount(), 0);
    EXPECT_EQ(server.requests(QStringLiteral("call.htm")).size(), cases.size());
    EXPECT_EQ(server.requests(kUploadPath).size(), cases.size());
}

// Only a 2xx is a downloaded file.
TEST_F(HostileServer, DownloadCompletesOnlyOnTwoHundreds) {
    auto raw = [](const QByteArray& bytes) {
        Reply r;
        r.raw = bytes;
        return r;
    };
    Reply noLocation = Reply::json("[]", 302);
    struct Case {
        const char* what;
        Reply reply;
        bool completes;
    };
    const QList<Case> cases = {
        {"200", Reply::json("[]"), true},
        {"204 without a body", Reply::json({}, 204), true},
        {"299, the last of the two hundreds", Reply::json("[]", 299), true},
        {"300, the first after them", Reply::json("[]", 300), false},
        {"399", Reply::text("[]", 399, "application/json"), false},
        {"302 without a location", noLocation, false},
        {"304", Reply::json({}, 304), false},
        {"a 1xx as the only reply", raw(hostileHead("150 Odd", "Content-Length: 2\r\n") + "[]"), false},
        {"status 000", raw(hostileHead("000 Zero", "Content-Length: 2\r\n") + "[]"), false},
        {"a status that is no number", raw(hostileHead("2x0 OK", "Content-Length: 2\r\n") + "[]"), false},
        {"no status line at all", raw("[]\r\n\r\n[]"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveEverywhere(c.reply);
        const HostileOutcome o = run(Way::Download);
        EXPECT_EQ(o.accepted, c.completes);
        if (c.completes) {
            EXPECT_FALSE(o.data.isNull());
        } else {
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->domain, SystemNetWorkTools::errorDomain());
            EXPECT_TRUE(o.data.isNull());
        }
    }
}

// A redirect to the same server is followed (as Qt does, a 302 as a GET);
// 307 and 308, which would send the body again, never are.
TEST_F(HostileServer, RedirectsStayOnTheSameServer) {
    const QByteArray roles = R"([{"id":"1","categoryId":"2","url":"u","name":"n"}])";
    server.setReply(QStringLiteral("target"), Reply::json(kOkJson));
    server.setReply(QStringLiteral("target-file"), Reply::json(roles));
    auto redirectTo = [&](const QString& path, int status) {
        Reply r = Reply::json(R"({"sysResp":{"code":"000000"}})", status);
        r.headers.append(qMakePair(QByteArray("Location"), QByteArray(server.url(path).toUtf8())));
        return r;
    };
    server.setReply(QStringLiteral("call.htm"), redirectTo(QStringLiteral("target"), 302));
    server.setReply(kUploadPath, redirectTo(QStringLiteral("target"), 302));
    server.setReply(FileTransferTools::roleFilePath(), redirectTo(QStringLiteral("target-file"), 302));
    for (const Way way : kWays) {
        SCOPED_TRACE(wayName(way));
        const HostileOutcome o = run(way);
        EXPECT_TRUE(o.accepted) << (o.error ? o.error->message.toStdString() : "");
        if (way == Way::Download) {
            EXPECT_EQ(o.data, roles);
        }
    }
    EXPECT_EQ(server.requests(QStringLiteral("target")).size(), 2);
    EXPECT_EQ(server.requests(QStringLiteral("target")).value(0).method, "GET");

    // The redirect's reply and the answer are both packed: Qt may give the
    // answer's header as "gzip, gzip"; only the answer's own counts.
    server.clearRequests();
    auto packed = [](Reply r) {
        r.body = hostileGzip(r.body);
        r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        return r;
    };
    server.setReply(QStringLiteral("packed-target"), packed(Reply::json(kOkJson)));
    server.setReply(QStringLiteral("packed-target-file"), packed(Reply::json(roles)));
    server.setReply(QStringLiteral("call.htm"), packed(redirectTo(QStringLiteral("packed-target"), 302)));
    server.setReply(kUploadPath, packed(redirectTo(QStringLiteral("packed-target"), 302)));
    server.setReply(FileTransferTools::roleFilePath(),
                    packed(redirectTo(QStringLiteral("packed-target-file"), 302)));
    for (const Way way : kWays) {
        SCOPED_TRACE(std::string("packed redirect / ") + wayName(way));
        const HostileOutcome o = run(way);
        EXPECT_TRUE(o.accepted) << (o.error ? o.error->message.toStdString() : "");
        if (way == Way::Download) {
            EXPECT_EQ(o.data, roles);
        }
    }

    // Only the answer's own head counts: the redirect's encoding and length
    // stay with it, and the answer's are judged as they would be without one.
    auto raw = [](const QByteArray& bytes) {
        Reply r;
        r.raw = bytes;
        return r;
    };
    Reply longRedirect = redirectTo(QStringLiteral("head-target"), 302);
    longRedirect.body = QByteArray(4000, ' ');
    const struct {
        const char* what;
        Reply redirect;
        Reply answer;
        std::optional<qint64> refused;
    } heads[] = {
        {"a packed redirect to a plain answer",
         packed(redirectTo(QStringLiteral("head-target"), 302)),
         Reply::json(kOkJson),
         {}},
        {"a plain redirect to a packed answer", longRedirect, packed(Reply::json(kOkJson)), {}},
        {"two lengths in the answer", longRedirect,
         raw(hostileHead("200 OK", "Content-Length: 10\r\nContent-Length: 56\r\n") + kOkJson),
         ReplyGuard::ConflictingLength},
    };
    for (const auto& head : heads) {
        serveEverywhere(head.redirect);
        server.setReply(QStringLiteral("head-target"), head.answer);
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string(head.what) + " / " + wayName(way));
            const HostileOutcome o = run(way);
            if (head.refused) {
                EXPECT_FALSE(o.accepted);
                ASSERT_TRUE(o.error);
                EXPECT_EQ(o.error->code, *head.refused);
            } else {
                EXPECT_TRUE(o.accepted) << (o.error ? o.error->message.toStdString() : "");
                if (way == Way::Download) {
                    EXPECT_EQ(o.data, kOkJson);
                }
            }
        }
    }

    for (const int status : {307, 308}) {
        SCOPED_TRACE(status);
        server.clearRequests();
        server.setReply(QStringLiteral("call.htm"), redirectTo(QStringLiteral("target"), status));
        server.setReply(kUploadPath, redirectTo(QStringLiteral("target"), status));
        server.setReply(FileTransferTools::roleFilePath(), redirectTo(QStringLiteral("target-file"), status));
        for (const Way way : kWays) {
            SCOPED_TRACE(wayName(way));
            const HostileOutcome o = run(way);
            EXPECT_FALSE(o.accepted);
            if (way != Way::Form) {
                ASSERT_TRUE(o.error);
                EXPECT_EQ(o.error->code, status);
            }
        }
        EXPECT_EQ(server.requests(QStringLiteral("target")).size(), 0);
        EXPECT_EQ(server.requests(QStringLiteral("target-file")).size(), 0);
    }
}

// The transport's failures say what happened, with the codes callers test.
TEST_F(HostileServer, TimeOutAndDroppedConnectionNameThemselves) {
    Settings::set(QStringLiteral("api.timeout"), 1);
    Settings::set(QStringLiteral("api.uploadTimeout"), 1);
    // Half a body, then a pause far past the time-out.
    Reply stalls = Reply::json(kOkJson);
    stalls.pieces = {kOkJson.left(10), kOkJson.mid(10)};
    stalls.pieceDelayMs = 2000;
    Reply toStalled = Reply::json({}, 302);
    toStalled.headers.append(
        qMakePair(QByteArray("Location"), server.url(QStringLiteral("stalled")).toUtf8()));
    const struct {
        const char* what;
        Reply reply;
        Reply stalled;
    } silences[] = {
        {"no answer at all", Reply::hang(), {}},
        // Qt's own transfer timer stops with the redirect's reply.
        {"no answer after a redirect", toStalled, Reply::hang()},
        {"half a body after a redirect", toStalled, stalls},
    };
    for (const auto& silence : silences) {
        serveEverywhere(silence.reply);
        server.setReply(QStringLiteral("stalled"), silence.stalled);
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string(silence.what) + " / " + wayName(way));
            const HostileOutcome o = run(way);
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->domain, SystemNetWorkTools::errorDomain());
            EXPECT_EQ(o.error->code, QNetworkReply::TimeoutError);
            EXPECT_EQ(o.error->message, QStringLiteral("no reply within 1 s"));
        }
    }
    serveEverywhere(Reply::close());
    for (const Way way : kWays) {
        SCOPED_TRACE(wayName(way));
        const HostileOutcome o = run(way);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code, QNetworkReply::RemoteHostClosedError);
        EXPECT_EQ(o.error->message, QStringLiteral("the server closed the connection"));
    }
}

// A call that ends without the server's answer says why, not a status the
// server never sent nor "Unknown error".
TEST_F(HostileServer, EndsWithoutAnAnswerSayWhy) {
    // Each path redirects to itself.
    auto loop = [&](const QString& path) {
        Reply r = Reply::json({}, 302);
        r.headers.append(qMakePair(QByteArray("Location"), server.url(path).toUtf8()));
        server.setReply(path, r);
    };
    loop(QStringLiteral("call.htm"));
    loop(kUploadPath);
    loop(FileTransferTools::roleFilePath());
    for (const Way way : kWays) {
        SCOPED_TRACE(std::string("redirect loop / ") + wayName(way));
        const HostileOutcome o = run(way);
        EXPECT_FALSE(o.accepted);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->domain, SystemNetWorkTools::errorDomain());
        EXPECT_EQ(o.error->code, QNetworkReply::TooManyRedirectsError);
        EXPECT_TRUE(o.error->message.startsWith(QLatin1String("too many redirects")))
            << o.error->message.toStdString();
    }

    // The server answers as soon as it has the request's head and hangs up
    // on the body: far more of it than the buffers on the way can hold.
    const QString bulky = QString(16 << 20, QLatin1Char('x'));
    const QString picture = sandbox.filePath(QStringLiteral("big.jpg"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(16 << 20, '\xff')), 16 << 20);
    }
    for (const QByteArray& status : {QByteArray("413 Payload Too Large"), QByteArray("200 OK")}) {
        Reply early;
        early.raw = "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(kOkJson.size()) + "\r\nConnection: close\r\n\r\n" + kOkJson;
        server.setReplyBeforeBody(QStringLiteral("call.htm"), early);
        server.setReplyBeforeBody(QStringLiteral("upload.htm"), early);
        for (const bool upload : {false, true}) {
            SCOPED_TRACE(status.toStdString() +
                         (upload ? " before the upload was read" : " before the form was read"));
            int answers = 0;
            std::optional<Error> error;
            auto fail = [&](const Error& e) {
                ++answers;
                error = e;
            };
            if (upload) {
                MultipartTool::POST(
                    server.url(QStringLiteral("upload.htm")), {{QStringLiteral("title"), "t"}}, picture,
                    QStringLiteral("big.jpg"), [&](const QJsonValue&) { ++answers; }, nullptr, fail);
            } else {
                SystemNetWorkTools::POST(
                    server.url(QStringLiteral("call.htm")), {{QStringLiteral("text"), bulky}},
                    [&](const QByteArray&) { ++answers; }, fail);
            }
            ASSERT_TRUE(waitUntil([&] { return answers > 0; }, 60000));
            ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
            ASSERT_TRUE(waitUntil([&] { return SystemNetWorkTools::requestsInFlight() == 0; }, 30000));
            processPendingEvents();
            EXPECT_EQ(answers, 1);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain, SystemNetWorkTools::errorDomain());
            EXPECT_EQ(error->code, QNetworkReply::RemoteHostClosedError);
            EXPECT_EQ(error->message,
                      QStringLiteral("the server closed the connection before the whole request was sent"));
        }
    }
}

// Replies whose reading Qt decides itself; what the client reports of them.
TEST_F(HostileServer, WhatQtDecidesIsPinned) {
    auto raw = [](const QByteArray& bytes) {
        Reply r;
        r.raw = bytes;
        return r;
    };
    // Qt joins the two headers into one value, which the client refuses.
    serveEverywhere(raw(hostileHead("200 OK", "Content-Length: 10\r\nContent-Length: 56\r\n") + kOkJson));
    for (const Way way : kWays) {
        SCOPED_TRACE(std::string("two lengths / ") + wayName(way));
        const HostileOutcome o = run(way);
        EXPECT_FALSE(o.accepted);
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code, ReplyGuard::ConflictingLength);
    }

    // Qt reads a chunk size that is no number, or one past 64 bits, as the
    // last chunk: the body ends there, with nothing to tell it from a sound
    // end. The form call and the upload find no record in what came; the
    // download completes with it.
    const struct {
        const char* what;
        QByteArray chunks;
        QByteArray download;
    } badSizes[] = {
        {"chunk size that is no number", "zz\r\n" + kOkJson + "\r\n0\r\n\r\n", ""},
        {"chunk size past 64 bits", "10000000000000010\r\n" + kOkJson + "\r\n0\r\n\r\n", ""},
        {"bad size after a first chunk",
         "10\r\n" + kOkJson.left(16) + "\r\nzz\r\n" + kOkJson.mid(16) + "\r\n0\r\n\r\n", kOkJson.left(16)},
    };
    for (const auto& bad : badSizes) {
        serveEverywhere(raw(hostileHead("200 OK", "Transfer-Encoding: chunked\r\n") + bad.chunks));
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string(bad.what) + " / " + wayName(way));
            const HostileOutcome o = run(way);
            if (way == Way::Download) {
                EXPECT_TRUE(o.accepted);
                EXPECT_EQ(o.data, bad.download);
            } else {
                EXPECT_FALSE(o.accepted);
            }
        }
    }

    // Qt takes an informational 103 as the final reply; its status makes it
    // a failure everywhere.
    serveEverywhere(raw(
        "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n" +
        hostileHead("200 OK", "Content-Length: " + QByteArray::number(kOkJson.size()) + "\r\n") + kOkJson));
    for (const Way way : kWays) {
        SCOPED_TRACE(std::string("103 / ") + wayName(way));
        const HostileOutcome o = run(way);
        EXPECT_FALSE(o.accepted);
        if (way != Way::Form) {
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->code, 103);
        }
    }

    // Under a high limit a body that unpacks a thousandfold is still
    // stopped; the client reports it undecoded.
    limitRepliesTo(64 << 20);
    Reply bomb = Reply::json(hostileGzip(QByteArray(24 << 20, '\0')));
    bomb.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    serveEverywhere(bomb);
    for (const Way way : kWays) {
        SCOPED_TRACE(std::string("gzip bomb / ") + wayName(way));
        const HostileOutcome o = run(way);
        EXPECT_FALSE(o.accepted);
        ASSERT_TRUE(o.error);
        EXPECT_TRUE(o.error->message.contains(QLatin1String("decoded"))) << o.error->message.toStdString();
    }
}

// Qt joins repeated headers into one value: lengths that differ conflict.
TEST(ReplyGuardLength, TwoLengthsConflict) {
    const struct {
        const char* header;
        qint64 length;
        bool conflict;
    } cases[] = {
        {"", -1, false},     {"29", 29, false}, {"29, 29", 29, false}, {"29, 50", -1, true},
        {"29, x", -1, true}, {"-1", -1, true},  {"x", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        bool conflict = false;
        EXPECT_EQ(ReplyGuard::declaredLength(QByteArray(c.header), &conflict), c.length);
        EXPECT_EQ(conflict, c.conflict);
    }
}

TEST(ApiConfig, ReplyLimitsComeFromSettings) {
    struct Case {
        const char* what;
        QVariant value;
        qint64 reply;
        qint64 download;
    };
    const Case cases[] = {
        {"default", QVariant(), 8 << 20, 64 << 20},
        {"a number", 4096, 4096, 4096},
        {"text", "65536", 65536, 65536},
        {"zero", 0, 8 << 20, 64 << 20},
        {"negative", -1, 8 << 20, 64 << 20},
        {"not a number", "lots", 8 << 20, 64 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::reset();
        if (c.value.isValid()) {
            Settings::set(QStringLiteral("api.maxReplyBytes"), c.value);
            Settings::set(QStringLiteral("api.maxDownloadBytes"), c.value);
        }
        EXPECT_EQ(ApiConfig::maxReplyBytes(), c.reply);
        EXPECT_EQ(ApiConfig::maxDownloadBytes(), c.download);
    }
    Settings::reset();
}

// Which Content-Encoding the client unpacks itself; anything else it cannot
// read.
TEST(BodyDecoder, UnpacksOnlyOneLayerOfGzipOrDeflate) {
    const struct {
        const char* header;
        bool decoder;
        bool unsupported;
    } cases[] = {
        {"", false, false},
        {"identity", false, false},
        {"gzip", true, false},
        {"x-gzip", true, false},
        {"GZip", true, false},
        {"deflate", true, false},
        {"gzip, identity", true, false},
        {"br", false, true},
        {"gzip, gzip", false, true},
        {"deflate, br", false, true},
        {"compress", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        bool unsupported = true;
        const auto decoder = BodyDecoder::forEncoding(QByteArray(c.header), &unsupported);
        EXPECT_EQ(decoder != nullptr, c.decoder);
        EXPECT_EQ(unsupported, c.unsupported);
    }
}

// Whole, in one piece or byte by byte, a packed body unpacks to its text;
// cut anywhere before its end it is incomplete; anything else is refused.
TEST(BodyDecoder, KnowsAWholeStreamFromACutOrBrokenOne) {
    const QByteArray text = "{\"sysResp\":{\"code\":\"000000\"},\"list\":[1,2,3,4,5,6,7,8,9]}";
    const QByteArray zlib = hostileDeflate(text);
    const QByteArray rawDeflate = zlib.mid(2, zlib.size() - 6);
    using O = BodyDecoder::Outcome;
    const struct {
        const char* what;
        const char* encoding;
        QByteArray packed;
        O outcome;
        bool complete;
        QByteArray unpacked;  // when the outcome is Ok
    } cases[] = {
        {"gzip", "gzip", hostileGzip(text), O::Ok, true, text},
        {"two gzip members", "gzip", hostileGzip("ab") + hostileGzip("cd"), O::Ok, true, "abcd"},
        {"deflate in zlib's wrapping", "deflate", zlib, O::Ok, true, text},
        {"bare deflate", "deflate", rawDeflate, O::Ok, true, text},
        {"no byte at all", "gzip", QByteArray(), O::Ok, true, ""},
        {"gzip without its checksum", "gzip", hostileGzip(text).chopped(8), O::Ok, false, text},
        {"deflate without its last byte", "deflate", zlib.chopped(1), O::Ok, false, text},
        {"one byte of deflate", "deflate", zlib.left(1), O::Ok, false, ""},
        {"not gzip at all", "gzip", QByteArray(40, 'Z'), O::Corrupt, false, {}},
        {"gzip, then bytes that are not", "gzip", hostileGzip(text) + "trailer", O::Corrupt, false, {}},
        {"deflate, then more bytes", "deflate", zlib + "x", O::Corrupt, false, {}},
        {"a gzip checksum that does not match",
         "gzip",
         hostileGzip(text).chopped(8) + QByteArray(8, '\0'),
         O::Corrupt,
         false,
         {}},
    };
    for (const auto& c : cases) {
        for (const bool bytewise : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bytewise ? ", byte by byte" : ", in one piece"));
            bool unsupported = false;
            const auto decoder = BodyDecoder::forEncoding(c.encoding, &unsupported);
            ASSERT_TRUE(decoder);
            QByteArray out;
            O outcome = O::Ok;
            if (bytewise) {
                for (qsizetype i = 0; i < c.packed.size() && outcome == O::Ok; ++i)
                    outcome = decoder->feed(c.packed.constData() + i, 1, out, 1 << 20);
            } else {
                outcome = decoder->feed(c.packed.constData(), c.packed.size(), out, 1 << 20);
            }
            EXPECT_EQ(outcome, c.outcome);
            EXPECT_EQ(decoder->complete(), c.complete);
            EXPECT_EQ(decoder->problem().isEmpty(), c.complete);
            if (c.outcome == O::Ok) {
                EXPECT_EQ(out, c.unpacked);
            }
        }
    }
}

// The limit holds for the unpacked bytes and the packed ones, and a small
// body that unpacks a thousandfold is refused past 10 MiB even under a
// higher limit.
TEST(BodyDecoder, HoldsToTheLimitAndRefusesBombs) {
    const struct {
        const char* what;
        QByteArray packed;
        qint64 limit;
        BodyDecoder::Outcome outcome;
    } cases[] = {
        {"unpacks to exactly the limit", hostileGzip(QByteArray(4096, 'a')), 4096, BodyDecoder::Outcome::Ok},
        {"unpacks one byte past the limit", hostileGzip(QByteArray(4097, 'a')), 4096,
         BodyDecoder::Outcome::TooLarge},
        {"packed bytes past the limit", hostileGzip(QByteArray(10, 'a')), 20, BodyDecoder::Outcome::TooLarge},
        {"12 MiB of zeros from 12 KiB", hostileGzip(QByteArray(12 << 20, '\0')), 64 << 20,
         BodyDecoder::Outcome::Bomb},
        {"9 MiB of zeros, below the check", hostileGzip(QByteArray(9 << 20, '\0')), 64 << 20,
         BodyDecoder::Outcome::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool unsupported = false;
        const auto decoder = BodyDecoder::forEncoding("gzip", &unsupported);
        QByteArray out;
        EXPECT_EQ(decoder->feed(c.packed.constData(), c.packed.size(), out, c.limit), c.outcome);
        EXPECT_LE(out.size(), c.limit);
        EXPECT_EQ(decoder->complete(), c.outcome == BodyDecoder::Outcome::Ok);
        // Nothing more is taken after a refusal.
        if (c.outcome != BodyDecoder::Outcome::Ok) {
            EXPECT_NE(decoder->feed("x", 1, out, c.limit), BodyDecoder::Outcome::Ok);
        }
    }
}

// A reply right at the limit costs about the limit in memory, not a multiple
// of it: the body is taken as it comes, never reserved from what the server
// declares, and read in place. (Endless replies are in the table above, under
// a small limit.)
TEST_F(HostileServer, MemoryStaysNearTheLimit) {
    // Run with the sanitizer's quarantine on, it could only mismeasure; the
    // api entry leaves it out.
    ASSERT_TRUE(peakMemoryMeasurable());
    constexpr qint64 kLimit = 48 << 20;
    limitRepliesTo(kLimit);
    Reply atLimit;
    atLimit.raw = hostileHead("200 OK", "Content-Length: " + QByteArray::number(kLimit) + "\r\n");
    atLimit.stream = hostileFiller(kLimit);
    // Paced, so the figure is the client's and not how far Qt's queue runs
    // behind a flood.
    atLimit.streamPauseMs = 1;
    struct Case {
        const char* what;
        Reply reply;
        Way way;
        bool completes;
    };
    const Case cases[] = {
        {"download at the limit", atLimit, Way::Download, true},
        {"form call at the limit", atLimit, Way::Form, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveEverywhere(c.reply);
        double ratio = 0;
        const HostileOutcome o = runMeasured(c.way, kLimit, c.what, &ratio);
        ASSERT_GE(ratio, 0) << "no peak memory figure: Linux's /proc/self/status and clear_refs are needed";
        EXPECT_EQ(o.accepted, c.completes);
        if (c.way == Way::Download) {
            EXPECT_EQ(o.error.has_value(), !c.completes);
        }
        if (c.completes) {
            EXPECT_EQ(o.data.size(), kLimit);
        }
        EXPECT_LT(ratio, 2.0);
    }
}

// An endless reply sent as fast as the loopback takes it is refused at the
// limit, every way, not when the time-out ends it: Qt's network thread may
// not read far ahead of the guard, which would queue the flood where no
// limit sees it. A redirect to the flood on the same server is held the
// same way.
TEST_F(HostileServer, AFloodIsRefusedAtTheLimitInLittleMemory) {
    ASSERT_TRUE(peakMemoryMeasurable());
    constexpr qint64 kLimit = 8 << 20;
    limitRepliesTo(kLimit);
    const FloodReply flood = floodReply(qint64(256) << 20);
    Reply toFlood = Reply::json({}, 302);
    toFlood.headers.append(qMakePair(QByteArray("Location"), server.url(QStringLiteral("flood")).toUtf8()));
    server.setReply(QStringLiteral("flood"), flood.reply);
    for (const bool redirected : {false, true}) {
        serveEverywhere(redirected ? toFlood : flood.reply);
        for (const Way way : kWays) {
            const std::string what =
                std::string("flood, ") + wayName(way) + (redirected ? ", redirected" : "");
            SCOPED_TRACE(what);
            double ratio = 0;
            const HostileOutcome o = runMeasured(way, kLimit, what, &ratio);
            ASSERT_GE(ratio, 0)
                << "no peak memory figure: Linux's /proc/self/status and clear_refs are needed";
            EXPECT_FALSE(o.accepted);
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->code, ReplyGuard::TooLarge) << o.error->message.toStdString();
            // A body of no announced length grows by copying: about twice the
            // limit at worst, a little more under the sanitizer's allocator.
            // Held by no read buffer, a flood took thirty times it.
            EXPECT_LT(ratio, 4.0);
            // What the server could send is the limit and the buffers on the way.
            EXPECT_LT(flood.sent->load(), kLimit + (qint64(16) << 20)) << "read far ahead of the limit";
        }
    }
}
