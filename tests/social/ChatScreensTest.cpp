// The one-to-one conversation and the private messages list over the
// messaging kit: the peer cache, the title, the input bar and plugin board,
// the portrait hook, the list's types and folding, and a row's conversation.
#include "api/records/UserModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeMessagingClient.h"
#include "platform/kits/LocalMessagingClient.h"
#include "platform/kits/PluginBoardView.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "social/ChatListViewController.h"
#include "social/ChatViewController.h"
#include "social/SocialRegistration.h"
#include "tests/support/BarLookGuard.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <functional>

namespace {

// Registered as "OtherUserInfoViewController" in SetUp, so tapping a portrait pushes this double;
// it keeps the id the chat sets.
class ChatSpaceDouble : public BaseViewController, public OtherUserInfoScreen {
public:
    static std::shared_ptr<ChatSpaceDouble> create() {
        return std::shared_ptr<ChatSpaceDouble>(new ChatSpaceDouble());
    }
    QString otherUserId() const override { return id_; }
    void setOtherUserId(const QString& userId) override { id_ = userId; }

private:
    ChatSpaceDouble() = default;
    QString id_;
};

// A screen that hides the bar while it shows. Another user's space, a role
// page and the Mine tab bring it back, animated, when they go; `restores`
// false leaves it hidden.
class BarlessHostDouble : public BaseViewController {
public:
    // restores_ is set after construction and read only in viewWillDisappear.
    static std::shared_ptr<BarlessHostDouble> create(bool restores) {
        auto host = std::shared_ptr<BarlessHostDouble>(new BarlessHostDouble());
        host->restores_ = restores;
        return host;
    }
    void viewWillAppear(bool animated) override {
        BaseViewController::viewWillAppear(animated);
        // Uses the same animation flag as the appearance, so an animated push hides the bar
        // animated.
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    }
    void viewWillDisappear(bool animated) override {
        BaseViewController::viewWillDisappear(animated);
        // With restores_ false the bar stays hidden for the screen pushed above this one.
        if (auto* nav = navigationController(); nav && restores_)
            nav->setNavigationBarHidden(false, animated);
    }

private:
    BarlessHostDouble() = default;
    bool restores_ = false;
};

std::shared_ptr<UserModel> chatPeer(const QString& id, const QString& name, const QString& icon) {
    auto user = std::make_shared<UserModel>();
    user->userid = id;
    user->user_name = name;
    user->icon_url = icon;
    return user;
}

// Sender and target are the same id, so each message reads as coming from the peer. The minute
// sets the sent time (it must be 0..59 for QTime), so a later call with a higher minute sorts
// later.
IMMessage chatMessage(int type, const QString& target, const QString& text, int minute) {
    IMMessage m;
    m.conversationType = type;
    m.targetId = target;
    m.senderUserId = target;
    m.text = text;
    m.sentTime = QDateTime(QDate(2026, 12, 12), QTime(9, minute), Qt::UTC);
    return m;
}

class ChatScreensTest : public ::testing::Test {
protected:
    BarLookGuard barLook;  // the look this fixture changes goes back when it ends
    // Screen, application and bar appearance are reset before any screen is made. The double is
    // registered after the social types so it takes the space's name. The fake messaging client is
    // shared before any screen exists, and the root BaseViewController gives each push a screen
    // below it.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        BaseViewController::registerTypes();
        registerSocialTypes();
        registerType<ChatSpaceDouble, BaseViewController>("OtherUserInfoViewController",
                                                          "BaseViewController");
        MessagingClient::setShared(fake);
        window = UIWindow::create();
        nav = UINavigationController::create();
        // The title checks expect white text on this accent-tinted bar.
        nav->navigationBar()->setBarTintColor(palette::accent());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->setViewControllers({BaseViewController::create()}, false);
        driver.settle();
    }
    void TearDown() override {
        // Detaches the stack from the window before the client is unset. Settings::reset clears
        // album.denied and any other setting the tests changed.
        window->setRootViewController(nullptr);
        MessagingClient::setShared(nullptr);
        Settings::reset();
    }
    // An opener's way: the peer, type 1, the target, name and title.
    std::shared_ptr<ChatViewController> openWith(const std::shared_ptr<UserModel>& peer) {
        // Created by the type name the ChatScreen contract reports, then configured only through
        // that interface. Returns null when the made screen is not a ChatScreen or not a
        // ChatViewController.
        auto made = TypeRegistry::create<UIViewController>(ChatScreen::typeName());
        auto* chat = dynamic_cast<ChatScreen*>(made.get());
        EXPECT_TRUE(chat);
        if (!chat) return nullptr;
        chat->setOtherUserInfo(peer);
        chat->setConversationType(ChatScreen::kConversationPrivate);
        chat->setTargetId(peer->userid);
        chat->setUserName(peer->user_name);
        made->setTitle(peer->user_name);
        nav->pushViewController(made, false);
        // Half a second lets the push and the first load finish.
        driver.advance(0.5);
        return std::dynamic_pointer_cast<ChatViewController>(made);
    }
    std::shared_ptr<ChatListViewController> openList() {
        auto list = std::dynamic_pointer_cast<ChatListViewController>(
            TypeRegistry::create<UIViewController>(QStringLiteral("ChatListViewController")));
        EXPECT_TRUE(list);
        nav->pushViewController(list, false);
        driver.advance(0.5);
        return list;
    }
    static UILabel* titleLabelOf(UIViewController& screen) {
        // Null when the title view is not a UILabel.
        return dynamic_cast<UILabel*>(screen.navigationItem()->titleView().get());
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeMessagingClient> fake = std::make_shared<FakeMessagingClient>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    UIDriver driver;
};

}  // namespace

