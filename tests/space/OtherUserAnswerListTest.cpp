// Another user's answered questions and the section header of a user's space:
// paging, failures, lines, taps, and the header's taps and layout.
#include "space/OtherUserAnserViewController.h"
#include "space/views/UserInfoSectionHeaderView.h"

#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "api/requests/GetOtherQuestionListParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "space/cells/MineLastAnswerCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/shell/QuestionRowListTestSupport.h"
#include "tests/support/TestOutput.h"

using namespace question_rows_test;

namespace {

// Pages of the other user's questions come from here. Each request carries userid, flag and the
// page number as str_num.
const QString kOtherAnswersPath = QStringLiteral("v154/question/otherQuestionList.htm");

// Question n with the user's answer in its answer list.
QJsonObject answeredQuestionJson(int n) {
    // The row comes from questionJson(n) with a one-element aList added, so every row has an
    // answer for MineLastAnswerCell to draw.
    QJsonObject q = questionJson(n);
    q["aList"] =
        QJsonArray{QJsonObject{{"id", QStringLiteral("a%1").arg(n)},
                               {"userName", QStringLiteral("小樱")},
                               {"answer", QStringLiteral("第%1个回答：喜欢在樱花树下看书。").arg(n)}}};
    return q;
}

class OtherUserAnswerListTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        // The question page class is enabled and mapped to the detail screen name, so a row tap
        // pushes a QuestionPageStandIn whose question and param the tests read back.
        QuestionPageStandIn::available() = true;
        registerType<QuestionPageStandIn, UIViewController>("QuestionDetailViewController",
                                                            "UIViewController");
        // Cell images load through a loader built on the fake source. TearDown clears it so later
        // tests start without this loader.
        ImageLoader::setShared(loader);
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // As the space page opens it: titled, given the user, pushed.
    std::shared_ptr<OtherUserAnserViewController> open() {
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("OtherUserAnserViewController"));
        auto list = std::dynamic_pointer_cast<OtherUserAnserViewController>(made);
        EXPECT_TRUE(list);
        // The title is built from titleFormat() and the user name, which findView later matches
        // against the pushed list's title.
        list->setTitle(OtherUserAnserViewController::titleFormat().arg(QStringLiteral("小樱")));
        // The userid is set before show(), because the first page request, which the tests read,
        // must already carry u7.
        list->otherUserQuestionListParam()->userid = QStringLiteral("u7");
        show(list);
        // This returns once the table's pull controls have closed, after the first page has been
        // handled.
        settle(*list);
        return list;
    }
    bool settle(OtherUserAnserViewController& list) {
        return settleWhen([&] { return pullsClosed(*list.tableView()); });
    }
    // The count is taken from the model array rather than the table, so it shows what the screen
    // kept after a refusal.
    int shown(OtherUserAnserViewController& list) const { return int(list.answerArray().size()); }

    // The list is seeded with the arguments 3 and 2. Tests that depend on paging call
    // setPages(pageSize, pages) or queue a one-off reply first.
    PagedReplies answers{server, kOtherAnswersPath, answeredQuestionJson, 3, 2};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    // The loader is built on source, so both members share the same fake.
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// ---- The section header.

TEST_F(OtherUserAnswerListTest, SectionHeaderTapsAndHiding) {
    auto header =
        UserInfoSectionHeaderView::initWithReuseIdentifier(UserInfoSectionHeaderView::reuseIdentifierText());
    // The header sits directly in the window at y 100 with height 50. That makes (187,110) and
    // (187,125) points inside it.
    header->setFrame(CGRect(0, 100, 375, 50));
    window->addSubview(header);
    header->titleLabel()->setText(QStringLiteral("最近回复"));
    driver.settle();

    int taps = 0;
    // A tap before tapHandler is set must do nothing. The later total of 3 from three places
    // confirms that it was not counted.
    driver.tapView(*header);  // no handler: nothing
    header->tapHandler = [&] { ++taps; };
    const struct {
        const char* name;
        CGPoint point;
    } places[] = {{"the title", driver.centerOf(*header->titleLabel())},
                  {"the link", driver.centerOf(*header->rightLabel())},
                  {"the middle", CGPoint(187, 110)}};
    // Each place must fire the handler exactly once: the title, the link and the empty middle.
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const int before = taps;
        driver.tapPoint(place.point);
        driver.settle();
        EXPECT_EQ(taps, before + 1);
    }
    // Once hidden, the header takes no taps, so the count stays at 3.
    header->setHidden(true);
    driver.tapPoint(CGPoint(187, 125));
    driver.settle();
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(header->reuseIdentifier(), QStringLiteral("UserInfoHeaderView"));
    EXPECT_EQ(header->rightLabel()->text(), QStringLiteral("更多..."));
}

