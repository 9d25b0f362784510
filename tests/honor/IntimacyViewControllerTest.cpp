// The intimacy page: loading and the strip, group order, the four claims at
// the server, claims in flight and the count, and the look of the page.
#include "honor/IntimacyViewController.h"

#include "api/client/SystemNetWorkTools.h"
#include "api/records/IntimacyGroupModel.h"
#include "api/records/IntimacyModel.h"
#include "api/records/UserModel.h"
#include "honor/HonorRegistration.h"
#include "honor/cells/IntimacyTableViewCell.h"
#include "honor/views/IntimacyHeaderView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/FDAlertView.h"

namespace {

// Each test sets a reply per path on the loopback server and reads back the requests made to it.
// The list path carries paging, update takes relation and red-name claims, and the two level paths
// take junior and senior claims.
const QString kListPath = QStringLiteral("v154/score/list.htm");
const QString kUpdatePath = QStringLiteral("score/update.htm");
const QString kLevel2Path = QStringLiteral("v155/score/updateLevel2.htm");
const QString kLevel3Path = QStringLiteral("v155/score/updateLevel3.htm");

// Registered under the name VirtualRoleInfoViewController, so the role screen the page creates by
// that name is this class, and it keeps the id and name the page hands it for the test to read.
class IntimacyRoleDouble : public UIViewController, public VirtualRoleInfoScreen {
public:
    static std::shared_ptr<IntimacyRoleDouble> create() {
        return std::shared_ptr<IntimacyRoleDouble>(new IntimacyRoleDouble());
    }
    void setVirtualRoleId(const QString& id) override { roleId = id; }
    void setVirtualRoleName(const QString& name) override { roleName = name; }
    // These hold the last values set; RowsOpenTheirRoleAndTheRulesOpenAtTheTips checks roleName
    // after a row header is tapped.
    QString roleId, roleName;
};

// Builds one row record. The role name is a fixed prefix plus the id (r1 gives the name checked in
// the role test), totalTemp is always points + 10 so it never equals totalScore, and the four
// level flags default to unclaimed.
QJsonObject rowJson(const QString& roleId, qint64 points, bool l1 = false, bool l2 = false, bool l3 = false,
                    bool l4 = false, const QString& relation = QString()) {
    QJsonObject row{{"roleId", roleId},
                    {"roleName", QStringLiteral("角色") + roleId},
                    {"photoUrl", QStringLiteral("http://img.test/%1.png").arg(roleId)},
                    {"obtain", 3},
                    {"obtainBy", 4},
                    {"totalScore", points},
                    {"totalTemp", points + 10},
                    {"level_1", l1},
                    {"level_2", l2},
                    {"level_3", l3},
                    {"level_4", l4}};
    // isNull rather than isEmpty: the default QString() leaves the relation key out of the record,
    // while an empty but non-null string would add it.
    if (!relation.isNull()) row["relation"] = relation;
    return row;
}

// The rows go under "rotalScores", the same name as the group model field that row() and order()
// walk.
QJsonObject groupJson(const QString& typeId, const QJsonArray& rows) {
    return QJsonObject{
        {"typeId", typeId}, {"typeName", QStringLiteral("类型") + typeId}, {"rotalScores", rows}};
}

// Success envelope around the groups. "sum" is the number of rewards waiting, which the page shows
// in the strip and starts relationCont from (a sum of 4 gives relationCont 4). "count" in the page
// block is the number of pages, and "num" is written as 1 on every reply.
QByteArray listBody(const QJsonArray& groups, qint64 sum, qint64 size = 30, qint64 pages = 1) {
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}},
                                     {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}},
                                     {"sum", sum},
                                     {"data", groups}})
        .toJson(QJsonDocument::Compact);
}

