/*
 * Runs APIToolBase::POST end to end against a LoopbackServer. It checks how a record becomes a
 * form body and how a reply body becomes a result record. It also checks which replies reach the
 * success callback with a failing or unreadable result and which reach the failure callback, that
 * a dropped POST is sent only once, and which analytics events a call leaves. Every test goes
 * through ApiFrame::call, which posts, waits for the first callback, then waits for the server to
 * finish and drains pending events before handing back counts. A second delivery would therefore
 * show as a count of two. Time is the frame's virtual clock, and events come from the analytics
 * log ApiTestFrame keeps in its sandbox.
 */
#include "api/client/APIToolBase.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"
#include "api/replies/SysResponse.h"
#include "api/requests/PageParam.h"
#include "platform/foundation/AppVersion.h"
#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"
#include "tests/api/ApiTestFrame.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <iterator>

namespace {

// Paging record with one field of each kind the form encoder meets here: text, an unsigned number
// and a flag. The first test shows how each of them goes out, including the text left unset.
class ListParam : public PageParam {
    ZEPH_RECORD(ListParam)
public:
    QString userid;
    QString searchTitle;
    quint64 tag = 0;
    bool invitation = false;
};

// Reply row. id is text, so the first test's numeric id 2 must come back as the text "2".
class Item : public Record {
    ZEPH_RECORD(Item)
public:
    QString id;
    QString title;
};

// Reply carrying the row list and the paging block, next to what MessageResult itself decodes,
// such as the status behind success().
class ListResult : public MessageResult {
    ZEPH_RECORD(ListResult)
public:
    QList<std::shared_ptr<Item>> data;
    std::shared_ptr<PageResult> page;
};

}  // namespace

// Field lists of the three records, each given after its base class; the tests below rely on
// exactly these names appearing in the form and being read back from replies.
ZEPH_RECORD_FIELDS(ListParam, PageParam, ZF(userid), ZF(searchTitle), ZF(tag), ZF(invitation))
ZEPH_RECORD_FIELDS(Item, Record, ZF(id), ZF(title))
ZEPH_RECORD_FIELDS(ListResult, MessageResult, ZF(data), ZF(page))

namespace {

// Event names APIToolBase writes: kSlow for a call that took too long, kFailed for one that failed
// at the HTTP or network level.
const char* kSlow = "RequestTimeIntervalEventCount";
const char* kFailed = "RequestFailureEventCount";

class ApiFrame : public ApiTestFrame {
protected:
    // Counts rather than flags, so that a callback delivered twice, or both callbacks for one
    // call, fails the test.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::shared_ptr<ListResult> result;
        Error error;
    };

    // Calls and waits; `inSuccess` / `inFailure` run inside the callbacks.
    Outcome call(const QString& url, const BaseParam* param, std::function<void()> inSuccess = {},
                 std::function<void()> inFailure = {}) {
        // The callbacks hold o by reference. The waits below keep this frame alive until every
        // delivery, late ones included, has landed.
        Outcome o;
        APIToolBase::POST<ListResult>(
            url, param,
            [&o, inSuccess](const std::shared_ptr<ListResult>& r) {
                ++o.successes;
                o.result = r;
                if (inSuccess) inSuccess();
            },
            [&o, inFailure](const Error& e) {
                ++o.failures;
                o.error = e;
                if (inFailure) inFailure();
            });
        // Up to 30 seconds for either callback. The hanging-server test needs the client's own
        // timeout to fire inside this window.
        EXPECT_TRUE(waitUntil([&] { return o.successes + o.failures > 0; }, 30000));
        // A second delivery would be on its way once the server is done.
        EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }));
        // Delivers anything still queued, such as a duplicate callback, before o is copied out.
        processPendingEvents();
        return o;
    }
};

}  // namespace

TEST_F(ApiFrame, RecordGoesOutAndReplyComesBackAsRecords) {
    // The rows mix a text id and a numeric one; both decode into the text field, and the nested
    // page block becomes a PageResult with count 3.
    server.setReply("list.htm", LoopbackServer::Reply::json(R"({
        "sysResp": {"code": "000000", "msg": "ok"},
        "data": [{"id": "1", "title": "Saber"}, {"id": 2, "title": "Rin"}],
        "page": {"num": 1, "size": 30, "count": 3}
    })"));
    auto param = std::make_shared<ListParam>();
    param->userid = "u1";
    // A page number set once goes out under two names, str_num and strNum, as the expected form
    // below shows.
    param->setStr_num(2);
    const Outcome o = call(server.url("list.htm"), param.get());
    ASSERT_EQ(o.successes, 1);
    ASSERT_TRUE(o.result);
    EXPECT_TRUE(o.result->success());
    ASSERT_EQ(o.result->data.size(), 2);
    EXPECT_EQ(o.result->data[1]->id, "2");
    EXPECT_EQ(o.result->page->count, 3);

    // Besides the record's own fields, the form carries common ones (IOS, scoreCount, version) and
    // each paging field under two or three spellings. The page size of 30 is a default the test
    // never sets; the false flag and the zero tag both go out as "0".
    const QMap<QString, QString> expected{
        {"userid", "u1"},  {"tag", "0"},          {"invitation", "0"},
        {"IOS", "1"},      {"scoreCount", "0"},   {"version", AppVersion::shortVersion()},
        {"str_num", "2"},  {"strNum", "2"},       {"str_size", "30"},
        {"strSize", "30"}, {"str_roleSize", "30"}};
    EXPECT_EQ(server.requests().value(0).form(), expected);  // searchTitle unset: left out
    // A fast, successful call logs no event at all.
    EXPECT_TRUE(analytics->events().isEmpty());
}