// At widths 320 and 375, the title starts 20 pt from the left and the link ends 20 pt from the
// right. Both end at y 40, which is 10 pt above the 50-pt bottom; at 375 the link's maxX is 355.
TEST_F(OtherUserAnswerListTest, SectionHeaderLabelsSitTenAboveTheBottom) {
    for (const CGFloat width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        auto header = UserInfoSectionHeaderView::initWithReuseIdentifier(
            UserInfoSectionHeaderView::reuseIdentifierText());
        header->setFrame(CGRect(0, 0, width, 50));
        header->titleLabel()->setText(QStringLiteral("更多精华图"));
        header->layoutIfNeeded();
        const CGRect title = header->titleLabel()->frame();
        const CGRect more = header->rightLabel()->frame();
        EXPECT_NEAR(title.minX(), 20, 0.5);
        EXPECT_NEAR(title.maxY(), 40, 0.5);
        EXPECT_NEAR(more.maxX(), width - 20, 0.5);
        EXPECT_NEAR(more.maxY(), 40, 0.5);
        EXPECT_GT(title.width(), 0);
        // The 1000 by 1000 bound lets the label report its natural one-line width, and the link's
        // frame width must match it.
        EXPECT_NEAR(more.width(), header->rightLabel()->sizeThatFits(CGSize(1000, 1000)).width, 0.5);
    }
}

TEST_F(OtherUserAnswerListTest, ATableReusesItsSectionHeaders) {
    auto table = UITableView::create(CGRect(0, 0, 375, 600), UITableViewStyle::grouped);
    // A fresh grouped table still hands back a header, with the shared reuse identifier and an
    // empty title left for the caller to fill.
    auto first = UserInfoSectionHeaderView::HeaderWithTableView(*table);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reuseIdentifier(), UserInfoSectionHeaderView::reuseIdentifierText());
    EXPECT_TRUE(first->titleLabel()->text().isEmpty());
}

// ---- The answered questions.

TEST_F(OtherUserAnswerListTest, PagesWithTheUsersIdAndFlagTwo) {
    // The pageSize and pages fields seed the paged replies, and asked lists every page requested
    // once the pull-up is done. With zero pages or one page, the pull-up asks nothing beyond page
    // 1 and shows the last-page toast. With two pages it fetches page 2 and shows no toast.
    const struct {
        const char* name;
        int pageSize, pages;
        QStringList asked;  // after the first pull-up
        bool toast;
    } cases[] = {
        {"none answered", 20, 0, {"1"}, true},
        {"one full page of one", 3, 1, {"1"}, true},
        {"two pages", 3, 2, {"1", "2"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        answers.setPages(c.pageSize, c.pages);
        auto list = open();
        ASSERT_EQ(server.requests(kOtherAnswersPath).size(), 1);
        const auto form = server.requests(kOtherAnswersPath).first().form();
        EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
        EXPECT_EQ(form.value("flag"), QStringLiteral("2"));
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        // The row count equals the page size when any page exists (3 for one full page of three)
        // and is 0 when nothing is answered.
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), c.pages ? c.pageSize : 0);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        EXPECT_EQ(answers.askedPages(), c.asked);
        EXPECT_EQ(windowToasts().contains(QStringLiteral("已到最后一页")), c.toast);
        // The clock moves 2 s on before the next case opens another list.
        driver.advance(2);
    }
}

TEST_F(OtherUserAnswerListTest, RefusalsAndFailures) {
    // A refused pull-down empties the list; a refused or failed pull-up
    // keeps it and the same page is asked again.
    answers.setPages(3, 3);
    auto list = open();
    // The pull-down's reply is a refusal with no rows. The list must empty without showing any
    // toast.
    answers.queue(LoopbackServer::Reply::json(pagedReplyBody({}, 3, 3, QStringLiteral("100001"))));
    pullDown(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(shown(*list), 0);
    EXPECT_TRUE(windowToasts().isEmpty());

    const struct {
        const char* name;
        LoopbackServer::Reply reply;
    } failures[] = {
        {"http 500", LoopbackServer::Reply::json("{}", 500)},
        {"cut", LoopbackServer::Reply::close()},
        {"refused", LoopbackServer::Reply::json(pagedReplyBody({}, 3, 3, QStringLiteral("100001")))},
    };
    // Each failure case reloads to three rows and then fails the page-2 pull-up, after which three
    // rows must remain. A second pull-up must ask for page 2 again and reach six rows.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        pullDown(*list->tableView());
        ASSERT_TRUE(settle(*list));
        // Requests are cleared after the reload, so askedPages() sees only the two pull-up
        // requests.
        server.clearRequests();
        answers.queue(failure.reply);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        EXPECT_EQ(shown(*list), 3);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        EXPECT_EQ(answers.askedPages(), (QStringList{"2", "2"}));
        EXPECT_EQ(shown(*list), 6);
    }
}