TEST_F(ChatScreensTest, OpeningAConversationKeepsOneCacheEntryPerPeer) {
    const struct {
        const char* label;
        std::shared_ptr<UserModel> peer;
        int entries;
        QString name, icon;
    } steps[] = {
        {"first", chatPeer("u2", "夏日橘子", "http://img.test/u2.png"), 1, "夏日橘子",
         "http://img.test/u2.png"},
        {"renamed", chatPeer("u2", "橘子汽水", "http://img.test/u2b.png"), 1, "橘子汽水",
         "http://img.test/u2b.png"},
        {"another", chatPeer("u3", "月下听风", "http://img.test/u3.png"), 2, "月下听风",
         "http://img.test/u3.png"},
    };
    // Opening u2 twice keeps one entry, updated to the second name and icon; u3 adds a second
    // entry.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.label);
        auto chat = openWith(s.peer);
        ASSERT_TRUE(chat);
        EXPECT_EQ(HomeCacheTool::UserInfos().size(), s.entries);
        auto cached = HomeCacheTool::GetUserInfoWithuserId(s.peer->userid);
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->user_name, s.name);
        EXPECT_EQ(cached->icon_url, s.icon);
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
    // The kit asks the app for a peer's name and picture: the cached ones.
    auto app = AppDelegate::create();
    std::optional<IMUserInfo> answered;
    // The answer arrives through the callback, so the clock is advanced before it is checked.
    app->getUserInfo(QStringLiteral("u2"), [&](std::optional<IMUserInfo> info) { answered = info; });
    driver.advance(0.1);
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->name, QStringLiteral("橘子汽水"));
    EXPECT_EQ(answered->portraitUri, QStringLiteral("http://img.test/u2b.png"));

    // A conversation from the list knows no peer: the cache stays.
    fake->addStored(chatMessage(conversation_type::privateChat, "u9", "在吗", 1));
    auto list = openList();
    ASSERT_EQ(list->rows().size(), 1);
    list->onSelectedTableRow(conversation_type::privateChat, "u9", "路人甲");
    driver.advance(0.5);
    auto chat = std::dynamic_pointer_cast<ChatViewController>(nav->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_FALSE(chat->otherUserInfo());
    EXPECT_EQ(chat->conversationType(), conversation_type::privateChat);
    EXPECT_EQ(chat->targetId(), QStringLiteral("u9"));
    EXPECT_EQ(chat->userName(), QStringLiteral("路人甲"));
    EXPECT_EQ(titleLabelOf(*chat)->text(), QStringLiteral("路人甲"));
    EXPECT_EQ(HomeCacheTool::UserInfos().size(), 2);
}

