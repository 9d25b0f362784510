// The invite-the-real-person panel: its texts, the copied invitation, the
// Weibo button and the band that grows with the greeting.
#include "question/views/InviteRoleAnswerView.h"

#include "api/records/QuestionModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPasteboard.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/QuillonPopupView.h"

#include <QtCore/QUrl>

namespace {

// With answers left empty, number is never set; the first test expects the panel to show such a
// question as having 0 answers.
std::shared_ptr<QuestionModel> inviteQuestion(const QString& role, const QString& text,
                                              std::optional<int> answers) {
    auto q = std::make_shared<QuestionModel>();
    q->id = QStringLiteral("301");
    q->title = role;
    q->question = text;
    if (answers) q->number = Number(*answers);
    return q;
}

// Red is 60 + x/3, so it runs from 60 to 159, and blue is 200 - y/2, so it runs from 200 down to
// 101; every value stays within 0 to 255, and the picture has no flat area.
QByteArray invitePicturePng() {
    QImage image(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(60 + x / 3, 120, 200 - y / 2));
    return pngBytes(image);
}

}  // namespace

class InviteRoleAnswerViewTest : public WidgetScreen {
protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        // The shared loader reads from the fake source, so any address given a reply with
        // images->setReply loads without a network.
        ImageLoader::setShared(ImageLoader::create(images));
    }
    // A sheet still shown or still animating is dismissed, and two seconds are allowed for it to
    // finish, so the next test starts with no sheet; the URL schemes and router set by the Weibo
    // test are cleared as well.
    void TearDown() override {
        auto sheet = QuillonPopupView::shareInstance();
        if (sheet->contentView() || sheet->isAnimating()) {
            QuillonPopupView::dismissWithCompleteHandler(nullptr);
            driver.advance(2);
        }
        UIApplication::sharedApplication().setOwnURLSchemes({});
        UIApplication::sharedApplication().setURLRouter(nullptr);
        ImageLoader::setShared(nullptr);
        WidgetScreen::TearDown();
    }
    // The panel is centred in a 375 by 667 window; a panel 290 wide, for example, gets x = (375 -
    // 290) / 2 = 42.5. One second passes after showing, so the sheet is in place before the test
    // looks at it.
    std::shared_ptr<InviteRoleAnswerView> shownPanel(const std::shared_ptr<QuestionModel>& q) {
        auto panel = InviteRoleAnswerView::inviteRoleAnswerView();
        EXPECT_TRUE(panel);
        panel->setQuestion(q);
        CGRect f = panel->frame();
        f.origin = CGPoint((375 - f.size.width) / 2, (667 - f.size.height) / 2);
        panel->setFrame(f);
        panel->layer()->setCornerRadius(10);
        QuillonPopupView::showInSupperView(window, panel, nullptr);
        driver.advance(1);
        return panel;
    }
    // A question page drawn under the sheet.
    void drawQuestionPage() {
        // Ten rows, 60 apart from y = 70; the last one spans 610 to 660, inside the 667-point
        // height.
        for (int i = 0; i < 10; ++i) {
            auto row = UILabel::create(CGRect(15, 70 + i * 60, 345, 50));
            row->setText(QStringLiteral("第%1条回答：我觉得这个问题很有意思。").arg(i + 1));
            row->setTextColor(palette::text());
            window->addSubview(row);
        }
    }

    TestSandbox sandbox;
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
};

TEST_F(InviteRoleAnswerViewTest, FillsItsTextsFromTheQuestion) {
    auto panel = InviteRoleAnswerView::inviteRoleAnswerView();
    ASSERT_TRUE(panel);
    // At most 290 wide, which fits a 320-point screen with a 15-point margin on each side.
    EXPECT_LE(panel->frame().size.width, 320 - 2 * 15);
    panel->setQuestion(inviteQuestion(QStringLiteral("孙悟空"), QStringLiteral("你最怕什么？"), 3));
    EXPECT_EQ(panel->contentLabel()->text(), QStringLiteral("Hi,孙悟空：你最怕什么？"));
    EXPECT_EQ(panel->bottomTipLabel()->text(),
              QStringLiteral("本宝宝在 “问趣岛APP” 看到这个脑洞已有3个回答，哪条是你本人回答的啊"));
    panel->setQuestion(
        inviteQuestion(QStringLiteral("孙悟空"), QStringLiteral("你最怕什么？"), std::nullopt));
    EXPECT_TRUE(panel->bottomTipLabel()->text().contains(QStringLiteral("已有0个回答")));
    // The styling of the resource.
    EXPECT_EQ(panel->weiboButton()->backgroundColor(), palette::accent());
    EXPECT_DOUBLE_EQ(panel->copButton()->layer()->cornerRadius(),
                     panel->copButton()->frame().size.height / 2);
    EXPECT_EQ(panel->contentLabel()->numberOfLines(), 0);
    EXPECT_EQ(panel->blurBackgroundImageView()->image(),
              UIImage::imageNamed(QStringLiteral("gradually_background_fore_ssence")));
    // No picture address: the placeholder.
    EXPECT_EQ(panel->backgroundImageView()->image(),
              PictureOrPlaceholder::named(
                  QStringLiteral("ic_answer_photo_default"),
                  CGSize(InviteRoleAnswerView::panelWidth, InviteRoleAnswerView::pictureHeight)));
}

