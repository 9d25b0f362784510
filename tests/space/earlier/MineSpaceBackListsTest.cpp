// The own space's six lists: requests, paging, count titles, rows, taps,
// unfollowing by swipe and the update of a tapped honour.
#include "api/records/AttentionUserModel.h"
#include "api/records/HonorModel.h"
#include "api/records/InvitationModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/requests/AnswerListParam.h"
#include "api/requests/QuestionListParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "shell/contracts/AnswerListScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/SearchResultContentScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "space/cells/AttentionCell.h"
#include "tests/space/earlier/MineSpaceBackTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

#include <mutex>

namespace {

using Back = MineSpaceViewControllerBack;

// Each list path gets its own handler; the role follow path is also where the honour card's follow
// goes, as the tap test shows.
const QString kBackQuestionsPath = QStringLiteral("v159/question/myQuestionList.htm");
const QString kBackHonorsPath = QStringLiteral("v145/answer/answerImitation.htm");
const QString kBackRolesPath = QStringLiteral("virtualrole/virtualRoleList.htm");
const QString kBackUsersPath = QStringLiteral("unituser/attentionUserList.htm");
const QString kBackFansPath = QStringLiteral("invitation/invitationList.htm");
const QString kBackUnfollowUserPath = QStringLiteral("unituser/attentionUser.htm");
const QString kBackUnfollowRolePath = QStringLiteral("virtualrole/attentionVirtualRole.htm");

// Builds record n for a list path, with every value derived from n, so row 1 of page 1 is
// predictable: honours give imitation_number 11, roles rolenum "101", users xilinum "21". Any path
// not matched below falls through to the fans shape.
QJsonObject backRecord(const QString& path, int n) {
    const QString k = QString::number(n);
    // Question records carry only the rolenames string and no roles array; the first test relies
    // on rows keeping rolenames while roles stays empty.
    if (path == kBackQuestionsPath)
        return {{"id", "q" + k},
                {"title", "角色" + k},
                {"question", "问题" + k},
                {"rolenames", "r1:鸣人#http://img.test/r1.png,r2:佐助#http://img.test/r2.png"},
                {"pass", 1}};
    // imitation_number is 10 + n, so record 1 shows "11次扮演" in the row test.
    if (path == kBackHonorsPath)
        return {{"role_id", "r" + k},
                {"rolename", "角色" + k},
                {"user_name", "用户" + k},
                {"photourl", "http://img.test/h" + k + ".png"},
                {"imitation_number", 10 + n}};
    // rolenum is sent as a string, 100 + n, so record 1 reads "101个话题".
    if (path == kBackRolesPath)
        return {{"id", "r" + k},
                {"rolename", "角色" + k},
                {"photourl", "http://img.test/r" + k + ".png"},
                {"rolenum", QString::number(100 + n)}};
    // xilinum is 20 + n, so user 1 shows "21", which the swipe test finds among the visible texts.
    if (path == kBackUsersPath)
        return {{"id", "a" + k},
                {"fk_user_id", "u" + k},
                {"user_name", "用户" + k},
                {"icon_url", "http://img.test/u" + k + ".png"},
                {"attentionnum", QString::number(n)},
                {"xilinum", QString::number(20 + n)}};
    // Fans and any other path share this shape; its xilinum starts at 31.
    return {{"id", "f" + k},
            {"user_name", "粉丝" + k},
            {"icon_url", "http://img.test/f" + k + ".png"},
            {"xilinum", QString::number(30 + n)}};
}

// Wraps data in the sysResp envelope; "000000" is the code the happy paths use, while the tests
// pass other codes to get refusals. The page block is added only when page is defined, so
// QJsonValue::Undefined yields a success with no page block at all.
QByteArray backBody(const QJsonArray& data, const QJsonValue& page, const QString& code = "000000") {
    QJsonObject body{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}, {"data", data}};
    if (!page.isUndefined()) body.insert("page", page);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// One list path: `pages` pages of `size` records, rowCount pages × size;
// queued replies answer first.
class BackListServer {
public:
    // The handler captures a copy of the shared_ptr rather than this, so the State it locks lives
    // as long as the handler does, even if this object goes first.
    BackListServer(LoopbackServer& server, const QString& path, int size, int pages)
        : server_(server), path_(path) {
        state_->size = size;
        state_->pages = pages;
        server.setHandler(path, [state = state_, path](const LoopbackServer::Request& request) {
            // The same State is written by setPages and queue from the test, so every read and
            // write holds this mutex.
            std::lock_guard<std::mutex> lock(state->mutex);
            // Queued replies are served first-in first-out and each is used once; generated pages
            // resume after the queue is empty.
            if (!state->queued.empty()) {
                auto reply = state->queued.front();
                state->queued.pop_front();
                return reply;
            }
            // A missing or non-numeric str_num gives 0 through toInt, and any page outside
            // 1..pages gets an empty data array but still a page block.
            const int page = request.form().value(QStringLiteral("str_num")).toInt();
            QJsonArray data;
            if (page >= 1 && page <= state->pages)
                for (int i = 1; i <= state->size; ++i)
                    data.append(backRecord(path, (page - 1) * state->size + i));
            // count is the number of pages and rowCount their total rows, e.g. size 10 × 3 pages
            // gives rowCount 30.
            return LoopbackServer::Reply::json(
                backBody(data, QJsonObject{{"num", page},
                                           {"size", state->size},
                                           {"count", state->pages},
                                           {"rowCount", state->size * state->pages}}));
        });
    }
    // Only requests handled after this call see the new size and page count.
    void setPages(int size, int pages) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->size = size;
        state_->pages = pages;
    }
    // A queued reply answers whichever request comes next on this path, whatever page it asks for.
    void queue(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queued.push_back(reply);
    }
    QList<LoopbackServer::Request> requests() const { return server_.requests(path_); }
    // Lists str_num in request order, including requests answered from the queue, so a failed page
    // that is asked again shows up twice.
    QStringList askedPages() const {
        QStringList pages;
        for (const auto& r : requests()) pages << r.form().value(QStringLiteral("str_num"));
        return pages;
    }

private:
    // Shared between this object and the handler lambda; size and pages start at zero until the
    // constructor sets them.
    struct State {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> queued;
        int size = 0;
        int pages = 0;
    };
    LoopbackServer& server_;
    QString path_;
    // Initialised at declaration so the constructor body can already write size and pages into it.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The screens of other folders this one opens by name.
class BackOpenedScreen : public BaseViewController,
                         public AnswerListScreen,
                         public VirtualRoleInfoScreen,
                         public SearchResultContentScreen {
public:
    // The constructor is protected, so instances come only from here, wrapped in a shared_ptr. One
    // type serves all three screen contracts and keeps what the screen under test hands it, so
    // tests can read it back from the navigation stack.
    static std::shared_ptr<BackOpenedScreen> create() {
        return std::shared_ptr<BackOpenedScreen>(new BackOpenedScreen());
    }
    // Only the answer param and the role id are kept; the name setters discard their argument.
    void setParam(const std::shared_ptr<AnswerListParam>& p) override { answerParam = p; }
    void setCosplayName(const QString&) override {}
    void setVirtualRoleId(const QString& id) override { roleId = id; }
    void setVirtualRoleName(const QString&) override {}
    // Created on first use and then returned each time, so whatever the caller writes into it,
    // such as searchTitle and tag, is what the test reads from searchParam.
    std::shared_ptr<QuestionListParam> param() override {
        if (!searchParam) searchParam = std::make_shared<QuestionListParam>();
        return searchParam;
    }
    std::shared_ptr<AnswerListParam> answerParam;
    std::shared_ptr<QuestionListParam> searchParam;
    QString roleId;

protected:
    BackOpenedScreen() = default;
};

class MineSpaceBackListsTest : public MineSpaceBackTest {
protected:
    // Registering BackOpenedScreen under the three controller names makes the screen under test
    // build this type when it opens one by name; this is done before signIn and before any test
    // calls open.
    void SetUp() override {
        MineSpaceBackTest::SetUp();
        for (const char* name : {"AnswerListViewController", "VirtualRoleInfoViewController",
                                 "SearchResultContentViewController"})
            registerType<BackOpenedScreen, BaseViewController>(name, "BaseViewController");
        signIn();
    }
    // A failed ASSERT here returns only from this helper, so the calling test goes on after the
    // failure is recorded.
    void switchTo(const QString& tab) {
        ASSERT_TRUE(driver.tap(tab));
        ASSERT_TRUE(settle());
    }
    // Only direct subviews of the window are searched, so a TipLabel nested deeper would not be
    // counted.
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    // Rows live in section 0; the dynamic cast yields null for a cell of another type, which
    // callers assert against.
    std::shared_ptr<AttentionCell> rowAt(int row) {
        return std::dynamic_pointer_cast<AttentionCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
    }
    // Null whenever the top controller is not a BackOpenedScreen, for instance while the screen
    // under test is still on top.
    BackOpenedScreen* top() { return dynamic_cast<BackOpenedScreen*>(nav->topViewController().get()); }
    // Pops without animation and settles, so the next step starts with the screen under test on
    // top again.
    void backToScreen() {
        nav->popToViewController(screen.get(), false);
        settle();
    }

