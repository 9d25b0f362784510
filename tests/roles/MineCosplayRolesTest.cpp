/*
 * Tests the signed-in user's cosplay role list against the loopback server. PagedRoles answers the
 * list path with two roles per page and two pages unless the test changes the paging. open()
 * creates the screen by type name, pushes it and waits until its pull header and footer close. The
 * tests cover paging to the last page, empty, refused and failed replies, the cell's counts,
 * layout and press feedback, follow toggling without a reload, and rendered pixels.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/CosplayRoleModel.h"
#include "api/records/UserModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/MineCosplayRolesViewController.h"
#include "roles/RolesRegistration.h"
#include "roles/cells/MineCosplayRoleCell.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/roles/CosplayRolesTestSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

using namespace cosplay_test;

namespace {

// The list path that PagedRoles serves and the follow path whose replies the tests set with
// setReply.
const QString kMineRolesPath = QStringLiteral("v163/answer/getRoleCountListByUser.htm");
const QString kMineFollowPath = QStringLiteral("virtualrole/attentionVirtualRole.htm");

// Toasts appear as TipLabel views directly under the window. Only those direct subviews are read,
// so the order follows the subview list.
QStringList mineToasts(const UIWindow& window) {
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

class MineCosplayRolesTest : public ListScreenTest {
protected:
    // The base SetUp runs first so its server, navigation and window exist. The user saved here is
    // "u7", the id the list request must send as userId.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerRolesTypes();
        ImageLoader::setShared(loader);
        HomeCacheTool::SaveOpenAuthenticState(true);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }
    // The shared loader is cleared before the base teardown so the next test doesn't pick up this
    // fixture's fake image source.
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // EXPECT_NE only records a failure, so a null list is still shown and settled and then
    // returned to the caller.
    std::shared_ptr<MineCosplayRolesViewController> open() {
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("MineCosplayRolesViewController"));
        auto list = std::dynamic_pointer_cast<MineCosplayRolesViewController>(made);
        EXPECT_NE(list, nullptr);
        show(list);
        settle();
        return list;
    }
    bool loading(UITableView& table) const { return !pullsClosed(table); }
    // Waits on the navigation's top controller. If that isn't the roles list, the condition holds
    // at once. Tests ASSERT the result, since it is false when settling gives up.
    bool settle() {
        auto list = std::dynamic_pointer_cast<MineCosplayRolesViewController>(nav->topViewController());
        return settleWhen([&] { return (!list || !loading(*list->tableView())); });
    }
    // An empty reply leaves the table with no section, so rows() falls back to 0 instead of asking
    // section 0.
    static qint64 rows(MineCosplayRolesViewController& list) {
        UITableView& table = *list.tableView();
        return table.numberOfSections() ? table.numberOfRowsInSection(0) : 0;
    }
    std::shared_ptr<MineCosplayRoleCell> firstCell(MineCosplayRolesViewController& list) {
        return std::dynamic_pointer_cast<MineCosplayRoleCell>(
            list.tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    }

    // Members are built in declaration order after the base, so the base's server exists here. The
    // loader is built before SetUp installs it as the shared one.
    PagedRoles roles{server, kMineRolesPath};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(MineCosplayRolesTest, PagesForTheSignedInUserAndStopsAtTheLastPage) {
    auto list = open();
    ASSERT_EQ(rows(*list), 2);
    EXPECT_TRUE(driver.findView(QStringLiteral("每获得3个赞，可积累对应角色一次带盐机会，最多积累9次")));
    const auto form = server.requests(kMineRolesPath).first().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("u7"));
    // The first request asks page "1".
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));

    // The pull-up fetches page 2 and appends it. Numbering carries on across pages, so the last of
    // the four rows is role 4.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(*list), 4);
    EXPECT_EQ(list->cosplayRoleList().last()->rolename, QStringLiteral("角色4"));

    // Both pages held: the pull-up only toasts.
    server.clearRequests();
    // With two pages in all, a third pull-up sends no request at all.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests(kMineRolesPath).isEmpty());
    EXPECT_TRUE(mineToasts(*window).contains(QStringLiteral("已到最后一页")));
    EXPECT_EQ(rows(*list), 4);
    EXPECT_FALSE(loading(*list->tableView()));
}

TEST_F(MineCosplayRolesTest, EmptyRefusedAndFailedReplies) {
    // No roles: no section, so no header text either.
    roles.setPages(2, 0);
    {
        auto list = open();
        EXPECT_EQ(list->tableView()->numberOfSections(), 0);
        EXPECT_FALSE(driver.findView(QStringLiteral("每获得3个赞，可积累对应角色一次带盐机会，最多积累9次")));
        // Clearing the stack makes the next open() the top controller that settle() watches.
        nav->setViewControllers({}, false);
    }
    // Three pages, so page 2 can be asked for again after a failure.
    roles.setPages(2, 3);
    auto list = open();
    ASSERT_EQ(rows(*list), 2);

    // A failed pull-up asks the same page again; a refused pull-down empties the list.
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
    } failures[] = {
        {"refused", LoopbackServer::Reply::json(rolesBody({}, 2, 3, QStringLiteral("100001")))},
        {"transport", LoopbackServer::Reply::close()},
    };
    // A queued reply answers only the next request. The first pull-up gets the failure and keeps 2
    // rows. The second asks page "2" again and gets the real page, so askedPages reads {"2", "2"}
    // after the requests were cleared.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        roles.queue(f.reply);
        server.clearRequests();
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(rows(*list), 2);
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(roles.askedPages(), (QStringList{"2", "2"}));
        EXPECT_EQ(rows(*list), 4);
        // Back to one page for the next case.
        pullDown(*list->tableView());
        ASSERT_TRUE(settle());
        ASSERT_EQ(rows(*list), 2);
    }

    // A refused first-page reply empties the list completely: no section and no note.
    roles.queue(LoopbackServer::Reply::json(rolesBody({}, 2, 3, QStringLiteral("100001"))));
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    EXPECT_FALSE(driver.findView(QStringLiteral("每获得3个赞，可积累对应角色一次带盐机会，最多积累9次")));
    // A transport failure keeps what is shown.
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    ASSERT_EQ(rows(*list), 2);
    roles.queue(LoopbackServer::Reply::close());
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(*list), 2);
}

TEST_F(MineCosplayRolesTest, CellShowsCountsAndPressFeedback) {
    // The cell is built standalone at width 375 and the screen's row height, outside any table.
    auto cell = MineCosplayRoleCell::create();
    cell->setFrame(CGRect(0, 0, 375, MineCosplayRolesViewController::kRowHeight));
    auto model = std::make_shared<CosplayRoleModel>();
    model->rolename = QStringLiteral("漩涡鸣人");
    // A count of 0 still shows "0" on the box button, and the tip is given its text while it stays
    // hidden.
    model->canusecount = 0;
    model->rolenum = 123;
    model->xilinum = 7;
    cell->setCosplayRoleModel(model);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("MineCosplayRoleCell"));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_TRUE(cell->didSetupConstraints());
    EXPECT_EQ(cell->leftCosplayCountButton()->currentTitle(), QStringLiteral("0"));
    EXPECT_TRUE(cell->leftCosplayCountTipLabel()->isHidden());
    EXPECT_EQ(cell->leftCosplayCountTipLabel()->text(), QStringLiteral("还可扮演0次"));

    // Exactly the three digits are red.
    const auto& played = *cell->cosplayCountLabel()->attributedText();
    ASSERT_EQ(played.string(), QStringLiteral("代言123次"));
    // In "代言123次" indices 0 and 1 are the prefix, 2 to 4 the digits and 5 the suffix. Only 2 to 4
    // may take the accent.
    for (qsizetype i = 0; i < played.string().size(); ++i) {
        const bool digit = i >= 2 && i < 5;
        EXPECT_EQ(*played.attributesAtIndex(i).foregroundColor,
                  digit ? palette::accent() : palette::secondaryText())
            << i;
    }
    EXPECT_EQ(cell->praiseCountLabel()->attributedText()->string(), QStringLiteral("获赞7次"));

    // Layout: photo 45 at 18, its centre 5 above the row's.
    const CGRect photo = cell->roleHeaderImageView()->frame();
    EXPECT_DOUBLE_EQ(photo.minX(), 18);
    EXPECT_DOUBLE_EQ(photo.width(), 45);
    // 35 is taken as the row's vertical centre, so the photo's centre must sit at 30.
    EXPECT_DOUBLE_EQ(photo.midY(), 35 - 5);
    EXPECT_DOUBLE_EQ(cell->roleNameLabel()->frame().minX(), photo.maxX() + 15);

    // Pressed: the tip in the box's place, until release or cancel.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "release");
        cell->touchesBegan({}, nullptr);
        EXPECT_TRUE(cell->leftCosplayCountButton()->isHidden());
        EXPECT_FALSE(cell->leftCosplayCountTipLabel()->isHidden());
        EXPECT_DOUBLE_EQ(cell->leftCosplayCountTipLabel()->frame().minX(),
                         cell->leftCosplayCountButton()->frame().minX());
        if (cancel)
            cell->touchesCancelled({}, nullptr);
        else
            cell->touchesEnded({}, nullptr);
        EXPECT_FALSE(cell->leftCosplayCountButton()->isHidden());
        EXPECT_TRUE(cell->leftCosplayCountTipLabel()->isHidden());
    }
}

TEST_F(MineCosplayRolesTest, FollowFlipsTheButtonWithoutReloadingTheList) {
    // Every follow request succeeds until the reply is replaced below.
    server.setReply(kMineFollowPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":"ok"},"popup":false})"));
    auto list = open();
    auto cell = firstCell(*list);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver.isVisible(*cell->attentionButton()));
    EXPECT_EQ(cell->attentionButton()->currentTitle(), QStringLiteral("关注"));

    server.clearRequests();
    const struct {
        const char* state;
        QString title;
    } steps[] = {{"true", QStringLiteral("已关注")}, {"false", QStringLiteral("关注")}};
    for (const auto& step : steps) {
        driver.tapView(*cell->attentionButton());
        // Each tap is awaited until the title shows the expected state, so the two requests go out
        // in order.
        EXPECT_TRUE(settleNetworkUntil(
            server, [&] { return cell->attentionButton()->currentTitle() == step.title; }));
    }
    const auto follows = server.requests(kMineFollowPath);
    ASSERT_EQ(follows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Both requests name the first row's role, "r1", and send state "true" and then "false".
        EXPECT_EQ(follows[i].form().value("virtualroleid"), QStringLiteral("r1"));
        EXPECT_EQ(follows[i].form().value("state"), QString::fromLatin1(steps[i].state));
    }
    // The requests were cleared before the taps, so an empty list here means following never
    // reloaded the roles.
    EXPECT_TRUE(server.requests(kMineRolesPath).isEmpty());

    // A refused follow changes nothing.
    server.setReply(kMineFollowPath, LoopbackServer::Reply::json(
                                         R"({"sysResp":{"code":"100001","msg":"失败"},"popup":false})"));
    driver.tapView(*cell->attentionButton());
    // Waits for the third follow request. The extra half second lets any late change to the title
    // or model show up before the checks.
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return server.requests(kMineFollowPath).size() == 3; }));
    driver.advance(0.5);
    EXPECT_EQ(cell->attentionButton()->currentTitle(), QStringLiteral("关注"));
    EXPECT_FALSE(list->cosplayRoleList().first()->isguanzhu);
}

TEST_F(MineCosplayRolesTest, RendersTheNoteAndRowsWithOnePressed) {
    auto list = open();
    ASSERT_EQ(rows(*list), 2);
    auto cell = firstCell(*list);
    ASSERT_NE(cell, nullptr);
    driver.advance(1);  // the pull header has closed
    const QImage plain = driver.screenshot();
    // A finger held on the row, away from the follow button.
    const CGPoint finger = cell->convertPointToView(CGPoint(40, 60), nullptr);
    // Touch 900 is used for both began and ended, so the release is the same finger. The point
    // (40, 60) is in the cell's coordinates, away from the follow button.
    window->sendTouch(900, UITouchPhase::began, finger, VirtualTime::now());
    driver.advance(0.3);
    // After 0.3 seconds held, the press shows the tip "还可扮演3次" in place of the box, which the text
    // search then finds.
    EXPECT_TRUE(cell->leftCosplayCountButton()->isHidden());
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("mine_cosplay_roles_pressed.png")));
    saveTestImage(plain, "mine_cosplay_roles.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("还可扮演3次")));
    EXPECT_TRUE(driver.findView(QStringLiteral("每获得3个赞，可积累对应角色一次带盐机会，最多积累9次")));

    // The note strip is white; the first row's box border is grey.
    const QImage row = view_snapshot::render(*cell, 2);
    saveTestImage(row, "mine_cosplay_role_cell.png");
    const CGRect photo = cell->roleHeaderImageView()->frame();
    EXPECT_NE(row.pixelColor(int(photo.midX() * 2), int(photo.midY() * 2)), QColor(Qt::white));
    window->sendTouch(900, UITouchPhase::ended, finger, VirtualTime::now());
    driver.advance(0.3);
    EXPECT_FALSE(cell->leftCosplayCountButton()->isHidden());
    // After release the tip is hidden again, so its text is no longer found.
    EXPECT_FALSE(driver.findView(QStringLiteral("还可扮演3次")));
}

// The note is the first thing under the list's top: no blank grouped-table
// band above it.
TEST_F(MineCosplayRolesTest, TheNoteStartsAtTheTopOfTheList) {
    auto list = open();
    ASSERT_EQ(rows(*list), 2);
    driver.advance(1);
    UITableView& table = *list->tableView();
    // The section header is the note, and its rect must start at y = 0 in the table's content.
    const CGRect note = table.rectForHeaderInSection(0);
    EXPECT_EQ(note.minY(), 0);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_cosplay_roles_top.png");
    // Ten points into the list: the note's white strip, not the band's grey.
    const CGPoint probe = table.convertPointToView(CGPoint(4, table.contentOffset().y + 10), nullptr);
    EXPECT_EQ(shot.pixelColor(int(probe.x * 2), int(probe.y * 2)), QColor(Qt::white));
}
