// Another user's questions: paging, failures, taps by review state, heights
// and the look of the list.
#include "api/client/SystemNetWorkTools.h"
#include "space/OtherUserQuestionViewController.h"

#include "api/records/UserModel.h"
#include "api/requests/GetOtherQuestionListParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/shell/QuestionRowListTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/TipLabel.h"

using namespace question_rows_test;

namespace {

// The fake page server and every request count in these tests look requests up by this path, so it
// must match the path the list posts to.
const QString kOtherQuestionsPath = QStringLiteral("v154/question/otherQuestionList.htm");

// The server, window, nav and driver objects, and show and settleWhen, are used unqualified here
// and come from the ListScreenTest base.
class OtherUserQuestionListTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        // Registers the space types so that "OtherUserQuestionViewController" can be made by name
        // in open().
        registerSpaceTypes();
        // Defaults to true so approved taps push; NothingIsPushedWithoutAQuestionPage turns it off
        // and sets it back itself.
        QuestionPageStandIn::available() = true;
        registerType<QuestionPageStandIn, UIViewController>("QuestionDetailViewController",
                                                            "UIViewController");
        // Cell pictures load through a fake source rather than the network; TearDown clears the
        // shared loader before the base teardown runs.
        ImageLoader::setShared(loader);
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // As the space page opens it: made by name, titled, given the user, pushed.
    std::shared_ptr<OtherUserQuestionViewController> open() {
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("OtherUserQuestionViewController"));
        auto list = std::dynamic_pointer_cast<OtherUserQuestionViewController>(made);
        EXPECT_TRUE(list);
        list->setTitle(QStringLiteral("%1的提问").arg(QStringLiteral("小樱")));
        // The user id is set before show, so the very first request already carries userid=u7, as
        // the first test checks.
        list->otherUserQuestionListParam()->userid = QStringLiteral("u7");
        show(list);
        // open() returns only after the first page has loaded and every pull control has closed.
        settle(*list);
        return list;
    }
    bool settle(OtherUserQuestionViewController& list) {
        // Treats the list as settled once both pull controls are closed; it returns false if that
        // never happens, which is why callers ASSERT on it.
        return settleWhen([&] { return pullsClosed(*list.tableView()); });
    }
    QStringList toasts() const {
        QStringList texts;
        // Toasts are TipLabel views added straight to the window, so once a toast has timed out it
        // no longer appears in this list.
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    QStringList shownIds(OtherUserQuestionViewController& list) const {
        QStringList ids;
        for (const auto& q : list.questionArray()) ids << q->id;
        return ids;
    }

    // Serves the paged replies at the list's path and records which page numbers were asked;
    // setPages(per page, page count) fixes the pages, and queue() overrides the next reply only.
    PagedQuestions questions{server, kOtherQuestionsPath};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(OtherUserQuestionListTest, LoadsTheFirstPageOnOpeningAndPagesToTheLast) {
    // Three questions per page over two pages, six in all.
    questions.setPages(3, 2);
    auto list = open();
    ASSERT_EQ(server.requests(kOtherQuestionsPath).size(), 1);
    const auto form = server.requests(kOtherQuestionsPath).first().form();
    // The first load asks for page 1 with flag 1.
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(form.value("flag"), QStringLiteral("1"));
    EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(shownIds(*list), (QStringList{"q1", "q2", "q3"}));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    // The parsed roles are not kept by this list.
    for (const auto& q : list->questionArray()) {
        EXPECT_TRUE(q->roles().isEmpty());
        EXPECT_FALSE(q->rolenames().isEmpty());
        // Every row starts with option type 0, which matches the empty option titles checked in
        // RowRowHeightsAndTheLookOfMixedRows.
        EXPECT_EQ(q->currentShowOptionType, 0u);
    }

    // Pulling up loads page 2, which is also the last page.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(questions.askedPages(), (QStringList{"1", "2"}));
    EXPECT_EQ(list->questionArray().size(), 6);
    EXPECT_TRUE(list->isLastPage());
    // Reaching the last page through a load shows no toast; only a further pull does.
    EXPECT_FALSE(toasts().contains(QStringLiteral("已到最后一页")));

    // This pull sends no request, since askedPages stays at two entries, and shows the last-page
    // toast instead.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(questions.askedPages(), (QStringList{"1", "2"}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));
}

TEST_F(OtherUserQuestionListTest, AnEmptyFirstPageIsTheLastPage) {
    // Zero pages: the first reply is empty, so the list marks the last page at once and shows no
    // toast until the user pulls up.
    questions.setPages(20, 0);
    auto list = open();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->isLastPage());
    EXPECT_TRUE(toasts().isEmpty());
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(questions.askedPages(), (QStringList{"1"}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));
}