// Copies the extra fields and adds sysResp on top. The tests treat "000000" as success and
// "100001" as a refusal; the extra fields carry reply data such as the endorsement times.
QByteArray codeBody(const QString& code, const QJsonObject& extra = {}) {
    QJsonObject body = extra;
    body["sysResp"] = QJsonObject{{"code", code}, {"msg", ""}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Builds on ListScreenTest, whose server, driver, nav, window, settleWhen and pull helpers every
// test here uses.
class IntimacyViewControllerTest : public ListScreenTest {
protected:
    // The honor types must be registered before open() can make the page by name. The shared image
    // loader reads photo URLs from the fake source. The saved user's id me1 is what the list
    // request sends as userId.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerHonorTypes();
        registerType<IntimacyRoleDouble, UIViewController>("VirtualRoleInfoViewController",
                                                           "UIViewController");
        ImageLoader::setShared(loader);
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        UserAccountTool::saveUserAccount(user);
    }
    // Clears the account and the shared loader so no later test sees this test's user or image
    // source.
    void TearDown() override {
        UserAccountTool::clearAccount();
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }
    // Makes the page by its registered name, shows it, and waits for the first list request to
    // finish. EXPECT_TRUE is used here instead of ASSERT_TRUE because gtest ASSERT macros only
    // work in functions returning void.
    std::shared_ptr<IntimacyViewController> open() {
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("IntimacyViewController"));
        auto page = std::dynamic_pointer_cast<IntimacyViewController>(made);
        EXPECT_TRUE(page);
        show(page);
        settle(*page);
        return page;
    }
    // Waits until the table's pull controls have closed, meaning the request in flight has
    // finished. It returns false if that never happens, which every caller turns into an ASSERT.
    bool settle(IntimacyViewController& page) {
        return settleWhen([&] { return pullsClosed(*page.tableView()); });
    }
    // Linear search over every group; it returns the page's own shared record, so claims and
    // checks act on the live row. Returns nullptr if no row has that id.
    static std::shared_ptr<IntimacyModel> row(IntimacyViewController& page, const QString& roleId) {
        for (const auto& g : page.intimacysArray())
            for (const auto& r : g->rotalScores)
                if (r->roleId == roleId) return r;
        return nullptr;
    }
    // Group typeIds in the order the page holds them, which is the order the sorting tests
    // compare.
    static QStringList order(IntimacyViewController& page) {
        QStringList ids;
        for (const auto& g : page.intimacysArray()) ids << g->typeId;
        return ids;
    }
    // Member initialisers run before SetUp, so setShared in SetUp receives this loader.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// Runs once with nothing waiting and once with three waiting, so both states of the strip are
// checked in one test.
TEST_F(IntimacyViewControllerTest, TheStripShowsWhatIsWaiting) {
    const struct {
        qint64 sum;
        bool shown;
    } cases[] = {{0, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        // The server keeps its requests across loop passes; clearing them lets each pass expect
        // exactly one list request.
        server.clearRequests();
        server.setReply(kListPath,
                        LoopbackServer::Reply::json(listBody({groupJson("1", {rowJson("r1", 30)})}, c.sum)));
        auto page = open();
        ASSERT_EQ(server.requests(kListPath).size(), 1);
        const auto form = server.requests(kListPath).first().form();
        // The first load asks for page 1 on behalf of the saved user.
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        EXPECT_EQ(form.value("userId"), QStringLiteral("me1"));
        auto* title = dynamic_cast<UILabel*>(page->navigationItem()->titleView().get());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), QStringLiteral("亲密度"));
        EXPECT_EQ(page->tipLabel()->isHidden(), !c.shown);
        // The strip is 20 high when shown and collapses to 0 when hidden; either way the table
        // starts at the strip's bottom edge.
        EXPECT_NEAR(page->tipLabel()->frame().height(), c.shown ? 20 : 0, 0.5);
        EXPECT_NEAR(page->tableView()->frame().minY(), page->tipLabel()->frame().maxY(), 0.5);
        if (c.shown) {
            EXPECT_EQ(page->tipLabel()->text(), QStringLiteral(" 有 3 枚 待领取成就 O(∩_∩)O~"));
        }
    }
}