TEST_F(InviteRoleAnswerViewTest, CopiesTheInvitationExactly) {
    auto panel = shownPanel(inviteQuestion(QStringLiteral("孙悟空"), QStringLiteral("你最怕什么？"), 3));
    // The pasteboard is given a known string first, so a copy that did not happen shows up as that
    // string left unchanged.
    UIPasteboard::generalPasteboard().setString(QStringLiteral("before"));
    driver.tapView(*panel->copButton());
    const QString expected = QStringLiteral(
        "       Hi,孙悟空：你最怕什么？   \n      "
        "本宝宝在 “问趣岛APP” 看到这个脑洞已有3个回答，哪条是你本人回答的啊");
    // Comparing UTF-8 bytes catches any difference in the leading and trailing spaces, the newline
    // or the quote marks.
    EXPECT_EQ(UIPasteboard::generalPasteboard().string().toUtf8(), expected.toUtf8());
    // The toast shows under the sheet's veil, so look for it, not at it.
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("已复制到剪贴版，快粘贴到微博里吧")));
    EXPECT_TRUE(panel->superview());  // the panel stays
    // Two seconds later the toast is expected to be gone.
    driver.advance(2);
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("已复制到剪贴版，快粘贴到微博里吧")));

    // Without a role name: nothing copied, no toast.
    panel->setQuestion(inviteQuestion(QString(), QStringLiteral("你最怕什么？"), 3));
    UIPasteboard::generalPasteboard().setString(QStringLiteral("before"));
    driver.tapView(*panel->copButton());
    // With an empty role name the pasteboard still holds the string set before the tap.
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), QStringLiteral("before"));
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("已复制到剪贴版，快粘贴到微博里吧")));
}

TEST_F(InviteRoleAnswerViewTest, WeiboButtonAsksForTheAppOnly) {
    QList<QUrl> routed;
    UIApplication::sharedApplication().setOwnURLSchemes({QStringLiteral("weibo")});
    UIApplication::sharedApplication().setURLRouter([&](const QUrl& url) {
        routed << url;
        return false;
    });
    auto panel = shownPanel(inviteQuestion(QStringLiteral("孙悟空"), QStringLiteral("你最怕什么？"), 3));
    const QImage before = driver.screenshot();
    const auto opened = UIApplication::sharedApplication().openedURLs().size();
    driver.tapView(*panel->weiboButton());
    driver.advance(1);
    EXPECT_EQ(routed, QList<QUrl>{QUrl(QStringLiteral("weibo://"))});
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), opened);
    EXPECT_TRUE(panel->superview());
    EXPECT_EQ(driver.screenshot(), before);
}

TEST_F(InviteRoleAnswerViewTest, TheBandGrowsUpwardsWithTheGreeting) {
    // The phrase is repeated three times so that the greeting wraps to three lines, against one
    // line for the short question.
    const QString three = QString(QStringLiteral("这是一个很长很长的问题")).repeated(3);
    for (const QString& text : {QStringLiteral("短问题"), three}) {
        auto panel = InviteRoleAnswerView::inviteRoleAnswerView();
        panel->setQuestion(inviteQuestion(QStringLiteral("孙悟空"), text, 1));
        panel->layoutIfNeeded();
        const CGRect greeting = panel->contentLabel()->frame();
        const CGRect band = panel->blurBackgroundImageView()->frame();
        const CGFloat line = panel->contentLabel()->font().lineHeight();
        const int lines = int(std::lround(greeting.size.height / line));
        EXPECT_EQ(lines, text == three ? 3 : 1) << greeting.size.height;
        // The band is 30 taller than the greeting, shares its bottom edge with the picture and is
        // centred on the greeting, so a longer greeting makes the band grow upwards.
        EXPECT_NEAR(band.size.height, greeting.size.height + 30, 1e-6);
        EXPECT_NEAR(band.maxY(), panel->backgroundImageView()->frame().maxY(), 1e-6);
        EXPECT_NEAR(greeting.midY(), band.midY(), 1e-6);
    }
}

TEST_F(InviteRoleAnswerViewTest, RendersInTheBottomSheet) {
    struct Case {
        const char* file;
        QString photo;
        QString text;
    };
    const Case cases[] = {
        {"invite_panel_picture.png", QStringLiteral("http://img.test/question.png"),
         QStringLiteral("你最怕什么？")},
        {"invite_panel_placeholder.png", QString(),
         QStringLiteral("如果有一天你回到花果山，发现猴子们都不认识你了，你会怎么办呢？")},
    };
    // Only the first case has a picture address; the second has none and is drawn with the
    // placeholder.
    images->setReply(QStringLiteral("http://img.test/question.png"), invitePicturePng());
    drawQuestionPage();
    for (const Case& c : cases) {
        auto q = inviteQuestion(QStringLiteral("孙悟空"), c.text, 12);
        q->photo_url = c.photo;
        auto panel = shownPanel(q);
        const QImage image = shoot(c.file);
        const CGRect f = panel->convertRectToView(panel->bounds(), nullptr);
        // The greeting is white on the dark band; the Weibo button is the accent.
        const CGRect greeting =
            panel->contentLabel()->convertRectToView(panel->contentLabel()->bounds(), nullptr);
        // More than 40 pixels within 30 of white inside the greeting's frame, and more than 1000
        // pixels exactly in the accent colour inside the button.
        EXPECT_GT(widget_pixels::count(image, greeting, UIColor::whiteColor(), 30), 40) << c.file;
        const auto weibo = panel->weiboButton();
        const CGRect button = weibo->convertRectToView(weibo->bounds(), nullptr);
        EXPECT_GT(widget_pixels::count(image, button, palette::accent(), 0), 1000) << c.file;
        // Dimmed page around the panel.
        EXPECT_LT(widget_pixels::at(image, CGPoint(f.minX() - 10, f.minY() - 10)).lightness(), 230) << c.file;
        // Each case dismisses its sheet and waits two seconds, so the next case shows a new one.
        QuillonPopupView::dismissWithCompleteHandler(nullptr);
        driver.advance(2);
    }
}
