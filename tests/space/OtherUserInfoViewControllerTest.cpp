// Another user's space: which blocks show, the taps, following, chat, the
// cards over the page and the look of the page.
#include "space/OtherUserInfoViewController.h"

#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/requests/GetOtherQuestionListParam.h"
#include "essence/EssenceRegistration.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/OtherUserCardScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/OtherUserAnserViewController.h"
#include "space/OtherUserQuestionViewController.h"
#include "space/SpaceRegistration.h"
#include "space/cells/MineLastAnswerCell.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "space/views/UserInfoHeaderView.h"
#include "space/views/UserInfoSectionHeaderView.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/shell/QuestionRowListTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"

using namespace question_rows_test;

namespace {

// The space loads from here, sending otherUserId and also userId, which is empty when signed out.
const QString kSpacePath = QStringLiteral("v154/unituser/getOtherUserInfo.htm");
// Follow requests send userid for the viewed user, useriid for the signed-in user, and state true
// to follow or false to unfollow.
const QString kFollowPath = QStringLiteral("unituser/attentionUser.htm");

// ---- Doubles of the screens the space opens by name.

class ChatSpaceDouble : public UIViewController, public ChatScreen {
public:
    // The class keeps everything the space passes when it opens chat (the user model, conversation
    // type, target id and name) for the chat test to compare.
    static std::shared_ptr<ChatSpaceDouble> create() {
        return std::shared_ptr<ChatSpaceDouble>(new ChatSpaceDouble());
    }
    void setOtherUserInfo(const std::shared_ptr<UserModel>& u) override { user = u; }
    void setConversationType(int t) override { type = t; }
    void setTargetId(const QString& t) override { target = t; }
    void setUserName(const QString& n) override { name = n; }
    std::shared_ptr<UserModel> user;
    int type = 0;
    QString target, name;
};

// This class is registered as the picture list. It keeps the display type and user id and ignores
// the role fields.
class PicturesDouble : public UIViewController, public EssencePictureListScreen {
public:
    static std::shared_ptr<PicturesDouble> create() {
        return std::shared_ptr<PicturesDouble>(new PicturesDouble());
    }
    void setDisplayEssencePictureListType(quint64 t) override { type = t; }
    void setUserId(const QString& id) override { userId = id; }
    void setRoleId(const QString&) override {}
    void setRoleName(const QString&) override {}
    quint64 type = 0;
    QString userId;
};

// A card: a screen with a list, told when it is gone by its handler.
class CardDouble : public UIViewController, public OtherUserCardScreen {
public:
    // Each create() also records the card in last(), a weak pointer, so tests can reach the card
    // the space just made without keeping it alive after dismissal.
    static std::shared_ptr<CardDouble> create() {
        auto card = std::shared_ptr<CardDouble>(new CardDouble());
        last() = card;
        return card;
    }
    // The function-local static is a single slot shared by all cards, so only the newest one is
    // reachable.
    static std::weak_ptr<CardDouble>& last() {
        static std::weak_ptr<CardDouble> card;
        return card;
    }
    QString otherUserId() const override { return userId; }
    void setOtherUserId(const QString& id) override { userId = id; }
    std::shared_ptr<GetOtherUserInfoResult> userInfo() const override { return info; }
    void setUserInfo(const std::shared_ptr<GetOtherUserInfoResult>& i) override { info = i; }
    void setDismissHandler(std::function<void()> handler) override { dismissHandler = std::move(handler); }
    // The card test expects the space to hand this list to its animator as the content scroll
    // view.
    std::shared_ptr<UIScrollView> scrollView() const override { return list; }
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        view()->setBackgroundColor(UIColor::whiteColor());
        view()->addSubview(list);
    }
    // The stored handler runs on disappearance, which is how a dismissal reaches the space that
    // set the handler.
    void viewDidDisappear(bool animated) override {
        UIViewController::viewDidDisappear(animated);
        if (dismissHandler) dismissHandler();
    }
    QString userId;
    std::shared_ptr<GetOtherUserInfoResult> info;
    std::function<void()> dismissHandler;
    // The 300 by 300 list is added to the card's view in viewDidLoad.
    std::shared_ptr<UIScrollView> list = UIScrollView::create(CGRect(0, 0, 300, 300));
};

