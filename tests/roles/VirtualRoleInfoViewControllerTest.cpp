/*
 * Tests for the virtual role info page, driven through a loopback server, a fake image source and
 * a UI driver that taps views and moves the clock. The fixture registers recording screens for the
 * places the page can lead to and signs in a fixed account. `open` then stubs the role and
 * user-list replies and pushes a freshly made page onto the navigation controller. `settle` lets
 * the pending requests finish and runs animations a little further. JSON builders shape the
 * replies, and a process-wide string log gathers what the recording screens are told, so tests
 * compare it against expected call sequences. Each test then inspects the page's headers, chips,
 * sheets, cards and the forms the server received after taps or direct handler calls.
 */
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include "api/records/ImpressionModel.h"
#include "api/records/UserModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetUserListByRoleResult.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "roles/RolesRegistration.h"
#include "roles/VirtualDescriptionViewController.h"
#include "roles/VirtualRoleInfoViewController.h"
#include "roles/cells/ImpressTagCollectionViewCell.h"
#include "roles/views/SliderView.h"
#include "roles/views/VirtualRoleInfoFooterView.h"
#include "roles/views/VirtualRoleInfoHeaderView.h"
#include "roles/views/VirtualRoleInfoImpressHeaderView.h"
#include "roles/views/VirtualRoleRepresentUserListHeaderView.h"
#include "shell/UserCardFlow.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/IntimacyTipScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/OtherUserSpaceScreen.h"
#include "shell/contracts/RoleListByTypeScreen.h"
#include "shell/contracts/SearchResultScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/views/OtherUserInfoView.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/FDAlertView.h"
#include "widgets/UIImageExtension.h"