// The handler answers each page with one group named p plus the page number, one row per page and
// two pages in all, so the groups reveal which pages were merged in.
TEST_F(IntimacyViewControllerTest, PagesToTheLastAndAFailureAsksTheSamePageAgain) {
    int served = 0;
    server.setHandler(kListPath, [&served](const LoopbackServer::Request& request) {
        ++served;
        const QString page = request.form().value("str_num");
        return LoopbackServer::Reply::json(
            listBody({groupJson("p" + page, {rowJson("r" + page, 30)})}, 1, 1, 2));
    });
    auto page = open();
    EXPECT_EQ(page->intimacysArray().size(), 1);
    // The next request, for page 2, gets a closed connection; the group count stays at 1
    // afterwards.
    server.setReply(kListPath, LoopbackServer::Reply::close());
    pullUp(*page->tableView());
    ASSERT_TRUE(settle(*page));
    EXPECT_EQ(page->intimacysArray().size(), 1);
    // Same replies as before, without the counter.
    server.setHandler(kListPath, [](const LoopbackServer::Request& request) {
        const QString p = request.form().value("str_num");
        return LoopbackServer::Reply::json(listBody({groupJson("p" + p, {rowJson("r" + p, 30)})}, 1, 1, 2));
    });
    pullUp(*page->tableView());
    ASSERT_TRUE(settle(*page));
    QStringList asked;
    for (const auto& r : server.requests(kListPath)) asked << r.form().value("str_num");
    // After the cut, page 2 is asked again instead of moving on to page 3.
    EXPECT_EQ(asked, (QStringList{"1", "2", "2"}));
    EXPECT_EQ(order(*page), (QStringList{"p1", "p2"}));
    // With page 2 of 2 merged the page marks itself last, so the pull-up below sends nothing and
    // only toasts.
    EXPECT_TRUE(page->isLastPage());
    pullUp(*page->tableView());
    ASSERT_TRUE(settle(*page));
    EXPECT_EQ(server.requests(kListPath).size(), 3);
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("已到最后一页")));
}

