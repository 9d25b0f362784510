// The answers-to-me list: what it asks for under each stored filter, the
// filter popup, paging and its failures, opening a question, and its look.
#include "space/AnswerToMeViewController.h"

#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserModel.h"
#include "api/requests/AnswerToMeParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/UserAccountTool.h"
#include "space/MineAttendOption.h"
#include "space/SpaceRegistration.h"
#include "space/cells/AnswerToMeCell.h"
#include "space/views/AnswerMeOptionView.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/shell/QuestionRowListTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"
#include "widgets/TimeOptionView.h"
#include "widgets/TipLabel.h"

using namespace question_rows_test;

namespace {

// The answers-to-me endpoint; PagedReplies answers on this path and records which pages were asked
// for.
const QString kAnswerToMePath = QStringLiteral("v161/answer/userByAnswer.htm");

// Row n: every third a reply to the user's answer, the rest main answers.
QJsonObject answerToMeJson(int n) {
    // Example n=3: a reply with parentId "m3" and hfUserName "我". n=1 and n=2 are main answers
    // with parentId "0". Odd n get pass 0 and even n get -1. number is n+10, roleNum is n%5,
    // questionType is t(n%4).
    const bool reply = n % 3 == 0;
    return QJsonObject{{"id", QStringLiteral("a%1").arg(n)},
                       {"questionId", QStringLiteral("q%1").arg(n)},
                       {"parentId", reply ? QStringLiteral("m%1").arg(n) : QStringLiteral("0")},
                       {"hfUserName", reply ? QStringLiteral("我") : QString()},
                       {"userName", QStringLiteral("路人%1").arg(n)},
                       {"title", QStringLiteral("角色%1").arg(n)},
                       {"question", QStringLiteral("第%1个问题：你平时喜欢做什么？").arg(n)},
                       {"answer", QStringLiteral("回答%1：喜欢在屋顶上看星星。").arg(n)},
                       {"questionType", QStringLiteral("t%1").arg(n % 4)},
                       {"photo_url", QStringLiteral("http://img.test/p%1.png").arg(n)},
                       {"number", n + 10},
                       {"roleNum", n % 5},
                       {"pass", n % 2 ? 0 : -1}};
}

// Pages of `pageSize` rows (3), `pages` in all (2).
class AnswerToMePages : public PagedReplies {
public:
    // Three rows per page and two pages by default; tests change these with setPages.
    explicit AnswerToMePages(LoopbackServer& server)
        : PagedReplies(server, kAnswerToMePath, answerToMeJson, 3, 2) {}
};

// Fixed 2024 dates, so the custom range title reads "03.01 ~ 03.15" in every run.
QDateTime answerToMeDay(int month, int day) {
    return QDateTime(QDate(2024, month, day), QTime(0, 0));
}

class AnswerToMeListTest : public ListScreenTest {
protected:
    // QuestionPageStandIn is registered by the question detail's type name, so a tapped row opens
    // it and exposes what it was given. The signed-in user me1 is sent as userId.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        QuestionPageStandIn::available() = true;
        registerType<QuestionPageStandIn, UIViewController>("QuestionDetailViewController",
                                                            "UIViewController");
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        UserAccountTool::saveUserAccount(user);
    }
    void TearDown() override {
        // Hides a popup a test left open, so it cannot outlive the list it belongs to.
        if (auto alert = list ? list->optionAlert() : nullptr) alert->hide();
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }

    // As the participation page makes it: by name, then shown.
    std::shared_ptr<AnswerToMeViewController> open() {
        // Made by its registered name, so the screen's registration is exercised too.
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("AnswerToMeViewController"));
        list = std::dynamic_pointer_cast<AnswerToMeViewController>(made);
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        show(list);
        settle();
        driver.advance(1);  // the header has slid away
        return list;
    }
    // Returns whether both pull controls closed, which is why callers wrap it in ASSERT_TRUE.
    bool settle() {
        driver.advance(0.3);  // a released pull starts its refresh after the bounce
        return settleWhen([&] { return pullsClosed(*list->tableView()); });
    }
    // Rows below the fold are measured as they come into view, so the end
    // moves while scrolling: go there until it stays, then pull.
    void pullUpAtEnd() {
        UITableView& table = *list->tableView();
        // At most ten tries; it stops once a settle leaves the offset at the maximum.
        for (int i = 0; i < 10 && table.contentOffset().y != table.maxContentOffset().y; ++i) {
            table.setContentOffset(table.maxContentOffset());
            driver.settle();
        }
        pullUp(table);
    }
    // Only TipLabel subviews of the window count, so ordinary labels on the list are not taken for
    // toasts.
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    QString buttonTitle() const { return list->optionButton()->currentTitle(); }
    // Every stored answers-to-me time entry at once.
    static void storeTime(bool all, bool seven, bool custom, const MineAttendOption::Date& begin = {},
                          const MineAttendOption::Date& end = {}) {
        MineAttendOption::setAnswerMeTimeAllChecked(all);
        MineAttendOption::setAnswerMeTimeSevenChecked(seven);
        MineAttendOption::setAnswerMeCustomTimeChecked(custom);
        MineAttendOption::setAnswerMeTimeBeginDate(begin);
        MineAttendOption::setAnswerMeTimeEndDate(end);
    }

    // Built on the fixture's server, so its replies are in place before any screen opens.
    AnswerToMePages answers{server};
    std::shared_ptr<AnswerToMeViewController> list;
};

}  // namespace