// ---- Replies.

QJsonObject spaceQuestion(int n, qint64 pass, bool withAnswer) {
    // The question takes the given pass value and, when withAnswer is set, a one-answer aList that
    // the answer cells draw.
    QJsonObject q = questionJson(n);
    q["pass"] = pass;
    if (withAnswer)
        q["aList"] = QJsonArray{QJsonObject{{"id", QStringLiteral("a%1").arg(n)},
                                            {"userName", QStringLiteral("小樱")},
                                            {"answer", QStringLiteral("第%1个回答：当然是去海边。").arg(n)}}};
    return q;
}

// The text field holds compact JSON of a document with data and question parts. The look test
// expects the picture row to draw from it and show user_name as the maker line.
QJsonObject spacePicture(int n) {
    const QJsonObject main{{"mainId", QStringLiteral("m%1").arg(n)},
                           {"mainUserName", QStringLiteral("答主%1").arg(n)},
                           {"mainAnswer", QStringLiteral("第%1张图的回复,说得真好。").arg(n)},
                           {"answerSecondaryVos", QJsonArray()},
                           {"checked", true}};
    const QJsonObject question{{"questionName", QStringLiteral("角色%1").arg(n)},
                               {"questionContent", QStringLiteral("第%1个问题:你会怎么回答?").arg(n)},
                               {"photoUrl", QString()}};
    const QJsonObject doc{{"data", QJsonArray{main}}, {"question", question}};
    return QJsonObject{{"id", QStringLiteral("g%1").arg(n)},
                       {"userId", "u7"},
                       {"user_name", QStringLiteral("做图人%1").arg(n)},
                       {"questionName", QStringLiteral("角色%1").arg(n)},
                       {"questionContent", QStringLiteral("第%1个问题:你会怎么回答?").arg(n)},
                       {"text", QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact))}};
}

// By default both blocks are shown, nothing is listed, the user is not followed and the code means
// success. Cases fill the fields in order: showAnswer, showQuestion, answers, questions, pictures.
struct Space {
    bool showAnswer = true;
    bool showQuestion = true;
    int answers = 0;
    int questions = 0;
    int pictures = 0;
    bool followed = false;
    QString code = QStringLiteral("000000");
};

QByteArray spaceBody(const Space& s) {
    QJsonArray aList, qList, goods;
    // Answered questions are numbered 1 up to the answer count and each carries an aList.
    // Question-block entries are numbered from 11 but take their pass values from 1 onward.
    for (int i = 1; i <= s.answers; ++i) aList.append(spaceQuestion(i, passOfQuestion(i), true));
    // Questions 1, 2, 3: under review, rejected, approved.
    for (int i = 1; i <= s.questions; ++i) qList.append(spaceQuestion(10 + i, passOfQuestion(i), false));
    for (int i = 1; i <= s.pictures; ++i) goods.append(spacePicture(i));
    // The counts and the user name are fixed here. Only the flags, the lists, isAttention and the
    // code vary by Space.
    const QJsonObject body{{"sysResp", QJsonObject{{"code", s.code}, {"msg", ""}}},
                           {"userInfo", QJsonObject{{"user_name", QStringLiteral("小樱")},
                                                    {"icon_url", QString()},
                                                    {"praise_num", "12"},
                                                    {"isShowAnswer", s.showAnswer},
                                                    {"isShowQuestion", s.showQuestion}}},
                           {"count", QJsonObject{{"relateCount", 3}, {"honorCount", 5}, {"cosCount", 7}}},
                           {"isAttention", s.followed},
                           {"aList", aList},
                           {"qList", qList},
                           {"questionGoodList", goods}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QByteArray codeBody(const QString& code) {
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}})
        .toJson(QJsonDocument::Compact);
}