// Four rewards are waiting (sum 4), and each successful claim lowers relationCont by one.
TEST_F(IntimacyViewControllerTest, ClaimsSendTheirFieldsAndUpdateTheRow) {
    // Group 1: one row with a relation and one red name to claim; group 2 two rows, nothing waiting.
    const QJsonArray groups{groupJson("1", {rowJson("r1", 1200, false, true, true, false),
                                            rowJson("r2", 250, true, false, false, false, "死党")}),
                            groupJson("2", {rowJson("r3", 5), rowJson("r4", 6)})};
    server.setReply(kListPath, LoopbackServer::Reply::json(listBody(groups, 4)));
    server.setReply(kUpdatePath, LoopbackServer::Reply::json(codeBody("000000")));
    server.setReply(
        kLevel2Path,
        LoopbackServer::Reply::json(codeBody(
            "000000", {{"presentTime", "2026-12-13 05:00:00"}, {"failureTime", "2026-12-14 05:00:00"}})));
    auto page = open();
    ASSERT_EQ(page->relationCont(), 4);

    // A relation with "&" in it arrives whole.
    page->claimRelation(row(*page, "r1"), QStringLiteral("猫&狗"));
    ASSERT_TRUE(settle(*page));
    // The update form carries every level flag of the row with the claimed one set: level_1 for
    // the relation claim, level_2 still 1 from the row, level_4 still 0.
    auto form = server.requests(kUpdatePath).last().form();
    EXPECT_EQ(form.value("roleId"), QStringLiteral("r1"));
    EXPECT_EQ(form.value("relation"), QStringLiteral("猫&狗"));
    EXPECT_EQ(form.value("level_1"), QStringLiteral("1"));
    EXPECT_EQ(form.value("level_2"), QStringLiteral("1"));
    EXPECT_EQ(form.value("level_4"), QStringLiteral("0"));
    EXPECT_TRUE(row(*page, "r1")->level_1);
    EXPECT_EQ(page->relationCont(), 3);
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("领取 [ 猫&狗 ] 关系成功")));

    // A red name of another role sends that role's own relation.
    page->claimRedName(row(*page, "r2"));
    // After the red-name claim relationCont is 2, though the test does not check it here; the
    // junior claim below brings it to 1.
    ASSERT_TRUE(settle(*page));
    form = server.requests(kUpdatePath).last().form();
    EXPECT_EQ(form.value("roleId"), QStringLiteral("r2"));
    EXPECT_EQ(form.value("relation"), QStringLiteral("死党"));
    EXPECT_EQ(form.value("level_4"), QStringLiteral("1"));
    EXPECT_TRUE(row(*page, "r2")->level_4);

    // The junior endorsement: the reply's times, the toast, then the auditor card.
    page->claimJunior(row(*page, "r2"));
    ASSERT_TRUE(settle(*page));
    // tempScore carries the row's totalScore of 250, not its totalTemp, which rowJson makes 260.
    form = server.requests(kLevel2Path).last().form();
    EXPECT_EQ(form.value("roleId"), QStringLiteral("r2"));
    EXPECT_EQ(form.value("tempScore"), QStringLiteral("250"));
    EXPECT_EQ(form.value("level_2"), QStringLiteral("1"));
    EXPECT_TRUE(row(*page, "r2")->level_2);
    // Claims can reorder the groups, so the group holding r2 is looked up instead of assuming
    // index 0.
    auto group = page->intimacysArray()[0]->rotalScores.contains(row(*page, "r2"))
                     ? page->intimacysArray()[0]
                     : page->intimacysArray()[1];
    // The group's prerogativeTime is taken from the reply's failureTime, not from its presentTime.
    EXPECT_EQ(group->prerogativeTime(), QStringLiteral("2026-12-14 05:00:00"));
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("领取初级带盐成功")));
    auto card = driver.findView(QStringLiteral("恭喜成为 “带盐人” ，现授予你"));
    ASSERT_TRUE(card);
    // Three successes from a sum of 4 leave 1.
    EXPECT_EQ(page->relationCont(), 1);
}

TEST_F(IntimacyViewControllerTest, ARefusalChangesNothingAndASecondConfirmSendsNothing) {
    server.setReply(kListPath, LoopbackServer::Reply::json(
                                   listBody({groupJson("1", {rowJson("r1", 1200, true, true, true)})}, 1)));
    // Code 100001 is a refusal: the flag stays unset and the count stays at 1.
    server.setReply(kUpdatePath, LoopbackServer::Reply::json(codeBody("100001")));
    auto page = open();
    page->claimRedName(row(*page, "r1"));
    ASSERT_TRUE(settle(*page));
    EXPECT_FALSE(row(*page, "r1")->level_4);
    EXPECT_EQ(page->relationCont(), 1);

    // Two confirms before the reply: one claim; the count stops at 0.
    server.setReply(kUpdatePath, LoopbackServer::Reply::json(codeBody("000000")));
    server.clearRequests();
    // Both confirms happen before any reply, so the claim still in flight must block the second
    // one.
    page->claimRedName(row(*page, "r1"));
    page->claimRedName(row(*page, "r1"));
    ASSERT_TRUE(settle(*page));
    EXPECT_EQ(server.requests(kUpdatePath).size(), 1);
    // Reaching 0 also hides the strip.
    EXPECT_EQ(page->relationCont(), 0);
    EXPECT_TRUE(page->tipLabel()->isHidden());
    // A further successful claim when the count is already 0 leaves it at 0 instead of going
    // negative.
    page->claimRelation(row(*page, "r1"), QStringLiteral("师徒"));
    ASSERT_TRUE(settle(*page));
    EXPECT_EQ(page->relationCont(), 0);
}

