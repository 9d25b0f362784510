// The user's own question and reply lists: what they ask for under each
// stored filter, paging and its failures, the review toasts, opening a
// question, deleting, and their look.
#include "shell/contracts/NotificationNames.h"
#include "space/MineAnswerViewController.h"
#include "space/MineQuestionViewController.h"

#include "api/records/QuestionModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/MineAttendOption.h"
#include "space/SpaceRegistration.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "space/views/MineQuestionOrAnserOptionView.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/shell/QuestionRowListTestSupport.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/TestOutput.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"
#include "widgets/TimeOptionView.h"

using namespace question_rows_test;

namespace {

const QString kQuestionsPath = QStringLiteral("v159/question/myQuestionList.htm");
const QString kAnswersPath = QStringLiteral("v161/answer/userAnswer.htm");
const QString kDeletePath = QStringLiteral("v144/question/delQuestion.htm");

// Question n: 1 under review, 2 rejected, the rest approved.
QJsonObject mineQuestionJson(int n) {
    // Sets the review state for question n: 1 gives 0, 2 gives -1 and every later n gives 1. Row 0
    // (q1) is therefore under review, row 1 (q2) is rejected and row 2 (q3) onward are approved,
    // which the tap, delete and render tests depend on.
    const int pass = n == 1 ? 0 : n == 2 ? -1 : 1;
    // The questionType cycles with n % 3, so q3 carries "t0" and q2 carries "t2", as the detail
    // checks later expect.
    return QJsonObject{{"id", QStringLiteral("q%1").arg(n)},
                       {"title", QStringLiteral("角色%1").arg(n)},
                       {"questionType", QStringLiteral("t%1").arg(n % 3)},
                       {"question", QStringLiteral("第%1个问题：最喜欢的季节是哪一个？").arg(n)},
                       {"photo_url", QStringLiteral("http://img.test/q%1.png").arg(n)},
                       {"pass", pass}};
}

// Reply rows point at question qN through questionId, and number is n + 10 while roleNum is n % 5.
// For n = 2 that gives 12 and 2, the values the opened question reports.
QJsonObject answerJson(int n) {
    return QJsonObject{{"id", QStringLiteral("a%1").arg(n)},
                       {"questionId", QStringLiteral("q%1").arg(n)},
                       {"userName", QStringLiteral("我")},
                       {"hfUserName", QStringLiteral("提问者%1").arg(n)},
                       {"title", QStringLiteral("角色%1").arg(n)},
                       {"question", QStringLiteral("第%1个问题").arg(n)},
                       {"answer", QStringLiteral("回答%1：当然是夏天。").arg(n)},
                       {"questionType", QStringLiteral("t%1").arg(n % 3)},
                       {"photo_url", QStringLiteral("http://img.test/p%1.png").arg(n)},
                       {"number", n + 10},
                       {"roleNum", n % 5}};
}

// Every date falls on midnight in 2024, so day(3, 1) goes out in requests as "2024-03-01" and
// shows on the button as "03.01".
QDateTime day(int month, int d) {
    return QDateTime(QDate(2024, month, d), QTime(0, 0));
}

// Picks which screen is opened, which path its requests go to and which paged source answers them.
enum class Kind { questions, answers };

// Shared fixture for both personal lists. The path, pages and option-group helpers all switch on
// Kind, so each test can run the same steps over both screens.
class MineAttendListsTest : public ListScreenTest {
protected:
    // Registers the space types, then registers QuestionPageStandIn under the detail screen's
    // name, so opening a question pushes an object whose question and param can be read. It also
    // saves an account whose userid me1 and qq_key key1 appear in the request forms, and makes the
    // delete path answer with success unless a test replaces that reply.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        QuestionPageStandIn::available() = true;
        registerType<QuestionPageStandIn, UIViewController>("QuestionDetailViewController",
                                                            "UIViewController");
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        user->platformType = QStringLiteral("qq");
        user->qq_key = QStringLiteral("key1");
        UserAccountTool::saveUserAccount(user);
        server.setReply(kDeletePath,
                        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    }
    void TearDown() override {
        // Hides an option popup a test left open before the account is cleared. The list is null
        // when no screen was ever opened.
        if (auto alert = list ? list->optionAlert() : nullptr) alert->hide();
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }
    static QString path(Kind kind) { return kind == Kind::questions ? kQuestionsPath : kAnswersPath; }
    // Returns the fixture's own paged source for the kind, so setPages and queue act on the
    // replies that screen will actually receive.
    PagedReplies& pages(Kind kind) { return kind == Kind::questions ? questions : answers; }

