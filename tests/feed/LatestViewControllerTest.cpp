/*
 * Tests the latest-questions page, which asks for the top list first, then asks for page one of
 * the question list. The page shows cached rows until the replies arrive, stores up to 40 rows per
 * role type for a day, shows toasts and a link row to the top list, and marks tapped rows as read.
 * The fixture builds on the list-screen test base. It scripts a loopback server with default
 * replies: a 20-question top list and a 30-question page reporting 3 pages. Helpers drive virtual
 * time until the server has answered and the page's pull controls have closed. Each test varies
 * replies per path and checks the requests, the rows, the cache and the toasts.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionListParam.h"
#include "feed/FeedRegistration.h"
#include "feed/LatestViewController.h"
#include "feed/TopQuestionListViewController.h"
#include "feed/cells/NewQuestionCell.h"
#include "feed/cells/NewQuestionNoStateAndAnswerNoConditionCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

using namespace feed_test;

namespace {

// Both paths are kept without a leading slash. The server records them with one, which is why the
// path comparisons prepend "/".
const QString kTopPath = QStringLiteral("v163/question/getJingList.htm");
const QString kListPath = QStringLiteral("v159/question/questionList.htm");

// Collects only the toasts on screen at the moment of the call, as direct window subviews. That is
// why tests check them before advancing time far.
QStringList latestToasts(const UIWindow& window) {
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

class LatestViewControllerTest : public ListScreenTest {
protected:
    // Registers the question double under the detail screen's type name, so a tap builds the
    // double and records it in made() instead of opening the real detail screen.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerFeedTypes();
        registerType<QuestionPageDouble, UIViewController>("QuestionDetailViewController",
                                                           "UIViewController");
        QuestionPageDouble::available() = true;
        QuestionPageDouble::made().clear();
        setTop(20);
        const QJsonArray page = questionsJson(1, 30);
        // Page one's default reply holds ids 1–30 and reports 3 pages, so a pull-up past it is not
        // the last page.
        scripted.setDefault(kListPath, LoopbackServer::Reply::json(replyBody(&page, 30, 3)));
    }

    void setTop(int count) {
        // Top ids start at 500 so they never collide with the list's ids 1–30.
        const QJsonArray top = questionsJson(500, count);
        scripted.setDefault(kTopPath, LoopbackServer::Reply::json(replyBody(&top, 20, 1)));
    }

    // Passing a null typeId skips setTypeId, which gives a page with no role type. The default "1"
    // is also the category key the cache is read with.
    std::shared_ptr<LatestViewController> makePage(const QString& typeId = QStringLiteral("1")) {
        auto page = LatestViewController::create();
        page->setCouldUpdatequestionData(false);
        if (!typeId.isNull()) page->setTypeId(typeId);
        return page;
    }

    // Runs until the server has answered `count` requests in all and the page
    // is done with them (its pull controls closed). Moves virtual time on.
    bool settleRequests(qsizetype count) {
        return settleWhen([&] { return server.requestCount() >= count && !loading(); });
    }
    // The same without moving time: until `done` holds.
    bool settleUntil(const std::function<bool()>& done) {
        // Each poll runs pending work with runUntilIdle but never advances the clock, so timed
        // effects such as toasts stay pending. The final settle lets the views catch up with the
        // last state.
        const bool ok = waitUntil([&] {
            VirtualTime::runUntilIdle();
            return done();
        });
        driver.settle();
        return ok;
    }
    // Reports not loading when the top controller is not a loaded latest page. This keeps settle
    // predicates from hanging once the page has been popped or replaced.
    bool loading() const {
        auto page = std::dynamic_pointer_cast<LatestViewController>(nav->topViewController());
        if (!page || !page->isViewLoaded()) return false;
        UITableView& table = *page->tableView();
        return !pullsClosed(table);
    }

    QStringList paths() const {
        QStringList out;
        for (const auto& r : server.requests()) out << QString::fromLatin1(r.path);
        return out;
    }

    // Each question is its own section, so the section count is the number of rows shown: 30 after
    // page one, 60 after a pull-up.
    qint64 rowsShown(UITableView& table) { return table.numberOfSections(); }
    // A pull-up after a failed one asks the second page again and shows it.
    void pullUpAsksTheSecondPage(UITableView& table) {
        server.clearRequests();
        pullUp(table);
        ASSERT_TRUE(settleRequests(1));
        ASSERT_EQ(server.requests(kListPath).size(), 1);
        EXPECT_EQ(server.requests(kListPath).first().form().value("str_num"), QStringLiteral("2"));
        EXPECT_EQ(rowsShown(table), 60);
    }

    // queue() sets one-off replies for a path ahead of the default reply set with setDefault().
    ScriptedPaths scripted{server};
    FakeImages images;
};

}  // namespace

TEST_F(LatestViewControllerTest, CachedRowsShowFirstThenTheTopListThenPageOne) {
    QList<std::shared_ptr<QuestionModel>> cached{question(QStringLiteral("c1")),
                                                 question(QStringLiteral("c2"))};
    HomeCacheTool::SaveQuestions(cached, QStringLiteral("1"));
    // The top list answers late: the list waits for it.
    const QJsonArray top = questionsJson(500, 20);
    // The gate holds this reply until release("top"). heldCount shows when the top request has
    // arrived and is waiting.
    auto heldTop = LoopbackServer::Reply::json(replyBody(&top, 20, 1));
    heldTop.gate = QStringLiteral("top");
    scripted.queue(kTopPath, heldTop);

    auto page = show(makePage());
    EXPECT_EQ(rowsShown(*page->tableView()), 2);  // before any reply
    EXPECT_EQ(page->questions().first()->id, QStringLiteral("c1"));
    ASSERT_TRUE(waitUntil([&] { return server.heldCount(QStringLiteral("top")) == 1; }));
    // Advancing a second shows the list request is not simply on a timer: it still waits for the
    // top list.
    driver.advance(1);
    EXPECT_EQ(paths(), QStringList{"/" + kTopPath});  // page one waits for the top list
    EXPECT_EQ(rowsShown(*page->tableView()), 2);
    server.release(QStringLiteral("top"));

    // Once the top list is released, page one (ids 1–30) replaces the two cached rows.
    ASSERT_TRUE(settleUntil([&] { return rowsShown(*page->tableView()) == 30; }));
    EXPECT_EQ(paths(), (QStringList{"/" + kTopPath, "/" + kListPath}));
    ASSERT_EQ(rowsShown(*page->tableView()), 30);
    EXPECT_EQ(page->questions().first()->id, QStringLiteral("1"));
    EXPECT_EQ(page->topQuestionListVC()->questions().size(), 20);

    const auto topForm = server.requests(kTopPath).first().form();
    // The top request sends str_size 20 but strSize and str_roleSize 30. The list request below
    // sends 30 for all three.
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{{"roleTypeId", "1"},
                                                                             {"str_num", "1"},
                                                                             {"strNum", "1"},
                                                                             {"str_size", "20"},
                                                                             {"strSize", "30"},
                                                                             {"str_roleSize", "30"}})
        EXPECT_EQ(topForm.value(key), value) << key.toStdString();
    const auto listForm = server.requests(kListPath).first().form();
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{{"tag", "2"},
                                                                             {"sort", "1"},
                                                                             {"searchQuestionType", "1"},
                                                                             {"str_num", "1"},
                                                                             {"strNum", "1"},
                                                                             {"str_size", "30"},
                                                                             {"strSize", "30"},
                                                                             {"str_roleSize", "30"}})
        EXPECT_EQ(listForm.value(key), value) << key.toStdString();
    // With no search title given, neither searchTitle nor userid appears in the list form.
    EXPECT_FALSE(listForm.contains("searchTitle"));
    EXPECT_FALSE(listForm.contains("userid"));
}

// Each case first loads a page normally, then fails one reply of a pull-down reload. "requests"
// counts the reload's requests: 1 when a transport failure on the top list stops the reload before
// the list is asked, otherwise 2. topAfter is the expected top-list size: a failure code without
// data empties it to 0, while the other cases keep 20.
TEST_F(LatestViewControllerTest, FailuresKeepRowsAndTheNextPullUpAsksTheSamePage) {
    const QJsonArray none;
    const struct {
        const char* name;
        std::optional<LoopbackServer::Reply> top;   // the reload's top-list reply
        std::optional<LoopbackServer::Reply> list;  // the reload's list reply
        qsizetype requests;                         // of the reload
        qsizetype topAfter;
    } cases[] = {
        {"top by transport", LoopbackServer::Reply::close(), std::nullopt, 1, 20},
        {"top with a failure code and no data",
         LoopbackServer::Reply::json(replyBody(nullptr, 20, 1, QStringLiteral("100001"))), std::nullopt, 2,
         0},
        {"list with a failure code", std::nullopt,
         LoopbackServer::Reply::json(replyBody(&none, 30, 1, QStringLiteral("100001"))), 2, 20},
        {"list by transport", std::nullopt, LoopbackServer::Reply::close(), 2, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        auto page = show(makePage());
        // The first load always takes two requests: top list, then page one.
        ASSERT_TRUE(settleRequests(2));
        ASSERT_EQ(rowsShown(*page->tableView()), 30);

        if (c.top) scripted.queue(kTopPath, *c.top);
        if (c.list) scripted.queue(kListPath, *c.list);
        server.clearRequests();
        pullDown(*page->tableView());
        ASSERT_TRUE(settleRequests(c.requests));
        driver.advance(2);
        // The list was asked once less than the total, because one of the reload's requests is the
        // top list.
        EXPECT_EQ(server.requests(kListPath).size(), c.requests - 1);
        EXPECT_EQ(rowsShown(*page->tableView()), 30);
        EXPECT_EQ(page->topQuestionListVC()->questions().size(), c.topAfter);
        EXPECT_FALSE(UIScrollViewPullwick::header(*page->tableView())->isRefreshing());

        // A failed pull-up is asked again by the next one.
        if (c.list) {
            scripted.queue(kListPath, *c.list);
            server.clearRequests();
            pullUp(*page->tableView());
            ASSERT_TRUE(settleRequests(1));
            driver.advance(2);
            ASSERT_NO_FATAL_FAILURE(pullUpAsksTheSecondPage(*page->tableView()));
        }
        // Empties the stack so the page is released and the next case starts with a new page.
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

// A top list or a page the client cannot read fails the pull: both lists
// and the stored list stay as they were, the pull ends, the page says the
// load failed, and the next pull-up asks the page that failed again.
TEST_F(LatestViewControllerTest, RepliesItCannotReadKeepTheListsAndTheStoredList) {
    // Each bad reply is tried on each path. A bad top list stops the reload after 1 request; a bad
    // page fails as the second request.
    for (const QString& path : {kTopPath, kListPath}) {
        for (const BadReply& bad : badReplies()) {
            SCOPED_TRACE(path.toStdString() + ": " + bad.name);
            server.clearRequests();
            auto page = show(makePage());
            ASSERT_TRUE(settleRequests(2));
            ASSERT_EQ(rowsShown(*page->tableView()), 30);
            // After page one, the cache under role type "1" holds its 30 rows. The failed reload
            // must leave them there.
            ASSERT_EQ(HomeCacheTool::questionsWithCategoryName(QStringLiteral("1")).size(), 30);

            scripted.queue(path, bad.reply);
            server.clearRequests();
            pullDown(*page->tableView());
            ASSERT_TRUE(settleRequests(path == kTopPath ? 1 : 2));
            EXPECT_EQ(server.requests(kListPath).size(), path == kTopPath ? 0 : 1);
            EXPECT_EQ(rowsShown(*page->tableView()), 30);
            EXPECT_EQ(page->questions().first()->id, QStringLiteral("1"));
            EXPECT_EQ(page->topQuestionListVC()->questions().size(), 20);
            EXPECT_EQ(HomeCacheTool::questionsWithCategoryName(QStringLiteral("1")).size(), 30);
            EXPECT_FALSE(loading());
            EXPECT_TRUE(latestToasts(*window).contains(LoadFailedNotice::text()));
            // Moves time on past this toast before the pull-up, so the next toast check sees a
            // fresh one.
            driver.advance(3);

            // The pull-up path is checked only for a bad page, using the same bad reply.
            if (path == kListPath) {
                scripted.queue(kListPath, bad.reply);
                server.clearRequests();
                pullUp(*page->tableView());
                ASSERT_TRUE(settleRequests(1));
                EXPECT_EQ(rowsShown(*page->tableView()), 30);
                EXPECT_TRUE(latestToasts(*window).contains(LoadFailedNotice::text()));
                driver.advance(3);
                ASSERT_NO_FATAL_FAILURE(pullUpAsksTheSecondPage(*page->tableView()));
            }
            nav->setViewControllers({}, false);
            driver.settle();
        }
    }
}

TEST_F(LatestViewControllerTest, TheCacheKeepsTheLastListOfFortyRowsForADay) {
    const struct {
        int rows;
        // 40 rows are stored and 41 are not, so 40 is the largest page the cache keeps.
        bool stored;
    } cases[] = {{40, true}, {41, false}};
    for (const auto& c : cases) {
        // Clearing the cache per case keeps rows stored by the previous case from counting.
        HomeCacheTool::clearQuestionsWithCategoryName(QStringLiteral("1"));
        const QJsonArray data = questionsJson(1, c.rows);
        scripted.queue(kListPath, LoopbackServer::Reply::json(replyBody(&data, c.rows, 1)));
        server.clearRequests();
        auto page = show(makePage());
        // Two requests: the default top list and the queued list page.
        ASSERT_TRUE(settleRequests(2));
        EXPECT_EQ(HomeCacheTool::questionsWithCategoryName(QStringLiteral("1")).size(), c.stored ? c.rows : 0)
            << c.rows;
    }

    // A second page of 30 leaves the first in the cache.
    server.clearRequests();
    auto page = show(makePage());
    ASSERT_TRUE(settleRequests(2));
    // Page 2 brings ids 31–60 and reports 3 pages, so a pull-up is allowed.
    const QJsonArray second = questionsJson(31, 30);
    scripted.queue(kListPath, LoopbackServer::Reply::json(replyBody(&second, 30, 3)));
    driver.advance(2);
    server.clearRequests();
    pullUp(*page->tableView());
    ASSERT_TRUE(settleRequests(1));
    EXPECT_EQ(rowsShown(*page->tableView()), 60);
    const auto cachedList = HomeCacheTool::questionsWithCategoryName(QStringLiteral("1"));
    // The cache still holds only page one: 30 rows ending with id 30, not the appended page.
    ASSERT_EQ(cachedList.size(), 30);
    EXPECT_EQ(cachedList.last()->id, QStringLiteral("30"));
    // 86401 seconds is one day plus one second, so the day-long entry has expired.
    VirtualTime::advance(86401);
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName(QStringLiteral("1")).isEmpty());
}

TEST_F(LatestViewControllerTest, TotalToastAfterThePullDownClosesLastPageToastOnPullUp) {
    auto page = show(makePage());
    ASSERT_TRUE(settleUntil([&] { return rowsShown(*page->tableView()) == 30; }));
    // The count comes 0.7 s after the header's end, not before.
    EXPECT_FALSE(latestToasts(*window).contains(QStringLiteral("总共30条")));
    // The count toast is due 0.7 s after the header closes. Checking at 0.75 s passes the due time
    // with a little margin.
    driver.advance(0.75);
    EXPECT_TRUE(latestToasts(*window).contains(QStringLiteral("总共30条")));
    driver.advance(3);

    // A pull-up shows no count.
    server.clearRequests();
    pullUp(*page->tableView());
    ASSERT_TRUE(settleRequests(1));
    driver.advance(1);
    // Filters on the toast's leading text, so no count toast of any size may appear after a
    // pull-up.
    EXPECT_TRUE(latestToasts(*window).filter(QStringLiteral("总共")).isEmpty());
    driver.advance(3);

    // An empty successful reload is the last page: a pull-up asks nothing.
    const QJsonArray none;
    // An empty reply reporting 0 pages clears the list to 0 sections and marks the page as the
    // last one.
    scripted.queue(kListPath, LoopbackServer::Reply::json(replyBody(&none, 30, 0)));
    server.clearRequests();
    pullDown(*page->tableView());
    ASSERT_TRUE(settleRequests(2));
    driver.advance(3);
    EXPECT_EQ(rowsShown(*page->tableView()), 0);
    EXPECT_TRUE(page->isLastPage());
    server.clearRequests();
    pullUp(*page->tableView());
    // The last-page toast appears within 0.1 s, and no request is sent.
    driver.advance(0.1);
    EXPECT_TRUE(latestToasts(*window).contains(QStringLiteral("已到最后一页")));
    EXPECT_EQ(server.requestCount(), 0);
    driver.advance(1);
    EXPECT_EQ(footerTexts(*page->tableView()), noMoreFooterTexts());
}

TEST_F(LatestViewControllerTest, TheLinkRowNeedsTwoQuestionsATopQuestionAndAFullTopList) {
    const struct {
        // flagAt is the index of the row whose question is flagged as a top question. top is the
        // size of the top list's reply.
        const char* name;
        int rows;
        int flagAt;  // -1: none
        int top;
        bool shown;
    } cases[] = {
        {"one question", 1, 0, 20, false},
        {"no top question seen", 5, -1, 20, false},
        {"19 top questions", 5, 0, 19, false},
        {"20 top questions", 5, 1, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HomeCacheTool::clearQuestionsWithCategoryName(QStringLiteral("1"));
        QJsonArray data;
        for (int i = 0; i < c.rows; ++i)
            data.append(questionJson(QString::number(i + 1), i % 2, i == c.flagAt));
        scripted.queue(kListPath, LoopbackServer::Reply::json(replyBody(&data, 30, 1)));
        setTop(c.top);
        server.clearRequests();
        auto page = show(makePage());
        ASSERT_TRUE(settleRequests(2));
        EXPECT_EQ(page->showsLinkRow(), c.shown);
        EXPECT_EQ(driver.findView(QStringLiteral("更多脑洞>")) != nullptr, c.shown);
        if (!c.shown) continue;
        // When the link row shows, the footer after the second section is 28 pt tall.
        const CGRect footer = page->tableView()->rectForFooterInSection(1);
        EXPECT_NEAR(footer.height(), 28, 0.01);
        saveTestImage(driver.screenshot(), QStringLiteral("latest-page-link-row.png"));

        // Tapping the link row pushes the top-list screen with the 20 top questions, one section
        // each.
        ASSERT_TRUE(driver.tap(QStringLiteral("更多脑洞>")));
        driver.advance(1);
        auto top = std::dynamic_pointer_cast<TopQuestionListViewController>(nav->topViewController());
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->questions().size(), 20);
        const QImage topShot = driver.screenshot();
        saveTestImage(topShot, QStringLiteral("top-question-list.png"));
        EXPECT_EQ(top->tableView()->numberOfSections(), 20);
        ASSERT_TRUE(driver.goBack());
        driver.advance(1);

        // Seen once, it stays; a top-list reply without questions hides it.
        const QJsonArray plain = questionsJson(100, 4);
        scripted.queue(kListPath, LoopbackServer::Reply::json(replyBody(&plain, 30, 1)));
        scripted.queue(kTopPath, LoopbackServer::Reply::json(replyBody(nullptr, 20, 1)));
        server.clearRequests();
        pullDown(*page->tableView());
        ASSERT_TRUE(settleRequests(2));
        driver.advance(3);
        EXPECT_TRUE(page->currentPageHasJing());
        EXPECT_FALSE(page->showsLinkRow());
        EXPECT_EQ(driver.findView(QStringLiteral("更多脑洞>")), nullptr);
    }
}

TEST_F(LatestViewControllerTest, ATapMarksReadRefillsAtPointThreeAndOpensTheQuestion) {
    // The same tap flow is run once with a saved account and once without.
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn);
        if (signedIn) {
            auto user = std::make_shared<UserModel>();
            user->userid = QStringLiteral("2001");
            UserAccountTool::saveUserAccount(user);
        } else {
            UserAccountTool::clearAccount();
        }
        // arg(signedIn) gives ids "a1" and "a0", so the read mark from the first round does not
        // carry over to the second.
        QJsonArray data{questionJson(QStringLiteral("a%1").arg(signedIn), 2, 0, 2),
                        questionJson(QStringLiteral("b%1").arg(signedIn), 0)};
        scripted.queue(kListPath, LoopbackServer::Reply::json(replyBody(&data, 30, 1)));
        server.clearRequests();
        QuestionPageDouble::made().clear();
        auto page = show(makePage());
        ASSERT_TRUE(settleRequests(2));
        driver.advance(3);
        UITableView& table = *page->tableView();
        auto row = std::dynamic_pointer_cast<NewQuestionNoStateAndAnswerNoConditionCell>(
            table.cellForRowAtIndexPath(IndexPath(0, 0)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->contentLabel()->textColor(), palette::unreadBody());

        driver.tapView(*row->contentLabel());
        const QString id = page->questions().first()->id;
        // The read mark is stored at once, but the row's colours change only when the refill runs
        // 0.3 s later. The check at 0.31 s is just past that.
        EXPECT_TRUE(HomeCacheTool::isReadWithId(id));
        EXPECT_EQ(row->contentLabel()->textColor(), palette::unreadBody());  // not yet
        driver.advance(0.31);
        EXPECT_EQ(row->contentLabel()->textColor(), palette::paleText());
        EXPECT_EQ(row->titleLabel()->textColor(), palette::paleText());

        ASSERT_EQ(QuestionPageDouble::made().size(), 1u);
        auto opened = QuestionPageDouble::made().front().lock();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->question, page->questions().first());
        // The pushed double gets the tapped question and a param built from it. The userid comes
        // from the saved account and is null when signed out.
        EXPECT_EQ(opened->param->qid, id);
        EXPECT_EQ(opened->param->title, QStringLiteral("路飞"));
        EXPECT_EQ(opened->param->typeId, QStringLiteral("1"));
        if (signedIn) {
            EXPECT_EQ(opened->param->userid, QStringLiteral("2001"));
        } else {
            EXPECT_TRUE(opened->param->userid.isNull());
        }
        // Pops the double so the next round starts from the list.
        driver.goBack();
        driver.advance(1);
    }
}

TEST_F(LatestViewControllerTest, AReloadBetweenTapAndRefillRefillsNothingWrong) {
    QJsonArray first{questionJson("x1", 2, 0, 2), questionJson("x2", 1, 0, 1)};
    scripted.queue(kListPath, LoopbackServer::Reply::json(replyBody(&first, 30, 1)));
    auto page = show(makePage());
    ASSERT_TRUE(settleRequests(2));
    driver.advance(3);
    // With the double unavailable, the tap cannot build a detail screen, so the list stays on top
    // while the refill is pending.
    QuestionPageDouble::available() = false;  // nothing to push: the page stays
    UITableView& table = *page->tableView();
    auto row = std::dynamic_pointer_cast<NewQuestionCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    driver.tapView(*row->contentLabel());
    EXPECT_EQ(nav->topViewController(), page);

    // Before the refill the rows are replaced; the row at the tapped place
    // now shows another question and keeps it.
    QList<std::shared_ptr<QuestionModel>> other{question("y1", 0, 0, QStringLiteral("别的问题"), 4)};
    // questions() hands back the page's own list, so assigning to it replaces the rows before the
    // pending refill fires.
    page->questions() = other;
    table.reloadData();
    driver.settle();
    auto now = std::dynamic_pointer_cast<NewQuestionCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_NE(now, nullptr);
    // After the refill time the row at the tapped place must still show "y1" and its text, not the
    // tapped question.
    driver.advance(0.31);
    EXPECT_EQ(now->questionModel()->id, QStringLiteral("y1"));
    EXPECT_EQ(now->contentLabel()->text(), QStringLiteral("别的问题"));
    QuestionPageDouble::available() = true;
}

TEST_F(LatestViewControllerTest, APageWithoutRoleTypeAsksAllTypesAndNeverCaches) {
    // A null type id leaves roleTypeId and searchQuestionType out of the forms. Nothing is cached
    // under a null key or under "1".
    auto page = show(makePage(QString()));
    ASSERT_TRUE(settleRequests(2));
    EXPECT_FALSE(server.requests(kTopPath).first().form().contains("roleTypeId"));
    EXPECT_FALSE(server.requests(kListPath).first().form().contains("searchQuestionType"));
    EXPECT_EQ(rowsShown(*page->tableView()), 30);
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName(QString()).isEmpty());
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName(QStringLiteral("1")).isEmpty());

    // The filter callback loads page 1 of the types given.
    server.clearRequests();
    // Calling the filter callback directly sends one request, for the list only and not the top
    // list, for page 1 of types "2,3".
    page->searchQuestionByTypeCallback()(QStringLiteral("2,3"));
    ASSERT_TRUE(settleRequests(1));
    const auto form = server.requests(kListPath).first().form();
    EXPECT_EQ(form.value("searchQuestionType"), QStringLiteral("2,3"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
}

TEST_F(LatestViewControllerTest, RendersBothRowKindsWithTheTag) {
    // Marks question 3 as read before the load, so one row renders in the read style in the
    // screenshot.
    HomeCacheTool::setReadWithId(QStringLiteral("3"));
    auto page = show(makePage());
    ASSERT_TRUE(settleRequests(2));
    driver.advance(3);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("latest-page.png"));
    UITableView& table = *page->tableView();
    int plain = 0, answered = 0;
    // The answered row type is tested first. Any other NewQuestionCell is counted as plain.
    for (const auto& cell : table.visibleCells()) {
        if (dynamic_cast<NewQuestionNoStateAndAnswerNoConditionCell*>(cell.get()))
            ++answered;
        else if (dynamic_cast<NewQuestionCell*>(cell.get()))
            ++plain;
    }
    EXPECT_GT(plain, 0);
    EXPECT_GT(answered, 0);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("Hi，路飞")));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("路飞")));
}

// A page popped or dropped by the home's rebuild goes, whatever its top list
// answered and also while the top list is still out.
TEST_F(LatestViewControllerTest, ADroppedPageGoesWhateverItsTopListAnswers) {
    const struct {
        const char* name;
        LoopbackServer::Reply top;
        // waitForReply is false only for the hanging reply, which is never answered.
        bool waitForReply;
    } cases[] = {
        {"answered", LoopbackServer::Reply::json(replyBody(nullptr, 20, 1)), true},
        {"a failure code", LoopbackServer::Reply::json(replyBody(nullptr, 20, 1, QStringLiteral("100001"))),
         true},
        {"by transport", LoopbackServer::Reply::close(), true},
        {"still out", LoopbackServer::Reply::hang(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        scripted.queue(kTopPath, c.top);
        // Only a weak reference is kept outside the block, so the page's lifetime depends on the
        // navigation stack and the page's own pending work.
        std::weak_ptr<LatestViewController> weak;
        {
            auto page = show(makePage());
            weak = page;
            if (c.waitForReply) {
                // allHandled waits until the top reply has been sent or closed. The hanging case
                // waits only until the request has arrived.
                ASSERT_TRUE(settleUntil([&] { return server.requestCount() >= 1 && server.allHandled(); }));
            } else {
                ASSERT_TRUE(settleUntil([&] { return server.requestCount() >= 1; }));
            }
            // Replacing the stack drops the page. The local strong pointer then goes out of scope
            // at the end of the block.
            nav->setViewControllers({UIViewController::create()}, false);
        }
        driver.settle();
        // The page must be released even while its top request is still unanswered.
        EXPECT_TRUE(weak.expired());
    }
}

// The loaders no screen calls: the top list's own paging, and the column
// page's load by tag, sort, title and type.
TEST_F(LatestViewControllerTest, LoadersNoScreenCallsReplaceAppendAndStopAtTheLastPage) {
    HomeCacheTool::clearQuestionsWithCategoryName(QStringLiteral("1"));
    auto top = TopQuestionListViewController::create();
    show(top);
    const QJsonArray first = questionsJson(600, 20);
    const QJsonArray second = questionsJson(700, 20);
    // Each step is either pull 1, which replaces the rows, or push 2, which appends them. With 2
    // pages reported, page 2 is the last page. A later pull of page 1 resets that and brings 20
    // rows starting at 700.
    const struct {
        const char* step;
        QJsonArray data;
        qint64 pages;
        qsizetype rows;
        QString firstId;
        bool lastPage;
    } steps[] = {
        {"pull 1", first, 2, 20, QStringLiteral("600"), false},
        {"push 2", second, 2, 40, QStringLiteral("600"), true},
        {"pull 1 again", second, 2, 20, QStringLiteral("700"), false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        scripted.queue(kTopPath, LoopbackServer::Reply::json(replyBody(&s.data, 20, s.pages)));
        server.clearRequests();
        // The step's name picks the loader: "push" steps append the page, the others pull page 1.
        if (QByteArray(s.step).startsWith("push"))
            top->pushRefresh(2);
        else
            top->pullRefresh(1);
        ASSERT_TRUE(settleWhen([&] {
            return server.requests(kTopPath).size() == 1 && top->tableView()->numberOfSections() == s.rows;
        }));
        EXPECT_EQ(top->questions().size(), s.rows);
        EXPECT_EQ(top->questions().first()->id, s.firstId);
        EXPECT_EQ(top->isLastPage(), s.lastPage);
        // A param nobody set: no role type, its page 0 read as 1.
        if (QByteArray(s.step) == "pull 1") {
            EXPECT_EQ(server.requests(kTopPath).first().form().value("str_num"), QStringLiteral("1"));
        }
        if (QByteArray(s.step) == "push 2") {
            EXPECT_EQ(server.requests(kTopPath).first().form().value("str_num"), QStringLiteral("2"));
            EXPECT_FALSE(server.requests(kTopPath).first().form().contains("roleTypeId"));
            // The last page: a pull-up says so and asks nothing.
            server.clearRequests();
            // Past the last page, pushRefresh only shows the last-page toast and sends no request.
            top->pushRefresh(3);
            EXPECT_TRUE(windowToasts().contains(QStringLiteral("已到最后一页")));
            driver.advance(2);
            EXPECT_TRUE(server.requests().isEmpty());
        }
    }
    // A refused reply keeps the rows; no count toast, no device cache.
    scripted.queue(kTopPath,
                   LoopbackServer::Reply::json(replyBody(nullptr, 20, 1, QStringLiteral("100001"))));
    top->pullRefresh(1);
    ASSERT_TRUE(settleRequests(1));
    EXPECT_EQ(top->questions().size(), 20);
    for (const QString& toast : windowToasts()) EXPECT_FALSE(toast.startsWith(QStringLiteral("总共")));
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName(QString()).isEmpty());
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName(QStringLiteral("1")).isEmpty());

    // The column page's load by its arguments: a new request becomes its own.
    auto page = makePage();
    // The page is never shown, so its list is touched only through questions(). before keeps the
    // param object for the later identity check.
    page->questions();
    const auto before = page->param();
    server.clearRequests();
    // Arguments map to tag 3, sort 2, the search title, question type "9", page 2 and append, as
    // the form checks below confirm.
    page->getQuestionsWithTag(3, 2, QStringLiteral("火影"), QStringLiteral("9"), 2, RefreshType::append);
    ASSERT_TRUE(
        settleWhen([&] { return server.requests(kListPath).size() == 1 && page->questions().size() == 30; }));
    // The load replaces the page's param with a new object carrying these arguments, rather than
    // editing the old one.
    EXPECT_NE(page->param(), before);
    const auto form = server.requests(kListPath).first().form();
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{{"tag", "3"},
                                                                             {"sort", "2"},
                                                                             {"searchTitle", "火影"},
                                                                             {"searchQuestionType", "9"},
                                                                             {"str_num", "2"}})
        EXPECT_EQ(form.value(key), value) << key.toStdString();
    EXPECT_EQ(page->param()->searchQuestionType, QStringLiteral("9"));
}

// The first question starts the column's own 8-point gap below its top: no
// blank grouped-table band above it.
TEST_F(LatestViewControllerTest, TheFirstRowStartsEightPointsBelowTheTop) {
    auto page = show(makePage());
    ASSERT_TRUE(settleRequests(2));
    driver.advance(3);
    UITableView& table = *page->tableView();
    ASSERT_GT(table.numberOfSections(), 0);
    const CGRect first = table.rectForRowAtIndexPath(IndexPath(0, 0));
    // The first row starts 8 pt below the table's top, with no grouped header band above it.
    EXPECT_EQ(first.minY(), 8);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("latest-page-top.png"));
    // Twenty points into the list the first row is drawn: white, not the band's grey.
    const CGPoint probe = table.convertPointToView(CGPoint(2, table.contentOffset().y + 20), nullptr);
    const QColor seen = shot.pixelColor(int(probe.x * 2), int(probe.y * 2));
    EXPECT_EQ(seen, QColor(Qt::white)) << seen.name().toStdString();
}
