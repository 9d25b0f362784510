/*
 * Tests the ranking screens: the ranking page with its three-head podium and its table, the tabbed
 * screen that holds these pages, and the user card with its follow button. The rk helpers build
 * the replies that the loopback server returns for each path. The fixture registers the role
 * types, the card's nib, and a double under the name "OtherUserInfoViewController" that logs each
 * id set on it. It then signs in as u77 and sets a bare root screen. openPage and openScreen push
 * a screen and wait through served(). Each case pops back to the root so that the next one starts
 * from a fresh page.
 */
#include "api/records/UserModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/RankContentViewController.h"
#include "roles/RankDataModel.h"
#include "roles/RankViewController.h"
#include "roles/RolesRegistration.h"
#include "roles/VirtualRoleInfoViewController.h"
#include "roles/cells/RankTableViewCell.h"
#include "roles/views/RankView.h"
#include "shell/contracts/MoreOptionCard.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/views/MoreOptionView.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"

namespace {

// One path for each pair of ranked kind and period; openPage picks among them by type and index.
const QString kUserPeriodPath = QStringLiteral("v141/userrank/rankSenvenDays.htm");
const QString kUserTotalPath = QStringLiteral("unituser/unitUserRanking.htm");
const QString kRolePeriodPath = QStringLiteral("v141/virtualrole/rankSenvenDays.htm");
const QString kRoleTotalPath = QStringLiteral("virtualrole/virtualRoleRanking.htm");
const QString kCardPath = QStringLiteral("v145/unituser/getAttention.htm");
const QString kFollowPath = QStringLiteral("unituser/attentionUser.htm");

// Wraps rows in the reply envelope. When success is false, the code is 100001 with a message, and
// that message is also copied to the top-level msg.
QByteArray rkReply(const QJsonArray& data, bool success = true) {
    const QJsonObject sys = success ? QJsonObject{{"code", "000000"}, {"msg", ""}}
                                    : QJsonObject{{"code", "100001"}, {"msg", QStringLiteral("失败")}};
    return QJsonDocument(QJsonObject{{"sysResp", sys}, {"data", data}, {"msg", sys.value("msg")}})
        .toJson(QJsonDocument::Compact);
}

// `count` rows of the weekly role ranking, "角色0" first.
QJsonArray rkRoles(int count) {
    QJsonArray rows;
    // rankCount falls by 10 per row, so 角色0 has 500 and 角色1 has 490, the figure the podium test
    // reads for the second head.
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{{"virualId", QStringLiteral("r%1").arg(i)},
                                {"virualName", QStringLiteral("角色%1").arg(i)},
                                {"icon_url", QStringLiteral("http://img.test/r%1.png").arg(i)},
                                {"rankCount", QString::number(500 - i * 10)}});
    return rows;
}

QJsonArray rkUsers(int count) {
    QJsonArray rows;
    // rankCount here falls by 1 per row from 90, so u0 maps to a praise of 90.
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{{"userId", QStringLiteral("u%1").arg(i)},
                                {"userName", QStringLiteral("用户%1").arg(i)},
                                {"icon_url", QStringLiteral("http://img.test/u%1.png").arg(i)},
                                {"rankCount", QString::number(90 - i)}});
    return rows;
}

// participate 12 and praise_num 345 come back as the card's "参与12" and "被赞345"; following fills
// the attention state.
QByteArray rkCard(const QString& id, const QString& name, bool following) {
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}},
                                     {"id", id},
                                     {"user_name", name},
                                     {"icon_url", "http://img.test/card.png"},
                                     {"participate", 12},
                                     {"praise_num", 345},
                                     {"attention", following}})
        .toJson(QJsonDocument::Compact);
}

// A refusal whose message marks the user anonymous; it serves both as a card reply and as a follow
// failure.
const QByteArray kRkRefused = R"({"sysResp":{"code":"100001","msg":"该用户匿名"},"msg":"该用户匿名"})";

QStringList& rkSpaceLog() {
    // A function-local static, so the log outlives each double instance; SetUp clears it for every
    // test.
    static QStringList log;
    return log;
}

