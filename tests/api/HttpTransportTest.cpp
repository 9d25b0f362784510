/*
 * Tests the HTTP client against a local loopback server: form-encoded POST bodies, GET queries,
 * how replies reach the success callback whatever their status, how transport failures reach the
 * failure callback exactly once, and the addresses and time-outs ApiConfig reads from Settings.
 * The fixture's post() sends one request and waits for its first callback. It then waits for the
 * server to finish and drains queued events, so a stray second callback would still be counted.
 * TearDown resets Settings, so a time-out or base URL set by one test never reaches the next. The
 * last tests cover the in-flight count and the holds that defer sending.
 */
#include "api/client/ApiConfig.h"
#include "api/client/HttpTool.h"
#include "api/client/SystemNetWorkTools.h"
#include "platform/persistence/Settings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtNetwork/QNetworkReply>
#include <algorithm>
#include <limits>

namespace {

// Counts the two callbacks separately, so a test can assert that exactly one of them ran once;
// json and error keep the last value delivered.
struct Outcome {
    int successes = 0;
    int failures = 0;
    QJsonValue json;
    QByteArray bytes;
    Error error;
};

class HttpTransport : public ::testing::Test {
protected:
    // Several tests set api.timeout or api.baseUrl, so resetting here makes each test start from
    // the defaults.
    void TearDown() override { Settings::reset(); }

    // The lambdas capture o by reference, which holds only because this function returns after
    // every wait has ended.
    Outcome post(const QString& path, const QVariantMap& params) {
        Outcome o;
        HttpTool::POST(
            server.url(path), params,
            [&o](const QJsonValue& v) {
                ++o.successes;
                o.json = v;
            },
            [&o](const Error& e) {
                ++o.failures;
                o.error = e;
            });
        // A single wait on the sum covers both the cases that succeed and the cases that fail; 30
        // s allows for a slow machine.
        EXPECT_TRUE(waitUntil([&] { return o.successes + o.failures > 0; }, 30000));
        // A second delivery would be on its way once the server is done.
        EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }));
        // Runs events still queued after the server finished, so a duplicate callback lands in o
        // before the caller checks the counts.
        processPendingEvents();
        return o;
    }

    LoopbackServer server;
};

}  // namespace