TEST_F(AnswerToMeListTest, AFreshInstallAsksPageOneTwiceForAllTime) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(buttonTitle(), QStringLiteral("全部"));
    EXPECT_TRUE(screen->title().isEmpty());
    // No time entry stored: both requests ask page 1 with marking "0" and carry no range fields.
    const auto requests = server.requests(kAnswerToMePath);
    ASSERT_EQ(requests.size(), 2);
    for (const auto& request : requests) {
        const auto form = request.form();
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        EXPECT_EQ(form.value("userId"), QStringLiteral("me1"));
        EXPECT_EQ(form.value("marking"), QStringLiteral("0"));
        EXPECT_FALSE(form.contains("startTime"));
        EXPECT_FALSE(form.contains("terminalTime"));
    }
    // The second reply replaced the first's rows.
    EXPECT_EQ(screen->answerArray().size(), 3);
}

TEST_F(AnswerToMeListTest, TheStoredTimeChoiceSetsTheRangeAndTitle) {
    const struct {
        const char* name;
        bool all, seven, custom;
        MineAttendOption::Date begin, end;
        QString title, start, terminal;  // null: not sent
    } cases[] = {
        {"seven days", false, true, false, {}, {}, "近7日", "2024-02-23", "2024-03-01"},
        {"back to all time", true, false, false, answerToMeDay(3, 1), answerToMeDay(3, 15), "全部", {}, {}},
        {"custom", false, false, true, answerToMeDay(3, 1), answerToMeDay(3, 15), "03.01 ~ 03.15",
         "2024-03-01", "2024-03-15"},
        {"all and custom", true, false, true, answerToMeDay(3, 1), answerToMeDay(3, 15), "03.01 ~ 03.15",
         "2024-03-01", "2024-03-15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        storeTime(c.all, c.seven, c.custom, c.begin, c.end);
        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(buttonTitle(), c.title);
        const auto requests = server.requests(kAnswerToMePath);
        ASSERT_EQ(requests.size(), 2);
        for (const auto& request : requests) {
            const auto form = request.form();
            // Absent keys read as a null string, which matches a null expectation. The contains
            // check below then rules out a key sent empty.
            EXPECT_EQ(form.value("startTime", QString()), c.start);
            EXPECT_EQ(form.contains("startTime"), !c.start.isNull());
            EXPECT_EQ(form.value("terminalTime", QString()), c.terminal);
            EXPECT_EQ(form.value("marking"), QStringLiteral("0"));
        }
    }
}

TEST_F(AnswerToMeListTest, ThePopupCancelsWithoutARequestAndConfirmsWithOne) {
    auto screen = open();
    ASSERT_TRUE(screen);
    server.clearRequests();

    driver.tapView(*screen->optionButton());
    driver.settle();
    auto alert = screen->optionAlert();
    ASSERT_TRUE(alert);
    // The options popup is the alert's last subview.
    auto popup = std::dynamic_pointer_cast<AnswerMeOptionView>(alert->subviews().back());
    ASSERT_TRUE(popup);
    driver.tapView(*popup->cancelButton());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(alert->superview());
    EXPECT_TRUE(server.requests(kAnswerToMePath).isEmpty());

    driver.tapView(*screen->optionButton());
    driver.settle();
    alert = screen->optionAlert();
    ASSERT_TRUE(alert);
    popup = std::dynamic_pointer_cast<AnswerMeOptionView>(alert->subviews().back());
    ASSERT_TRUE(popup);
    // The seven-day choice is only stored and sent once confirm is tapped, as the single request
    // below shows.
    driver.tapView(*popup->timeOptionView()->sevenButton());
    driver.settle();
    driver.tapView(*popup->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(alert->superview());
    EXPECT_TRUE(MineAttendOption::answerMeTimeSevenChecked());
    EXPECT_EQ(buttonTitle(), QStringLiteral("近7日"));
    const auto requests = server.requests(kAnswerToMePath);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].form().value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(requests[0].form().value("startTime"), QStringLiteral("2024-02-23"));
    EXPECT_EQ(requests[0].form().value("terminalTime"), QStringLiteral("2024-03-01"));
}

TEST_F(AnswerToMeListTest, AShortPageIsTheLastAndAPullUpOnlyToasts) {
    // One page of three rows. The screen treats it as the last, so a pull up asks nothing.
    answers.setPages(3, 1);
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isLastPage());
    pullUp(*screen->tableView());
    ASSERT_TRUE(settle());
    // Only the two opening page-1 requests; the pull up added none and only showed its toast.
    EXPECT_EQ(answers.askedPages(), (QStringList{"1", "1"}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));
}