    // Creates the screen by its registered name and casts it to the shared base type. On failure
    // it records an expectation and returns null so the caller's ASSERT stops the test. Otherwise
    // it shows the screen, waits for the first load and the first pull-down to finish, and lets
    // one more second of virtual time pass. Each call replaces the fixture's list.
    std::shared_ptr<MineAttendListViewController> open(Kind kind) {
        const QString name = kind == Kind::questions ? QStringLiteral("MineQuestionViewController")
                                                     : QStringLiteral("MineAnswerViewController");
        list = std::dynamic_pointer_cast<MineAttendListViewController>(
            TypeRegistry::create<UIViewController>(name));
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        show(list);
        settle();
        driver.advance(1);
        return list;
    }
    // After a short advance, waits until both pull controls of the table are closed. It returns
    // false if they never close, and tests assert on that.
    bool settle() {
        driver.advance(0.3);
        return settleWhen([&] { return pullsClosed(*list->tableView()); });
    }
    // Scrolls to the bottom before pulling up, retrying up to ten times because the maximum offset
    // can move while rows settle. The loop stops as soon as the offset equals the maximum.
    void pullUpAtEnd() {
        UITableView& table = *list->tableView();
        for (int i = 0; i < 10 && table.contentOffset().y != table.maxContentOffset().y; ++i) {
            table.setContentOffset(table.maxContentOffset());
            driver.settle();
        }
        pullUp(table);
    }
    // Reads the model array of whichever subclass is open. The answers branch casts without a
    // check, so list must be one of the two screens.
    qint64 rowCount() const {
        if (auto q = std::dynamic_pointer_cast<MineQuestionViewController>(list))
            return q->questionArray().size();
        return std::dynamic_pointer_cast<MineAnswerViewController>(list)->answerArray().size();
    }
    // The filter button's title is the readable form of the stored choice, for example "03.01 ~
    // 03.15" for a custom range.
    QString buttonTitle() const { return list->optionButton()->currentTitle(); }
    // Writes all five entries of the kind's group, so nothing from an earlier case leaks in.
    // Leaving out the dates stores empty ones.
    static void storeTime(Kind kind, bool all, bool seven, bool custom,
                          const MineAttendOption::Date& begin = {}, const MineAttendOption::Date& end = {}) {
        const auto group = kind == Kind::questions ? MineAttendOption::Group::mineQuestion
                                                   : MineAttendOption::Group::mineAnswer;
        MineAttendOption::setTimeAllChecked(group, all);
        MineAttendOption::setTimeSevenChecked(group, seven);
        MineAttendOption::setCustomTimeChecked(group, custom);
        MineAttendOption::setTimeBeginDate(group, begin);
        MineAttendOption::setTimeEndDate(group, end);
    }

    // Tests that count rows call setPages first; these constructor values stand only for tests
    // that don't.
    PagedReplies questions{server, kQuestionsPath, mineQuestionJson, 3, 3};
    PagedReplies answers{server, kAnswersPath, answerJson, 3, 2};
    std::shared_ptr<MineAttendListViewController> list;
};

}  // namespace

// Each case is stored before the screen opens, because the screen reads the store when it loads.
// The case table expects marking 0 for all time, 1 for seven days and 3 for a custom range.
TEST_F(MineAttendListsTest, TheStoredChoiceSetsMarkingDatesAndTitle) {
    const struct {
        const char* name;
        bool all, seven, custom;
        QString title, marking, start, terminal;  // null: not sent
    } cases[] = {
        {"none", false, false, false, "全部", "0", {}, {}},
        {"seven days", false, true, false, "近7日", "1", {}, {}},
        {"custom", false, false, true, "03.01 ~ 03.15", "3", "2024-03-01", "2024-03-15"},
    };
    for (Kind kind : {Kind::questions, Kind::answers}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kind == Kind::questions ? " questions" : " answers"));
            // Cleared per case, so the two requests counted belong to this opening alone.
            server.clearRequests();
            storeTime(kind, c.all, c.seven, c.custom, day(3, 1), day(3, 15));
            ASSERT_TRUE(open(kind));
            EXPECT_EQ(buttonTitle(), c.title);
            const auto requests = server.requests(path(kind));
            ASSERT_EQ(requests.size(), 2);  // at once and by the first pull-down
            for (const auto& request : requests) {
                const auto form = request.form();
                EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
                EXPECT_EQ(form.value("marking"), c.marking);
                // A missing field reads as a null QString, so the null start and terminal of the
                // first two cases mean those fields were not sent at all.
                EXPECT_EQ(form.value("startTime", QString()), c.start);
                EXPECT_EQ(form.value("terminalTime", QString()), c.terminal);
                // The question list sends the user under "userid" while the reply list uses
                // "userId".
                EXPECT_EQ(form.value(kind == Kind::questions ? "userid" : "userId"), QStringLiteral("me1"));
                // The field is sent as an empty string, not left out, when no question ids are
                // cached.
                EXPECT_EQ(form.value("localMyQuestionId"), QString(""));
                if (kind == Kind::questions) {
                    // Only the question list is expected to send flag.
                    EXPECT_EQ(form.value("flag"), QStringLiteral("1"));
                }
            }
        }
    }
}

