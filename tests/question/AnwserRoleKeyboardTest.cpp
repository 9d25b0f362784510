// The composer's role keyboard (recommended roles, common roles, the
// honours picker, custom roles, the login prompt) and the answered user's
// card, with doubles for the screens other folders own.
#include "api/client/SystemNetWorkTools.h"
#include "question/AnwserViewController.h"

#include "api/records/AnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetAttentionResult.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "question/QuestionRegistration.h"
#include "question/views/LoginView.h"
#include "question/views/MessageToolView.h"
#include "question/views/RoleView.h"
#include "shell/UserCardFlow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/CustomRoleScreen.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/OtherUserSpaceScreen.h"
#include "shell/contracts/SelectionRoleScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LabelLayout.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/CustomTextView.h"
#include "widgets/FDAlertView.h"
#include "widgets/HeaderButton.h"
#include "widgets/KeyBoardContainerView.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <set>
#include <string>

namespace {

const QString kKeyboardCountPath = QStringLiteral("v163/unituser/getRoleCountListByIdOrName.htm");
const QString kKeyboardIconPath = QStringLiteral("virtualrole/setVirtualRoleUrl.htm");
const QString kKeyboardBatchPath = QStringLiteral("v163/answer/getRoleListByAnswerPage.htm");
const QString kKeyboardCardPath = QStringLiteral("v145/unituser/getAttention.htm");
const QString kKeyboardFollowPath = QStringLiteral("unituser/attentionUser.htm");
const QString kKeyboardSavePath = QStringLiteral("v163/answer/saveAnswer.htm");

std::shared_ptr<RoleModel> keyboardRole(const QString& id, const QString& name, qint64 uses = 3,
                                        quint64 source = RoleModel::kServer) {
    auto r = std::make_shared<RoleModel>();
    r->id = id;
    r->setRoleName(name);
    r->canusecount = uses;
    r->sourceType = source;
    return r;
}

QList<std::shared_ptr<RoleModel>> keyboardRoles(int n, const QString& prefix = QStringLiteral("r")) {
    QList<std::shared_ptr<RoleModel>> out;
    for (int i = 0; i < n; ++i)
        out << keyboardRole(prefix + QString::number(i), QStringLiteral("角色%1").arg(i));
    return out;
}

QByteArray keyboardReply(const QJsonObject& fields = {}) {
    QJsonObject o{{"sysResp", QJsonObject{{"code", "000000"}}}};
    for (auto it = fields.begin(); it != fields.end(); ++it) o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The honours picker, the custom role screen, the space and the chat.
class PickerDouble : public UIViewController, public SelectionRoleScreen {
public:
    static std::shared_ptr<PickerDouble> create() {
        auto d = std::shared_ptr<PickerDouble>(new PickerDouble());
        last = d;
        return d;
    }
    std::shared_ptr<RoleModel> selectRole() const override { return role; }
    void setSelectRole(const std::shared_ptr<RoleModel>& r) override { role = r; }
    void setConfirmBlock(ConfirmBlock b) override { block = std::move(b); }
    void choose(std::shared_ptr<RoleModel> r) {
        role = std::move(r);
        block(std::static_pointer_cast<UIViewController>(shared_from_this()));
    }
    std::shared_ptr<RoleModel> role;
    ConfirmBlock block;
    static inline std::weak_ptr<PickerDouble> last;
};

class CustomDouble : public UIViewController, public CustomRoleScreen {
public:
    static std::shared_ptr<CustomDouble> create() {
        auto d = std::shared_ptr<CustomDouble>(new CustomDouble());
        last = d;
        return d;
    }
    void setConfirmHandler(ConfirmHandler h) override { confirm = std::move(h); }
    void setBackHandler(BackHandler h) override { back = std::move(h); }
    ConfirmHandler confirm;
    BackHandler back;
    static inline std::weak_ptr<CustomDouble> last;
};

class SpaceDouble : public UIViewController, public OtherUserSpaceScreen {
public:
    static std::shared_ptr<SpaceDouble> create() { return std::shared_ptr<SpaceDouble>(new SpaceDouble()); }
    void setOtherUserId(const QString& id) override { userId = id; }
    QString userId;
};

class ChatDouble : public UIViewController, public ChatScreen {
public:
    static std::shared_ptr<ChatDouble> create() { return std::shared_ptr<ChatDouble>(new ChatDouble()); }
    void setOtherUserInfo(const std::shared_ptr<UserModel>& u) override { user = u; }
    void setConversationType(int t) override { type = t; }
    void setTargetId(const QString& t) override { target = t; }
    void setUserName(const QString& n) override { name = n; }
    std::shared_ptr<UserModel> user;
    int type = 0;
    QString target, name;
};

class CardDouble : public OtherUserInfoCard {
public:
    static std::shared_ptr<CardDouble> create() {
        auto c = std::shared_ptr<CardDouble>(new CardDouble());
        c->setBackgroundColor(UIColor::whiteColor());
        c->label = UILabel::create(CGRect(10, 10, 260, 30));
        c->addSubview(c->label);
        last = c;
        return c;
    }
    void setAttentionResult(const std::shared_ptr<GetAttentionResult>& r) override {
        result = r;
        label->setText(r ? r->user_name : QString());
    }
    std::shared_ptr<GetAttentionResult> attentionResult() const override { return result.lock(); }
    void setAnonymous(bool a) override {
        anon = a;
        if (a) label->setText(QStringLiteral("该用户匿名"));
    }
    bool anonymous() const override { return anon; }
    void attentionTheUserWithId(const QString& id) override { follows << id; }
    CGSize fittingSizeAtWidth(CGFloat width) const override { return CGSize(width, anon ? 80 : 200); }
    std::weak_ptr<GetAttentionResult> result;
    bool anon = false;
    QStringList follows;
    std::shared_ptr<UILabel> label;
    static inline std::weak_ptr<CardDouble> last;

private:
    CardDouble() : OtherUserInfoCard(CGRect(0, 0, 280, 10)) {}
};

class AnwserRoleKeyboardTest : public QuestionViewScreen {
protected:
    void SetUp() override {
        QuestionViewScreen::SetUp();
        container->removeFromSuperview();
        UIApplication::sharedApplication().resetForTesting();
        registerQuestionTypes();
        registerType<PickerDouble, UIViewController>("SelectionRoleViewController", "UIViewController");
        registerType<CustomDouble, UIViewController>("CustomRoleViewController", "UIViewController");
        registerType<SpaceDouble, UIViewController>("OtherUserInfoViewController", "UIViewController");
        registerType<ChatDouble, UIViewController>("ChatViewController", "UIViewController");
        UINib::registerNib(OtherUserInfoCard::nibName(),
                           [] { return std::vector<std::shared_ptr<UIView>>{CardDouble::create()}; });
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        HomeCacheTool::SaveOpenAuthenticState(true);
        server.setReply(kKeyboardCountPath,
                        LoopbackServer::Reply::json(keyboardReply({{"data", QJsonArray()}})));
        server.setReply(kKeyboardIconPath, LoopbackServer::Reply::json(keyboardReply()));
        server.setReply(kKeyboardSavePath, LoopbackServer::Reply::json(keyboardReply({{"aid", "a1"}})));
        server.setReply(
            kKeyboardCardPath,
            LoopbackServer::Reply::json(keyboardReply(
                {{"id", "u-asker"}, {"user_name", "提问的人"}, {"icon_url", ""}, {"attention", false}})));
        server.setReply(kKeyboardFollowPath, LoopbackServer::Reply::json(keyboardReply()));
        nav = BaseNavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
        driver.advance(2);
    }
    static std::shared_ptr<QuestionModel> question() {
        auto q = std::make_shared<QuestionModel>();
        q->id = "q1";
        q->title = "路飞";
        q->question = "你最想和谁一起去冒险?";
        // The two ids of the asker differ here, so that each use shows
        // which one it took.
        q->userId = "u-asker";
        q->fk_unit_user_id = "u-asker-unit";
        q->fk_virtual_role_id = "r-luffy";
        return q;
    }
    std::shared_ptr<AnwserViewController> open(QList<std::shared_ptr<RoleModel>> roles = keyboardRoles(5),
                                               const QString& cosplay = {}) {
        auto composer = AnwserViewController::create();
        composer->question = question();
        composer->roleArray = std::move(roles);
        composer->cosplayName = cosplay;
        nav->pushViewController(composer, false);
        driver.settle();
        settleNetwork();
        driver.advance(1);
        return composer;
    }
    // The server's record of the addressed role (the role in use until
    // another is looked up or picked) with plays left, so that a signed-in
    // user may write; it answers every lookup by name.
    void givePlaysToTheAddressedRole() {
        server.setReply(kKeyboardCountPath,
                        LoopbackServer::Reply::json(keyboardReply(
                            {{"data", QJsonArray{QJsonObject{
                                          {"id", "r-luffy"}, {"roleName", "路飞"}, {"canusecount", 3}}}}})));
    }
    void settleNetwork() {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        VirtualTime::runUntilIdle();
    }
    bool deliveredWhen(const std::function<bool()>& done) {
        return waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return done();
        });
    }
    void waitForRequests(const QString& path, qsizetype count) {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            return server.requests(path).size() >= count;
        }));
        settleNetwork();
    }
    std::shared_ptr<ThreerdLoginViewController> loginScreen() const {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    }
    // The head of the row's button whose title is `name`.
    static HeaderButton* headOf(RoleView& row, const QString& name) {
        for (const auto& b : row.buttonList())
            if (b->titleForState(UIControlState::normal) == name) return b.get();
        return nullptr;
    }
    // The plus head tapped, the picker left and a custom role of `name`
    // confirmed from it.
    void confirmCustomRoleByTap(AnwserViewController& composer, const QString& name) {
        driver.tapView(*headOf(*composer.defaultRoleView(), QStringLiteral("自定义")));
        driver.advance(1);
        auto custom = CustomDouble::last.lock();
        ASSERT_TRUE(custom);
        custom->dismiss(false);
        driver.advance(1);
        auto role = std::make_shared<RoleModel>();
        role->setRoleName(name);
        custom->confirm(role);
    }
    static QStringList titles(RoleView& row) {
        QStringList out;
        for (const auto& b : row.buttonList()) out << b->titleForState(UIControlState::normal);
        return out;
    }
    // Page 1 of the role keyboard as placed now.
    UIView* placedPage(const AnwserViewController& composer, qint64 page) const {
        // The topmost: a page placed again lies over the one before.
        const auto& pages = composer.roleKeyboard()->containerView()->subviews();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            if (std::abs((*it)->frame().origin.x - page * 375) < 1 && !(*it)->isHidden()) return it->get();
        return nullptr;
    }

    LoopbackServer server;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(AnwserRoleKeyboardTest, DrawsFiveDifferentRolesFromTheFirstTwenty) {
    struct Case {
        int pool;
        qsizetype picked;
    };
    for (const Case& c : {Case{25, 5}, Case{20, 5}, Case{3, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.pool);
        const auto roles = keyboardRoles(c.pool);
        Random::shared().seed(11);
        const auto first = AnwserViewController::drawRecommendedRoles(roles);
        Random::shared().seed(11);
        const auto again = AnwserViewController::drawRecommendedRoles(roles);
        EXPECT_EQ(first, again);  // the seed decides
        ASSERT_EQ(first.size(), c.picked);
        QSet<QString> ids;
        for (const auto& r : first) {
            ids.insert(r->id);
            EXPECT_LT(roles.indexOf(r), 20);
        }
        EXPECT_EQ(ids.size(), c.picked);
    }
    // The shipped roles are enough, and a composer opened without roles
    // shows five of them and keeps them.
    EXPECT_GE(AnwserViewController::defaultRoles().size(), 20);
    auto composer = open({});
    EXPECT_EQ(composer->roleArray.size(), 5);
    EXPECT_EQ(composer->defaultRoleView()->roles(), composer->roleArray);
    const auto shown = composer->roleArray;
    composer->defaultRoleView()->reloadData();
    EXPECT_EQ(composer->getRecommendRoleArray(), shown);
}

TEST_F(AnwserRoleKeyboardTest, CommonRolesArePaddedToSixSlots) {
    signIn("u1");
    for (int stored : {0, 3, 6}) {
        SCOPED_TRACE(stored);
        HomeCacheTool::saveCommonRoleArray(keyboardRoles(stored, "c"));
        auto composer = open();
        const auto slotList = composer->getcommonRoleArray();
        ASSERT_EQ(slotList.size(), 6);
        int empty = 0;
        for (const auto& r : slotList) empty += r->sourceType == RoleModel::kAddSlot ? 1 : 0;
        EXPECT_EQ(empty, 6 - stored);
        EXPECT_EQ(slotList.last()->roleName(), stored == 6 ? "角色5" : "添加");
        nav->popToRootViewControllerAnimated(false);
        driver.advance(1);
    }
}

TEST_F(AnwserRoleKeyboardTest, TheHonoursPickerFillsASlot) {
    signIn("u1");
    HomeCacheTool::saveCommonRoleArray(
        {keyboardRole("h1", "黑猫"), keyboardRole("h2", "白猫"), keyboardRole("h3", "花猫")});
    auto composer = open();
    auto& page1 = *composer->commonRoleView();
    ASSERT_EQ(titles(page1), (QStringList{"黑猫", "白猫", "花猫", "添加", "添加", "添加"}));
    // An empty slot opens the picker on a tap, a filled one on a long press.
    auto pick = [&](qint64 slot, std::shared_ptr<RoleModel> role) {
        auto& button = *page1.buttonList().at(slot);
        if (std::static_pointer_cast<RoleModel>(button.object())->sourceType == RoleModel::kAddSlot)
            composer->roleViewDidSelectedHeaderButton(page1, button);
        else
            composer->roleViewLongPressedHeaderButton(page1, button);
        driver.advance(1);
        auto picker = PickerDouble::last.lock();
        ASSERT_TRUE(picker);
        ASSERT_EQ(nav->topViewController(), picker);
        picker->choose(std::move(role));
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), composer);
    };
    struct Step {
        const char* label;
        qint64 slot;
        std::shared_ptr<RoleModel> role;
        QStringList slotList;
    };
    const Step steps[] = {
        {"a new role", 3, keyboardRole("h9", "橘猫"), {"黑猫", "白猫", "花猫", "橘猫", "添加", "添加"}},
        {"a role already in a slot",
         4,
         keyboardRole("h1", "黑猫"),
         {"黑猫", "白猫", "花猫", "橘猫", "添加", "添加"}},
        {"none", 1, nullptr, {"黑猫", "添加", "花猫", "橘猫", "添加", "添加"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        pick(s.slot, s.role);
        EXPECT_EQ(titles(page1), s.slotList);
        // Every slot is stored, empty ones included.
        const auto stored = HomeCacheTool::commonRoleArray();
        ASSERT_EQ(stored.size(), 6);
        QStringList names;
        for (const auto& r : stored) names << r->roleName();
        EXPECT_EQ(names, s.slotList);
        EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));
    }
    // A long press on page 1 opens the picker with the slot's role; on page 0 nothing.
    PickerDouble::last.reset();
    composer->roleViewLongPressedHeaderButton(*composer->defaultRoleView(),
                                              *composer->defaultRoleView()->buttonList().first());
    EXPECT_TRUE(PickerDouble::last.expired());
    composer->roleViewLongPressedHeaderButton(page1, *page1.buttonList().first());
    driver.advance(1);
    ASSERT_FALSE(PickerDouble::last.expired());
    EXPECT_EQ(PickerDouble::last.lock()->role->id, "h1");
}