TEST_F(ChatScreensTest, TitleInputBarAndPluginBoard) {
    auto chat = openWith(chatPeer("u2", "夏日橘子", ""));
    ASSERT_TRUE(chat);
    UILabel* title = titleLabelOf(*chat);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("夏日橘子"));
    // The title label is 100 by 40, white, 20 point and centred; the input bar's type and style
    // are both 0; the board offers exactly two items.
    EXPECT_EQ(title->frame().size, CGSize(100, 40));
    EXPECT_EQ(title->textColor(), UIColor::whiteColor());
    EXPECT_EQ(title->font().pointSize(), 20);
    EXPECT_EQ(title->textAlignment(), NSTextAlignment::center);
    EXPECT_EQ(chat->inputBarType(), 0);
    EXPECT_EQ(chat->inputBarStyle(), 0);
    EXPECT_EQ(chat->pluginBoardView()->itemTitles(), (QStringList{"相册", "拍摄"}));
}

// However the chat is opened, and whatever the screen below did with the
// bar, the messages start right below the status strip and the bar (64 pt
// down the window) and end at the input bar at the window's foot.
TEST_F(ChatScreensTest, TheMessagesStartRightBelowTheBarHoweverTheChatOpens) {
    // A stored message gives the list a row, and the title gives the tap a text to find.
    fake->addStored(chatMessage(conversation_type::privateChat, "u2", "在吗", 1));
    fake->setConversationTitle(conversation_type::privateChat, "u2", "夏日橘子");
    // A view's bounds in window coordinates.
    auto windowFrame = [](UIView& view) { return view.convertRectToView(view.bounds(), nullptr); };
    const struct {
        const char* label;
        bool barlessHost;
        bool hostRestoresBar;
        bool fromList;
    } openers[] = {
        {"over a screen with the bar", false, false, false},
        {"from a space that hides the bar (the user card and 私信 alike)", true, true, false},
        {"over a screen that leaves the bar hidden", true, false, false},
        {"from the list, opened from a screen that hides the bar", true, true, true},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.label);
        if (o.barlessHost) {
            // The host hides the bar as it appears, and the assert checks it is hidden before the
            // chat opens.
            nav->pushViewController(BarlessHostDouble::create(o.hostRestoresBar), true);
            driver.advance(1);
            ASSERT_TRUE(nav->isNavigationBarHidden());
        }
        std::shared_ptr<ChatViewController> chat;
        if (o.fromList) {
            auto made = TypeRegistry::create<UIViewController>(QStringLiteral("ChatListViewController"));
            auto list = std::dynamic_pointer_cast<ChatListViewController>(made);
            ASSERT_TRUE(list);
            nav->pushViewController(list, true);
            driver.advance(1);
            // Even over a host that hid the bar, the list's table starts 64 points down.
            EXPECT_EQ(windowFrame(*list->conversationListTableView()).minY(), 64);
            ASSERT_TRUE(driver.tap(QStringLiteral("夏日橘子")));
            driver.advance(1);
            chat = std::dynamic_pointer_cast<ChatViewController>(nav->topViewController());
        } else {
            chat = openWith(chatPeer("u2", "夏日橘子", ""));
            driver.advance(1);
        }
        ASSERT_TRUE(chat);
        ASSERT_EQ(nav->topViewController(), chat);
        // The bar is checked only where it shows. In the case that leaves it hidden, the messages
        // must still start at 64.
        if (!nav->isNavigationBarHidden()) {
            EXPECT_EQ(windowFrame(*nav->navigationBar()).maxY(), 64);
        }
        auto list = chat->conversationMessageCollectionView();
        const CGRect messages = windowFrame(*list);
        EXPECT_EQ(messages.minY(), 64);
        EXPECT_EQ(messages.maxY(), windowFrame(*chat->inputBar()).minY());
        // 667 is the window's bottom edge, where the input bar must end.
        EXPECT_EQ(windowFrame(*chat->inputBar()).maxY(), 667);
        auto first = list->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
        ASSERT_TRUE(first);
        EXPECT_EQ(windowFrame(*first).minY(), 64);
        auto said = driver.findView(QStringLiteral("在吗"));
        ASSERT_TRUE(said);
        EXPECT_TRUE(driver.isVisible(*said));
        // The bar is shown again and the stack popped to root, so each opener starts from the same
        // state.
        nav->setNavigationBarHidden(false, false);
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// Both items the board keeps do what they say: the album's photo and the
// camera's shot each arrive in the chat as a picture message, and a refused
// album says so.
TEST_F(ChatScreensTest, TheBoardsAlbumAndCameraSendPicturesIntoTheChat) {
    // The current user is set before sending, so the picture messages have a sender.
    fake->setCurrentUserInfo({QStringLiteral("2001"), QStringLiteral("脑洞大王"), {}});
    // Each picker lists the files in its sandbox folder, which is why the loop below taps
    // "picture.png".
    for (const char* folder : {"PhotoLibrary", "Camera"}) {
        QDir().mkpath(sandbox.path(folder));
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 200));
        ASSERT_TRUE(picture.save(sandbox.path(folder) + "/picture.png"));
    }
    auto chat = openWith(chatPeer("u2", "夏日橘子", ""));
    ASSERT_TRUE(chat);
    chat->setPluginBoardShown(true);
    driver.settle();
    // Each item presents its picker. Picking the file sends a picture message and dismisses the
    // picker.
    for (const char* item : {"相册", "拍摄"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(driver.tap(QString::fromUtf8(item)));
        driver.advance(1);
        ASSERT_TRUE(chat->imagePicker() && chat->imagePicker()->presentingViewController());
        ASSERT_TRUE(driver.tap(QStringLiteral("picture.png")));
        driver.advance(1);
        EXPECT_FALSE(chat->imagePicker());
    }
    // Two image messages stored, both addressed to the open conversation's target.
    ASSERT_EQ(fake->stored.size(), 2);
    for (const IMMessage& m : fake->stored) {
        EXPECT_TRUE(m.isImage());
        EXPECT_EQ(m.targetId, QStringLiteral("u2"));
    }
    EXPECT_EQ(driver.findViews(QStringLiteral("[图片]")).size(), 2u);
    saveTestImage(driver.screenshot(), QStringLiteral("chat_pictures.png"));

    // With nothing to pick an item says so, every time it is tapped, and
    // opens its picker again once there is something.
    const QString refused = QStringLiteral("无法访问相册，请在设置中允许访问照片");
    const QString noShot = QStringLiteral("相机里没有可用的照片");
    // Each change runs before its tap. An empty notice means the picker must open, and it is
    // cancelled right away. A repeated entry checks that the notice comes again on every tap.
    // Clearing album.denied, or saving a new shot, lets the picker open again.
    const struct {
        const char* item;
        std::function<void()> change;
        QString notice;  // empty: the picker opens
    } taps[] = {
        {"相册", [] { Settings::set(QStringLiteral("album.denied"), true); }, refused},
        {"相册", [] {}, refused},
        {"相册", [] { Settings::set(QStringLiteral("album.denied"), false); }, {}},
        {"拍摄", [&] { QFile::remove(sandbox.path("Camera") + "/picture.png"); }, noShot},
        {"拍摄", [] {}, noShot},
        {"拍摄",
         [&] {
             QImage shot(90, 160, QImage::Format_RGB32);
             shot.fill(QColor(30, 160, 70));
             ASSERT_TRUE(shot.save(sandbox.path("Camera") + "/shot.png"));
         },
         {}},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE((QString::fromUtf8(t.item) + t.notice).toStdString());
        t.change();
        ASSERT_TRUE(driver.tap(QString::fromUtf8(t.item)));
        driver.advance(0.5);
        if (t.notice.isEmpty()) {
            ASSERT_TRUE(chat->imagePicker());
            EXPECT_TRUE(chat->imagePicker()->presentingViewController());
            chat->imagePicker()->cancel();
        } else {
            EXPECT_TRUE(driver.visibleTexts().contains(t.notice));
            EXPECT_FALSE(chat->imagePicker());
        }
        // The notice leaves by itself.
        driver.advance(2.5);
        EXPECT_FALSE(chat->imagePicker());
        EXPECT_FALSE(driver.visibleTexts().contains(refused) || driver.visibleTexts().contains(noShot));
    }
    // None of these taps sent anything, so only the two earlier pictures are stored.
    EXPECT_EQ(fake->stored.size(), 2);
}