TEST_F(ApiFrame, NoRecordSendsNoBody) {
    server.setReply("rank.htm", LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"));
    // A null record sends an empty body, not even the common fields.
    EXPECT_TRUE(call(server.url("rank.htm"), nullptr).result->success());
    EXPECT_TRUE(server.requests().value(0).body.isEmpty());
}

TEST_F(ApiFrame, UndecodableRepliesGiveEmptyRecordsThatFail) {
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
    };
    // Three ways a reply fails to give a list: an HTTP error page, a JSON array where an object
    // belongs, and a readable reply with another code. Each still reaches the success callback
    // exactly once, with an empty list and success() false.
    const Case cases[] = {
        {"500 with HTML", LoopbackServer::Reply::text("<html>error</html>", 500)},
        {"top-level array", LoopbackServer::Reply::json(R"([{"sysResp":{"code":"000000"}}])")},
        {"another code", LoopbackServer::Reply::json(R"({"sysResp":{"code":"000001","msg":"busy"}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply("x.htm", c.reply);
        const Outcome o = call(server.url("x.htm"), BaseParam::param().get());
        EXPECT_EQ(o.successes, 1);
        EXPECT_EQ(o.failures, 0);
        ASSERT_TRUE(o.result);
        EXPECT_FALSE(o.result->success());
        EXPECT_TRUE(o.result->data.isEmpty());
    }
    // One request per case: a failing reply is not sent again.
    EXPECT_EQ(server.requests().size(), 3);  // nothing retried
}

// A reply the client cannot read as its record still comes to success, but
// marked, so that a screen takes it for a failed call and not for an empty
// answer; one it can read is not, whatever its result code.
TEST_F(ApiFrame, RepliesTheClientCannotReadAreMarked) {
    using Reply = LoopbackServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
        bool readable;
        bool success;
    };
    // readable() tells whether the whole body fitted the record's shape. success() needs a 2xx
    // status, a parsable object and the success code. Missing or null list and page blocks still
    // count as readable. A wrong shape under an object whose status was read, as in the last four
    // cases, is unreadable yet successful. A 500, an HTML page or cut JSON fails both, even when
    // the body claims success.
    const Case cases[] = {
        {"a page", Reply::json(R"({"sysResp":{"code":"000000"},"data":[{"id":"1"}],"page":{"size":30}})"),
         true, true},
        {"no data", Reply::json(R"({"sysResp":{"code":"000000"}})"), true, true},
        {"null data", Reply::json(R"({"sysResp":{"code":"000000"},"data":null,"page":null})"), true, true},
        {"another code", Reply::json(R"({"sysResp":{"code":"000001","msg":"busy"}})"), true, false},
        {"an HTML page", Reply::text("<html><body>服务器维护中</body></html>"), false, false},
        {"a 500", Reply::text("Internal Server Error", 500, "text/plain"), false, false},
        {"a 500 claiming success", Reply::json(R"({"sysResp":{"code":"000000"}})", 500), false, false},
        {"cut JSON", Reply::json(R"({"sysResp":{"code":"000000"},"data":[{"id":"1"})"), false, false},
        {"a top-level array", Reply::json(R"([{"sysResp":{"code":"000000"}}])"), false, false},
        {"an object for the list", Reply::json(R"({"sysResp":{"code":"000000"},"data":{"id":"1"}})"), false,
         true},
        {"text for the list", Reply::json(R"({"sysResp":{"code":"000000"},"data":"1"})"), false, true},
        {"an array for the page block",
         Reply::json(R"({"sysResp":{"code":"000000"},"data":[],"page":[{"size":30}]})"), false, true},
        {"an object for a row's text",
         Reply::json(R"({"sysResp":{"code":"000000"},"data":[{"id":{"v":1}}]})"), false, true},
    };
    // Every case reaches the success callback and none the failure one; only the two flags vary.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply("read.htm", c.reply);
        const Outcome o = call(server.url("read.htm"), BaseParam::param().get());
        EXPECT_EQ(o.failures, 0);
        ASSERT_EQ(o.successes, 1);
        ASSERT_TRUE(o.result);
        EXPECT_EQ(o.result->readable(), c.readable);
        EXPECT_EQ(o.result->success(), c.success);
    }
    // Only decoding clears the flag; a record built in code starts out readable.
    EXPECT_TRUE(std::make_shared<ListResult>()->readable()) << "a record made in code";
}