TEST_F(AnwserRoleKeyboardTest, PlaysLeftAreAskedForRolesWithIdAndName) {
    auto roles = QList<std::shared_ptr<RoleModel>>{keyboardRole("", "无名"), keyboardRole("7", "乙", 0),
                                                   keyboardRole("9", "丙", 0)};
    auto composer = open(roles);
    // Signed out: no counts, no request.
    EXPECT_FALSE(composer->defaultRoleView()->showCanUseCount());
    EXPECT_EQ(server.requests(kKeyboardCountPath).size(), 0);

    signIn("u1");
    server.setReply(
        kKeyboardCountPath,
        LoopbackServer::Reply::json(keyboardReply(
            {{"data", QJsonArray{QJsonObject{{"id", "9"}, {"roleName", "丙"}, {"canusecount", 4}}}}})));
    login_state::post(login_state::Change::LoggedIn);
    waitForRequests(kKeyboardCountPath, 3);
    bool sawList = false;
    for (const auto& r : server.requests(kKeyboardCountPath)) {
        const auto form = r.form();
        if (form.value("roleIds").isEmpty()) continue;
        EXPECT_EQ(form.value("roleIds"), "7,9");
        EXPECT_EQ(form.value("roleNames"), "乙,丙");
        sawList = true;
    }
    EXPECT_TRUE(sawList);
    EXPECT_TRUE(deliveredWhen(
        [&] { return composer->roleArray.size() == 3 && composer->roleArray.at(2)->canusecount == 4; }));
    EXPECT_TRUE(composer->defaultRoleView()->showCanUseCount());
    ASSERT_EQ(composer->roleArray.size(), 3);
    EXPECT_EQ(composer->roleArray.at(1)->canusecount, 0);
    EXPECT_EQ(composer->roleArray.at(2)->canusecount, 4);
}

