/*
 * Screen tests for the sharing, messaging, SMS, image-picker and photo-browser kits. They run on a
 * 375x667 window under virtual time. Each test builds its screens on the fixture's root
 * controller, or swaps the window's root. A UIDriver taps, types and swipes by visible text or by
 * point, and advances the clock. The test then checks callbacks, stored records, frames in window
 * coordinates and screenshot pixels. MessagingScreens adds a connected LocalMessagingClient,
 * registered as the shared client for the whole test. TearDown on both fixtures dismisses alerts
 * and resets the keyboard, settings and picker script, so no test sees another's state.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ConversationListViewController.h"
#include "platform/kits/ConversationViewController.h"
#include "platform/kits/FakeMessageComposer.h"
#include "platform/kits/FakeMessagingClient.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/kits/LocalMessageComposer.h"
#include "platform/kits/LocalMessagingClient.h"
#include "platform/kits/LocalShareKit.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/kits/PluginBoardView.h"
#include "platform/kits/ShareSheetViewController.h"
#include "platform/persistence/Settings.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// In this run's own output folder.
QString renderedPath(const QString& name) {
    // Every caller passes the result to saveScreenshot, so all rendered pictures land beside each
    // other in one folder.
    return testOutputPath(name);
}

// The picture is not one flat colour: a white 8-pixel ellipse covers the middle half. With the
// default 300x200 the ellipse's box is (75, 50, 150, 100). Pixel-share checks therefore use
// plainPicture instead.
UIImage picture(const QColor& color, int w = 300, int h = 200) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    QPainter p(&img);
    p.setPen(QPen(Qt::white, 8));
    p.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
    return UIImage(img);
}

// Members are built in declaration order, so the VirtualTime and TestSandbox exist before the
// UIDriver and are destroyed after it.
class KitScreensTest : public ::testing::Test {
protected:
    // The keyboard is reset before the window is made, so a focus left over from an earlier test
    // cannot move the new layout. The root view is light grey on a white window, which makes its
    // edges visible in screenshots. The final settle lets each test start from a laid-out, visible
    // window.
    void SetUp() override {
        UIKeyboard::reset();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        root = UIViewController::create();
        root->view()->setBackgroundColor(UIColor::colorWithWhite(0.9));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        // Leftover alerts are closed through button 0 without animation, before the root is
        // cleared. This keeps them out of the next test's visibleAlerts.
        for (const auto& a : UIAlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
        window->setRootViewController(nullptr);
        UIKeyboard::reset();
        // Settings and the picker script are global, so any value a test sets must be cleared here
        // or it would carry into the next test.
        Settings::reset();
        ImagePickerController::clearScript();
    }
    VirtualTime time;
    TestSandbox sandbox;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> root;
};

// ---- Share sheet and nickname login.

TEST_F(KitScreensTest, ShareSheetShowsThePostAndAnswersByTheButtonTapped) {
    // The share data for the session platform is filled before posting; the sheet is then
    // presented over root.
    LocalShareKit kit;
    kit.shareData().wechatSession = {QStringLiteral("http://zephyrine.example/show.html?qid=42&fromCode=1"),
                                     QStringLiteral("我在【问趣岛】调侃明星,邀你参与")};
    QList<int> codes;
    kit.post(share_platform::wechatSession, QStringLiteral("鸣人今天吃了几碗拉面？"),
             picture(QColor(80, 140, 200)), {}, root,
             [&](const ShareResponse& r) { codes.append(r.responseCode); });
    // The sheet needs virtual time to appear before its title and post text can be found or
    // tapped.
    driver.advance(1);
    EXPECT_TRUE(driver.findView(QStringLiteral("分享到微信好友")));
    EXPECT_TRUE(driver.findView(QStringLiteral("鸣人今天吃了几碗拉面？")));
    driver.saveScreenshot(renderedPath(QStringLiteral("share_sheet.png")));
    // Sending answers 200 through the callback, dismisses the sheet and leaves exactly one entry
    // in the outbox.
    ASSERT_TRUE(driver.tap(QStringLiteral("发送")));
    driver.advance(1);
    EXPECT_EQ(codes, QList<int>{200});
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(LocalShareKit::outbox().size(), 1);

    // The second post has no image and goes to another platform. Cancelling answers 5052 and
    // writes nothing, so the outbox still holds one entry.
    kit.post(share_platform::sina, QStringLiteral("t  http://x?fromCode=3"), {}, {}, root,
             [&](const ShareResponse& r) { codes.append(r.responseCode); });
    driver.advance(1);
    ASSERT_TRUE(driver.tap(QStringLiteral("取消")));
    driver.advance(1);
    EXPECT_EQ(codes, (QList<int>{200, 5052}));
    EXPECT_EQ(LocalShareKit::outbox().size(), 1);
}

TEST_F(KitScreensTest, LoginAsksForANickname) {
    // Login shows a single alert titled for the platform; the typed nickname becomes the account's
    // userName once "登录" is tapped.
    LocalShareKit kit;
    std::optional<ShareResponse> answer;
    kit.login(share_platform::qq, root, [&](const ShareResponse& r) { answer = r; });
    driver.advance(1);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlerts().front()->title(), QStringLiteral("登录QQ好友"));
    ASSERT_TRUE(driver.typeText(QStringLiteral("小樱")));
    ASSERT_TRUE(driver.tap(QStringLiteral("登录")));
    driver.advance(1);
    // The answer arrives only after the alert is confirmed and time advances; the optional stays
    // empty until then.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->responseCode, 200);
    EXPECT_EQ(kit.accounts().value(share_platform::qq).userName, QStringLiteral("小樱"));
}

// ---- Conversation screens.

class ChatScreen : public ConversationViewController {
public:
    // The constructor is private, so every ChatScreen comes from here with type 1, target "p1",
    // name and title already set. The shared_ptr is made from a raw new because make_shared cannot
    // reach a private constructor.
    static std::shared_ptr<ChatScreen> make(std::shared_ptr<MessagingClient> client) {
        auto c = std::shared_ptr<ChatScreen>(new ChatScreen());
        c->setConversationType(1);
        c->setTargetId(QStringLiteral("p1"));
        c->setUserName(QStringLiteral("漩涡鸣人"));
        c->setTitle(QStringLiteral("漩涡鸣人"));
        c->client_ = std::move(client);
        return c;
    }
    // Each portrait tap appends the reported user id, in order, so tests can compare the whole
    // sequence.
    void didTapCellPortrait(const QString& userId) override { tapped.append(userId); }
    QStringList tapped;

private:
    ChatScreen() = default;
    std::shared_ptr<MessagingClient> client_;
};

class MessagingScreens : public KitScreensTest {
protected:
    // The client is given an app key and current user "me", then registered as shared before
    // connect. A screen made later therefore finds it already connected. The settle lets the
    // connection's effects finish before the test body runs.
    void SetUp() override {
        KitScreensTest::SetUp();
        client = std::make_shared<LocalMessagingClient>();
        client->initWithAppKey(QStringLiteral("abcdefghijklm"));
        client->setCurrentUserInfo({QStringLiteral("me"), QStringLiteral("宇智波佐助"), {}});
        MessagingClient::setShared(client);
        client->connect(QStringLiteral("t"), {}, {}, {});
        driver.settle();
    }
    void TearDown() override {
        // The shared client is unregistered before the base TearDown clears the window's root.
        MessagingClient::setShared(nullptr);
        KitScreensTest::TearDown();
    }
    std::shared_ptr<LocalMessagingClient> client;
};

TEST_F(MessagingScreens, ConversationScreenShowsSendsAndReceivesTextMessages) {
    // Two messages arrive and one is sent in between. Only incoming ones count as unread, so the
    // unread count is 2, not 3.
    client->receiveText(QStringLiteral("p1"), QStringLiteral("佐助，今天一起去吃一乐拉面吗？"),
                        IMUserInfo{{}, QStringLiteral("漩涡鸣人"), {}});
    client->sendText(1, QStringLiteral("p1"), QStringLiteral("不去。"));
    client->receiveText(QStringLiteral("p1"), QStringLiteral("我请客！味噌叉烧拉面，加两个溏心蛋！"));
    driver.settle();
    EXPECT_EQ(client->unreadCount({1}), 2);

    auto chat = ChatScreen::make(client);
    auto nav = UINavigationController::create(chat);
    window->setRootViewController(nav);
    driver.settle();
    // The subclass's own settings.
    chat->setInputBarType(0, 0);
    // Removing index 2 leaves the first two items, so the board had at least three. Index 7 is
    // then out of range and changes nothing.
    chat->pluginBoardView()->removeItemAtIndex(2);
    EXPECT_EQ(chat->pluginBoardView()->itemTitles(), (QStringList{"相册", "拍摄"}));
    chat->pluginBoardView()->removeItemAtIndex(7);  // out of range: nothing
    EXPECT_EQ(chat->pluginBoardView()->itemCount(), 2);
    // Opening the conversation shows all three stored messages and marks them read, which brings
    // unread to 0.
    EXPECT_EQ(chat->shownMessages().size(), 3);
    EXPECT_EQ(client->unreadCount({1}), 0);

    // Typing and sending.
    driver.tapView(*chat->inputField());
    // The field was focused by the tap above. Sending adds a fourth shown message, empties the
    // field and stores the typed text as the conversation's last message.
    ASSERT_TRUE(driver.typeText(QStringLiteral("……好吧。")));
    ASSERT_TRUE(driver.tap(QStringLiteral("发送")));
    EXPECT_EQ(chat->shownMessages().size(), 4);
    EXPECT_TRUE(chat->inputField()->text().isEmpty());
    EXPECT_EQ(client->messages(1, QStringLiteral("p1")).last().text, QStringLiteral("……好吧。"));
    // The keyboard is put away before the next message arrives, so the screenshot shows the full
    // list.
    chat->inputField()->resignFirstResponder();
    driver.advance(1);

    // A message arriving while the screen is open.
    client->receiveText(QStringLiteral("p1"), QStringLiteral("太好了！"));
    // A message arriving while the screen is open is shown at once and never counts as unread.
    driver.advance(1);
    EXPECT_EQ(chat->shownMessages().size(), 5);
    EXPECT_EQ(client->unreadCount({1}), 0);
    driver.saveScreenshot(renderedPath(QStringLiteral("conversation.png")));

    // Portrait taps reach the hook with the sender's id.
    chat->conversationMessageCollectionView()->setContentOffset(CGPoint(0, 0));
    // Scrolling to the top brings row 0 on screen. That row holds the first message, from "p1",
    // with sender info. Its portrait text is what the tap below hits, and the hook receives "p1".
    driver.settle();
    auto cell = chat->conversationMessageCollectionView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(QStringLiteral("漩")));
    EXPECT_EQ(chat->tapped, QStringList{"p1"});
}

TEST_F(MessagingScreens, MovedMessageListKeepsItsTopAndEndsAtTheInputBar) {
    // The chat is the window's root here, with no navigation bar, so the list's top can be set by
    // hand.
    auto chat = ChatScreen::make(client);
    window->setRootViewController(chat);
    driver.settle();
    auto list = chat->conversationMessageCollectionView();
    CGRect f = list->frame();
    // Moving the list's top to 64 must survive the relayout caused by showing the plugin board.
    f.origin.y = 64;
    list->setFrame(f);
    chat->setPluginBoardShown(true);
    driver.settle();
    EXPECT_EQ(list->frame().origin.y, 64);
    EXPECT_EQ(list->frame().maxY(), chat->inputBar()->frame().minY());
    // With the board up, the input bar ends pluginBoardHeight above the window's bottom (667). The
    // list then ends on the bar's top edge.
    EXPECT_EQ(chat->inputBar()->frame().maxY(), 667 - ConversationViewController::pluginBoardHeight);
    EXPECT_TRUE(driver.findView(QStringLiteral("位置")));
}

// The view grows and shrinks as the bar above it is hidden and shown: the
// input bar stays at the window's foot and the list ends on it.
TEST_F(MessagingScreens, TheInputBarFollowsTheViewWhenTheBarComesAndGoes) {
    auto chat = ChatScreen::make(client);
    auto nav = UINavigationController::create(chat);
    window->setRootViewController(nav);
    driver.settle();
    // The bar state runs hidden, shown, hidden. Each pass must leave the input bar's bottom at 667
    // in window coordinates and the list ending on the bar. SCOPED_TRACE labels any failure with
    // that pass's state.
    for (bool hidden : {true, false, true}) {
        SCOPED_TRACE(hidden);
        nav->setNavigationBarHidden(hidden, false);
        driver.settle();
        auto bar = chat->inputBar();
        auto list = chat->conversationMessageCollectionView();
        EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr).maxY(), 667);
        EXPECT_EQ(list->frame().maxY(), bar->frame().minY());
    }
    // After the bar changes, the "更多" item still answers and brings up the plugin board.
    ASSERT_TRUE(driver.tap(QStringLiteral("更多")));
    driver.advance(1);
    EXPECT_TRUE(chat->isPluginBoardShown());
}

// A tap on the messages puts the keyboard or the plugin board away, and a
// portrait there still reaches its hook.
TEST_F(MessagingScreens, ATapOnTheMessagesClosesTheKeyboardAndTheBoard) {
    // A single incoming message fills only the top of the list, which leaves empty list space to
    // tap lower down.
    client->receiveText(QStringLiteral("p1"), QStringLiteral("在吗？"),
                        IMUserInfo{{}, QStringLiteral("漩涡鸣人"), {}});
    auto chat = ChatScreen::make(client);
    window->setRootViewController(UINavigationController::create(chat));
    driver.settle();
    auto list = chat->conversationMessageCollectionView();
    // Below the one message: the list's empty part, above whatever is up.
    auto empty = [&] {
        // The point is recomputed at each call because the list's frame changes with the keyboard
        // and the board. It sits 10 points above the list's visible bottom, in window coordinates.
        const CGRect shown = list->convertRectToView(list->bounds(), nullptr);
        return CGPoint(shown.midX(), shown.maxY() - 10);
    };

    driver.tapView(*chat->inputField());
    driver.advance(1);
    ASSERT_TRUE(chat->inputField()->isFirstResponder());
    // The empty-area tap takes focus from the field. The input bar then returns to the foot of the
    // list's superview.
    driver.tapPoint(empty());
    driver.advance(1);
    EXPECT_FALSE(chat->inputField()->isFirstResponder());
    EXPECT_EQ(chat->inputBar()->frame().maxY(), list->superview()->bounds().height());

    chat->setPluginBoardShown(true);
    driver.advance(1);
    // The same kind of tap hides a shown plugin board.
    driver.tapPoint(empty());
    driver.advance(1);
    EXPECT_FALSE(chat->isPluginBoardShown());

    // A portrait tap is not swallowed by the close-on-tap handling and still reports "p1".
    ASSERT_TRUE(driver.tap(QStringLiteral("漩")));
    EXPECT_EQ(chat->tapped, QStringList{"p1"});
}

class ListScreen : public ConversationListViewController {
public:
    // Types 3 and 2 are folded, so all conversations of each collapse into one row. Type 5 is
    // absent from the display list and never appears.
    static std::shared_ptr<ListScreen> make() {
        auto c = std::shared_ptr<ListScreen>(new ListScreen());
        c->setDisplayConversationTypes({1, 2, 7, 8, 3, 6});
        c->setCollectionConversationTypes({3, 2});
        c->setConversationAvatarStyle(1);
        return c;
    }
    // Each selection is recorded as "type|target|title"; a folded row gives an empty target.
    void onSelectedTableRow(int type, const QString& target, const QString& title) override {
        taps.append(QStringLiteral("%1|%2|%3").arg(type).arg(target, title));
    }
    QStringList taps;

private:
    ListScreen() = default;
};

TEST_F(MessagingScreens, ConversationListFoldsTypesAndReportsRowTaps) {
    // The clock starts at the virtual default, so minutes give ordering only: larger means later.
    auto at = [](int minutes) { return VirtualTime::defaultStart().addSecs(60 * minutes); };
    auto fakeClient = std::make_shared<FakeMessagingClient>();
    auto add = [&](int type, const QString& target, const QString& text, int minutes, bool read,
                   const QString& name) {
        IMMessage m;
        m.conversationType = type;
        m.targetId = target;
        m.senderUserId = target;
        m.text = text;
        m.sentTime = at(minutes);
        m.read = read;
        // Sender info is attached only when a name is given. Group, discussion and other rows
        // without one show no sender name.
        if (!name.isEmpty()) m.senderInfo = IMUserInfo{target, name, {}};
        fakeClient->addStored(m);
    };
    add(1, "p1", "明天见！", 10, false, "漩涡鸣人");
    add(3, "g1", "今晚八点开会", 20, false, "");
    add(2, "d1", "讨论：中忍考试", 5, true, "");
    add(3, "g2", "收到", 30, false, "");
    add(1, "p2", "好的", 40, true, "春野樱");
    add(5, "cs", "客服在线", 50, false, "客服");  // not a display type
    add(6, "sys", "欢迎来到问趣岛", 1, false, "系统");
    // The fake client replaces the fixture's local one, so the list sees only these seven stored
    // messages.
    MessagingClient::setShared(fakeClient);

    auto list = ListScreen::make();
    auto nav = UINavigationController::create(list);
    window->setRootViewController(nav);
    driver.settle();
    QStringList rows;
    for (const auto& r : list->rows())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(r.conversation.conversationType)
                    .arg(r.conversation.targetId)
                    .arg(r.conversation.unreadCount);
    // Rows sort by latest message time, newest first. p2 (40) comes first, with 0 unread since it
    // is read. The type-3 fold of g2 (30) and g1 (20) follows, with an empty target and 1+1=2
    // unread. Then come p1 (10, 1 unread), the type-2 fold of d1 (5, read, 0) and sys (1, 1
    // unread). The type-5 message is left out.
    EXPECT_EQ(rows, (QStringList{"1:p2:0", "3::2", "1:p1:1", "2::0", "6:sys:1"}));
    driver.saveScreenshot(renderedPath(QStringLiteral("conversation_list.png")));

    ASSERT_TRUE(driver.tap(QStringLiteral("漩涡鸣人")));
    // The folded group row is found by its "群组" title and reports type 3 with an empty target.
    ASSERT_TRUE(driver.tap(QStringLiteral("群组")));
    EXPECT_EQ(list->taps, (QStringList{"1|p1|漩涡鸣人", "3||群组"}));
}

TEST_F(MessagingScreens, EmptyListSaysSo) {
    // The fixture's local client has no conversations here, so the list has no rows and shows the
    // "暂无会话" text instead.
    auto list = ListScreen::make();
    window->setRootViewController(list);
    driver.settle();
    EXPECT_TRUE(list->rows().isEmpty());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("暂无会话")));
}

// ---- Pictures from the plugin board.

// The share of a rectangle's pixels (points, at the screenshot's scale) that
// are a colour. A sent photo is kept as JPEG, which moves a plain colour by a
// step or two; the bubble's red or the grey around it are far off.
double shareOf(const QImage& shot, const CGRect& rect, QColor colour) {
    // Point coordinates are scaled by the screenshot's device pixel ratio. The loops start at the
    // ceiling of each minimum and stop below the truncated maximum, so partly covered edge pixels
    // are skipped. At ratio 2, a rect from 10.3 to 20.9 covers pixels 21 through 41. A pixel hits
    // when each channel is within 2 of the colour. A rect that covers no whole pixel gives 0
    // rather than dividing by zero.
    const qreal s = shot.devicePixelRatio();
    int all = 0, hits = 0;
    for (int y = int(std::ceil(rect.minY() * s)); y < int(rect.maxY() * s); ++y)
        for (int x = int(std::ceil(rect.minX() * s)); x < int(rect.maxX() * s); ++x) {
            ++all;
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2 &&
                std::abs(c.blue() - colour.blue()) <= 2)
                ++hits;
        }
    return all ? double(hits) / all : 0;
}

QImage plainPicture(QColor colour, int w, int h) {
    // RGB32 with a single fill gives a uniform picture, so every pixel of a correctly shown copy
    // should match.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST_F(MessagingScreens, TheAlbumAndTheCameraSendAPictureShownInTheConversation) {
    const QColor albumBlue(40, 90, 200), cameraGreen(30, 160, 70);
    // Both folders sit inside the test's sandbox; the album and camera pickers read their pictures
    // from these paths.
    const QString album = sandbox.path("PhotoLibrary");
    const QString camera = sandbox.path("Camera");
    QDir().mkpath(album);
    QDir().mkpath(camera);
    ASSERT_TRUE(plainPicture(albumBlue, 300, 200).save(album + "/beach.png"));
    ASSERT_TRUE(plainPicture(cameraGreen, 90, 160).save(camera + "/shot.png"));

    auto chat = ChatScreen::make(client);
    window->setRootViewController(UINavigationController::create(chat));
    driver.settle();
    // The board must be shown before its "相册" and "拍摄" items can be tapped.
    ASSERT_TRUE(driver.tap(QStringLiteral("更多")));
    driver.advance(1);

    // The album: a picker over the library's photos; the picked one is sent and shown.
    ASSERT_TRUE(driver.tap(QStringLiteral("相册")));
    // The picker is reachable through imagePicker() while it is open, and is presented from the
    // chat.
    driver.advance(1);
    ASSERT_TRUE(chat->imagePicker());
    EXPECT_EQ(chat->imagePicker()->sourceType(), ImagePickerSourceType::photoLibrary);
    EXPECT_TRUE(chat->imagePicker()->presentingViewController());
    driver.saveScreenshot(renderedPath(QStringLiteral("conversation_album_picker.png")));
    ASSERT_TRUE(driver.tap(QStringLiteral("beach.png")));
    driver.advance(1);
    // Picking dismisses the picker and clears imagePicker(). The chat then holds one outgoing
    // image message whose text is the "[图片]" digest.
    EXPECT_FALSE(chat->imagePicker());
    ASSERT_EQ(chat->shownMessages().size(), 1);
    const IMMessage sent = chat->shownMessages().last();
    EXPECT_TRUE(sent.isImage());
    EXPECT_TRUE(sent.outgoing);
    EXPECT_EQ(sent.text, QStringLiteral("[图片]"));
    EXPECT_TRUE(sent.imagePath.startsWith(LocalMessagingClient::imageFolder() + "/"));
    // The mask 0x0077 covers the group and other permission bits of QFileDevice, so the stored
    // picture must be readable by its owner only.
    EXPECT_EQ(QFile::permissions(sent.imagePath) & 0x0077, QFileDevice::Permissions());  // owner-only
    EXPECT_EQ(UIImage::imageWithContentsOfFile(sent.imagePath).displayImage().size(), QSize(300, 200));
    // The store has it, and the list shows its digest.
    const QList<IMMessage> stored = client->messages(1, QStringLiteral("p1"));
    // The store and the screen refer to the same file, and the conversation list shows the digest
    // text.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].imagePath, sent.imagePath);
    EXPECT_EQ(client->conversations({1}).value(0).lastText, QStringLiteral("[图片]"));

    // The picture shows in the conversation, in a bubble on the sender's side.
    auto shown = driver.findView(QStringLiteral("[图片]"));
    ASSERT_TRUE(shown);
    const CGRect frame = shown->convertRectToView(shown->bounds(), nullptr);
    EXPECT_GT(frame.minX(), 375 / 3.0);
    EXPECT_EQ(frame.size, CGSize(120, 80));
    const QImage shot = driver.screenshot();
    // The 6-point inset keeps the bubble's edge and rounding out of the sample; more than 99% must
    // be the album blue after the stored copy's small shifts.
    EXPECT_GT(shareOf(shot, frame.insetBy(6, 6), albumBlue), 0.99);

    // The camera: a picker over the camera's folder, the same way.
    ASSERT_TRUE(driver.tap(QStringLiteral("拍摄")));
    // The camera item opens the same picker kind with the camera as source.
    driver.advance(1);
    ASSERT_TRUE(chat->imagePicker());
    EXPECT_EQ(chat->imagePicker()->sourceType(), ImagePickerSourceType::camera);
    ASSERT_TRUE(driver.tap(QStringLiteral("shot.png")));
    driver.advance(1);
    EXPECT_FALSE(chat->imagePicker());
    ASSERT_EQ(chat->shownMessages().size(), 2);
    EXPECT_TRUE(chat->shownMessages().last().isImage());
    driver.saveScreenshot(renderedPath(QStringLiteral("conversation_pictures.png")));
    const auto pictures = driver.findViews(QStringLiteral("[图片]"));
    ASSERT_EQ(pictures.size(), 2u);
    // The upright shot keeps its shape: 90 x 160 fitted to 120 high.
    std::optional<CGRect> upright;
    // 90x160 scaled to 120 high gives 90*120/160 = 67.5, shown as 68 wide. The picture with that
    // size is the upright camera shot.
    for (const auto& p : pictures)
        if (p->bounds().size == CGSize(68, 120)) upright = p->convertRectToView(p->bounds(), nullptr);
    ASSERT_TRUE(upright);
    EXPECT_GT(shareOf(driver.screenshot(), upright->insetBy(6, 6), cameraGreen), 0.99);

    // A tap on a picture shows it whole.
    driver.tapView(*pictures[0]);
    // A tap on a shown picture opens one photo browser. A tap at the window's centre (187, 333)
    // closes it again.
    driver.advance(1);
    EXPECT_EQ(PhotoBrowser::visibleBrowsers().size(), 1u);
    driver.tapPoint(CGPoint(187, 333));
    driver.advance(1);
    EXPECT_TRUE(PhotoBrowser::visibleBrowsers().empty());

    // Opened again, the conversation still shows both pictures.
    auto again = ChatScreen::make(client);
    window->setRootViewController(UINavigationController::create(again));
    driver.settle();
    ASSERT_EQ(again->shownMessages().size(), 2);
    EXPECT_TRUE(again->shownMessages()[0].isImage());
    EXPECT_TRUE(again->shownMessages()[1].isImage());
    EXPECT_EQ(driver.findViews(QStringLiteral("[图片]")).size(), 2u);

    // A picture whose file is gone shows as its text, and the rest as before.
    ASSERT_TRUE(QFile::remove(sent.imagePath));
    auto third = ChatScreen::make(client);
    window->setRootViewController(UINavigationController::create(third));
    driver.settle();
    ASSERT_EQ(third->shownMessages().size(), 2);
    int pictureViews = 0, labels = 0;
    for (const auto& v : driver.findViews(QStringLiteral("[图片]"))) {
        if (dynamic_cast<UIImageView*>(v.get())) ++pictureViews;
        if (dynamic_cast<UILabel*>(v.get())) ++labels;
    }
    EXPECT_EQ(pictureViews, 1);
    EXPECT_EQ(labels, 1);
}

TEST_F(MessagingScreens, AnAlbumOrCameraWithNothingToPickSaysSo) {
    const QString album = sandbox.path("PhotoLibrary");
    const QString camera = sandbox.path("Camera");
    // Each case names the plugin item to tap, the setup that leaves nothing pickable and the
    // notice expected in its place.
    struct Case {
        const char* name;
        const char* item;
        std::function<void()> setUp;
        QString notice;
    };
    // The lambdas capture the folder paths by reference. An ASSERT inside one returns only from
    // the lambda, so a failed setup is recorded and the case still runs on.
    const Case cases[] = {
        {"album-refused", "相册",
         [&] {
             QDir().mkpath(album);
             ASSERT_TRUE(plainPicture(Qt::blue, 20, 20).save(album + "/a.png"));
             // A picture is present here, so the notice comes from the denied setting alone, not
             // from an empty album.
             Settings::set(QStringLiteral("album.denied"), true);
         },
         QStringLiteral("无法访问相册，请在设置中允许访问照片")},
        {"album-folder-missing", "相册",
         [&] { Settings::set(QStringLiteral("album.folder"), album + "/gone"); },
         QStringLiteral("相册里没有照片")},
        {"album-folder-empty", "相册", [&] { QDir().mkpath(album); }, QStringLiteral("相册里没有照片")},
        {"album-of-a-video-only", "相册",
         [&] {
             QDir().mkpath(album);
             QFile clip(album + "/clip.mov");
             ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
             // A file with a movie extension does not count as a photo, so an album holding only
             // it reports no photos.
             clip.write("not really a movie");
         },
         QStringLiteral("相册里没有照片")},
        {"camera-folder-missing", "拍摄",
         [&] { Settings::set(QStringLiteral("camera.folder"), camera + "/gone"); },
         QStringLiteral("相机里没有可用的照片")},
        {"camera-folder-empty", "拍摄", [&] { QDir().mkpath(camera); },
         QStringLiteral("相机里没有可用的照片")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders and all settings are cleared before each case, so only that case's setUp
        // decides what the pickers see.
        QDir(album).removeRecursively();
        QDir(camera).removeRecursively();
        Settings::reset();
        c.setUp();
        auto chat = ChatScreen::make(client);
        window->setRootViewController(UINavigationController::create(chat));
        driver.settle();
        chat->setPluginBoardShown(true);
        driver.settle();
        ASSERT_TRUE(driver.tap(QString::fromUtf8(c.item)));
        // Half a unit of time is enough for the notice to show; no picker is created in its place.
        driver.advance(0.5);
        EXPECT_TRUE(driver.visibleTexts().contains(c.notice));
        EXPECT_FALSE(chat->imagePicker());
        driver.saveScreenshot(renderedPath(QStringLiteral("conversation_notice_%1.png").arg(c.name)));
        // The message leaves by itself, and the item answers again: the same
        // notice while there is still nothing to pick...
        driver.advance(3);
        // After three more units the notice has gone by itself, nothing has been sent and the item
        // still responds.
        EXPECT_FALSE(driver.visibleTexts().contains(c.notice));
        EXPECT_TRUE(chat->shownMessages().isEmpty());
        ASSERT_TRUE(driver.tap(QString::fromUtf8(c.item)));
        driver.advance(0.5);
        EXPECT_TRUE(driver.visibleTexts().contains(c.notice));
        EXPECT_FALSE(chat->imagePicker());
        driver.advance(3);
        // ...and the picker, with its own source, once there is a picture.
        const bool fromAlbum = QString::fromUtf8(c.item) == QStringLiteral("相册");
        Settings::reset();
        const QString folder = fromAlbum ? album : camera;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(plainPicture(Qt::green, 20, 20).save(folder + "/now.png"));
        ASSERT_TRUE(driver.tap(QString::fromUtf8(c.item)));
        driver.advance(1);
        ASSERT_TRUE(chat->imagePicker());
        EXPECT_TRUE(chat->imagePicker()->presentingViewController());
        EXPECT_EQ(chat->imagePicker()->sourceType(),
                  fromAlbum ? ImagePickerSourceType::photoLibrary : ImagePickerSourceType::camera);
        EXPECT_FALSE(driver.visibleTexts().contains(c.notice));
        // The picker is cancelled so the next case starts without a presented picker.
        chat->imagePicker()->cancel();
        driver.advance(1);
        EXPECT_FALSE(chat->imagePicker());
    }
}

// A store written before pictures existed keeps its messages and takes pictures.
TEST_F(MessagingScreens, AStoreFromBeforePicturesKeepsItsMessagesAndTakesPictures) {
    // The fixture's client is unregistered and released, and the store file removed, so the
    // old-layout database below is the only one the new client opens.
    MessagingClient::setShared(nullptr);
    client.reset();
    QFile::remove(LocalMessagingClient::storePath());
    {
        // The database handle lives only inside this block, so it is closed before the new client
        // opens the file. The tables have no picture columns, and one read text message is stored.
        auto db = SqliteDatabase::open(LocalMessagingClient::storePath());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute(QStringLiteral(
            "CREATE TABLE conversations(owner TEXT NOT NULL, type INTEGER NOT NULL, target TEXT NOT NULL, "
            "title TEXT, PRIMARY KEY(owner, type, target));"
            "CREATE TABLE messages(id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL, type INTEGER "
            "NOT NULL, target TEXT NOT NULL, sender TEXT, outgoing INTEGER NOT NULL, body TEXT, "
            "has_sender_info INTEGER NOT NULL DEFAULT 0, sender_name TEXT, sender_portrait TEXT, "
            "sent_ms INTEGER NOT NULL, is_read INTEGER NOT NULL);"
            "INSERT INTO conversations VALUES('me', 1, 'p1', '漩涡鸣人');"
            "INSERT INTO messages(owner, type, target, sender, outgoing, body, sent_ms, is_read) "
            "VALUES('me', 1, 'p1', 'p1', 0, '还记得我吗？', 1700000000000, 1);")));
    }
    auto older = std::make_shared<LocalMessagingClient>();
    older->initWithAppKey(QStringLiteral("abcdefghijklm"));
    older->setCurrentUserInfo({QStringLiteral("me"), QStringLiteral("宇智波佐助"), {}});
    // The message written in the old layout still loads as a plain text message.
    const QList<IMMessage> before = older->messages(1, QStringLiteral("p1"));
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(before[0].text, QStringLiteral("还记得我吗？"));
    EXPECT_FALSE(before[0].isImage());

    // A picture larger than the store keeps is fitted into it.
    const IMMessage sent =
        older->sendImage(1, QStringLiteral("p1"), UIImage(plainPicture(Qt::red, 3000, 1500)));
    ASSERT_TRUE(sent.isImage());
    EXPECT_NE(sent.messageId, 0);
    EXPECT_EQ(UIImage::imageWithContentsOfFile(sent.imagePath).displayImage().size(), QSize(1280, 640));
    const QList<IMMessage> after = older->messages(1, QStringLiteral("p1"));
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].text, QStringLiteral("还记得我吗？"));
    EXPECT_EQ(after[1].imagePath, sent.imagePath);

    // Nothing to send: nothing stored, and no stray file.
    const IMMessage none = older->sendImage(1, QStringLiteral("p1"), UIImage());
    // An empty image gives a non-image result and stores nothing. The image folder still holds
    // only the one earlier file.
    EXPECT_FALSE(none.isImage());
    EXPECT_EQ(older->messages(1, QStringLiteral("p1")).size(), 2);
    EXPECT_EQ(QDir(LocalMessagingClient::imageFolder()).entryList(QDir::Files).size(), 1);
}

// ---- SMS.

TEST_F(KitScreensTest, SmsComposerResults) {
    // Sending is unavailable until the "sms.canSendText" setting is true.
    EXPECT_FALSE(MessageComposer::canSendText());
    Settings::set("sms.canSendText", true);
    EXPECT_TRUE(MessageComposer::canSendText());

    LocalMessageComposer kit;
    QList<int> results;
    // Each opening builds a new composer with the body and no recipients. It presents the composer
    // on root and advances time so it can be tapped. The callback records the result as an int and
    // dismisses the composer.
    auto open = [&] {
        auto composer = kit.composer(QStringLiteral("给大家推荐一款非常好玩的APP:\n问趣岛"), {},
                                     [&](const std::shared_ptr<UIViewController>& c, MessageComposeResult r) {
                                         results.append(int(r));
                                         c->dismiss(false);
                                     });
        root->present(composer, true);
        driver.advance(1);
    };
    open();
    ASSERT_TRUE(driver.tap(QStringLiteral("发送")));
    driver.advance(1);
    open();
    ASSERT_TRUE(driver.tap(QStringLiteral("取消")));
    driver.advance(1);
    // A full outbox folder position: a file in its place.
    QFile blocker(LocalMessageComposer::outboxDir());
    // The QFile is made with the folder's path, and the folder is then removed. Opening the QFile
    // for writing creates a plain file in the folder's place, which makes the next send fail.
    QDir(LocalMessageComposer::outboxDir()).removeRecursively();
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    open();
    ASSERT_TRUE(driver.tap(QStringLiteral("发送")));
    driver.advance(1);
    // Sent, cancelled and failed give 1, 0 and 2; after each, the composer is gone from root.
    EXPECT_EQ(results, (QList<int>{1, 0, 2}));
    EXPECT_FALSE(root->presentedViewController());

    FakeMessageComposer fake;
    int fakeResult = -1;
    fake.composer(QStringLiteral("b"), {}, [&](auto&&, MessageComposeResult r) { fakeResult = int(r); });
    // The fake answers only its first finish, so the later sent result is ignored and the recorded
    // value stays failed (2). It also keeps each body it was given.
    fake.finish(MessageComposeResult::failed);
    fake.finish(MessageComposeResult::sent);  // answered once
    EXPECT_EQ(fakeResult, 2);
    EXPECT_EQ(fake.bodies, QStringList{"b"});
}

TEST_F(KitScreensTest, SmsOutboxKeepsBodyAndRecipients) {
    // One write produces one outbox entry, with the body and recipient list read back unchanged.
    ASSERT_TRUE(LocalMessageComposer::writeToOutbox(QStringLiteral("正文"), {QStringLiteral("10086")}));
    const auto box = LocalMessageComposer::outbox();
    ASSERT_EQ(box.size(), 1);
    EXPECT_EQ(box[0].body, QStringLiteral("正文"));
    EXPECT_EQ(box[0].recipients, QStringList{"10086"});
}

// ---- Camera stand-in.

struct PickerDelegate : ImagePickerControllerDelegate {
    // Both callbacks dismiss the picker themselves, so a picker is gone from its presenter after
    // each answer.
    void imagePickerDidFinishPicking(ImagePickerController& p, const ImagePickerResult& r) override {
        results.append(r);
        p.dismiss(true);
    }
    void imagePickerDidCancel(ImagePickerController& p) override {
        ++cancels;
        p.dismiss(true);
    }
    QList<ImagePickerResult> results;
    int cancels = 0;
};

TEST_F(KitScreensTest, CameraStandInPicksFromTheFolderOrTheScript) {
    const QString folder = sandbox.path("Camera");
    QDir().mkpath(folder);
    // The folder holds one 40x30 photo and one file with a movie extension.
    ASSERT_TRUE(picture(QColor(200, 80, 80), 40, 30).cgImage().save(folder + "/shot.png"));
    {
        // The file is closed when this block ends, before any picker lists the folder.
        QFile video(folder + "/clip.mov");
        ASSERT_TRUE(video.open(QIODevice::WriteOnly));
        video.write("not really a movie");
    }
    auto delegate = std::make_shared<PickerDelegate>();

    auto photo = ImagePickerController::create();
    photo->setAllowsEditing(true);
    photo->setDelegate(delegate);
    // In photo mode only the picture is a candidate; the movie file is left out.
    EXPECT_EQ(photo->candidates().size(), 1);
    root->present(photo, true);
    driver.advance(1);
    ASSERT_TRUE(driver.tap(QStringLiteral("shot.png")));
    driver.advance(1);
    ASSERT_EQ(delegate->results.size(), 1);
    EXPECT_EQ(delegate->results[0].mediaType, ImagePickerMediaType::photo);
    EXPECT_EQ(delegate->results[0].originalImage.size(), CGSize(40, 30));
    // Editing is allowed, yet no edit takes place, so the edited image is the original.
    EXPECT_EQ(delegate->results[0].editedImage, delegate->results[0].originalImage);

    auto video = ImagePickerController::create();
    video->setMediaType(ImagePickerMediaType::video);
    video->setDelegate(delegate);
    root->present(video, true);
    driver.advance(1);
    ASSERT_TRUE(driver.tap(QStringLiteral("clip.mov")));
    driver.advance(1);
    ASSERT_EQ(delegate->results.size(), 2);
    // A picked video is returned as a copy elsewhere in the sandbox. The folder's own file is left
    // in place.
    const QString copy = delegate->results[1].mediaURL;
    EXPECT_TRUE(copy.startsWith(sandbox.root()));
    EXPECT_NE(copy, folder + "/clip.mov");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(folder + "/clip.mov"));

    // Scripted: the next picker answers by itself once it has appeared.
    ImagePickerResult scripted;
    // The scripted result answers the next picker by itself once it appears, with no tap; it
    // yields the 10x10 picture.
    scripted.originalImage = scripted.editedImage = picture(Qt::green, 10, 10);
    ImagePickerController::scriptNextResult(scripted);
    auto p3 = ImagePickerController::create();
    p3->setDelegate(delegate);
    root->present(p3, true);
    driver.advance(1);
    ASSERT_EQ(delegate->results.size(), 3);
    EXPECT_EQ(delegate->results[2].originalImage.size(), CGSize(10, 10));

    // The scripted cancel applies to p4 only. p5 waits for its "取消" tap, which brings the count to
    // two with no new results.
    ImagePickerController::scriptNextCancel();
    auto p4 = ImagePickerController::create();
    p4->setDelegate(delegate);
    root->present(p4, true);
    driver.advance(1);
    auto p5 = ImagePickerController::create();
    p5->setDelegate(delegate);
    root->present(p5, true);
    driver.advance(1);
    ASSERT_TRUE(driver.tap(QStringLiteral("取消")));
    driver.advance(1);
    EXPECT_EQ(delegate->cancels, 2);
    EXPECT_EQ(delegate->results.size(), 3);
    EXPECT_FALSE(root->presentedViewController());

    // A picker kept by its presenter answers again at every opening.
    root->present(p5, true);
    // Shown again, the same p5 answers a second cancel; the controller can be presented more than
    // once.
    driver.advance(1);
    ASSERT_TRUE(driver.tap(QStringLiteral("取消")));
    driver.advance(1);
    EXPECT_EQ(delegate->cancels, 3);
}

// ---- Photo browser.

TEST_F(KitScreensTest, PhotoBrowserZoomsFromItsSourcePagesAndClosesOnTap) {
    // The source view sits at (20, 100) on root's view; the browser zooms out from this frame.
    auto source = UIImageView::create(CGRect(20, 100, 90, 60));
    source->setImage(picture(QColor(227, 88, 80)));
    root->view()->addSubview(source);
    driver.settle();

    auto browser = PhotoBrowser::create({{picture(QColor(227, 88, 80)), 3},
                                         {picture(QColor(60, 120, 200), 200, 300), 3},
                                         {picture(Qt::darkGreen), 3}});
    bool closed = false;
    browser->didDismiss = [&] { closed = true; };
    // Opening at page 0 from the source view; the screenshot halfway through the animation shows
    // the zoom in progress.
    browser->show(0, source);
    driver.advance(PhotoBrowser::animationDuration / 2);
    driver.saveScreenshot(renderedPath(QStringLiteral("photo_browser_zooming.png")));
    driver.advance(1);
    EXPECT_EQ(PhotoBrowser::visibleBrowsers().size(), 1u);
    // With three pages a "current/total" counter is shown, starting at "1/3".
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("1/3")));

    // Swiping right to left across the window moves to the next page, and the counter follows.
    driver.swipe(CGPoint(300, 330), CGPoint(60, 330));
    driver.advance(2);
    EXPECT_EQ(browser->currentIndex(), 1);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("2/3")));
    driver.saveScreenshot(renderedPath(QStringLiteral("photo_browser.png")));

    // The tap starts the dismissal, but didDismiss runs only after time advances. Once it has, the
    // browser is out of the visible list and off its superview.
    driver.tapPoint(CGPoint(187, 333));
    EXPECT_FALSE(closed);
    driver.advance(1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(PhotoBrowser::visibleBrowsers().empty());
    EXPECT_FALSE(browser->superview());
}

TEST_F(KitScreensTest, PhotoBrowserWithoutSourceFadesAndClampsTheStart) {
    auto browser = PhotoBrowser::create({{picture(Qt::blue), 3}});
    // A start index beyond the last page is clamped to 0.
    browser->show(5);
    EXPECT_EQ(browser->currentIndex(), 0);
    // Without a source view it fades in: halfway through, the presentation layer's alpha is
    // strictly between 0 and 1, and the model alpha is 1 after.
    driver.advance(PhotoBrowser::animationDuration / 2);
    EXPECT_GT(browser->layer()->presentation().alpha, 0.0);
    EXPECT_LT(browser->layer()->presentation().alpha, 1.0);
    driver.advance(1);
    EXPECT_EQ(browser->alpha(), 1);
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("1/1")));  // one page: no counter
    // dismiss() also needs time to advance before the browser leaves its superview.
    browser->dismiss();
    driver.advance(1);
    EXPECT_FALSE(browser->superview());

    // With no pages, show does nothing and the browser never gets a superview.
    auto empty = PhotoBrowser::create({});
    empty->show(0);
    EXPECT_FALSE(empty->superview());
}

}  // namespace
