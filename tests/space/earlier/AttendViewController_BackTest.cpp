// The earlier participation pager and its question pages: the tabs one turn
// after loading, what each page asks for, the review toasts, paging and its
// failures, and deleting after a confirmation.
#include "shell/contracts/NotificationNames.h"
#include "space/AttendContentViewController.h"
#include "space/earlier/AttendViewController_Back.h"

#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/MyQuestionListParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/shell/QuestionRowListTestSupport.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/TestOutput.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/screens/TabView.h"

using namespace question_rows_test;

namespace {

// Request path of the question list; the `questions` fixture member serves its pages, and every
// test reads the list requests back by this path.
const QString kAttendBackQuestionsPath = QStringLiteral("v159/question/myQuestionList.htm");
const QString kAttendDeletePath = QStringLiteral("v144/question/delQuestion.htm");
// Success body for the delete request, installed in SetUp as the default reply; the delete test
// swaps in a refusal and then puts this body back.
const QByteArray kAttendDeleteOk = R"({"sysResp":{"code":"000000","msg":""}})";

// Question n: 1 under review, 2 rejected, the rest approved; each names a role.
QJsonObject attendPagerQuestionJson(int n) {
    // Only questions 1 and 2 are held back: n == 1 gives 0 and n == 2 gives -1; every other n
    // gives 1. For n = 3 the type is "t0" because 3 % 3 == 0, which is the typeId the
    // open-question test expects.
    const int pass = n == 1 ? 0 : n == 2 ? -1 : 1;
    // Every item carries a rolenames string, so the empty-roles check in
    // EachKindSendsItsOwnLocalIds tests what the page does with that field, not missing data.
    return QJsonObject{{"id", QStringLiteral("q%1").arg(n)},
                       {"title", QStringLiteral("角色%1").arg(n)},
                       {"questionType", QStringLiteral("t%1").arg(n % 3)},
                       {"question", QStringLiteral("第%1个问题：你最想去哪里旅行？").arg(n)},
                       {"photo_url", QStringLiteral("http://img.test/q%1.png").arg(n)},
                       {"rolenames", QStringLiteral("r1:路飞#http://img.test/r1.png")},
                       {"pass", pass}};
}

class AttendPagerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        QuestionPageStandIn::available() = true;
        // Registered under the detail page's name, so tapping an approved row pushes a
        // QuestionPageStandIn whose question and param the test can read.
        registerType<QuestionPageStandIn, UIViewController>("QuestionDetailViewController",
                                                            "UIViewController");
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        user->platformType = QStringLiteral("qq");
        user->qq_key = QStringLiteral("key1");
        // The account supplies the userid and qq_key that the delete test later finds as userId
        // and userKey in the posted form.
        UserAccountTool::saveUserAccount(user);
        server.setReply(kAttendDeletePath, LoopbackServer::Reply::json(kAttendDeleteOk));
    }
    void TearDown() override {
        // Closes any confirmation left open with button 0, which is "取消" in the delete alert,
        // without animation, so no alert reaches the next test.
        for (const auto& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }

    // A page of the given kind on its own, loaded.
    std::shared_ptr<AttendContentViewController> openPage(quint64 flag) {
        // Made by name through TypeRegistry, so registerSpaceTypes must have run. A failed cast
        // leaves `page` null, fails the expectation, and returns nullptr for the caller's
        // ASSERT_TRUE to stop on.
        page = std::dynamic_pointer_cast<AttendContentViewController>(
            TypeRegistry::create<UIViewController>(QStringLiteral("AttendContentViewController")));
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        // The flag is set before show because the first load goes out on showing. The flag test
        // checks that this first request already carries the kind.
        page->myQuestionListParam()->flag = flag;
        show(page);
        settle();
        return page;
    }
    // Advances 0.3 s so the pull animation can begin, then waits until both pull controls have
    // closed. It returns false when that wait gives up.
    bool settle() {
        driver.advance(0.3);
        return settleWhen([&] { return pullsClosed(*page->tableView()); });
    }
    // Null when row `index` has no cell on screen or the cell is not a QuestionsSimpleCell.
    std::shared_ptr<QuestionsSimpleCell> row(int index) {
        return std::dynamic_pointer_cast<QuestionsSimpleCell>(
            page->tableView()->cellForRowAtIndexPath(IndexPath(0, index)));
    }
    // Ids in the order of the page's questionArray, so comparisons also check the order of rows.
    QStringList ids() const {
        QStringList out;
        for (const auto& q : page->questionArray()) out << q->id;
        return out;
    }

    // Serves three questions per page over three pages, nine in all. The paging test reaches the
    // last page at nine rows; setPages(4, 1) and setPages(5, 1) later change these counts.
    PagedReplies questions{server, kAttendBackQuestionsPath, attendPagerQuestionJson, 3, 3};
    std::shared_ptr<AttendContentViewController> page;
};

}  // namespace