// Every test runs on a navigation stack with a base screen under the pushed page and signing-in
// enabled. The space and essence types are registered, along with the fixture's classes for the
// screens the page opens by name.
class OtherUserInfoViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        registerEssenceTypes();
        QuestionPageStandIn::available() = true;
        registerType<QuestionPageStandIn, UIViewController>("QuestionDetailViewController",
                                                            "UIViewController");
        registerType<ChatSpaceDouble, UIViewController>("ChatViewController", "UIViewController");
        registerType<PicturesDouble, UIViewController>("EssencePictureListViewController",
                                                       "UIViewController");
        // All three counters open a CardDouble, each under its own screen name.
        for (const char* name : {"OtherUserIntimacyViewController", "OtherUserHonorViewController",
                                 "OtherUserCosplayRolesViewController"})
            registerType<CardDouble, UIViewController>(name, "UIViewController");
        ImageLoader::setShared(loader);
        HomeCacheTool::SaveOpenAuthenticState(true);  // signing in is asked for
        // The page sits over another screen, as when it is pushed.
        below = BaseViewController::create();
        // With the base screen at the root, popToRootViewControllerAnimated returns to it between
        // cases, and the bar test can see the bar restored after popping.
        nav->setViewControllers({below}, false);
        driver.settle();
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        // The account is cleared here so signIn() in one test does not reach the next.
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }

    void answerSpace(const Space& s) {
        server.setReply(kSpacePath, LoopbackServer::Reply::json(spaceBody(s)));
    }

    std::shared_ptr<OtherUserInfoViewController> open(const QString& userId = QStringLiteral("u7")) {
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("OtherUserInfoViewController"));
        // The created screen must take both the info and space interfaces. The user id is set
        // through the info one before the push.
        auto* face = dynamic_cast<OtherUserInfoScreen*>(made.get());
        EXPECT_TRUE(face && dynamic_cast<OtherUserSpaceScreen*>(made.get()));
        face->setOtherUserId(userId);
        nav->pushViewController(made, false);
        auto page = std::dynamic_pointer_cast<OtherUserInfoViewController>(made);
        settle();
        return page;
    }
    bool settle() {
        // The settleNetwork result is returned, but time still advances 1 s so pushes and reloads
        // can finish.
        const bool ok = settleNetwork(server);
        driver.advance(1);
        return ok;
    }
    void pullAgain(OtherUserInfoViewController& page) {
        pullDown(*page.tableView());
        settle();
    }
    // The row counts come from the answer, question and picture sections, numbered 0, 1 and 2.
    static QList<qint64> rows(OtherUserInfoViewController& page) {
        UITableView& table = *page.tableView();
        return {table.numberOfRowsInSection(0), table.numberOfRowsInSection(1),
                table.numberOfRowsInSection(2)};
    }
    static QList<CGFloat> headerHeights(OtherUserInfoViewController& page) {
        UITableView& table = *page.tableView();
        QList<CGFloat> out;
        // The page's delegate method is called directly, so hidden sections still report their
        // height. The dereference assumes each call returns a value.
        for (qint64 s = 0; s < 3; ++s) out << *page.heightForHeaderInSection(table, s);
        return out;
    }
    static QList<CGFloat> footerHeights(OtherUserInfoViewController& page) {
        UITableView& table = *page.tableView();
        QList<CGFloat> out;
        for (qint64 s = 0; s < 3; ++s) out << *page.heightForFooterInSection(table, s);
        return out;
    }
    // The position is read from the presentation layer, so the card's position during the
    // animation is seen rather than its final frame.
    static CGFloat shownY(const UIView& v) { return v.layer()->presentation().frame().origin.y; }
    static bool noticeShown(OtherUserInfoViewController& page) {
        // The notice counts as shown only when it is the table's footer view itself.
        return page.tableView()->tableFooterView() &&
               page.tableView()->tableFooterView() == page.tableViewFooterTipView();
    }
    // Screens on the app's base show their title in a label of the bar.
    static QString shownTitle(UIViewController& screen) {
        auto* label = dynamic_cast<UILabel*>(screen.navigationItem()->titleView().get());
        // This falls back to title() when the bar has no label as its title view.
        return label ? label->text() : screen.title();
    }
    std::shared_ptr<UserInfoSectionHeaderView> sectionHeader(OtherUserInfoViewController& page,
                                                             qint64 section) {
        return std::dynamic_pointer_cast<UserInfoSectionHeaderView>(
            page.tableView()->headerViewForSection(section));
    }
    void signIn(const QString& id) {
        auto user = std::make_shared<UserModel>();
        user->userid = id;
        UserAccountTool::saveUserAccount(user);
    }
    std::shared_ptr<ThreerdLoginViewController> loginScreen() const {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    }
    void scrollToSection(OtherUserInfoViewController& page, qint64 section) {
        UITableView& table = *page.tableView();
        // The table scrolls so the section's header reaches the top, clamped to the maximum offset
        // for short tables. This way headerViewForSection returns a laid-out header.
        table.setContentOffset(
            CGPoint(0, std::min(table.rectForHeaderInSection(section).minY(), table.maxContentOffset().y)));
        driver.settle();
    }

    std::shared_ptr<BaseViewController> below;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(OtherUserInfoViewControllerTest, BlocksShowByTheUsersSettings) {
    // A hidden or empty block has 0 rows and a 0.1 header. A shown block shows at most two answers
    // or two questions, or one picture, under a 50 header. The footer is 10.1 for a shown answer
    // or question block even when it is empty, and for the picture block in every case here. The
    // notice appears only when both blocks are hidden.
    const struct {
        const char* name;
        Space space;
        QList<qint64> rows;
        QList<CGFloat> headers, footers;
        bool notice;
    } cases[] = {
        {"both hidden, no picture",
         {false, false, 3, 3, 0},
         {0, 0, 0},
         {0.1, 0.1, 0.1},
         {0.1, 0.1, 10.1},
         true},
        {"both hidden, a picture",
         {false, false, 3, 3, 1},
         {0, 0, 1},
         {0.1, 0.1, 50},
         {0.1, 0.1, 10.1},
         true},
        {"answers shown but none",
         {true, false, 0, 3, 0},
         {0, 0, 0},
         {0.1, 0.1, 0.1},
         {10.1, 0.1, 10.1},
         false},
        {"three answers", {true, true, 3, 1, 0}, {2, 1, 0}, {50, 50, 0.1}, {10.1, 10.1, 10.1}, false},
        {"two pictures show one",
         {true, true, 0, 0, 2},
         {0, 0, 1},
         {0.1, 0.1, 50},
         {10.1, 10.1, 10.1},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerSpace(c.space);
        auto page = open();
        EXPECT_EQ(rows(*page), c.rows);
        EXPECT_EQ(headerHeights(*page), c.headers);
        EXPECT_EQ(footerHeights(*page), c.footers);
        EXPECT_EQ(noticeShown(*page), c.notice);
        // In every case here, showQuestionGood stays true.
        EXPECT_TRUE(page->showQuestionGood());
        for (qint64 s = 0; s < 3; ++s) {
            auto header = sectionHeader(*page, s);
            if (!header) continue;  // a 0.1-pt header may not be laid out
            // A header counts as hidden when its height is under 1, which here means the 0.1 ones.
            EXPECT_EQ(header->isHidden(), c.headers[s] < 1) << s;
            EXPECT_EQ(header->titleLabel()->text(), OtherUserInfoViewController::sectionTitle(s));
        }
        // Popping back to the base screen means the next case opens a new page.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(OtherUserInfoViewControllerTest, OnlyTheFirstRowOfABlockShowsItsLine) {
    // Both blocks are shown with three entries each, so each block has two rows. Only row 0 of
    // each block keeps its line, and every row is taller than 50.
    answerSpace({true, true, 3, 3, 0});
    auto page = open();
    UITableView& table = *page->tableView();
    for (int row = 0; row < 2; ++row) {
        auto answer =
            std::dynamic_pointer_cast<MineLastAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, row)));
        auto question =
            std::dynamic_pointer_cast<QuestionsSimpleCell>(table.cellForRowAtIndexPath(IndexPath(1, row)));
        ASSERT_TRUE(answer && question);
        EXPECT_EQ(answer->lineView()->isHidden(), row != 0);
        EXPECT_EQ(question->bottomLineView()->isHidden(), row != 0);
        EXPECT_GT(table.rectForRowAtIndexPath(IndexPath(0, row)).height(), 50);
        EXPECT_GT(table.rectForRowAtIndexPath(IndexPath(1, row)).height(), 50);
    }
    EXPECT_TRUE(page->offscreenCells().contains(QStringLiteral("cellKey")));
}