// Each case pairs the parameters with the fields the server decodes back and, where the bytes are
// pinned, the exact body. For example, true becomes "IOS=1" and false becomes "flag=0". "id" comes
// before "v" in the body, and unreserved characters such as -_~. pass unencoded.
TEST_F(HttpTransport, FormBodyTable) {
    server.setReply("form.htm", LoopbackServer::Reply::json(R"({"ok":1})"));
    struct Case {
        const char* what;
        QVariantMap params;
        QMap<QString, QString> fields;  // as the server decodes them
        QByteArray exactBody;           // when the bytes are fixed
    };
    const Case cases[] = {
        {"text with & and an integer", {{"a", "x&y"}, {"b", qint64(1)}}, {{"a", "x&y"}, {"b", "1"}}, {}},
        {"IOS alone", {{"IOS", true}}, {{"IOS", "1"}}, "IOS=1"},
        {"a NO", {{"flag", false}}, {{"flag", "0"}}, "flag=0"},
        {"plain text goes byte for byte",
         {{"v", "1.6.3"}, {"id", "abc-_~9"}},
         {{"v", "1.6.3"}, {"id", "abc-_~9"}},
         "id=abc-_~9&v=1.6.3"},
        {"characters that would cut or add fields",
         {{"q", "a=b+c%d\ne f"}, {"k&=", "v"}},
         {{"q", "a=b+c%d\ne f"}, {"k&=", "v"}},
         {}},
        {"UTF-8 text",
         {{"answer", QString::fromUtf8("你好の脑洞")}},
         {{"answer", QString::fromUtf8("你好の脑洞")}},
         "answer=%E4%BD%A0%E5%A5%BD%E3%81%AE%E8%84%91%E6%B4%9E"},
        {"numbers",
         {{"n", qint64(-3)}, {"u", quint64(18446744073709551615ull)}, {"d", 1.5}},
         {{"n", "-3"}, {"u", "18446744073709551615"}, {"d", "1.5"}},
         {}},
        {"empty value", {{"e", ""}}, {{"e", ""}}, "e="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the log, so requests[0] below is this case's request and not an earlier one's.
        server.clearRequests();
        const Outcome o = post("form.htm", c.params);
        EXPECT_EQ(o.successes, 1);
        EXPECT_EQ(o.failures, 0);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        const auto& r = requests[0];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/form.htm");
        EXPECT_EQ(r.form(), c.fields);
        // Decoding into a map would hide a repeated or extra pair, so the raw pair count must also
        // match.
        EXPECT_EQ(r.formPairs().size(), c.fields.size());
        // A trailing '&' would mean an empty field had been appended after the last real one.
        EXPECT_FALSE(r.body.endsWith('&'));
        // A default-constructed {} is null and skips the byte check. "e=" is not null, so that
        // case is still compared.
        if (!c.exactBody.isNull()) {
            EXPECT_EQ(r.body, c.exactBody);
        }
        EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    }
}

// An empty dictionary still sends a POST, but with no body and no form Content-Type;
// Content-Length may be absent or "0".
TEST_F(HttpTransport, NoBodyForAnEmptyDictionary) {
    server.setReply("empty.htm", LoopbackServer::Reply::json("{}"));
    const Outcome o = post("empty.htm", {});
    EXPECT_EQ(o.successes, 1);
    const auto r = server.requests().value(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_TRUE(r.header("Content-Type").isNull());
    EXPECT_TRUE(r.header("Content-Length").isNull() || r.header("Content-Length") == "0");
}

// Status never picks the callback: 400, 404 and 500 all reach success. The value is the parsed
// object or array, or Undefined when the body is empty, truncated, HTML or a bare number such as
// 123.
TEST_F(HttpTransport, RepliesReachSuccessWhateverTheirStatus) {
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        QJsonValue expected;
    };
    const Case cases[] = {
        {"an object", LoopbackServer::Reply::json(R"({"a":1})"), QJsonObject{{"a", 1}}},
        {"a top-level array", LoopbackServer::Reply::json(R"([1,{"b":2}])"),
         QJsonArray{1, QJsonObject{{"b", 2}}}},
        {"500 with an HTML page", LoopbackServer::Reply::text("<html><body>boom</body></html>", 500),
         QJsonValue(QJsonValue::Undefined)},
        {"404 with JSON", LoopbackServer::Reply::json(R"({"x":true})", 404), QJsonObject{{"x", true}}},
        // The first status of the error range is an answer too, not a transport failure.
        {"400 with JSON", LoopbackServer::Reply::json(R"({"y":2})", 400), QJsonObject{{"y", 2}}},
        {"an empty body", LoopbackServer::Reply::json(""), QJsonValue(QJsonValue::Undefined)},
        {"a bare number", LoopbackServer::Reply::json("123"), QJsonValue(QJsonValue::Undefined)},
        {"truncated JSON", LoopbackServer::Reply::json(R"({"a":)"), QJsonValue(QJsonValue::Undefined)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply("r.htm", c.reply);
        const Outcome o = post("r.htm", {{"k", "v"}});
        EXPECT_EQ(o.successes, 1);
        EXPECT_EQ(o.failures, 0);
        EXPECT_EQ(o.json, c.expected);
    }
}

// Each reply is numbered and marked cacheable for an hour. A cached answer to the second POST
// would read n=1 again, and the server would log only one request.
TEST_F(HttpTransport, PostsAreNeverAnsweredFromACache) {
    int served = 0;
    std::mutex m;
    server.setHandler("same.htm", [&](const LoopbackServer::Request&) {
        std::lock_guard lock(m);
        auto r = LoopbackServer::Reply::json("{\"n\":" + QByteArray::number(++served) + "}");
        r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
        return r;
    });
    EXPECT_EQ(post("same.htm", {{"a", "1"}}).json.toObject().value("n").toInt(), 1);
    EXPECT_EQ(post("same.htm", {{"a", "1"}}).json.toObject().value("n").toInt(), 2);
    EXPECT_EQ(server.requests("same.htm").size(), 2);
}

// Four different failures (refused, hung, closed, malformed URL) must each call failure exactly
// once, with the network error domain and a nonzero code.
TEST_F(HttpTransport, TransportFailuresReachFailureOnce) {
    const quint16 closedPort = LoopbackServer::closedPort();
    // The refused case needs a real port with nothing listening on it, so a 0 stops the test.
    ASSERT_NE(closedPort, 0);
    server.setReply("hang.htm", LoopbackServer::Reply::hang());
    server.setReply("close.htm", LoopbackServer::Reply::close());
    // The 30 s time-out made short, yet long enough for a loaded machine to
    // get the request to the server first.
    Settings::set("api.timeout", 2.0);

    struct Case {
        const char* what;
        QString url;
    };
    const Case cases[] = {
        {"refused", QStringLiteral("http://127.0.0.1:%1/x.htm").arg(closedPort)},
        {"time-out", server.url("hang.htm")},
        {"connection closed", server.url("close.htm")},
        {"not a URL", QStringLiteral("nonsense:/x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o;
        HttpTool::POST(
            c.url, {{"a", "1"}}, [&o](const QJsonValue&) { ++o.successes; },
            [&o](const Error& e) {
                ++o.failures;
                o.error = e;
            });
        EXPECT_TRUE(waitUntil([&] { return o.failures + o.successes > 0; }, 30000));
        // The hung request stays open on the server until it is handled, so this waits for it
        // before counting callbacks.
        EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }));
        processPendingEvents();
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(o.successes, 0);
        EXPECT_EQ(o.error.domain, SystemNetWorkTools::errorDomain());
        EXPECT_NE(o.error.code, 0);
    }
    // Nothing was retried.
    EXPECT_EQ(server.requests("hang.htm").size(), 1);
}

// With a 1 s time-out on a reply that never comes, the code must be TimeoutError itself, not some
// other abort code.
TEST_F(HttpTransport, TimeOutNamesItself) {
    server.setReply("hang.htm", LoopbackServer::Reply::hang());
    Settings::set("api.timeout", 1.0);
    const Outcome o = post("hang.htm", {});
    EXPECT_EQ(o.failures, 1);
    // However Qt words the aborted transfer, the client reports a time-out.
    EXPECT_EQ(o.error.code, QNetworkReply::TimeoutError);
}

// The failure callback is nullptr here, so this also shows that a GET accepts a missing failure
// callback.
TEST_F(HttpTransport, GetSendsTheFieldsInTheQuery) {
    server.setReply("get.htm", LoopbackServer::Reply::json(R"({"g":1})"));
    int successes = 0;
    HttpTool::GET(
        server.url("get.htm"), {{"a", "x y"}, {"b", qint64(2)}, {"k&=", "v"}},
        [&](const QJsonValue& v) {
            ++successes;
            EXPECT_EQ(v.toObject().value("g").toInt(), 1);
        },
        nullptr);
    ASSERT_TRUE(waitUntil([&] { return successes > 0; }));
    const auto r = server.requests().value(0);
    EXPECT_EQ(r.method, "GET");
    // Keys are encoded as values are: neither can add a field.
    EXPECT_EQ(r.query, "&a=x%20y&b=2&k%26%3D=v");
    EXPECT_TRUE(r.body.isEmpty());
}

TEST(ApiConfig, AddressesComeFromSettings) {
    struct Case {
        const char* what;
        QVariant base;
        QString path;
        QString url;
    };
    const Case cases[] = {
        {"default", QVariant(), "v163/answer/saveAnswer.htm",
         "http://127.0.0.1:8080/v163/answer/saveAnswer.htm"},
        {"https", "https://api.example.org", "v1/a.htm", "https://api.example.org/v1/a.htm"},
        {"trailing slash and leading slash", "https://api.example.org:8443/", "/a.htm",
         "https://api.example.org:8443/a.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::reset();
        if (c.base.isValid()) Settings::set("api.baseUrl", c.base);
        EXPECT_EQ(ApiConfig::urlFor(c.path), c.url);
    }
    Settings::reset();
    EXPECT_EQ(ApiConfig::downloadUrlFor("roleFile"), "http://127.0.0.1:8080/roleFile");
    Settings::set("api.downloadHost", "https://files.example.org/");
    EXPECT_EQ(ApiConfig::downloadUrlFor("roleFile"), "https://files.example.org/roleFile");
    EXPECT_EQ(ApiConfig::timeoutSeconds(), 30.0);
    Settings::set("api.timeout", "2.5");
    EXPECT_EQ(ApiConfig::timeoutSeconds(), 2.5);
    Settings::reset();
}

// The upload time-out reads only api.uploadTimeout. Zero, negative and non-numeric values fall
// back to 60 s, while api.timeout stays at 7 throughout.
TEST(ApiConfig, UploadTimeOutIsItsOwnSetting) {
    struct Case {
        const char* what;
        QVariant value;
        double seconds;
    };
    const Case cases[] = {
        {"default", QVariant(), 60.0}, {"a number", 90, 90.0},
        {"text", "2.5", 2.5},          {"zero", 0, 60.0},
        {"negative", -5, 60.0},        {"not a number", "soon", 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::reset();
        Settings::set("api.timeout", 7);  // never read for the upload
        if (c.value.isValid()) Settings::set("api.uploadTimeout", c.value);
        EXPECT_EQ(ApiConfig::uploadTimeoutSeconds(), c.seconds);
        EXPECT_EQ(ApiConfig::timeoutSeconds(), 7.0);
    }
    Settings::reset();
}

// The time-outs go to the request in milliseconds to the nearest, held to
// what a request takes.
TEST(ApiConfig, TimeOutsBecomeMillisecondsToTheNearest) {
    // Rounding examples: 2.0006 s is 2000.6 ms, which rounds to 2001; 2.0004 s rounds to 2000.
    // 1e12 s is clamped to INT_MAX, and 0.0001 s, which would round to 0 ms, is held at 1.
    const struct {
        QVariant seconds;
        int ms;
    } cases[] = {
        {QVariant(), -1},  // the default: 30 s, 60 s for the upload
        {2.5, 2500},
        {"1.001", 1001},  // 1.001 x 1000 is a hair under 1001 in binary
        {"2.0006", 2001},
        {"2.0004", 2000},
        {0.0001, 1},  // never 0, which would mean none
        {1e12, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds.toString().toStdString());
        Settings::reset();
        if (c.seconds.isValid()) {
            Settings::set("api.timeout", c.seconds);
            Settings::set("api.uploadTimeout", c.seconds);
        }
        // A negative ms marks the unset case, where the two calls have different defaults.
        EXPECT_EQ(ApiConfig::timeoutMilliseconds(), c.ms < 0 ? 30000 : c.ms);
        EXPECT_EQ(ApiConfig::uploadTimeoutMilliseconds(), c.ms < 0 ? 60000 : c.ms);
    }
    Settings::reset();
}

// Tests wait on this count to know that no reply is still to arrive.
TEST_F(HttpTransport, RequestsInFlightCountUntilTheCallbacksHaveRun) {
    server.setReply("ok.htm", LoopbackServer::Reply::json(R"({"ok":1})"));
    server.setReply("gone.htm", LoopbackServer::Reply::close());
    ASSERT_EQ(SystemNetWorkTools::requestsInFlight(), 0);
    int calls = 0;
    int inFlightDuringCallback = -1;
    // One generic lambda serves as both the success callback and the failure callback.
    const auto count = [&](const auto&) {
        ++calls;
        inFlightDuringCallback = std::max(inFlightDuringCallback, SystemNetWorkTools::requestsInFlight());
    };
    HttpTool::POST(server.url("ok.htm"), {{"a", "1"}}, count, count);
    HttpTool::GET(server.url("ok.htm"), {}, count, count);
    HttpTool::POST(server.url("gone.htm"), {}, count, count);
    EXPECT_EQ(SystemNetWorkTools::requestsInFlight(), 3);
    EXPECT_TRUE(waitUntil([&] { return SystemNetWorkTools::requestsInFlight() == 0; }, 30000));
    // Zero comes only after every callback: answered, failed or not.
    EXPECT_EQ(calls, 3);
    EXPECT_GE(inFlightDuringCallback, 1);
}

// A launch holds its requests until its first frame is drawn.
TEST_F(HttpTransport, HeldRequestsGoOutInOrderWhenTheLastHoldGoes) {
    server.setReply("ok.htm", LoopbackServer::Reply::json(R"({"ok":1})"));
    QStringList answered;
    const auto note = [&](const QString& what) {
        return [&answered, what](const auto&) { answered << what; };
    };
    auto outer = SystemNetWorkTools::holdRequests();
    auto inner = SystemNetWorkTools::holdRequests();
    HttpTool::POST(server.url("ok.htm"), {{"n", "1"}}, note("1"), note("1 failed"));
    HttpTool::GET(server.url("ok.htm"), {{"n", "2"}}, note("2"), note("2 failed"));
    SystemNetWorkTools::Download(server.url("ok.htm"), {{"n", "3"}}, nullptr,
                                 [&](const QByteArray&, const std::optional<Error>& error, bool) {
                                     answered << (error ? "3 failed" : "3");
                                 });
    EXPECT_EQ(SystemNetWorkTools::requestsHeld(), 3);
    // Held requests already count as in flight, so waiting for zero also covers requests that were
    // never sent.
    EXPECT_EQ(SystemNetWorkTools::requestsInFlight(), 3) << "held requests are still to be answered";
    inner.reset();
    // Gives any wrongly released request a chance to reach the server before the empty log is
    // checked.
    processPendingEvents();
    EXPECT_TRUE(server.requests().isEmpty()) << "one hold is still kept";
    EXPECT_EQ(SystemNetWorkTools::requestsHeld(), 3);

    outer.reset();
    EXPECT_EQ(SystemNetWorkTools::requestsHeld(), 0);
    // A request made after the hold goes straight out, behind the held ones.
    HttpTool::POST(server.url("ok.htm"), {{"n", "4"}}, note("4"), note("4 failed"));
    EXPECT_TRUE(waitUntil([&] { return SystemNetWorkTools::requestsInFlight() == 0; }, 30000));
    // Sorting removes arrival order, which parallel connections do not keep.
    answered.sort();
    EXPECT_EQ(answered, QStringList({"1", "2", "3", "4"}));
    // Sent in order; over parallel connections they may arrive in any.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    // Each n marker must occur in exactly one request: in the target for the GET and the Download,
    // or in the body for the POSTs.
    for (const QByteArray n : {"n=1", "n=2", "n=3", "n=4"})
        EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                                [&](const auto& r) { return r.target.contains(n) || r.body.contains(n); }),
                  1)
            << n.constData();
}