TEST_F(AnswerToMeListTest, AFailedReplyKeepsTheRowsAndPagingGoesOn) {
    // A refusal carrying a message but no page block.
    const QByteArray refusedWithoutPage = R"({"sysResp":{"code":"100001","msg":"失败了"}})";
    const struct {
        const char* name;
        bool onPullDown;
        LoopbackServer::Reply reply;
    } failures[] = {
        {"refused pull-down without page block", true, LoopbackServer::Reply::json(refusedWithoutPage)},
        {"http 500 on page 2", false, LoopbackServer::Reply::json("{}", 500)},
        {"cut on page 2", false, LoopbackServer::Reply::close()},
        {"refused page 2", false, LoopbackServer::Reply::json(refusedWithoutPage)},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        server.clearRequests();
        // Thirty rows per page over two pages, so after page 1 the list is not last and a pull up
        // asks page 2.
        answers.setPages(30, 2);
        auto screen = open();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->answerArray().size(), 30);
        // Queued for the next request only; later requests get the normal pages again.
        answers.queue(failure.reply);
        if (failure.onPullDown)
            pullDown(*screen->tableView());
        else
            pullUpAtEnd();
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->answerArray().size(), 30);
        EXPECT_FALSE(screen->isLastPage());
        driver.advance(1);  // the control has slid back
        pullUpAtEnd();
        ASSERT_TRUE(settle());
        // A failed pull-down still leaves page 2 as the next page. A failed page 2 is asked again.
        // Either way the retry brings 60 rows, the last page, and no toast.
        const QStringList expected =
            failure.onPullDown ? QStringList{"1", "1", "1", "2"} : QStringList{"1", "1", "2", "2"};
        EXPECT_EQ(answers.askedPages(), expected);
        EXPECT_EQ(screen->answerArray().size(), 60);
        EXPECT_TRUE(screen->isLastPage());
        EXPECT_TRUE(toasts().isEmpty());
    }
}