    // Every list defaults to one page of 3 records, which is why the count titles read "3". These
    // members are built before SetUp runs, so the handlers exist before any test opens the screen.
    BackListServer questions{server, kBackQuestionsPath, 3, 1};
    BackListServer honors{server, kBackHonorsPath, 3, 1};
    BackListServer roles{server, kBackRolesPath, 3, 1};
    BackListServer users{server, kBackUsersPath, 3, 1};
    BackListServer fans{server, kBackFansPath, 3, 1};
};

}  // namespace

// The two saved question ids are expected to travel together as "11,12" on the first questions
// request only.
TEST_F(MineSpaceBackListsTest, EachListAsksForTheAccountWithItsOwnFields) {
    HomeCacheTool::saveQuestionId(QStringLiteral("11"));
    HomeCacheTool::saveQuestionId(QStringLiteral("12"));
    open();
    // Visiting each tab makes its lists ask for page 1; the follow tab loads both roles and users.
    for (const QString& tab : {QStringLiteral("荣誉"), QStringLiteral("关注"), QStringLiteral("粉丝")})
        switchTo(tab);
    // The questions path is asked twice, first with flag 1 and then with flag 2, which the cases
    // pick up by index.
    const auto asked = questions.requests();
    ASSERT_GE(asked.size(), 2);
    // Honours name the account field user_id, while every other list uses userid.
    const struct {
        QString what;
        LoopbackServer::Request request;
        QString idField;
        QMap<QString, QString> more;
    } cases[] = {
        {"asked", asked[0], "userid", {{"flag", "1"}, {"localMyQuestionId", "11,12"}}},
        {"answered", asked[1], "userid", {{"flag", "2"}, {"localMyQuestionId", ""}}},
        {"honours", honors.requests().value(0), "user_id", {}},
        {"roles", roles.requests().value(0), "userid", {}},
        {"users", users.requests().value(0), "userid", {}},
        {"fans", fans.requests().value(0), "userid", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const auto form = c.request.form();
        EXPECT_EQ(form.value(c.idField), QStringLiteral("u7"));
        EXPECT_EQ(form.value(QStringLiteral("str_num")), QStringLiteral("1"));
        for (auto it = c.more.begin(); it != c.more.end(); ++it) {
            // Presence is asserted first because value() of a missing key is also empty, which
            // would hide a missing localMyQuestionId behind the expected "".
            ASSERT_TRUE(form.contains(it.key())) << it.key().toStdString();
            EXPECT_EQ(form.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
    // The count titles follow the replies' row counts.
    EXPECT_EQ(screen->initiatorButton()->titleForState(UIControlState::normal), QStringLiteral("发起 3"));
    // The answer button's title is read in its selected state.
    EXPECT_EQ(screen->anwserButton()->titleForState(UIControlState::selected), QStringLiteral("回复 3"));
    EXPECT_EQ(screen->virtualButton()->titleForState(UIControlState::normal), QStringLiteral("虚拟角色 3"));
    EXPECT_EQ(screen->realButton()->titleForState(UIControlState::normal), QStringLiteral("真实用户 3"));
    // Question rows come without role heads.
    ASSERT_FALSE(screen->faQiDataArray().isEmpty());
    for (const auto& q : screen->faQiDataArray()) {
        EXPECT_TRUE(q->roles().isEmpty());
        EXPECT_FALSE(q->rolenames().isEmpty());
    }
}

// With 10 records on each of 3 pages, a full load is 30 rows.
TEST_F(MineSpaceBackListsTest, PagingAsksTheNextPagesStopsAtTheLastAndAsksAFailedPageAgain) {
    honors.setPages(10, 3);
    open();
    switchTo(QStringLiteral("荣誉"));
    ASSERT_EQ(screen->honorDataArray().size(), 10);
    // Page 2 fails once: the next pull-up asks it again.
    honors.queue(LoopbackServer::Reply::json(backBody({}, QJsonValue::Undefined, QStringLiteral("500001"))));
    for (int i = 0; i < 3; ++i) {
        pullUp(*screen->tableView());
        ASSERT_TRUE(settleWhen([&] { return pullsClosed(*screen->tableView()); }));
    }
    EXPECT_EQ(honors.askedPages(), (QStringList{"1", "2", "2", "3"}));
    EXPECT_EQ(screen->honorDataArray().size(), 30);
    EXPECT_TRUE(screen->myHonorIsLastPage());
    // After the last page loads, the next-page counter stays at 3 rather than moving past it.
    EXPECT_EQ(screen->myHonorNextPage(), 3);
    EXPECT_FALSE(toasts().contains(QStringLiteral("已到最后一页")));
    // At the end: the toast for 0.2 s, no request, the done texts until the next pull-down.
    pullUp(*screen->tableView());
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));
    ASSERT_TRUE(settleWhen([&] { return pullsClosed(*screen->tableView()); }));
    EXPECT_EQ(honors.askedPages().size(), 4);
    // One second is past the toast's lifetime, so it is gone on the next check.
    driver.advance(1);
    EXPECT_FALSE(toasts().contains(QStringLiteral("已到最后一页")));
    // At the end all three footer states show the same text until a pull-down asks page 1 again
    // and restores the three distinct texts.
    EXPECT_EQ(footerTexts(*screen->tableView()), QStringList(3, QStringLiteral("没有更多数据了")));
    pullDown(*screen->tableView());
    ASSERT_TRUE(settleWhen([&] { return pullsClosed(*screen->tableView()); }));
    EXPECT_EQ(honors.askedPages().last(), QStringLiteral("1"));
    EXPECT_EQ(footerTexts(*screen->tableView()),
              (QStringList{"上拉加载更多数据了", "松开马上加载更多数据了", "数据刷新中,请稍等"}));
}

TEST_F(MineSpaceBackListsTest, ASuccessWithoutAPageBlockIsCompleteAndTitledZero) {
    // This one reply without a page block answers the users load that the follow tab starts.
    users.queue(
        LoopbackServer::Reply::json(backBody({backRecord(kBackUsersPath, 1)}, QJsonValue::Undefined)));
    open();
    switchTo(QStringLiteral("关注"));
    // The tab is tapped by its title "真实用户 0", because the title already follows the reply that
    // has no row count.
    switchTo(QStringLiteral("真实用户 0"));
    EXPECT_EQ(screen->realButton()->titleForState(UIControlState::normal), QStringLiteral("真实用户 0"));
    EXPECT_EQ(screen->zhenShiYongHuDataArray().size(), 1);
    EXPECT_TRUE(screen->attentionUserIsLastPage());
    // Being the last page, the next pull-up only shows the toast and sends nothing, so the count
    // taken here must not grow.
    const auto before = users.requests().size();
    pullUp(*screen->tableView());
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));
    ASSERT_TRUE(settleWhen([&] { return pullsClosed(*screen->tableView()); }));
    EXPECT_EQ(users.requests().size(), before);
}

