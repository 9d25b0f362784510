// The participation page, the roles page and the system messages: what they
// ask for when they open, switching without requests, and their look.
#include "space/AnswerToMeViewController.h"
#include "space/MineAnswerViewController.h"
#include "space/MineAttendViewController.h"
#include "space/MineQuestionViewController.h"
#include "space/MineRoleViewController.h"
#include "space/SystemMessageViewController.h"
#include "space/cells/SystemMessageCell.h"

#include "api/records/SystemMessageModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

namespace {

// The same three list paths the personal lists use, plus the system message path.
const QString kAttendAnswerToMePath = QStringLiteral("v161/answer/userByAnswer.htm");
const QString kAttendQuestionsPath = QStringLiteral("v159/question/myQuestionList.htm");
const QString kAttendAnswersPath = QStringLiteral("v161/answer/userAnswer.htm");
const QString kMessagesPath = QStringLiteral("v154/feedback/systemNewsList.htm");

// Every row has pass 1, so no row in these tests is held for review.
QJsonObject rowJson(int n) {
    return QJsonObject{
        {"id", QStringLiteral("r%1").arg(n)},          {"questionId", QStringLiteral("q%1").arg(n)},
        {"userName", QStringLiteral("用户%1").arg(n)}, {"hfUserName", QStringLiteral("我")},
        {"title", QStringLiteral("角色%1").arg(n)},    {"question", QStringLiteral("问题%1").arg(n)},
        {"answer", QStringLiteral("回答%1").arg(n)},   {"pass", 1}};
}

// Pages that record what they were told.
class PageDouble : public BaseViewController, public EssencePictureListScreen {
public:
    static std::shared_ptr<PageDouble> create() { return std::shared_ptr<PageDouble>(new PageDouble()); }
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        // Logged when the view loads, so a line shows only values set before loading.
        log() << QStringLiteral("load %1 %2 %3").arg(kind).arg(userId).arg(type);
    }
    void setDisplayEssencePictureListType(quint64 t) override { type = t; }
    void setUserId(const QString& id) override { userId = id; }
    void setRoleId(const QString&) override {}
    void setRoleName(const QString&) override {}
    QString kind = QStringLiteral("essence");
    QString userId;
    quint64 type = 0;
    int state = 0;  // a test's mark that survives switching

protected:
    PageDouble() = default;
};

// Gives each registered page its own type and kind while reusing the same recording.
template <const char* Kind>
class NamedPageDouble : public PageDouble {
public:
    static std::shared_ptr<NamedPageDouble> create() {
        auto page = std::shared_ptr<NamedPageDouble>(new NamedPageDouble());
        page->kind = QString::fromUtf8(Kind);
        return page;
    }
};
// These names are constexpr char arrays with static storage, so they can serve as template
// arguments.
constexpr char kHonor[] = "honor";
constexpr char kIntimacy[] = "intimacy";
constexpr char kCosplay[] = "cosplay";

// A type that no page has, used as the type tag for names whose factory yields nothing.
struct ForgottenPage {};

class MineContainersTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        PageDouble::log().clear();
        // Earlier tests of this program may have registered these pages.
        for (const QString& name :
             {QStringLiteral("EssencePictureListViewController"), QStringLiteral("IntimacyViewController"),
              QStringLiteral("MineCosplayRolesViewController")})
            TypeRegistry::add(
                name, QStringLiteral("BaseViewController"), [] { return std::shared_ptr<void>(); },
                [](void* p) { return p; }, std::type_index(typeid(ForgottenPage)));
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        UserAccountTool::saveUserAccount(user);
    }
    void TearDown() override {
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }
    // Shows a plain base screen first and pushes the screen over it, so the screen sits on a stack
    // with a page beneath it. It then waits for the network and one more second.
    template <class T>
    std::shared_ptr<T> openByName(const QString& name) {
        auto screen = std::dynamic_pointer_cast<T>(TypeRegistry::create<UIViewController>(name));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        show(BaseViewController::create());
        nav->pushViewController(screen, false);
        settle();
        driver.advance(1);
        return screen;
    }
    // Waits for the loopback server to go quiet between two short advances, and returns whether it
    // did.
    bool settle() {
        driver.advance(0.5);
        const bool ok = settleNetwork(server);
        driver.advance(0.5);
        return ok;
    }
    // Lists the str_num of each request to a path, in the order the requests were made.
    static QStringList pagesAsked(LoopbackServer& server, const QString& path) {
        QStringList pages;
        for (const auto& r : server.requests(path)) pages << r.form().value(QStringLiteral("str_num"));
        return pages;
    }

    PagedReplies answerToMe{server, kAttendAnswerToMePath, rowJson, 30, 2};
    PagedReplies questions{server, kAttendQuestionsPath, rowJson, 30, 2};
    PagedReplies answers{server, kAttendAnswersPath, rowJson, 30, 2};
};

// Builds a system message reply with a success code unless another is given.
QByteArray messagesBody(const QJsonArray& data, const QString& code = QStringLiteral("000000")) {
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

}  // namespace

TEST_F(MineContainersTest, TheParticipationPageAsksAllFourListsAtOnceAndSwitchesWithoutRequests) {
    registerType<PageDouble, BaseViewController>("EssencePictureListViewController", "BaseViewController");
    auto screen = openByName<MineAttendViewController>(QStringLiteral("MineAttendViewController"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(shownTitle(*screen), QStringLiteral("参 与"));
    // Each list asks page 1 twice on opening, once by its load and once by its first pull-down.
    EXPECT_EQ(pagesAsked(server, kAttendAnswerToMePath), (QStringList{"1", "1"}));
    EXPECT_EQ(pagesAsked(server, kAttendQuestionsPath), (QStringList{"1", "1"}));
    EXPECT_EQ(pagesAsked(server, kAttendAnswersPath), (QStringList{"1", "1"}));
    // The essence page loads once, already given user me1 and type 1.
    EXPECT_EQ(PageDouble::log(), QStringList{"load essence me1 1"});
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(screen->frontChild(), screen->answerToMeVC());
    // The lists' own titles never show: "我的提问" only on the switch.
    EXPECT_EQ(driver.visibleTexts().count(QStringLiteral("我的提问")), 1);

    int changes = 0;
    // Counts value changes so the steps can show that re-tapping the selected segment fires none.
    screen->segmentedControl()->addTarget(
        screen, [&changes](UIControl&) { ++changes; }, UIControlEvents(UIControlEvent::valueChanged));
    auto questionsTable = screen->mineQuestionVC()->tableView();
    // The questions table is scrolled to 300, then checked after switching, to show that its child
    // is kept rather than rebuilt.
    questionsTable->setContentOffset(CGPoint(0, 300));
    server.clearRequests();
    const struct {
        int segment;
        std::shared_ptr<UIViewController> front;
        int changes;
    } steps[] = {{1, screen->mineQuestionVC(), 1}, {1, screen->mineQuestionVC(), 1},
                 {2, screen->mineAnswerVC(), 2},   {3, screen->essencePictureListVC(), 3},
                 {0, screen->answerToMeVC(), 4},   {1, screen->mineQuestionVC(), 5}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.segment);
        auto control = screen->segmentedControl();
        // The segment's rect is converted to window coordinates so the tap lands on it.
        const CGRect rect = control->convertRectToView(control->segmentRect(s.segment), nullptr);
        driver.tapPoint(CGPoint(rect.midX(), rect.midY()));
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->frontChild(), s.front);
        EXPECT_EQ(changes, s.changes);
    }
    // Switching among all four pages sends no request.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(questionsTable->contentOffset().y, 300);
    EXPECT_EQ(screen->mineQuestionVC()->questionArray().size(), 30);
    EXPECT_EQ(screen->answerToMeVC()->answerArray().size(), 30);

    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_attend_my_questions.png");
    const qreal scale = shot.devicePixelRatio();
    auto control = screen->segmentedControl();
    const CGRect selected = control->convertRectToView(control->segmentRect(1), nullptr);
    // Sampled 5 points inside the selected segment's corner, scaled by the shot's pixel ratio,
    // where the accent fill shows.
    EXPECT_EQ(shot.pixelColor(int((selected.minX() + 5) * scale), int((selected.minY() + 5) * scale)),
              palette::accent().toQColor());
    EXPECT_TRUE(driver.isVisible(*screen->mineQuestionVC()->optionButton()));

    // Shown again after 901 s, each list asks its first page again.
    nav->pushViewController(BaseViewController::create(), false);
    driver.settle();
    // Slightly more than 900 seconds pass while the page is covered.
    driver.advance(901);
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(settle());
    // Shown again, each list asks page 1 once, without the second request seen on opening.
    EXPECT_EQ(pagesAsked(server, kAttendAnswerToMePath), QStringList{"1"});
    EXPECT_EQ(pagesAsked(server, kAttendQuestionsPath), QStringList{"1"});
    EXPECT_EQ(pagesAsked(server, kAttendAnswersPath), QStringList{"1"});
}