namespace {

// Request paths the page posts to. `open` stubs the role and user-list paths; tests stub follow,
// save and support themselves and read back the form fields sent to each.
const QString kVriRolePath = QStringLiteral("v159/virtualrole/getVirtualRoleInfo.htm");
const QString kVriUsersPath = QStringLiteral("v163/virtualrole/getUserListByRole.htm");
const QString kVriFollowPath = QStringLiteral("virtualrole/attentionVirtualRole.htm");
const QString kVriSavePath = QStringLiteral("impression/save.htm");
const QString kVriSupportPath = QStringLiteral("impression/support.htm");

// Builds `count` chips with ids i0 up to i(count-1), all sharing one support count; for example
// vriChips(2, 10) gives i0 and i1, both at 10, which the support test raises to 11.
QJsonArray vriChips(int count, qint64 support = 3) {
    QJsonArray chips;
    for (int i = 0; i < count; ++i)
        chips.append(QJsonObject{{"id", QStringLiteral("i%1").arg(i)},
                                 {"name", QStringLiteral("印象印象%1").arg(i)},
                                 {"supportCount", support}});
    return chips;
}

// Wraps one role record in the success envelope (code "000000"). `composed` becomes honor_acquire,
// `following` becomes state, `signNum` becomes sign_num and `signedIn` becomes sign_state; the id
// is always r9 and sc.totalScore is 230, which the header shows as the intimacy value.
QByteArray vriRole(const QJsonArray& chips, bool composed = true, bool following = false, int signNum = 2,
                   bool signedIn = false, const QString& introduction = QStringLiteral("冷面热心的剑士。")) {
    QJsonObject data{{"id", "r9"},
                     {"rolename", QStringLiteral("白夜")},
                     {"photourl", "http://img.test/role9.png"},
                     {"fk_role_type_id", "t3"},
                     {"name", QStringLiteral("动漫")},
                     {"introduction", introduction},
                     {"sign_num", signNum},
                     {"sign_state", signedIn},
                     {"state", following},
                     {"honor_acquire", composed},
                     {"impression_labels", chips},
                     {"sc", QJsonObject{{"totalScore", 230}, {"relation", QStringLiteral("青梅竹马")}}}};
    if (signNum < 0) data.remove("sign_num");  // no count sent
    // The envelope sits beside `data` at the top level, the same shape vriUsers builds; only the
    // code differs from kVriRefused.
    return QJsonDocument(
               QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// Builds `count` users with ids starting at u20 and xiliNum falling from 100; vriUsers(3) gives
// u20, u21 and u22, so strip item 1 is u21, the id the card tests reply with.
QByteArray vriUsers(int count) {
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(QJsonObject{{"id", QStringLiteral("u%1").arg(20 + i)},
                                {"user_name", QStringLiteral("用户%1").arg(i)},
                                {"icon_url", QStringLiteral("http://img.test/u%1.png").arg(i)},
                                {"xiliNum", 100 - i}});
    return QJsonDocument(
               QJsonObject{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// A non-success code with no data; tests reuse it as the refusal for the role, users, support,
// follow and sign paths.
const QByteArray kVriRefused = R"({"sysResp":{"code":"100001","msg":"失败"}})";

// A function-local static shared by every recording class below; SetUp clears it, so each test
// reads only its own entries.
QStringList& vriLog() {
    static QStringList log;
    return log;
}

// Tip screen that logs the frame it is initialised with, that it was shown and which tab was
// picked; the first test expects exactly those three entries, with the frame equal to the screen
// bounds and tab 2.
class VriTipDouble : public UIView, public IntimacyTipScreen {
public:
    // Built with `new` because the constructor is protected, which std::make_shared cannot reach.
    static std::shared_ptr<VriTipDouble> create() {
        return std::shared_ptr<VriTipDouble>(new VriTipDouble());
    }
    void initWithFrame(const CGRect& frame) override {
        vriLog() << QStringLiteral("tip %1x%2").arg(frame.width()).arg(frame.height());
    }
    void alertView() override { vriLog() << QStringLiteral("tip shown"); }
    void selectedIdex(long index) override { vriLog() << QStringLiteral("tip tab %1").arg(index); }

protected:
    // The base view starts with an empty rect; the size the page asks for arrives later through
    // initWithFrame and is logged there.
    VriTipDouble() : UIView(CGRect()) {}
};

// Search screen that only logs the role name it receives; the footer's question button leads here
// with the server's role name.
class VriSearchDouble : public BaseViewController, public SearchResultScreen {
public:
    static std::shared_ptr<VriSearchDouble> create() {
        return std::shared_ptr<VriSearchDouble>(new VriSearchDouble());
    }
    void setRoleName(const QString& roleName) override {
        vriLog() << QStringLiteral("search %1").arg(roleName);
    }

protected:
    VriSearchDouble() = default;
};

// Card that puts the user name in a single label and sizes itself by anonymity, 200 pt high
// normally and 80 pt when anonymous, so tests can tell from the frame height which path the card
// flow took.
class VriCard : public OtherUserInfoCard {
public:
    static std::shared_ptr<VriCard> create() {
        auto c = std::shared_ptr<VriCard>(new VriCard());
        // The white background and the label at (10, 10) make the name findable by text and
        // visible in screenshots.
        c->setBackgroundColor(UIColor::whiteColor());
        c->label = UILabel::create(CGRect(10, 10, 260, 30));
        c->addSubview(c->label);
        return c;
    }
    // The result is held only weakly, and a null result clears the label instead of leaving the
    // previous user's name.
    void setAttentionResult(const std::shared_ptr<GetAttentionResult>& r) override {
        result = r;
        label->setText(r ? r->user_name : QString());
    }
    // Returns null once nothing else owns the result, because the card keeps only a weak
    // reference.
    std::shared_ptr<GetAttentionResult> attentionResult() const override { return result.lock(); }
    void setAnonymous(bool a) override { anon = a; }
    bool anonymous() const override { return anon; }
    // Logs the id instead of sending a request; the card tests compare the log against entries
    // such as "follow u22".
    void attentionTheUserWithId(const QString& id) override {
        vriLog() << QStringLiteral("follow %1").arg(id);
    }
    // Keeps the width the flow offers and picks the height from `anon`, so a card marked anonymous
    // fits to 80 pt.
    CGSize fittingSizeAtWidth(CGFloat width) const override { return CGSize(width, anon ? 80 : 200); }
    std::weak_ptr<GetAttentionResult> result;
    bool anon = false;
    std::shared_ptr<UILabel> label;

private:
    // The 280 by 10 frame is only a start; tests later read 200 or 80 as the height, so the flow
    // resizes the card from fittingSizeAtWidth.
    VriCard() : OtherUserInfoCard(CGRect(0, 0, 280, 10)) {}
};

// Space screen that keeps the user id it is given, so the avatar test can check it is u21.
class VriSpaceDouble : public BaseViewController, public OtherUserSpaceScreen {
public:
    static std::shared_ptr<VriSpaceDouble> create() {
        return std::shared_ptr<VriSpaceDouble>(new VriSpaceDouble());
    }
    // Stores the id unchanged; no request is made from here.
    void setOtherUserId(const QString& userId) override { id = userId; }
    QString id;

protected:
    VriSpaceDouble() = default;
};

// Chat screen that keeps each value it is handed, so the chat test can compare user, conversation
// type, target and name.
class VriChatDouble : public BaseViewController, public ChatScreen {
public:
    static std::shared_ptr<VriChatDouble> create() {
        return std::shared_ptr<VriChatDouble>(new VriChatDouble());
    }
    void setOtherUserInfo(const std::shared_ptr<UserModel>& u) override { user = u; }
    void setConversationType(int t) override { type = t; }
    void setTargetId(const QString& t) override { target = t; }
    void setUserName(const QString& n) override { userName = n; }
    std::shared_ptr<UserModel> user;
    int type = 0;
    QString target, userName;

protected:
    VriChatDouble() = default;
};

// Fixture around ListScreenTest, whose `server`, `driver` and `nav` carry every test; the members
// below add the image source and loader.
class RolePageTest : public ListScreenTest {
protected:
    // Registration must finish before `open`, because the page is built by type name and reaches
    // other screens through the same registry.
    void SetUp() override {
        // The base SetUp runs first so the server, driver and navigation controller exist before
        // anything here uses them.
        ListScreenTest::SetUp();
        registerRolesTypes();
        // The tip class is registered only when nothing is yet registered under the tip screen's
        // type name, so an existing registration is left in place; the chat screen below follows
        // the same rule.
        if (!TypeRegistry::contains(IntimacyTipScreen::typeName()))
            registerType<VriTipDouble, UIView>("IntimacyTipView", "UIView");
        // Always this file's doubles: another suite in this binary registers its own.
        registerType<VriSearchDouble, BaseViewController>("SearchResultViewController", "BaseViewController");
        // Always this file's double: another suite in this binary registers its own.
        registerType<VriSpaceDouble, BaseViewController>("OtherUserInfoViewController", "BaseViewController");
        if (!TypeRegistry::contains(ChatScreen::typeName()))
            registerType<VriChatDouble, BaseViewController>("ChatViewController", "BaseViewController");
        // The stand-in card, also after a test that drew the real one.
        UINib::registerNib(OtherUserInfoCard::nibName(),
                           [] { return std::vector<std::shared_ptr<UIView>>{VriCard::create()}; });
        // Cleared here rather than in TearDown, so entries logged during a previous test's
        // teardown cannot leak into the next comparison.
        vriLog().clear();
        // Backdrop requests now wait in `source` until a test answers them, which lets the
        // backdrop test pick success or failure.
        ImageLoader::setShared(loader);
        HomeCacheTool::SaveOpenAuthenticState(true);
        // The signed-in account is u7 with key k7; request forms are checked against these as
        // userid and user_key.
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->qq_key = QStringLiteral("k7");
        UserAccountTool::saveUserAccount(me);
    }
    // The shared loader is cleared before the base teardown so no later test reaches this
    // fixture's loader.
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // Stubs the two load replies, makes the page by type name, hands it an id and a name, and
    // pushes it over a fresh root. The replies must be set before the push, since the page
    // requests on appearing.
    std::shared_ptr<VirtualRoleInfoViewController> open(const QByteArray& role, const QByteArray& users) {
        server.setReply(kVriRolePath, LoopbackServer::Reply::json(role));
        server.setReply(kVriUsersPath, LoopbackServer::Reply::json(users));
        // Built through the registry as the app would; the VirtualRoleInfoScreen interface carries
        // the setters and the concrete cast gives the accessors.
        auto made = TypeRegistry::create<UIViewController>(VirtualRoleInfoScreen::typeName());
        auto* screen = dynamic_cast<VirtualRoleInfoScreen*>(made.get());
        // EXPECT_NE rather than ASSERT_NE, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_NE(screen, nullptr);
        screen->setVirtualRoleId(QStringLiteral("r9"));
        // The opener's name differs from the server's rolename, so tests can tell which one each
        // place shows: the user strip title and the badge toast use this one, while the search
        // uses the server's.
        screen->setVirtualRoleName(QStringLiteral("小白"));
        auto page = std::dynamic_pointer_cast<VirtualRoleInfoViewController>(made);
        auto root = BaseViewController::create();
        // A root under the page gives the back button and popping something to return to; settling
        // first lets the root finish appearing before the push.
        nav->setViewControllers({root}, false);
        driver.settle();
        nav->pushViewController(page, false);
        // Runs the two load requests to completion and 0.3 s of animation, so the page is drawn
        // with its data when returned.
        settle();
        return page;
    }
    // Waits for the server, then advances the clock by 0.3 s so views animated in response to the
    // replies reach their end state; returns whether the network settled.
    bool settle() {
        const bool ok = settleNetwork(server);
        driver.advance(0.3);
        return ok;
    }
    // Frames of section 1's items as laid out (the expand chip moved).
    static std::vector<CGRect> chipFrames(VirtualRoleInfoViewController& page) {
        std::vector<CGRect> frames;
        auto& collection = *page.collectionView();
        // The loop runs over the page's current label list, which includes the expand chip when
        // one is shown.
        for (qsizetype i = 0; i < page.impressionLabels().size(); ++i) {
            auto cell = collection.cellForItemAtIndexPath(IndexPath(1, i));
            frames.push_back(cell ? cell->frame() : CGRect());
        }
        return frames;
    }
    // Counts distinct whole-point top edges; frames at y 10, 10 and 50 give two rows.
    static int rowsOf(const std::vector<CGRect>& frames) {
        std::set<int> ys;
        for (const CGRect& f : frames) ys.insert(int(f.minY()));
        return int(ys.size());
    }
    // Reads the text of every TipLabel placed directly on the key window; with no key window the
    // list is empty, so contains() checks fail.
    static QStringList toasts() {
        QStringList texts;
        if (auto window = UIWindow::keyWindow())
            for (const auto& view : window->subviews())
                if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }

    // Declared before `loader`, since members initialise in declaration order and the loader is
    // built over this source.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// Covers the load requests, the header and impression texts, the user strip header after scrolling
// and after a reload, the tip and question screens, and the navigation bar on returning and
// leaving.
TEST_F(RolePageTest, LoadsTheRoleAndItsUsersAndConfiguresEverySection) {
    auto page = open(vriRole(vriChips(3)), vriUsers(3));
    // The role request carries the signed-in userid u7 and the opener's id r9 as vid; the user
    // list asks by roleId.
    const auto roleForm = server.requests(kVriRolePath).first().form();
    EXPECT_EQ(roleForm.value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(roleForm.value("vid"), QStringLiteral("r9"));
    EXPECT_EQ(server.requests(kVriUsersPath).first().form().value("roleId"), QStringLiteral("r9"));
    // The page hides the navigation bar while it is on top.
    EXPECT_TRUE(nav->isNavigationBarHidden());

    ASSERT_TRUE(page->virtualRoleInfoHeaderView());
    EXPECT_EQ(page->virtualRoleInfoHeaderView()->roleLabel()->text(), QStringLiteral("白夜"));
    // 230 comes from sc.totalScore in vriRole.
    EXPECT_EQ(page->virtualRoleInfoHeaderView()->intimatyLabel()->text(), QStringLiteral("亲密值 230"));
    ASSERT_TRUE(page->impressHeaderView());
    // Three chips from vriChips(3), with no expand chip since three fit in the collapsed rows.
    EXPECT_EQ(page->impressHeaderView()->impressCountLabel()->text(), QStringLiteral("印象(3)"));
    EXPECT_EQ(page->impressionLabels().size(), 3);
    // The strip's title names the role as the opener knows it.
    page->collectionView()->setContentOffset(CGPoint(0, 300));
    driver.settle();
    ASSERT_TRUE(page->userListHeaderView());
    EXPECT_EQ(page->userListHeaderView()->tipLabel()->text(), QStringLiteral("小白のTop带盐人"));
    ASSERT_TRUE(page->userListHeaderView()->result());
    EXPECT_EQ(page->userListHeaderView()->result()->data.size(), 3);
    // A header dequeued after the reply still gets it.
    page->collectionView()->reloadData();
    page->collectionView()->setContentOffset(CGPoint(0, 0));
    driver.settle();
    page->collectionView()->setContentOffset(CGPoint(0, 300));
    driver.settle();
    ASSERT_TRUE(page->userListHeaderView());
    ASSERT_TRUE(page->userListHeaderView()->result());
    ASSERT_TRUE(page->footerView());
    saveTestImage(driver.screenshot(), QStringLiteral("role-page-scrolled.png"));

    // The rules and the questions through their registered screens.
    page->collectionView()->setContentOffset(CGPoint(0, 0));
    driver.settle();
    // The tip button makes the tip screen log its frame, its showing and tab 2; the footer's
    // question button opens the search with the server's role name.
    driver.tapView(*page->virtualRoleInfoHeaderView()->intimatyTipButton());
    page->footerView()->questionButtonClick();
    // Half a second lets the search push finish before the log and the top controller are read.
    driver.advance(0.5);
    const CGRect screenBounds = UIScreen::mainScreen().bounds();
    EXPECT_EQ(vriLog(),
              (QStringList{QStringLiteral("tip %1x%2").arg(screenBounds.width()).arg(screenBounds.height()),
                           "tip shown", "tip tab 2", QStringLiteral("search 白夜")}));
    EXPECT_TRUE(std::dynamic_pointer_cast<VriSearchDouble>(nav->topViewController()));
    // Back to the page: its bar hides again; leaving shows it.
    nav->popViewControllerAnimated(false);
    driver.advance(0.5);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // Only the page's own back button brings the bar back.
    driver.tapView(*page->virtualRoleInfoHeaderView()->backButton());
    driver.advance(0.5);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    page->setPressent(true);
}

// With both loads refused, no role record exists and the header falls back to its default texts.
TEST_F(RolePageTest, ARefusedLoadShowsTheDefaults) {
    auto page = open(kVriRefused, kVriRefused);
    EXPECT_FALSE(page->virtualInfo());
    auto* header = page->virtualRoleInfoHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("+关注"));
    EXPECT_EQ(header->intimatyLabel()->text(), QStringLiteral("亲密值 0"));
    EXPECT_EQ(header->tipLabel()->text(), QStringLiteral(">>滑动签到>>"));
    EXPECT_TRUE(page->impressionLabels().isEmpty());

    // A sign-in the server takes while no role is loaded counts in no record.
    server.setReply(QStringLiteral("honor/sign.htm"),
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    // Calls the header's slide-complete handler directly with true, as a finished slide would.
    header->slideCompleteHandler(true);
    settle();
    // The sign request is still sent once with no role loaded, yet no record changes.
    EXPECT_EQ(server.requests(QStringLiteral("honor/sign.htm")).size(), 1);
    EXPECT_FALSE(page->virtualInfo());
    EXPECT_FALSE(page->honorView());
    EXPECT_EQ(page->virtualRoleInfoHeaderView()->tipLabel()->text(), QStringLiteral(">>滑动签到>>"));
    // The sign-in panel and the success toast still appear.
    EXPECT_TRUE(page->signInAlertView());
    EXPECT_TRUE(toasts().contains(QStringLiteral("签到成功")));
}

// Four chips fit in two rows with no expand chip; fourteen are cut to two rows that end in an
// expand chip, and tapping it shows all fourteen plus a collapse chip over at least three rows.
TEST_F(RolePageTest, ChipsKeepTwoRowsUntilExpanded) {
    struct Case {
        int chips;
        bool expandChip;
        int rowsCollapsed;
    };
    // On a 375-pt screen a chip is about 90 pt: three or four to a row.
    const Case cases[] = {{4, false, 2}, {14, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chips);
        auto page = open(vriRole(vriChips(c.chips)), vriUsers(0));
        const auto& labels = page->impressionLabels();
        ASSERT_FALSE(labels.isEmpty());
        // `optionItem` marks the expand or collapse chip, which is always the last label.
        EXPECT_EQ(labels.last()->optionItem, c.expandChip);
        auto frames = chipFrames(*page);
        EXPECT_LE(rowsOf(frames), c.rowsCollapsed);
        if (!c.expandChip) {
            EXPECT_EQ(labels.size(), c.chips);
            continue;
        }
        // Collapsed, fewer than all fourteen chips are listed, the expand chip included.
        EXPECT_LT(labels.size(), c.chips + 1);
        // The expand chip ends 10 pt from the right edge.
        EXPECT_NEAR(frames.back().maxX(), page->collectionView()->bounds().width() - 10, 0.5);
        // The expand chip is a fixed 30 by 30 pt.
        EXPECT_EQ(frames.back().size, CGSize(30, 30));
        saveTestImage(driver.screenshot(), QStringLiteral("role-page-loaded.png"));

        // The expand chip is the last item of section 1.
        auto chip = page->collectionView()->cellForItemAtIndexPath(IndexPath(1, labels.size() - 1));
        ASSERT_TRUE(chip);
        driver.tapView(*chip);
        driver.settle();
        EXPECT_TRUE(page->expand());
        // Expanded, all fourteen chips are listed plus the collapse chip, 15 labels, which is why
        // its cell is fetched at index c.chips.
        EXPECT_EQ(page->impressionLabels().size(), c.chips + 1);
        EXPECT_TRUE(page->impressionLabels().last()->optionItem);
        frames = chipFrames(*page);
        EXPECT_GE(rowsOf(frames), 3);
        auto expandCell = page->collectionView()->cellForItemAtIndexPath(IndexPath(1, c.chips));
        ASSERT_TRUE(expandCell);
        // The chip's picture lives under tag 3000 in the cell's content view and now shows the
        // collapse picture.
        auto* image = dynamic_cast<UIImageView*>(expandCell->contentView()->viewWithTag(3000));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->image(), UIImageExtension::imageWithName(QStringLiteral("impress_unexpand")));
        saveTestImage(driver.screenshot(), QStringLiteral("role-page-expanded.png"));
    }
}

// The server refuses the support, yet the page keeps it: the chip's id is saved locally, its count
// rises from 10 to 11 and it turns grey; a second tap gives a toast and sends nothing.
TEST_F(RolePageTest, SupportingAChipMarksItOnceAndTellsTheServer) {
    server.setReply(kVriSupportPath, LoopbackServer::Reply::json(kVriRefused));
    auto page = open(vriRole(vriChips(2, 10)), vriUsers(0));
    auto cell = std::dynamic_pointer_cast<ImpressTagCollectionViewCell>(
        page->collectionView()->cellForItemAtIndexPath(IndexPath(1, 0)));
    ASSERT_TRUE(cell);
    driver.tapView(*cell);
    settle();
    // The supported id is stored through HomeCacheTool as soon as the tap is handled.
    EXPECT_TRUE(HomeCacheTool::supportedImpresses().contains(QStringLiteral("i0")));
    EXPECT_EQ(server.requests(kVriSupportPath).size(), 1);
    EXPECT_EQ(server.requests(kVriSupportPath).first().form().value("id"), QStringLiteral("i0"));
    // Refused by the server, the support stays: 11 and grey.
    EXPECT_EQ(page->impressionLabels().first()->supportCount, 11);
    cell = std::dynamic_pointer_cast<ImpressTagCollectionViewCell>(
        page->collectionView()->cellForItemAtIndexPath(IndexPath(1, 0)));
    EXPECT_EQ(cell->numberLabel()->text(), QStringLiteral("11"));
    EXPECT_EQ(cell->tagNameLabel()->backgroundColor(),
              UIColor::colorWithRed(155 / 255.0, 155 / 255.0, 155 / 255.0));
    // The second tap is refused locally with a toast; the request count stays at 1.
    driver.tapView(*cell);
    EXPECT_TRUE(toasts().contains(QStringLiteral("已经添加过印象了")));
    settle();
    EXPECT_EQ(server.requests(kVriSupportPath).size(), 1);
}

// Without the composed badge the add button shows a toast naming the opener's role name; with it,
// an alert collects the name, and the cases cover cancel, empty input, a refusal with and without
// a message, and an accepted save.
TEST_F(RolePageTest, AddingAnImpression) {
    // Without the composed badge: the toast names the opener's role name.
    auto page = open(vriRole(vriChips(1), false), vriUsers(0));
    driver.tapView(*page->impressHeaderView()->impressButton());
    EXPECT_TRUE(toasts().contains(QStringLiteral("需要合成【小白】的徽章\n才能添加印象")));
    {
        const QImage shot = driver.screenshot();
        saveTestImage(shot, QStringLiteral("role-page-badge-toast.png"));
        // The dark toast box just above the impressions' title bar.
        const qreal k = shot.width() / UIScreen::mainScreen().bounds().width();
        EXPECT_LT(shot.pixelColor(int(277 * k), int(372 * k)).lightness(), 80);
    }
    // Three seconds let the toast go before the page is opened again.
    driver.advance(3);

    page = open(vriRole(vriChips(1), true), vriUsers(0));
    struct Case {
        QString typed;
        int button;  // 0 cancel, 1 confirm
        QByteArray reply;
        bool sent;
        QString toast;
        qsizetype chipsAfter;
    };
    // An accepted save returns the role's whole new chip list, here five chips, which replaces the
    // one loaded.
    QJsonObject saved{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}}, {"data", vriChips(5)}};
    // Cancel and empty input send nothing and leave one chip; the two refusals send and leave one
    // chip, toasting only when a message comes back; whitespace-only input is sent and its reply's
    // five chips replace the list.
    const Case cases[] = {
        {QStringLiteral("可爱"), 0, {}, false, {}, 1},
        {QString(), 1, {}, false, {}, 1},
        {QStringLiteral("傲娇"), 1,
         R"({"sysResp":{"code":"100001","msg":"该印象已存在"},"msg":"该印象已存在"})", true,
         QStringLiteral("该印象已存在"), 1},
        {QStringLiteral("甜&咸"), 1, R"({"sysResp":{"code":"100001","msg":""}})", true, {}, 1},
        {QStringLiteral("  "), 1, QJsonDocument(saved).toJson(QJsonDocument::Compact), true, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Clearing before each case makes the request count below belong to this case alone.
        server.clearRequests();
        // Cases without a reply send nothing, so the previous reply is left in place.
        if (!c.reply.isEmpty()) server.setReply(kVriSavePath, LoopbackServer::Reply::json(c.reply));
        driver.tapView(*page->impressHeaderView()->impressButton());
        auto alerts = UIAlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), QStringLiteral("请输入标签名称"));
        EXPECT_EQ(alerts[0]->textFieldAtIndex(0)->placeholder(), QStringLiteral("请输入印象名称"));
        // The text is typed straight into the alert's first field before a button is tapped by its
        // title.
        alerts[0]->textFieldAtIndex(0)->setText(c.typed);
        if (c.button == 0) {
            const QImage shot = driver.screenshot();
            saveTestImage(shot, QStringLiteral("role-page-add-alert.png"));
            // The light alert box in the middle, over the dark page.
            const qreal k = shot.width() / UIScreen::mainScreen().bounds().width();
            EXPECT_GT(shot.pixelColor(int(80 * k), int(170 * k)).lightness(), 230);
            EXPECT_LT(shot.pixelColor(int(187 * k), int(420 * k)).lightness(), 150);
        }
        // The buttons are found by their titles, cancel for button 0 and confirm otherwise.
        driver.tap(c.button == 0 ? QStringLiteral("取消") : QStringLiteral("确认"));
        settle();
        const auto sent = server.requests(kVriSavePath);
        ASSERT_EQ(sent.size(), c.sent ? 1 : 0);
        if (c.sent) {
            // The name is sent exactly as typed; "  " is not trimmed away.
            EXPECT_EQ(sent.first().form().value("name"), c.typed);  // untrimmed, whole
            // createBy is the signed-in account u7 and toUser is the role id r9.
            EXPECT_EQ(sent.first().form().value("createBy"), QStringLiteral("u7"));
            EXPECT_EQ(sent.first().form().value("toUser"), QStringLiteral("r9"));
        }
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(toasts().contains(c.toast));
        }
        EXPECT_EQ(page->virtualInfo()->impression_labels.size(), c.chipsAfter);
        // Three seconds let any toast go before the next case.
        driver.advance(3);
    }
}

// A successful follow changes the title to the followed one, sets state and posts one honor
// update; a refused or closed follow leaves both. Signed out, the tap opens a login first, and a
// successful login then sends the toggle.
TEST_F(RolePageTest, FollowingFlipsOnceAndAFailureRestoresTheTitle) {
    auto page = open(vriRole(vriChips(1)), vriUsers(0));
    Lifetime observer;
    int updates = 0;
    // Counts honor update notifications for as long as `observer` lives, which is to the end of
    // this test.
    NotificationCenter::defaultCenter().addObserver(observer, QString(kUpdateHonorDataNotification),
                                                    [&](const Notification&) { ++updates; });
    auto* header = page->virtualRoleInfoHeaderView();
    // The header is read again on each call rather than through the pointer captured above.
    auto title = [&] {
        return page->virtualRoleInfoHeaderView()->attentionButton()->titleForState(UIControlState::normal);
    };

    server.setReply(
        kVriFollowPath,
        LoopbackServer::Reply::json(
            R"({"sysResp":{"code":"000000","msg":"ok"},"popup":true,"data":{"rolename":"白夜","role_id":"r9"}})"));
    driver.tapView(*header->attentionButton());
    // While the request is pending, the button shows the loading title.
    EXPECT_EQ(title(), QStringLiteral("加载中..."));
    settle();
    // The role starts unfollowed, so state=true asks to follow.
    EXPECT_EQ(server.requests(kVriFollowPath).first().form().value("state"), QStringLiteral("true"));
    EXPECT_TRUE(page->virtualInfo()->state);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(title(), QStringLiteral("取消关注"));

    // A refused JSON reply and a dropped connection both leave state, title and the notification
    // count unchanged.
    const LoopbackServer::Reply failures[] = {LoopbackServer::Reply::json(kVriRefused),
                                              LoopbackServer::Reply::close()};
    for (const auto& failure : failures) {
        server.setReply(kVriFollowPath, failure);
        driver.tapView(*page->virtualRoleInfoHeaderView()->attentionButton());
        settle();
        EXPECT_TRUE(page->virtualInfo()->state);
        EXPECT_EQ(title(), QStringLiteral("取消关注"));
    }
    EXPECT_EQ(updates, 1);

    // Signed out the login comes first and the title stays as it was.
    UserAccountTool::clearAccount();
    server.clearRequests();
    driver.tapView(*page->virtualRoleInfoHeaderView()->attentionButton());
    driver.advance(1);
    EXPECT_EQ(title(), QStringLiteral("取消关注"));
    EXPECT_TRUE(server.requests(kVriFollowPath).isEmpty());
    if (auto login = nav->presentedViewController()) login->dismiss(false);
    driver.advance(1);
    EXPECT_EQ(title(), QStringLiteral("取消关注"));

    // A login with an account then sends the follow it was opened for.
    server.setReply(kVriFollowPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":"ok"}})"));
    driver.tapView(*page->virtualRoleInfoHeaderView()->attentionButton());
    driver.advance(1);
    // The login controller is presented on `nav`; its success block continues the follow it was
    // opened for.
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    ASSERT_TRUE(login);
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("u8");
    UserAccountTool::saveUserAccount(me);
    // The platform outcome with a saved account u8 sends the follow; the role is followed by now,
    // so state=false is sent and the title returns to the unfollowed one.
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    settle();
    driver.advance(1);
    ASSERT_EQ(server.requests(kVriFollowPath).size(), 1);
    EXPECT_EQ(server.requests(kVriFollowPath).first().form().value("state"), QStringLiteral("false"));
    EXPECT_FALSE(page->virtualInfo()->state);
    EXPECT_EQ(title(), QStringLiteral("+关注"));
    // The count stays at 1 after this success.
    EXPECT_EQ(updates, 1);
}

// Each case opens a role with a day count and a signed state, then finishes or abandons the slide;
// an unfinished slide does nothing, a new sign-in requests and adds a day, and an already signed
// role shows the panel with its again line without a request.
TEST_F(RolePageTest, TheSlideSignsInOrShowsTheDaysPanel) {
    const QString signPath = QStringLiteral("honor/sign.htm");
    server.setReply(signPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    struct Case {
        int n;
        bool signedIn;
        bool completed;
        bool request;
        QString panelState;  // empty: no again line
        int after;
    };
    // Traced: -1 (no count) signs to 1; 2 signs to 3 and earns the badge task; 1 goes to 2; 5 goes
    // to 6; a signed role with 2 or 5 keeps its count and shows its own again text.
    const Case cases[] = {
        {2, false, false, false, {}, 2},
        {-1, false, true, true, {}, 1},
        {2, false, true, true, {}, 3},
        {1, false, true, true, {}, 2},
        {5, false, true, true, {}, 6},
        {2, true, true, false, QStringLiteral("今天已经么么哒"), 2},
        {5, true, true, false, QStringLiteral("今天已经啪啪啪"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " signed " << c.signedIn << " completed " << c.completed);
        auto page = open(vriRole(vriChips(1), true, false, c.n, c.signedIn), vriUsers(0));
        server.clearRequests();
        // The handler is called directly with the case's completion flag.
        page->virtualRoleInfoHeaderView()->slideCompleteHandler(c.completed);
        settle();
        const auto sent = server.requests(signPath);
        ASSERT_EQ(sent.size(), c.request ? 1 : 0);
        if (c.request) {
            EXPECT_EQ(sent.first().form().value("userid"), QStringLiteral("u7"));
            EXPECT_EQ(sent.first().form().value("vid"), QStringLiteral("r9"));
            // The sign form carries the account's userid u7, the role id r9 and the account key
            // k7.
            EXPECT_EQ(sent.first().form().value("user_key"), QStringLiteral("k7"));
            EXPECT_TRUE(page->virtualInfo()->sign_state);
            EXPECT_TRUE(toasts().contains(QStringLiteral("签到成功")));
            // The third day marks the badge's sign-in task.
            EXPECT_EQ(page->virtualInfo()->honor_reply_two == QStringLiteral("twinkle"), c.after == 3);
            EXPECT_EQ(page->honorView() != nullptr, c.after == 3);
        }
        EXPECT_EQ(page->virtualInfo()->sign_num.toInt64(), c.after);
        if (c.n < 0) {
            // With no count sent, the tip line reads as the first day once signed.
            EXPECT_EQ(page->virtualRoleInfoHeaderView()->tipLabel()->text(),
                      QStringLiteral("已经连续一天么么哒"));
        }
        if (c.completed) {
            ASSERT_TRUE(page->signInAlertView());
            // The panel title switches at four days: 3 keeps the first title, while 6 and 5 use
            // the second.
            EXPECT_TRUE(driver.findView(c.after >= 4 ? QStringLiteral("连续啪啪啪天数")
                                                     : QStringLiteral("连续么么哒天数")));
            if (!c.panelState.isEmpty()) {
                EXPECT_TRUE(driver.findView(c.panelState));
            }
            if (c.n == 2 && c.request)
                saveTestImage(driver.screenshot(), QStringLiteral("role-signin-first-day3.png"));
            if (c.n == 5 && !c.request)
                saveTestImage(driver.screenshot(), QStringLiteral("role-signin-again.png"));
            // Tapping the panel's dismiss button and waiting 1.5 s removes the panel and the
            // success toast.
            driver.tap(QStringLiteral("知道了"));
            driver.advance(1.5);
            EXPECT_FALSE(driver.findView(QStringLiteral("知道了")));
            if (c.request) {
                EXPECT_FALSE(toasts().contains(QStringLiteral("签到成功")));
            }
        }
    }

    // Refused: the knob runs back; a transport failure leaves it at the end.
    for (bool refused : {true, false}) {
        auto page = open(vriRole(vriChips(1)), vriUsers(0));
        server.setReply(signPath,
                        refused ? LoopbackServer::Reply::json(kVriRefused) : LoopbackServer::Reply::close());
        auto* slider = page->virtualRoleInfoHeaderView()->sliderView();
        // Moving the slider to 1 and letting it animate puts the knob at the end before the
        // handler runs.
        slider->setValue(1);
        driver.advance(0.3);
        page->virtualRoleInfoHeaderView()->slideCompleteHandler(true);
        settle();
        // The knob's end position is the slider width minus the knob width.
        const CGFloat end = slider->bounds().width() - slider->circleButton()->bounds().width();
        EXPECT_NEAR(slider->circleButton()->frame().minX(), refused ? 0 : end, 0.5) << refused;
        EXPECT_EQ(page->virtualInfo()->sign_num.toInt64(), 2);
    }
}

// Tapping a head in the user strip asks for that user and shows the card; a refusal marks the card
// anonymous and fits it to 80 pt without showing a new container.
TEST_F(RolePageTest, ARepresentativeUsersCardShowsOnlyForAPerson) {
    // The card nib is registered here only when none is registered yet; SetUp already registers
    // the same builder.
    if (!UINib::contains(OtherUserInfoCard::nibName()))
        UINib::registerNib(OtherUserInfoCard::nibName(),
                           [] { return std::vector<std::shared_ptr<UIView>>{VriCard::create()}; });
    const QString path = QStringLiteral("v145/unituser/getAttention.htm");
    auto page = open(vriRole(vriChips(1)), vriUsers(3));
    server.setReply(
        path,
        LoopbackServer::Reply::json(
            R"({"sysResp":{"code":"000000","msg":""},"id":"u21","user_name":"用户1","attention":false})"));
    page->collectionView()->setContentOffset(CGPoint(0, 300));
    driver.settle();
    auto* strip = page->userListHeaderView()->collectionView();
    // Strip item 1 is u21 from vriUsers(3), the id the stubbed reply carries.
    auto head = strip->cellForItemAtIndexPath(IndexPath(0, 1));
    ASSERT_TRUE(head);
    driver.tapView(*head);
    settle();
    // The attention request carries the account u7, the tapped user u21 and the role r9.
    const auto form = server.requests(path).first().form();
    EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(form.value("attention_user"), QStringLiteral("u21"));
    EXPECT_EQ(form.value("roleId"), QStringLiteral("r9"));
    ASSERT_TRUE(page->cardFlow()->alertView());
    EXPECT_TRUE(driver.findView(QStringLiteral("用户1")));
    // 200 pt is the card's fitted height for a user who is not anonymous.
    EXPECT_EQ(page->cardFlow()->card()->frame().height(), 200);
    saveTestImage(driver.screenshot(), QStringLiteral("role-page-user-card.png"));
    // The container is hidden and given a second so the next tap starts from no card on screen.
    page->cardFlow()->alertView()->hide();
    driver.advance(1);

    // Refused: marked anonymous, fitted, not shown.
    server.setReply(path, LoopbackServer::Reply::json(
                              R"({"sysResp":{"code":"100001","msg":"该用户匿名"},"msg":"该用户匿名"})"));
    auto shown = page->cardFlow()->alertView();
    driver.tapView(*strip->cellForItemAtIndexPath(IndexPath(0, 2)));
    settle();
    // The same container pointer as before means no new container was made for the refused user.
    EXPECT_EQ(page->cardFlow()->alertView(), shown);
    EXPECT_TRUE(page->cardFlow()->card()->anonymous());
    EXPECT_EQ(page->cardFlow()->card()->frame().height(), 80);
}

// A short introduction sizes the description sheet to its rows plus 50 pt; a long one caps it at
// 300 pt and scrolls. A tap above the capped sheet closes it, while in the short sheet the
// introduction row keeps it open and the category row closes it and opens the category list.
TEST_F(RolePageTest, TheDescriptionSheet) {
    // Every unstubbed path, such as the category list's request, gets a refusal instead of
    // hanging.
    server.setFallback([](const LoopbackServer::Request&) {
        return LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":""}})");
    });
    QString longText;
    // Forty repeats of an eight-character phrase give 320 characters, enough to pass the 300 pt
    // cap.
    for (int i = 0; i < 40; ++i) longText += QStringLiteral("很长的角色简介，");
    struct Case {
        QString introduction;
        bool capped;
    };
    const Case cases[] = {{QStringLiteral("冷面热心的剑士。"), false}, {longText, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capped);
        auto page = open(vriRole(vriChips(1), true, false, 2, false, c.introduction), vriUsers(0));
        page->collectionView()->setContentOffset(CGPoint(0, 300));
        driver.settle();
        ASSERT_TRUE(page->footerView());
        driver.tapView(*page->footerView()->descriptionButton());
        // `pressent` turns true as soon as the description button is tapped, before the sheet has
        // slid in.
        EXPECT_TRUE(page->pressent());
        // The screenshot at 0.35 s catches the sheet mid-slide; the next half second lets it
        // finish.
        driver.advance(0.35);
        saveTestImage(driver.screenshot(), QStringLiteral("role-description-sliding-%1.png").arg(c.capped));
        driver.advance(0.5);
        auto sheet =
            std::dynamic_pointer_cast<VirtualDescriptionViewController>(nav->presentedViewController());
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(nav->isNavigationBarHidden());  // the page's bar untouched
        auto table = sheet->tableView();
        // Sum of the two rows' heights; the uncapped panel is this plus 50 pt.
        const CGFloat rows = table->rectForRowAtIndexPath(IndexPath(0, 0)).height() +
                             table->rectForRowAtIndexPath(IndexPath(1, 0)).height();
        if (c.capped) {
            EXPECT_EQ(sheet->panelHeight(), 300);
            EXPECT_GT(table->contentSize().height, table->bounds().height());
        } else {
            EXPECT_NEAR(sheet->panelHeight(), rows + 50, 1);
        }
        // The table's bottom edge rests on the screen's bottom edge in both cases.
        EXPECT_NEAR(table->frame().maxY(), UIScreen::mainScreen().bounds().height(), 0.5);
        saveTestImage(driver.screenshot(),
                      QStringLiteral("role-description-%1.png").arg(c.capped ? "long" : "short"));
        if (c.capped) {
            // A tap above the panel closes it without opening the category.
            driver.tapPoint(CGPoint(100, 100));
            driver.advance(1);
            EXPECT_FALSE(nav->presentedViewController());
            EXPECT_FALSE(page->pressent());
            EXPECT_FALSE(page->animator());
            EXPECT_EQ(nav->topViewController(), page);
            continue;
        }
        // "简介" keeps it open; "类别" closes it and opens the category 0.2 s later.
        driver.tapView(*table->cellForRowAtIndexPath(IndexPath(1, 0)));
        driver.advance(0.5);
        EXPECT_EQ(nav->presentedViewController(), sheet);
        driver.tapView(*table->cellForRowAtIndexPath(IndexPath(0, 0)));
        // At 0.1 s the page is still on top; after another second the category list has been
        // pushed.
        driver.advance(0.1);
        EXPECT_EQ(nav->topViewController(), page);
        driver.advance(1);
        EXPECT_FALSE(page->pressent());
        EXPECT_TRUE(dynamic_cast<RoleListByTypeScreen*>(nav->topViewController().get()));
        EXPECT_FALSE(nav->isNavigationBarHidden()) << "the list comes with the bar";
        settle();
    }
}

// Signed out, a finished slide opens the login: its back block sends the knob home with no
// request, an anonymous login toasts and stays up, and a platform login with a saved account signs
// in as that account.
TEST_F(RolePageTest, SigningInSignedOutGoesThroughTheLogin) {
    const QString signPath = QStringLiteral("honor/sign.htm");
    server.setReply(signPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    auto page = open(vriRole(vriChips(1)), vriUsers(0));
    UserAccountTool::clearAccount();
    auto login = [&] {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    };

    // Back: no request, the knob runs home.
    auto* slider = page->virtualRoleInfoHeaderView()->sliderView();
    slider->setValue(1);
    driver.advance(0.3);
    page->virtualRoleInfoHeaderView()->slideCompleteHandler(true);
    driver.advance(1);
    auto screen = login();
    ASSERT_TRUE(screen);
    // The login shows the sign-in tips text and hides the anonymous option.
    EXPECT_EQ(screen->tipsText(), QStringLiteral("登录后可进行关注"));
    EXPECT_FALSE(screen->showAnonymous());
    // The back block alone returns the knob to 0; dismissing the login is a separate step.
    screen->backBlock()();
    driver.advance(0.3);
    EXPECT_EQ(page->virtualRoleInfoHeaderView()->sliderView()->circleButton()->frame().minX(), 0);
    screen->dismiss(false);
    driver.advance(1);

    // Anonymous: a toast, the login stays up; a platform login signs in.
    page->virtualRoleInfoHeaderView()->slideCompleteHandler(true);
    driver.advance(1);
    screen = login();
    ASSERT_TRUE(screen);
    // The anonymous outcome shows a toast, keeps the login up and sends nothing.
    screen->loginSuccessBlock()(screen, LoginOutcome::anonymous);
    EXPECT_TRUE(toasts().contains(QStringLiteral("匿名登录不能签到")));
    driver.advance(1);
    EXPECT_EQ(login(), screen);
    EXPECT_TRUE(server.requests(signPath).isEmpty());
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("u8");
    UserAccountTool::saveUserAccount(me);
    // With u8 saved, the platform outcome closes the login and signs in as u8, moving the day
    // count from 2 to 3.
    screen->loginSuccessBlock()(screen, LoginOutcome::platform);
    settle();
    driver.advance(1);
    EXPECT_FALSE(login());
    ASSERT_EQ(server.requests(signPath).size(), 1);
    EXPECT_EQ(server.requests(signPath).first().form().value("userid"), QStringLiteral("u8"));
    EXPECT_EQ(page->virtualInfo()->sign_num.toInt64(), 3);
}

// Chip widths grow by the count's text only when the count is non-zero, and colours follow the
// count and the local store: 0 and 10 are blue, 11 is orange, and a supported 11 is grey.
TEST_F(RolePageTest, ChipWidthsAndColoursFollowTheCountAndTheStore) {
    // Saved before `open`, so s11 is already supported when the chips load.
    HomeCacheTool::saveSupportedImpress(QStringLiteral("s11"));
    QJsonArray chips;
    const struct Row {
        QString id;
        qint64 count;
        QString shown;
        UIColor name, number;
    } rows[] = {
        {"c0", 0, "", UIColor::colorWithRed(2 / 255.0, 139 / 255.0, 229 / 255.0),
         UIColor::colorWithRed(78 / 255.0, 174 / 255.0, 234 / 255.0)},
        {"c10", 10, "10", UIColor::colorWithRed(2 / 255.0, 139 / 255.0, 229 / 255.0),
         UIColor::colorWithRed(78 / 255.0, 174 / 255.0, 234 / 255.0)},
        {"c11", 11, "11", UIColor::colorWithRed(255 / 255.0, 152 / 255.0, 51 / 255.0),
         UIColor::colorWithRed(254 / 255.0, 184 / 255.0, 113 / 255.0)},
        // Supported on this device: grey wins over orange.
        {"s11", 11, "11", UIColor::colorWithRed(155 / 255.0, 155 / 255.0, 155 / 255.0),
         UIColor::colorWithRed(203 / 255.0, 203 / 255.0, 203 / 255.0)},
    };
    for (const Row& r : rows)
        chips.append(QJsonObject{{"id", r.id}, {"name", QStringLiteral("印象")}, {"supportCount", r.count}});
    auto page = open(vriRole(chips), vriUsers(0));
    ASSERT_EQ(page->impressionLabels().size(), 4);
    // Name width is the name's width at 14 pt plus 10; c0 (count 0) is exactly this, and the
    // others add the count's width at 12 pt plus 10.
    const CGFloat nameWidth =
        TextMeasure::sizeWithFont(QStringLiteral("印象"), UIFont::systemFontOfSize(14)).width + 10;
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.id.toStdString());
        // The count widens the chip only when there is one; widths stay unrounded.
        const CGFloat countWidth =
            r.count ? TextMeasure::sizeWithFont(r.shown, UIFont::systemFontOfSize(12)).width + 10 : 0;
        // EXPECT_DOUBLE_EQ holds the sizes to the measured, unrounded widths.
        EXPECT_DOUBLE_EQ(page->impressionLabelsCellSizes()[i].width, nameWidth + countWidth);
        auto cell = std::dynamic_pointer_cast<ImpressTagCollectionViewCell>(
            page->collectionView()->cellForItemAtIndexPath(IndexPath(1, i)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->numberLabel()->text(), r.shown);
        EXPECT_EQ(cell->tagNameLabel()->backgroundColor(), r.name);
        EXPECT_EQ(cell->numberLabel()->backgroundColor(), r.number);
    }
}

// A first chip wider than the row takes a row alone; collapsed, only it and the expand chip show,
// and expanded the other three start on the rows below it.
TEST_F(RolePageTest, AFirstChipWiderThanItsRowTakesARowOfItsOwn) {
    QJsonArray chips = vriChips(3);
    // Forty copies of one character make the inserted first chip wider than the collection view.
    chips.insert(0, QJsonObject{{"id", "wide"}, {"name", QString(40, QChar(0x5BBD))}, {"supportCount", 2}});
    auto page = open(vriRole(chips), vriUsers(0));
    // Collapsed the wide chip is the first wrap: the next one stops the rows.
    ASSERT_EQ(page->impressionLabels().size(), 2);
    EXPECT_EQ(page->impressionLabels()[0]->id, QStringLiteral("wide"));
    EXPECT_TRUE(page->impressionLabels()[1]->optionItem);
    // The chip's width passes the view's width minus 35 pt.
    EXPECT_GT(page->impressionLabelsCellSizes()[0].width, page->collectionView()->bounds().width() - 35);
    auto frames = chipFrames(*page);
    // The row's left inset is 15 pt in both the collapsed and expanded layouts.
    EXPECT_EQ(frames[0].minX(), 15);
    auto chip = page->collectionView()->cellForItemAtIndexPath(IndexPath(1, 1));
    ASSERT_TRUE(chip);
    driver.tapView(*chip);
    driver.settle();
    // Expanded: the wide chip, three more and the collapse chip give 5.
    ASSERT_EQ(page->impressionLabels().size(), 5);
    frames = chipFrames(*page);
    EXPECT_EQ(frames[0].minX(), 15);
    // The others start below it.
    EXPECT_GT(frames[1].minY(), frames[0].minY());
}

// A support made under one account is written to a file in the sandbox and outlives the page;
// another account opening the role sees that chip as supported and cannot support it again.
TEST_F(RolePageTest, SupportsStayOnTheDeviceForTheNextAccount) {
    server.setReply(kVriSupportPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    std::weak_ptr<VirtualRoleInfoViewController> gone;
    {
        auto page = open(vriRole(vriChips(2)), vriUsers(0));
        driver.tapView(*page->collectionView()->cellForItemAtIndexPath(IndexPath(1, 0)));
        settle();
        ASSERT_EQ(server.requests(kVriSupportPath).size(), 1);
        // The weak pointer lets the test check that replacing the navigation stack releases the
        // page.
        gone = page;
        nav->setViewControllers({BaseViewController::create()}, false);
        driver.advance(1);
    }
    EXPECT_TRUE(gone.expired());
    // The store's file is in the sandbox's documents folder after the page is gone.
    EXPECT_TRUE(QFile::exists(Sandbox::documentPath(QStringLiteral("SupportedImpress.data"))));

    // Another account opens the role anew: the store answers from disk.
    auto other = std::make_shared<UserModel>();
    other->userid = QStringLiteral("u8");
    UserAccountTool::saveUserAccount(other);
    server.clearRequests();
    // The store answers from the saved file, marking i0 supported and leaving i1 as it was.
    auto page = open(vriRole(vriChips(2)), vriUsers(0));
    EXPECT_TRUE(page->impressionLabels()[0]->supported);
    EXPECT_FALSE(page->impressionLabels()[1]->supported);
    driver.tapView(*page->collectionView()->cellForItemAtIndexPath(IndexPath(1, 0)));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已经添加过印象了")));
    settle();
    EXPECT_TRUE(server.requests(kVriSupportPath).isEmpty());
}

// The card's avatar opens the user's space after a short delay; a second user reuses the same card
// in a new container; follow and chat behave differently signed in and signed out.
TEST_F(RolePageTest, TheCardLeadsToTheSpaceAFollowAndAChat) {
    const QString path = QStringLiteral("v145/unituser/getAttention.htm");
    auto page = open(vriRole(vriChips(1)), vriUsers(3));
    page->collectionView()->setContentOffset(CGPoint(0, 300));
    driver.settle();
    // Stubs the reply for head k with id u(20+k), name and icon, then taps that head; k = 2 gives
    // u22.
    auto tapHead = [&](int k) {
        server.setReply(path,
                        LoopbackServer::Reply::json(
                            QStringLiteral(R"({"sysResp":{"code":"000000","msg":""},"id":"u%1",)"
                                           R"("user_name":"用户%2","icon_url":"http://img.test/u%2.png"})")
                                .arg(20 + k)
                                .arg(k)
                                .toUtf8()));
        auto head = page->userListHeaderView()->collectionView()->cellForItemAtIndexPath(IndexPath(0, k));
        ASSERT_TRUE(head);
        driver.tapView(*head);
        settle();
    };
    auto login = [&] {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    };
    tapHead(1);
    auto card = page->cardFlow()->card();
    ASSERT_TRUE(card);
    auto first = page->cardFlow()->alertView();
    ASSERT_TRUE(first && first->superview());

    // The avatar: the container goes at once, the space comes 0.1 s later.
    card->headerBlock();
    EXPECT_FALSE(first->superview());
    driver.advance(0.09);
    EXPECT_EQ(nav->topViewController(), page);
    driver.advance(0.02);
    auto space = std::dynamic_pointer_cast<VriSpaceDouble>(nav->topViewController());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->id, QStringLiteral("u21"));
    driver.advance(1);
    nav->popViewControllerAnimated(false);
    driver.advance(0.5);

    // A second user: the same card in a new container.
    tapHead(2);
    // The flow keeps one card and puts it in a new container for each user.
    EXPECT_EQ(page->cardFlow()->card(), card);
    auto second = page->cardFlow()->alertView();
    ASSERT_TRUE(second && second->superview());
    EXPECT_NE(second, first);
    EXPECT_TRUE(driver.findView(QStringLiteral("用户2")));

    // Signed in: the follow leaves the card up; the chat hides it and opens the conversation.
    vriLog().clear();
    // Signed in, the card's follow goes straight to the card and leaves the container up.
    card->attentionBlock(false);
    EXPECT_EQ(vriLog(), QStringList{QStringLiteral("follow u22")});
    EXPECT_TRUE(second->superview());
    // The chat removes the container and pushes a chat configured with the tapped user's id, name
    // and icon, conversation type 1 and a title label with the name.
    card->chatBlock();
    EXPECT_FALSE(second->superview());
    driver.advance(1);
    auto chat = std::dynamic_pointer_cast<VriChatDouble>(nav->topViewController());
    ASSERT_TRUE(chat);
    ASSERT_TRUE(chat->user);
    EXPECT_EQ(chat->user->userid, QStringLiteral("u22"));
    EXPECT_EQ(chat->user->user_name, QStringLiteral("用户2"));
    EXPECT_EQ(chat->user->icon_url, QStringLiteral("http://img.test/u2.png"));
    EXPECT_EQ(chat->type, 1);
    EXPECT_EQ(chat->target, QStringLiteral("u22"));
    EXPECT_EQ(chat->userName, QStringLiteral("用户2"));
    auto* titleLabel = dynamic_cast<UILabel*>(chat->navigationItem()->titleView().get());
    ASSERT_TRUE(titleLabel);
    EXPECT_EQ(titleLabel->text(), QStringLiteral("用户2"));
    nav->popViewControllerAnimated(false);
    driver.advance(0.5);

    // Signed out, the follow: a failed login says so, an anonymous one does nothing, an account follows.
    UserAccountTool::clearAccount();
    tapHead(1);
    auto shown = page->cardFlow()->alertView();
    for (int outcome : {-1, 0, 1}) {
        SCOPED_TRACE(outcome);
        vriLog().clear();
        card->attentionBlock(false);
        driver.advance(1);
        auto screen = login();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->tipsText(), QStringLiteral("登录可关注该用户"));
        EXPECT_FALSE(screen->showAnonymous());
        // -1 stands for the failure block; 0 and 1 are passed as login outcomes.
        if (outcome < 0)
            screen->loginFailureBlock()(screen, Error(QStringLiteral("login"), 1));
        else
            screen->loginSuccessBlock()(screen, LoginOutcome(outcome));
        EXPECT_EQ(toasts().contains(QStringLiteral("登陆失败")), outcome < 0);
        driver.advance(1.5);
        EXPECT_FALSE(login());
        EXPECT_EQ(vriLog(), outcome == 1 ? QStringList{QStringLiteral("follow u21")} : QStringList());
        EXPECT_TRUE(shown->superview());
    }

    // Signed out, the chat: the card goes first; a failed login says so, any login opens the chat.
    for (int outcome : {-1, 0}) {
        SCOPED_TRACE(outcome);
        card->chatBlock();
        EXPECT_FALSE(shown->superview());
        driver.advance(1);
        auto screen = login();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->tipsText(), QStringLiteral("登陆后可以私信"));
        EXPECT_FALSE(screen->showAnonymous());
        if (outcome < 0)
            screen->loginFailureBlock()(screen, Error(QStringLiteral("login"), 1));
        else
            screen->loginSuccessBlock()(screen, LoginOutcome(outcome));
        EXPECT_EQ(toasts().contains(QStringLiteral("登陆失败")), outcome < 0);
        driver.advance(1.5);
        EXPECT_FALSE(login());
        chat = std::dynamic_pointer_cast<VriChatDouble>(nav->topViewController());
        EXPECT_EQ(chat != nullptr, outcome == 0);
        if (chat) {
            EXPECT_EQ(chat->target, QStringLiteral("u21"));
        }
    }
}

// Three user-list endings, refetched through getUserList: three users give a successful result and
// three heads, a refusal gives a failed result and none, and a closed connection gives no heads.
TEST_F(RolePageTest, TheUserListReachesTheStripHoweverItEnds) {
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        bool result;
        qsizetype heads;
    };
    const Case cases[] = {{"three", LoopbackServer::Reply::json(vriUsers(3)), true, 3},
                          {"refused", LoopbackServer::Reply::json(kVriRefused), true, 0},
                          {"transport", LoopbackServer::Reply::close(), false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open(vriRole(vriChips(1)), vriUsers(0));
        server.setReply(kVriUsersPath, c.reply);
        // The fresh request uses the case's reply, replacing the empty list `open` loaded.
        page->getUserList();
        settle();
        // The header held now and one dequeued later both show the same reply.
        for (int pass = 0; pass < 2; ++pass) {
            page->collectionView()->setContentOffset(CGPoint(0, 300));
            driver.settle();
            auto* header = page->userListHeaderView();
            ASSERT_TRUE(header);
            if (c.result) {
                ASSERT_TRUE(header->result());
                EXPECT_EQ(header->result()->success(), c.heads > 0);
            }
            EXPECT_EQ(header->collectionView()->numberOfItemsInSection(0), c.heads);
            page->collectionView()->reloadData();
            page->collectionView()->setContentOffset(CGPoint(0, 0));
            driver.settle();
        }
    }
}

TEST_F(RolePageTest, TheBackdropBlursAnArrivalAndKeepsItsPictureOnAFailure) {
    // Encodes a 60 by 60 picture of one colour as PNG bytes for the fake source to return.
    auto pngOf = [](const QColor& colour) {
        QImage picture(60, 60, QImage::Format_ARGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    };
    const QString url = QStringLiteral("http://img.test/role9.png");
    // The failure first: an arrival would be served from the loader's cache next time.
    for (bool arrives : {false, true}) {
        SCOPED_TRACE(arrives);
        auto page = open(vriRole(vriChips(1)), vriUsers(0));
        const UIImage before = page->backgroundView()->image();
        // Before the role's picture arrives, the backdrop already shows a picture.
        ASSERT_FALSE(before.isNull());
        // The role's photo URL from vriRole is waiting in the source, so it can be answered here.
        ASSERT_GE(source->pendingUrls().count(url), 1);
        if (arrives)
            source->respond(url, pngOf(QColor(200, 30, 30)));
        else
            source->respond(url,
                            Error(QStringLiteral("NSURLErrorDomain"), -1001, QStringLiteral("timed out")));
        driver.settle();
        const UIImage after = page->backgroundView()->image();
        if (!arrives) {
            // A timed-out load leaves the earlier picture in place.
            EXPECT_EQ(after, before);
            continue;
        }
        // Lightened: the red comes back paler than it was sent.
        const QColor middle =
            after.cgImage().pixelColor(after.cgImage().width() / 2, after.cgImage().height() / 2);
        // The picture was sent with green at 30, so a centre whose green is above 30 but below its
        // red shows the picture was lightened and kept its hue.
        EXPECT_GT(middle.red(), middle.green());
        EXPECT_GT(middle.green(), 30);
    }
}

// With the real user card's nib registered over the fixture's, the card shows the user over the
// dimmed page with its white face visible.
TEST_F(RolePageTest, TheRealUserCardOverThePage) {
    OtherUserInfoView::registerNib();
    auto page = open(vriRole(vriChips(3)), vriUsers(3));
    server.setReply(QStringLiteral("v145/unituser/getAttention.htm"),
                    LoopbackServer::Reply::json(
                        R"({"sysResp":{"code":"000000","msg":""},"id":"u21","user_name":"用户1",)"
                        R"("relation":"青梅竹马","participate":12,"praise_num":345,"attention":false})"));
    page->collectionView()->setContentOffset(CGPoint(0, 300));
    driver.settle();
    driver.tapView(*page->userListHeaderView()->collectionView()->cellForItemAtIndexPath(IndexPath(0, 1)));
    settle();
    auto card = page->cardFlow()->card();
    ASSERT_TRUE(std::dynamic_pointer_cast<OtherUserInfoView>(card));
    ASSERT_TRUE(page->cardFlow()->alertView() && page->cardFlow()->alertView()->superview());
    EXPECT_TRUE(driver.findView(QStringLiteral("用户1")));
    EXPECT_GT(card->frame().height(), 100);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("role-page-real-user-card.png"));
    // The white card in the middle of the dimmed page.
    const qreal k = shot.width() / UIScreen::mainScreen().bounds().width();
    // The card's bounds in window points; the sample 4 pt above its bottom edge, at its middle,
    // must be light.
    const CGRect frame = card->convertRectToView(card->bounds(), nullptr);
    EXPECT_GT(shot.pixelColor(int(frame.midX() * k), int((frame.maxY() - 4) * k)).lightness(), 200);
}

// The footer on the page: its white titles read on the blurred picture
// however light the role's picture is, and its three round buttons answer
// taps there as they do alone.
TEST_F(RolePageTest, TheFooterReadsOnALightPictureAndItsButtonsAnswer) {
    // Encodes an 80 by 80 near-white picture as PNG, the lightest backdrop the page could blur.
    auto whitePng = [] {
        QImage picture(80, 80, QImage::Format_ARGB32);
        picture.fill(QColor(250, 250, 250));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    };
    auto page = open(vriRole(vriChips(2)), vriUsers(3));
    source->respond(QStringLiteral("http://img.test/role9.png"), whitePng());
    driver.settle();
    auto& collection = *page->collectionView();
    // Scrolls to the bottom: content height minus the visible height, kept at 0 or more when the
    // content is shorter.
    collection.setContentOffset(
        CGPoint(0, std::max<CGFloat>(0, collection.contentSize().height - collection.bounds().height())));
    driver.settle();
    auto footer = page->footerView();
    ASSERT_TRUE(footer);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("role-page-light-picture.png"));
    for (UIButton* row : {footer->descriptionButton(), footer->questionButton()}) {
        // Beside the row's picture and title: the backdrop the white title sits on.
        const CGRect r = row->convertRectToView(row->bounds(), nullptr);
        // The pixel 3 pt inside the row's left edge sits on the backdrop; coordinates are doubled,
        // matching a screenshot of two pixels per point.
        const QColor under = shot.pixelColor(int((r.minX() + 3) * 2), int(r.midY() * 2));
        EXPECT_LT(qGray(under.rgb()), 150) << under.name().toStdString();
    }
    // The two round buttons each show a bar whose text gives the intimacy needed, 200 and 1000.
    const struct {
        UIButton* button;
        QString message;
    } taps[] = {{footer->levelButton(), QStringLiteral("亲密值到200可领取")},
                {footer->redNameButton(), QStringLiteral("亲密值到1000可领取")}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.message.toStdString());
        ASSERT_TRUE(driver.isHittable(*t.button));
        driver.tapView(*t.button);
        auto bar = driver.findView(t.message);
        ASSERT_TRUE(bar);
        EXPECT_TRUE(driver.isVisible(*bar));
        // 3.5 s lets each bar go before the next tap.
        driver.advance(3.5);
    }
}
