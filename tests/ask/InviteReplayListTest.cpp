// The invitation letters: paging, failures, an account switch, opening a
// letter by its review state, and the look of the rows.
#include "api/client/SystemNetWorkTools.h"
#include "ask/InviteReplayListViewController.h"

#include "api/records/UserModel.h"
#include "api/requests/InviteReplayListParam.h"
#include "ask/AskRegistration.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/shell/QuestionRowListTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

using namespace question_rows_test;

namespace {

const QString kLettersPath = QStringLiteral("v145/question/inviteReplay.htm");

// Builds the data array for a hand-made page: question JSON numbered 1 to count in order, so a
// count of five gives q1 to q5 and zero or less gives an empty array.
QJsonArray irlQuestions(int count) {
    QJsonArray data;
    for (int n = 1; n <= count; ++n) data.append(questionJson(n));
    return data;
}

class InviteReplayListTest : public ListScreenTest {
protected:
    // The base fixture runs first, so the server and window exist before anything is registered.
    // The user is signed in before any screen opens because the first letters request reads the
    // userId of the saved account.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerAskTypes();
        registerSpaceTypes();  // the question row's view resource
        QuestionPageStandIn::available() = true;
        // The question page is registered under the real detail screen's name, so tapping an
        // approved row pushes QuestionPageStandIn, and tests can read its question and param
        // fields.
        registerType<QuestionPageStandIn, UIViewController>("QuestionDetailViewController",
                                                            "UIViewController");
        ImageLoader::setShared(loader);
        signIn(QStringLiteral("u1"));
    }
    void TearDown() override {
        // The account and the shared image loader are process-wide, so they are cleared here to
        // keep one test's user and fake source out of the next.
        UserAccountTool::clearAccount();
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
        // The screen-base fixture reset the bar's look; the app's screens of
        // later tests take it as applied once per process.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
    }

    // Only saves the account. In AnotherAccountGetsItsOwnLetters the open list reacts only after a
    // LoggedIn change is also posted.
    static void signIn(const QString& id) {
        auto user = std::make_shared<UserModel>();
        user->userid = id;
        UserAccountTool::saveUserAccount(user);
    }