TEST_F(MineSpaceBackListsTest, ARefusedFirstPageEmptiesRolesButKeepsInvitations) {
    open();
    switchTo(QStringLiteral("关注"));
    switchTo(QStringLiteral("粉丝"));
    ASSERT_EQ(screen->xuNiJueSeDataArray().size(), 3);
    ASSERT_EQ(screen->fenSiDataArray().size(), 3);
    // Code "100001" refuses the reply, yet its page block still carries rowCount 7.
    const QByteArray refused = backBody({}, QJsonObject{{"rowCount", 7}}, QStringLiteral("100001"));
    roles.queue(LoopbackServer::Reply::json(refused));
    fans.queue(LoopbackServer::Reply::json(refused));
    screen->getVirtualRoleListWithRefreshType(RefreshType::replace);
    screen->getInvitationListWithRefreshType(RefreshType::replace);
    ASSERT_TRUE(settle());
    // The same refusal empties the role list but leaves the three invitations in place.
    EXPECT_TRUE(screen->xuNiJueSeDataArray().isEmpty());
    EXPECT_EQ(screen->fenSiDataArray().size(), 3);
    // The count title follows even a refused reply.
    EXPECT_EQ(screen->virtualButton()->titleForState(UIControlState::normal), QStringLiteral("虚拟角色 7"));
    // A transport failure changes neither.
    server.setReply(kBackFansPath, LoopbackServer::Reply::close());
    screen->getInvitationListWithRefreshType(RefreshType::replace);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->fenSiDataArray().size(), 3);
}