// The refused first load lists two answers, but the page must still have no result, no rows and no
// notice.
TEST_F(OtherUserInfoViewControllerTest, ARefusedOrFailedLoadKeepsThePage) {
    Space refused;
    refused.code = QStringLiteral("100001");
    refused.answers = 2;
    answerSpace(refused);
    auto page = open();
    ASSERT_EQ(server.requests(kSpacePath).size(), 1);
    const auto form = server.requests(kSpacePath).first().form();
    EXPECT_EQ(form.value("otherUserId"), QStringLiteral("u7"));
    // When signed out, userId is sent empty.
    EXPECT_EQ(form.value("userId"), QString());
    // Before any success: the header alone.
    EXPECT_EQ(rows(*page), (QList<qint64>{0, 0, 0}));
    EXPECT_EQ(headerHeights(*page), (QList<CGFloat>{0.1, 0.1, 0.1}));
    EXPECT_FALSE(noticeShown(*page));
    EXPECT_FALSE(page->getOtherUserInfoResult());

    // A good load with both blocks hidden stores a result and shows the notice.
    answerSpace({false, false, 2, 2, 0});
    pullAgain(*page);
    EXPECT_TRUE(noticeShown(*page));
    const auto stored = page->getOtherUserInfoResult();
    // A refused body and a cut connection on reload must each keep the same stored result object
    // and the notice, and show no toast.
    for (const auto& reply :
         {LoopbackServer::Reply::json(spaceBody(refused)), LoopbackServer::Reply::close()}) {
        server.setReply(kSpacePath, reply);
        pullAgain(*page);
        EXPECT_EQ(page->getOtherUserInfoResult(), stored);
        EXPECT_TRUE(noticeShown(*page));
        EXPECT_TRUE(windowToasts().isEmpty());
    }
}