TEST_F(AnwserRoleKeyboardTest, TappingARoleChoosesItOrExplainsWhyNot) {
    struct Case {
        const char* label;
        bool signedIn;
        qint64 uses;     // of the tapped role
        QString before;  // a role with plays tapped first, if any
        QString inUse;   // the role in the bar and for the send afterwards
        quint64 state;   // the bar's state after the tap
        QString toast;
        bool login;
    };
    const Case cases[] = {
        {"signed in with plays", true, 2, {}, "娜美", MessageToolView::systemKeyboard, {}, false},
        // Without plays the role is taken all the same; the toast says why
        // the roles stay up instead of the keyboard.
        {"signed in without plays",
         true,
         0,
         {},
         "娜美",
         MessageToolView::roleKeyboard,
         "赞数不足，不能扮演该角色",
         false},
        // Even after a role that may write: the tapped one is in use now,
        // and the field does not take the keys back for the one before.
        {"without plays after one with plays", true, 0, "索隆", "娜美", MessageToolView::roleKeyboard,
         "赞数不足，不能扮演该角色", false},
        // The login offer covers the screen: no keyboard under it.
        {"signed out", false, 2, {}, "娜美", MessageToolView::closed, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UserAccountTool::clearAccount();
        if (c.signedIn) signIn("u1");
        auto composer = open({keyboardRole("r1", "索隆", 2), keyboardRole("r2", "娜美", c.uses)});
        if (!c.before.isEmpty()) {
            driver.tapView(*headOf(*composer->defaultRoleView(), c.before));
            driver.advance(0.5);
            ASSERT_TRUE(composer->messageView()->textView()->isFirstResponder());
            driver.tapView(*composer->messageView()->plusButton());  // the roles again
            driver.advance(0.5);
            ASSERT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));
        }
        auto* head = headOf(*composer->defaultRoleView(), "娜美");
        ASSERT_TRUE(head);
        driver.tapView(*head);
        driver.advance(0.5);
        EXPECT_EQ(composer->messageView()->headerLabel()->text(), c.inUse);
        EXPECT_EQ(UserAccountTool::nearestCosPlayRole()->roleName(), c.inUse);
        EXPECT_EQ(composer->currentRole()->roleName(), c.inUse);
        EXPECT_EQ(composer->messageView()->state(), c.state);
        EXPECT_EQ(composer->messageView()->textView()->isFirstResponder(),
                  c.state == MessageToolView::systemKeyboard);
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(driver.visibleTexts().contains(c.toast));
        }
        driver.advance(1);
        EXPECT_EQ(bool(loginScreen()), c.login);
        if (auto login = loginScreen()) {
            login->backAction();
            driver.advance(1);
            // Back from it, the role keyboard is up again.
            EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));
        }
        driver.advance(1);
        nav->popToRootViewControllerAnimated(false);
        driver.advance(2);
    }
}

// A signed-in user's recommended roles learn their plays left as the
// composer opens, so that one with plays may be taken at once.
TEST_F(AnwserRoleKeyboardTest, OpeningLoadsThePlaysOfTheRecommendedRoles) {
    signIn("u1");
    server.setReply(
        kKeyboardCountPath,
        LoopbackServer::Reply::json(keyboardReply(
            {{"data", QJsonArray{QJsonObject{{"id", "r2"}, {"roleName", "娜美"}, {"canusecount", 3}},
                                 QJsonObject{{"id", "r1"}, {"roleName", "索隆"}, {"canusecount", 0}}}}})));
    auto composer = open({keyboardRole("r1", "索隆", 0), keyboardRole("r2", "娜美", 0)});
    bool sawList = false;
    for (const auto& r : server.requests(kKeyboardCountPath))
        if (r.form().value("roleIds") == "r1,r2" && r.form().value("roleNames") == "索隆,娜美")
            sawList = true;
    EXPECT_TRUE(sawList) << "the recommended roles are asked for as the composer opens";
    auto* head = headOf(*composer->defaultRoleView(), "娜美");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->canUseCount(), 3);
    driver.tapView(*head);
    driver.advance(0.5);
    EXPECT_EQ(composer->messageView()->headerLabel()->text(), "娜美");
    EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::systemKeyboard));
    EXPECT_TRUE(composer->messageView()->textView()->isFirstResponder());
}

// Opened without recommended roles, the composer draws them once: the page
// shows them, their plays are asked for as it opens (signed in), and the
// reply's plays land on those very roles.
TEST_F(AnwserRoleKeyboardTest, RolesDrawnAtOpeningAreTheOnesWhosePlaysAreAskedFor) {
    signIn("u1");
    const auto shipped = AnwserViewController::defaultRoles();
    ASSERT_GE(shipped.size(), 20);
    Random::shared().seed(5);
    const auto expected = AnwserViewController::drawRecommendedRoles(shipped);
    ASSERT_EQ(expected.size(), 5);
    QStringList ids;
    QStringList names;
    for (const auto& r : expected) {
        ids << r->id;
        names << r->roleName();
    }
    server.setReply(kKeyboardCountPath,
                    LoopbackServer::Reply::json(keyboardReply(
                        {{"data", QJsonArray{QJsonObject{{"id", ids.at(2)}, {"canusecount", 6}}}}})));
    Random::shared().seed(5);
    auto composer = open({});
    EXPECT_TRUE(deliveredWhen(
        [&] { return composer->roleArray.size() == 5 && composer->roleArray.at(2)->canusecount == 6; }));
    QStringList shown;
    for (const auto& r : composer->roleArray) shown << r->id;
    EXPECT_EQ(shown, ids);
    EXPECT_EQ(titles(*composer->defaultRoleView()).mid(0, 5), names);  // then the plus button
    qsizetype asked = 0;
    for (const auto& r : server.requests(kKeyboardCountPath)) {
        if (r.form().value("roleIds") != ids.join(QLatin1Char(','))) continue;
        EXPECT_EQ(r.form().value("roleNames"), names.join(QLatin1Char(',')));
        ++asked;
    }
    EXPECT_EQ(asked, 1) << "the drawn roles' plays, asked for once";
    auto* head = headOf(*composer->defaultRoleView(), names.at(2));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->canUseCount(), 6);
}