TEST_F(MineSpaceBackListsTest, RowsShowTheirPartsAndIconTapsOpenRolePagesOnly) {
    open();
    const struct {
        QString tab, option;
        bool subtitle, publish, xili, badge;
        // The expected constant of the publish button's leading constraint in each list, e.g. -35
        // in the fans list.
        CGFloat leading;
        QString title;
        // The honour icon opens the role from its record's role_id, r1 for the first row.
        QString openedRole;  // empty: the icon opens nothing
        size_t swipeButtons;
    } cases[] = {
        {"荣誉", "", true, false, false, true, 10, "用户1", "r1", 0},
        {"关注", "虚拟角色 3", true, false, false, false, 18, "角色1", "r1", 1},
        {"关注", "真实用户 3", false, true, true, false, 18, "用户1", "", 1},
        {"粉丝", "", false, false, true, false, -35, "粉丝1", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.tab + c.option).toStdString());
        switchTo(c.tab);
        if (!c.option.isEmpty()) switchTo(c.option);
        auto row = rowAt(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(!row->subTitleLabel()->isHidden(), c.subtitle);
        EXPECT_EQ(!row->publishButton()->isHidden(), c.publish);
        EXPECT_EQ(!row->xiliButton()->isHidden(), c.xili);
        EXPECT_EQ(!row->honorImageView()->isHidden(), c.badge);
        EXPECT_TRUE(row->attentionLabel()->isHidden());
        EXPECT_EQ(row->publishButtonLeadingConstrat()->constant(), c.leading);
        EXPECT_EQ(row->titleLabel()->text(), c.title);
        EXPECT_EQ(row->rightSwipeButtons().size(), c.swipeButtons);
        // The stack depth is taken before the tap, so a list whose icon opens nothing must leave
        // it unchanged.
        const auto depth = nav->viewControllers().size();
        driver.tapView(*row->iconImageView());
        // Advancing one second lets any push finish before the top controller is read.
        driver.advance(1);
        if (c.openedRole.isEmpty()) {
            EXPECT_EQ(nav->viewControllers().size(), depth);
        } else {
            ASSERT_NE(top(), nullptr);
            EXPECT_EQ(top()->roleId, c.openedRole);
            backToScreen();
        }
    }
    // The accent spans: honours' count without "次扮演", roles' count.
    switchTo(QStringLiteral("荣誉"));
    // In "11次扮演" the index 1 character is the second digit and is accented, while index 2 is the
    // first character of the text after the count and is not.
    const auto honorLine = *rowAt(0)->subTitleLabel()->attributedText();
    EXPECT_EQ(honorLine.string(), QStringLiteral("11次扮演"));
    EXPECT_EQ(*honorLine.attributesAtIndex(1).foregroundColor, palette::accent());
    EXPECT_FALSE(honorLine.attributesAtIndex(2).foregroundColor == palette::accent());
    switchTo(QStringLiteral("关注"));
    switchTo(QStringLiteral("虚拟角色 3"));
    const auto roleLine = *rowAt(0)->subTitleLabel()->attributedText();
    EXPECT_EQ(roleLine.string(), QStringLiteral("101个话题"));
    // In "101个话题" index 2 is the last digit and is accented, while index 3 is the first character
    // after the count and is not.
    EXPECT_EQ(*roleLine.attributesAtIndex(2).foregroundColor, palette::accent());
    EXPECT_FALSE(roleLine.attributesAtIndex(3).foregroundColor == palette::accent());
}