TEST_F(MineContainersTest, TheRolesPageStartsOnTheCosplayPageAndKeepsEveryPage) {
    // Unregistered: plain pages, and switching still works.
    {
        auto screen = openByName<MineRoleViewController>(QStringLiteral("MineRoleViewController"));
        ASSERT_TRUE(screen);
        // With the names unregistered, the roles page falls back to plain BaseViewController
        // children and can still switch.
        EXPECT_EQ(typeid(*screen->cosRoleVC()), typeid(BaseViewController));
        EXPECT_EQ(screen->frontChild(), screen->cosRoleVC());
        ASSERT_TRUE(driver.tap(QStringLiteral("亲密度")));
        driver.advance(0.5);
        EXPECT_EQ(screen->frontChild(), screen->intimacyVC());
    }
    PageDouble::log().clear();
    registerType<NamedPageDouble<kHonor>, BaseViewController>("HonorViewController", "BaseViewController");
    registerType<NamedPageDouble<kIntimacy>, BaseViewController>("IntimacyViewController",
                                                                 "BaseViewController");
    registerType<NamedPageDouble<kCosplay>, BaseViewController>("MineCosplayRolesViewController",
                                                                "BaseViewController");
    auto screen = openByName<MineRoleViewController>(QStringLiteral("MineRoleViewController"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(shownTitle(*screen), QStringLiteral("明 星"));
    // The three pages load in this order. The user id is empty and the type is 0, so neither was
    // set on them.
    EXPECT_EQ(PageDouble::log(), (QStringList{"load honor  0", "load intimacy  0", "load cosplay  0"}));
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(screen->segmentedControl()->titleForSegmentAtIndex(0), QStringLiteral("带盐次数"));
    EXPECT_EQ(screen->frontChild(), screen->cosRoleVC());
    // Marks the cosplay page so that returning to it can show the same object was kept.
    std::dynamic_pointer_cast<PageDouble>(screen->cosRoleVC())->state = 7;
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_roles_page.png");

    ASSERT_TRUE(driver.tap(QStringLiteral("徽章")));
    driver.advance(0.5);
    EXPECT_EQ(screen->frontChild(), screen->mineHonorVC());
    ASSERT_TRUE(driver.tap(QStringLiteral("带盐次数")));
    driver.advance(0.5);
    EXPECT_EQ(screen->frontChild(), screen->cosRoleVC());
    EXPECT_EQ(std::dynamic_pointer_cast<PageDouble>(screen->cosRoleVC())->state, 7);
    // Switching loaded no page again.
    EXPECT_EQ(PageDouble::log().size(), 3);
}

TEST_F(MineContainersTest, SystemMessagesAreAskedOnceAndRowsFitTheirText) {
    const QString longBody =
        QString(QStringLiteral("亲爱的用户，感谢你一直以来对问趣岛的支持。")).repeated(6);
    server.setReply(
        kMessagesPath,
        LoopbackServer::Reply::json(messagesBody(QJsonArray{QJsonObject{{"id", "m1"},
                                                                        {"username", "问趣岛"},
                                                                        {"create_time", "2024-03-01 10:00"},
                                                                        {"content", "欢迎"}},
                                                            QJsonObject{{"id", "m2"},
                                                                        {"username", "问趣岛"},
                                                                        {"create_time", "2024-03-02 09:30"},
                                                                        {"content", longBody}}})));
    // The same checks run at two widths; the short row must fit its layout at each.
    for (const CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        // The screen and window are resized before opening, so the table is laid out at that
        // width.
        UIScreen::mainScreen().setSize(CGSize(width, 667));
        window->setFrame(UIScreen::mainScreen().bounds());
        server.clearRequests();
        auto screen = openByName<SystemMessageViewController>(QStringLiteral("SystemMessageViewController"));
        ASSERT_TRUE(screen);
        ASSERT_EQ(server.requests(kMessagesPath).size(), 1);
        const auto form = server.requests(kMessagesPath).first().form();
        EXPECT_EQ(form.value("userId"), QStringLiteral("me1"));
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        // The messages table has neither pull-down nor pull-up control.
        EXPECT_FALSE(UIScrollViewPullwick::header(*screen->tableView()));
        EXPECT_FALSE(UIScrollViewPullwick::footer(*screen->tableView()));
        ASSERT_EQ(screen->systemMessages().size(), 2);
        auto table = screen->tableView();
        EXPECT_EQ(table->frame().minY(), 30);
        const CGFloat shortRow = table->rectForRowAtIndexPath(IndexPath(0, 0)).height();
        const CGFloat longRow = table->rectForRowAtIndexPath(IndexPath(0, 1)).height();
        // The long message's row grows by more than 30 over the short one.
        EXPECT_GT(longRow, shortRow + 30);
        // The short row is as small as the row's own layout allows.
        auto sizing = std::dynamic_pointer_cast<SystemMessageCell>(
            UINib::loadNibNamed(SystemMessageCell::nibName()).back());
        ASSERT_TRUE(sizing);
        sizing->setMessage(screen->systemMessages().first());
        EXPECT_NEAR(shortRow, sizing->fittingSizeAtWidth(width).height, 1);
        if (width == 375) {
            const QImage shot = driver.screenshot();
            saveTestImage(shot, "mine_system_messages.png");
            EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("展示最近三天的信息")));
            // The grey line left of the note, 15 below the strip's top.
            const int y = int((64 + 15) * shot.devicePixelRatio());
            // Either of two adjacent pixel rows may hold the line after rounding, so the darker
            // one is tested; 12 pixels above it is plain white.
            EXPECT_LT(std::min(qGray(shot.pixel(20, y - 1)), qGray(shot.pixel(20, y))), 235);
            EXPECT_EQ(qGray(shot.pixel(20, y - 12)), 255);
        }
        // Nothing more is asked while it stays open.
        driver.advance(30);
        // No further request is made after 30 seconds.
        EXPECT_EQ(server.requests(kMessagesPath).size(), 1);
    }
    UIScreen::mainScreen().resetToDefault();

    // A refusal that still carries a row, a cut connection and an empty list each leave no rows,
    // while the note above the list still shows.
    for (const auto& reply :
         {LoopbackServer::Reply::json(
              messagesBody(QJsonArray{QJsonObject{{"id", "x"}}}, QStringLiteral("100001"))),
          LoopbackServer::Reply::close(), LoopbackServer::Reply::json(messagesBody({}))}) {
        server.setReply(kMessagesPath, reply);
        auto screen = openByName<SystemMessageViewController>(QStringLiteral("SystemMessageViewController"));
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->systemMessages().isEmpty());
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("展示最近三天的信息")));
    }
}