TEST_F(AnwserRoleKeyboardTest, AnotherBatchAsksForTheAddressedRole) {
    server.setReply(kKeyboardBatchPath,
                    LoopbackServer::Reply::json(keyboardReply(
                        {{"data", QJsonArray{QJsonObject{{"id", "b1"}, {"roleName", "新角色"}}}}})));
    auto composer = open(keyboardRoles(5), QStringLiteral("乔巴"));
    driver.tapView(*composer->messageView()->switchButton());
    waitForRequests(kKeyboardBatchPath, 1);
    EXPECT_EQ(server.requests(kKeyboardBatchPath).last().form().value("title"), "路飞");
    EXPECT_TRUE(deliveredWhen([&] { return composer->roleArray.size() == 1; }));
    EXPECT_EQ(titles(*composer->defaultRoleView()).first(), "新角色");
}

TEST_F(AnwserRoleKeyboardTest, ACustomRoleWithoutAnyPictureSendsTheAvatarNumber) {
    signIn("u1");
    givePlaysToTheAddressedRole();
    auto composer = open();
    composer->roleViewPluButtonClick(*composer->defaultRoleView());
    driver.advance(1);
    auto custom = CustomDouble::last.lock();
    ASSERT_TRUE(custom);
    EXPECT_EQ(nav->presentedViewController(), custom);
    custom->dismiss(false);
    // The icon lookup answers without a picture.
    server.setReply(kKeyboardIconPath, LoopbackServer::Reply::json(keyboardReply({{"data", QJsonObject()}})));
    auto role = std::make_shared<RoleModel>();
    role->setRoleName(QStringLiteral("原创角色"));
    const auto before = server.requests(kKeyboardIconPath).size();
    custom->confirm(role);
    waitForRequests(kKeyboardIconPath, before + 1);
    const QString tag = composer->tag();
    EXPECT_TRUE(deliveredWhen([&] {
        return composer->messageView()->headerButton()->imageForState(UIControlState::normal).cgImage() ==
               UserAccountTool::getHeadImageWithTag(tag).cgImage();
    }));
    driver.advance(1);
    EXPECT_EQ(composer->messageView()->headerLabel()->text(), "原创角色");
    EXPECT_EQ(composer->messageView()->headerButton()->imageForState(UIControlState::normal).cgImage(),
              UserAccountTool::getHeadImageWithTag(tag).cgImage());
    EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::systemKeyboard));
    composer->sendAnswer(QStringLiteral("我是原创角色"));
    waitForRequests(kKeyboardSavePath, 1);
    const auto form = server.requests(kKeyboardSavePath).last().form();
    EXPECT_EQ(form.value("flag"), tag);
    EXPECT_EQ(form.value("userName"), "原创角色");
}

// A custom role of any length from the picker: the bar shows it on its one
// line, cut short with an ellipsis where it runs out of room, never under
// "换一批" or past the screen's edge; the field's placeholder that names it
// keeps to its one line in the field; and the answer goes out under the
// whole name.
TEST_F(AnwserRoleKeyboardTest, ACustomRoleNameOfAnyLengthKeepsToTheBar) {
    QString sixty;
    while (sixty.size() < 60) sixty += QStringLiteral("超长的自定义角色名字");
    sixty.truncate(60);
    struct Case {
        const char* label;
        QString name;
        const char* shot;
    };
    const Case cases[] = {
        {"16 characters", QStringLiteral("一二三四五六七八九十一二三四五六"), "composer_custom_role_16.png"},
        {"60 characters", sixty, "composer_custom_role_60.png"},
    };
    signIn("u1");
    givePlaysToTheAddressedRole();
    auto composer = open();
    MessageToolView& bar = *composer->messageView();
    const CGFloat screenWidth = window->bounds().size.width;
    qsizetype sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        composer->roleViewPluButtonClick(*composer->defaultRoleView());
        driver.advance(1);
        auto custom = CustomDouble::last.lock();
        ASSERT_TRUE(custom);
        custom->dismiss(false);
        auto role = std::make_shared<RoleModel>();
        role->setRoleName(c.name);
        custom->confirm(role);
        settleNetwork();
        driver.advance(1);
        ASSERT_EQ(bar.state(), quint64(MessageToolView::systemKeyboard));
        shoot(QString::fromLatin1(c.shot));

        UILabel& name = *bar.headerLabel();
        EXPECT_EQ(name.text(), c.name);
        EXPECT_LE(layoutInBounds(name).lineCount(), 1);
        EXPECT_LE(name.frame().height(), 20);
        const CGRect nameFrame = inWindow(name);
        const CGRect switchFrame = inWindow(*bar.switchButton());
        EXPECT_GE(switchFrame.minX(), nameFrame.maxX()) << "换一批 after the name";
        EXPECT_LE(switchFrame.maxX(), inWindow(*bar.tipLabel()).minX());
        EXPECT_LE(switchFrame.maxX(), screenWidth);
        EXPECT_GE(nameFrame.minX(), inWindow(*bar.headerButton()).maxX());

        CustomTextView& field = *bar.textView();
        UILabel& placeholder = *field.placehoderLabel();
        ASSERT_FALSE(placeholder.isHidden());
        EXPECT_TRUE(placeholder.attributedText()
                        .value_or(NSAttributedString())
                        .string()
                        .startsWith(QStringLiteral("@") + c.name));
        EXPECT_TRUE(inWindow(field).contains(inWindow(placeholder))) << "the placeholder within the field";
        EXPECT_LE(layoutInBounds(placeholder).lineCount(), 1);

        composer->sendAnswer(QStringLiteral("我是自定义的角色"));
        waitForRequests(kKeyboardSavePath, ++sent);
        EXPECT_EQ(server.requests(kKeyboardSavePath).last().form().value("userName"), c.name);
        driver.advance(1);
    }
}

TEST_F(AnwserRoleKeyboardTest, SignedOutPageOneIsTheLoginPrompt) {
    auto composer = open();
    EXPECT_EQ(placedPage(*composer, 1), composer->loginView().get());
    composer->roleKeyboard()->containerView()->setContentOffset(CGPoint(375, 0));
    driver.settle();
    shoot("composer_login_prompt.png");
    EXPECT_TRUE(driver.visibleTexts().contains("登录后可使用自定义角色"));
    driver.tapView(*composer->loginView()->loginButton());
    driver.advance(1);
    auto login = loginScreen();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), "登录后可使用自定义角色");
    EXPECT_TRUE(login->showAnonymous());
    signIn("u1");
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    driver.advance(1);
    EXPECT_EQ(placedPage(*composer, 1), composer->commonRoleView().get());
    EXPECT_EQ(composer->messageView()->state(), quint64(MessageToolView::roleKeyboard));
}

TEST_F(AnwserRoleKeyboardTest, RendersBothPages) {
    signIn("u1");
    HomeCacheTool::saveCommonRoleArray(
        {keyboardRole("h1", "黑猫"), keyboardRole("h2", "白猫"), keyboardRole("h3", "花猫")});
    auto roles = keyboardRoles(5);
    for (int i = 0; i < 5; ++i) roles[i]->canusecount = i + 1;
    auto composer = open(roles);
    const QImage page0 = shoot("composer_roles_page0.png");
    EXPECT_EQ(composer->defaultRoleView()->buttonList().size(), 6);  // five and the plus
    EXPECT_TRUE(composer->defaultRoleView()->showCanUseCount());
    EXPECT_GT(
        widget_pixels::count(page0, inWindow(*composer->defaultRoleView()), palette::roleStripGround(), 0),
        1000);
    composer->roleKeyboard()->containerView()->setContentOffset(CGPoint(375, 0));
    driver.settle();
    shoot("composer_roles_page1.png");
    EXPECT_EQ(titles(*composer->commonRoleView()),
              (QStringList{"黑猫", "白猫", "花猫", "添加", "添加", "添加"}));
    EXPECT_TRUE(driver.visibleTexts().contains("选择您的常用角色(长按可编辑)"));
}