    // As the own space's "邀请信" row opens it: made by name and pushed, nothing set.
    std::shared_ptr<InviteReplayListViewController> open() {
        // Made through the registry by name rather than constructed directly, so the registration
        // done by registerAskTypes is covered too. A missing or wrong registration gives a null
        // pointer, which the EXPECT reports.
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("InviteReplayListViewController"));
        auto list = std::dynamic_pointer_cast<InviteReplayListViewController>(made);
        EXPECT_TRUE(list);
        show(list);
        // Waits for the first page's load to finish, so every test starts with page 1 already
        // answered or failed.
        settle(*list);
        return list;
    }
    bool settle(InviteReplayListViewController& list) {
        // Returns whether the table's pull controls closed within settleWhen's wait. Callers
        // ASSERT on it so a load that never ends fails at once instead of checking stale rows.
        return settleWhen([&] { return pullsClosed(*list.tableView()); });
    }
    QStringList toasts() const {
        QStringList texts;
        // Only the window's direct subviews are searched, so a TipLabel nested deeper in the view
        // tree is not counted as a toast.
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    std::shared_ptr<QuestionsSimpleCell> row(InviteReplayListViewController& list, int index) {
        // Always section 0. The result is null when the cell at that index is not a
        // QuestionsSimpleCell or is not on screen.
        return std::dynamic_pointer_cast<QuestionsSimpleCell>(
            list.tableView()->cellForRowAtIndexPath(IndexPath(0, index)));
    }

    // Serves and records the pages on kLettersPath. askedPages lists the str_num of each request
    // in the order it was sent.
    PagedQuestions letters{server, kLettersPath};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    // The loader is backed by the fake source, so row images load without the network. SetUp
    // installs it as the shared loader.
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(InviteReplayListTest, AShortFirstPageIsTheLastAndAPullUpOnlyToasts) {
    letters.queue(LoopbackServer::Reply::json(questionPageBody(irlQuestions(5), 30, 1)));
    auto list = open();
    EXPECT_TRUE(driver.findView(QStringLiteral("邀请信")));
    // Exactly one request means opening sends the first page once. Its form carries the signed-in
    // user and page number 1.
    ASSERT_EQ(server.requests(kLettersPath).size(), 1);
    const auto form = server.requests(kLettersPath).first().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("u1"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(list->questionArray().size(), 5);
    EXPECT_TRUE(list->isLastPage());
    // Every row is shown in the invitation mode.
    for (const auto& q : list->questionArray()) EXPECT_EQ(q->currentShowOptionType, 2u);

    // After the last page, a pull-up sends no request, so askedPages stays {"1"}, and the only
    // visible effect is the last-page toast.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(letters.askedPages(), (QStringList{"1"}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));
}

TEST_F(InviteReplayListTest, AnEmptyFirstPageShowsNothingAndIsTheLast) {
    letters.setPages(30, 0);
    auto list = open();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->isLastPage());
    // No toast appears here, because the last-page toast comes only from a pull-up.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(InviteReplayListTest, RefusedRepliesEmptyAPullDownAndKeepAPullUp) {
    letters.setPages(3, 3);
    auto list = open();
    ASSERT_EQ(list->questionArray().size(), 3);
    // The same refused body is queued before each pull, since each queued reply answers only one
    // request.
    const auto refused = LoopbackServer::Reply::json(questionPageBody({}, 3, 3, QStringLiteral("100001")));

    letters.queue(refused);
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    // A refused further page keeps the three rows already loaded, while a refused first page from
    // a pull-down empties the list. Neither case toasts.
    EXPECT_EQ(list->questionArray().size(), 3);

    letters.queue(refused);
    pullDown(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_TRUE(list->questionArray().isEmpty());
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(InviteReplayListTest, AFailedFurtherPageIsAskedAgain) {
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
    } failures[] = {{"http 500", LoopbackServer::Reply::json("{}", 500)},
                    {"cut", LoopbackServer::Reply::close()}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // The requests are cleared each round so that askedPages holds only this round's pages,
        // which is why the expectation is {"1","2","2"} in both rounds.
        server.clearRequests();
        letters.setPages(3, 3);
        auto list = open();
        letters.queue(failure.reply);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        EXPECT_EQ(list->questionArray().size(), 3);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle(*list));
        // Page 2 is asked for again after the failure, so a failed page does not advance the page
        // counter. The retry then adds its three rows to the first three, giving six.
        EXPECT_EQ(letters.askedPages(), (QStringList{"1", "2", "2"}));
        EXPECT_EQ(list->questionArray().size(), 6);
    }
}

TEST_F(InviteReplayListTest, AnotherAccountGetsItsOwnLetters) {
    letters.setPages(3, 2);
    auto list = open();
    ASSERT_EQ(list->questionArray().size(), 3);
    signIn(QStringLiteral("u2"));
    login_state::post(login_state::Change::LoggedIn);
    // Posting the change makes the open list reload from page 1 with the new id. The rows are
    // replaced, not appended, so the count stays at three.
    ASSERT_TRUE(settle(*list));
    const auto requests = server.requests(kLettersPath);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].form().value("userId"), QStringLiteral("u2"));
    EXPECT_EQ(requests[1].form().value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(list->inviteReplayListParam()->userId, QStringLiteral("u2"));
    EXPECT_EQ(list->questionArray().size(), 3);
}