// The pager has no tabs right after its view loads and builds them one turn of the run loop later.
// The first tab is the replies list, and the button selection follows taps and the numbered select
// call.
TEST_F(AttendPagerTest, TabsComeOneTurnLaterWithRepliesFirstAndTheSelectionFollows) {
    auto pager = std::dynamic_pointer_cast<AttendViewController_Back>(
        TypeRegistry::create<UIViewController>(QStringLiteral("AttendViewController_Back")));
    ASSERT_TRUE(pager);
    nav->setViewControllers({pager}, false);
    // Forces the view to load. Both counts are still 0 here, before any settle.
    pager->view();
    EXPECT_EQ(pager->numberOfTabs(), 0u);
    EXPECT_EQ(pager->tabCount(), 0u);
    EXPECT_EQ(shownTitle(*pager), QStringLiteral("参与"));

    // Only after the run loop turns do the two buttons exist, titled "回复" and "提问" in that order,
    // with the first one current.
    driver.settle();
    ASSERT_EQ(pager->numberOfTabs(), 2u);
    ASSERT_EQ(pager->buttonArray().size(), 2u);
    EXPECT_EQ(pager->buttonArray()[0]->currentTitle(), QStringLiteral("回复"));
    EXPECT_EQ(pager->buttonArray()[1]->currentTitle(), QStringLiteral("提问"));
    EXPECT_EQ(pager->currentButton(), pager->buttonArray()[0]);
    // Tab 0 must hold the replied kind and tab 1 the asked kind, and each content page must point
    // back at this pager.
    const quint64 kinds[] = {AttendContentViewController::kReplied, AttendContentViewController::kAsked};
    for (quint64 i = 0; i < 2; ++i) {
        auto content =
            std::dynamic_pointer_cast<AttendContentViewController>(pager->viewControllerAtIndex(i));
        ASSERT_TRUE(content);
        EXPECT_EQ(content->myQuestionListParam()->flag, kinds[i]);
        EXPECT_EQ(content->viewPager(), pager);
    }
    // Checks that exactly one button is selected and coloured in the accent while the other stays
    // black, and that currentButton and activeTabIndex name the same index.
    auto selectedOnly = [&](int index) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const auto& button = pager->buttonArray()[i];
            EXPECT_EQ(button->isSelected(), i == index);
            EXPECT_EQ(button->currentTitleColor(), i == index ? palette::accent() : UIColor::blackColor());
        }
        EXPECT_EQ(pager->currentButton(), pager->buttonArray()[index]);
        EXPECT_EQ(pager->activeTabIndex(), quint64(index));
    };
    selectedOnly(0);

    // Taps by title; the one-second advance lets the page change finish before the selection is
    // checked.
    ASSERT_TRUE(driver.tap(QStringLiteral("提问")));
    driver.advance(1);
    selectedOnly(1);
    ASSERT_TRUE(driver.tap(QStringLiteral("回复")));
    driver.advance(1);
    selectedOnly(0);
    // Whatever its name says, this call ends with index 1, the "提问" tab, selected, as
    // selectedOnly(1) checks.
    pager->selectTabWithNumberFive();
    driver.advance(1);
    selectedOnly(1);

    // Options and colours as the strip is laid out.
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Tab width is compared after rounding half the screen width to float precision.
    EXPECT_DOUBLE_EQ(pager->valueForOption(ViewPagerOption::tabHeight), 40);
    EXPECT_DOUBLE_EQ(pager->valueForOption(ViewPagerOption::tabWidth), float(width / 2));
    EXPECT_DOUBLE_EQ(pager->valueForOption(ViewPagerOption::tabLocation), 1);
    // All five of these options must report 0.
    for (auto option :
         {ViewPagerOption::tabOffset, ViewPagerOption::startFromSecondTab, ViewPagerOption::centerCurrentTab,
          ViewPagerOption::fixFormerTabsPositions, ViewPagerOption::fixLatterTabsPositions})
        EXPECT_DOUBLE_EQ(pager->valueForOption(option), 0);
    EXPECT_EQ(pager->colorForComponent(ViewPagerComponent::indicator), palette::accent());
    EXPECT_EQ(pager->colorForComponent(ViewPagerComponent::tabsView),
              UIColor::lightGrayColor().colorWithAlphaComponent(0.32));
    EXPECT_EQ(pager->colorForComponent(ViewPagerComponent::content),
              UIColor::darkGrayColor().colorWithAlphaComponent(0.32));
}