// A chosen role's name is whole in the strip above the field, also after a
// shorter one: under its head and beside its avatar alike.
TEST_F(AnwserRoleKeyboardTest, ChosenRoleNamesAreWhole) {
    signIn("u1");
    auto composer = open({keyboardRole("1006", "机甲少年阿斗", 3), keyboardRole("1011", "骑士长昊天", 6),
                          keyboardRole("1020", "星舰舰长艾拉", 1), keyboardRole("1001", "路", 2)});
    MessageToolView& bar = *composer->messageView();
    for (const QString name : {"路", "机甲少年阿斗", "骑士长昊天", "星舰舰长艾拉"}) {
        SCOPED_TRACE(name.toStdString());
        HeaderButton* head = headOf(*composer->defaultRoleView(), name);
        ASSERT_TRUE(head);
        UILabel& caption = *head->titleLabel();
        EXPECT_GE(caption.frame().width() + 0.5, caption.intrinsicContentSize().width);
        if (bar.state() != MessageToolView::roleKeyboard) {
            driver.tapView(*bar.plusButton());
            driver.advance(0.5);
        }
        driver.tapView(*head);
        driver.advance(0.5);
        UILabel& chosen = *bar.headerLabel();
        ASSERT_EQ(chosen.text(), name);
        EXPECT_GE(chosen.frame().width() + 0.5, chosen.intrinsicContentSize().width);
        // "换一批" follows the name, clear of it.
        EXPECT_GE(bar.switchButton()->frame().minX(), chosen.frame().maxX());
    }
    shoot("composer_role_long_name_chosen.png");
}

// The bar holds only the back button: a name longer than 80 points widens
// its button rather than being cut, up to half the bar.
TEST_F(AnwserRoleKeyboardTest, TheAnsweredUsersNameIsWholeWhileTheBarHasRoom) {
    struct Case {
        QString name;
        CGFloat least, most;  // the button's width
        bool whole;
    };
    const Case cases[] = {
        {QStringLiteral("提问的人"), 80, 80, true},
        {QStringLiteral("吃瓜群众小王"), 84, 100, true},
        {QStringLiteral("该用户匿名提问"), 98, 115, true},
        {QStringLiteral("一个名字长到半条导航栏也放不下的用户"), 187, 188, false},
    };
    auto composer = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        server.setReply(kKeyboardCardPath, LoopbackServer::Reply::json(
                                               keyboardReply({{"id", "u-asker"}, {"user_name", c.name}})));
        composer->updateTheAnswerUserInfo();
        ASSERT_TRUE(deliveredWhen(
            [&] { return composer->moreButton()->titleForState(UIControlState::normal) == c.name; }));
        driver.settle();
        UIButton& button = *composer->moreButton();
        EXPECT_GE(button.frame().width(), c.least);
        EXPECT_LE(button.frame().width(), c.most);
        const CGFloat drawn = button.titleLabel()->frame().width();
        const CGFloat needed = button.titleLabel()->intrinsicContentSize().width;
        EXPECT_EQ(drawn + 0.5 >= needed, c.whole) << drawn << " for " << needed;
        // Right of the back button, inside the bar.
        const CGRect inWindow = button.convertRectToView(button.bounds(), nullptr);
        EXPECT_GE(inWindow.minX(), 60);
        EXPECT_LE(inWindow.maxX(), 375);
    }
    shoot("composer_long_name.png");
}

TEST_F(AnwserRoleKeyboardTest, TheAnsweredUsersCard) {
    // Refused (an anonymous asker): the server's message on the button.
    server.setReply(kKeyboardCardPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"},"msg":"该用户匿名提问"})"));
    auto composer = AnwserViewController::create();
    composer->question = question();
    nav->pushViewController(composer, false);
    driver.settle();
    EXPECT_FALSE(composer->moreButton()->isUserInteractionEnabled());  // no keyboard yet
    settleNetwork();
    EXPECT_TRUE(deliveredWhen([&] { return !composer->moreButton()->isHidden(); }));
    const auto lookup = server.requests(kKeyboardCardPath).last().form();
    EXPECT_EQ(lookup.value("attention_user"), "u-asker");
    EXPECT_EQ(lookup.value("roleId"), "r-luffy");
    EXPECT_FALSE(composer->moreButton()->isHidden());
    EXPECT_EQ(composer->moreButton()->titleForState(UIControlState::normal), "该用户匿名提问");
    auto card = CardDouble::last.lock();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->anon);
    EXPECT_DOUBLE_EQ(card->frame().height(), 80);
    driver.advance(1);
    EXPECT_TRUE(composer->moreButton()->isUserInteractionEnabled());

    // A person: the name, and the card's buttons signed out. The reply's id
    // differs from both of the question's: the space and the chat take it.
    server.setReply(kKeyboardCardPath, LoopbackServer::Reply::json(
                                           keyboardReply({{"id", "u-person"}, {"user_name", "提问的人"}})));
    composer->updateTheAnswerUserInfo();
    EXPECT_TRUE(deliveredWhen([&] { return !card->anon; }));
    EXPECT_EQ(composer->moreButton()->titleForState(UIControlState::normal), "提问的人");
    EXPECT_FALSE(card->anon);
    driver.tapView(*composer->moreButton());
    driver.advance(0.5);
    ASSERT_TRUE(composer->cardFlow()->alertView());
    const QImage image = shoot("composer_card.png");
    EXPECT_GT(widget_pixels::count(image, CGRect(60, 300, 250, 60), UIColor::whiteColor(), 4), 500);
    EXPECT_TRUE(driver.visibleTexts().contains("提问的人"));

    // Follow: the login without the anonymous way, then the follow at once.
    card->attentionBlock(false);
    driver.advance(1);
    auto login = loginScreen();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), "登录可关注该用户");
    EXPECT_FALSE(login->showAnonymous());
    signIn("u1");
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    driver.advance(1);
    EXPECT_EQ(card->follows, QStringList{"u-asker-unit"}) << "the question's fk_unit_user_id";
    // A failed login says so.
    UserAccountTool::clearAccount();
    card->attentionBlock(false);
    driver.advance(1);
    login = loginScreen();
    ASSERT_TRUE(login);
    login->loginFailureBlock()(login, Error{});
    driver.settle();
    EXPECT_TRUE(driver.visibleTexts().contains("登陆失败"));
    driver.advance(2);

    // Chat signed out: any login type opens the chat with the person.
    card->chatBlock();
    driver.advance(1);
    login = loginScreen();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), "登陆后可以私信");
    login->loginSuccessBlock()(login, LoginOutcome::anonymous);
    driver.advance(1);
    auto chat = std::dynamic_pointer_cast<ChatDouble>(nav->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->target, "u-person");
    ASSERT_TRUE(chat->user);
    EXPECT_EQ(chat->user->userid, "u-person");
    EXPECT_EQ(chat->name, "提问的人");
    EXPECT_EQ(chat->type, 1);
    EXPECT_EQ(chat->title(), "提问的人");
    nav->popViewControllerAnimated(false);
    driver.advance(1);

    // The avatar: the space 0.1 s later, not before.
    card->headerBlock();
    driver.advance(0.05);
    EXPECT_EQ(nav->topViewController(), composer);
    driver.advance(0.1);
    auto space = std::dynamic_pointer_cast<SpaceDouble>(nav->topViewController());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->userId, "u-person");
}

