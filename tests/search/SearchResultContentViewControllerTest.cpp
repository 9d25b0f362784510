/*
 * Exercises the search result list for a name and a tag against a loopback server: the request
 * fields, paging up to the last page, the attention callback, the no-result view under each tag,
 * double taps, the question rows and drag-distance notifications. srPage builds every reply. Three
 * doubles stand in for the ask, answer list and question detail screens; they are registered under
 * those screens' type names in SetUp, so the list creates them by name and the tests read what
 * they were handed. open sets the reply before the screen exists, so its first request gets it,
 * then served() and a one-second advance let the reply land. TearDown clears the account, so one
 * test's signIn does not reach the next.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/AnswerListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/requests/QuestionListParam.h"
#include "feed/cells/QuestionsListCell.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "search/SearchResultContentViewController.h"
#include "shell/contracts/AnswerListScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/QuestionComposerScreen.h"
#include "shell/contracts/QuestionDetailScreen.h"
#include "shell/contracts/QuestionsListRow.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServedBy.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/ToastsShown.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/UIScrollViewPullwick.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// Every request the list makes goes to this path, including the search sent by the no-result
// button.
const QString kSrPath = QStringLiteral("v159/question/questionList.htm");

// A page of `rows` questions, numbered from `first`, of `pages` pages of 30.
QByteArray srPage(int first, int rows, int pages, bool attention = false, bool success = true) {
    // Ids and typeIds carry the row number, so srPage(40, 5, 1) starts with q40 and t40.
    QJsonArray data;
    for (int i = first; i < first + rows; ++i)
        data.append(QJsonObject{{"id", QString("q%1").arg(i)},
                                {"title", "路飞"},
                                {"question", QString("第 %1 个问题").arg(i)},
                                {"typeId", QString("t%1").arg(i)},
                                {"questionType", "9"}});
    // The code is 000000 on success and 100001 for a refusal; with a page count of 3, the tests
    // see the last page once the third page has loaded.
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", success ? "000000" : "100001"}}},
                                     {"attention", attention},
                                     {"data", data},
                                     {"page", QJsonObject{{"size", 30}, {"count", pages}}}})
        .toJson(QJsonDocument::Compact);
}

// Keeps only the question title; the news id and link setters do nothing.
class SrAskDouble : public UIViewController, public QuestionComposerScreen {
public:
    static std::shared_ptr<SrAskDouble> create() { return std::shared_ptr<SrAskDouble>(new SrAskDouble()); }
    void setQuestionTitle(const QString& t) override { title = t; }
    void setNewsId(const QString&) override {}
    void setWebLink(const QString&) override {}
    QString title;
};

// Keeps the answer list param and the searched name it is handed.
class SrAnswerListDouble : public UIViewController, public AnswerListScreen {
public:
    static std::shared_ptr<SrAnswerListDouble> create() {
        return std::shared_ptr<SrAnswerListDouble>(new SrAnswerListDouble());
    }
    void setParam(const std::shared_ptr<AnswerListParam>& p) override { param = p; }
    void setCosplayName(const QString& n) override { cosplayName = n; }
    std::shared_ptr<AnswerListParam> param;
    QString cosplayName;
};

// Keeps the exact question object, so a test can compare it by pointer with the list's own.
class SrQuestionPageDouble : public UIViewController, public QuestionDetailScreen {
public:
    static std::shared_ptr<SrQuestionPageDouble> create() {
        return std::shared_ptr<SrQuestionPageDouble>(new SrQuestionPageDouble());
    }
    void setQuestion(const std::shared_ptr<QuestionModel>& q) override { question = q; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& p) override { param = p; }
    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<QuestionDetailParam> param;
};

class SearchResultContentViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        installShellStores();
        UIApplication::sharedApplication().resetForTesting();
        SearchResultContentViewController::registerTypes();
        // UIView is registered only when it is missing; the doubles then take the names of the
        // real ask, answer list and question detail screens.
        if (!TypeRegistry::contains(QStringLiteral("UIView")))
            registerType<UIView, UIView>("UIView", "UIView");
        registerType<SrAskDouble, UIViewController>("QuestionViewController", "UIViewController");
        registerType<SrAnswerListDouble, UIViewController>("AnswerListViewController", "UIViewController");
        registerType<SrQuestionPageDouble, UIViewController>("QuestionDetailViewController",
                                                             "UIViewController");
        // Points the API at the loopback server before any list is made.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // A 375 by 667 window; the frame checks below are worked out from these two sizes.
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        nav = UINavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        // Dropping the root takes the pushed screens with it, and clearing the account undoes
        // signIn.
        window->setRootViewController(nullptr);
        UserAccountTool::clearAccount();
    }
    static void signIn(const QString& userId) {
        auto user = std::make_shared<UserModel>();
        user->userid = userId;
        UserAccountTool::saveUserAccount(user);
    }
    void served() { servedBy(server, driver); }
    // Made by name as the honor card's share task makes it, then pushed.
    std::shared_ptr<SearchResultContentViewController> open(quint64 tag, const QString& name,
                                                            const QByteArray& firstPage) {
        server.setReply(kSrPath, LoopbackServer::Reply::json(firstPage));
        // Made through the registry by the screen contract's type name; returns null if that name
        // makes something other than a SearchResultContentScreen.
        auto screen = TypeRegistry::create<UIViewController>(SearchResultContentScreen::typeName());
        auto* list = dynamic_cast<SearchResultContentScreen*>(screen.get());
        if (!list) return nullptr;
        // Set before the push, so the first request already carries the name and the tag.
        list->param()->searchTitle = name;
        list->param()->tag = tag;
        nav->pushViewController(screen, false);
        driver.settle();
        served();
        driver.advance(1);
        return std::dynamic_pointer_cast<SearchResultContentViewController>(screen);
    }
    // Starts the footer's load as a user's pull would, then lets the reply land.
    void pullUp(SearchResultContentViewController& list) {
        UIScrollViewPullwick::footerBeginRefreshing(*list.tableView());
        served();
        // The footer's end animation runs before the next pull.
        driver.advance(1);
    }
    QStringList toasts() const { return toastsUnder(*window); }

    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    LoopbackServer server;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(SearchResultContentViewControllerTest, RequestFieldsSignedInAndOut) {
    struct Case {
        const char* what;
        QString user;
        quint64 tag;
    };
    // The signed-out case has to run first, because signIn lasts until TearDown.
    for (const Case& c : {Case{"signed out, asked", {}, 1}, Case{"signed in, answered", "u1", 2}}) {
        SCOPED_TRACE(c.what);
        if (!c.user.isEmpty()) signIn(c.user);
        auto list = open(c.tag, "路飞", srPage(0, 3, 1));
        ASSERT_TRUE(list);
        const auto form = server.requests(kSrPath).last().form();
        EXPECT_EQ(form.value("tag"), QString::number(c.tag));
        EXPECT_EQ(form.value("searchTitle"), "路飞");
        EXPECT_EQ(form.value("sort"), "1");
        EXPECT_EQ(form.value("userid"), c.user);
        EXPECT_EQ(form.value("str_num"), "1");
        EXPECT_EQ(form.value("str_size"), "30");
        EXPECT_TRUE(driver.visibleTexts().contains("路飞")) << "the title when pushed alone";
        // The inset leaves 10 points at the bottom and none on the other edges.
        EXPECT_EQ(list->tableView()->contentInset(), UIEdgeInsets(0, 0, 10, 0));
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(SearchResultContentViewControllerTest, ThreePagesTheLastPageAndAFailedPullUp) {
    auto list = open(1, "路飞", srPage(0, 30, 3));
    ASSERT_EQ(list->questions().size(), 30);
    EXPECT_EQ(list->tableView()->numberOfSections(), 30);

    // A failed pull-up asks the same page again.
    server.setReply(kSrPath, LoopbackServer::Reply::close());
    // Page 2 goes out three times: the connection is cut, then the page is refused, then it
    // succeeds.
    pullUp(*list);
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(0, 0, 3, false, false)));
    pullUp(*list);
    EXPECT_EQ(list->questions().size(), 30) << "a refusal keeps the rows";
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(30, 30, 3)));
    pullUp(*list);
    QStringList pages;
    for (const auto& r : server.requests(kSrPath)) pages << r.form().value("str_num");
    // Neither the cut nor the refusal moved the page on, so the list is at 60 rows only after the
    // third try.
    EXPECT_EQ(pages, QStringList({"1", "2", "2", "2"}));
    EXPECT_EQ(list->questions().size(), 60);

    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(60, 30, 3)));
    pullUp(*list);
    EXPECT_EQ(list->questions().size(), 90);
    // The third page of 30 brings the list to 90 rows and, with a count of 3, marks the last page.
    EXPECT_TRUE(list->isLastPage());
    const auto sent = server.requests(kSrPath).size();
    pullUp(*list);
    EXPECT_EQ(server.requests(kSrPath).size(), sent) << "nothing sent at the last page";
    EXPECT_TRUE(toasts().contains("已到最后一页"));
    // Lets the last-page toast go away.
    driver.advance(2);

    // A pull-down starts again from page 1 and replaces the rows.
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(100, 30, 3)));
    // The header refresh replaces the rows instead of adding to them: the first id is q100, and
    // the request asks for page 1.
    UIScrollViewPullwick::headerBeginRefreshing(*list->tableView());
    served();
    EXPECT_EQ(server.requests(kSrPath).last().form().value("str_num"), "1");
    ASSERT_EQ(list->questions().size(), 30);
    EXPECT_EQ(list->questions().first()->id, "q100");
}

TEST_F(SearchResultContentViewControllerTest, AttentionAfterEveryGoodPageOnly) {
    QList<bool> heard;
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(0, 30, 3, false)));
    // Built directly, so the callback is in place before the first load. Every successful page
    // reports its attention flag; the refused page is flagged true but reports nothing and leaves
    // 60 rows.
    auto list = SearchResultContentViewController::create();
    list->param()->searchTitle = "路飞";
    list->param()->tag = 1;
    list->attentionResultBlock = [&heard](bool attention) { heard << attention; };
    nav->pushViewController(list, false);
    served();
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(30, 30, 3, true)));
    pullUp(*list);
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(0, 0, 3, true, false)));
    pullUp(*list);
    EXPECT_EQ(heard, QList<bool>({false, true}));
    EXPECT_EQ(list->questions().size(), 60);
}

TEST_F(SearchResultContentViewControllerTest, NoResultUnderEachTag) {
    // Signed in, so the tag 2 search carries userid u1.
    signIn("u1");
    // Tag 1: the picture and a button to ask the role.
    auto asked = open(1, "无名氏", srPage(0, 0, 0));
    // An empty first page puts the no-result view in the table footer.
    ASSERT_EQ(asked->tableView()->tableFooterView(), asked->noResultBackgroundView());
    const QImage image = [&] {
        driver.settle();
        const QImage shot = driver.screenshot();
        saveTestImage(shot, "search/search_result_no_ask.png");
        return shot;
    }();
    auto view = asked->noResultBackgroundView();
    EXPECT_EQ(view->frame().size.height, 667 - 64 - 49);
    auto* button = asked->noResultButton();
    ASSERT_TRUE(button);
    // The button sits 20 points in from each side of the 375-point window and is 40 high; it
    // starts 20 points below a picture that sits 30 points down, centred on the window.
    EXPECT_EQ(button->frame().origin.x, 20);
    EXPECT_EQ(button->frame().size.width, 375 - 40);
    EXPECT_EQ(button->frame().size.height, 40);
    std::shared_ptr<UIImageView> picture;
    for (const auto& sub : view->subviews())
        if (auto iv = std::dynamic_pointer_cast<UIImageView>(sub)) picture = iv;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame().origin.y, 30);
    EXPECT_NEAR(picture->frame().origin.x + picture->frame().size.width / 2, 375 / 2.0, 0.5);
    EXPECT_EQ(button->frame().origin.y, 30 + picture->frame().size.height + 20);
    const CGRect pictureRect = picture->convertRectToView(picture->bounds(), nullptr);
    // More than 100 inked pixels at threshold 240 inside the picture's rect show that the picture
    // was drawn.
    EXPECT_GT(widget_pixels::ink(image, pictureRect, 240), 100) << "the picture is drawn";
    // Under tag 1 the button pushes the ask screen, titled with the searched name.
    driver.tapView(*button);
    driver.advance(1);
    auto ask = std::dynamic_pointer_cast<SrAskDouble>(nav->topViewController());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->title, "无名氏");
    nav->popToRootViewControllerAnimated(false);
    driver.settle();

    // Tag 2: the toast, five newest questions, the first one's answer list.
    auto answered = open(2, "娜美", srPage(0, 0, 0));
    driver.settle();
    saveTestImage(driver.screenshot(), "search/search_result_no_cosplay.png");
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(40, 5, 1)));
    // Under tag 2 the tap shows a waiting toast before any reply and sends its own search: the tag
    // kept, size 5, page 1, no search title.
    driver.tapView(*answered->noResultButton());
    EXPECT_TRUE(toasts().contains("正在寻找话题中...\n请稍后"));
    served();
    driver.advance(1);
    const auto form = server.requests(kSrPath).last().form();
    EXPECT_EQ(form.value("tag"), "2");
    EXPECT_EQ(form.value("str_size"), "5");
    EXPECT_EQ(form.value("str_num"), "1");
    EXPECT_TRUE(form.value("searchTitle").isEmpty());
    EXPECT_EQ(form.value("userid"), "u1");
    auto answers = std::dynamic_pointer_cast<SrAnswerListDouble>(nav->topViewController());
    ASSERT_TRUE(answers);
    // The reply's first question, q40, is opened; its title is srPage's fixed title, and the
    // searched name goes in as cosplayName.
    EXPECT_EQ(answers->param->qid, "q40");
    EXPECT_EQ(answers->param->title, "路飞");
    EXPECT_EQ(answers->param->userid, "u1");
    EXPECT_EQ(answers->cosplayName, "娜美");
    nav->popViewControllerAnimated(false);
    driver.advance(2);

    // An empty second reply pushes nothing.
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(0, 0, 0)));
    driver.tapView(*answered->noResultButton());
    served();
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), answered);
}

// Quick second taps: the ask screen is pushed once; the search for a
// question goes out once and its reply pushes one answer list.
TEST_F(SearchResultContentViewControllerTest, NoResultButtonsActOnceForADoubleTap) {
    signIn("u1");
    auto asked = open(1, "无名氏", srPage(0, 0, 0));
    driver.settle();
    // Under tag 1 a second tap 0.05 s after the first adds no second ask screen.
    const auto depth = nav->viewControllers().size();
    driver.tapView(*asked->noResultButton());
    driver.advance(0.05);
    driver.tapView(*asked->noResultButton());
    driver.advance(1);
    EXPECT_EQ(nav->viewControllers().size(), depth + 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<SrAskDouble>(nav->topViewController()));
    nav->popToRootViewControllerAnimated(false);
    driver.settle();

    auto answered = open(2, "娜美", srPage(0, 0, 0));
    driver.settle();
    const auto requestsBefore = server.requests(kSrPath).size();
    const auto depth2 = nav->viewControllers().size();
    // Under tag 2, two immediate taps and a third one during the slide-in still send one request
    // and push one answer list.
    server.setReply(kSrPath, LoopbackServer::Reply::json(srPage(40, 5, 1)));
    driver.tapView(*answered->noResultButton());
    driver.tapView(*answered->noResultButton());
    served();
    driver.advance(0.05);
    driver.tapView(*answered->noResultButton());  // while the answer list slides in
    served();
    driver.advance(1);
    EXPECT_EQ(server.requests(kSrPath).size(), requestsBefore + 1);
    EXPECT_EQ(nav->viewControllers().size(), depth2 + 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<SrAnswerListDouble>(nav->topViewController()));
}

TEST_F(SearchResultContentViewControllerTest, RowsAreTheFeedsQuestionRowsAndATapOpensTheQuestion) {
    signIn("u1");
    // The nib makes feed QuestionsListCell rows, each the cell's height without roles plus 1
    // point.
    UINib::registerNib(QuestionsListRow::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{QuestionsListCell::create()}; });
    auto list = open(1, "路飞", srPage(0, 3, 1));
    driver.settle();
    const QImage image = driver.screenshot();
    saveTestImage(image, "search/search_result_rows.png");
    auto row = list->tableView()->cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(std::dynamic_pointer_cast<QuestionsListCell>(row));
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).size.height,
              QuestionsListCell::kHeightWithoutRoles + 1);
    EXPECT_GT(widget_pixels::ink(image, row->convertRectToView(row->bounds(), nullptr), 200), 100);
    EXPECT_TRUE(driver.visibleTexts().join("|").contains("第 0 个问题"));
    // Selecting section 1 opens the question page with that same QuestionModel and with its id,
    // its typeId and the signed-in user.
    list->didSelectRowAtIndexPath(*list->tableView(), IndexPath(1, 0));
    driver.advance(1);
    auto page = std::dynamic_pointer_cast<SrQuestionPageDouble>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->question, list->questions().at(1));
    EXPECT_EQ(page->param->qid, "q1");
    EXPECT_EQ(page->param->typeId, "t1");
    EXPECT_EQ(page->param->userid, "u1");
}

TEST_F(SearchResultContentViewControllerTest, DragsOfElevenPointsAreReported) {
    auto list = open(1, "路飞", srPage(0, 30, 1));
    std::vector<quint64> posts;
    Lifetime observer;
    // Collects each posted distance as an unsigned number.
    NotificationCenter::defaultCenter().addObserver(
        observer, kScrollViewDistanceChange, [&posts](const Notification& n) {
            posts.push_back(n.objectMap().value(kScrollViewDistanceChangeValueKey).toULongLong());
        });
    // Each drag starts with the content 400 points down. It first moves past the pan's hysteresis,
    // then covers distance in ten steps 0.03 s apart and holds until 0.63 s. A drag of -10 points
    // posts nothing; -11 posts, and its first value is 1.
    for (const CGFloat distance : {-10.0, -11.0}) {
        SCOPED_TRACE(distance);
        posts.clear();
        list->tableView()->setContentOffset(CGPoint(0, 400));
        // The path starts at minus the hysteresis, so the distance covered after the pan begins is
        // exactly distance.
        const CGFloat start = -UIPanGestureRecognizer::hysteresis;
        std::vector<UIDriver::TimedPoint> path{{CGPoint(200, 350), 0}};
        for (int i = 0; i <= 10; ++i)
            path.push_back({CGPoint(200, 350 + start + distance * i / 10), 0.03 * (i + 1)});
        path.push_back({CGPoint(200, 350 + start + distance), 0.63});
        driver.drag(path);
        driver.advance(1);
        EXPECT_EQ(posts.empty(), distance > -11);
        if (!posts.empty()) {
            EXPECT_EQ(posts.front(), 1u);
        }
    }
}
