/*
 * Drives the older virtual-role page, VirtualRoleInfoViewControllerBack, against a loopback server
 * that answers the role, follow, impression and sign-in paths. Replies are built as JSON envelopes
 * from a few helpers. The fixture signs in a fixed account, swaps in a fake image source, and
 * registers a search-screen double whose calls land in a shared log. Each test opens the page
 * through open(), which sets the role reply, pushes a freshly created page and settles the
 * network. It then taps controls through the UI driver and checks request forms, the page's model,
 * titles, header heights, toasts and rendered pixels.
 */
#include "api/records/ImpressionModel.h"
#include "api/records/UserModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "roles/RolesRegistration.h"
#include "roles/earlier/VirtualRoleInfoViewControllerBack.h"
#include "roles/earlier/views/CategoryHeaderView.h"
#include "roles/earlier/views/DescriptionHeaderView.h"
#include "roles/earlier/views/ImpressionHeaderView.h"
#include "roles/earlier/views/ImpressionTagButton.h"
#include "roles/earlier/views/ImpressionTagView.h"
#include "roles/earlier/views/SignButton.h"
#include "roles/earlier/views/TopInfoViewHeaderView.h"
#include "roles/views/VirtualDescriptionView.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/SearchResultScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/ExtensionUILabel.h"