TEST_F(ChatScreensTest, APortraitOpensThatUsersSpace) {
    auto chat = openWith(chatPeer("u2", "夏日橘子", ""));
    ASSERT_TRUE(chat);
    // A portrait tap with a user id pushes the registered space double with that id.
    chat->didTapCellPortrait(QStringLiteral("u2"));
    driver.advance(1);
    auto space = std::dynamic_pointer_cast<ChatSpaceDouble>(nav->topViewController());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->otherUserId(), QStringLiteral("u2"));
}

TEST_F(ChatScreensTest, TheListShowsItsTypesFoldsGroupsAndOpensARow) {
    namespace ct = conversation_type;
    const struct {
        int type;
        const char* target;
    } stored[] = {{ct::privateChat, "u2"},      {ct::privateChat, "u3"},   {ct::discussion, "d1"},
                  {ct::discussion, "d2"},       {ct::group, "g1"},         {ct::group, "g2"},
                  {ct::appPublicService, "a1"}, {ct::publicService, "p1"}, {ct::system, "s1"},
                  {ct::chatRoom, "room"}};
    // Each conversation gets a later minute than the one before, giving a fixed order of sent
    // times.
    int minute = 0;
    for (const auto& s : stored) {
        fake->addStored(chatMessage(s.type, s.target, QStringLiteral("你好"), ++minute));
        fake->setConversationTitle(s.type, s.target, QStringLiteral("会话") + s.target);
    }
    auto list = openList();
    ASSERT_TRUE(list);
    // chatRoom is stored but not among the displayed types, so it has no row.
    EXPECT_EQ(list->displayConversationTypes(),
              (QList<int>{ct::privateChat, ct::discussion, ct::appPublicService, ct::publicService, ct::group,
                          ct::system}));
    EXPECT_EQ(list->conversationAvatarStyle(), 1);
    QMap<int, int> rowsByType;
    int aggregates = 0;
    for (const auto& row : list->rows()) {
        ++rowsByType[row.conversation.conversationType];
        aggregates += row.aggregate ? 1 : 0;
    }
    // Discussion and group, stored twice each, show one row each, and two rows are aggregates.
    // One-to-one conversations keep a row apiece.
    EXPECT_EQ(rowsByType, (QMap<int, int>{{ct::privateChat, 2},
                                          {ct::discussion, 1},
                                          {ct::group, 1},
                                          {ct::appPublicService, 1},
                                          {ct::publicService, 1},
                                          {ct::system, 1}}));
    EXPECT_EQ(aggregates, 2);
    EXPECT_TRUE(list->conversationListTableView()->tableFooterView());
    EXPECT_EQ(list->edgesForExtendedLayout(), unsigned(UIRectEdge::none));
    EXPECT_EQ(titleLabelOf(*list)->text(), QStringLiteral("私信"));

    // A tap on the first one-to-one row opens it.
    qint64 row = 0;
    while (list->rows()[row].conversation.conversationType != ct::privateChat) ++row;
    const auto conversation = list->rows()[row].conversation;
    // Laying out first makes the table build the cell before it is fetched.
    list->conversationListTableView()->layoutIfNeeded();
    auto cell = list->conversationListTableView()->cellForRowAtIndexPath(IndexPath(0, row));
    ASSERT_TRUE(cell);
    driver.tapView(*cell);
    driver.advance(1);
    auto chat = std::dynamic_pointer_cast<ChatViewController>(nav->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->conversationType(), ct::privateChat);
    EXPECT_EQ(chat->targetId(), conversation.targetId);
    // The chat takes its user name from the row's conversation title.
    EXPECT_EQ(chat->userName(), conversation.title);
    nav->popViewControllerAnimated(false);
    driver.advance(1);

    // A folded row has no one target: a tap opens nothing.
    for (qint64 folded = 0; folded < qint64(list->rows().size()); ++folded) {
        if (!list->rows()[folded].aggregate) continue;
        SCOPED_TRACE(list->rows()[folded].conversation.conversationType);
        auto foldedCell = list->conversationListTableView()->cellForRowAtIndexPath(IndexPath(0, folded));
        ASSERT_TRUE(foldedCell);
        driver.tapView(*foldedCell);
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), list);
    }
}