TEST_F(MineSpaceBackListsTest, TheBadgeComposesEarnedStarsAndTurnsWhenAllFiveAre) {
    QJsonObject all = backRecord(kBackHonorsPath, 1), acquired = backRecord(kBackHonorsPath, 2),
                some = backRecord(kBackHonorsPath, 3);
    // The five flags are sent as the string "true", while honor_acquire below is a JSON boolean.
    for (const char* key :
         {"honor_reply_one", "honor_attention", "honor_share", "honor_praise", "honor_reply_two"})
        all.insert(key, "true");
    acquired.insert("honor_acquire", true);
    some.insert("honor_share", "true");
    honors.queue(LoopbackServer::Reply::json(
        backBody({all, acquired, some}, QJsonObject{{"size", 30}, {"count", 1}, {"rowCount", 3}})));
    open();
    switchTo(QStringLiteral("荣誉"));
    const QImage plain = UIImage::imageNamed(QStringLiteral("honour_default")).cgImage();
    const struct {
        int row;
        bool turns;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto row = rowAt(c.row);
        ASSERT_NE(row, nullptr);
        // Only the record with all five flags gets a display link, which turns its badge.
        EXPECT_EQ(row->link() != nullptr, c.turns);
    }
    const QImage allFive = rowAt(0)->honorImageView()->image().cgImage();
    const QImage large = rowAt(1)->honorImageView()->image().cgImage();
    const QImage oneStar = rowAt(2)->honorImageView()->image().cgImage();
    // An acquired honour shows the large image as it is; the other two are composed and differ
    // from the plain image and from each other.
    EXPECT_EQ(large, UIImage::imageNamed(QStringLiteral("honour_large")).cgImage());
    EXPECT_NE(allFive, plain);
    EXPECT_NE(oneStar, plain);
    EXPECT_NE(oneStar, allFive);
    // After three frame durations only the badge with a display link has moved off the identity
    // transform.
    driver.advance(3 * CADisplayLink::frameDuration);
    EXPECT_FALSE(rowAt(0)->honorImageView()->transform().isIdentity());
    EXPECT_TRUE(rowAt(1)->honorImageView()->transform().isIdentity());

    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_space_back_honours.png");
    for (int r = 0; r < 3; ++r) {
        UIImageView& badge = *rowAt(r)->honorImageView();
        // Badge bounds are taken in window points and doubled to index screenshot pixels.
        const CGRect box = badge.convertRectToView(badge.bounds(), nullptr);
        int coloured = 0;
        for (int y = int(box.minY() * 2); y < int(box.maxY() * 2); ++y)
            for (int x = int(box.minX() * 2); x < int(box.maxX() * 2); ++x)
                if (shot.pixelColor(x, y).saturation() > 80) ++coloured;
        EXPECT_GT(coloured, 200) << "badge " << r << " is drawn";
    }
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("用户2")));
}

