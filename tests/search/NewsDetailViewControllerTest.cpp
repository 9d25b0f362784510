/*
 * Checks the news detail screen: a web page with a question table under it inside a scroll content
 * view, a role strip along the bottom, and sheets shown in the shared QuillonPopupView. The
 * fixture fixes the screen at 375×600 and registers the search types plus a question-page double.
 * It replaces the web view factory with FakeWebView views that report pageHeight when they finish
 * and hold loads when holdLoads is set. It also installs a shared image loader and sets default
 * replies: the detail path returns three questions, two new roles and four roles, and the
 * role-list path returns one question. TearDown dismisses the popup, a singleton, and restores the
 * factories, so no sheet or fake survives into the next test.
 */
#include "api/records/NewsRoleModel.h"
#include "api/records/QuestionModel.h"
#include "api/requests/NewsDetailParam.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeWebView.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/ViewSnapshot.h"
#include "search/NewsCorrelationRoleViewController.h"
#include "search/NewsDetailViewController.h"
#include "search/RoleCorrelationQuestionViewController.h"
#include "search/SearchRegistration.h"
#include "search/cells/NewsCorrelationRoleCollectionViewCell.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/QuillonPopupView.h"

namespace {

// The detail request's path; detailIn counts answered requests to it.
const QString kDetailPath = QStringLiteral("news/newsShow.htm");
// The path a role sheet's question list requests.
const QString kRoleListPath = QStringLiteral("news/newsQuestionShow.htm");

// Names run from prefix1 to prefixN, e.g. ("甲", 2) gives 甲1 and 甲2, each with a picture URL and no
// roleType key.
QJsonArray rolesJson(const QString& prefix, int count) {
    QJsonArray roles;
    for (int i = 1; i <= count; ++i)
        roles.append(
            QJsonObject{{"rolename", QStringLiteral("%1%2").arg(prefix).arg(i)},
                        {"photourl", QStringLiteral("http://img.test/%1%2.png").arg(prefix).arg(i)}});
    return roles;
}

// Makes `questions` rows q1…qN with questionType "3" and rolenum i. With withData false the "data"
// key is left out, so the screen receives no lists at all.
QByteArray detailBody(int questions, const QJsonArray& newRoles, const QJsonArray& roles,
                      bool withData = true) {
    QJsonArray list;
    for (int i = 1; i <= questions; ++i)
        list.append(
            QJsonObject{{"id", QStringLiteral("q%1").arg(i)},
                        {"title", QStringLiteral("路飞")},
                        {"questionType", "3"},
                        {"newsid", "news9001"},
                        {"question", QStringLiteral("第%1个问题：剧场版里你最想看到哪位伙伴登场？").arg(i)},
                        {"rolenum", i}});
    QJsonObject body{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}}};
    if (withData)
        body.insert("data",
                    QJsonObject{{"questionlist", list}, {"newRoleList", newRoles}, {"rolelist", roles}});
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

class NewsDetailViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        UIScreen::mainScreen().setSize(CGSize(375, 600));
        registerSearchTypes();
        registerType<feed_test::QuestionPageDouble, UIViewController>("QuestionDetailViewController",
                                                                      "UIViewController");
        feed_test::QuestionPageDouble::available() = true;
        feed_test::QuestionPageDouble::made().clear();
        // The lambda reads pageHeight and holdLoads each time a web view is made, so a test must
        // change them before open().
        UIWebView::setFactory(FakeWebView::factory([this](FakeWebView& v) {
            v.scriptFinish(pageHeight);
            v.setHoldsLoads(holdLoads);
        }));
        ImageLoader::setShared(loader);
        scripted.setDefault(
            kDetailPath, LoopbackServer::Reply::json(detailBody(3, rolesJson("甲", 2), rolesJson("乙", 4))));
        scripted.setDefault(
            kRoleListPath,
            LoopbackServer::Reply::json(QByteArrayLiteral(
                R"({"sysResp":{"code":"000000"},"data":[{"id":"r1","title":"甲1","question":"问"}]})")));
    }
    void TearDown() override {
        // The popup is shared across screens, so a sheet left open here would still be showing in
        // the next test; advance(1) lets the dismissal finish.
        QuillonPopupView::shareInstance()->dismissPanel({});
        driver.advance(1);
        // An empty factory gives back the platform's real web view.
        UIWebView::setFactory({});
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    std::shared_ptr<NewsDetailViewController> open(
        const QString& link = QStringLiteral("http://news.test/9001.html")) {
        auto screen = NewsDetailViewController::create();
        screen->setTitle(QStringLiteral("新闻详情"));
        screen->setParam(NewsDetailParam::paramWithNewsId(QStringLiteral("news9001")));
        screen->setWebLink(link);
        screen->setNewsTitle(QStringLiteral("剧场版定档"));
        return show(screen);
    }
    // Waits until `count` detail requests are answered, then settles; the result is returned so
    // callers can ASSERT on it.
    bool detailIn(NewsDetailViewController&, int count = 1) {
        const bool ok = awaitAnswered(kDetailPath, count);
        driver.settle();
        return ok;
    }
    QStringList stripNames(NewsDetailViewController& screen) {
        QStringList names;
        // The plus entry (roleType 1) is shown as "+" and every other entry by its name.
        for (const auto& r : screen.roles()) names << (r->roleType == 1 ? QStringLiteral("+") : r->rolename);
        return names;
    }
    void tapStrip(NewsDetailViewController& screen, qint64 item) {
        auto& strip = *screen.collectionView();
        // Only visible cells can be fetched, so the item is scrolled into view first; with ten
        // entries the last one starts off screen.
        strip.scrollToItemAtIndexPath(IndexPath(0, item), UICollectionViewScrollPosition::none, false);
        driver.settle();
        auto cell = strip.cellForItemAtIndexPath(IndexPath(0, item));
        ASSERT_TRUE(cell) << item;
        driver.tapView(*cell);
        driver.settle();
    }

    // The height every FakeWebView reports when it finishes, unless a test changes it.
    CGFloat pageHeight = 500;
    bool holdLoads = false;
    feed_test::ScriptedPaths scripted{server};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(NewsDetailViewControllerTest, ThePageStretchesToItsHeightWithTheListUnderIt) {
    // With loads held, the page does not finish until completeLoad(), so the detail reply is sure
    // to arrive before it.
    holdLoads = true;
    auto screen = open();
    auto web = FakeWebView::lastMade();
    ASSERT_TRUE(web);
    ASSERT_TRUE(detailIn(*screen));
    // The reply came first: the list waits for the page.
    EXPECT_TRUE(screen->tableView()->isHidden());
    // The web view requested exactly the news link.
    EXPECT_EQ(web->startedRequests(), QList<QUrl>{QUrl("http://news.test/9001.html")});
    ASSERT_TRUE(web->completeLoad());
    driver.settle();
    EXPECT_FALSE(screen->tableView()->isHidden());
    // 500 for the page, a 5-point gap, then the 240-point table starting at 505.
    EXPECT_EQ(screen->scrollContentView()->contentSize().height, 745);
    EXPECT_EQ(screen->newsWebView()->frame(), CGRect(0, 0, 375, 500));
    EXPECT_EQ(screen->tableView()->frame(), CGRect(0, 505, 375, 240));
    EXPECT_EQ(screen->tableView()->superview(), screen->scrollContentView().get());
    // The strip along the bottom, the band over it, the scroll view above.
    const CGRect strip = screen->collectionView()->frame();
    EXPECT_EQ(strip.height(), 70);
    // The 70-point strip sits flush with the bottom, a 5-point band sits above it, and the scroll
    // view ends where the band begins.
    EXPECT_EQ(strip.minY() + 70, screen->view()->bounds().height());
    EXPECT_EQ(screen->sepView()->frame().minY() + 5, strip.minY());
    EXPECT_EQ(screen->scrollContentView()->frame().minY() + screen->scrollContentView()->frame().height(),
              screen->sepView()->frame().minY());

    // A second finish measures again.
    web->scriptFinish(300);
    web->reload();
    driver.settle();
    ASSERT_TRUE(web->completeLoad());
    driver.settle();
    EXPECT_EQ(screen->scrollContentView()->contentSize().height, 545);
    EXPECT_EQ(screen->tableView()->frame().minY(), 305);
}

// A failed load, an ftp link and an empty link all end with the list shown. Only the failing http
// link starts a request, and in each case the content height is 5 + 240 = 245.
TEST_F(NewsDetailViewControllerTest, FailedAndRefusedPagesStillShowTheList) {
    const struct {
        const char* name;
        QString link;
        bool fails;
    } cases[] = {
        {"failed load", QStringLiteral("http://news.test/9001.html"), true},
        {"ftp", QStringLiteral("ftp://news.test/9001.html"), false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        if (c.fails) {
            UIWebView::setFactory(FakeWebView::factory([](FakeWebView& v) {
                v.scriptFail(Error(QStringLiteral("NSURLErrorDomain"), -1004, "no"), 0);
            }));
        } else {
            UIWebView::setFactory(FakeWebView::factory());
        }
        auto screen = open(c.link);
        driver.advance(0.1);
        auto web = FakeWebView::lastMade();
        EXPECT_FALSE(screen->tableView()->isHidden()) << c.name;
        EXPECT_EQ(web->startedRequests().size(), c.fails ? 1 : 0) << c.name;
        EXPECT_EQ(screen->scrollContentView()->contentSize().height, 245) << c.name;
        // Emptying the navigation stack drops this case's screen before the next case opens its
        // own.
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

TEST_F(NewsDetailViewControllerTest, TheStripEndsInThePlusEntryScrolledIntoView) {
    // Nine new roles and no others give ten strip entries, the tenth being the appended plus entry
    // with roleType 1.
    scripted.queue(kDetailPath, LoopbackServer::Reply::json(detailBody(2, rolesJson("甲", 9), {})));
    auto screen = open();
    ASSERT_TRUE(detailIn(*screen));
    ASSERT_EQ(screen->roles().size(), 10);
    EXPECT_EQ(screen->roles().last()->roleType, 1u);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    UICollectionView& strip = *screen->collectionView();
    // The strip starts unscrolled. After 0.3 + 0.5 seconds it has scrolled only until the plus
    // entry's right edge meets its own.
    EXPECT_EQ(strip.contentOffset().x, 0);
    driver.advance(0.3 + 0.5);
    // Just far enough: the plus entry's right edge at the strip's.
    const auto plus = *strip.layoutAttributesForItemAtIndexPath(IndexPath(0, 9));
    EXPECT_EQ(strip.contentOffset().x + strip.bounds().width(), plus.frame.maxX());
    EXPECT_TRUE(strip.cellForItemAtIndexPath(IndexPath(0, 9)));
}

// The grid takes the first five entries, new roles before the others, and ends with 自定义. A role in
// both lists appears twice, and no data leaves only 自定义.
TEST_F(NewsDetailViewControllerTest, ThePlusEntryOpensTheGridOfFiveRolesAndOwnChoice) {
    const struct {
        const char* name;
        QByteArray body;
        QStringList grid;
    } cases[] = {
        {"seven new roles",
         detailBody(0, rolesJson("甲", 7), rolesJson("乙", 4)),
         {"甲1", "甲2", "甲3", "甲4", "甲5", "自定义"}},
        {"two and four",
         detailBody(0, rolesJson("甲", 2), rolesJson("乙", 4)),
         {"甲1", "甲2", "乙1", "乙2", "乙3", "自定义"}},
        {"shared role", detailBody(0, rolesJson("甲", 1), rolesJson("甲", 1)), {"甲1", "甲1", "自定义"}},
        {"no data", detailBody(0, {}, {}, false), {"自定义"}},
    };
    for (const auto& c : cases) {
        scripted.queue(kDetailPath, LoopbackServer::Reply::json(c.body));
        // Clearing the requests makes each case's first detail request count as number 1 again.
        server.clearRequests();
        auto screen = open();
        ASSERT_TRUE(detailIn(*screen)) << c.name;
        driver.advance(1);
        // The last strip entry is the plus entry.
        tapStrip(*screen, screen->roles().size() - 1);
        driver.advance(0.5);
        auto grid = screen->newsCorrelationRoleViewController();
        QStringList names;
        for (const auto& r : grid->roleList()) names << r->rolename;
        EXPECT_EQ(names, c.grid) << c.name;
        EXPECT_EQ(grid->roleList().last()->roleType, 3u);
        EXPECT_EQ(grid->newsId(), QStringLiteral("news9001"));
        EXPECT_EQ(grid->webLink(), QStringLiteral("http://news.test/9001.html"));
        EXPECT_EQ(grid->view()->frame().height(), 200) << c.name;
        // The 200-point grid sits directly above the strip.
        EXPECT_EQ(grid->view()->frame().minY() + 200, screen->collectionView()->frame().minY()) << c.name;
        QuillonPopupView::shareInstance()->dismissPanel({});
        driver.advance(1);
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

TEST_F(NewsDetailViewControllerTest, RoleTapsSlideUpTheirQuestionsOneAtATime) {
    auto screen = open();
    ASSERT_TRUE(detailIn(*screen));
    driver.advance(1);
    ASSERT_EQ(stripNames(*screen), (QStringList{"甲1", "甲2", "+"}));

    tapStrip(*screen, 0);
    // The tap starts a slide; a second tap while it runs must leave the selection on the first
    // role.
    EXPECT_TRUE(screen->animating());
    // A tap while the sheet slides is ignored.
    tapStrip(*screen, 1);
    EXPECT_TRUE(screen->roles()[0]->selected);
    EXPECT_FALSE(screen->roles()[1]->selected);
    // After 0.35 seconds the slide has ended and the role list's request has gone out for 甲1.
    driver.advance(0.35);
    EXPECT_FALSE(screen->animating());
    ASSERT_TRUE(awaitAnswered(kRoleListPath, 1));
    const auto form = server.requests(kRoleListPath).first().form();
    EXPECT_EQ(form.value("newsid"), QStringLiteral("news9001"));
    EXPECT_EQ(form.value("rolename"), QStringLiteral("甲1"));
    auto first =
        std::dynamic_pointer_cast<RoleCorrelationQuestionViewController>(screen->currentViewController());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->newsTitle(), QStringLiteral("剧场版定档"));
    // The sheet's child is 260 points tall.
    EXPECT_EQ(first->view()->frame().height(), 260);

    // The chosen entry does nothing; another role replaces the sheet and the child.
    tapStrip(*screen, 0);
    // Tapping the selected role again keeps the same child.
    EXPECT_EQ(screen->currentViewController(), first);
    tapStrip(*screen, 1);
    EXPECT_TRUE(screen->roles()[1]->selected);
    EXPECT_FALSE(screen->roles()[0]->selected);
    auto second = screen->currentViewController();
    EXPECT_NE(second, first);
    // The old child is detached at once, while the sheet's swap takes 0.3 + 0.35 seconds before
    // the popup shows the new child.
    EXPECT_EQ(first->parentViewController(), nullptr);
    driver.advance(0.3 + 0.35);
    EXPECT_EQ(QuillonPopupView::shareInstance()->contentView(), second->view());
    EXPECT_FALSE(screen->animating());

    // The overlay closes it and clears the choice.
    QuillonPopupView::shareInstance()->overlayViewClick(*QuillonPopupView::shareInstance()->overlayView());
    driver.advance(0.5);
    EXPECT_FALSE(screen->roles()[1]->selected);
    // Taps work again.
    tapStrip(*screen, 0);
    EXPECT_TRUE(screen->roles()[0]->selected);
}

TEST_F(NewsDetailViewControllerTest, EntriesOfAnotherKindOpenNothing) {
    QJsonArray odd = rolesJson("甲", 1);
    // An entry with roleType 2 is neither a role nor the plus entry; tapping it selects nothing,
    // starts no slide and shows no popup.
    odd.append(QJsonObject{{"rolename", "怪"}, {"roleType", 2}});
    scripted.queue(kDetailPath, LoopbackServer::Reply::json(detailBody(0, odd, {})));
    auto screen = open();
    ASSERT_TRUE(detailIn(*screen));
    driver.advance(1);
    tapStrip(*screen, 1);
    driver.advance(0.5);
    EXPECT_FALSE(screen->roles()[1]->selected);
    EXPECT_FALSE(screen->animating());
    EXPECT_FALSE(QuillonPopupView::shareInstance()->contentView());
}

// One case sets the title, news title and newsid directly; the other sets only the parameter, so
// it has no title view text and no news title to pass on.
TEST_F(NewsDetailViewControllerTest, AQuestionTapCarriesTheNewsTitleAndPage) {
    const struct {
        const char* name;
        bool fromList;
    } cases[] = {{"from the news list", true}, {"from the question page", false}};
    for (const auto& c : cases) {
        feed_test::QuestionPageDouble::made().clear();
        server.clearRequests();
        auto screen = NewsDetailViewController::create();
        if (c.fromList) {
            screen->setTitle(QStringLiteral("新闻详情"));
            screen->param()->newsid = QStringLiteral("news9001");
            screen->setNewsTitle(QStringLiteral("剧场版定档"));
        } else {
            screen->setParam(NewsDetailParam::paramWithNewsId(QStringLiteral("news9001")));
        }
        screen->setWebLink(QStringLiteral("http://news.test/9001.html"));
        show(screen);
        ASSERT_TRUE(detailIn(*screen));
        driver.advance(1);
        EXPECT_EQ(server.requests(kDetailPath).first().form().value("newsid"), QStringLiteral("news9001"));
        // The screen's title is shown in a UILabel set as the navigation title view; without a
        // title, the expected text is empty.
        auto* shownTitle = dynamic_cast<UILabel*>(screen->navigationItem()->titleView().get());
        EXPECT_EQ(shownTitle ? shownTitle->text() : QString(),
                  c.fromList ? QStringLiteral("新闻详情") : QString());
        UITableView& table = *screen->tableView();
        // The list under the page, scrolled into view.
        screen->scrollContentView()->setContentOffset(CGPoint(0, table.frame().minY()));
        driver.settle();
        const CGRect r = table.convertRectToView(table.rectForRowAtIndexPath(IndexPath(0, 0)), nullptr);
        driver.tapPoint(CGPoint(r.minX() + r.width() / 2, r.minY() + r.height() / 2));
        driver.settle();
        ASSERT_EQ(feed_test::QuestionPageDouble::made().size(), 1u) << c.name;
        auto page = feed_test::QuestionPageDouble::made().front().lock();
        ASSERT_TRUE(page && page->question && page->param);
        // The question page gets the news title only when the screen had one; the web link is
        // passed in both cases.
        EXPECT_EQ(page->question->newsTitle, c.fromList ? QStringLiteral("剧场版定档") : QString()) << c.name;
        EXPECT_EQ(page->question->webLink, QStringLiteral("http://news.test/9001.html"));
        EXPECT_EQ(page->param->qid, QStringLiteral("q1"));
        // typeId comes from the detail reply's questionType "3".
        EXPECT_EQ(page->param->typeId, QStringLiteral("3"));
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

TEST_F(NewsDetailViewControllerTest, RendersPageListStripAndSheets) {
    // An empty factory means the real web view, which loads the HTML the loopback server returns
    // below.
    UIWebView::setFactory({});  // the real web view, its page from the loopback server
    server.setHandler(QStringLiteral("news/9001.html"), [](const LoopbackServer::Request&) {
        return LoopbackServer::Reply::text(
            QByteArrayLiteral(
                "<html><body style='margin:8px'><h1>剧场版定档</h1><p>海贼王新剧场版今日宣布定档，"
                "路飞新造型首次曝光。</p><p>主创团队表示，本次故事将聚焦伙伴之间的羁绊。</p></body></html>"),
            200, "text/html; charset=utf-8");
    });
    auto screen = open(server.baseUrl() + QStringLiteral("/news/9001.html"));
    ASSERT_TRUE(detailIn(*screen));
    // The page's own load is part of what must come to rest.
    ASSERT_TRUE(settleUntil([&] { return networkIdle(server) && !screen->newsWebView()->isLoading(); },
                            [&] { return !screen->tableView()->isHidden(); }));
    driver.advance(1);
    // The measured height of this short page must fall between 80 and 400 points.
    EXPECT_GT(screen->webViewHeight(), 80);
    EXPECT_LT(screen->webViewHeight(), 400);
    EXPECT_TRUE(driver.findView(QStringLiteral("脑洞数:3")));
    const QImage page = view_snapshot::render(*window, 2);
    saveTestImage(page, QStringLiteral("news-detail.png"));
    const CGRect strip =
        screen->collectionView()->convertRectToView(screen->collectionView()->bounds(), nullptr);
    // The pixel 2 points in and 5 down from the strip's top-left corner must have equal red and
    // green values.
    EXPECT_EQ(page.pixelColor(int(strip.minX() + 2) * 2, int(strip.minY() + 5) * 2).red(),
              page.pixelColor(int(strip.minX() + 2) * 2, int(strip.minY() + 5) * 2).green());

    // The first strip entry opens a sheet whose row greets 甲1, the title in the default role-list
    // reply.
    tapStrip(*screen, 0);
    ASSERT_TRUE(awaitAnswered(kRoleListPath, 1));
    driver.advance(1);
    saveTestImage(view_snapshot::render(*window, 2), QStringLiteral("news-detail-role-sheet.png"));
    EXPECT_TRUE(driver.findView(QStringLiteral("Hi，甲1")));
    // With two new roles, entry 2 is the plus entry, which opens the grid with its heading and
    // 自定义.
    tapStrip(*screen, 2);
    driver.advance(1);
    saveTestImage(view_snapshot::render(*window, 2), QStringLiteral("news-detail-grid-sheet.png"));
    EXPECT_TRUE(driver.findView(QStringLiteral("选择挑战脑洞问题的明星")));
    EXPECT_TRUE(driver.findView(QStringLiteral("自定义")));
}