TEST_F(OtherUserQuestionListTest, AnUnsuccessfulPullDownEmptiesTheListSilently) {
    questions.setPages(3, 2);
    auto list = open();
    ASSERT_EQ(list->questionArray().size(), 3);
    // A reply whose status is "100001" instead of success. Pulling down asks for page 1 again and
    // the list drops every row without a toast, whereas a failed pull-up keeps its rows.
    questions.queue(LoopbackServer::Reply::json(questionPageBody({}, 3, 2, QStringLiteral("100001"))));
    pullDown(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(questions.askedPages(), (QStringList{"1", "1"}));
    EXPECT_TRUE(list->questionArray().isEmpty());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(OtherUserQuestionListTest, AFailedPullUpAsksTheSamePageAgain) {
    // An error page is a load that failed, and the list says so; a lost or
    // refused reply passes in silence.
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
        QStringList toasts;
    } failures[] = {
        {"http 500", LoopbackServer::Reply::json("{}", 500), {LoadFailedNotice::text()}},
        {"cut", LoopbackServer::Reply::close(), {}},
        {"refused", LoopbackServer::Reply::json(questionPageBody({}, 3, 3, QStringLiteral("100001"))), {}},
    };
    // Each case opens a fresh list after clearing requests, so askedPages reads 1, 2, 2 for this
    // case alone: the first load, the failed page 2, then the retry of page 2.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        server.clearRequests();
        questions.setPages(3, 3);
        auto list = open();
        // Only the next request gets the failure; the retry is answered with the normal page 2.
        questions.queue(failure.reply);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        // The rows stay as they were.
        EXPECT_EQ(list->questionArray().size(), 3);
        EXPECT_EQ(toasts(), failure.toasts);
        // The toast has to time out before the second pull, so the final check can expect no
        // toasts.
        driver.advance(3);  // the toast runs out
        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        EXPECT_EQ(questions.askedPages(), (QStringList{"1", "2", "2"}));
        EXPECT_EQ(list->questionArray().size(), 6);
        EXPECT_TRUE(toasts().isEmpty());
    }
}

TEST_F(OtherUserQuestionListTest, ATapToastsUnderReviewOrRejectedAndOpensAnApprovedQuestion) {
    questions.setPages(3, 1);  // q1 under review, q2 rejected, q3 approved
    // The first pass runs signed out and the second signed in; the detail param's userid follows
    // the account. The account saved here is cleared after the loop.
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        if (signedIn) {
            auto user = std::make_shared<UserModel>();
            user->userid = QStringLiteral("me1");
            UserAccountTool::saveUserAccount(user);
        }
        auto list = open();
        const struct {
            int row;
            QString toast;
        } taps[] = {{0, QStringLiteral("他的问题正在审核中")}, {1, QStringLiteral("他的问题未通过审核")}};
        for (const auto& tap : taps) {
            // Rows 0 and 1 only toast and push nothing. The two-second advance lets each toast
            // expire before the next tap.
            driver.tapView(*list->tableView()->cellForRowAtIndexPath(IndexPath(0, tap.row)));
            driver.settle();
            EXPECT_TRUE(toasts().contains(tap.toast)) << tap.row;
            EXPECT_EQ(nav->topViewController(), list);
            driver.advance(2);
        }
        driver.tapView(*list->tableView()->cellForRowAtIndexPath(IndexPath(0, 2)));
        driver.advance(1);
        auto page = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
        ASSERT_TRUE(page);
        // The pushed page holds the same question object as the list, because the pointers compare
        // equal.
        EXPECT_EQ(page->question, list->questionArray()[2]);
        ASSERT_TRUE(page->param);
        EXPECT_EQ(page->param->qid, QStringLiteral("q3"));
        EXPECT_EQ(page->param->title, QStringLiteral("角色3"));
        EXPECT_EQ(page->param->typeId, QStringLiteral("t3"));
        EXPECT_EQ(page->param->userid, signedIn ? QStringLiteral("me1") : QString());
        // Clears requests so the signed-in pass counts only its own page asks.
        server.clearRequests();
    }
    UserAccountTool::clearAccount();
}

