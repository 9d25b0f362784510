/*
 * Tests the feedback thread screen against a loopback server. On showing, the screen loads the
 * list path, sorts messages oldest first, places a message on the right when its onlykey equals
 * this device's identifier, and strips one sent prefix from its text. Pressing return posts the
 * draft, with the prefix added, to the add path, and reloads the list once accepted. A bottom bar
 * holds the text view, grows with the text up to a limit and rises with the keyboard while the
 * table stays put. The remaining tests measure bubble rows, scan the red bubble's pixels at
 * several scales, and lay out system-message rows.
 */
#include "api/records/FeedbackModel.h"
#include "api/records/SystemMessageModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/persistence/DeviceIdentifier.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/UserAccountTool.h"
#include "space/FeedbackViewController.h"
#include "space/SpaceRegistration.h"
#include "space/cells/FeedbackTableViewCell.h"
#include "space/cells/SystemMessageCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/helpers/StringExtension.h"

#include <cmath>

namespace {

const QString kFeedbackListPath = QStringLiteral("v154/feedback/feedbackList.htm");
const QString kFeedbackAddPath = QStringLiteral("feedback/feedbackAdd.htm");

// userid is always s1, so the side a row lands on depends on onlykey alone.
QJsonObject feedbackJson(const QString& id, const QString& onlykey, const QString& name,
                         const QString& content, const QString& time) {
    return QJsonObject{{"id", id},           {"onlykey", onlykey},  {"username", name},
                       {"content", content}, {"create_time", time}, {"userid", "s1"}};
}

LoopbackServer::Reply feedbackReply(const QJsonArray& data, const QString& code = QStringLiteral("000000")) {
    return LoopbackServer::Reply::json(
        QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}, {"data", data}})
            .toJson(QJsonDocument::Compact));
}

class FeedbackTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        // This device's identifier, used as the onlykey of messages meant to be mine.
        device = DeviceIdentifier::value();
        // An empty list by default, so every open() gets an answer.
        server.setReply(kFeedbackListPath, feedbackReply({}));
    }

    std::shared_ptr<FeedbackViewController> open() {
        auto screen = std::dynamic_pointer_cast<FeedbackViewController>(
            TypeRegistry::create<UIViewController>(QStringLiteral("FeedbackViewController")));
        EXPECT_NE(screen, nullptr);
        // Requests are cleared before showing, so the wait counts only this screen's first load.
        server.clearRequests();
        show(screen);
        EXPECT_TRUE(awaitRequests(kFeedbackListPath, 1));
        return screen;
    }
    // Until `count` requests to `path` were answered and taken in.
    bool awaitRequests(const QString& path, int count) {
        const bool ok = awaitAnswered(path, count);
        driver.advance(0.5);  // the scroll to the foot ends
        return ok;
    }
    // The loaded thread may land a turn after the server answered.
    bool waitForRows(const FeedbackViewController& screen, qsizetype rows) {
        const bool ok = settleNetworkUntil(server, [&] { return screen.feedbacks().size() == rows; });
        driver.advance(0.5);
        return ok;
    }
    QStringList contents(const FeedbackViewController& screen) const {
        QStringList out;
        for (const auto& m : screen.feedbacks()) out << m->content;
        return out;
    }

    QString device;
};

}  // namespace