// Whom the card looks up and whom its follow button follows: in question
// mode the asker by the question's userId, then by its fk_unit_user_id; in
// answer mode the answer's author both times. A composer given both is in
// question mode.
TEST_F(AnwserRoleKeyboardTest, TheCardsPersonInEachMode) {
    signIn("u1");
    struct Case {
        const char* name;
        bool question, answer;  // which the composer is given
        const char* lookedUp;
        const char* role;
        const char* followed;
    };
    for (const Case& c : {Case{"question mode", true, false, "u-asker", "r-luffy", "u-asker-unit"},
                          Case{"answer mode", false, true, "u-author", "r-zoro", "u-author"},
                          Case{"both given", true, true, "u-asker", "r-luffy", "u-asker-unit"}}) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        auto composer = AnwserViewController::create();
        if (c.question) composer->question = question();
        if (c.answer) {
            auto a = std::make_shared<AnswerModel>();
            a->id = "a1";
            a->name = "索隆";
            a->answer = "迷路了。";
            a->userid = "u-author";
            a->roleId = "r-zoro";
            composer->answer = a;
        }
        nav->pushViewController(composer, false);
        driver.settle();
        settleNetwork();
        ASSERT_TRUE(deliveredWhen([&] { return !composer->moreButton()->isHidden(); }));
        ASSERT_EQ(server.requests(kKeyboardCardPath).size(), 1);
        const auto lookup = server.requests(kKeyboardCardPath).first().form();
        EXPECT_EQ(lookup.value("attention_user"), c.lookedUp);
        EXPECT_EQ(lookup.value("roleId"), c.role);
        EXPECT_EQ(lookup.value("userid"), "u1");
        auto card = CardDouble::last.lock();
        ASSERT_TRUE(card);
        card->attentionBlock(false);
        driver.advance(1);
        EXPECT_FALSE(loginScreen()) << "signed in: no login first";
        EXPECT_EQ(card->follows, QStringList{c.followed});
        composer->back();
        driver.advance(1);
    }
}

TEST_F(AnwserRoleKeyboardTest, NoKeyboardOutlivesTheComposer) {
    signIn("u1");
    struct Case {
        const char* label;
        bool choose;    // a role chosen (the system keyboard on its way)
        double before;  // seconds between the last action and back
    };
    for (const Case& c :
         {Case{"role keyboard up", false, 1}, Case{"role chosen, keyboard switching", true, 0.05},
          Case{"role chosen, keyboard up", true, 1}}) {
        SCOPED_TRACE(c.label);
        auto composer = open();
        ASSERT_TRUE(UIResponder::currentFirstResponder());
        if (c.choose) {
            driver.tapView(*composer->defaultRoleView()->buttonList().first());
        }
        driver.advance(c.before);
        composer->back();
        driver.advance(1);
        EXPECT_NE(nav->topViewController(), composer);
        EXPECT_FALSE(UIResponder::currentFirstResponder());
        EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("选择您想扮演的角色")));
    }
}

namespace {

// Who is writing, as far as the composer's gate is concerned.
enum class Writer { signedOut, anonymous, withPlays, withoutPlays };

// What the user met while the composer ran, looked at a frame at a time.
struct GateSeen {
    std::set<const UIView*> loginTips;  // toasts "登录后可直接回复"
    std::set<const UIView*> noPlays;    // toasts "赞数不足，不能扮演该角色"
    std::set<const UIView*> logins;     // login screens coming or up
    bool writing = false;               // the field took the keyboard

    void look(UIView& view) {
        if (view.isHidden() || view.alpha() < 0.01) return;
        if (auto* toast = dynamic_cast<TipLabel*>(&view)) {
            if (toast->text() == QStringLiteral("登录后可直接回复")) loginTips.insert(toast);
            if (toast->text() == QStringLiteral("赞数不足，不能扮演该角色")) noPlays.insert(toast);
        }
        for (const auto& sub : view.subviews()) look(*sub);
    }
    void watch(UIDriver& driver, UIWindow& window, UIViewController& root, const MessageToolView& bar,
               double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            look(window);
            for (auto shown = root.presentedViewController(); shown; shown = shown->presentedViewController())
                if (std::dynamic_pointer_cast<ThreerdLoginViewController>(shown) &&
                    !shown->isBeingDismissed())
                    logins.insert(shown->view().get());
            writing = writing || bar.textView()->isFirstResponder();
            driver.advance(1.0 / 60);
        }
    }
};

}  // namespace

// Every way the composer asks for the system keyboard meets the one gate:
// neither signed in nor anonymous, the user is told to log in and offered
// the login; signed in, the role in use needs plays left. The keyboard
// comes exactly when the gate lets it; a refusal says why once and leaves
// the role keyboard up.
TEST_F(AnwserRoleKeyboardTest, EveryWayToTheKeyboardAsksWhoMayWrite) {
    const auto tapRole = [this](RoleView& row, const QString& name) {
        auto* head = headOf(row, name);
        ASSERT_TRUE(head) << name.toStdString();
        driver.tapView(*head);
    };
    struct Way {
        const char* label;
        std::function<void(AnwserViewController&)> take;
        bool signedInOnly;  // page 1 holds the common roles only when signed in
        bool tellsToLogIn;  // the refusal of a signed-out user comes with the tip
        // The way is the login's anonymous choice: a signed-out user may
        // write after it. The composer appears again as the login leaves,
        // which here, on a bare navigation root, puts the role keyboard up
        // again once the keyboard came.
        bool choosesAnonymous = false;
    };
    const Way ways[] = {
        {"custom role confirmed",
         [&](AnwserViewController& composer) {
             confirmCustomRoleByTap(composer, QStringLiteral("原创角色"));
         },
         false, true},
        // A signed-out pick goes to the login offer at once, without the tip.
        {"recommended role picked",
         [&](AnwserViewController& composer) {
             tapRole(*composer.defaultRoleView(), QStringLiteral("娜美"));
         },
         false, false},
        {"common role picked",
         [&](AnwserViewController& composer) {
             composer.roleKeyboard()->containerView()->setContentOffset(CGPoint(375, 0));
             driver.settle();
             tapRole(*composer.commonRoleView(), QStringLiteral("黑猫"));
         },
         true, false},
        {"anonymous choice on the login",
         [&](AnwserViewController& composer) {
             composer.loginToAnswerAction();
             driver.advance(1);
             ASSERT_TRUE(loginScreen());
             ASSERT_TRUE(driver.tap(QStringLiteral("匿名回复")));
         },
         false, false, true},
        {"plus button toggled off",
         [&](AnwserViewController& composer) { driver.tapView(*composer.messageView()->plusButton()); },
         false, true},
    };
    const struct {
        const char* label;
        Writer writer;
    } writers[] = {
        {"signed out", Writer::signedOut},
        {"anonymous", Writer::anonymous},
        {"signed in, plays left", Writer::withPlays},
        {"signed in, no plays left", Writer::withoutPlays},
    };
    for (const Way& way : ways) {
        for (const auto& w : writers) {
            const bool signedIn = w.writer == Writer::withPlays || w.writer == Writer::withoutPlays;
            if (way.signedInOnly && !signedIn) continue;
            SCOPED_TRACE(std::string(way.label) + ", " + w.label);
            UserAccountTool::clearAccount();
            const qint64 plays = w.writer == Writer::withoutPlays ? 0 : 2;
            if (signedIn) signIn("u1");
            // The addressed role's record, and every role on offer, with or
            // without plays.
            server.setReply(
                kKeyboardCountPath,
                LoopbackServer::Reply::json(keyboardReply(
                    {{"data", QJsonArray{QJsonObject{
                                  {"id", "r-luffy"}, {"roleName", "路飞"}, {"canusecount", plays}}}}})));
            HomeCacheTool::saveCommonRoleArray({keyboardRole("h1", "黑猫", plays)});
            auto composer = open({keyboardRole("r1", "索隆", plays), keyboardRole("r2", "娜美", plays)});
            MessageToolView& bar = *composer->messageView();
            if (w.writer == Writer::anonymous) {
                composer->loginToAnswerAction();
                driver.advance(1);
                ASSERT_TRUE(driver.tap(QStringLiteral("匿名回复")));
                driver.advance(1);
                ASSERT_TRUE(composer->anonymity());
            }
            if (signedIn) {
                ASSERT_EQ(composer->currentRole()->canusecount, plays);
            }
            // From the role keyboard, the toasts of the setting up gone.
            if (bar.state() != MessageToolView::roleKeyboard)
                bar.switchToState(MessageToolView::roleKeyboard);
            driver.advance(2);
            ASSERT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
            ASSERT_FALSE(loginScreen());

            way.take(*composer);
            GateSeen seen;
            seen.watch(driver, *window, *nav, bar, 2.5);

            const bool mayWrite = w.writer == Writer::anonymous || w.writer == Writer::withPlays ||
                                  (w.writer == Writer::signedOut && way.choosesAnonymous);
            const bool offersLogin = w.writer == Writer::signedOut && !mayWrite;
            EXPECT_EQ(seen.writing, mayWrite);
            EXPECT_EQ(seen.logins.size(), offersLogin ? 1u : 0u);
            EXPECT_EQ(seen.loginTips.size(), offersLogin && way.tellsToLogIn ? 1u : 0u);
            EXPECT_EQ(seen.noPlays.size(), w.writer == Writer::withoutPlays ? 1u : 0u);
            if (auto login = loginScreen()) {
                EXPECT_EQ(login->tipsText(), QStringLiteral("登录后可直接回复"));
                EXPECT_TRUE(login->showAnonymous());
                login->backAction();
                driver.advance(1);
            }
            if (!mayWrite) {
                EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
                EXPECT_TRUE(bar.hiddenTextField()->isFirstResponder());
            } else if (!way.choosesAnonymous) {
                EXPECT_EQ(bar.state(), quint64(MessageToolView::systemKeyboard));
                EXPECT_TRUE(bar.textView()->isFirstResponder());
            }
            nav->popToRootViewControllerAnimated(false);
            driver.advance(2);
        }
    }
}