// Every claim is built the same way: a refusal or a cut connection leaves
// the row, the count and the toasts as they were, and the claim can be made again.
TEST_F(IntimacyViewControllerTest, EveryClaimSurvivesARefusalAndACutConnection) {
    using Flag = bool IntimacyModel::*;
    struct Claim {
        const char* what;
        QString path;
        Flag flag;
        std::function<void(IntimacyViewController&, const std::shared_ptr<IntimacyModel>&)> make;
    };
    // Each claim with the path it posts to and the flag a success would set: the relation and red
    // name share the update path, and junior and senior use their own level paths.
    const Claim claims[] = {
        {"relation", kUpdatePath, &IntimacyModel::level_1,
         [](IntimacyViewController& p, const std::shared_ptr<IntimacyModel>& r) {
             p.claimRelation(r, QStringLiteral("师徒"));
         }},
        {"red name", kUpdatePath, &IntimacyModel::level_4,
         [](IntimacyViewController& p, const std::shared_ptr<IntimacyModel>& r) { p.claimRedName(r); }},
        {"junior", kLevel2Path, &IntimacyModel::level_2,
         [](IntimacyViewController& p, const std::shared_ptr<IntimacyModel>& r) { p.claimJunior(r); }},
        {"senior", kLevel3Path, &IntimacyModel::level_3,
         [](IntimacyViewController& p, const std::shared_ptr<IntimacyModel>& r) { p.claimSenior(r); }},
    };
    // A refusal code and a closed connection, the two ways a claim fails in these tests.
    const struct {
        const char* what;
        LoopbackServer::Reply reply;
    } outcomes[] = {
        {"refused", LoopbackServer::Reply::json(codeBody("100001"))},
        {"cut", LoopbackServer::Reply::close()},
    };
    // Row r1 starts with every flag unset and three rewards waiting, so any change to the flag or
    // the count would show.
    server.setReply(kListPath,
                    LoopbackServer::Reply::json(listBody({groupJson("1", {rowJson("r1", 1200)})}, 3)));
    for (const auto& claim : claims) {
        for (const auto& outcome : outcomes) {
            SCOPED_TRACE(std::string(claim.what) + " " + outcome.what);
            // Set before open(), so the claim's path already has this outcome when the claim is
            // made.
            server.setReply(claim.path, outcome.reply);
            auto page = open();
            // Cleared after open() so only the claim's own requests are counted.
            server.clearRequests();
            driver.advance(2);  // earlier toasts gone
            claim.make(*page, row(*page, "r1"));
            ASSERT_TRUE(settle(*page));
            EXPECT_EQ(server.requests(claim.path).size(), 1);
            EXPECT_FALSE((*row(*page, "r1")).*claim.flag);
            EXPECT_EQ(page->relationCont(), 3);
            for (const QString& toast : windowToasts())
                EXPECT_FALSE(toast.contains(QStringLiteral("成功"))) << toast.toStdString();
            EXPECT_FALSE(driver.findView(QStringLiteral("恭喜成为 “带盐人” ，现授予你")));
            // Released: the same claim goes out again.
            claim.make(*page, row(*page, "r1"));
            ASSERT_TRUE(settle(*page));
            EXPECT_EQ(server.requests(claim.path).size(), 2);
        }
    }
}