TEST_F(FeedbackTest, ThreadSidesPrefixesAndOrder) {
    // No messages: the greeting alone, on the left.
    {
        auto screen = open();
        // With an empty list the thread still has one row, the greeting, drawn on the left.
        ASSERT_TRUE(waitForRows(*screen, 1));
        auto cell = std::dynamic_pointer_cast<FeedbackTableViewCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->mine());
        EXPECT_EQ(cell->reuseIdentifier(), FeedbackTableViewCell::otherIdentifier());
        EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("问趣岛小妞"));
        // The text view takes the keyboard as soon as the screen appears.
        EXPECT_TRUE(screen->textView()->isFirstResponder());
        // Emptying the stack closes this screen before the next open().
        nav->setViewControllers({}, false);
    }

    const QString prefix = FeedbackViewController::sentPrefix();
    server.setReply(
        kFeedbackListPath,
        feedbackReply({feedbackJson("5", device, "我", prefix + "后来的我", "2026-11-02 10:00:00"),
                       feedbackJson("2", "STAFF", "客服", "客服的回复", "2026-11-01 09:00:00"),
                       feedbackJson("3", "OTHER-DEVICE", "别人", prefix + "别的设备", "2026-11-01 09:30:00"),
                       feedbackJson("4", device, "我", "【iOS】 一个空格", "2026-11-01 09:30:00"),
                       feedbackJson("6", device, "我", prefix + prefix + "双重", "2026-11-03 08:00:00"),
                       // Earlier than all: enough rows to scroll.
                       feedbackJson("11", "STAFF", "客服", "早先的话一", "2026-10-01 08:00:00"),
                       feedbackJson("12", "STAFF", "客服", "早先的话二", "2026-10-01 08:01:00"),
                       feedbackJson("13", "STAFF", "客服", "早先的话三", "2026-10-01 08:02:00"),
                       feedbackJson("14", "STAFF", "客服", "早先的话四", "2026-10-01 08:03:00")}));
    auto screen = open();
    // Nine messages plus the greeting make ten rows. After the greeting come the four earliest
    // staff lines, then the staff reply, then ids 3 and 4, which share 09:30 and keep the server's
    // order, then ids 5 and 6. One prefix is stripped from ids 3, 5 and 6, so id 6 still shows one
    // prefix.
    ASSERT_TRUE(waitForRows(*screen, 10));
    // Oldest first; equal times keep the server's order.
    EXPECT_EQ(contents(*screen), (QStringList{"亲，非常高兴能为您服务，请问您有什么问题吗？", "早先的话一",
                                              "早先的话二", "早先的话三", "早先的话四", "客服的回复",
                                              "别的设备", "【iOS】 一个空格", "后来的我", prefix + "双重"}));
    const struct {
        int row;
        bool mine;
    } sides[] = {{0, false}, {5, false}, {6, false}, {7, true}, {8, true}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.row);
        const auto& model = *screen->feedbacks()[side.row];
        EXPECT_EQ(
            FeedbackTableViewCell::IdentifierWithfeedback(model) == FeedbackTableViewCell::mineIdentifier(),
            side.mine);
    }
    // The foot is in view.
    EXPECT_NEAR(screen->tableView()->contentOffset().y, screen->tableView()->maxContentOffset().y, 1);
    // A positive max offset shows the rows overflow the table, so being at the foot means the
    // screen scrolled there.
    EXPECT_GT(screen->tableView()->maxContentOffset().y, 0);

    // A refused or cut reload keeps the rows, and the text that still begins
    // with the prefix keeps it.
    for (const auto& reply : {feedbackReply({}, QStringLiteral("100001")), LoopbackServer::Reply::close()}) {
        server.setReply(kFeedbackListPath, reply);
        server.clearRequests();
        screen->getFeedbackList();
        ASSERT_TRUE(awaitRequests(kFeedbackListPath, 1));
        EXPECT_EQ(screen->feedbacks().size(), 10);
        EXPECT_EQ(screen->feedbacks().last()->content, prefix + "双重");
    }
    EXPECT_TRUE(windowToasts().isEmpty());

    // A failed first load shows nothing at all.
    nav->setViewControllers({}, false);
    // A refused first load leaves zero rows, without even the greeting.
    server.setReply(kFeedbackListPath, feedbackReply({}, QStringLiteral("100001")));
    auto failed = open();
    EXPECT_TRUE(failed->feedbacks().isEmpty());
    EXPECT_EQ(failed->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(FeedbackTest, ReturnSendsOnlyWithTextAndKeepsTheDraftOnFailure) {
    auto screen = open();
    CustomTextView& field = *screen->textView();
    ASSERT_TRUE(field.isFirstResponder());

    // Empty: the toast, and nothing sent.
    driver.pressReturn();
    driver.advance(0.05);
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("回复至少一个字哦")});
    driver.advance(1.5);  // its 0.2 s and the fade
    EXPECT_TRUE(windowToasts().isEmpty());
    EXPECT_TRUE(server.requests(kFeedbackAddPath).isEmpty());

    // Refused: the keyboard closes, the draft stays without a line break.
    server.setReply(kFeedbackAddPath, feedbackReply({}, QStringLiteral("100001")));
    driver.typeText(QStringLiteral("太好玩了"));
    driver.pressReturn();
    ASSERT_TRUE(awaitRequests(kFeedbackAddPath, 1));
    const auto form = server.requests(kFeedbackAddPath).first().form();
    // The sent content is the prefix plus the draft, and onlykey is this device's identifier.
    EXPECT_EQ(form.value("content"), FeedbackViewController::sentPrefix() + "太好玩了");
    EXPECT_EQ(form.value("onlykey"), device);
    EXPECT_FALSE(form.contains("userid"));  // signed out
    EXPECT_FALSE(form.contains("username"));
    // After a refused send the keyboard is down and the draft is kept; return added no line break
    // to it.
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_EQ(field.text(), QStringLiteral("太好玩了"));
    EXPECT_TRUE(windowToasts().isEmpty()) << windowToasts().join(",").toStdString();

    // Accepted: the field empties, the bar rests and the thread reloads.
    driver.tapView(field);
    driver.typeText(QStringLiteral("再来"));  // a second line, so the bar has grown
    server.setReply(kFeedbackAddPath, feedbackReply({}));
    // The add is accepted, and the reload answers with one message holding the combined draft.
    server.setReply(
        kFeedbackListPath,
        feedbackReply({feedbackJson("9", device, "我", FeedbackViewController::sentPrefix() + "太好玩了再来",
                                    "2026-11-05 10:00:00")}));
    server.clearRequests();
    driver.pressReturn();
    ASSERT_TRUE(awaitRequests(kFeedbackListPath, 1));
    ASSERT_TRUE(waitForRows(*screen, 2));
    EXPECT_EQ(server.requests(kFeedbackAddPath).size(), 1);
    // After acceptance the field is empty, and the bar and text view are back at their resting
    // heights.
    EXPECT_EQ(field.text(), QString(""));
    EXPECT_EQ(screen->bottomView()->frame().height(), FeedbackViewController::kBarHeight);
    EXPECT_EQ(field.frame().height(), FeedbackViewController::kTextHeight);
    // The reloaded row shows the text with the prefix stripped.
    EXPECT_EQ(contents(*screen).last(), QStringLiteral("太好玩了再来"));
}