class RkSpaceDouble : public BaseViewController, public OtherUserInfoScreen {
public:
    static std::shared_ptr<RkSpaceDouble> create() {
        return std::shared_ptr<RkSpaceDouble>(new RkSpaceDouble());
    }
    QString otherUserId() const override { return id_; }
    void setOtherUserId(const QString& id) override {
        id_ = id;
        // Logging the id shows the test when the space opened and for whom.
        rkSpaceLog() << id;
    }

protected:
    RkSpaceDouble() = default;

private:
    QString id_;
};

class RankScreenTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerRolesTypes();
        // Only the card: other nibs of the social folder would outlive this test.
        MoreOptionView::registerNib();
        // Always this file's double: another suite in this binary registers its own.
        registerType<RkSpaceDouble, BaseViewController>("OtherUserInfoViewController", "BaseViewController");
        rkSpaceLog().clear();
        ImageLoader::setShared(loader);
        HomeCacheTool::SaveOpenAuthenticState(true);
        // Signed in as u77, the id that the card and follow forms send as the asking user.
        signIn();
        // A bare root lets each case pop back to the same starting point.
        nav->setViewControllers({BaseViewController::create()}, false);
        driver.settle();
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u77");
        UserAccountTool::saveUserAccount(me);
    }
    bool served() {
        // The extra 0.3 s lets animations run after the traffic settles; the return value reports
        // only whether the network settled.
        const bool ok = settleNetwork(server);
        driver.advance(0.3);
        return ok;
    }
    // Type 1 ranks users and type 2 ranks roles. Index 0 and 1 ask the period path with rankType
    // "1" and "3", and index 2 asks the total path.
    std::shared_ptr<RankContentViewController> openPage(quint64 type, qint64 index) {
        auto page = RankContentViewController::create();
        page->setRankType(type);
        page->setSelectIndex(index);
        nav->pushViewController(page, false);
        EXPECT_TRUE(served());
        return page;
    }
    std::shared_ptr<RankViewController> openScreen(int type) {
        // Made by its registered name, so registerRolesTypes() must have run.
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("RankViewController"));
        auto screen = std::dynamic_pointer_cast<RankViewController>(made);
        EXPECT_TRUE(screen);
        screen->setCurrentRankType(type);
        nav->pushViewController(screen, false);
        EXPECT_TRUE(served());
        return screen;
    }
    static QStringList toasts() {
        QStringList texts;
        // With no key window the list is empty rather than an error.
        if (auto window = UIWindow::keyWindow())
            for (const auto& view : window->subviews())
                if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    // A user's card shown from the first podium head of a user week page.
    std::shared_ptr<RankContentViewController> userPageWithCard(const QByteArray& card) {
        // Five users are served, and the first podium head (u0) is tapped, so the card request is
        // for u0.
        server.setReply(kUserPeriodPath, LoopbackServer::Reply::json(rkReply(rkUsers(5))));
        auto page = openPage(1, 0);
        server.setReply(kCardPath, LoopbackServer::Reply::json(card));
        driver.tapView(*page->firstRank()->headerButton());
        EXPECT_TRUE(served());
        return page;
    }

    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(RankScreenTest, EachVariantAsksItsPathAndMapsItsRecord) {
    const QJsonArray roleTotal{QJsonObject{{"id", "v1"},
                                           {"virtual_role_name", QStringLiteral("白夜")},
                                           {"praise", 812},
                                           {"url", "http://img.test/v1.png"}}};
    const QJsonArray userTotal{QJsonObject{{"id", "t1"},
                                           {"user_name", QStringLiteral("夏日")},
                                           {"praise_num", "77"},
                                           {"icon_url", "http://img.test/t1.png"}}};
    struct Case {
        quint64 type;
        qint64 index;
        QString path;
        // A null rankType marks the total variants, whose request must have no body at all.
        QString rankType;  // null: no body at all
        QJsonArray rows;
        RankDataModel first;
    };
    const Case cases[] = {
        {1,
         0,
         kUserPeriodPath,
         "1",
         rkUsers(1),
         {"u0", 0, QStringLiteral("用户0"), 90, "http://img.test/u0.png"}},
        {1,
         1,
         kUserPeriodPath,
         "3",
         rkUsers(1),
         {"u0", 0, QStringLiteral("用户0"), 90, "http://img.test/u0.png"}},
        {1,
         2,
         kUserTotalPath,
         QString(),
         userTotal,
         {"t1", 0, QStringLiteral("夏日"), 77, "http://img.test/t1.png"}},
        {2,
         0,
         kRolePeriodPath,
         "1",
         rkRoles(1),
         {"r0", 0, QStringLiteral("角色0"), 500, "http://img.test/r0.png"}},
        {2,
         1,
         kRolePeriodPath,
         "3",
         rkRoles(1),
         {"r0", 0, QStringLiteral("角色0"), 500, "http://img.test/r0.png"}},
        {2,
         2,
         kRoleTotalPath,
         QString(),
         roleTotal,
         {"v1", 0, QStringLiteral("白夜"), 812, "http://img.test/v1.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.type).arg(c.index).toStdString());
        // Taking the count before the page opens proves that the page makes exactly one request.
        const auto before = server.requests().size();
        server.setReply(c.path, LoopbackServer::Reply::json(rkReply(c.rows)));
        auto page = openPage(c.type, c.index);
        const auto asked = server.requests();
        ASSERT_EQ(asked.size(), before + 1);
        // The recorded path carries a leading slash that the constants lack.
        EXPECT_EQ(QString::fromLatin1(asked.last().path), "/" + c.path);
        if (c.rankType.isNull())
            EXPECT_TRUE(asked.last().body.isEmpty());
        else
            EXPECT_EQ(asked.last().form().value("rankType"), c.rankType);
        // One row in the reply gives one entry, and that entry fills the first podium head.
        ASSERT_EQ(page->rankArray().size(), 1);
        const auto& got = *page->rankArray().first();
        EXPECT_EQ(got.id, c.first.id);
        EXPECT_EQ(got.name, c.first.name);
        EXPECT_EQ(got.praise, c.first.praise);
        EXPECT_EQ(got.url, c.first.url);
        EXPECT_EQ(page->firstRank()->roleNameLabel()->text(), c.first.name);
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    // Another type asks nothing.
    const auto before = server.requests().size();
    // A page of type 3 matches no path, so the request count must not move.
    openPage(3, 0);
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(RankScreenTest, PodiumAndRowsByEntryCount) {
    struct Case {
        int entries;
        int rows;
        bool thirdFilled;
    };
    // 2 entries leave the third head empty, 3 fill it, and 10 leave 10 - 3 = 7 table rows after
    // the podium.
    for (const Case c : {Case{2, 0, false}, Case{3, 0, true}, Case{10, 7, true}}) {
        SCOPED_TRACE(c.entries);
        server.setReply(kRolePeriodPath, LoopbackServer::Reply::json(rkReply(rkRoles(c.entries))));
        auto page = openPage(2, 0);
        EXPECT_EQ(page->firstRank()->roleNameLabel()->text(), QStringLiteral("角色0"));
        EXPECT_EQ(page->secondRank()->xiliNumberLabel()->text(), QStringLiteral("490"));
        EXPECT_EQ(page->threeRank()->roleNameLabel()->text(),
                  c.thirdFilled ? QStringLiteral("角色2") : QString());
        // Bars are 145, 145 × 0.85 and 145 × 0.73 pt tall; an empty third head keeps the full 145.
        EXPECT_DOUBLE_EQ(page->firstRank()->barViewHeight(), 145);
        EXPECT_DOUBLE_EQ(page->secondRank()->barViewHeight(), 145 * 0.85);
        EXPECT_DOUBLE_EQ(page->threeRank()->barViewHeight(), c.thirdFilled ? 145 * 0.73 : 145);
        auto& table = *page->tableView();
        ASSERT_EQ(page->numberOfRowsInSection(table, 0), c.rows);
        if (c.rows) {
            auto first = std::dynamic_pointer_cast<RankTableViewCell>(
                page->cellForRowAtIndexPath(table, IndexPath(0, 0)));
            ASSERT_TRUE(first);
            // Rows start after the podium, so the first row is rank 4 (角色3) and the last row's
            // rank equals the entry count.
            EXPECT_EQ(first->rankLabel()->text(), QStringLiteral("4"));
            EXPECT_EQ(first->roleNameLabel()->text(), QStringLiteral("角色3"));
            auto last = std::dynamic_pointer_cast<RankTableViewCell>(
                page->cellForRowAtIndexPath(table, IndexPath(0, c.rows - 1)));
            EXPECT_EQ(last->rankLabel()->text(), QString::number(c.entries));
        }
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    // A refusal keeps the ranking; the page never asks again.
    server.setReply(kRolePeriodPath, LoopbackServer::Reply::json(rkReply(rkRoles(4))));
    auto page = openPage(2, 0);
    // The refusal carries 9 rows, yet the 4 rows already shown must stay.
    server.setReply(kRolePeriodPath, LoopbackServer::Reply::json(rkReply(rkRoles(9), false)));
    page->getRankData();
    served();
    EXPECT_EQ(page->rankArray().size(), 4);
    // A transport failure changes nothing either.
    server.setReply(kRolePeriodPath, LoopbackServer::Reply::close());
    page->getRankData();
    served();
    EXPECT_EQ(page->rankArray().size(), 4);
}

// A reply the client cannot read keeps the ranking and its podium, as a
// refusal does, whatever result code is left of it.
TEST_F(RankScreenTest, ARankingItCannotReadKeepsTheEntriesAndThePodium) {
    // Four entries give the podium of three plus one table row, and the loop checks that each bad
    // reply keeps both.
    server.setReply(kRolePeriodPath, LoopbackServer::Reply::json(rkReply(rkRoles(4))));
    auto page = openPage(2, 0);
    ASSERT_EQ(page->rankArray().size(), 4);
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        server.setReply(kRolePeriodPath, bad.reply);
        page->getRankData();
        served();
        EXPECT_EQ(page->rankArray().size(), 4);
        EXPECT_EQ(page->numberOfRowsInSection(*page->tableView(), 0), 1);
        EXPECT_EQ(page->firstRank()->roleNameLabel()->text(), QStringLiteral("角色0"));
    }
}

TEST_F(RankScreenTest, RoleHeadTapsOpenTheRolePage) {
    server.setReply(kRolePeriodPath, LoopbackServer::Reply::json(rkReply(rkRoles(6))));
    auto page = openPage(2, 0);
    // The head stands out above the bar: 30 pt above it still opens the role.
    auto& second = *page->secondRank();
    // x 35 on the top edge of the second bar, in window coordinates; 30 pt above it is still over
    // that entry's head.
    const CGPoint barTop = second.barView()->convertPointToView(CGPoint(35, 0), nullptr);
    driver.tapPoint(CGPoint(barTop.x, barTop.y - 30));
    served();
    auto role = std::dynamic_pointer_cast<VirtualRoleInfoViewController>(nav->topViewController());
    ASSERT_TRUE(role);
    EXPECT_EQ(role->virtualRoleId(), QStringLiteral("r1"));
    nav->popViewControllerAnimated(false);
    driver.settle();
    // A row's head: the entry it shows.
    auto cell = std::dynamic_pointer_cast<RankTableViewCell>(
        page->cellForRowAtIndexPath(*page->tableView(), IndexPath(0, 1)));
    ASSERT_TRUE(cell && cell->headerTapBlock);
    cell->headerTapBlock(*cell);
    served();
    role = std::dynamic_pointer_cast<VirtualRoleInfoViewController>(nav->topViewController());
    ASSERT_TRUE(role);
    EXPECT_EQ(role->virtualRoleId(), QStringLiteral("r4"));
}

TEST_F(RankScreenTest, TabsLoadTheirPagesOnceAndSwitchTitleColours) {
    server.setReply(kRolePeriodPath, LoopbackServer::Reply::json(rkReply(rkRoles(10))));
    server.setReply(kRoleTotalPath, LoopbackServer::Reply::json(rkReply({})));
    // Before loadContent there are no tabs: the width is the default given.
    auto early = RankViewController::create();
    // Asked before any tabs exist, the option falls back to the default passed in, here 123.
    EXPECT_DOUBLE_EQ(early->viewPagerValueForOption(*early, ViewPagerOption::tabWidth, 123).value(), 123);

    auto screen = openScreen(2);
    ASSERT_EQ(screen->numberOfTabs(), 3u);
    ASSERT_EQ(screen->buttonArray().size(), 3u);
    // Three tabs share the 375 pt window width equally.
    EXPECT_DOUBLE_EQ(screen->viewPagerValueForOption(*screen, ViewPagerOption::tabWidth, 0).value(),
                     375.0 / 3);
    EXPECT_DOUBLE_EQ(screen->tabHeight(), 31);
    auto requests = server.requests(kRolePeriodPath);
    ASSERT_EQ(requests.size(), 1);
    // Type 2 opens the role tab first with rankType "1"; the user path is never asked.
    EXPECT_EQ(requests.first().form().value("rankType"), "1");
    EXPECT_TRUE(server.requests(kUserPeriodPath).isEmpty());
    EXPECT_EQ(screen->currentButton(), screen->buttonArray()[0]);
    EXPECT_EQ(screen->buttonArray()[0]->currentTitleColor(), palette::accent());

    driver.saveScreenshot(testOutputPath(QStringLiteral("rank-role-week.png")));
    // Rendered at scale 2, so every point coordinate below is doubled to find its pixel.
    QImage image = view_snapshot::render(*window, 2);
    saveTestImage(image, QStringLiteral("rank-role-week-window.png"));
    {
        // The first bar's foot, in its colour; the third bar is shorter than the first.
        const CGFloat g = (375 - 210) / 4.0;
        auto& first = *screen->virtualSevenRankContentVC()->firstRank();
        const CGPoint foot = first.convertPointToView(CGPoint(8, 140), nullptr);
        const QColor bar = image.pixelColor(int(foot.x * 2), int(foot.y * 2));
        // The bar colour is matched within 3 per channel to allow for rendering.
        EXPECT_NEAR(bar.red(), 253, 3);
        EXPECT_NEAR(bar.green(), 136, 3);
        EXPECT_NEAR(bar.blue(), 127, 3);
        EXPECT_DOUBLE_EQ(first.frame().minX(), g);
        // A point 5 pt below where a bar 145 × 0.73 pt tall starts, counted from 200 pt.
        const CGPoint thirdTop = screen->virtualSevenRankContentVC()->threeRank()->convertPointToView(
            CGPoint(35, 200 - 145 * 0.73 + 5), nullptr);
        // 20 pt plus the 145 × 0.27 pt that the third bar lacks, placing the point above the short
        // bar.
        const CGPoint thirdAboveBar = CGPoint(thirdTop.x, thirdTop.y - 20 - 145 * 0.27);
        EXPECT_GT(image.pixelColor(int(thirdTop.x * 2), int(thirdTop.y * 2)).red(), 240);
        // Above the shorter bar and below its head: the white header.
        const QColor above = image.pixelColor(int((thirdAboveBar.x + 33) * 2), int(thirdAboveBar.y * 2));
        EXPECT_GT(above.green(), 240);
    }

    // The second tab asks once with rankType "3"; returning to tab 0 makes no new request, so the
    // count stays 2.
    screen->selectTabAtIndex(1);
    served();
    requests = server.requests(kRolePeriodPath);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.last().form().value("rankType"), "3");
    EXPECT_EQ(screen->currentButton(), screen->buttonArray()[1]);
    EXPECT_EQ(screen->buttonArray()[1]->currentTitleColor(), palette::accent());
    EXPECT_EQ(screen->buttonArray()[0]->currentTitleColor(), UIColor::blackColor());
    screen->selectTabAtIndex(0);
    served();
    EXPECT_EQ(server.requests(kRolePeriodPath).size(), 2);
    EXPECT_EQ(screen->viewPagerContentViewControllerForTab(*screen, 0).value(),
              std::static_pointer_cast<UIViewController>(screen->virtualSevenRankContentVC()));
    EXPECT_EQ(screen->virtualSevenRankContentVC()->rankType(), 2u);

    // Another type: no page at all.
    screen->setCurrentRankType(3);
    EXPECT_FALSE(screen->viewPagerContentViewControllerForTab(*screen, 0).value());
}

TEST_F(RankScreenTest, UserCardIsClearedFilledAndReused) {
    server.setReply(kUserPeriodPath, LoopbackServer::Reply::json(rkReply(rkUsers(5))));
    auto page = openPage(1, 0);
    // Shown before the reply, empty.
    server.setReply(kCardPath, LoopbackServer::Reply::json(rkCard("u0", QStringLiteral("用户0"), true)));
    // The card shows at once with its report and follow buttons hidden, before the card reply
    // arrives.
    driver.tapView(*page->firstRank()->headerButton());
    auto card = page->moreOptionView();
    ASSERT_TRUE(card && page->alertView());
    EXPECT_TRUE(page->alertView()->superview());
    EXPECT_TRUE(card->reportButton()->isHidden());
    EXPECT_TRUE(card->attentionButton()->isHidden());
    served();
    // userid is the signed-in u77 and attention_user is the tapped u0; no roleId is sent for a
    // user card.
    const auto form = server.requests(kCardPath).last().form();
    EXPECT_EQ(form.value("userid"), "u77");
    EXPECT_EQ(form.value("attention_user"), "u0");
    EXPECT_FALSE(form.contains("roleId"));
    EXPECT_EQ(card->centerLabel()->text(), QStringLiteral("用户0"));
    EXPECT_FALSE(card->attentionButton()->isHidden());
    EXPECT_TRUE(card->attentionState());
    const auto partake = card->partakeLabel()->attributedText();
    ASSERT_TRUE(partake);
    EXPECT_EQ(partake->string(), QStringLiteral("参与12"));
    // In "参与12", index 0 is the grey label and index 2 is the green count (51, 153, 51).
    EXPECT_EQ(partake->attributesAtIndex(0).foregroundColor, palette::secondaryText());
    EXPECT_EQ(partake->attributesAtIndex(2).foregroundColor,
              UIColor::colorWithRed(51 / 255.0, 153 / 255.0, 51 / 255.0));
    EXPECT_EQ(card->praiseLabel()->attributedText()->string(), QStringLiteral("被赞345"));
    // Index 3 of "被赞345" falls in the count, which is drawn in the accent colour.
    EXPECT_EQ(card->praiseLabel()->attributedText()->attributesAtIndex(3).foregroundColor, palette::accent());
    const QImage cardShot = view_snapshot::render(*window, 2);
    saveTestImage(cardShot, QStringLiteral("rank-user-card.png"));
    {
        // The praise count in red on the white card.
        const CGRect praise = card->praiseLabel()->convertRectToView(card->praiseLabel()->bounds(), nullptr);
        int red = 0;
        // Counts reddish pixels (red over 180, green under 120) inside the praise label; more than
        // 20 show that the count was drawn red.
        for (int x = int(praise.minX() * 2); x < int(praise.maxX() * 2); ++x)
            for (int y = int(praise.minY() * 2); y < int(praise.maxY() * 2); ++y) {
                const QColor c = cardShot.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 120 ? 1 : 0;
            }
        EXPECT_GT(red, 20);
    }
    const auto firstAlert = page->alertView();
    // Hidden so the next head tap can show a card again; that tap builds a new alert around the
    // same option view.
    firstAlert->hide();

    // Reused for another user: nothing of the first until the reply, and a
    // follow tapped meanwhile has no button to tap.
    server.setReply(kCardPath, LoopbackServer::Reply::json(kRkRefused));
    driver.tapView(*page->secondRank()->headerButton());
    EXPECT_EQ(page->moreOptionView(), card);
    EXPECT_NE(page->alertView(), firstAlert);
    EXPECT_TRUE(card->centerLabel()->text().isEmpty());
    EXPECT_TRUE(card->attentionButton()->isHidden());
    served();
    EXPECT_TRUE(card->anonymous());
    EXPECT_EQ(card->centerLabel()->text(), QStringLiteral("该用户匿名"));
    EXPECT_TRUE(card->attentionButton()->isHidden());

    // The avatar: the card goes, the space follows 0.1 s later.
    ASSERT_TRUE(card->headerBlock);
    // The header block removes the alert at once and opens the space 0.1 s later: nothing is
    // logged at 0.05 s, and u1 is logged by 0.15 s.
    card->headerBlock();
    EXPECT_FALSE(page->alertView()->superview());
    driver.advance(0.05);
    EXPECT_TRUE(rkSpaceLog().isEmpty());
    driver.advance(0.1);
    EXPECT_EQ(rkSpaceLog(), QStringList({"u1"}));
}

TEST_F(RankScreenTest, FollowOutcomesLeaveTheButtonTitledAndEnabled) {
    struct Case {
        const char* what;
        bool following;
        LoopbackServer::Reply reply;
        QString toast;
        bool stateAfter;
    };
    const QByteArray ok = R"({"sysResp":{"code":"000000","msg":""}})";
    // Each case gives the starting state, the follow reply, the toast expected (none for a closed
    // connection) and the state afterwards.
    const Case cases[] = {
        {"follow", false, LoopbackServer::Reply::json(ok), QStringLiteral("关注成功"), true},
        {"unfollow", true, LoopbackServer::Reply::json(ok), QStringLiteral("取消关注成功"), false},
        {"refused", false, LoopbackServer::Reply::json(kRkRefused), QStringLiteral("关注失败"), false},
        {"refused unfollow", true, LoopbackServer::Reply::json(kRkRefused), QStringLiteral("取消关注失败"),
         true},
        {"transport", true, LoopbackServer::Reply::close(), QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = userPageWithCard(rkCard("u0", QStringLiteral("用户0"), c.following));
        auto card = page->moreOptionView();
        server.setReply(kFollowPath, c.reply);
        // Waits out toasts from the previous case so that the toast check only sees this one.
        driver.advance(1);  // earlier toasts gone
        driver.tapView(*card->attentionButton());
        // While the request runs, the button is disabled and shows the loading title.
        EXPECT_FALSE(card->attentionButton()->isEnabled());
        EXPECT_EQ(card->attentionButton()->currentTitle(), QStringLiteral("加载中..."));
        ASSERT_TRUE(settleNetwork(server));
        const auto form = server.requests(kFollowPath).last().form();
        EXPECT_EQ(form.value("userid"), "u0");
        // In this form userid is the followed user and useriid is the signer, the reverse of the
        // card form.
        EXPECT_EQ(form.value("useriid"), "u77");
        // state asks for the opposite of the current following state.
        EXPECT_EQ(form.value("state"), c.following ? "false" : "true");
        if (!c.toast.isNull()) {
            EXPECT_TRUE(toasts().contains(c.toast)) << toasts().join(",").toStdString();
        }
        EXPECT_EQ(card->attentionState(), c.stateAfter);
        EXPECT_EQ(card->attentionButton()->currentTitle(),
                  c.stateAfter ? QStringLiteral("取消关注") : QStringLiteral("关注"));
        EXPECT_TRUE(card->attentionButton()->isEnabled());
        page->alertView()->hide();
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(RankScreenTest, SignedOutFollowGoesThroughTheLogin) {
    const QByteArray ok = R"({"sysResp":{"code":"000000","msg":""}})";
    // With 1 the user signs in again before the success block runs, so exactly one follow request
    // goes out; with 0 none does.
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        signIn();
        auto page = userPageWithCard(rkCard("u0", QStringLiteral("用户0"), false));
        // Signed out only after the card has loaded, so the follow action has to go through the
        // login screen.
        UserAccountTool::clearAccount();
        server.setReply(kFollowPath, LoopbackServer::Reply::json(ok));
        const auto before = server.requests(kFollowPath).size();
        page->attentionActionWithUserId(QStringLiteral("u0"));
        driver.advance(1);
        auto root = window->rootViewController();
        auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(root->presentedViewController());
        ASSERT_TRUE(login);
        EXPECT_EQ(login->tipsText(), QStringLiteral("登录可关注该用户"));
        ASSERT_TRUE(login->loginSuccessBlock());
        if (type == 1) signIn();
        // The success block is called directly with the login screen and the outcome built from
        // type.
        login->loginSuccessBlock()(login, LoginOutcome(type));
        served();
        driver.advance(1);
        EXPECT_FALSE(root->presentedViewController());
        EXPECT_EQ(server.requests(kFollowPath).size(), before + (type == 1 ? 1 : 0));
        page->alertView()->hide();
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}