TEST_F(ChatScreensTest, RendersAConversationAndTheList) {
    auto local = std::make_shared<LocalMessagingClient>();
    // A local client replaces the fake here, so sent messages get real replies.
    MessagingClient::setShared(local);
    local->initWithAppKey(QStringLiteral("sample-key"));
    local->setCurrentUserInfo(IMUserInfo{"u7", "脑洞大王", ""});
    local->connect(QStringLiteral("token-u7"), {}, {}, {});
    // The clock is advanced so the connection completes before the assert.
    driver.advance(0.1);
    ASSERT_TRUE(local->isConnected());
    // The peer has two lines to answer with.
    local->addPeer(IMUserInfo{"u2", "夏日橘子", ""}, {"哈哈，我也是这么想的！", "周末一起去看展吗？"}, 1.0);
    auto chat = openWith(chatPeer("u2", "夏日橘子", ""));
    ASSERT_TRUE(chat);
    // Each send is followed by 2 seconds, so a reply can arrive before the next send; the counts
    // below expect two outgoing and two incoming.
    for (const QString text : {"今天的问题好有意思", "你看到那个回答了吗"}) {
        chat->inputField()->setText(text);
        chat->sendFieldText();
        driver.advance(2);
    }
    const QImage conversation = driver.screenshot();
    saveTestImage(conversation, "chat_conversation.png");
    int outgoing = 0, incoming = 0;
    for (const auto& m : chat->shownMessages()) (m.outgoing ? outgoing : incoming) += 1;
    EXPECT_EQ(outgoing, 2);
    EXPECT_EQ(incoming, 2);
    for (const QString text : {"哈哈，我也是这么想的！", "你看到那个回答了吗"}) {
        auto view = driver.findView(text);
        ASSERT_TRUE(view) << text.toStdString();
        EXPECT_TRUE(driver.isVisible(*view));
    }
    // The white title on the red bar.
    UILabel* title = titleLabelOf(*chat);
    const CGRect titleRect = title->convertRectToView(title->bounds(), nullptr);
    const qreal s = conversation.devicePixelRatio();
    int white = 0;
    // Counts white pixels inside the title's window rect; more than 100 shows the title is drawn
    // in white over the bar.
    for (int y = int(titleRect.minY() * s); y < int(titleRect.maxY() * s); ++y)
        for (int x = int(titleRect.minX() * s); x < int(titleRect.maxX() * s); ++x)
            white += conversation.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 100);

    nav->popToRootViewControllerAnimated(false);
    driver.settle();
    // Back to the fake client for the list, with three conversations of three types, giving three
    // rows.
    MessagingClient::setShared(fake);
    namespace ct = conversation_type;
    fake->addStored(chatMessage(ct::privateChat, "u2", "周末一起去看展吗？", 1));
    fake->addStored(chatMessage(ct::group, "g1", "群里有人吗", 2));
    fake->addStored(chatMessage(ct::discussion, "d1", "讨论一下明天的安排", 3));
    fake->setConversationTitle(ct::privateChat, "u2", "夏日橘子");
    auto list = openList();
    ASSERT_TRUE(list);
    driver.advance(1);
    saveTestImage(driver.screenshot(), "chat_list.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("私信")));
    EXPECT_TRUE(driver.findView(QStringLiteral("夏日橘子")));
    EXPECT_EQ(list->rows().size(), 3);
}