TEST_F(MineAttendListsTest, CustomThenAllTimeKeepsTheLastDatesAndConfirmReloadsFromPageOne) {
    // Two question ids are cached for the question list and one anonymity id for the reply list.
    // They come back comma-joined as "a,b" and as "x" respectively.
    HomeCacheTool::saveQuestionId(QStringLiteral("a"));
    HomeCacheTool::saveQuestionId(QStringLiteral("b"));
    HomeCacheTool::saveQuestionIdForAnonymity(QStringLiteral("x"));
    for (Kind kind : {Kind::questions, Kind::answers}) {
        SCOPED_TRACE(kind == Kind::questions ? "questions" : "answers");
        storeTime(kind, false, false, true, day(3, 1), day(3, 15));
        // Three pages of 30 rows each: two pull-ups after the opening load reach 90 rows.
        pages(kind).setPages(30, 3);
        auto screen = open(kind);
        ASSERT_TRUE(screen);
        // Down to page 3.
        pullUpAtEnd();
        ASSERT_TRUE(settle());
        driver.advance(1);
        pullUpAtEnd();
        ASSERT_TRUE(settle());
        ASSERT_EQ(rowCount(), 90);
        // Cleared so only the request made by confirming the popup is counted.
        server.clearRequests();

        // All time chosen in the popup: page 1, marking 0, the custom dates kept.
        driver.tapView(*screen->optionButton());
        driver.settle();
        auto alert = screen->optionAlert();
        ASSERT_TRUE(alert);
        // The option popup is the alert's last subview.
        auto popup = std::dynamic_pointer_cast<MineQuestionOrAnserOptionView>(alert->subviews().back());
        ASSERT_TRUE(popup);
        // The popup is told which list it belongs to: 1 for questions, 2 for replies.
        EXPECT_EQ(popup->optionViewType(), kind == Kind::questions ? 1u : 2u);
        // A custom range was stored, so the time switch can start on. Turning it off first leaves
        // the all-time button as the choice that confirm applies.
        if (popup->timeOptionView()->switchView()->isOn()) {
            driver.tapView(*popup->timeOptionView()->switchView());
            driver.settle();
        }
        driver.tapView(*popup->timeOptionView()->allButton());
        driver.settle();
        driver.tapView(*popup->confirmButton());
        ASSERT_TRUE(settle());
        // Confirming takes the alert off screen.
        EXPECT_FALSE(alert->superview());
        EXPECT_EQ(buttonTitle(), QStringLiteral("全部"));
        const auto requests = server.requests(path(kind));
        // Confirm triggers exactly one reload, and it asks for page 1 again instead of page 4.
        ASSERT_EQ(requests.size(), 1);
        const auto form = requests[0].form();
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        EXPECT_EQ(form.value("marking"), QStringLiteral("0"));
        EXPECT_EQ(form.value("startTime"), QStringLiteral("2024-03-01"));
        EXPECT_EQ(form.value("terminalTime"), QStringLiteral("2024-03-15"));
        EXPECT_EQ(form.value("localMyQuestionId"),
                  kind == Kind::questions ? QStringLiteral("a,b") : QStringLiteral("x"));
        // The reload replaces the 90 paged rows with the first 30 rather than appending to them.
        EXPECT_EQ(rowCount(), 30);
        // The other list's choice is untouched.
        const auto other = kind == Kind::questions ? MineAttendOption::Group::mineAnswer
                                                   : MineAttendOption::Group::mineQuestion;
        // Checked only on the questions pass, where the answer group has not been written in this
        // test. On the answers pass the question group was already changed by the first pass.
        if (kind == Kind::questions) {
            EXPECT_FALSE(MineAttendOption::customTimeChecked(other));
        }
    }
}

