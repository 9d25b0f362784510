/*
 * Tests UIWebView on real pages from a LoopbackServer and on FakeWebView. The view is created
 * through UIWebView::create and reports to a Recorder delegate, which logs each callback, notes
 * any call off the main thread, and can refuse a load. The tests check the order of delegate
 * events, the error code each failed load ends with, the document.body.offsetHeight answer,
 * scaling and opacity, legacy encodings, read caps, cancellation, the loadsInFlight count, link
 * taps and fragments. Pixels are checked in view_snapshot renders, and the news page render is
 * saved to this run's output folder.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeWebView.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/UIWebView.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/FloodReply.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestOutput.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <cmath>
#include <tuple>

namespace {

// Records what a web view tells, and answers should-start as told.
struct Recorder : UIWebViewDelegate {
    // Delegate callbacks in the order they came: "should" or "should-link", "start", "finish", or
    // "fail" followed by the error code.
    QStringList events;
    QList<QUrl> asked;
    std::function<DelegateAnswer<bool>(const QUrl&)> answer;
    // Sticky: once any callback runs off the main thread this stays true, so one check at the end
    // covers every callback.
    bool offMain = false;

    DelegateAnswer<bool> shouldStartLoadWithRequest(UIWebView&, const QUrl& url,
                                                    UIWebViewNavigationType type) override {
        offMain |= !MainQueue::isMainThread();
        asked.append(url);
        events.append(type == UIWebViewNavigationType::linkClicked ? QStringLiteral("should-link")
                                                                   : QStringLiteral("should"));
        // With no answer set, std::nullopt is returned, and in these tests the load then goes
        // ahead.
        return answer ? answer(url) : std::nullopt;
    }
    Implemented webViewDidStartLoad(UIWebView&) override {
        offMain |= !MainQueue::isMainThread();
        events.append(QStringLiteral("start"));
        return Implemented::yes;
    }
    Implemented webViewDidFinishLoad(UIWebView&) override {
        offMain |= !MainQueue::isMainThread();
        events.append(QStringLiteral("finish"));
        return Implemented::yes;
    }
    Implemented didFailLoadWithError(UIWebView&, const Error& e) override {
        offMain |= !MainQueue::isMainThread();
        events.append(QStringLiteral("fail %1").arg(e.code));
        return Implemented::yes;
    }
    // A load has ended once its last event is a finish or a fail; an empty list has not ended.
    bool ended() const {
        return !events.isEmpty() &&
               (events.back() == QLatin1String("finish") || events.back().startsWith("fail"));
    }
    int count(const QString& e) const { return int(events.count(e)); }
};

// This run's own output folder.
QString renderedDir() {
    return testOutputDir();
}

class UIWebViewTest : public ::testing::Test {
protected:
    // A 375 by 600 point view; the widths below (375, and the 8-point body margins) follow from
    // this frame.
    void SetUp() override {
        web = UIWebView::create(CGRect(0, 0, 375, 600));
        recorder = std::make_shared<Recorder>();
        web->setDelegate(recorder);
    }
    // Tests change Settings such as webView.timeout, so they are reset after each one.
    void TearDown() override { Settings::reset(); }

    // Loads and waits for the load to end; the number of events seen.
    void load(const QString& url) { loadUrl(QUrl(url)); }
    // Waiting for more events than before and for an end means the end of an earlier load cannot
    // satisfy the wait; a load that never ends fails the test after 30 s.
    void loadUrl(const QUrl& url) {
        const qsizetype before = recorder->events.size();
        web->loadRequest(url);
        ASSERT_TRUE(waitUntil([&] { return recorder->events.size() > before && recorder->ended(); }, 30000));
        // Work queued by the final callback runs before the caller checks height or request.
        processPendingEvents();
    }
    void page(const QString& path, const QByteArray& html) {
        server.setReply(path, LoopbackServer::Reply::text(html));
    }
    // evaluateScript returns the height as text, so the tests compare strings such as "216".
    QString height() const { return web->evaluateScript("document.body.offsetHeight"); }

    LoopbackServer server;
    std::shared_ptr<UIWebView> web;
    std::shared_ptr<Recorder> recorder;
};

// ---- Rendering and the height answer.

TEST_F(UIWebViewTest, ALoopbackPageRendersWithItsStylesheetAndPicture) {
    page("/page", R"(<html><head><link rel="stylesheet" href="/s.css"></head>
        <body style="margin:0"><div class="band"></div><img src="pic.png"><p>正文</p></body></html>)");
    server.setReply("/s.css", LoopbackServer::Reply::text(".band { height: 40px; background: #ff0000; }", 200,
                                                          "text/css"));
    server.setReply("/pic.png", LoopbackServer::Reply::text(solidPng({60, 30}, Qt::blue), 200, "image/png"));

    load(server.url("page"));

    // One load gives exactly three events, all on the main thread.
    EXPECT_EQ(recorder->events, QStringList({"should", "start", "finish"}));
    EXPECT_FALSE(recorder->offMain);
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->request(), QUrl(server.url("page")));
    EXPECT_EQ(server.requests("/s.css").size(), 1);
    EXPECT_EQ(server.requests("/pic.png").size(), 1);

    const QImage image = view_snapshot::render(*web, 1);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));     // the sheet's band
    EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::blue));    // the picture below it
    // Pixel (20,50) is 10 points into the 30-point picture that starts below the 40-point band,
    // and pixel (300,50) is past the 60-point picture, where an opaque view paints white.
    EXPECT_EQ(image.pixelColor(300, 50), QColor(Qt::white));  // an opaque view's page
    // The band, the picture's line and the paragraph with its margins.
    EXPECT_GT(height().toDouble(), 40 + 30);
}

// A data: picture is drawn without a request, while the 100 pictures fetched from the server stop
// at 64 requests after the page. Point (10,60) lies inside the 20 by 70 inline picture.
TEST_F(UIWebViewTest, PicturesComeInlineOrFetchedUpToACap) {
    QByteArray html = "<body style=\"margin:0\"><img src=\"data:image/png;base64," +
                      solidPng({20, 70}, Qt::green).toBase64() + "\"><br>";
    // Each picture has its own path, so the server counts every request separately.
    for (int i = 0; i < 100; ++i) html += "<img src=\"/img" + QByteArray::number(i) + ".png\">";
    page("/many", html + "</body>");
    load(server.url("many"));

    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(view_snapshot::render(*web, 1).pixelColor(10, 60), QColor(Qt::green));
    // The page and at most 64 of its resources.
    EXPECT_EQ(server.requestCount(), 1 + 64);
}

// With a shared ImageLoader set, the page's pictures go through it. The load stays open until the
// source answers, and stopping the load cancels any picture still pending.
TEST_F(UIWebViewTest, PagePicturesAreDownloadsOfTheImageLoader) {
    auto source = std::make_shared<FakeImageSource>();
    ImageLoader::setShared(ImageLoader::create(source));
    // Restore clears the shared loader in its destructor, so the ASSERTs below, which return
    // early, still leave no loader behind for other tests.
    struct Restore {
        ~Restore() { ImageLoader::setShared(nullptr); }
    } restore;
    const QString a = "http://img.test/a.png";
    web->loadHTMLString("<body style=\"margin:0\"><img src=\"" + a + "\"></body>", QUrl("http://site.test/"));
    ASSERT_TRUE(waitUntil([&] { return !source->pendingUrls().isEmpty(); }));
    EXPECT_EQ(source->pendingUrls(), QStringList{a});
    // A picture still pending keeps the load going after the page itself is in.
    EXPECT_TRUE(web->isLoading());
    source->respond(a, solidPng({30, 20}, Qt::blue));
    ASSERT_TRUE(waitUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(view_snapshot::render(*web, 1).pixelColor(10, 10), QColor(Qt::blue));

    // A stopped load lets go of the pictures it still waits for.
    web->loadHTMLString("<img src=\"http://img.test/b.png\">", QUrl("http://site.test/"));
    ASSERT_TRUE(waitUntil([&] { return !source->pendingUrls().isEmpty(); }));
    // Stopping cancels the one pending picture at once and later reports fail -999 to the
    // delegate.
    web->stopLoading();
    EXPECT_TRUE(source->pendingUrls().isEmpty());
    EXPECT_EQ(source->cancelCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return recorder->events.back() == "fail -999"; }));
}

// Ten 20-point boxes plus the body's 8-point top and bottom margins make 200 + 16 = 216, and the
// answer is "0" before any page is loaded.
TEST_F(UIWebViewTest, OffsetHeightOfBoxesIsExact) {
    QByteArray html = "<body>";
    for (int i = 0; i < 10; ++i) html += "<div style=\"height:20px\"></div>";
    page("/boxes", html + "</body>");
    EXPECT_EQ(height(), "0");  // nothing loaded yet

    load(server.url("boxes"));

    // Ten boxes and the body's 8-point margins.
    EXPECT_EQ(height(), "216");
}

// With the font pinned, the same text always measures 207 points. A second view of another height
// measures the same, so the height depends only on the width.
TEST_F(UIWebViewTest, OffsetHeightOfTextIsStableWithThePinnedFont) {
    const QByteArray text = QByteArray(
        "<html><body><h1>角色问答社区上线新功能</h1>"
        "<p>用户可以向喜欢的动漫角色提问，由扮演者以角色的口吻回答。这一玩法在上线首周就吸引了大量用户参与，"
        "问题数量比预期多出三倍。</p><p>The quick brown fox jumps over the lazy dog, twice "
        "over.</p></body></html>");
    page("/text", text);
    load(server.url("text"));
    const QString first = height();

    // The pinned family makes this a constant on every machine.
    EXPECT_EQ(first, "207");

    // This view is 300 points tall, not 600, yet it must give the same height as the first view.
    auto other = UIWebView::create(CGRect(0, 0, 375, 300));
    auto otherRecorder = std::make_shared<Recorder>();
    other->setDelegate(otherRecorder);
    other->loadHTMLString(QString::fromUtf8(text), QUrl());
    ASSERT_TRUE(waitUntil([&] { return otherRecorder->ended(); }));
    EXPECT_EQ(other->evaluateScript("document.body.offsetHeight"), first);

    // Taller when narrower; back to the same at the old width.
    web->setFrame(CGRect(0, 0, 200, 600));
    web->layoutIfNeeded();
    EXPECT_GT(height().toInt(), first.toInt());
    // A taller frame at the first width gives the first height back, which again shows the answer
    // follows the width only.
    web->setFrame(CGRect(0, 0, 375, 900));
    web->layoutIfNeeded();
    EXPECT_EQ(height(), first);
}

// Only the exact string document.body.offsetHeight is answered; any other script, even with a
// trailing semicolon or a leading space, gets an empty string that is not null.
TEST_F(UIWebViewTest, OnlyTheOffsetHeightScriptIsAnswered) {
    page("/p", "<p>x</p>");
    load(server.url("p"));
    for (const char* script : {"document.title", "document.body.offsetHeight;", " document.body.offsetHeight",
                               "document.body.scrollHeight", "alert(1)", ""}) {
        const QString answer = web->evaluateScript(script);
        // Empty but not null tells a script that was turned down from one that never got an
        // answer.
        EXPECT_TRUE(answer.isEmpty() && !answer.isNull()) << script;
    }
}

// A 750-point box plus the 8-point left margin makes content 758 wide, and 100 + 16 = 116 tall.
// Scaling to fit draws 758 points in 375, so the height becomes ceil(116 × 375 / 758) = ceil(57.4)
// = 58, and the scaled box still reaches x = 360.
TEST_F(UIWebViewTest, WidePagesAreScaledToFitOnlyWhenAsked) {
    page("/wide", "<body><div style=\"width:750px;height:100px;background:#00ff00\"></div></body>");
    load(server.url("wide"));
    EXPECT_EQ(height(), "116");
    // The box and the body's left margin; the page scrolls sideways.
    EXPECT_EQ(web->scrollView()->contentSize(), CGSize(758, 116));

    web->setScalesPageToFit(true);
    // 758 points wide drawn in 375: everything shrinks by that much.
    EXPECT_EQ(height(), QString::number(std::ceil(116 * 375.0 / 758)));
    // Once scaled, the content is exactly as wide as the view, so there is no sideways scrolling.
    EXPECT_DOUBLE_EQ(web->scrollView()->contentSize().width, 375);
    EXPECT_EQ(view_snapshot::render(*web, 1).pixelColor(360, 20), QColor(Qt::green));
}

// An opaque view paints white under the page whatever its background colour; once it is not
// opaque, the blue background shows below the 10-point red div.
TEST_F(UIWebViewTest, BackgroundColourShowsOnlyWhenNotOpaque) {
    web->setFrame(CGRect(0, 0, 100, 100));
    web->setBackgroundColor(UIColor::colorWithRed(0, 0, 1));
    web->loadHTMLString("<body style=\"margin:0\"><div style=\"height:10px;background:red\"></div></body>",
                        QUrl());
    ASSERT_TRUE(waitUntil([&] { return recorder->ended(); }));

    EXPECT_EQ(view_snapshot::render(*web, 1).pixelColor(50, 50), QColor(Qt::white));
    // No reload is needed: the next render already uses the new opacity.
    web->setOpaque(false);
    const QImage image = view_snapshot::render(*web, 1);
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::red));
}

// The same text encoded as GBK, with its charset given by the header or by a meta tag (the meta
// tag names gb2312), must wrap to the same height as its UTF-8 copy at a narrow 120-point width.
TEST_F(UIWebViewTest, LegacyEncodingsDecodeLikeUtf8) {
    const QString body =
        QString::fromUtf8("<p>新闻详情页面的中文内容需要按页面声明的编码解码才能正确换行显示。</p>");
    UErrorCode status = U_ZERO_ERROR;
    // Four bytes per UTF-16 unit is more than GBK needs for any character, so the converter cannot
    // run out of room; the resize below cuts the buffer to the n bytes it wrote.
    QByteArray gbk(body.size() * 4, '\0');
    UConverter* conv = ucnv_open("GBK", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    const int32_t n =
        ucnv_fromUChars(conv, gbk.data(), int32_t(gbk.size()), reinterpret_cast<const UChar*>(body.utf16()),
                        int32_t(body.size()), &status);
    ucnv_close(conv);
    ASSERT_TRUE(U_SUCCESS(status));
    gbk.resize(n);

    server.setReply("/gbk-header", LoopbackServer::Reply::text(gbk, 200, "text/html; charset=GBK"));
    server.setReply("/gbk-meta",
                    LoopbackServer::Reply::text("<meta charset=\"gb2312\">" + gbk, 200, "text/html"));
    page("/utf8", body.toUtf8());
    // A narrow view makes the text wrap over several lines, so text decoded wrongly would give a
    // different height.
    web->setFrame(CGRect(0, 0, 120, 600));
    load(server.url("utf8"));
    const QString expected = height();
    load(server.url("gbk-header"));
    EXPECT_EQ(height(), expected);
    load(server.url("gbk-meta"));
    EXPECT_EQ(height(), expected);
}

// ---- Loading outcomes.

TEST_F(UIWebViewTest, NonHttpAddressesAreRefusedEvenWhenTheDelegateSaysYes) {
    // The delegate allows every load, yet any scheme other than http(s) fails with -1002 after the
    // delegate is asked. An http address with no host fails with -1000, and an empty address fails
    // with -1000 before the delegate is asked. None of them reach the server, and none replaces
    // the page.
    recorder->answer = [](const QUrl&) { return true; };
    struct Case {
        QString url;
        qint64 code;
        bool asked;
    };
    const Case cases[] = {
        {"file:///etc/passwd", -1002, true},
        {"ftp://127.0.0.1/x", -1002, true},
        {"tel://10086", -1002, true},
        {"javascript:alert(1)", -1002, true},
        {"data:text/html,<p>hi</p>", -1002, true},
        {"about:config", -1002, true},
        {"http://", -1000, true},
        {"", -1000, false},
    };
    // Events are cleared before each case so that each case's list holds only its own load.
    for (const Case& c : cases) {
        recorder->events.clear();
        recorder->asked.clear();
        loadUrl(QUrl(c.url));
        const QStringList expected = c.asked ? QStringList{"should", QString("fail %1").arg(c.code)}
                                             : QStringList{QString("fail %1").arg(c.code)};
        EXPECT_EQ(recorder->events, expected) << c.url.toStdString();
        EXPECT_EQ(height(), "0") << c.url.toStdString();
        EXPECT_FALSE(web->isLoading());
    }
    // No case may reach the loopback server.
    EXPECT_EQ(server.requestCount(), 0);
}

// A 302 whose Location is a file address fails after the load has started, with the same -1002
// that a direct file address gets, and no page is shown.
TEST_F(UIWebViewTest, ARedirectToAFileIsNotFollowed) {
    LoopbackServer::Reply redirect;
    redirect.status = 302;
    redirect.headers = {{"Location", "file:///etc/passwd"}};
    server.setReply("/jump", redirect);
    load(server.url("jump"));
    EXPECT_EQ(recorder->events, QStringList({"should", "start", "fail -1002"}));
    EXPECT_EQ(height(), "0");
}

TEST_F(UIWebViewTest, TheDelegateCanStopALoadBeforeItStarts) {
    recorder->answer = [](const QUrl&) { return false; };
    page("/p", "<p>x</p>");
    web->loadRequest(QUrl(server.url("p")));
    ASSERT_TRUE(waitUntil([&] { return !recorder->events.isEmpty(); }));
    // A refused load never reaches the network: nothing is pending after one turn.
    processPendingEvents();
    // The delegate's no ends the load after its first event, with no start and no fail.
    EXPECT_EQ(recorder->events, QStringList{"should"});
    EXPECT_EQ(server.requestCount(), 0);
}

// A load that fails keeps the page and request already shown. A whole page sent with an error
// status is shown like any other, and a reply that is not a page fails with 102.
TEST_F(UIWebViewTest, AFailedLoadLeavesThePageShown) {
    QByteArray html = "<body>";
    for (int i = 0; i < 5; ++i) html += "<div style=\"height:20px\"></div>";
    page("/ok", html);
    load(server.url("ok"));
    // Five 20-point boxes plus 16 points of margin make 116.
    ASSERT_EQ(height(), "116");

    // Closed without a reply: the connection was lost.
    server.setReply("/gone", LoopbackServer::Reply::close());
    load(server.url("gone"));
    EXPECT_TRUE(recorder->events.back().startsWith("fail"));
    EXPECT_EQ(height(), "116");
    EXPECT_EQ(web->request(), QUrl(server.url("ok")));

    // A server page for an error status is still a page, from the first
    // status of the range on (404 last: its page stays for the next step).
    for (const auto& [status, box, shown] :
         {std::tuple{400, "40", "56"}, {500, "60", "76"}, {404, "50", "66"}}) {
        // Each error page is its box height plus 16, so 40 gives 56, 60 gives 76 and 50 gives 66.
        SCOPED_TRACE(status);
        const QString path = QStringLiteral("/status%1").arg(status);
        server.setReply(path, LoopbackServer::Reply::text(
                                  QByteArray("<div style=\"height:") + box + "px\"></div>", status));
        load(server.url(path));
        EXPECT_EQ(recorder->events.back(), "finish");
        EXPECT_EQ(height(), shown);
        EXPECT_EQ(web->request(), QUrl(server.url(path)));
    }

    // An address that answers with no page is a failure.
    server.setReply("/bin", LoopbackServer::Reply::text("\x01\x02", 200, "application/octet-stream"));
    // An octet-stream body is not a page, so the load fails with 102 and the 404 page, 66 tall,
    // stays shown.
    load(server.url("bin"));
    EXPECT_EQ(recorder->events.back(), "fail 102");
    EXPECT_EQ(height(), "66");
}

// Only a page that came whole is shown: a connection that drops or goes
// silent after the head fails the load with its code, whatever the status,
// and the page shown stays. An error status that came whole is the server's
// page; a stylesheet that did not come whole is left out.
//
// Qt ends a body cut short after its head as a lost connection or, as the
// timing of its threads picks (here for the error statuses), as a complete
// reply with the status alone; each fails the load with -1005. No server
// can choose the ending: the test of webReplyFailure makes each on purpose.
TEST_F(UIWebViewTest, APageCutOrStalledAfterItsHeadFails) {
    using Reply = LoopbackServer::Reply;
    // A timeout of 1 s makes the silent and stalled cases fail with -1001 quickly.
    Settings::set("webView.timeout", 1);
    page("/ok", "<div style=\"height:20px\"></div>");
    // The 200-byte comment makes the body long enough that cutting it after 20 bytes leaves less
    // than the opening div tag.
    const QByteArray html = "<div style=\"height:50px\"></div><!--" + QByteArray(200, 'x') + "-->";
    Reply cut = Reply::text(html);
    cut.cutAfter = 20;
    Reply cutMissing = Reply::text(html, 404);
    cutMissing.cutAfter = 20;
    Reply cutBroken = Reply::text(html, 500);
    cutBroken.cutAfter = 20;
    // The same cut page, but the connection ends with a reset instead of a close.
    Reply reset = cut;
    reset.resetAtEnd = true;
    // The head and half the page, then nothing (the pause outlasts the test).
    Reply stalled = Reply::text({});
    // The first call sends half the page; the pause before the next part is far longer than the
    // timeout, so the rest never arrives.
    stalled.stream = [html](qint64 sent) { return sent == 0 ? html.left(html.size() / 2) : html; };
    stalled.streamPauseMs = 600000;
    // A whole rule, then the connection goes.
    Reply cutSheet = Reply::text(".band { height: 40px; }\n.other { background: #ff0000; }", 200, "text/css");
    // ".band { height: 40px; }" with its newline is exactly 24 bytes, so the first rule arrives
    // whole. The sheet is still left out, so only the 10-point div counts toward the page's height
    // of 10.
    cutSheet.cutAfter = 24;
    server.setReply("/silent", Reply::hang());
    server.setReply("/stalled", stalled);
    server.setReply("/cut", cut);
    server.setReply("/reset", reset);
    server.setReply("/cut-missing", cutMissing);
    server.setReply("/cut-broken", cutBroken);
    server.setReply("/missing", Reply::text(html, 404));
    server.setReply("/cut.css", cutSheet);
    // Unpacked by Qt: the length announced is the packing's, here longer
    // than the page, there shorter.
    const QByteArray small = "<div style=\"height:9px\"></div>";
    const QByteArray large = "<div style=\"height:50px\"></div><!--" + QByteArray(5000, 'x') + "-->";
    for (const QByteArray& body : {small, large}) {
        // qCompress puts a 4-byte length in front of a zlib stream; dropping those bytes leaves
        // the stream that Content-Encoding: deflate announces.
        Reply packed = Reply::text(qCompress(body).mid(4));
        packed.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        server.setReply(body == small ? "/packed-small" : "/packed-large", packed);
    }
    // This makes sure the small packing really is longer than the page, so the "shorter than its
    // packing" case tests what it says.
    ASSERT_GT(qCompress(small).size() - 4, small.size());
    // Framed by its chunks: the length beside them means nothing.
    Reply chunked;
    // The chunk size is the body length in hex, and the Content-Length of 999 must be ignored
    // because chunked framing takes precedence.
    chunked.raw =
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n"
        "Content-Length: 999\r\n\r\n" +
        QByteArray::number(small.size(), 16) + "\r\n" + small + "\r\n0\r\n\r\n";
    server.setReply("/chunked", chunked);
    page("/cut-sheet",
         R"(<link rel="stylesheet" href="/cut.css"><body style="margin:0"><div class="band"></div>)"
         R"(<div style="height:10px"></div></body>)");
    // Each shown page is its box plus 16 points: "ok" 20 gives 36, the packed and chunked small
    // page 9 gives 25, and the 50-point pages give 66.
    const struct {
        const char* what;
        const char* path;
        const char* end;
        const char* height;  // of the page shown after it
    } cases[] = {
        {"silent from the start", "silent", "fail -1001", "36"},
        {"silent after the head and half the page", "stalled", "fail -1001", "36"},
        {"closed after the head and 20 bytes", "cut", "fail -1005", "36"},
        {"reset after the head and 20 bytes", "reset", "fail -1005", "36"},
        {"an error status closed after 20 bytes", "cut-missing", "fail -1005", "36"},
        {"a server error status closed after 20 bytes", "cut-broken", "fail -1005", "36"},
        {"an error status with its whole page", "missing", "finish", "66"},
        {"a page whose stylesheet is closed after its first rule", "cut-sheet", "finish", "10"},
        {"a packed page, shorter than its packing", "packed-small", "finish", "25"},
        {"a packed page, longer than its packing", "packed-large", "finish", "66"},
        {"a chunked page with a length beside", "chunked", "finish", "25"},
    };
    // Each case starts from the "ok" page, 36 tall, so a failed load must leave exactly that page
    // in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(server.url("ok"));
        ASSERT_EQ(height(), "36");
        recorder->events.clear();
        load(server.url(c.path));
        EXPECT_EQ(recorder->events, QStringList({"should", "start", c.end}));
        EXPECT_EQ(height(), c.height);
        // The request moves to the new address only when its load finishes; after a fail it stays
        // on "ok".
        EXPECT_EQ(web->request(), QUrl(server.url(recorder->events.back() == "finish" ? c.path : "ok")));
        EXPECT_FALSE(web->isLoading());
    }
}

// The time-out of a page's fetches: seconds to milliseconds to the nearest,
// held to 1 to 600 s.
TEST(UIWebViewTimeOut, IsThirtySecondsUnlessSet) {
    // Seconds are turned into milliseconds to the nearest one and held to 1 to 600 s: unset gives
    // 30000, 2.5 gives 2500, 0.2 is raised to 1000, 5000 is lowered to 600000, and values that are
    // not numbers fall back to 30000.
    const struct {
        QVariant seconds;
        int ms;
    } cases[] = {
        {QVariant(), 30000}, {1, 1000},      {2.5, 2500},     {0.2, 1000},
        {5000, 600000},      {"nan", 30000}, {"soon", 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds.toString().toStdString());
        Settings::reset();
        if (c.seconds.isValid()) Settings::set("webView.timeout", c.seconds);
        EXPECT_EQ(UIWebView::timeoutMilliseconds(), c.ms);
    }
    Settings::reset();
}

// A server that floods the connection with a page is stopped near the
// page's cap of 8 MiB, and the page shown stays. A long page many times
// what is read ahead still loads whole.
TEST_F(UIWebViewTest, AFloodedPageFailsNearItsCap) {
    // The "ok" page is loaded first so there is a page the failed flood must leave shown.
    page("/ok", "<div style=\"height:20px\"></div>");
    load(server.url("ok"));
    // The flood offers 256 MiB, which the page cap must stop long before it is all sent.
    const FloodReply flood = floodReply(qint64(256) << 20, "text/html");
    server.setReply("/flood", flood.reply);
    load(server.url("flood"));
    EXPECT_EQ(recorder->events.back(), "fail -1103");
    // sent counts the bytes the server got out; staying under 24 MiB shows that reading stops near
    // the 8 MiB cap rather than draining the flood.
    EXPECT_LT(flood.sent->load(), qint64(24) << 20) << "read far ahead of the cap";
    EXPECT_EQ(web->request(), QUrl(server.url("ok")));

    // A body of about 2 MiB is under the cap and loads whole: 40 + 16 = 56.
    page("/long", "<div style=\"height:40px\"></div><!--" + QByteArray(2 << 20, 'x') + "-->");
    load(server.url("long"));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(height(), "56");  // with the body's margins
}

// A new load asks its delegate, cancels the hanging load with -999, and only then starts.
// stopLoading clears isLoading at once and reports -999 afterwards.
TEST_F(UIWebViewTest, ANewLoadOrStopCancelsTheOneInFlight) {
    server.setReply("/slow", LoopbackServer::Reply::hang());
    page("/fast", "<div style=\"height:30px\"></div>");

    web->loadRequest(QUrl(server.url("slow")));
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(web->isLoading());
    load(server.url("fast"));
    // The delegate is asked about the new load before the old one is cancelled, and only then does
    // the new one start.
    EXPECT_EQ(recorder->events, QStringList({"should", "start", "should", "fail -999", "start", "finish"}));
    EXPECT_EQ(height(), "46");

    recorder->events.clear();
    web->loadRequest(QUrl(server.url("slow")));
    // Three requests so far: slow, fast, and slow again.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 3; }));
    web->stopLoading();
    EXPECT_FALSE(web->isLoading());
    ASSERT_TRUE(waitUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events, QStringList({"should", "start", "fail -999"}));
    EXPECT_EQ(height(), "46");
}

// Every web view's loads count in loadsInFlight() until the page is in with
// its stylesheets and pictures, or the load failed, was stopped or its view
// went: what waits for the network to fall quiet waits for web pages too.
TEST_F(UIWebViewTest, LoadsInFlightCountUntilThePageAndItsResourcesAreIn) {
    // The page loads from the server at once, but its stylesheet and picture are held by gates
    // until released. This keeps the load counted while either resource is still out.
    page("/page", R"(<html><head><link rel="stylesheet" href="/s.css"></head>
        <body><div class="band"></div><img src="/pic.png"></body></html>)");
    LoopbackServer::Reply sheet = LoopbackServer::Reply::text(".band { height: 40px; }", 200, "text/css");
    // A gated reply waits until server.release() is called with its name, and heldCount reports
    // how many replies wait at each gate.
    sheet.gate = "sheet";
    server.setReply("/s.css", sheet);
    LoopbackServer::Reply picture =
        LoopbackServer::Reply::text(solidPng({60, 30}, Qt::blue), 200, "image/png");
    picture.gate = "picture";
    server.setReply("/pic.png", picture);
    server.setReply("/slow", LoopbackServer::Reply::hang());
    server.setReply("/cut", LoopbackServer::Reply::close());
    ASSERT_EQ(UIWebView::loadsInFlight(), 0);

    auto other = UIWebView::create(CGRect(0, 0, 375, 600));
    web->loadRequest(QUrl(server.url("page")));
    other->loadRequest(QUrl(server.url("slow")));
    ASSERT_TRUE(waitUntil([&] {
        return server.heldCount("sheet") == 1 && server.heldCount("picture") == 1 &&
               server.requests("/slow").size() == 1;
    }));
    EXPECT_EQ(UIWebView::loadsInFlight(), 2);
    // The page is in, its picture is not.
    server.release("sheet");
    processPendingEvents();
    // With the sheet in but the picture still held, the page's load counts as still in flight.
    EXPECT_EQ(UIWebView::loadsInFlight(), 2);
    server.release("picture");
    ASSERT_TRUE(waitUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(UIWebView::loadsInFlight(), 1);
    // Stopping drops the count at once, before the -999 callback arrives.
    other->stopLoading();
    EXPECT_EQ(UIWebView::loadsInFlight(), 0);

    // A failed load, and one whose view goes while it is out.
    load(server.url("cut"));
    EXPECT_TRUE(recorder->events.back().startsWith("fail"));
    EXPECT_EQ(UIWebView::loadsInFlight(), 0);
    other->loadRequest(QUrl(server.url("slow")));
    ASSERT_TRUE(waitUntil([&] { return server.requests("/slow").size() == 2; }));
    EXPECT_EQ(UIWebView::loadsInFlight(), 1);
    // Destroying a view with a load out also removes that load from the count.
    other.reset();
    EXPECT_EQ(UIWebView::loadsInFlight(), 0);
}

// A tap at (50,50) lands in the 100-point block link. The link opens in the same view, the
// delegate is asked with should-link, and the second page, 30 + 16 = 46 tall, replaces the first.
TEST_F(UIWebViewTest, ATappedLinkOpensInPlace) {
    page("/first", R"(<body style="margin:0"><a href="/second" style="display:block;height:100px">next</a>
                      <div style="height:2000px"></div><p id="end">end</p></body>)");
    page("/second", "<div style=\"height:30px\"></div>");
    auto window = UIWindow::create(CGRect(0, 0, 375, 600));
    window->addSubview(web);
    window->makeKeyAndVisible();
    load(server.url("first"));
    recorder->events.clear();

    // A touch that begins and ends at one point with no movement in between counts as a tap.
    window->sendTouch(1, UITouchPhase::began, CGPoint(50, 50), Clock::now());
    window->sendTouch(1, UITouchPhase::ended, CGPoint(50, 50), Clock::now());
    ASSERT_TRUE(waitUntil([&] { return recorder->ended(); }));

    EXPECT_EQ(recorder->events, QStringList({"should-link", "start", "finish"}));
    EXPECT_EQ(recorder->asked.back(), QUrl(server.url("second")));
    EXPECT_EQ(web->request(), QUrl(server.url("second")));
    EXPECT_EQ(height(), "46");
}

TEST_F(UIWebViewTest, AFragmentScrollsToItsAnchor) {
    page("/long", R"(<body style="margin:0"><div style="height:1000px"></div><h2 id="part">Part</h2>
                     <div style="height:1000px"></div></body>)");
    load(server.url("long") + "#part");
    // The anchor starts 1000 points down, so the offset must land near it, between 990 and 1030.
    EXPECT_GT(web->scrollView()->contentOffset().y, 990);
    EXPECT_LT(web->scrollView()->contentOffset().y, 1030);
}

// ---- The fake.

TEST(FakeWebView, ScriptsFinishFailAndHeight) {
    // The factory makes every created view a FakeWebView that finishes each load with a height of
    // 500; clearing it right after create means later tests get the real view again.
    UIWebView::setFactory(FakeWebView::factory([](FakeWebView& v) { v.scriptFinish(500); }));
    auto web = UIWebView::create(CGRect(0, 0, 375, 600));
    UIWebView::setFactory({});
    auto fake = FakeWebView::lastMade();
    ASSERT_EQ(fake, web);
    auto recorder = std::make_shared<Recorder>();
    web->setDelegate(recorder);

    EXPECT_EQ(web->evaluateScript("document.body.offsetHeight"), "0");
    web->loadRequest(QUrl("http://news.example/1"));
    EXPECT_TRUE(recorder->events.isEmpty());  // never inside the call
    ASSERT_TRUE(waitUntil([&] { return recorder->ended(); }));
    EXPECT_EQ(recorder->events, QStringList({"should", "start", "finish"}));
    EXPECT_EQ(web->evaluateScript("document.body.offsetHeight"), "500");
    EXPECT_EQ(web->evaluateScript("document.title"), "");

    recorder->events.clear();
    fake->scriptFail(Error(UIWebView::errorDomain, -1001));
    // Held loads report should and start but end only when completeLoad() is called. A second call
    // returns false because nothing is held then.
    fake->setHoldsLoads(true);
    web->loadRequest(QUrl("https://news.example/2"));
    ASSERT_TRUE(waitUntil([&] { return recorder->events.size() == 2; }));
    processPendingEvents();
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(fake->completeLoad());
    EXPECT_FALSE(fake->completeLoad());
    EXPECT_EQ(recorder->events, QStringList({"should", "start", "fail -1001"}));
    // The failed load keeps the previous height and request.
    EXPECT_EQ(web->evaluateScript("document.body.offsetHeight"), "500");  // kept
    EXPECT_EQ(web->request(), QUrl("http://news.example/1"));

    recorder->events.clear();
    fake->setHoldsLoads(false);
    fake->scriptFinish(320.5);
    // A tapped file link fails with -1002 without starting, and startedRequests below leaves it
    // out.
    fake->tapLink(QUrl("file:///etc/passwd"));
    fake->tapLink(QUrl("http://news.example/3"));
    ASSERT_TRUE(waitUntil([&] { return recorder->events.size() == 5; }));
    EXPECT_EQ(recorder->events, QStringList({"should-link", "fail -1002", "should-link", "start", "finish"}));
    // The scripted height of 320.5 is answered as the whole number 321.
    EXPECT_EQ(web->evaluateScript("document.body.offsetHeight"), "321");
    EXPECT_EQ(fake->startedRequests(),
              QList<QUrl>({QUrl("http://news.example/1"), QUrl("https://news.example/2"),
                           QUrl("http://news.example/3")}));
}

// ---- The picture.

TEST_F(UIWebViewTest, RendersANewsPage) {
    // The news page is rendered at twice its scale at its full measured height and saved as a PNG
    // in this run's output folder. Only the height bound and one white pixel at the top edge are
    // checked.
    server.setReply("/photo.png", LoopbackServer::Reply::text(solidPng({359, 160}, QColor(90, 140, 200)), 200,
                                                              "image/png"));
    server.setReply("/news.css", LoopbackServer::Reply::text(R"(
        body { margin: 0; color: #333; font-size: 16px; }
        .head { padding: 12px 15px 8px; border-bottom: 1px solid #e5e5e5; }
        h1 { font-size: 22px; margin: 0 0 8px; color: #111; }
        .meta { font-size: 12px; color: #999; }
        .body { padding: 4px 15px 20px; line-height: 1.6; }
        .body img { width: 345px; height: 154px; display: block; margin: 8px 0; }
        blockquote { margin: 10px 0; padding: 6px 10px; background: #f4f6f8; border-left: 3px solid #f39800; }
        ul { padding-left: 20px; }
        a { color: #f39800; }
        .tag { display: inline-block; padding: 2px 8px; margin-right: 6px; border: 1px solid #f39800;
               border-radius: 10px; font-size: 12px; color: #f39800; text-decoration: none; }
    )",
                                                             200, "text/css"));
    page("/news", R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>新闻</title>
        <link rel="stylesheet" href="news.css"></head><body>
        <div class="head"><h1>《星穹之约》动画续作定档，原班声优全员回归</h1>
        <div class="meta">动漫资讯 · 2024-03-01 08:00 · 阅读 12,345</div></div>
        <div class="body">
        <p>官方今日公布，人气动画《星穹之约》第二季将于四月播出。制作组表示，续作将延续第一季的世界观，
        并加入三位全新角色。</p>
        <img src="/photo.png">
        <p>据悉，主角<b>林夜</b>的扮演者在发布会上透露，新一季剧情“更加热血”，角色之间的羁绊也会有更多描写。</p>
        <blockquote>“能再次为这个角色配音，我非常开心。”</blockquote>
        <ul><li>播出时间：四月每周六 22:00</li><li>集数：共 12 集</li><li>制作：星海动画工作室</li></ul>
        <p>更多内容请见<a href="/more">官方网站</a>。</p>
        <p><a class="tag" href="#">动画</a><a class="tag" href="#">续作</a><a class="tag" href="#">声优</a></p>
        </div></body></html>)");
    load(server.url("news"));
    ASSERT_EQ(recorder->events.back(), "finish");

    const int h = height().toInt();
    EXPECT_GT(h, 500);
    // The frame is set to the page's own height, so the snapshot holds the whole page without
    // scrolling.
    web->setFrame(CGRect(0, 0, 375, h));
    const QImage image = view_snapshot::render(*web, 2);
    // At scale 2, pixel x = 200 is 100 points across the top row.
    EXPECT_EQ(image.pixelColor(100 * 2, 0), QColor(Qt::white));
    ASSERT_TRUE(image.save(renderedDir() + "/webview-news.png", "PNG"));
}

}  // namespace