TEST_F(MineSpaceBackListsTest, TapsOpenTheAnswersOrArmTheHonourCard) {
    open();
    // Tapping a question row opens the answer list for that question's id, q1, and the opened
    // screen is not transparent.
    ASSERT_TRUE(driver.tap(QStringLiteral("问题1")));
    driver.advance(1);
    ASSERT_NE(top(), nullptr);
    ASSERT_NE(top()->answerParam, nullptr);
    EXPECT_EQ(top()->answerParam->qid, QStringLiteral("q1"));
    EXPECT_FALSE(top()->isTransparency());
    backToScreen();

    switchTo(QStringLiteral("荣誉"));
    ASSERT_TRUE(driver.tap(QStringLiteral("用户2")));
    driver.advance(1);
    // Tapping the second honour selects that record and builds the card, which is never added to a
    // view.
    EXPECT_EQ(screen->selectedHonor(), screen->honorDataArray().value(1));
    auto card = screen->honorView();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->superview(), nullptr) << "the card stays unseen here";
    ASSERT_TRUE(card->shareBlock());
    // The card's share block opens the search screen with the role name as title and tag 1.
    card->shareBlock()();
    driver.advance(1);
    ASSERT_NE(top(), nullptr);
    ASSERT_NE(top()->searchParam, nullptr);
    EXPECT_EQ(top()->searchParam->searchTitle, QStringLiteral("角色2"));
    EXPECT_EQ(top()->searchParam->tag, 1u);
    backToScreen();

    // Following from the card lights its star and marks the honour.
    server.setReply(kBackUnfollowRolePath, LoopbackServer::Reply::json(okBody()));
    ASSERT_TRUE(card->attentionBlock());
    // The attention block sends the role follow for the selected honour's role, r2; once it
    // succeeds the record is marked followed and the card lights its star.
    card->attentionBlock()();
    ASSERT_TRUE(settle());
    const auto honor = screen->honorDataArray().value(1);
    EXPECT_EQ(honor->honor_attention, QStringLiteral("true"));
    EXPECT_EQ(honor->attentionState(), HonorModel::kDone);
    EXPECT_TRUE(FakeHonorCard::log().contains(QStringLiteral("card star 1")));
    const auto follow = server.requests(kBackUnfollowRolePath);
    ASSERT_EQ(follow.size(), 1);
    EXPECT_EQ(follow[0].form().value(QStringLiteral("virtualroleid")), QStringLiteral("r2"));
}