TEST_F(MineAttendListsTest, PagingEndsAtTheLastPageAndAnEmptyReplyPageEndsIt) {
    for (Kind kind : {Kind::questions, Kind::answers}) {
        SCOPED_TRACE(kind == Kind::questions ? "questions" : "answers");
        server.clearRequests();
        // Two pages of 30, so one pull-up reaches the end.
        pages(kind).setPages(30, 2);
        auto screen = open(kind);
        ASSERT_TRUE(screen);
        pullUpAtEnd();
        ASSERT_TRUE(settle());
        EXPECT_EQ(rowCount(), 60);
        // After page 2 arrives the screen knows it is on the last page.
        EXPECT_TRUE(screen->isLastPage());
        driver.advance(1);
        pullUpAtEnd();
        ASSERT_TRUE(settle());
        // Page 1 is asked twice (load and pull-down) and page 2 once. The pull-up at the end sends
        // nothing and shows the last-page toast instead.
        EXPECT_EQ(pages(kind).askedPages(), (QStringList{"1", "1", "2"}));
        EXPECT_TRUE(windowToasts().contains(QStringLiteral("已到最后一页")));
        driver.advance(2);
    }
    // My replies: an empty page while the page block promises more ends paging.
    server.clearRequests();
    // The page block now promises five pages, so only the empty data can end paging here.
    answers.setPages(30, 5);
    auto screen = open(Kind::answers);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isLastPage());
    // The next reply carries no rows but the same block of 30 per page and 5 pages.
    answers.queue(LoopbackServer::Reply::json(pagedReplyBody(QJsonArray(), 30, 5)));
    pullUpAtEnd();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screen->isLastPage());
    // The empty page adds nothing, and the screen still marks itself as on the last page.
    EXPECT_EQ(rowCount(), 30);
}