TEST_F(AttendPagerTest, EachKindSendsItsOwnLocalIds) {
    // Flag 2 sends the anonymity ids and flag 1 the asked ids, each joined by commas. With no ids
    // saved, the field is still sent but holds nothing. Flag 3 sends neither, and its
    // brace-initialised `sent` marks the field as absent.
    const struct {
        quint64 flag;
        QStringList anonymous, asked;
        QString sent;  // null: not sent
    } cases[] = {
        {2, {}, {}, ""},         {2, {"a1", "a2"}, {"x1"}, "a1,a2"},
        {1, {"a1"}, {}, ""},     {1, {"a1"}, {"x1", "x2", "x3"}, "x1,x2,x3"},
        {3, {"a1"}, {"x1"}, {}},
    };
    // Running count of list requests: every openPage makes a fresh page, and each one sends
    // exactly one request.
    int asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("flag %1 sent %2").arg(c.flag).arg(c.sent).toStdString());
        // Both id stores are cleared so each case sees only its own saved ids.
        HomeCacheTool::clearQuestionIdsForAnonymity();
        HomeCacheTool::clearQuestionIds();
        for (const auto& id : c.anonymous) HomeCacheTool::saveQuestionIdForAnonymity(id);
        for (const auto& id : c.asked) HomeCacheTool::saveQuestionId(id);
        ASSERT_TRUE(openPage(c.flag));
        ASSERT_EQ(server.requests(kAttendBackQuestionsPath).size(), ++asked);
        const auto form = server.requests(kAttendBackQuestionsPath).last().form();
        EXPECT_EQ(form.value("flag"), QString::number(c.flag));
        EXPECT_EQ(form.value("userid"), QStringLiteral("me1"));
        // A first load always asks for page "1".
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        EXPECT_EQ(form.value("marking"), QStringLiteral("0"));
        // These names must never appear, even though the delete request uses "userId".
        for (const char* unset : {"userId", "startTime", "terminalTime"})
            EXPECT_FALSE(form.contains(unset)) << unset;
        EXPECT_EQ(form.contains("localMyQuestionId"), !c.sent.isNull());
        EXPECT_EQ(form.value("localMyQuestionId"), c.sent);
    }
    // Loaded rows show no role heads.
    ASSERT_FALSE(page->questionArray().isEmpty());
    for (const auto& q : page->questionArray()) EXPECT_TRUE(q->roles().isEmpty());
}

// A question on a flag 2 page that is under review or rejected shows a toast and stays put; an
// approved one pushes the detail page.
TEST_F(AttendPagerTest, QuestionsInReviewSayWhyAndApprovedOnesOpen) {
    ASSERT_TRUE(openPage(2));
    EXPECT_DOUBLE_EQ(page->tableView()->contentInset().bottom, 10);
    const struct {
        int row;
        QString toast;  // null: the question opens
    } taps[] = {{0, "问题正在审核中,不能回复"}, {1, "问题未通过审核,不能回复"}, {2, {}}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.row);
        driver.tapView(*row(tap.row));
        driver.advance(0.2);
        // In a toast case nothing is pushed. The two-second wait lets the toast go before the next
        // row is tapped.
        if (!tap.toast.isNull()) {
            EXPECT_TRUE(windowToasts().contains(tap.toast));
            EXPECT_EQ(nav->topViewController(), page);
            driver.advance(2);
            continue;
        }
        auto opened = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
        ASSERT_TRUE(opened);
        // The same question object is handed over, not a copy, and the param is filled from it:
        // qid q3, title "角色3", typeId "t0".
        EXPECT_EQ(opened->question, page->questionArray()[2]);
        EXPECT_EQ(opened->param->userid, QStringLiteral("me1"));
        EXPECT_EQ(opened->param->qid, QStringLiteral("q3"));
        EXPECT_EQ(opened->param->title, QStringLiteral("角色3"));
        EXPECT_EQ(opened->param->typeId, QStringLiteral("t0"));
    }
}