TEST_F(MineSpaceBackListsTest, UnfollowingRemovesThatUserOnlyOnSuccess) {
    open();
    switchTo(QStringLiteral("关注"));
    switchTo(QStringLiteral("真实用户 3"));
    // Reads the list as user ids, so order and removals can be compared.
    auto ids = [&] {
        QStringList out;
        for (const auto& u : screen->zhenShiYongHuDataArray()) out << u->fk_user_id;
        return out;
    };
    // The list as a reload between the tap and the reply leaves it: new
    // records of these users.
    auto reloadedAs = [&](const QList<int>& users) {
        auto& rows = screen->zhenShiYongHuDataArray();
        rows.clear();
        for (int n : users) {
            auto u = std::make_shared<AttentionUserModel>();
            u->fk_user_id = QStringLiteral("u%1").arg(n);
            rows << u;
        }
        screen->tableView()->reloadData();
    };
    const struct {
        QString what;
        QByteArray reply;
        // In the reloaded cases the removal is matched by user id, not row position: u2 goes from
        // 3,2,1, and 3,1 stays as it is.
        bool byButton;      // tapped on the swipe button, else told by the row
        QList<int> reload;  // empty: no reload before the reply
        QStringList left;
        bool toast;
    } cases[] = {
        {"refused", okBody(QStringLiteral("100001")), true, {}, {"u1", "u2", "u3"}, true},
        {"agreed", okBody(), true, {}, {"u1", "u3"}, false},
        {"reloaded, reordered", okBody(), false, {3, 2, 1}, {"u3", "u1"}, false},
        {"reloaded, already gone", okBody(), false, {3, 1}, {"u3", "u1"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        // Each case starts from a freshly loaded page 1, so the list is u1, u2, u3 again.
        screen->getAttentionUserListWithRefreshType(RefreshType::replace);
        ASSERT_TRUE(settle());
        ASSERT_EQ(ids(), (QStringList{"u1", "u2", "u3"}));
        // Requests are cleared so exactly one unfollow request per case can be asserted.
        server.clearRequests();
        server.setReply(kBackUnfollowUserPath, LoopbackServer::Reply::json(c.reply));
        auto row = rowAt(1);
        ASSERT_NE(row, nullptr);
        // Opens the swipe without animation; the advance lets it settle open.
        row->showSwipe(false);
        driver.advance(1);
        ASSERT_TRUE(row->isSwipeOpen());
        if (c.byButton) {
            ASSERT_TRUE(driver.tap(QStringLiteral("取消关注")));
        } else {
            // The button is reported directly as index 0 and the list reloaded before settling, so
            // the reply is handled against the reloaded list.
            screen->swipeTableCellTappedRightButton(*row, 0);
            reloadedAs(c.reload);
        }
        ASSERT_TRUE(settle());
        EXPECT_FALSE(row->isSwipeOpen());
        const auto sent = server.requests(kBackUnfollowUserPath);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].form().value(QStringLiteral("userid")), QStringLiteral("u2"));
        // The unfollow carries the row's user as userid, the signed-in account u7 as useriid, and
        // state "false".
        EXPECT_EQ(sent[0].form().value(QStringLiteral("useriid")), QStringLiteral("u7"));
        EXPECT_EQ(sent[0].form().value(QStringLiteral("state")), QStringLiteral("false"));
        EXPECT_EQ(ids(), c.left);
        EXPECT_EQ(toasts().contains(QStringLiteral("取消关注失败")), c.toast);
        // Two seconds let any toast from this case expire before the next case checks toasts.
        driver.advance(2);
    }
}