// Expected start: the two groups named as waiting come first, the two-row waiting2 ahead of the
// one-row waiting, then big with two rows ahead of small with one.
TEST_F(IntimacyViewControllerTest, GroupsSortByWhatWaitsThenBySize) {
    const QJsonArray groups{groupJson("small", {rowJson("s1", 5)}),
                            groupJson("big", {rowJson("b1", 5), rowJson("b2", 6)}),
                            groupJson("waiting", {rowJson("w1", 30)}),
                            groupJson("waiting2", {rowJson("x1", 25), rowJson("x2", 3)})};
    // sum 2 is the count shown in the strip.
    server.setReply(kListPath, LoopbackServer::Reply::json(listBody(groups, 2)));
    server.setReply(kUpdatePath, LoopbackServer::Reply::json(codeBody("000000")));
    auto page = open();
    // The claim below takes w1's reward, after which its group no longer counts as waiting.
    EXPECT_EQ(order(*page), (QStringList{"waiting2", "waiting", "big", "small"}));
    // Its last reward claimed, a group goes below those still waiting and
    // below bigger ones; equals keep their order.
    page->claimRelation(row(*page, "w1"), QStringLiteral("挚友"));
    ASSERT_TRUE(settle(*page));
    EXPECT_EQ(order(*page), (QStringList{"waiting2", "big", "waiting", "small"}));
}

TEST_F(IntimacyViewControllerTest, RowsOpenTheirRoleAndTheRulesOpenAtTheTips) {
    // Only the first group arrives with expand set, so section 0 shows its two rows and section 1
    // none.
    QJsonObject open1 = groupJson("1", {rowJson("r1", 250), rowJson("r2", 30)});
    open1["expand"] = true;
    server.setReply(kListPath,
                    LoopbackServer::Reply::json(listBody({open1, groupJson("2", {rowJson("r3", 5)})}, 2)));
    auto page = open();
    UITableView& table = *page->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
    driver.advance(1);
    // saveTestImage returns the written path, so an empty result means the screenshot was not
    // saved.
    ASSERT_FALSE(saveTestImage(driver.screenshot(), "intimacy/open-group.png").isEmpty());
    auto cell =
        std::dynamic_pointer_cast<IntimacyTableViewCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(cell && cell->headerBlock);
    // The cell's header block opens that row's role screen, which the nav then has on top.
    cell->headerBlock();
    driver.advance(1);
    auto role = std::dynamic_pointer_cast<IntimacyRoleDouble>(nav->topViewController());
    ASSERT_TRUE(role);
    EXPECT_EQ(role->roleName, QStringLiteral("角色r1"));
    // Popped without animation; advance lets the page come back before the rules are opened.
    nav->popViewControllerAnimated(false);
    driver.advance(1);

    // The rules view is found by its title text once the driver has settled.
    page->tipButtonClick();
    driver.settle();
    auto tip = driver.findView(QStringLiteral("亲密值秘籍"));
    ASSERT_TRUE(tip);
    ASSERT_FALSE(saveTestImage(driver.screenshot(), "intimacy/rules.png").isEmpty());
}

TEST_F(IntimacyViewControllerTest, GroupsOpenAndCloseAloneAndAPullDownClosesAll) {
    const QJsonArray groups{groupJson("1", {rowJson("r1", 30), rowJson("r2", 25)}),
                            groupJson("2", {rowJson("r3", 5), rowJson("r4", 6), rowJson("r5", 7)})};
    server.setReply(kListPath, LoopbackServer::Reply::json(listBody(groups, 2)));
    auto page = open();
    UITableView& table = *page->tableView();
    auto header = [&](qint64 section) {
        return std::dynamic_pointer_cast<IntimacyHeaderView>(table.headerViewForSection(section));
    };
    ASSERT_TRUE(header(0) && header(1));
    // Opening group 2 leaves group 1 closed; opening group 1 next leaves group 2 open, so each
    // arrow toggles only its own section.
    header(1)->arrowButtonClick();
    driver.advance(0.5);  // the arrow turns, then the list reloads
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    header(0)->arrowButtonClick();
    driver.advance(0.5);  // the arrow turns, then the list reloads
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    header(1)->arrowButtonClick();
    driver.advance(0.5);  // the arrow turns, then the list reloads
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);

    // A pull-down reloads the list, and afterwards every group is closed again, whatever was open
    // before.
    pullDown(table);
    ASSERT_TRUE(settle(*page));
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
}