// A refused or cut pull-up keeps the rows and asks for the same page again. At the last page no
// request goes out. A refused pull-down empties the list.
TEST_F(AttendPagerTest, ARefusedPullEmptiesAndAFailedPullUpIsAskedAgain) {
    ASSERT_TRUE(openPage(1));
    ASSERT_EQ(page->questionArray().size(), 3);

    // Refused, then cut: the rows stay and the same page is asked next time.
    questions.queue(LoopbackServer::Reply::json(pagedReplyBody({}, 3, 3, QStringLiteral("100001"))));
    questions.queue(LoopbackServer::Reply::close());
    for (int attempt = 0; attempt < 3; ++attempt) {
        pullUp(*page->tableView());
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(questions.askedPages(), (QStringList{"1", "2", "2", "2"}));
    EXPECT_EQ(page->questionArray().size(), 6);

    // Page 3 brings the total to nine, which is the last page.
    pullUp(*page->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(page->questionArray().size(), 9);
    EXPECT_TRUE(page->isLastPage());
    // At the last page a pull-up sends nothing: askedPages stays at five entries, and only the
    // toast shows.
    pullUp(*page->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(questions.askedPages().size(), 5);
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("已到最后一页")));

    // A refused first page leaves the list empty.
    questions.queue(LoopbackServer::Reply::json(pagedReplyBody({}, 3, 3, QStringLiteral("100001"))));
    pullDown(*page->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(questions.askedPages().last(), QStringLiteral("1"));
    EXPECT_TRUE(page->questionArray().isEmpty());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
}

// The page asks before deleting. Cancelling sends nothing. A refusal changes nothing and stays
// silent. A success removes only row 1 locally, posts two notifications, and leaves q2 in the
// local store.
TEST_F(AttendPagerTest, DeletingAsksFirstThenRemovesThatRowAndKeepsTheLocalIds) {
    HomeCacheTool::saveQuestionId(QStringLiteral("q2"));
    QStringList heard;
    Lifetime life;
    // Each observer records its notification's name, so `heard` shows the order of posting. Both
    // notifications must come with no object and no userInfo.
    for (const QString& name :
         {QString(kUpdatequestionDataNotification), QString(kSendQuestionSusccessNotification)})
        NotificationCenter::defaultCenter().addObserver(life, name, [&heard, name](const Notification& n) {
            heard << name;
            EXPECT_FALSE(n.hasObject());
            EXPECT_TRUE(n.userInfo.isEmpty());
        });
    // One page of four, so row 1 is q2, the id saved above.
    questions.setPages(4, 1);
    ASSERT_TRUE(openPage(1));
    ASSERT_EQ(ids(), (QStringList{"q1", "q2", "q3", "q4"}));
    // Opens the confirmation on row 1 and checks its texts. ASSERTs inside this lambda return only
    // from the lambda, not from the test.
    auto tapDelete = [&] {
        auto cell = row(1);
        ASSERT_TRUE(cell && cell->optionButton());
        EXPECT_EQ(cell->optionButton()->currentTitle(), QStringLiteral("删除"));
        driver.tapView(*cell->optionButton());
        driver.settle();
        ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
        auto alert = UIAlertView::visibleAlerts().front();
        EXPECT_TRUE(alert->title().isEmpty());
        EXPECT_EQ(alert->message(), QStringLiteral("确定删除这个问题吗？"));
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
        EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("确定"));
    };

    tapDelete();
    saveTestImage(driver.screenshot(), "attend-pager/delete_confirm.png");
    ASSERT_TRUE(driver.tap(QStringLiteral("取消")));
    ASSERT_TRUE(settle());
    // A cancelled confirmation sends no delete request.
    EXPECT_TRUE(server.requests(kAttendDeletePath).isEmpty());
    EXPECT_EQ(ids().size(), 4);

    // A refusal changes nothing and says nothing.
    server.setReply(kAttendDeletePath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"不行"}})"));
    tapDelete();
    ASSERT_TRUE(driver.tap(QStringLiteral("确定")));
    // Waits until one delete request has been answered. The count is cumulative, which is why the
    // successful delete below waits for 2.
    ASSERT_TRUE(awaitAnswered(kAttendDeletePath, 1));
    EXPECT_EQ(ids().size(), 4);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(windowToasts().isEmpty());

    server.setReply(kAttendDeletePath, LoopbackServer::Reply::json(kAttendDeleteOk));
    tapDelete();
    ASSERT_TRUE(driver.tap(QStringLiteral("确定")));
    ASSERT_TRUE(awaitAnswered(kAttendDeletePath, 2));
    const auto form = server.requests(kAttendDeletePath).last().form();
    EXPECT_EQ(form.value("questionId"), QStringLiteral("q2"));
    EXPECT_EQ(form.value("userId"), QStringLiteral("me1"));
    EXPECT_EQ(form.value("userKey"), QStringLiteral("key1"));
    // The update notification must come before the send-success one.
    EXPECT_EQ(heard, (QStringList{kUpdatequestionDataNotification, kSendQuestionSusccessNotification}));
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("删除成功")));
    EXPECT_EQ(ids(), (QStringList{"q1", "q3", "q4"}));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
    // The row is removed on the spot; the list is not asked for again.
    EXPECT_EQ(server.requests(kAttendBackQuestionsPath).size(), 1);
    // After a second the success toast has gone.
    driver.advance(1);
    EXPECT_FALSE(windowToasts().contains(QStringLiteral("删除成功")));

    // The deleted id is still kept here and still sent.
    EXPECT_EQ(HomeCacheTool::questionIds(), QStringList{"q2"});
    pullDown(*page->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests(kAttendBackQuestionsPath).last().form().value("localMyQuestionId"),
              QStringLiteral("q2"));
}