TEST_F(OtherUserInfoViewControllerTest, RowTapsByBlockAndReviewState) {
    // The user is signed in as me1 so the pushed question's param can be checked. The question
    // block's rows 0 and 1 take the under-review and rejected pass values.
    signIn(QStringLiteral("me1"));
    answerSpace({true, true, 2, 3, 1});
    auto page = open();
    UITableView& table = *page->tableView();
    // Questions under review or rejected say so and open nothing.
    const struct {
        int row;
        QString toast;
    } refused[] = {{0, QStringLiteral("问题正在审核中")}, {1, QStringLiteral("问题未审核通过")}};
    for (const auto& r : refused) {
        page->didSelectRowAtIndexPath(table, IndexPath(1, r.row));
        driver.settle();
        EXPECT_TRUE(windowToasts().contains(r.toast)) << r.row;
        // The page stays on top, so nothing was pushed.
        EXPECT_EQ(nav->topViewController(), page);
        driver.advance(2);
    }
    // Answered questions open whatever their state (the first is under review).
    page->didSelectRowAtIndexPath(table, IndexPath(0, 0));
    driver.advance(1);
    auto question = std::dynamic_pointer_cast<QuestionPageStandIn>(nav->topViewController());
    ASSERT_TRUE(question);
    // The pushed question is the same object as the result's first answered item, and its param
    // takes userid me1 from the account.
    EXPECT_EQ(question->question, page->getOtherUserInfoResult()->aList[0]);
    EXPECT_EQ(question->param->qid, QStringLiteral("q1"));
    EXPECT_EQ(question->param->title, QStringLiteral("角色1"));
    EXPECT_EQ(question->param->typeId, QStringLiteral("t1"));
    EXPECT_EQ(question->param->userid, QStringLiteral("me1"));
    nav->popViewControllerAnimated(false);
    driver.advance(1);
    // The picture row opens nothing.
    page->didSelectRowAtIndexPath(table, IndexPath(2, 0));
    driver.advance(1);
    // The page is still on top after the picture row's tap.
    EXPECT_EQ(nav->topViewController(), page);
}