TEST_F(InviteReplayListTest, OnlyApprovedLettersOpenAndComeBackRead) {
    letters.setPages(3, 1);  // q1 under review, q2 rejected, q3 approved
    auto list = open();
    const struct {
        int row;
        const char* toast;
    } refused[] = {{0, "问题正在审核中,不能回复"}, {1, "问题未通过审核,不能回复"}};
    for (const auto& tap : refused) {
        driver.tapView(*row(*list, tap.row)->titleLabel());
        driver.settle();
        EXPECT_TRUE(toasts().contains(QString::fromUtf8(tap.toast))) << tap.row;
        EXPECT_EQ(nav->topViewController(), list);
        // Virtual time is moved on one second after each refused tap before the next row is tried.
        driver.advance(1);
    }
    // The unread title is checked on its red channel with a fuzzy compare, so small colour
    // rounding does not fail the test.
    EXPECT_TRUE(qFuzzyCompare(row(*list, 2)->titleLabel()->textColor().toQColor().redF(),
                              palette::text().toQColor().redF()));

    // The param is built from the signed-in user and the tapped question's id, title and type, and
    // opening the question marks its id read in HomeCacheTool.
    driver.tapView(*row(*list, 2)->titleLabel());
    driver.advance(1);
    auto page = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->question, list->questionArray()[2]);
    ASSERT_TRUE(page->param);
    EXPECT_EQ(page->param->userid, QStringLiteral("u1"));
    EXPECT_EQ(page->param->qid, QStringLiteral("q3"));
    EXPECT_EQ(page->param->title, QStringLiteral("角色3"));
    EXPECT_EQ(page->param->typeId, QStringLiteral("t3"));
    EXPECT_TRUE(HomeCacheTool::isReadWithId(QStringLiteral("q3")));

    ASSERT_TRUE(driver.goBack());
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), list);
    // Coming back repaints only the opened row in the pale colour. Row 0 keeps the normal text
    // colour, so the read mark applies per question id.
    EXPECT_EQ(row(*list, 2)->titleLabel()->textColor().toQColor(), palette::paleText().toQColor());
    EXPECT_EQ(row(*list, 0)->titleLabel()->textColor().toQColor(), palette::text().toQColor());
}

TEST_F(InviteReplayListTest, RowsShowTheInvitationModeByState) {
    letters.setPages(6, 1);
    // q6 is marked read before opening, so its row is drawn from the start in the read state shown
    // in the saved image.
    HomeCacheTool::setReadWithId(QStringLiteral("q6"));
    auto list = open();
    UITableView& table = *list->tableView();
    for (int i = 0; i < 6; ++i) {
        const qint64 pass = passOfQuestion(i + 1);
        // The expected height depends only on each question's pass value, with a tolerance of half
        // a point: 85 when it is 1, and 105 otherwise.
        EXPECT_NEAR(table.rectForRowAtIndexPath(IndexPath(0, i)).height(), pass == 1 ? 85 : 105, 0.5) << i;
    }
    EXPECT_EQ(row(*list, 0)->optionButton()->currentTitle(), QStringLiteral("帮他审核 〉"));
    EXPECT_EQ(row(*list, 0)->tipLabel()->text(), QStringLiteral("审核中"));
    EXPECT_EQ(row(*list, 1)->tipLabel()->text(), QStringLiteral("未审核通过"));
    // The rejected row has no action, so its button is given zero width rather than being hidden.
    EXPECT_DOUBLE_EQ(row(*list, 1)->optionButton()->frame().width(), 0);
    EXPECT_TRUE(row(*list, 2)->tipLabel()->isHidden());
    // The action button does nothing here: no selection, no page.
    EXPECT_TRUE(driver.tap(QStringLiteral("帮他审核 〉")));
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_TRUE(toasts().isEmpty());

    // The render is at factor 2, and the saved image is kept for viewing. saveTestImage returns an
    // empty path when it fails.
    const QImage image = view_snapshot::render(*window, 2);
    ASSERT_FALSE(saveTestImage(image, "invite-letters/rows.png").isEmpty());
    // The first row's tip is green, its button blue.
    auto first = row(*list, 0);
    const CGRect tip = first->tipLabel()->convertRectToView(first->tipLabel()->bounds(), window.get());
    bool green = false;
    // The tip's window rect is in points, so its bounds are doubled to match the factor-2 render.
    // The scan stops at the first pixel that passes the green thresholds.
    for (int y = int(tip.minY() * 2); y < int(tip.maxY() * 2) && !green; ++y)
        for (int x = int(tip.minX() * 2); x < int(tip.maxX() * 2) && !green; ++x) {
            const QColor p = image.pixelColor(x, y);
            green = p.green() > 170 && p.red() < 90 && p.blue() < 110;
        }
    EXPECT_TRUE(green);
}
