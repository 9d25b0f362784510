/*
 * Tests WebViewController and FirstOpenGuideView in a window whose root is a
 * BaseNavigationController. The address tests install FakeWebView through UIWebView's factory so
 * each page's started requests can be counted. A LoopbackServer serves a real page for rendering
 * and link loads. The guide test checks its three cover views and that any touch removes it.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeWebView.h"
#include "platform/kits/UIWebView.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/screens/WebViewController.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        window = UIWindow::create();
        nav = BaseNavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        driver.settle();
    }
    // Clearing the factory makes later tests build the default web view again.
    void TearDown() override {
        UIWebView::setFactory(nullptr);
        window->setRootViewController(nullptr);
        Settings::reset();
    }
    // Pushes without animation and settles, so the page's web view exists and its first load has
    // started before returning.
    std::shared_ptr<WebViewController> open(const QString& url) {
        auto page = WebViewController::create();
        page->setUrl(url);
        nav->pushViewController(page, false);
        driver.settle();
        return page;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    UIDriver driver;
};

}  // namespace

// Only the two web addresses with a host and about:blank are expected to start a request, both on
// first load and when tapped as a link. Every other scheme, a blank or malformed address, and
// about:config must start none.
TEST_F(WebPageTest, OnlyWebAddressesLoadFirstOrFromALink) {
    UIWebView::setFactory(FakeWebView::factory());
    struct Case {
        QString url;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:9/news", true},
        {"https://example.org/a?b=c", true},
        {"about:blank", true},
        {"", false},
        {"   ", false},
        {"http//missing-colon", false},
        {"file:///etc/passwd", false},
        {"zephyrine://open/question/1", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>hi</b>", false},
        {"ftp://example.org/x", false},
        {"about:config", false},
        {"http://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        auto page = open(c.url);
        // lastMade is the fake built for the page just opened; the next assert ties it to that
        // page.
        auto web = FakeWebView::lastMade();
        ASSERT_NE(web, nullptr);
        ASSERT_EQ(page->webView(), web);
        // The web view fills the 375 by 667 screen below the 64 points of status and navigation
        // bars.
        EXPECT_EQ(web->frame(), CGRect(0, 0, 375, 667 - 64));
        EXPECT_TRUE(web->scalesPageToFit());
        EXPECT_EQ(web->startedRequests().size(), c.loads ? 1 : 0);

        // The same rule holds for a link inside the page.
        const qsizetype before = web->startedRequests().size();
        web->tapLink(QUrl(c.url));
        driver.settle();
        EXPECT_EQ(web->startedRequests().size(), before + (c.loads ? 1 : 0));
        // Each page is popped so the next case opens a new page and a new fake.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// Uses the real web view against a local server: the page must render its body colour, and a link
// must load in the same view without pushing a screen.
TEST_F(WebPageTest, LinksLoadInPlaceAndALoopbackPageRenders) {
    LoopbackServer server;
    server.setReply("/page", LoopbackServer::Reply::text("<html><body style='background:#2e7bd1;margin:0'>"
                                                         "<h1 style='color:white'>Loopback page</h1>"
                                                         "<a href='/next'>next</a></body></html>"));
    server.setReply("/next", LoopbackServer::Reply::text("<html><body><p>next page</p></body></html>"));
    auto page = open(server.url("/page"));
    auto web = page->webView();
    // Each poll settles the UI, so loading and drawing move forward while waiting.
    ASSERT_TRUE(waitUntil([&] {
        driver.settle();
        return !web->isLoading() && server.requestCount() >= 1;
    }));
    driver.settle();
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("web-page-loopback.png"));
    const qreal s = shot.devicePixelRatio();
    // The point (300, 400) lies in the body, below the heading, and must match the served
    // background exactly.
    const QColor body = shot.pixelColor(int(300 * s), int(400 * s));
    EXPECT_EQ(body, QColor(0x2e, 0x7b, 0xd1));

    // A link answered yes by the screen loads in the same web view.
    EXPECT_EQ(page->shouldStartLoadWithRequest(*web, QUrl(server.url("/next")),
                                               UIWebViewNavigationType::linkClicked),
              DelegateAnswer<bool>(true));
    // A javascript link is refused even when it comes from a click.
    EXPECT_EQ(page->shouldStartLoadWithRequest(*web, QUrl("javascript:void(0)"),
                                               UIWebViewNavigationType::linkClicked),
              DelegateAnswer<bool>(false));
    // Loading the link directly must hit /next exactly once, and the page must stay on top of the
    // stack.
    web->loadRequest(QUrl(server.url("/next")));
    ASSERT_TRUE(waitUntil([&] {
        driver.settle();
        return !web->isLoading() && server.requests("/next").size() == 1;
    }));
    EXPECT_EQ(web->request(), QUrl(server.url("/next")));
    EXPECT_EQ(nav->topViewController(), page);
}

// A new guide is built for each touch, because every touch is expected to remove it.
TEST_F(WebPageTest, GuideCoversTheBarsAndGoesAtAnyTouch) {
    struct Touch {
        const char* where;
        CGPoint point;
    };
    const std::vector<Touch> touches = {
        {"status cover", CGPoint(100, 10)},
        {"bar cover", CGPoint(100, 40)},
        {"uncovered bar button", CGPoint(360, 40)},
        {"picture", CGPoint(187, 400)},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.where);
        auto guide = FirstOpenGuideView::create(UIScreen::mainScreen().bounds());
        // The three subviews are the status cover (0–20), the bar cover (20–64, stopping 50 points
        // short of the right edge) and the picture below 64.
        ASSERT_EQ(guide->subviews().size(), 3u);
        EXPECT_EQ(guide->subviews()[0]->frame(), CGRect(0, 0, 375, 20));
        EXPECT_EQ(guide->subviews()[1]->frame(), CGRect(0, 20, 375 - 50, 44));
        EXPECT_EQ(guide->subviews()[1].get(), guide->barCoverView());
        EXPECT_EQ(guide->subviews()[2]->frame(), CGRect(0, 64, 375, 667 - 64));
        // The guide itself must be clear, so only its subviews and the image cover the screen.
        EXPECT_TRUE(guide->backgroundColor().isNil() || guide->backgroundColor().alpha() == 0);
        guide->setBackgroundImage(UIImageExtension::imageWithName(QStringLiteral("firstQuestion")));
        EXPECT_FALSE(guide->backgroundImageView()->image().isNull());
        window->addSubview(guide);
        driver.settle();
        if (std::string(t.where) == "picture")
            saveTestImage(driver.screenshot(), QStringLiteral("guide-view.png"));
        // The touch at (360, 40) lands in the uncovered right end of the bar, and it must still
        // dismiss the guide.
        driver.tapPoint(t.point);
        driver.settle();
        EXPECT_EQ(guide->superview(), nullptr);
    }
}