TEST_F(OtherUserQuestionListTest, NothingIsPushedWithoutAQuestionPage) {
    questions.setPages(3, 1);
    QuestionPageStandIn::available() = false;
    auto list = open();
    driver.tapView(*list->tableView()->cellForRowAtIndexPath(IndexPath(0, 2)));
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), list);
    QuestionPageStandIn::available() = true;
}

TEST_F(OtherUserQuestionListTest, RowHeightsAndTheLookOfMixedRows) {
    questions.setPages(6, 1);
    // Marks q3 and q4 as read before opening, so the rendered rows mix read and unread questions.
    HomeCacheTool::setReadWithId(QStringLiteral("q3"));
    HomeCacheTool::setReadWithId(QStringLiteral("q4"));
    auto list = open();
    UITableView& table = *list->tableView();
    // The base row height is 85. Rows whose pass state is not 1 add one line of the 16-point
    // system font for the state tip; with a line height of 19, for example, such a row is 104.
    const CGFloat line = UIFont::systemFontOfSize(16).lineHeight();
    for (int row = 0; row < 6; ++row) {
        const bool withState = passOfQuestion(row + 1) != 1;
        EXPECT_NEAR(table.rectForRowAtIndexPath(IndexPath(0, row)).height(), withState ? 85 + line : 85, 0.5)
            << row;
    }
    // Six rows are measured with just two offscreen cells, so the sizing cells are shared between
    // rows.
    EXPECT_EQ(list->offscreenCells().size(), 2);
    EXPECT_TRUE(driver.findView(QStringLiteral("小樱的提问")));

    driver.advance(1);  // the header has slid away
    // Renders the window at scale 2. saveTestImage returns an empty path on failure.
    const QImage image = view_snapshot::render(*window, 2);
    ASSERT_FALSE(saveTestImage(image, "other-user-questions/mixed.png").isEmpty());
    // Text starts beside the picture, never over it.
    for (int row = 0; row < 3; ++row) {
        auto cell =
            std::dynamic_pointer_cast<QuestionsSimpleCell>(table.cellForRowAtIndexPath(IndexPath(0, row)));
        ASSERT_TRUE(cell);
        // The text starts 114 points in: a 12 margin, the 90 picture, then a 12 gap.
        EXPECT_NEAR(cell->titleLabel()->frame().minX(), 12 + 90 + 12, 0.5);
        EXPECT_NEAR(cell->questionLabel()->frame().minX(), 12 + 90 + 12, 0.5);
    }
    // Under-review rows show their green tip, rejected ones the grey, approved none.
    for (int row = 0; row < 3; ++row) {
        auto cell =
            std::dynamic_pointer_cast<QuestionsSimpleCell>(table.cellForRowAtIndexPath(IndexPath(0, row)));
        ASSERT_TRUE(cell);
        const QString expected = row == 0 ? "审核中" : row == 1 ? "未审核通过" : "";
        EXPECT_EQ(cell->tipLabel()->text(), expected);
        EXPECT_TRUE(cell->optionButton()->currentTitle().isEmpty());
    }
    EXPECT_TRUE(driver.findView(QStringLiteral("Hi,角色1")));
}