TEST_F(MineSpaceBackListsTest, AnHonourUpdateReplacesOnlyTheSelectedListedOne) {
    open();
    switchTo(QStringLiteral("荣誉"));
    auto post = [&](const QString& name) {
        auto honor = std::make_shared<HonorModel>();
        honor->user_name = name;
        honor->role_id = QStringLiteral("r9");
        // The posted honour travels under the key from postHonorDataKey.
        NotificationCenter::defaultCenter().post(
            kPostHonorDataNotification, {},
            {{BaseViewController::postHonorDataKey(), QVariant::fromValue(honor)}});
        // A short advance lets the screen handle the post before the list is read.
        driver.advance(0.1);
    };
    auto names = [&] {
        QStringList out;
        for (const auto& h : screen->honorDataArray()) out << h->user_name;
        return out;
    };
    // None selected: nothing changes.
    post(QStringLiteral("新的"));
    // With no honour tapped, the post is ignored.
    EXPECT_EQ(names(), (QStringList{"用户1", "用户2", "用户3"}));
    // Selected and listed: replaced, its row drawn anew.
    ASSERT_TRUE(driver.tap(QStringLiteral("用户2")));
    post(QStringLiteral("更新了"));
    EXPECT_EQ(names(), (QStringList{"用户1", "更新了", "用户3"}));
    EXPECT_EQ(rowAt(1)->titleLabel()->text(), QStringLiteral("更新了"));
    // Again, while another list shows: the list changes, nothing else.
    switchTo(QStringLiteral("粉丝"));
    // The update lands in the honour list even while the fans list is showing; the visible row 1
    // stays the fans record.
    post(QStringLiteral("又更新了"));
    EXPECT_EQ(names(), (QStringList{"用户1", "又更新了", "用户3"}));
    EXPECT_EQ(rowAt(1)->titleLabel()->text(), QStringLiteral("粉丝2"));
    // Stale: the list was reloaded, the selected honour is gone from it.
    switchTo(QStringLiteral("荣誉"));
    // Switching back reloaded the honours as new records, so although one still reads "用户2", none
    // is the selected one and the post is ignored.
    post(QStringLiteral("过时的"));
    EXPECT_EQ(names(), (QStringList{"用户1", "用户2", "用户3"}));
}

TEST_F(MineSpaceBackListsTest, SentQuestionsAnswersAndLoginsReloadTheGroupUntilTheScreenGoes) {
    open();
    switchTo(QStringLiteral("关注"));
    const struct {
        QString name;
    } posts[] = {{kSendQuestionSusccessNotification},
                 {kSendAnswerSusccessNotification},
                 {kLoginStateChangeNotification}};
    for (const auto& p : posts) {
        SCOPED_TRACE(p.name.toStdString());
        server.clearRequests();
        // Each of the three posts reloads page 1 of roles and users but asks nothing for
        // questions.
        NotificationCenter::defaultCenter().post(p.name);
        ASSERT_TRUE(settle());
        EXPECT_EQ(roles.askedPages(), QStringList{"1"});
        EXPECT_EQ(users.askedPages(), QStringList{"1"});
        EXPECT_TRUE(questions.requests().isEmpty());
    }
    // The fixture's own reference is dropped after the pop, so an expired weak pointer shows
    // nothing else keeps the screen alive.
    std::weak_ptr<Back> gone = screen;
    nav->popViewControllerAnimated(false);
    screen.reset();
    settle();
    ASSERT_TRUE(gone.expired());
    server.clearRequests();
    // With the screen gone, none of these posts, including the honour update, sends any request.
    for (const auto& p : posts) NotificationCenter::defaultCenter().post(p.name);
    NotificationCenter::defaultCenter().post(kPostHonorDataNotification);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(MineSpaceBackListsTest, AFollowedUserSwipedOpenOnUnfollow) {
    open();
    switchTo(QStringLiteral("关注"));
    switchTo(QStringLiteral("真实用户 3"));
    auto row = rowAt(1);
    ASSERT_NE(row, nullptr);
    // A leftward drag from x 330 to 120 across the row's middle opens its swipe.
    driver.swipe(CGPoint(330, row->convertRectToView(row->bounds(), nullptr).midY()),
                 CGPoint(120, row->convertRectToView(row->bounds(), nullptr).midY()));
    driver.advance(1);
    ASSERT_TRUE(row->isSwipeOpen());
    // Opening another closes this one.
    rowAt(0)->showSwipe(false);
    driver.advance(1);
    EXPECT_FALSE(row->isSwipeOpen());
    rowAt(0)->hideSwipe(false);
    row->showSwipe(false);
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_space_back_users_swiped.png");
    auto title = driver.findView(QStringLiteral("取消关注"));
    ASSERT_TRUE(title);
    const CGRect box = title->convertRectToView(title->bounds(), nullptr);
    // The pixel 4 points left of the button title, doubled for the screenshot scale, must be the
    // button's red background.
    EXPECT_EQ(shot.pixelColor(int((box.minX() - 4) * 2), int(box.midY() * 2)), QColor(227, 88, 80));
    EXPECT_EQ(row->swipeOffset(), 90);
    // The neighbouring titles and user 1's count "21" stay visible while row 1 is swiped 90 points
    // open.
    for (const QString& text : {QStringLiteral("用户1"), QStringLiteral("用户3"), QStringLiteral("21")})
        EXPECT_TRUE(driver.visibleTexts().contains(text)) << text.toStdString();
}