// Signed out, a second try before the login offer has come, by the field, a
// role or the login prompt of page 1: still one login screen, never one laid
// over another.
TEST_F(AnwserRoleKeyboardTest, TryingAgainBeforeTheLoginComesOffersItOnce) {
    struct Case {
        const char* label;
        std::function<void(AnwserViewController&)> again;
        size_t tips;  // each try by the field says why
        QString offer;
    };
    const Case cases[] = {
        {"the field again",
         [&](AnwserViewController& composer) { driver.tapView(*composer.messageView()->textView()); }, 2,
         QStringLiteral("登录后可直接回复")},
        {"a role",
         [&](AnwserViewController& composer) {
             driver.tapView(*headOf(*composer.defaultRoleView(), QStringLiteral("娜美")));
         },
         1, QStringLiteral("登录后可直接回复")},
        {"the login prompt",
         [&](AnwserViewController& composer) {
             composer.roleKeyboard()->containerView()->setContentOffset(CGPoint(375, 0));
             driver.settle();
             driver.tapView(*composer.loginView()->loginButton());
         },
         1, QStringLiteral("登录后可使用自定义角色")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto composer = open({keyboardRole("r1", "索隆"), keyboardRole("r2", "娜美")});
        MessageToolView& bar = *composer->messageView();
        GateSeen seen;
        driver.tapView(*bar.textView());
        seen.watch(driver, *window, *nav, bar, 0.4);
        c.again(*composer);
        seen.watch(driver, *window, *nav, bar, 2.5);
        EXPECT_FALSE(seen.writing);
        EXPECT_EQ(seen.loginTips.size(), c.tips);
        EXPECT_EQ(seen.logins.size(), 1u);
        auto login = loginScreen();
        ASSERT_TRUE(login);
        EXPECT_FALSE(login->presentedViewController());
        EXPECT_EQ(login->tipsText(), c.offer);
        login->backAction();
        driver.advance(1);
        EXPECT_FALSE(loginScreen());
        EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
        nav->popToRootViewControllerAnimated(false);
        driver.advance(2);
    }
}

namespace {

QByteArray keyboardPicture(const QColor& colour) {
    return solidPng(QSize(16, 16), colour);
}

}  // namespace

// Signed in, a tap on a role without plays left takes that role, on either
// page: its picture and name in the bar, the stored last role and the role
// in use, its head still selected; the toast says why the roles stay up.
// Every way to the keys is refused the same way until a role with plays is
// tapped, whose keys come and under which the answer goes out.
TEST_F(AnwserRoleKeyboardTest, ARoleWithoutPlaysStaysChosenUntilOneWithPlaysIs) {
    server.setReply(QStringLiteral("pic/zoro.png"),
                    LoopbackServer::Reply::text(keyboardPicture(Qt::darkGreen), 200, "image/png"));
    server.setReply(QStringLiteral("pic/nami.png"),
                    LoopbackServer::Reply::text(keyboardPicture(QColor(255, 140, 0)), 200, "image/png"));
    const auto pictured = [&](const QString& id, const QString& name, qint64 uses, const QString& picture) {
        auto role = keyboardRole(id, name, uses);
        role->setPhotoUrl(server.url(QStringLiteral("pic/%1.png").arg(picture)));
        return role;
    };
    for (const bool common : {false, true}) {
        SCOPED_TRACE(common ? "common roles (page 1)" : "recommended roles (page 0)");
        UserAccountTool::clearAccount();
        signIn("u1");
        // The addressed role, in use as the composer opens, may write: what
        // refuses the keys below is the tapped role alone.
        givePlaysToTheAddressedRole();
        const QList<std::shared_ptr<RoleModel>> roles{pictured("r1", "索隆", 2, "zoro"),
                                                      pictured("r2", "娜美", 0, "nami")};
        HomeCacheTool::saveCommonRoleArray(common ? roles : QList<std::shared_ptr<RoleModel>>());
        auto composer = open(common ? keyboardRoles(2) : roles);
        settleNetwork();
        MessageToolView& bar = *composer->messageView();
        RoleView& row = common ? *composer->commonRoleView() : *composer->defaultRoleView();
        if (common) {
            composer->roleKeyboard()->containerView()->setContentOffset(CGPoint(375, 0));
            driver.settle();
        }
        ASSERT_TRUE(composer->currentRole());
        ASSERT_EQ(composer->currentRole()->canusecount, 3);
        auto* nami = headOf(row, QStringLiteral("娜美"));
        ASSERT_TRUE(nami);
        const UIImage picture = nami->imageForState(UIControlState::normal);
        ASSERT_FALSE(picture == bar.headerButton()->imageForState(UIControlState::normal));

        GateSeen tapped;
        driver.tapView(*nami);
        tapped.watch(driver, *window, *nav, bar, 1.5);
        EXPECT_EQ(bar.headerLabel()->text(), QStringLiteral("娜美"));
        EXPECT_TRUE(bar.headerButton()->imageForState(UIControlState::normal) == picture);
        const auto stored = UserAccountTool::nearestCosPlayRole();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->id, QStringLiteral("r2"));
        EXPECT_EQ(stored->roleName(), QStringLiteral("娜美"));
        ASSERT_TRUE(composer->currentRole());
        EXPECT_EQ(composer->currentRole()->id, QStringLiteral("r2"));
        EXPECT_EQ(composer->currentRole()->canusecount, 0);
        EXPECT_EQ(row.selectedButton().get(), nami);
        EXPECT_EQ(tapped.noPlays.size(), 1u);
        EXPECT_FALSE(tapped.writing);
        EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
        EXPECT_TRUE(bar.hiddenTextField()->isFirstResponder());

        const struct {
            const char* label;
            std::function<void()> take;
        } ways[] = {
            {"the field tapped", [&] { driver.tapView(*bar.textView()); }},
            {"the keyboard button", [&] { driver.tapView(*bar.plusButton()); }},
            {"the bar's own switch", [&] { bar.switchToState(MessageToolView::systemKeyboard); }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.label);
            GateSeen tried;
            way.take();
            tried.watch(driver, *window, *nav, bar, 1.5);
            EXPECT_FALSE(tried.writing);
            EXPECT_EQ(tried.noPlays.size(), 1u);
            EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
            EXPECT_EQ(bar.headerLabel()->text(), QStringLiteral("娜美"));
        }

        // A role with plays: the keys, and the answer goes out in that role.
        const qsizetype saves = server.requests(kKeyboardSavePath).size();
        auto* zoro = headOf(row, QStringLiteral("索隆"));
        ASSERT_TRUE(zoro);
        driver.tapView(*zoro);
        driver.advance(0.5);
        EXPECT_EQ(bar.headerLabel()->text(), QStringLiteral("索隆"));
        EXPECT_EQ(bar.state(), quint64(MessageToolView::systemKeyboard));
        ASSERT_TRUE(bar.textView()->isFirstResponder());
        ASSERT_TRUE(driver.typeText(QStringLiteral("我要成为世界第一的剑豪")));
        ASSERT_TRUE(driver.pressReturn());
        waitForRequests(kKeyboardSavePath, saves + 1);
        EXPECT_EQ(server.requests(kKeyboardSavePath).last().form().value("userName"), QStringLiteral("索隆"));
        nav->popToRootViewControllerAnimated(false);
        driver.advance(2);
    }
}