namespace {

// Each path gets its own reply on the loopback server, and tests read back the form fields sent to
// it.
const QString kVrbRolePath = QStringLiteral("v159/virtualrole/getVirtualRoleInfo.htm");
const QString kVrbFollowPath = QStringLiteral("virtualrole/attentionVirtualRole.htm");
const QString kVrbSavePath = QStringLiteral("impression/save.htm");
const QString kVrbListPath = QStringLiteral("impression/list.htm");
const QString kVrbSupportPath = QStringLiteral("impression/support.htm");
const QString kVrbSignPath = QStringLiteral("honor/sign.htm");
// The tests use this success envelope without data as an accepted reply, and the refused one, with
// another code and a message, as a server refusal.
const QByteArray kVrbOk = R"({"sysResp":{"code":"000000","msg":""}})";
const QByteArray kVrbRefused = R"({"sysResp":{"code":"100001","msg":"失败"}})";

// For example, vrbChips(2, 3, "s") gives ids "s0" and "s1", each with supportCount 3. A distinct
// prefix per case keeps ids apart in the supported-impress store, which outlives a page.
QJsonArray vrbChips(int count, qint64 support = 3, const QString& idPrefix = QStringLiteral("b")) {
    QJsonArray chips;
    for (int i = 0; i < count; ++i)
        chips.append(QJsonObject{{"id", idPrefix + QString::number(i)},
                                 {"name", QStringLiteral("温柔又可靠的大哥哥%1").arg(i)},
                                 {"supportCount", support}});
    return chips;
}

// Compact output matters: later tests textually replace the exact substring "\"data\":{}" to put
// an array in the data field.
QByteArray vrbReply(const QJsonObject& data) {
    return QJsonDocument(
               QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// The role is always id r9. signNum feeds sign_num, signedIn feeds sign_state, following feeds
// state, and composed feeds honor_acquire.
QJsonObject vrbRole(const QJsonArray& chips, int signNum = 2, bool signedIn = false, bool following = false,
                    bool composed = true) {
    return QJsonObject{{"id", "r9"},
                       {"rolename", QStringLiteral("白夜")},
                       {"name", QStringLiteral("动漫")},
                       {"introduction", QStringLiteral("冷面热心的剑士。")},
                       {"sign_num", signNum},
                       {"sign_state", signedIn},
                       {"state", following},
                       {"honor_acquire", composed},
                       {"impression_labels", chips}};
}

// A function-local static lets the double's calls be read back after the page created it; SetUp
// clears it for each test.
QStringList& vrbLog() {
    static QStringList log;
    return log;
}

// Stands in for the search screen, recording the role name it is given instead of doing a search.
class VrbSearchDouble : public BaseViewController, public SearchResultScreen {
public:
    static std::shared_ptr<VrbSearchDouble> create() {
        return std::shared_ptr<VrbSearchDouble>(new VrbSearchDouble());
    }
    void setRoleName(const QString& roleName) override {
        vrbLog() << QStringLiteral("search %1").arg(roleName);
    }

protected:
    // The protected constructor leaves create() as the only way to make one.
    VrbSearchDouble() = default;
};

class OlderRolePageTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerRolesTypes();
        // This file's double, also after another suite registered its own.
        registerType<VrbSearchDouble, BaseViewController>("SearchResultViewController", "BaseViewController");
        vrbLog().clear();
        // Images come from the fake source while a test runs; TearDown clears the shared loader
        // again.
        ImageLoader::setShared(loader);
        HomeCacheTool::SaveOpenAuthenticState(true);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->qq_key = QStringLiteral("k7");
        // Account u7 with key k7 is what the sign-in and save requests are expected to carry.
        UserAccountTool::saveUserAccount(me);
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // The role reply is set before the page exists so its first load gets it. The stack is reset
    // to a plain root before the push, so each open starts from a fresh stack.
    std::shared_ptr<VirtualRoleInfoViewControllerBack> open(const LoopbackServer::Reply& role) {
        server.setReply(kVrbRolePath, role);
        auto page = TypeRegistry::create<VirtualRoleInfoViewControllerBack>(
            QStringLiteral("VirtualRoleInfoViewControllerBack"));
        EXPECT_TRUE(page);
        page->setVirtualRoleId(QStringLiteral("r9"));
        page->setVirtualRoleName(QStringLiteral("小白"));
        nav->setViewControllers({BaseViewController::create()}, false);
        driver.settle();
        nav->pushViewController(page, false);
        // After the push, the role load's round trip must finish before the test inspects the
        // page.
        settle();
        return page;
    }
    std::shared_ptr<VirtualRoleInfoViewControllerBack> open(const QJsonObject& role) {
        return open(LoopbackServer::Reply::json(vrbReply(role)));
    }
    bool settle() {
        // The clock stands still while replies are on their way.
        const bool ok = settleNetwork(server);
        // After the network settles, 0.3 s of virtual time passes so layout and short animations
        // run.
        driver.advance(0.3);
        return ok;
    }
    // Toasts are found as TipLabel subviews of the key window, including ones already fading.
    static QStringList toasts() {
        QStringList texts;
        if (auto window = UIWindow::keyWindow())
            for (const auto& view : window->subviews())
                if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    // Toasts not yet fading out.
    static int steadyToasts() {
        int count = 0;
        if (auto window = UIWindow::keyWindow())
            for (const auto& view : window->subviews())
                if (auto* tip = dynamic_cast<TipLabel*>(view.get())) count += tip->alpha() > 0 ? 1 : 0;
        return count;
    }
    static CGFloat heightOf(VirtualRoleInfoViewControllerBack& page, qint64 section) {
        // A header height the delegate leaves unset reads as -1, so it is not confused with a real
        // 0.
        return page.heightForHeaderInSection(*page.tableView(), section).value_or(-1);
    }
    static QString followTitle(VirtualRoleInfoViewControllerBack& page) {
        return page.attentionButton()->titleForState(UIControlState::normal);
    }

    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(OlderRolePageTest, EmptyTextsShowTheirDefaultsBeforeAndAfterALoad) {
    // With no tags, an empty category name and no introduction key, the load succeeds but leaves
    // every text to its default.
    QJsonObject bare = vrbRole({});
    bare.insert("name", "");
    bare.remove("introduction");
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
    } cases[] = {
        {"refused load", LoopbackServer::Reply::json(kVrbRefused)},
        {"empty texts", LoopbackServer::Reply::json(vrbReply(bare))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused load and a load with empty texts must both leave the default category,
        // description, follow title and bottom text, with the table's four sections.
        auto page = open(c.reply);
        EXPECT_EQ(page->categoryView()->categoryLabel()->text(), QStringLiteral("其他"));
        EXPECT_EQ(page->descView()->descLabel()->text(), QStringLiteral("正在完善中..."));
        EXPECT_TRUE(page->impressionView()->impressionDataList().isEmpty());
        EXPECT_EQ(followTitle(*page), QStringLiteral("+关注"));
        EXPECT_EQ(page->bottomLabel()->text(), QStringLiteral("查看【小白】的话题"));
        EXPECT_EQ(page->tableView()->numberOfSections(), 4);
    }
    // Following is true here, so the follow button shows its unfollow title rather than the
    // default one.
    auto page = open(vrbRole(vrbChips(1), 2, false, true));
    EXPECT_EQ(page->categoryView()->categoryLabel()->text(), QStringLiteral("动漫"));
    EXPECT_EQ(page->descView()->descLabel()->text(), QStringLiteral("冷面热心的剑士。"));
    EXPECT_EQ(followTitle(*page), QStringLiteral("取消关注"));
}

TEST_F(OlderRolePageTest, HeaderHeightsFollowTheTextsAndTheExpansion) {
    QJsonObject role = vrbRole(vrbChips(6));
    auto page = open(role);
    // Section 0 uses the top header's fixed height and section 4 has none, while sections 2 and 3
    // depend on their text.
    EXPECT_EQ(heightOf(*page, 0), TopInfoViewHeaderView::kHeight);
    EXPECT_EQ(heightOf(*page, 4), 0);
    const CGFloat category = heightOf(*page, 2);
    const CGFloat introduction = heightOf(*page, 3);
    // 20 above, one line, 20 to the band, the band.
    EXPECT_GT(category, 20 + 14 + 20 + 10);
    EXPECT_LT(category, 20 + 2 * 20 + 20 + 10);

    QString longText;
    // Twelve repeats make the introduction wrap to many lines, so its header must grow by more
    // than 100 points.
    for (int i = 0; i < 12; ++i) longText += QStringLiteral("她总在黄昏时分独自练剑，从不向人提起过去。");
    role.insert("introduction", longText);
    role.insert("name", QStringLiteral("动漫·游戏·轻小说·改编·原创·同人·广播剧·舞台剧"));
    page = open(role);
    EXPECT_GT(heightOf(*page, 2), category);
    EXPECT_GT(heightOf(*page, 3), introduction + 100);
    const CGFloat wrapped = page->descView()->descLabel()->preferredMaxLayoutWidth();
    // The description wraps at its label's width less 40.
    EXPECT_DOUBLE_EQ(wrapped, page->descView()->descLabel()->frame().width() - 40);

    const CGFloat collapsed = heightOf(*page, 1);
    auto* more = page->impressionView()->tagView()->moreButton();
    ASSERT_TRUE(more);
    // Tapping the more button expands the tag view, and the impressions header must then grow by
    // more than 30 points.
    driver.tapView(*more);
    driver.settle();
    EXPECT_GT(heightOf(*page, 1), collapsed + 30);
    // The page hands the expansion block on again with the header.
    page->impressionView()->expandBlock = nullptr;
    // Asking for the header view again is what must restore the cleared block.
    page->viewForHeaderInSection(*page->tableView(), 1);
    EXPECT_TRUE(page->impressionView()->expandBlock);
}

TEST_F(OlderRolePageTest, SupportIsKeptOnlyAfterTheServerTookIt) {
    const struct {
        const char* name;
        QString ids;  // each case's own tags
        bool supportedBefore;
        QByteArray reply;
        bool sent;
        qint64 countAfter;
        bool stored;
        QString toast;
    } cases[] = {
        {"already supported", "s", true, {}, false, 3, true, QStringLiteral("已经添加过印象了")},
        {"refused", "r", false, kVrbRefused, true, 3, false, {}},
        {"accepted", "a", false, kVrbOk, true, 4, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second tag, index 1, has id prefix plus "1", since vrbChips numbers from 0.
        const QString id = c.ids + QStringLiteral("1");
        if (c.supportedBefore) HomeCacheTool::saveSupportedImpress(id);
        auto page = open(vrbRole(vrbChips(2, 3, c.ids)));
        // Requests from the page load are dropped so only what the tap sends is counted.
        server.clearRequests();
        // The already-supported case sets no reply, because no support request is expected.
        if (!c.reply.isEmpty()) server.setReply(kVrbSupportPath, LoopbackServer::Reply::json(c.reply));
        driver.tapView(*page->impressionView()->tagView()->buttonList().at(1));
        settle();
        const auto sent = server.requests(kVrbSupportPath);
        ASSERT_EQ(sent.size(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(sent.first().form().value("id"), id);
        }
        EXPECT_EQ(page->virtualInfo()->impression_labels.at(1)->supportCount, c.countAfter);
        EXPECT_EQ(HomeCacheTool::supportedImpresses().contains(id), c.stored);
        const auto& tag = *page->impressionView()->tagView()->dataSource().at(1);
        // The grey text background, white at 155/255, must show exactly on tags the store holds as
        // supported.
        EXPECT_EQ(tag.textBackgroundColor == UIColor::colorWithWhite(155 / 255.0), c.stored);
        EXPECT_EQ(tag.number, c.countAfter);
        EXPECT_EQ(toasts().contains(c.toast), !c.toast.isEmpty());
        // A second of virtual time passes before the next case opens a new page.
        driver.advance(1);
    }
}

TEST_F(OlderRolePageTest, AddingAndListingImpressions) {
    // Without the composed badge: the opener's name, for half a second.
    auto page = open(vrbRole(vrbChips(1), 2, false, false, false));
    driver.tapView(*page->impressionView()->impressionButton());
    // Without the badge, the tap shows a toast naming the role by the opener's name and opens no
    // alert.
    EXPECT_TRUE(toasts().contains(QStringLiteral("需要合成【小白】的徽章\n才能添加印象")));
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    driver.advance(0.45);
    // The toast is still steady at 0.45 s and has started fading by 0.55 s.
    EXPECT_EQ(steadyToasts(), 1);
    driver.advance(0.1);
    EXPECT_EQ(steadyToasts(), 0);
    driver.advance(1);

    page = open(vrbRole(vrbChips(1)));
    // The save reply's data becomes an array holding one new tag, made by replacing the empty data
    // object in the compact envelope.
    server.setReply(kVrbSavePath, LoopbackServer::Reply::json(vrbReply(QJsonObject())
                                                                  .replace("\"data\":{}",
                                                                           "\"data\":[{\"id\":\"n1\","
                                                                           "\"name\":\"傲娇\","
                                                                           "\"supportCount\":0}]")));
    driver.tapView(*page->impressionView()->impressionButton());
    auto alerts = UIAlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->textFieldAtIndex(0)->placeholder(), QStringLiteral("请输入印象名称"));
    alerts[0]->textFieldAtIndex(0)->setText(QStringLiteral("傲娇"));
    // Confirming the alert sends the typed name; createBy must be the signed-in user's id.
    driver.tap(QStringLiteral("确认"));
    settle();
    ASSERT_EQ(server.requests(kVrbSavePath).size(), 1);
    EXPECT_EQ(server.requests(kVrbSavePath).first().form().value("createBy"), QStringLiteral("u7"));
    EXPECT_EQ(page->impressionView()->impressionDataList().size(), 1);
    // The returned tag replaces the page's tags and is drawn on screen.
    EXPECT_EQ(page->impressionView()->tagView()->dataSource().at(0)->text, QStringLiteral("傲娇"));
    EXPECT_TRUE(driver.findView(QStringLiteral("傲娇")));

    // A refusal with a message toasts it for a second and a half.
    server.setReply(kVrbSavePath,
                    LoopbackServer::Reply::json(
                        R"({"sysResp":{"code":"100001","msg":"该印象已存在"},"msg":"该印象已存在"})"));
    page->saveImpressionWithName(QStringLiteral("傲娇"));
    settle();
    EXPECT_TRUE(toasts().contains(QStringLiteral("该印象已存在")));
    // settle() let 0.3 s and the reply's round trip pass already.
    driver.advance(0.8);
    // Steady 0.8 s after settling, faded 0.5 s later: the toast lasts about a second and a half.
    EXPECT_EQ(steadyToasts(), 1);
    driver.advance(0.5);
    EXPECT_EQ(steadyToasts(), 0);

    // The list alone, only when asked: the role id and nothing else.
    EXPECT_TRUE(server.requests(kVrbListPath).isEmpty());
    server.setReply(
        kVrbListPath,
        LoopbackServer::Reply::json(
            vrbReply(QJsonObject())
                .replace("\"data\":{}",
                         QJsonDocument(vrbChips(3)).toJson(QJsonDocument::Compact).prepend("\"data\":"))));
    page->getImpressionList();
    settle();
    const auto sent = server.requests(kVrbListPath);
    ASSERT_EQ(sent.size(), 1);
    // The list request carries only toUser, the role id, and leaves name and createBy empty.
    EXPECT_EQ(sent.first().form().value("toUser"), QStringLiteral("r9"));
    EXPECT_TRUE(sent.first().form().value("name").isEmpty());
    EXPECT_TRUE(sent.first().form().value("createBy").isEmpty());
    // The three listed tags replace the one the page loaded with, in the model and in the view.
    EXPECT_EQ(page->virtualInfo()->impression_labels.size(), 3);
    EXPECT_EQ(page->impressionView()->impressionDataList().size(), 3);
}

TEST_F(OlderRolePageTest, TheRingSignsInOncePerDay) {
    const struct {
        const char* name;
        int before;
        bool signedToday;
        QByteArray reply;
        bool sent;
        qint64 after;
        QString title;
        bool twinkle;
        QString toast;
    } cases[] = {
        {"from 2", 2, false, kVrbOk, true, 3, QStringLiteral("么么哒"), true, QStringLiteral("签到成功")},
        {"from 3", 3, false, kVrbOk, true, 4, QStringLiteral("啪啪啪"), false, QStringLiteral("签到成功")},
        {"refused", 1, false, kVrbRefused, true, 1, QStringLiteral("么么哒"), false, {}},
        {"done today",
         1,
         true,
         {},
         false,
         1,
         QStringLiteral("么么哒"),
         false,
         QStringLiteral("已经签到过了")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open(vrbRole(vrbChips(1), c.before, c.signedToday));
        // The role load's requests are dropped so only the sign request is counted.
        server.clearRequests();
        if (!c.reply.isEmpty()) server.setReply(kVrbSignPath, LoopbackServer::Reply::json(c.reply));
        driver.tapView(*page->topInfoView()->signButton());
        settle();
        const auto sent = server.requests(kVrbSignPath);
        ASSERT_EQ(sent.size(), c.sent ? 1 : 0);
        if (c.sent) {
            // The sign form carries the signed-in user's id and key and the role id as vid.
            EXPECT_EQ(sent.first().form().value("userid"), QStringLiteral("u7"));
            EXPECT_EQ(sent.first().form().value("user_key"), QStringLiteral("k7"));
            EXPECT_EQ(sent.first().form().value("vid"), QStringLiteral("r9"));
        }
        const auto& info = *page->virtualInfo();
        EXPECT_EQ(info.sign_num.toInt64(), c.after);
        // Only the case that reaches 3 marks honor_reply_two as "twinkle".
        EXPECT_EQ(info.honor_reply_two == QStringLiteral("twinkle"), c.twinkle);
        EXPECT_EQ(page->topInfoView()->signButton()->titleForState(UIControlState::normal), c.title);
        // The third day's card is made off screen, never shown.
        EXPECT_EQ(bool(page->honorView()), c.twinkle);
        if (page->honorView()) {
            // Having no window shows the card was built but never added to the screen.
            EXPECT_FALSE(page->honorView()->window());
        }
        EXPECT_EQ(toasts().contains(c.toast), !c.toast.isEmpty());
        // One and a half seconds pass so a toast from this case has faded before the next.
        driver.advance(1.5);
    }
}

TEST_F(OlderRolePageTest, TheFollowButtonTellsWhatHolds) {
    // The observers live as long as this Lifetime, so both counters only see posts made during
    // this test.
    Lifetime observer;
    int posts = 0, updates = 0;
    NotificationCenter::defaultCenter().addObserver(observer, kPostHonorDataNotification,
                                                    [&](const Notification&) { ++posts; });
    NotificationCenter::defaultCenter().addObserver(observer, QString(kUpdateHonorDataNotification),
                                                    [&](const Notification&) { ++updates; });
    auto page = open(vrbRole(vrbChips(1)));
    // An accepted follow whose reply also carries a popup flag and the role's name and id.
    server.setReply(
        kVrbFollowPath,
        LoopbackServer::Reply::json(
            R"({"sysResp":{"code":"000000","msg":"ok"},"popup":true,"data":{"rolename":"白夜","role_id":"r9"}})"));
    driver.tapView(*page->attentionButton());
    // While the request is on its way the title shows the loading text.
    EXPECT_EQ(followTitle(*page), QStringLiteral("加载中..."));
    settle();
    // The role starts unfollowed, so the form asks for state "true".
    EXPECT_EQ(server.requests(kVrbFollowPath).first().form().value("state"), QStringLiteral("true"));
    EXPECT_TRUE(page->virtualInfo()->state);
    EXPECT_EQ(followTitle(*page), QStringLiteral("取消关注"));
    // A successful follow posts each of the two honor notifications once.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(updates, 1);

    // Still following after a refused unfollow or a lost request.
    const LoopbackServer::Reply failures[] = {LoopbackServer::Reply::json(kVrbRefused),
                                              LoopbackServer::Reply::close()};
    for (const auto& failure : failures) {
        server.setReply(kVrbFollowPath, failure);
        driver.tapView(*page->attentionButton());
        EXPECT_EQ(followTitle(*page), QStringLiteral("加载中..."));
        settle();
        EXPECT_TRUE(page->virtualInfo()->state);
        EXPECT_EQ(followTitle(*page), QStringLiteral("取消关注"));
    }
    // Neither failure posted another update.
    EXPECT_EQ(updates, 1);

    // Signed out the login comes first; the title never reads "加载中...".
    UserAccountTool::clearAccount();
    server.clearRequests();
    driver.tapView(*page->attentionButton());
    // With no account, a second of virtual time passes without the title changing and with no
    // follow request sent.
    driver.advance(1);
    EXPECT_EQ(followTitle(*page), QStringLiteral("取消关注"));
    EXPECT_TRUE(server.requests(kVrbFollowPath).isEmpty());
}

TEST_F(OlderRolePageTest, TheBarHidesOnTheWayInAndTheBottomBarSearchesTheRole) {
    auto page = open(vrbRole(vrbChips(1)));
    // The page hides the navigation bar once pushed.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // Transparency is set first so the test can see the bottom bar's tap turn it off.
    page->setTransparency(true);
    driver.tapView(*page->bottomBar());
    driver.advance(1);
    // The search screen receives the opener's name, not the name loaded from the server.
    EXPECT_EQ(vrbLog(), QStringList{QStringLiteral("search 小白")});
    EXPECT_TRUE(std::dynamic_pointer_cast<VrbSearchDouble>(nav->topViewController()));
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(page->isTransparency());
    nav->popViewControllerAnimated(false);
    driver.advance(1);
    // Popping back to the page hides the bar again, and its back button then takes the page off
    // the top.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    driver.tapView(*page->backButton());
    driver.advance(1);
    EXPECT_NE(nav->topViewController().get(), page.get());
}

TEST_F(OlderRolePageTest, TheDescriptionViewGrowsWithItsText) {
    // The description view comes from its own nib, which must be registered by name.
    ASSERT_TRUE(UINib::contains(QStringLiteral("VirtualDescriptionView")));
    auto view = VirtualDescriptionView::virtualDescriptionView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->descriptionLabel()->numberOfLines(), 0);
    view->setFrame(CGRect(0, 0, 375, 500));
    view->categoryLabel()->setText(QStringLiteral("动漫"));
    QString longText;
    for (int i = 0; i < 10; ++i) longText += QStringLiteral("她总在黄昏时分独自练剑，从不向人提起过去。");
    CGFloat heights[2] = {};
    int i = 0;
    // A short sentence and ten repeats of a long one are laid out in turn, and each container
    // height is kept.
    for (const QString& text : {QStringLiteral("冷面热心的剑士。"), longText}) {
        view->descriptionLabel()->setText(text);
        view->setNeedsLayout();
        view->layoutIfNeeded();
        heights[i++] = view->descriptionContainerView()->frame().height();
        // The text wraps at the width it has and the box holds it whole.
        EXPECT_DOUBLE_EQ(view->descriptionLabel()->preferredMaxLayoutWidth(),
                         view->descriptionLabel()->frame().width());
        EXPECT_GE(view->descriptionContainerView()->frame().height(),
                  view->descriptionLabel()->frame().maxY());
    }
    // The ten-repeat text must make the container more than 100 points taller than the single
    // sentence.
    EXPECT_GT(heights[1], heights[0] + 100);
}

TEST_F(OlderRolePageTest, TheLoadedPageRenders) {
    // Six tags and an unfollowed role; the extra second lets images and animations finish before
    // the screenshot.
    auto page = open(vrbRole(vrbChips(6), 2, false, false));
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("older-role-page.png"));
    // View frames are in points, so sample positions are scaled by the image's pixel ratio.
    const qreal s = shot.devicePixelRatio();
    const QStringList texts = driver.visibleTexts();
    for (const QString& want :
         {QStringLiteral("白夜"), QStringLiteral("么么哒"), QStringLiteral("印象(6)"), QStringLiteral("更多"),
          QStringLiteral("类别"), QStringLiteral("动漫"), QStringLiteral("简介"),
          QStringLiteral("冷面热心的剑士。"), QStringLiteral("+关注"), QStringLiteral("查看【小白】的话题")})
        EXPECT_TRUE(texts.contains(want)) << want.toStdString();
    // Samples the screenshot at a fraction of a view's window-space rectangle; for example 0.5 and
    // 0.3 pick its horizontal centre, three tenths of the way down.
    const auto pixel = [&](const UIView& view, CGFloat fx, CGFloat fy) {
        const CGRect r = view.convertRectToView(view.bounds(), nullptr);
        return shot.pixelColor(int((r.minX() + r.width() * fx) * s), int((r.minY() + r.height() * fy) * s));
    };
    // The ring's red disc straddles the picture's edge; the bar is white
    // and lies over the table at the bottom.
    const QColor disc = pixel(*page->topInfoView()->signButton(), 0.5, 0.3);
    // Red above 200 with green below 110 is taken as the red disc.
    EXPECT_GT(disc.red(), 200);
    EXPECT_LT(disc.green(), 110);
    const CGRect bar = page->bottomBar()->convertRectToView(page->bottomBar()->bounds(), nullptr);
    // The bar's bottom edge lies one point below the screen's bottom.
    EXPECT_DOUBLE_EQ(bar.maxY(), UIScreen::mainScreen().bounds().height() + 1);
    EXPECT_GT(pixel(*page->bottomBar(), 0.02, 0.5).lightness(), 240);
    const CGRect back = page->backButton()->convertRectToView(page->backButton()->bounds(), nullptr);
    // The back button sits at a fixed 40-point square at x 5, y 20 in window coordinates.
    EXPECT_EQ(back, CGRect(5, 20, 40, 40));
}