TEST_F(ApiFrame, OnlyATwoHundredIsASuccessWhateverTheBodyClaims) {
    const QByteArray claim = R"({"sysResp":{"code":"000000","msg":"ok"},"data":[{"id":"1"}]})";
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        bool success;
        bool httpError;  // reported as a failed call
    };
    // The same body claiming success is served under each status, and it is read only for 2xx. 204
    // has no body, so it is no success, yet it is not a failed call either. From 300 on, each
    // status leaves one kFailed event naming the URL, and the list stays empty.
    const Case cases[] = {
        {"200", LoopbackServer::Reply::json(claim, 200), true, false},
        {"204 without a body", LoopbackServer::Reply::json("", 204), false, false},
        {"299, the last of the successes", LoopbackServer::Reply::json(claim, 299), true, false},
        {"300, the first after them", LoopbackServer::Reply::json(claim, 300), false, true},
        {"301 without a location", LoopbackServer::Reply::json(claim, 301), false, true},
        {"400, the first error status", LoopbackServer::Reply::json(claim, 400), false, true},
        {"404", LoopbackServer::Reply::json(claim, 404), false, true},
        {"500", LoopbackServer::Reply::json(claim, 500), false, true},
        {"503", LoopbackServer::Reply::json(claim, 503), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the log so each case counts only its own events.
        QFile::remove(analytics->path());
        server.setReply("claim.htm", c.reply);
        const QString url = server.url("claim.htm");
        const Outcome o = call(url, BaseParam::param().get());
        EXPECT_EQ(o.failures, 0);
        ASSERT_EQ(o.successes, 1);
        ASSERT_TRUE(o.result);
        EXPECT_EQ(o.result->success(), c.success);
        EXPECT_EQ(o.result->data.size(), c.success ? 1 : 0);  // an error's body is not read
        const auto failed = analytics->events(kFailed);
        ASSERT_EQ(failed.size(), c.httpError ? 1 : 0);
        if (c.httpError) {
            EXPECT_EQ(failed[0].attributes.value("url").toString(), url);
        }
    }
    // One request per case: a 3xx is not followed and no error status is retried.
    EXPECT_EQ(server.requests("claim.htm").size(), qsizetype(std::size(cases)));
}

TEST_F(ApiFrame, APostReachesTheServerOnceWhenTheConnectionDropsUnanswered) {
    using Reply = LoopbackServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
        bool keptAlive;  // an answered call first leaves an idle connection to reuse
        int alongside;   // answered calls in flight at the same time
        bool withBody = true;
    };
    // A POST whose connection closes or resets after the server read it must reach the failure
    // callback once, in the network error domain, and must not be sent again. The cases vary
    // whether an idle kept-alive connection is reused, whether other calls share the connections,
    // and whether the request has a body.
    const Case cases[] = {
        {"reset after reading the request", Reply::reset(), false, 0},
        {"orderly close after reading the request", Reply::close(), false, 0},
        {"reset on a kept-alive connection", Reply::reset(), true, 0},
        {"close on a kept-alive connection", Reply::close(), true, 0},
        {"close amid other calls", Reply::close(), true, 2},
        {"close amid more calls than connections", Reply::close(), false, 8},
        // Nothing to read, so nothing for Qt to fail to rewind.
        {"close, no body", Reply::close(), false, 0, false},
        {"reset, no body", Reply::reset(), false, 0, false},
        {"close on a kept-alive connection, no body", Reply::close(), true, 0, false},
    };
    server.setReply("other.htm", Reply::json(R"({"sysResp":{"code":"000000"}})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The warm-up call leaves an open connection that the next request may go out on.
        if (c.keptAlive) {
            ASSERT_EQ(call(server.url("other.htm"), nullptr).successes, 1);
        }
        // Forgets the warm-up request so the counts below see only this case.
        server.clearRequests();
        server.setReply("save.htm", c.reply);
        int othersDone = 0;
        // Extra calls to the answering path, in flight with the dropped one; each counts as done
        // on either callback.
        for (int i = 0; i < c.alongside; ++i)
            APIToolBase::POST<ListResult>(
                server.url("other.htm"), BaseParam::param().get(),
                [&](const std::shared_ptr<ListResult>&) { ++othersDone; },
                [&](const Error&) { ++othersDone; });
        const Outcome o = call(server.url("save.htm"), c.withBody ? BaseParam::param().get() : nullptr);
        // Also waits for the server, so a late resend of save.htm would still be counted below.
        ASSERT_TRUE(waitUntil([&] { return othersDone == c.alongside && server.allHandled(); }));
        processPendingEvents();
        EXPECT_EQ(o.successes, 0);
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(o.error.domain, SystemNetWorkTools::errorDomain());
        // Exactly one request reached the dropping path: the POST was not resent on a fresh
        // connection.
        EXPECT_EQ(server.requests("save.htm").size(), 1);
        EXPECT_EQ(server.requests("other.htm").size(), c.alongside);
    }
}