TEST_F(AnswerToMeListTest, ATapOpensTheQuestionWhateverItsState) {
    answers.setPages(3, 1);
    auto screen = open();
    ASSERT_TRUE(screen);
    // Rows 0 and 1 are n=1 with pass 0 and n=2 with pass -1, so both states open the question.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        driver.tapView(*screen->tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
        driver.advance(1);
        auto page = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
        ASSERT_TRUE(page);
        // Row r shows answer n = r+1, because the reply rows are numbered from 1.
        const int n = row + 1;
        ASSERT_TRUE(page->question);
        EXPECT_EQ(page->question->id, QStringLiteral("q%1").arg(n));
        EXPECT_EQ(page->question->title, QStringLiteral("角色%1").arg(n));
        EXPECT_EQ(page->question->questionName(), QStringLiteral("角色%1").arg(n));
        EXPECT_EQ(page->question->questionContent(), QStringLiteral("第%1个问题：你平时喜欢做什么？").arg(n));
        EXPECT_EQ(page->question->photoUrl(), QStringLiteral("http://img.test/p%1.png").arg(n));
        // t%1 holds here because n%4 equals n for n of 1 and 2.
        EXPECT_EQ(page->question->questionType, QStringLiteral("t%1").arg(n));
        EXPECT_TRUE(page->question->replyNumber().isInteger());
        // number n+10 becomes the reply number: 11 for row 0, 12 for row 1.
        EXPECT_EQ(page->question->replyNumber().toInt64(), n + 10);
        EXPECT_TRUE(page->question->roleNum().isInteger());
        EXPECT_EQ(page->question->roleNum().toInt64(), n % 5);
        ASSERT_TRUE(page->param);
        EXPECT_EQ(page->param->userid, QStringLiteral("me1"));
        EXPECT_EQ(page->param->qid, QStringLiteral("q%1").arg(n));
        EXPECT_EQ(page->param->title, QStringLiteral("角色%1").arg(n));
        EXPECT_EQ(page->param->typeId, QStringLiteral("t%1").arg(n));
        // Popped back without animation before the next row is tapped.
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(AnswerToMeListTest, TheListWithBothRowFormsAndTheRangeButton) {
    storeTime(false, false, true, answerToMeDay(3, 1), answerToMeDay(3, 15));
    answers.setPages(6, 1);
    auto screen = open();
    ASSERT_TRUE(screen);
    driver.advance(1);  // the header has slid away
    EXPECT_EQ(buttonTitle(), QStringLiteral("03.01 ~ 03.15"));
    // Both row forms share one measuring cell, stored under "cellKey".
    EXPECT_EQ(screen->offscreenCells().size(), 1);
    EXPECT_TRUE(screen->offscreenCells().contains(QStringLiteral("cellKey")));

    UIButton& button = *screen->optionButton();
    const CGRect frame = button.frame();
    const CGRect view = screen->view()->bounds();
    // The pill sits 20 points from the left and bottom edges, 30 points high, and at least 15
    // points wider than its title.
    EXPECT_NEAR(frame.minX(), 20, 0.5);
    EXPECT_NEAR(view.height() - frame.maxY(), 20, 0.5);
    EXPECT_NEAR(frame.height(), 30, 0.5);
    EXPECT_GT(frame.width(), button.titleLabel()->intrinsicContentSize().width + 15);
    EXPECT_EQ(button.superview(), screen->view().get());

    // Rendered at scale 2, so a window point times 2 gives the pixel.
    const QImage image = view_snapshot::render(*window, 2);
    ASSERT_FALSE(saveTestImage(image, "answer-to-me/list.png").isEmpty());
    // The pill: white inside, the accent border on its top edge.
    const CGRect inWindow = button.convertRectToView(button.bounds(), window.get());
    // 4 points in from the left at mid height is inside the border, so it must read white.
    const QColor inside = image.pixelColor(int((inWindow.minX() + 4) * 2), int(inWindow.midY() * 2));
    EXPECT_EQ(inside, QColor(Qt::white));
    // One pixel below the top edge lands on the border line.
    const QColor border = image.pixelColor(int(inWindow.midX() * 2), int(inWindow.minY() * 2) + 1);
    EXPECT_EQ(border, palette::accent().toQColor());
    // Both row forms are shown: main answers and replies.
    bool sawMain = false, sawReply = false;
    for (int row = 0; row < 6; ++row) {
        auto cell = std::dynamic_pointer_cast<AnswerToMeCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
        // Rows 0–5 are n=1–6, so rows 2 and 5 (n=3, n=6) are replies. Rows without a cell are
        // skipped.
        if (!cell) continue;
        (cell->answer()->parentId == "0" ? sawMain : sawReply) = true;
    }
    EXPECT_TRUE(sawMain);
    EXPECT_TRUE(sawReply);
}

// Every row of the list draws all its lines: a reply whose marker line just
// wraps keeps its last line in the row the list measured for it.
TEST_F(AnswerToMeListTest, EveryRowDrawsItsLastLine) {
    answers.setPages(6, 1);
    auto screen = open();
    ASSERT_TRUE(screen);
    driver.advance(1);
    saveTestImage(view_snapshot::render(*window, 2), "answer-to-me/list-lines.png");
    int rows = 0;
    for (int row = 0; row < 6; ++row) {
        auto cell = std::dynamic_pointer_cast<AnswerToMeCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
        if (!cell) continue;
        ++rows;
        for (UILabel* label : {cell->titleLabel(), cell->answerLabel()}) {
            // drawn is the text rect in the label's real bounds; needed asks at the same width
            // with zero height. The two match unless the bounds cut off a line.
            const CGRect drawn = label->textRectForBounds(label->bounds(), 0);
            const CGRect needed = label->textRectForBounds(CGRect(0, 0, label->bounds().width(), 0), 0);
            EXPECT_EQ(drawn.size.height, needed.size.height)
                << "row " << row << ": " << label->text().toStdString();
        }
    }
    // All six rows must have had cells, so none was skipped by the continue.
    EXPECT_EQ(rows, 6);
}
