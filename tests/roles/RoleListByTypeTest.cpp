/*
 * Tests the screen that lists the roles of one role type, against a loopback server that
 * RltPagedType scripts with paged role replies and with one-off queued replies that answer ahead
 * of the script. The fixture registers the roles types, puts a fake image source behind the shared
 * image loader, signs in user "u7" and opens the screen through the type registry. settle waits
 * until the top list's pull header has closed. The tests cover paging and the last-page toast,
 * failures and refusals, an empty type, subscribing against the saved home columns, following, the
 * login gate, cell texts and layout, and pixel checks on 2x renders and screenshots.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/RoleListByTypeViewController.h"
#include "roles/RolesRegistration.h"
#include "roles/cells/RoleDetailCell.h"
#include "roles/cells/RoleTypeCell.h"
#include "roles/views/RoleTypeHeaderView.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/RoleTypeCellInterface.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <optional>

namespace {

// Endpoint the screen asks for pages of roles. RltPagedType answers it.
const QString kRltPath = QStringLiteral("v163/roleType/getRoleListByType.htm");
// Follow endpoint. Only the follow test gives it a reply.
const QString kRltFollowPath = QStringLiteral("virtualrole/attentionVirtualRole.htm");
// Id the screen is opened with, and the id the reply's roleType carries. rltColumns with withOurs
// puts it at column 0.
const QString kRltTypeId = QStringLiteral("t5");

// Role n of the scripted type: every third without categories.
QJsonObject rltRoleJson(int n) {
    // Every field carries n. Role 1 therefore has attentionCount 101, which the follow test reads
    // as "101个粉丝".
    QJsonObject role{{"id", QStringLiteral("r%1").arg(n)},
                     {"rolename", QStringLiteral("角色%1").arg(n)},
                     {"photourl", QStringLiteral("http://img.test/role%1.png").arg(n)},
                     {"roleCount", n},
                     {"questionCount", 50 + n},
                     {"attentionCount", 100 + n},
                     {"attention", 0}};
    // Any n divisible by 3 gets no role_type_names. With three roles on a page, role 3 at row
    // index 2 hides its category button.
    if (n % 3 != 0) role.insert("role_type_names", QStringLiteral("动漫,热血"));
    return role;
}

// Success is code "000000" with an empty msg, and any other code gets a message. page.count holds
// the number of pages and page.size the roles per page, while page.num is fixed at 1.
QByteArray rltBody(const QJsonArray& data, qint64 size, qint64 pages, bool withType = true,
                   const QString& code = QStringLiteral("000000")) {
    QJsonObject body{{"sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "失败了"}}},
                     {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}},
                     {"data", data}};
    // Passing withType false leaves out roleType. This models a reply that does not name its type.
    if (withType)
        body.insert("roleType", QJsonObject{{"roleTypeId", kRltTypeId},
                                            {"roleTypeName", QStringLiteral("星海物语")},
                                            {"logo", QStringLiteral("http://img.test/type5.png")}});
    // Compact JSON, which is the exact body the server sends.
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// The type's pages of `pageSize` roles, `pages` in all; queued replies answer first.
class RltPagedType {
public:
    // server_ is initialised before state_ gets its default shared State, so state_ is ready when
    // the handler is installed in the body.
    RltPagedType(LoopbackServer& server) : server_(server) {
        // The lambda captures the shared_ptr by value. The state therefore lives as long as the
        // server keeps the handler.
        server_.setHandler(kRltPath, [state = state_](const LoopbackServer::Request& request) {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Queued replies are used first, oldest first, and each answers one request only.
            if (!state->queued.empty()) {
                auto reply = state->queued.front();
                state->queued.pop_front();
                return reply;
            }
            // The page comes from the form field str_num. A missing or non-numeric value gives 0,
            // which falls outside the range below and yields empty data.
            const qint64 page = request.form().value(QStringLiteral("str_num")).toLongLong();
            QJsonArray data;
            // Only pages 1..pages get roles. For example, pageSize 2 and page 3 give roles
            // (3-1)*2+1 = 5 and 6.
            if (page >= 1 && page <= state->pages)
                for (int i = 1; i <= state->pageSize; ++i)
                    data.append(rltRoleJson(int((page - 1) * state->pageSize + i)));
            // Even with empty data, the reply still reports the current page size, page count and
            // type.
            return LoopbackServer::Reply::json(rltBody(data, state->pageSize, state->pages, state->withType));
        });
    }
    // The new script applies to later requests only. Replies already queued still answer first.
    void setPages(int pageSize, int pages, bool withType = true) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->pageSize = pageSize;
        state_->pages = pages;
        state_->withType = withType;
    }
    void queue(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queued.push_back(reply);
    }
    // Pages of every request recorded since the last clearRequests, in order, including requests
    // answered from the queue.
    QStringList askedPages() const {
        QStringList pages;
        for (const auto& r : server_.requests(kRltPath)) pages << r.form().value(QStringLiteral("str_num"));
        return pages;
    }

private:
    // The mutex guards every field, because both the server handler and the test-side methods read
    // and write them. The defaults of 2 roles on each of 3 pages give 6 roles in all.
    struct State {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> queued;
        int pageSize = 2;
        int pages = 3;
        bool withType = true;
    };
    LoopbackServer& server_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Only direct subviews of the window that are TipLabels count as toasts. Their texts are collected
// in subview order.
QStringList rltToasts(const UIWindow& window) {
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

// Home columns get ids c0, c1 and so on. With withOurs, column 0 takes kRltTypeId, so the screen
// sees its own type as already subscribed.
QList<std::shared_ptr<RoleTypeModel>> rltColumns(int count, bool withOurs = false) {
    QList<std::shared_ptr<RoleTypeModel>> list;
    for (int i = 0; i < count; ++i) {
        auto type = std::make_shared<RoleTypeModel>();
        type->setId(withOurs && i == 0 ? kRltTypeId : QStringLiteral("c%1").arg(i));
        type->setName(QStringLiteral("栏目%1").arg(i));
        list << type;
    }
    return list;
}

// How many pixels of `rect` (in points, image at 2x) lie within `tolerance` of `colour`.
int rltCountNear(const QImage& image, const CGRect& rect, const QColor& colour, int tolerance = 12) {
    // Point coordinates are doubled into pixels. Rows and columns stop at the image's height and
    // width, and each channel must be within tolerance, so a tolerance of 0 means an exact match.
    int n = 0;
    for (int y = int(rect.minY() * 2); y < int(rect.maxY() * 2) && y < image.height(); ++y)
        for (int x = int(rect.minX() * 2); x < int(rect.maxX() * 2) && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// An 80x80 solid PNG, used as a reply from the fake image source.
QByteArray rltPng(const QColor& colour) {
    return solidPng(QSize(80, 80), colour);
}

// Fixture shared by every test below. Each test gets its own scripted type, fake image source and
// loader.
class RoleListByTypeTest : public ListScreenTest {
protected:
    // Types must be registered before open() asks TypeRegistry for the screen. The loader is made
    // shared before any cell loads an image, and the user is signed in so requests carry userId
    // u7.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerRolesTypes();
        ImageLoader::setShared(loader);
        HomeCacheTool::SaveOpenAuthenticState(true);
        signIn();
    }
    // The shared loader is cleared before the base teardown so that no later test reaches this
    // fixture's fake source.
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }
    // The saved account's userid is the value the first list request must send as userId.
    static void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }

    // The role type id is set through RoleListByTypeScreen before show, so the first load asks for
    // kRltTypeId. EXPECT is used instead of ASSERT because gtest's ASSERT cannot return a value,
    // so callers may receive null.
    std::shared_ptr<RoleListByTypeViewController> open() {
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("RoleListByTypeViewController"));
        auto* screen = dynamic_cast<RoleListByTypeScreen*>(made.get());
        EXPECT_NE(screen, nullptr);
        if (screen) screen->setRoleTypeId(kRltTypeId);
        auto list = std::dynamic_pointer_cast<RoleListByTypeViewController>(made);
        EXPECT_NE(list, nullptr);
        show(list);
        settle();
        return list;
    }
    // The list counts as loading while its pull header or footer is still open.
    bool loading(UITableView& table) const { return !pullsClosed(table); }
    // The top controller is looked up at each call. Once the navigation stack is cleared, the
    // condition holds at once. The result is settleWhen's, which tests assert on.
    bool settle() {
        auto list = std::dynamic_pointer_cast<RoleListByTypeViewController>(nav->topViewController());
        return settleWhen([&] { return (!list || !loading(*list->tableView())); });
    }
    // Returns zero when the table has no sections, as for an empty type.
    static qint64 rows(RoleListByTypeViewController& list) {
        UITableView& table = *list.tableView();
        return table.numberOfSections() ? table.numberOfRowsInSection(0) : 0;
    }
    // Returns null when there is no section, so a test can assert that a header is present.
    static std::shared_ptr<RoleTypeHeaderView> header(RoleListByTypeViewController& list) {
        UITableView& table = *list.tableView();
        if (!table.numberOfSections()) return nullptr;
        return std::dynamic_pointer_cast<RoleTypeHeaderView>(table.headerViewForSection(0));
    }
    std::shared_ptr<RoleDetailCell> cellAt(RoleListByTypeViewController& list, int row) {
        return std::dynamic_pointer_cast<RoleDetailCell>(
            list.tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
    }

    // Built with the fixture's server, so each test starts from the default script of 3 pages of 2
    // roles.
    RltPagedType type{server};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    // Images load from the in-memory fake source. SetUp installs this loader as the shared one.
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// Uses the default script of 2 roles on each of 3 pages.
TEST_F(RoleListByTypeTest, PagesReplaceAppendAndStopAtTheLastPage) {
    auto list = open();
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("作品详情")));
    ASSERT_EQ(rows(*list), 2);
    // The first recorded request is the load made by open().
    const auto form = server.requests(kRltPath).first().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("roleTypeId"), kRltTypeId);
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    ASSERT_TRUE(list->roleType());
    EXPECT_EQ(list->roleType()->id(), kRltTypeId);

    // Each pull-up asks for the next page and appends its 2 roles, so the row count goes 2, 4, 6.
    for (int expected : {4, 6}) {
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(rows(*list), expected);
    }
    EXPECT_EQ(list->roleList().last()->rolename(), QStringLiteral("角色6"));
    // Pages were asked in order, once each, from open() on.
    EXPECT_EQ(type.askedPages(), (QStringList{"1", "2", "3"}));

    // All three pages held: the pull-up only toasts, for two seconds.
    server.clearRequests();
    // With all pages held, no request is sent.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests(kRltPath).isEmpty());
    EXPECT_TRUE(rltToasts(*window).contains(QStringLiteral("已经到了最后一页")));
    EXPECT_EQ(rows(*list), 6);
    EXPECT_FALSE(loading(*list->tableView()));
    // Advancing 3 seconds outlasts the two-second toast.
    driver.advance(3);
    EXPECT_FALSE(rltToasts(*window).contains(QStringLiteral("已经到了最后一页")));

    // A later pull-down starts from page 1 and replaces the rows.
    pullDown(*list->tableView());
    ASSERT_TRUE(settle());
    // askedPages only counts requests made since the clearRequests above, so only page "1"
    // appears.
    EXPECT_EQ(type.askedPages(), (QStringList{"1"}));
    EXPECT_EQ(rows(*list), 2);
    EXPECT_EQ(list->roleList().first()->rolename(), QStringLiteral("角色1"));
}

// Each failure is queued once, so the first pull-up gets the failure and the retry gets scripted
// page 2.
TEST_F(RoleListByTypeTest, AFailedPageIsAskedAgainAndARefusalKeepsTheRows) {
    auto list = open();
    ASSERT_EQ(rows(*list), 2);
    // An error page is a load that failed, and the list says so; a lost or
    // refused reply passes in silence.
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
        QStringList toasts;
    } failures[] = {
        {"http 500", LoopbackServer::Reply::text("oops", 500), {LoadFailedNotice::text()}},
        {"cut connection", LoopbackServer::Reply::close(), {}},
        {"refused", LoopbackServer::Reply::json(rltBody({}, 2, 3, true, QStringLiteral("100001"))), {}},
    };
    // A failed page does not move the page count on, so both pull-ups ask for "2". The pull-down
    // at the end of each case brings the list back to 2 rows for the next case.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        type.queue(f.reply);
        server.clearRequests();
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        // A failure leaves the rows already shown.
        EXPECT_EQ(rows(*list), 2);
        // Only the HTTP 500 case shows the load-failed notice. The cut connection and the refused
        // code show no toast.
        EXPECT_EQ(rltToasts(*window), f.toasts);
        driver.advance(3);  // the toast runs out
        pullUp(*list->tableView());
        ASSERT_TRUE(settle());
        // Both the failed request and the retry asked for page 2, because clearRequests ran just
        // before this case.
        EXPECT_EQ(type.askedPages(), (QStringList{"2", "2"}));
        EXPECT_EQ(rows(*list), 4);
        pullDown(*list->tableView());
        ASSERT_TRUE(settle());
        ASSERT_EQ(rows(*list), 2);
    }
    // A refused or failed pull-down keeps what is shown.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // Here the queued failure answers a pull-down instead of a pull-up.
        type.queue(f.reply);
        pullDown(*list->tableView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(rows(*list), 2);
        // The header survives a failed reload.
        EXPECT_TRUE(header(*list));
    }
}

TEST_F(RoleListByTypeTest, AnEmptyTypeShowsNoSectionHeaderOrMessage) {
    // Zero pages means page 1 comes back with empty data, while the reply still names the type.
    type.setPages(2, 0);
    auto list = open();
    // No section means no header, so neither the subscribe button nor the type name is on screen.
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    EXPECT_FALSE(driver.findView(QStringLiteral("+订阅")));
    EXPECT_FALSE(driver.findView(QStringLiteral("星海物语")));
    EXPECT_TRUE(rltToasts(*window).isEmpty());
    // The type is still taken from the reply when there are no rows.
    ASSERT_TRUE(list->roleType());
}

TEST_F(RoleListByTypeTest, SubscriptionByTheHomeColumnsHeld) {
    // Copy of each selected-role-type notification the observer sees.
    struct Posted {
        std::shared_ptr<RoleTypeModel> object;
        QVariantMap userInfo;
    };
    // Each case fixes the number of saved home columns, whether one of them is this type, and
    // whether the reply names the type. It also gives the title at load, the toast on tap, whether
    // a notification is posted, and the title after the tap.
    const struct {
        const char* name;
        int columns;
        bool ours;      // the type is already a column
        bool withType;  // the reply names the type
        QString shownAtLoad;
        QString toast;
        bool posts;
        QString shownAfter;
    } cases[] = {
        {"already a column", 3, true, true, QStringLiteral("已订阅"), QStringLiteral("已经订阅"), false,
         QStringLiteral("已订阅")},
        {"11 columns", 11, false, true, QStringLiteral("+订阅"), QString(), true, QStringLiteral("已订阅")},
        {"12 columns", 12, false, true, QStringLiteral("+订阅"), QStringLiteral("最多订阅12个"), false,
         QStringLiteral("+订阅")},
        {"reply without its type", 2, false, false, QStringLiteral("+订阅"), QString(), false,
         QStringLiteral("+订阅")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Columns are saved before open(), so the screen judges subscription at load.
        HomeCacheTool::saveCategoryList(rltColumns(c.columns, c.ours));
        type.setPages(2, 1, c.withType);
        QList<Posted> posted;
        // The observer is tied to this Lifetime, which is local to each case.
        Lifetime observer;
        NotificationCenter::defaultCenter().addObserver(
            observer, QString(kSelectedRoleTypeNotification), [&](const Notification& note) {
                posted << Posted{note.object<RoleTypeModel>(), note.userInfo};
            });

        auto list = open();
        // The screen counts the type as followed only when it is already a saved column.
        EXPECT_EQ(list->attentioned(), c.ours);
        auto head = header(*list);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->attentionButton()->currentTitle(), c.shownAtLoad);
        driver.tapView(*head->attentionButton());
        // With 11 columns the tap subscribes. With 12 it refuses with the 12-column toast, and an
        // already held column only toasts "已经订阅".
        EXPECT_EQ(head->attentionButton()->currentTitle(), c.shownAfter);
        const QStringList toasts = rltToasts(*window);
        if (c.toast.isEmpty())
            EXPECT_TRUE(toasts.isEmpty()) << toasts.join(",").toStdString();
        else
            EXPECT_EQ(toasts, QStringList{c.toast});
        ASSERT_EQ(posted.size(), c.posts ? 1 : 0);
        if (c.posts) {
            // The posted object is the screen's own roleType, with action "add" for the home
            // category.
            EXPECT_EQ(posted[0].object, list->roleType());
            EXPECT_EQ(
                posted[0].userInfo,
                (QVariantMap{{kSelectedRoleTypeNotificationActionKey, QStringLiteral("add")},
                             {kSelectedRoleTypeNotificationCategoryKey, QStringLiteral("KCategoryHome")}}));
        }

        // A reload makes the header anew; a subscription made here stays shown.
        pullDown(*list->tableView());
        // A reload rebuilds the header. Its title must still match the state after the tap.
        ASSERT_TRUE(settle());
        head = header(*list);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->attentionButton()->currentTitle(), c.shownAfter);
        // After the reload, the flag holds if the type was a column already or the tap posted a
        // subscription.
        EXPECT_EQ(list->attentioned(), c.ours || c.posts);
        // Clearing the stack lets the next case's open() be the top controller. The 3-second
        // advance lets any toast expire so the next case starts with none.
        nav->setViewControllers({}, false);
        driver.advance(3);
    }
}

TEST_F(RoleListByTypeTest, FollowFlipsTheButtonAndKeepsTheFanCount) {
    // Every follow or unfollow request gets the same success reply.
    server.setReply(kRltFollowPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":"ok"},"popup":false})"));
    auto list = open();
    auto cell = cellAt(*list, 0);
    ASSERT_NE(cell, nullptr);
    const QString fans = cell->fansCountLabel()->attributedText()->string();
    // Role 1's attentionCount of 101 gives this text.
    EXPECT_EQ(fans, QStringLiteral("101个粉丝"));
    EXPECT_EQ(cell->attentionButton()->currentTitle(), QStringLiteral("+关注"));

    // Clearing here means only the taps below are counted.
    server.clearRequests();
    // The steps alternate, and each sends the new state: follow, unfollow, follow, unfollow.
    const struct {
        const char* state;
        QString title;
    } steps[] = {{"true", QStringLiteral("已关注")},
                 {"false", QStringLiteral("+关注")},
                 {"true", QStringLiteral("已关注")},
                 {"false", QStringLiteral("+关注")}};
    for (const auto& step : steps) {
        driver.tapView(*cell->attentionButton());
        // Waits until the button shows this step's title before the next tap.
        EXPECT_TRUE(settleNetworkUntil(
            server, [&] { return cell->attentionButton()->currentTitle() == step.title; }));
        // Following and unfollowing never change the fan count text.
        EXPECT_EQ(cell->fansCountLabel()->attributedText()->string(), fans);
    }
    const auto follows = server.requests(kRltFollowPath);
    ASSERT_EQ(follows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(follows[i].form().value("virtualroleid"), QStringLiteral("r1"));
        EXPECT_EQ(follows[i].form().value("state"), QString::fromLatin1(steps[i].state));
    }
    // Following never reloads the role list.
    EXPECT_TRUE(server.requests(kRltPath).isEmpty());
}

TEST_F(RoleListByTypeTest, SignedOutFollowGoesThroughTheLoginGate) {
    auto list = open();
    // Signing out after the load leaves the rows shown but no account.
    UserAccountTool::saveUserAccount(nullptr);
    auto cell = cellAt(*list, 0);
    ASSERT_NE(cell, nullptr);
    server.clearRequests();
    driver.tapView(*cell->attentionButton());
    // One second lets the login screen be presented.
    driver.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController()));
    // No follow request is sent without an account, and the button keeps its title.
    EXPECT_TRUE(server.requests(kRltFollowPath).isEmpty());
    EXPECT_EQ(cell->attentionButton()->currentTitle(), QStringLiteral("+关注"));
}

TEST_F(RoleListByTypeTest, RowTextsAndTheCategoryButton) {
    const struct {
        qint64 roleCount;
        QString topics;
    } counts[] = {
        {3, QStringLiteral("3个话题")}, {0, QStringLiteral("77个话题")}, {-1, QStringLiteral("77个话题")}};
    // A positive roleCount gives the topic count. A roleCount of 0 or -1 falls back to
    // questionCount, giving 77.
    for (const auto& c : counts) {
        RoleModel role;
        role.roleCount = c.roleCount;
        role.questionCount = 77;
        EXPECT_EQ(RoleDetailCell::topicCountText(role).string(), c.topics) << c.roleCount;
    }

    // Exactly the four digits are red, the rest light grey, all system 12.
    RoleModel big;
    big.attentionCount = 1234;
    const auto fans = RoleDetailCell::fansCountText(big);
    ASSERT_EQ(fans.string(), QStringLiteral("1234个粉丝"));
    // Indices 0 to 3 are the digits of 1234 and must be red. Every character must be size 12.
    for (qsizetype i = 0; i < fans.string().size(); ++i) {
        const auto attributes = fans.attributesAtIndex(i);
        EXPECT_EQ(*attributes.foregroundColor, i < 4 ? UIColor::systemRedColor() : UIColor::lightGrayColor())
            << i;
        EXPECT_DOUBLE_EQ(attributes.font->pointSize(), 12) << i;
    }

    // A cell from a standalone table, sized to the list's row height.
    auto cell = RoleDetailCell::cellWithTableView(*UITableView::create(CGRect(0, 0, 375, 600)));
    cell->setFrame(CGRect(0, 0, 375, RoleDetailCell::kRowHeight));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    const struct {
        const char* name;
        std::optional<QString> categories;
        bool shown;
    } categoryCases[] = {{"absent", std::nullopt, false},
                         {"empty", QString(""), false},
                         {"named", QStringLiteral("动漫"), true}};
    for (const auto& c : categoryCases) {
        SCOPED_TRACE(c.name);
        auto role = std::make_shared<RoleModel>();
        role->setRolename(QStringLiteral("星野小葵"));
        role->attention = 1;
        // The "absent" case leaves role_type_names unset, while "empty" sets it to an empty
        // string. Both hide the button.
        if (c.categories) role->role_type_names = *c.categories;
        cell->setRole(role);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->categoryButton()->isHidden(), !c.shown);
        // attention 1 always shows "已关注", whatever the categories.
        EXPECT_EQ(cell->attentionButton()->currentTitle(), QStringLiteral("已关注"));
        if (!c.shown) continue;
        UIButton& button = *cell->categoryButton();
        EXPECT_EQ(button.currentTitle(), QStringLiteral("动漫"));
        EXPECT_EQ(button.currentTitleColor(), palette::linkBlue());
        EXPECT_EQ(button.layer()->borderColor(), palette::linkBlue());
        EXPECT_DOUBLE_EQ(button.layer()->borderWidth(), 1);
        // A corner radius of half the height makes a pill-shaped button, placed right of the role
        // name.
        EXPECT_DOUBLE_EQ(button.layer()->cornerRadius(), button.frame().height() / 2);
        EXPECT_GT(button.frame().minX(), cell->roleNameLabel()->frame().maxX());
    }
}

TEST_F(RoleListByTypeTest, RoleTypeCellRingsTheChosenLogo) {
    // The resource "RoleTypeCell" is the row the all-categories list looks for.
    auto views = UINib::loadNibNamed(QStringLiteral("RoleTypeCell"));
    // The nib's last view must implement the interface the all-categories list uses.
    ASSERT_FALSE(views.empty());
    EXPECT_TRUE(dynamic_cast<RoleTypeCellInterface*>(views.back().get()));

    const QString logoUrl = QStringLiteral("http://img.test/type-logo.png");
    // A blue logo, so the centre-pixel check can tell a loaded logo from the placeholder.
    source->setReply(logoUrl, rltPng(QColor(40, 90, 200)));
    const struct {
        const char* name;
        bool selected;
        QString logo;
        bool ringed;
        CGFloat fontSize;
        UIColor colour;
    } cases[] = {
        {"selected, loaded", true, logoUrl, true, 20, palette::accent()},
        {"selected, failed load", true, QStringLiteral("http://img.test/missing.png"), true, 20,
         palette::accent()},
        {"unselected", false, logoUrl, false, 17, palette::text()},
    };
    // The missing URL fails with a 404 error, so that cell keeps its placeholder.
    source->setReply(QStringLiteral("http://img.test/missing.png"),
                     Result<QByteArray>(Error(QStringLiteral("test"), 404, QStringLiteral("gone"))));
    auto table = UITableView::create(CGRect(0, 0, 375, 600));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cell for each case from the same table.
        auto cell = RoleTypeCell::CellWithTableView(*table);
        cell->setFrame(CGRect(0, 0, 375, 60));
        auto roleType = std::make_shared<RoleTypeModel>();
        roleType->setName(QStringLiteral("星海物语"));
        roleType->logo = c.logo;
        roleType->selected = c.selected;
        cell->setRoleType(roleType);
        // 0.1 seconds lets the fake image load finish.
        driver.advance(0.1);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
        EXPECT_EQ(cell->roleNameLabel()->text(), QStringLiteral("星海物语"));
        EXPECT_DOUBLE_EQ(cell->roleNameLabel()->font().pointSize(), c.fontSize);
        EXPECT_EQ(cell->roleNameLabel()->textColor(), c.colour);
        // The ring follows selection only, with or without a loaded logo.
        EXPECT_EQ(cell->logoRinged(), c.ringed);

        // Rendered at scale 2 to match rltCountNear's point-to-pixel doubling.
        const QImage image = view_snapshot::render(*cell, 2);
        // The file name records the case for inspection.
        saveTestImage(image,
                      QStringLiteral("role_type_cell_%1.png")
                          .arg(c.selected ? (c.ringed && c.logo == logoUrl ? "selected" : "selected_failed")
                                          : "unselected"));
        const CGRect logo = cell->roleHeaderImageView()->frame();
        // The ring: accent pixels just inside the logo's top edge, none when unselected.
        const CGRect ringTop(logo.midX() - 8, logo.minY(), 16, 2);
        // ringTop covers 16 by 2 points, which is 32 by 4 = 128 pixels. More than 10 of them must
        // be the exact accent.
        if (c.ringed) {
            // The accent itself, not a red next to it.
            EXPECT_GT(rltCountNear(image, ringTop, palette::accent().toQColor(), 0), 10);
            EXPECT_EQ(widget_pixels::accentNeighbours(image, ringTop), 0);
        } else {
            // Even with a loose tolerance of 30, no accent-like pixel may appear when the cell is
            // unselected.
            EXPECT_EQ(rltCountNear(image, ringTop, palette::accent().toQColor(), 30), 0);
        }
        const QColor centre = image.pixelColor(int(logo.midX() * 2), int(logo.midY() * 2));
        // A loaded logo puts the blue near 200 and the red near 40 at the centre, within a
        // combined distance of 20.
        if (c.logo == logoUrl)
            EXPECT_LT(std::abs(centre.blue() - 200) + std::abs(centre.red() - 40), 20) << "the loaded logo";
        else
            EXPECT_NE(centre, QColor(40, 90, 200)) << "the placeholder";
    }
}

TEST_F(RoleListByTypeTest, RendersTheHeaderAndRows) {
    // One page of three roles. Photo reds are 60*n, giving 60, 120 and 180, so rows can be told
    // apart.
    type.setPages(3, 1);
    for (int n = 1; n <= 3; ++n)
        source->setReply(QStringLiteral("http://img.test/role%1.png").arg(n),
                         rltPng(QColor(60 * n, 120, 90)));
    // The type logo is golden so it can be found in the header.
    source->setReply(QStringLiteral("http://img.test/type5.png"), rltPng(QColor(250, 190, 40)));
    auto list = open();
    ASSERT_EQ(rows(*list), 3);
    driver.advance(1);  // the pull header has closed and the pictures are in
    auto head = header(*list);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->roleTypeNameLabel()->text(), QStringLiteral("星海物语"));
    // The header spans the table's width at the controller's fixed header height.
    EXPECT_EQ(head->frame().width(), list->tableView()->bounds().width());
    EXPECT_EQ(head->frame().height(), RoleListByTypeViewController::kHeaderHeight);
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("role_list_by_type.png")));
    const QImage shot = driver.screenshot();

    // The header's grey band, its golden logo, and "+订阅" in the accent.
    const CGRect headRect = head->convertRectToView(head->bounds(), nullptr);
    // Rects are converted to window coordinates to match the screenshot.
    const CGRect logo =
        head->roleTypeImageView()->convertRectToView(head->roleTypeImageView()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(logo.width(), 55);
    EXPECT_DOUBLE_EQ(logo.minX(), 10);
    // A 60 by 4 point strip, 70 points in and 8 points above the header's bottom, is 480 pixels.
    // More than 100 must be exactly the grey band.
    EXPECT_GT(rltCountNear(shot, CGRect(headRect.minX() + 70, headRect.maxY() - 8, 60, 4),
                           palette::newsGround().toQColor(), 0),
              100);
    // The logo is 55 by 55 points, which is 4 pixels for each point squared. The threshold is 80%
    // of 12100, that is 9680 golden pixels.
    EXPECT_GT(rltCountNear(shot, logo, QColor(250, 190, 40), 20), 55 * 55 * 4 * 8 / 10);
    const UIButton& subscribe = *head->attentionButton();
    EXPECT_GT(rltCountNear(shot, subscribe.convertRectToView(subscribe.bounds(), nullptr),
                           palette::accent().toQColor(), 40),
              20);
    EXPECT_EQ(widget_pixels::accentNeighbours(shot, subscribe.convertRectToView(subscribe.bounds(), nullptr)),
              0)
        << "the accent, not a red next to it";
    // The subscribe button ends 10 points before the header's right edge.
    EXPECT_DOUBLE_EQ(headRect.maxX() - subscribe.convertRectToView(subscribe.bounds(), nullptr).maxX(), 10);

    // Rows: the third has no category button; every photo is round and loaded.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto cell = cellAt(*list, row);
        ASSERT_TRUE(cell);
        // Row 2 is role 3, which has no categories.
        EXPECT_EQ(cell->categoryButton()->isHidden(), row == 2);
        EXPECT_TRUE(driver.isVisible(*cell->attentionButton()));
        const CGRect photo =
            cell->roleHeaderImageView()->convertRectToView(cell->roleHeaderImageView()->bounds(), nullptr);
        EXPECT_DOUBLE_EQ(photo.minX(), 15);
        // A 10 by 10 point square at the photo's centre is 400 pixels, and more than 300 must
        // match the row's colour.
        EXPECT_GT(rltCountNear(shot, CGRect(photo.midX() - 5, photo.midY() - 5, 10, 10),
                               QColor(60 * (row + 1), 120, 90), 20),
                  300);
        // None of the photo colour in the top-left 3 by 3 points shows the corners are clipped
        // round.
        EXPECT_EQ(
            rltCountNear(shot, CGRect(photo.minX(), photo.minY(), 3, 3), QColor(60 * (row + 1), 120, 90), 20),
            0)
            << "the corner is cut";
    }
    EXPECT_TRUE(driver.findView(QStringLiteral("角色3")));

    // The list sets no photo block, so a photo tap does nothing; a block set runs with its row.
    auto first = cellAt(*list, 0);
    // With no block set, tapping the photo leaves the list on top.
    driver.tapView(*first->roleHeaderImageView());
    EXPECT_EQ(nav->topViewController(), list);
    QList<RoleDetailCell*> tapped;
    first->setTapHeaderBlock([&](RoleDetailCell& row) { tapped << &row; });
    driver.tapView(*first->roleHeaderImageView());
    EXPECT_EQ(tapped, QList<RoleDetailCell*>{first.get()});

    // The subscribed header.
    HomeCacheTool::saveCategoryList(rltColumns(1));
    // One saved column that is not this type leaves room, so the tap subscribes.
    driver.tapView(subscribe);
    EXPECT_EQ(subscribe.currentTitle(), QStringLiteral("已订阅"));
    // Settling lets the title change render before the screenshot.
    driver.settle();
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("role_list_by_type_subscribed.png")));
    const QImage after = driver.screenshot();
    // Once subscribed, the button shows no accent and is drawn in muted text instead.
    EXPECT_EQ(rltCountNear(after, subscribe.convertRectToView(subscribe.bounds(), nullptr),
                           palette::accent().toQColor(), 40),
              0);
    EXPECT_GT(rltCountNear(after, subscribe.convertRectToView(subscribe.bounds(), nullptr),
                           palette::mutedText().toQColor(), 0),
              20);
}