// Signed in, the role in use may turn out to have no plays left only after
// the field took the keys, or a late record may speak for a role no longer
// in use. Either way nothing goes out under a role that may not write: the
// keys go back to the roles, the draft stays, and the field stays shut.
TEST_F(AnwserRoleKeyboardTest, NothingGoesOutUnderARoleWithoutPlays) {
    const QString late = QStringLiteral("late plays");
    const auto plays = [](const QString& id, const QString& name, int uses) {
        return QJsonObject{{"id", id}, {"roleName", name}, {"canusecount", uses}};
    };
    const QString draft = QStringLiteral("这是我的回答");
    struct Case {
        const char* label;
        // The plays request that waits for the gate, and its reply.
        std::function<bool(const QMap<QString, QString>& form)> held;
        QJsonArray heldData;
        // Every other plays request's reply.
        QJsonArray otherData;
        // What the user does before the held reply lands.
        std::function<void(AnwserViewController&)> act;
        QString inUse;
        bool typed;        // a draft was typed
        bool closesField;  // the late reply itself takes the keys away
    };
    const auto typeDraft = [&](AnwserViewController& composer) {
        ASSERT_TRUE(composer.messageView()->textView()->isFirstResponder());
        ASSERT_TRUE(driver.typeText(draft));
    };
    const Case cases[] = {
        {"a custom role whose record comes after the keys",
         [](const auto& form) { return form.value("roleNames") == QStringLiteral("原创角色"); },
         {plays("c1", "原创角色", 0)},
         {plays("r-luffy", "路飞", 3)},
         [&](AnwserViewController& composer) {
             confirmCustomRoleByTap(composer, QStringLiteral("原创角色"));
             driver.advance(0.5);
             typeDraft(composer);
         },
         QStringLiteral("原创角色"),
         true,
         true},
        {"the plays of the role in use land after the keys",
         [](const auto& form) { return form.value("roleIds") == QStringLiteral("r1,r2"); },
         {plays("r1", "索隆", 0)},
         {plays("r-luffy", "路飞", 3)},
         [&](AnwserViewController& composer) {
             driver.tapView(*headOf(*composer.defaultRoleView(), QStringLiteral("索隆")));
             driver.advance(0.5);
             typeDraft(composer);
         },
         QStringLiteral("索隆"),
         true,
         true},
        // The record of the role the composer opened with lands after a
        // role without plays was tapped: it speaks for a role no longer in
        // use, and opens nothing.
        {"the opening role's record lands after a role without plays was tapped",
         [](const auto& form) {
             return form.value("roleNames") == QStringLiteral("路飞") && form.value("roleIds").isEmpty();
         },
         {plays("r-luffy", "路飞", 3)},
         {},
         [&](AnwserViewController& composer) {
             driver.tapView(*headOf(*composer.defaultRoleView(), QStringLiteral("娜美")));
             driver.advance(1.5);
         },
         QStringLiteral("娜美"),
         false,
         false},
        // No late reply: the Send key asks the gate itself.
        {"the Send key with the role in use spent",
         [](const auto&) { return false; },
         {},
         {plays("r-luffy", "路飞", 3)},
         [&](AnwserViewController& composer) {
             driver.tapView(*headOf(*composer.defaultRoleView(), QStringLiteral("索隆")));
             driver.advance(0.5);
             typeDraft(composer);
             composer.currentRole()->canusecount = 0;
         },
         QStringLiteral("索隆"),
         true,
         false},
    };
    const auto settleAllButHeld = [&] {
        ASSERT_TRUE(settleUntilIdle([&] {
            const qsizetype held = server.heldCount(late);
            return server.handledCount() + held == server.requestCount() &&
                   SystemNetWorkTools::requestsInFlight() == held;
        }));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UserAccountTool::clearAccount();
        signIn("u1");
        server.hold(late);
        server.setHandler(kKeyboardCountPath, [&c, late](const LoopbackServer::Request& request) {
            const bool held = c.held(request.form());
            auto reply =
                LoopbackServer::Reply::json(keyboardReply({{"data", held ? c.heldData : c.otherData}}));
            if (held) reply.gate = late;
            return reply;
        });
        const qsizetype saves = server.requests(kKeyboardSavePath).size();
        auto composer = AnwserViewController::create();
        composer->question = question();
        composer->roleArray = {keyboardRole("r1", "索隆", 2), keyboardRole("r2", "娜美", 0)};
        nav->pushViewController(composer, false);
        driver.settle();
        settleAllButHeld();
        driver.advance(1);
        MessageToolView& bar = *composer->messageView();

        c.act(*composer);
        settleAllButHeld();
        server.release(late);
        settleNetwork();
        GateSeen seen;
        seen.watch(driver, *window, *nav, bar, 0.5);
        if (c.closesField) {
            EXPECT_FALSE(bar.textView()->isFirstResponder()) << "the keys go as the reply lands";
        }
        driver.pressReturn();  // reaches the field only if it still has the keys
        seen.watch(driver, *window, *nav, bar, 1.5);
        settleNetwork();
        EXPECT_EQ(server.requests(kKeyboardSavePath).size(), saves) << "nothing sent";
        EXPECT_FALSE(bar.textView()->isFirstResponder());
        EXPECT_EQ(bar.state(), quint64(MessageToolView::roleKeyboard));
        if (c.typed) {
            EXPECT_EQ(seen.noPlays.size(), 1u) << "the keys go back with the reason";
            EXPECT_EQ(bar.textView()->text(), draft) << "the draft stays";
        }
        EXPECT_EQ(bar.headerLabel()->text(), c.inUse);
        const auto stored = UserAccountTool::nearestCosPlayRole();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->roleName(), c.inUse);
        ASSERT_TRUE(composer->currentRole());
        EXPECT_EQ(composer->currentRole()->roleName(), c.inUse);
        EXPECT_EQ(composer->currentRole()->canusecount, 0);

        // The field stays shut to a tap.
        GateSeen tapped;
        driver.tapView(*bar.textView());
        tapped.watch(driver, *window, *nav, bar, 1.5);
        EXPECT_FALSE(tapped.writing);
        EXPECT_EQ(tapped.noPlays.size(), 1u);

        server.clearHandler(kKeyboardCountPath);
        nav->popToRootViewControllerAnimated(false);
        driver.advance(2);
    }
}