// For each section, the header's more link pushes a list titled with the user name from the space
// reply and given u7. The picture list also receives type 3.
TEST_F(OtherUserInfoViewControllerTest, EachMoreOpensItsListWithTitleAndUser) {
    answerSpace({true, true, 2, 2, 1});
    auto page = open();
    for (qint64 section = 0; section < 3; ++section) {
        SCOPED_TRACE(section);
        // The table scrolls first so that sectionHeader() finds a header view for the section.
        scrollToSection(*page, section);
        auto header = sectionHeader(*page, section);
        ASSERT_TRUE(header);
        driver.tapView(*header->rightLabel());
        driver.advance(1);
        auto top = nav->topViewController();
        ASSERT_NE(top, page);
        if (section == 0) {
            auto list = std::dynamic_pointer_cast<OtherUserAnserViewController>(top);
            ASSERT_TRUE(list);
            EXPECT_EQ(shownTitle(*list), QStringLiteral("小樱的回复"));
            EXPECT_EQ(list->otherUserQuestionListParam()->userid, QStringLiteral("u7"));
        } else if (section == 1) {
            auto list = std::dynamic_pointer_cast<OtherUserQuestionViewController>(top);
            ASSERT_TRUE(list);
            EXPECT_EQ(shownTitle(*list), QStringLiteral("小樱的提问"));
            EXPECT_EQ(list->otherUserQuestionListParam()->userid, QStringLiteral("u7"));
        } else {
            auto list = std::dynamic_pointer_cast<PicturesDouble>(top);
            ASSERT_TRUE(list);
            EXPECT_EQ(list->title(), QStringLiteral("小樱的精华图"));
            EXPECT_EQ(list->userId, QStringLiteral("u7"));
            EXPECT_EQ(list->type, 3u);
        }
        nav->popViewControllerAnimated(false);
        settle();
    }
}