TEST_F(MineAttendListsTest, AFailedPullUpAsksThatPageAgainAndAFailedPullDownEmpties) {
    // A non-success code with a message. Each failure is tried both as this refusal and as a cut
    // connection.
    const QByteArray refused = R"({"sysResp":{"code":"100001","msg":"失败了"}})";
    for (Kind kind : {Kind::questions, Kind::answers}) {
        for (const auto& reply : {LoopbackServer::Reply::json(refused), LoopbackServer::Reply::close()}) {
            SCOPED_TRACE(kind == Kind::questions ? "questions" : "answers");
            server.clearRequests();
            pages(kind).setPages(30, 3);
            auto screen = open(kind);
            ASSERT_TRUE(screen);
            // Queued for the next request, so the first pull-up, asking for page 2, fails.
            pages(kind).queue(reply);
            pullUpAtEnd();
            ASSERT_TRUE(settle());
            // A failed pull-up leaves the 30 rows already shown.
            EXPECT_EQ(rowCount(), 30);
            driver.advance(1);
            pullUpAtEnd();
            ASSERT_TRUE(settle());
            // After the failure the same page 2 is asked again, not page 3, so the page counter
            // does not advance on failure.
            EXPECT_EQ(pages(kind).askedPages(), (QStringList{"1", "1", "2", "2"}));
            EXPECT_EQ(rowCount(), 60);
        }
        // A refused pull-down leaves the list empty; a cut one keeps the rows.
        pages(kind).setPages(30, 3);
        auto screen = open(kind);
        ASSERT_TRUE(screen);
        // A cut connection on pull-down is queued first, then a refusal.
        pages(kind).queue(LoopbackServer::Reply::close());
        pullDown(*screen->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(rowCount(), 30);
        driver.advance(1);
        pages(kind).queue(LoopbackServer::Reply::json(refused));
        pullDown(*screen->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(rowCount(), 0);
    }
}

TEST_F(MineAttendListsTest, ReviewStatesToastAndApprovedQuestionsAndRepliesOpen) {
    auto screen = std::dynamic_pointer_cast<MineQuestionViewController>(open(Kind::questions));
    ASSERT_TRUE(screen);
    EXPECT_EQ(shownTitle(*screen), QStringLiteral("我的提问"));
    const struct {
        int row;
        QString toast;  // null: the question opens
    } taps[] = {{0, "问题正在审核中,不能回复"}, {1, "问题未通过审核,不能回复"}, {2, {}}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.row);
        driver.tapView(*screen->tableView()->cellForRowAtIndexPath(IndexPath(0, tap.row)));
        driver.advance(0.2);
        if (!tap.toast.isNull()) {
            EXPECT_TRUE(windowToasts().contains(tap.toast));
            // A toast-only tap leaves the list on top of the navigation stack.
            EXPECT_EQ(nav->topViewController(), screen);
            driver.advance(2);
            continue;
        }
        auto page = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
        ASSERT_TRUE(page);
        // The pushed page receives the very question object held at index 2 of the list.
        EXPECT_EQ(page->question, screen->questionArray()[2]);
        EXPECT_EQ(page->param->userid, QStringLiteral("me1"));
        EXPECT_EQ(page->param->qid, QStringLiteral("q3"));
        EXPECT_EQ(page->param->title, QStringLiteral("角色3"));
        // "t0" follows from mineQuestionJson(3), since 3 % 3 is 0.
        EXPECT_EQ(page->param->typeId, QStringLiteral("t0"));
        nav->popViewControllerAnimated(false);
        driver.settle();
    }

    auto replies = std::dynamic_pointer_cast<MineAnswerViewController>(open(Kind::answers));
    ASSERT_TRUE(replies);
    // The reply screen sets no title of its own.
    EXPECT_TRUE(shownTitle(*replies).isEmpty());
    // Row 1 is answerJson(2), so the question built from it points at q2.
    driver.tapView(*replies->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
    driver.advance(1);
    auto page = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->question);
    // The question is built from the reply row: id from questionId, content from question, reply
    // number from number (2 + 10 = 12) and role count from roleNum (2 % 5 = 2).
    EXPECT_EQ(page->question->id, QStringLiteral("q2"));
    EXPECT_EQ(page->question->title, QStringLiteral("角色2"));
    EXPECT_EQ(page->question->questionName(), QStringLiteral("角色2"));
    EXPECT_EQ(page->question->questionContent(), QStringLiteral("第2个问题"));
    EXPECT_EQ(page->question->photoUrl(), QStringLiteral("http://img.test/p2.png"));
    EXPECT_EQ(page->question->questionType, QStringLiteral("t2"));
    EXPECT_EQ(page->question->replyNumber().toInt64(), 12);
    EXPECT_EQ(page->question->roleNum().toInt64(), 2);
    EXPECT_EQ(page->param->qid, QStringLiteral("q2"));
    EXPECT_EQ(page->param->typeId, QStringLiteral("t2"));
}

TEST_F(MineAttendListsTest, DeletingRemovesExactlyThatRowAtOnce) {
    QStringList heard;
    Lifetime life;
    // Each observer records the notification name and expects an empty userInfo. The list of names
    // heard proves both which notifications were posted and their order.
    for (const QString& name :
         {QString(kUpdatequestionDataNotification), QString(kSendQuestionSusccessNotification)})
        NotificationCenter::defaultCenter().addObserver(life, name, [&heard, name](const Notification& n) {
            heard << name;
            EXPECT_TRUE(n.userInfo.isEmpty());
        });
    // One page of four questions, so removing a row cannot be hidden by paging.
    questions.setPages(4, 1);
    auto screen = std::dynamic_pointer_cast<MineQuestionViewController>(open(Kind::questions));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->questionArray().size(), 4);

    // Refused, then cut: nothing changes and nothing is said.
    for (const auto& reply : {LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"不行"}})"),
                              LoopbackServer::Reply::close()}) {
        server.setReply(kDeletePath, reply);
        // Row 1 is q2, which is rejected, so its option button offers delete.
        auto cell = std::dynamic_pointer_cast<QuestionsSimpleCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
        ASSERT_TRUE(cell && cell->optionButton());
        driver.tapView(*cell->optionButton());
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->questionArray().size(), 4);
        // Neither a refusal nor a cut connection changes the rows, shows a toast or posts a
        // notification.
        EXPECT_TRUE(windowToasts().isEmpty());
        EXPECT_TRUE(heard.isEmpty());
    }

    server.setReply(kDeletePath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    auto cell = std::dynamic_pointer_cast<QuestionsSimpleCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(cell && cell->optionButton());
    driver.tapView(*cell->optionButton());
    ASSERT_TRUE(awaitAnswered(kDeletePath, 3));
    // The failed attempts were recorded too, so the last request is the one that succeeded.
    const auto form = server.requests(kDeletePath).last().form();
    EXPECT_EQ(form.value("questionId"), QStringLiteral("q2"));
    EXPECT_EQ(form.value("userId"), QStringLiteral("me1"));
    // User id and key come from the account saved in SetUp.
    EXPECT_EQ(form.value("userKey"), QStringLiteral("key1"));
    // The update notification is posted before the send-success one.
    EXPECT_EQ(heard, (QStringList{kUpdatequestionDataNotification, kSendQuestionSusccessNotification}));
    // Gone while the toast shows; the others keep their order.
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("删除成功")));
    QStringList ids;
    for (const auto& q : screen->questionArray()) ids << q->id;
    EXPECT_EQ(ids, (QStringList{"q1", "q3", "q4"}));
    // The table's row count follows the model at once, without a reload.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    driver.advance(1);
    EXPECT_FALSE(windowToasts().contains(QStringLiteral("删除成功")));
}