TEST_F(AttendPagerTest, RendersThePagerOnRepliesWithRowsInReview) {
    // Five questions on one page: rows 0 and 1 are under review and rejected, the rest approved.
    questions.setPages(5, 1);
    auto pager = std::dynamic_pointer_cast<AttendViewController_Back>(
        TypeRegistry::create<UIViewController>(QStringLiteral("AttendViewController_Back")));
    ASSERT_TRUE(pager);
    show(pager);
    // The pager's first tab, the replies list, becomes `page` so that settle and row() work on it.
    page = std::dynamic_pointer_cast<AttendContentViewController>(pager->viewControllerAtIndex(0));
    ASSERT_TRUE(page);
    ASSERT_TRUE(settle());
    ASSERT_EQ(page->questionArray().size(), 5);
    // Rendered at scale 2, so countColour below multiplies point rects by 2 to walk the pixels.
    const QImage image = view_snapshot::render(*window, 2);
    ASSERT_FALSE(saveTestImage(image, "attend-pager/replies.png").isEmpty());

    // The strip: "回复" in the accent on the left half, "提问" in black on the right.
    auto inWindow = [&](const UIView& view) { return view.convertRectToView(view.bounds(), window.get()); };
    auto countColour = [&](const CGRect& r, auto test) {
        int n = 0;
        for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y)
            for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x)
                if (test(image.pixelColor(x, y))) ++n;
        return n;
    };
    // Loose colour classes: a strong red for the accent and near-black for dark text.
    auto accent = [](const QColor& c) { return c.red() > 190 && c.green() < 130 && c.blue() < 120; };
    auto dark = [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    const CGRect left = inWindow(*pager->buttonArray()[0]);
    const CGRect right = inWindow(*pager->buttonArray()[1]);
    EXPECT_GT(countColour(left, accent), 20);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, left), 0) << "the accent, not a red next to it";
    EXPECT_EQ(countColour(left, dark), 0);
    EXPECT_GT(countColour(right, dark), 20);
    // Black itself: the dark greys of the palette's texts have no such pixels.
    EXPECT_GT(countColour(right, [](const QColor& c) { return c == QColor(Qt::black); }), 20);
    // Rows under review and rejected show their "删除" within the page.
    for (int r = 0; r < 2; ++r) {
        auto cell = row(r);
        ASSERT_TRUE(cell && cell->optionButton());
        EXPECT_TRUE(driver.isVisible(*cell->optionButton()));
        // Each row sits below the tab strip, with one point of slack.
        EXPECT_GT(inWindow(*cell).minY(), right.maxY() - 1);
    }
    // The approved row's delete button is hidden.
    EXPECT_FALSE(driver.isVisible(*row(2)->optionButton()));
}