TEST_F(FeedbackTest, TypingGrowsTheBarUpToATextHeightOf100) {
    auto screen = open();
    CustomTextView& field = *screen->textView();
    CGFloat lastBar = screen->bottomView()->frame().height();
    bool passedLimit = false;
    for (int i = 0; i < 40; ++i) {
        driver.typeText(QStringLiteral("一二三四五六七八九十"));
        driver.settle();
        // fitting is the height the text would need at the field's width with no height limit.
        const CGFloat fitting = field.sizeThatFits(CGSize(field.bounds().width(), 1e6)).height;
        const CGFloat bar = screen->bottomView()->frame().height();
        // While fitting is within kMaxTextHeight, the bar is fitting + 20 and the field takes
        // fitting; for example, fitting 60 gives a bar of 80. Past the limit the bar keeps its
        // previous height.
        if (fitting <= FeedbackViewController::kMaxTextHeight) {
            EXPECT_EQ(bar, fitting + 20);
            EXPECT_EQ(field.frame().height(), fitting);
        } else {
            passedLimit = true;
            EXPECT_EQ(bar, lastBar);
        }
        // 120 is the text-height limit of 100 plus the bar's 20.
        EXPECT_LE(bar, 120);
        lastBar = bar;
    }
    // Forty rounds of ten characters make sure the limit is crossed.
    EXPECT_TRUE(passedLimit);
    EXPECT_GT(lastBar, 100);
}