// Each case flips the follow state from followed. Acceptance sets isAttention to the new state, a
// refusal keeps the old state and shows a failure toast, and a cut connection keeps the old state
// with no toast.
TEST_F(OtherUserInfoViewControllerTest, FollowAndUnfollowToastAndRestoreTheButton) {
    const struct {
        const char* name;
        bool followed;
        LoopbackServer::Reply reply;
        QString toast;
        bool followedAfter;
    } cases[] = {
        {"follow", false, LoopbackServer::Reply::json(codeBody("000000")), QStringLiteral("关注成功"), true},
        {"unfollow", true, LoopbackServer::Reply::json(codeBody("000000")), QStringLiteral("取消关注成功"),
         false},
        {"follow refused", false, LoopbackServer::Reply::json(codeBody("100001")), QStringLiteral("关注失败"),
         false},
        {"unfollow refused", true, LoopbackServer::Reply::json(codeBody("100001")),
         QStringLiteral("取消关注失败"), true},
        {"cut", false, LoopbackServer::Reply::close(), QString(), false},
    };
    signIn(QStringLiteral("me1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        Space space;
        space.followed = c.followed;
        answerSpace(space);
        server.setReply(kFollowPath, c.reply);
        auto page = open();
        auto header = page->userInfoHeaderView();
        driver.tapView(*header->attentionButton());
        // The button is disabled as soon as the tap sends the request, and it is enabled again
        // after any outcome, including a cut.
        EXPECT_FALSE(header->attentionButton()->isUserInteractionEnabled());
        settle();
        ASSERT_EQ(server.requests(kFollowPath).size(), 1);
        const auto form = server.requests(kFollowPath).first().form();
        EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
        EXPECT_EQ(form.value("useriid"), QStringLiteral("me1"));
        // The state field is the target state written as text: true to follow, false to unfollow.
        EXPECT_EQ(form.value("state"), c.followed ? QStringLiteral("false") : QStringLiteral("true"));
        EXPECT_EQ(page->getOtherUserInfoResult()->isAttention, c.followedAfter);
        EXPECT_TRUE(header->attentionButton()->isUserInteractionEnabled());
        // The title follows the final state, so a refusal or a cut restores the old title.
        EXPECT_EQ(header->attentionButton()->titleForState(UIControlState::normal),
                  c.followedAfter ? QStringLiteral("取消关注") : QStringLiteral("+关注"));
        // The toast came 1 s ago and stays 2.0 s.
        if (c.toast.isEmpty()) {
            EXPECT_TRUE(windowToasts().isEmpty());
        } else {
            EXPECT_TRUE(windowToasts().contains(c.toast));
            // Another 0.8 s on, about 1.8 s after the toast appeared, it is still showing.
            driver.advance(0.8);
            EXPECT_TRUE(windowToasts().contains(c.toast));
        }
        // The toast is given time to run out before the next case.
        driver.advance(2);
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// Opening chat while signed out presents the login screen with its tip and without the anonymous
// option. A failure there shows the failed-login toast.
TEST_F(OtherUserInfoViewControllerTest, ChatSignedInOrAfterALogin) {
    answerSpace({});
    auto page = open();
    auto header = page->userInfoHeaderView();
    // Signed out: the login screen with its tip; a failure says so.
    header->privateMessageHandler();
    driver.advance(1);
    auto login = loginScreen();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), QStringLiteral("登陆后可以私信"));
    EXPECT_FALSE(login->showAnonymous());
    // The failure block is called directly with an empty Error.
    login->loginFailureBlock()(login, Error{});
    driver.settle();
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("登陆失败")));
    // The test dismisses the login itself. After 2 s the page is back on top with nothing pushed.
    login->dismiss(false);
    driver.advance(2);
    EXPECT_EQ(nav->topViewController(), page);

    // Once signed in, the same handler pushes chat with target u7, conversation type 1 and the
    // name from the space reply, which also becomes the chat screen's title.
    signIn(QStringLiteral("me1"));
    header->privateMessageHandler();
    driver.advance(1);
    auto chat = std::dynamic_pointer_cast<ChatSpaceDouble>(nav->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->target, QStringLiteral("u7"));
    EXPECT_EQ(chat->name, QStringLiteral("小樱"));
    EXPECT_EQ(chat->title(), QStringLiteral("小樱"));
    EXPECT_EQ(chat->type, 1);
    ASSERT_TRUE(chat->user);
    EXPECT_EQ(chat->user->userid, QStringLiteral("u7"));
    EXPECT_EQ(chat->user->user_name, QStringLiteral("小樱"));
}

// The page hides the navigation bar. Each counter tap presents a card with a 0.7 s animator whose
// content scroll view is the card's list.
TEST_F(OtherUserInfoViewControllerTest, ACardSlidesUpAndTheBarStaysHidden) {
    answerSpace({true, true, 1, 1, 0});
    auto page = open();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    const struct {
        const char* name;
        std::function<void(UserInfoHeaderView&)> tap;
    } counters[] = {
        {"relations", [](UserInfoHeaderView& h) { h.friendClick(); }},
        {"honours", [](UserInfoHeaderView& h) { h.honorClick(); }},
        {"cosplay", [](UserInfoHeaderView& h) { h.cosplayClick(); }},
    };
    for (const auto& counter : counters) {
        SCOPED_TRACE(counter.name);
        counter.tap(*page->userInfoHeaderView());
        EXPECT_TRUE(page->pressent());
        ASSERT_TRUE(page->animator());
        EXPECT_DOUBLE_EQ(page->animator()->duration(), 0.7);
        auto card = CardDouble::last().lock();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->userId, QStringLiteral("u7"));
        // The card is given the page's stored result itself, not a fresh load.
        EXPECT_EQ(card->info, page->getOtherUserInfoResult());
        EXPECT_EQ(page->animator()->contentScrollView(), card->list);
        // It slides up from the bottom over 0.7 s, bouncing past its place.
        driver.advance(0.05);
        // At 0.05 s in, the card is still well below its final y of 0.
        EXPECT_GT(shownY(*card->view()), 100);
        CGFloat lowest = 1000;
        // The card's y is sampled every 0.05 s for another 0.6 s, and a minimum below 0 shows the
        // overshoot.
        for (int i = 0; i < 12; ++i) {
            driver.advance(0.05);
            lowest = std::min(lowest, shownY(*card->view()));
        }
        EXPECT_LT(lowest, 0);
        // At 0.75 s in total, past the 0.7 s duration, the card must rest at 0 within 0.5.
        driver.advance(0.1);
        EXPECT_NEAR(shownY(*card->view()), 0, 0.5);
        EXPECT_TRUE(nav->isNavigationBarHidden());
        // Dismissing the card clears pressent() and the animator, and the bar stays hidden.
        card->dismiss(true);
        driver.advance(1);
        EXPECT_FALSE(page->pressent());
        EXPECT_FALSE(page->animator());
        EXPECT_TRUE(nav->isNavigationBarHidden());
    }
    // Leaving the page shows the bar again.
    nav->popViewControllerAnimated(false);
    driver.advance(1);
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(OtherUserInfoViewControllerTest, TheSignedInUsersOwnSpaceWorksTheSame) {
    // When the viewed id is the user's own, it is sent as both userId and otherUserId. The blocks
    // still hold at most 2, 2 and 1 rows.
    signIn(QStringLiteral("u7"));
    answerSpace({true, true, 3, 3, 1});
    auto page = open(QStringLiteral("u7"));
    const auto form = server.requests(kSpacePath).first().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("otherUserId"), QStringLiteral("u7"));
    EXPECT_EQ(rows(*page), (QList<qint64>{2, 2, 1}));
}