TEST_F(MineAttendListsTest, RendersBothListsWithTheirFilterButtons) {
    // Only the question group gets a custom range; the reply list opens later with nothing stored
    // and shows the all-time title.
    storeTime(Kind::questions, false, false, true, day(3, 1), day(3, 15));
    questions.setPages(5, 1);
    auto screen = std::dynamic_pointer_cast<MineQuestionViewController>(open(Kind::questions));
    ASSERT_TRUE(screen);
    EXPECT_EQ(buttonTitle(), QStringLiteral("03.01 ~ 03.15"));
    const CGRect frame = screen->optionButton()->frame();
    const CGRect bounds = screen->view()->bounds();
    // The pill sits 20 from the left and 20 from the bottom of the view, and is 30 tall.
    EXPECT_NEAR(frame.minX(), 20, 0.5);
    EXPECT_NEAR(bounds.height() - frame.maxY(), 20, 0.5);
    EXPECT_NEAR(frame.height(), 30, 0.5);
    // Rendered at scale 2, so view points are doubled when sampling pixels below.
    const QImage image = view_snapshot::render(*window, 2);
    ASSERT_FALSE(saveTestImage(image, "mine-lists/my_questions.png").isEmpty());
    int shownDeletes = 0;  // under review and rejected
    // Of q1 to q5, only q1 (under review) and q2 (rejected) show a visible delete button.
    for (int r = 0; r < 5; ++r) {
        auto cell = std::dynamic_pointer_cast<QuestionsSimpleCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(0, r)));
        if (cell && cell->optionButton() && driver.isVisible(*cell->optionButton()) &&
            cell->optionButton()->currentTitle() == QStringLiteral("删除"))
            ++shownDeletes;
    }
    EXPECT_EQ(shownDeletes, 2);
    // The pill's accent border at the bottom left.
    const CGRect inWindow =
        screen->optionButton()->convertRectToView(screen->optionButton()->bounds(), window.get());
    // The sample is taken at the pill's horizontal middle, one pixel below its top edge in the
    // doubled image, where the accent border lies.
    const QColor border = image.pixelColor(int(inWindow.midX() * 2), int(inWindow.minY() * 2) + 1);
    EXPECT_EQ(border, palette::accent().toQColor());
    EXPECT_LT(inWindow.minX(), 40);

    auto replies = open(Kind::answers);
    ASSERT_TRUE(replies);
    EXPECT_EQ(buttonTitle(), QStringLiteral("全部"));
    ASSERT_FALSE(saveTestImage(view_snapshot::render(*window, 2), "mine-lists/my_replies.png").isEmpty());
    // A reply row joins the writer's name, " @ ", the asker's name, "：" and the answer, giving
    // this text for answerJson(1).
    EXPECT_TRUE(driver.findView(QStringLiteral("我 @ 提问者1：回答1：当然是夏天。")));
}

// The list measures each row's content over the whole table, then shows it
// at its height: neither breaks a placement of the row.
TEST_F(MineAttendListsTest, MeasuringAndShowingTheRowsBreakNoPlacement) {
    questions.setPages(5, 1);
    // The count is taken before opening, so only breaks caused by this screen are compared.
    const int broken = LayoutEngine::brokenConstraintCount();
    auto screen = std::dynamic_pointer_cast<MineQuestionViewController>(open(Kind::questions));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->questionArray().size(), 5);
    // Row 0 has a cell, so the rows were both measured and shown.
    EXPECT_TRUE(screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    EXPECT_EQ(LayoutEngine::brokenConstraintCount(), broken);
}