TEST_F(ApiFrame, SlowCallsAreReportedCountingTheCallersCallback) {
    server.setReply("slow.htm", LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"));
    struct Case {
        double elapsedAtCallback;  // virtual seconds when the caller's callback returns
        int events;
    };
    // A call is slow from 4 virtual seconds on, measured up to the return of the caller's success
    // callback, which moves the clock here. The cases 3.999 and 4.0 pin the bound: the first logs
    // nothing, the second one kSlow event whose only attribute is the URL.
    const Case cases[] = {{0.0, 0}, {3.999, 0}, {4.0, 1}, {4.5, 1}};
    // The virtual clock is never rewound, so each case starts where the last one left it and takes
    // its own start.
    double now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedAtCallback);
        QFile::remove(analytics->path());
        const double start = now;
        const QString url = server.url("slow.htm");
        // Runs inside the success callback, so the time measured includes the callback.
        call(url, BaseParam::param().get(), [&] { Clock::setVirtualNow(start + c.elapsedAtCallback); });
        now = Clock::now();
        const auto events = analytics->events();
        ASSERT_EQ(events.size(), c.events);
        if (c.events) {
            EXPECT_EQ(events[0].name, kSlow);
            EXPECT_EQ(events[0].attributes, (QVariantMap{{"url", url}}));
        }
    }
}

TEST_F(ApiFrame, SlowCallIsReportedEvenWithoutACallback) {
    // No callbacks at all, yet the slow check must still run. The 5 seconds pass inside the
    // server's handler, above the 4-second bound.
    server.setHandler("slow.htm", [](const LoopbackServer::Request&) {
        // The clock moves while the server works.
        Clock::setVirtualNow(Clock::now() + 5.0);
        return LoopbackServer::Reply::json("{}");
    });
    const double before = Clock::now();
    APIToolBase::POST<ListResult>(server.url("slow.htm"), nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !analytics->events(kSlow).isEmpty(); }));
    // Confirms that the clock really moved by at least the 5 seconds the handler added.
    EXPECT_GE(Clock::now() - before, 5.0);
}

TEST_F(ApiFrame, FailedCallsAreAlwaysReportedWithTheirTime) {
    Settings::set("api.timeout", 1.0);  // real time; the reported time is the virtual clock's
    // A server that never answers makes the call fail on the client's 1-second timeout. The
    // failure callback moves the virtual clock 0.2 seconds past start. The kFailed event carries
    // that 0.2 as timeInterval, and its time is the frame's fixed origin plus start + 0.2 seconds.
    server.setReply("hang.htm", LoopbackServer::Reply::hang());
    const QString url = server.url("hang.htm");
    const double start = Clock::now();
    const Outcome o = call(url, BaseParam::param().get(), {}, [&] { Clock::setVirtualNow(start + 0.2); });
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.successes, 0);
    const auto events = analytics->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, kFailed);
    EXPECT_EQ(events[0].attributes.value("url").toString(), url);
    EXPECT_NEAR(events[0].attributes.value("timeInterval").toDouble(), 0.2, 1e-9);
    EXPECT_EQ(events[0].time,
              QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC).addMSecs(qint64(start * 1000 + 200)));

    // Without a failure callback the event still goes out.
    APIToolBase::POST<ListResult>(url, nullptr, nullptr, nullptr);
    // The second failure has neither callback nor record and still logs its own event.
    ASSERT_TRUE(waitUntil([&] { return analytics->events(kFailed).size() == 2; }));
}

TEST_F(ApiFrame, AnalyticsLogLivesInTheSandbox) {
    // The log file sits under the test sandbox, and event() keeps typed attributes: the integer
    // reads back as an integer and the text as text.
    EXPECT_TRUE(analytics->path().startsWith(sandbox.path()));
    analytics->event("Custom", {{"n", 1}, {"s", "x"}});
    const auto events = analytics->events("Custom");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].attributes.value("n").toInt(), 1);
    EXPECT_EQ(events[0].attributes.value("s").toString(), "x");
}