TEST_F(FeedbackTest, KeyboardMovesOnlyTheBar) {
    server.setReply(kFeedbackListPath,
                    feedbackReply({feedbackJson("1", device, "我", "我的一条留言", "2026-11-01 10:00:00"),
                                   feedbackJson("2", "STAFF", "客服小妞", "收到啦，我们会尽快处理～",
                                                "2026-11-01 10:05:00")}));
    auto screen = open();
    ASSERT_TRUE(waitForRows(*screen, 3));
    UIView& bar = *screen->bottomView();
    const CGRect tableFrame = screen->tableView()->frame();
    // Opened on appearing: the bar slides up by the keyboard over its 0.25 s.
    screen->view()->endEditing(true);
    driver.advance(0.5);
    ASSERT_TRUE(bar.transform().isIdentity());
    QList<double> timings;
    Lifetime watch;
    NotificationCenter::defaultCenter().addObserver(
        watch, UIKeyboardWillShowNotification,
        [&](const Notification& note) { timings << UIKeyboard::duration(note) << UIKeyboard::curve(note); });
    screen->textView()->becomeFirstResponder();
    driver.advance(0.3);
    // The notification carries the 0.25 s duration and curve 7.
    EXPECT_EQ(timings, (QList<double>{0.25, 7}));
    // The bar moves by a transform of exactly the keyboard's height, while the table's frame stays
    // the same.
    EXPECT_DOUBLE_EQ(bar.transform().ty, -UIKeyboard::standardHeight);
    EXPECT_EQ(screen->tableView()->frame(), tableFrame);
    const QImage up = driver.screenshot();
    saveTestImage(up, "feedback_keyboard_up.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("我的一条留言")));
    EXPECT_TRUE(driver.findView(QStringLiteral("收到啦，我们会尽快处理～")));
    EXPECT_TRUE(driver.findView(QStringLiteral("小萝莉客服，爱听吐槽")));
    // The bar sits right on the keyboard.
    const CGRect onScreen = bar.convertRectToView(bar.bounds(), nullptr);
    // 667 is the screen height here, so the bar's bottom meets the keyboard's top.
    EXPECT_NEAR(onScreen.maxY(), 667 - UIKeyboard::standardHeight, 0.5);
    const qreal s = up.devicePixelRatio();
    // 3 pt in from the left and 3 pt below the bar's top, the screenshot shows the bar's grey.
    EXPECT_EQ(up.pixelColor(int(3 * s), int((onScreen.minY() + 3) * s)), QColor(237, 237, 237));

    // A tap on the conversation puts the keyboard away.
    driver.tapPoint(screen->tableView()->convertPointToView(CGPoint(5, 5), nullptr));
    driver.advance(0.5);
    EXPECT_FALSE(screen->textView()->isFirstResponder());
    EXPECT_TRUE(bar.transform().isIdentity());
}

TEST_F(FeedbackTest, BubbleRowsMeasureTextPlusSixty) {
    // Text is measured in 13 pt within the screen width less 100. The row is that height plus 60,
    // and the bubble is the text width plus 40. At 375 pt the text wraps at 275, so a bubble is at
    // most 315 wide.
    auto model = std::make_shared<FeedbackModel>();
    model->username = QStringLiteral("我");
    const QString longText = QString(QStringLiteral("这是一条很长很长的意见反馈，")).repeated(8);
    const struct {
        CGFloat screenWidth;
        const char* text;
        bool mine;
    } cases[] = {{375, "短句", true}, {375, nullptr, false}, {320, nullptr, true}, {320, "好", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        UIScreen::mainScreen().setSize(CGSize(c.screenWidth, 568));
        model->content = c.text ? QString::fromUtf8(c.text) : longText;
        // "Service" never equals the device identifier, so those cases land on the other side.
        model->onlykey = c.mine ? device : QStringLiteral("Service");
        EXPECT_EQ(
            FeedbackTableViewCell::IdentifierWithfeedback(*model),
            c.mine ? FeedbackTableViewCell::mineIdentifier() : FeedbackTableViewCell::otherIdentifier());
        auto cell = FeedbackTableViewCell::create(FeedbackTableViewCell::IdentifierWithfeedback(*model));
        cell->setFeedback(model);
        cell->setFrame(CGRect(0, 0, c.screenWidth, 300));
        cell->layoutIfNeeded();
        const CGSize text = StringExtension::ContentSize(model->content, CGSize(c.screenWidth - 100, 1e6),
                                                         UIFont::systemFontOfSize(13), 0);
        EXPECT_NEAR(cell->contentView()->fittingSizeAtWidth(c.screenWidth).height, text.height + 60, 0.01);
        const CGRect bubble = cell->chatTextButton()->frame();
        EXPECT_LE(bubble.width(), c.screenWidth - 60);
        EXPECT_EQ(bubble.width(), text.width + 40);
        // My bubbles end 10 pt from the right edge, the others start 10 pt from the left.
        if (c.mine)
            EXPECT_EQ(bubble.maxX(), c.screenWidth - 10);
        else
            EXPECT_EQ(bubble.minX(), 10);
        EXPECT_EQ(cell->nameLabel()->textAlignment(),
                  c.mine ? NSTextAlignment::right : NSTextAlignment::left);
    }
}

// The red bubble is one picture stretched about its middle; wherever the
// bubble's sides fall between pixels, its inside is still the one red, with
// no lighter seam where the stretched parts meet.
TEST_F(FeedbackTest, TheRedBubbleHasNoSeamsInside) {
    // Scales 2, 3 and 2.625 are tried; at 2.625 the bubble's edges fall between device pixels.
    const QString prefix = FeedbackViewController::sentPrefix();
    server.setReply(
        kFeedbackListPath,
        feedbackReply(
            {feedbackJson("1", device, "我", prefix + "气泡", "2026-11-01 09:00:00"),
             feedbackJson("2", device, "我", prefix + "这条意见的气泡里不该有缝", "2026-11-01 09:01:00"),
             feedbackJson("3", device, "我", prefix + "Seams? 一条, two lines, 三", "2026-11-01 09:02:00")}));
    const QColor red = palette::accent().toQColor();
    for (const CGFloat scale : {2.0, 3.0, 2.625}) {
        SCOPED_TRACE(scale);
        UIScreen::mainScreen().setScale(scale);
        auto screen = open();
        ASSERT_TRUE(waitForRows(*screen, 4));
        screen->textView()->resignFirstResponder();
        driver.advance(1);
        const QImage shot = driver.screenshot();
        saveTestImage(shot, QStringLiteral("feedback_red_bubbles@%1.png").arg(scale));
        const qreal s = shot.devicePixelRatio();
        ASSERT_DOUBLE_EQ(s, scale);
        int inside = 0, off = 0;
        for (int row = 1; row <= 3; ++row) {
            auto cell = std::dynamic_pointer_cast<FeedbackTableViewCell>(
                screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            ASSERT_TRUE(cell && cell->mine());
            UIButton& bubble = *cell->chatTextButton();
            const CGRect b = bubble.convertRectToView(bubble.bounds(), nullptr);
            UILabel& title = *bubble.titleLabel();
            const CGRect text = title.convertRectToView(title.bounds(), nullptr).insetBy(-2, -2);
            // The body less its rounded corners (10 pt) and the tail on the right (6 pt).
            const CGRect wide(b.minX() + 3, b.minY() + 10, b.width() - 12, b.height() - 20);
            const CGRect tall(b.minX() + 10, b.minY() + 3, b.width() - 26, b.height() - 6);
            // Visits every whole device pixel inside the bubble's box, each turned back into a
            // point rectangle 1/s on a side.
            for (int y = int(std::ceil(b.minY() * s)); y < int(b.maxY() * s); ++y)
                for (int x = int(std::ceil(b.minX() * s)); x < int(b.maxX() * s); ++x) {
                    const CGRect pixel(x / s, y / s, 1 / s, 1 / s);
                    const bool body = wide.contains(pixel) || tall.contains(pixel);
                    // Only pixels wholly inside the body, and clear of the title grown by 2 pt to
                    // skip its softened edges, are counted.
                    if (!body || text.intersects(pixel)) continue;
                    ++inside;
                    if (shot.pixelColor(x, y) != red) ++off;
                }
        }
        // More than 3000 pixels must be sampled, so an empty region cannot pass, and none may
        // differ from the accent red.
        EXPECT_GT(inside, 3000);
        EXPECT_EQ(off, 0);
        nav->setViewControllers({}, false);
        driver.settle();
    }
    // The scale goes back to 2 for the tests that follow.
    UIScreen::mainScreen().setScale(2);
}

TEST_F(FeedbackTest, SystemMessageRowsKeepTheTimeAndWrap) {
    // Each row is sized by fitting its content at 375 wide and stacked in a plain host view, so
    // the rows are laid out without the table showing them.
    auto table = UITableView::create(CGRect(0, 0, 375, 400));
    auto first = std::make_shared<SystemMessageModel>();
    first->username = QStringLiteral("系统通知");
    first->create_time = QStringLiteral("2026-11-3 8:5:00");
    first->content = QString(QStringLiteral("你的提问已经通过审核，快去看看大家的回答吧。")).repeated(4);
    auto second = std::make_shared<SystemMessageModel>();
    second->create_time = QStringLiteral("昨天 12:00");
    second->content = QStringLiteral("欢迎回来");
    auto host = UIView::create(CGRect(0, 0, 375, 400));
    host->setBackgroundColor(UIColor::whiteColor());
    CGFloat y = 0;
    std::vector<std::shared_ptr<SystemMessageCell>> rows;
    for (const auto& message : {first, second}) {
        auto row = SystemMessageCell::CellWithTableView(*table);
        for (const auto& earlier : rows) EXPECT_NE(row, earlier);  // never reused
        row->setMessage(message);
        const CGFloat height = row->contentView()->fittingSizeAtWidth(375).height;
        row->setFrame(CGRect(0, y, 375, height));
        row->layoutIfNeeded();
        host->addSubview(row);
        rows.push_back(row);
        y += height;
    }
    // The time string is shown exactly as stored.
    EXPECT_EQ(rows[0]->timeLabel()->text(), QStringLiteral("2026-11-3 8:5:00"));
    // A message without a username gets an empty title.
    EXPECT_EQ(rows[1]->titleLabel()->text(), QString(""));
    EXPECT_EQ(rows[1]->timeLabel()->text(), QStringLiteral("昨天 12:00"));
    // The long text wraps inside its label, and the row grows with it.
    UILabel& text = *rows[0]->contentLabel();
    // The content label ends at least 15 pt from the right edge.
    EXPECT_LE(text.frame().maxX(), 375 - 15 + 0.01);
    // Taller than three 13 pt lines, so the text wrapped.
    EXPECT_GT(text.frame().height(), 3 * UIFont::systemFontOfSize(13).lineHeight());
    EXPECT_GT(rows[0]->frame().height(), rows[1]->frame().height() + 40);
    // The label's wrap width is set to the width it was laid out at.
    EXPECT_EQ(text.preferredMaxLayoutWidth(), text.bounds().width());
    saveTestImage(view_snapshot::render(*host, 2), "system_message_rows.png");
}