// With one page of three, every model must lose its roles while keeping its aList.
TEST_F(OtherUserAnswerListTest, RowsLoseTheirRolesAndOnlyTheFirstShowsItsLine) {
    answers.setPages(3, 1);
    auto list = open();
    ASSERT_EQ(shown(*list), 3);
    for (const auto& q : list->answerArray()) {
        EXPECT_TRUE(q->roles().isEmpty());
        EXPECT_FALSE(q->aList.isEmpty());
    }
    UITableView& table = *list->tableView();
    for (int row = 0; row < 3; ++row) {
        auto cell =
            std::dynamic_pointer_cast<MineLastAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, row)));
        ASSERT_TRUE(cell);
        // Only row 0 shows its separator line, and every row is taller than 60.
        EXPECT_EQ(cell->lineView()->isHidden(), row != 0) << row;
        EXPECT_GT(table.rectForRowAtIndexPath(IndexPath(0, row)).height(), 60) << row;
    }
    EXPECT_EQ(list->offscreenCells().keys(), QStringList{QStringLiteral("cellKey")});
    // This is the title set in open() from titleFormat() and the user name.
    EXPECT_TRUE(driver.findView(QStringLiteral("小樱的回复")));

    driver.advance(1);
    const QImage image = view_snapshot::render(*window, 2);
    // The window is rendered at scale 2, and the assert fails if saveTestImage returns an empty
    // path.
    ASSERT_FALSE(saveTestImage(image, "other-user-answers/three.png").isEmpty());
    // The answer lines draw under their questions.
    auto first = std::dynamic_pointer_cast<MineLastAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    EXPECT_TRUE(first->answerLabel()->text().contains(QStringLiteral("喜欢在樱花树下看书")));
}

TEST_F(OtherUserAnswerListTest, ATapOpensTheQuestionWhateverItsState) {
    answers.setPages(3, 1);  // q1 under review, q2 rejected, q3 approved
    auto user = std::make_shared<UserModel>();
    user->userid = QStringLiteral("me1");
    UserAccountTool::saveUserAccount(user);
    auto list = open();
    // Each row pushes the question page whatever its review state. The param takes qid, title and
    // typeId from question row+1 and userid from the signed-in account me1; for example, row 2
    // gives q3 and t3, since 3 % 4 is 3.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        driver.tapView(*list->tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
        driver.advance(1);
        auto page = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->question, list->answerArray()[row]);
        EXPECT_TRUE(page->question->roles().isEmpty());
        ASSERT_TRUE(page->param);
        EXPECT_EQ(page->param->qid, QStringLiteral("q%1").arg(row + 1));
        EXPECT_EQ(page->param->title, QStringLiteral("角色%1").arg(row + 1));
        EXPECT_EQ(page->param->typeId, QStringLiteral("t%1").arg((row + 1) % 4));
        EXPECT_EQ(page->param->userid, QStringLiteral("me1"));
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
    // This fixture's TearDown does not clear the account, so it is cleared here to keep me1 out of
    // later tests.
    UserAccountTool::clearAccount();
}

// Question 1's answer is replaced with a long one. The label must be at least as tall as its
// fitting height at its own width and must end 10 pt above the content bottom, within 1 pt.
TEST_F(OtherUserAnswerListTest, ALongAnswerGetsTheLinesItNeeds) {
    QJsonObject q = answeredQuestionJson(1);
    QJsonObject a = q["aList"].toArray().first().toObject();
    a["answer"] =
        QStringLiteral("我最喜欢在樱花树下看书，一看就是一下午，风吹过来的时候花瓣会落在书页上，特别好看。");
    q["aList"] = QJsonArray{a};
    // The single page of size 20 holds two rows, so there is no further page.
    answers.queue(LoopbackServer::Reply::json(pagedReplyBody({q, answeredQuestionJson(2)}, 20, 1)));
    auto list = open();
    ASSERT_EQ(shown(*list), 2);
    driver.advance(1);
    for (int row = 0; row < 2; ++row) {
        auto cell = std::dynamic_pointer_cast<MineLastAnswerCell>(
            list->tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
        ASSERT_TRUE(cell);
        UILabel& answer = *cell->answerLabel();
        // The 10000 height limit lets the label report every line it needs.
        const CGFloat needed = answer.sizeThatFits(CGSize(answer.frame().width(), 10000)).height;
        EXPECT_GE(answer.frame().height() + 0.5, needed) << row;
        EXPECT_NEAR(answer.frame().maxY(), cell->contentView()->bounds().height() - 10, 1) << row;
    }
}