// The test captures the blocks and the picture row, then a second space with both blocks hidden.
// That space's notice must hold exactly two subviews, the second a label 50 pt wide centred at y
// 50.
TEST_F(OtherUserInfoViewControllerTest, TheLookOfASpace) {
    answerSpace({true, true, 2, 3, 1});
    auto page = open();
    UITableView& table = *page->tableView();
    EXPECT_EQ(page->userInfoHeaderView()->roleNameLabel()->text(), QStringLiteral("小樱"));
    // The table scrolls to 20 pt above the answer header, clamped to the maximum offset.
    table.setContentOffset(
        CGPoint(0, std::min(table.rectForHeaderInSection(0).minY() - 20, table.maxContentOffset().y)));
    driver.advance(1);
    ASSERT_FALSE(saveTestImage(view_snapshot::render(*window, 2), "other-user-space/blocks.png").isEmpty());
    EXPECT_TRUE(driver.findView(QStringLiteral("最近回复")));
    EXPECT_TRUE(driver.findView(QStringLiteral("最近提问")));
    table.setContentOffset(table.maxContentOffset());
    driver.advance(1);
    ASSERT_FALSE(saveTestImage(view_snapshot::render(*window, 2), "other-user-space/picture.png").isEmpty());
    EXPECT_TRUE(driver.findView(QStringLiteral("更多精华图")));
    // The picture row draws the first picture with its maker.
    EXPECT_GT(table.rectForRowAtIndexPath(IndexPath(2, 0)).height(), 150);
    EXPECT_TRUE(driver.findView(QStringLiteral("作者: 做图人1")));

    // The page returns to the base screen before the hidden space is opened.
    nav->popToRootViewControllerAnimated(false);
    driver.settle();
    answerSpace({false, false, 2, 2, 0});
    auto hidden = open();
    driver.advance(1);
    ASSERT_FALSE(saveTestImage(view_snapshot::render(*window, 2), "other-user-space/hidden.png").isEmpty());
    ASSERT_TRUE(noticeShown(*hidden));
    auto notice = hidden->tableViewFooterTipView();
    EXPECT_TRUE(driver.isVisible(*notice));
    // The label is null unless the notice has exactly two subviews with a UILabel second, and the
    // assert then stops the test.
    auto* label =
        notice->subviews().size() == 2 ? dynamic_cast<UILabel*>(notice->subviews()[1].get()) : nullptr;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("隐藏"));
    EXPECT_NEAR(label->frame().width(), 50, 0.5);
    EXPECT_NEAR(label->frame().midY(), 50, 0.5);
}
