/*
 * Checks the share panels end to end against a fake share kit and settings that say which share
 * apps are installed. The title table maps titles to client types and platform keys, and the
 * invitation recipe turns a platform into the post handed to the kit. Grid geometry is checked at
 * two widths. The base panel, sheet and bonus sheet are checked for heights, titles and the types
 * their taps report, and slide sheets for how they show and close on the virtual clock. Rendered
 * snapshots are checked by pixel counts, with pictures served from a loopback server. Each test
 * sets the installed apps itself, because the fixture resets settings between tests.
 */
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/ShareBonusSheet.h"
#include "shell/contracts/ShareClients.h"
#include "shell/contracts/ShareGrid.h"
#include "shell/contracts/SharePanel.h"
#include "shell/contracts/ShareSheet.h"
#include "social/ShareClientTool.h"
#include "social/views/ShareBaseView.h"
#include "social/views/ShareBonusView.h"
#include "social/views/ShareView.h"
#include "social/views/ShrareToolView.h"
#include "tests/social/SocialTestKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/HeaderButton.h"
#include "widgets/Palette.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

namespace {

// Data source with two extra sheet items: index 0 gets a one-line title, any other index a
// two-line title with an embedded newline. An index past the end of pictures gets an empty image
// name.
class PanelTwoExtras : public ShareSheetDataSource {
public:
    // Two extras on top of the client items: the sheet tests expect 7 buttons with both apps
    // installed.
    qint64 moreItemCountForShareView() override { return 2; }
    QString titleForShareView(qint64 index) override { return index == 0 ? "路飞本人" : "路飞\nの带盐人"; }
    QString imageForShareView(qint64 index) override {
        return index < qint64(pictures.size()) ? pictures[index] : "";
    }
    QStringList pictures = {"PlaceHolderImage", "PlaceHolderImage"};
};

// Normal-state titles in button order, so the panels can be compared against the client title
// lists.
QStringList panelTitlesOf(const std::vector<std::shared_ptr<HeaderButton>>& buttons) {
    QStringList out;
    for (const auto& b : buttons) out << b->titleForState(UIControlState::normal);
    return out;
}

// Fires the touch-up-inside actions directly, with no hit testing and no clock, so the callback
// runs before this returns.
void panelTap(UIButton& button) {
    button.sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
}

}  // namespace

// Only the sina title is always present. The wechat flag adds two titles before it and the qq flag
// adds two after it, in a fixed order.
TEST_F(SocialShareTest, ClientTitlesFollowTheInstalledAppsAndMapToTypesAndPlatforms) {
    struct Case {
        bool wechat, qq;
        QStringList titles;
    };
    const Case cases[] = {
        {false, false, {"微博"}},
        {true, false, {"微信好友", "朋友圈", "微博"}},
        {false, true, {"微博", "QQ好友", "QQ空间"}},
        {true, true, {"微信好友", "朋友圈", "微博", "QQ好友", "QQ空间"}},
    };
    for (const auto& c : cases) {
        setShareApps(c.wechat, c.qq);
        EXPECT_EQ(ShareClientTool::clientTitlesForShare(), c.titles) << c.wechat << c.qq;
        // Other folders reach the same table by name.
        auto byName = ShareClients::make();
        ASSERT_TRUE(byName);
        EXPECT_EQ(byName->titles(), c.titles);
    }
    // The matching is exact: the title with a trailing space, the empty string and a null string
    // all get type 0. The sixth title has type 6 but no platform key.
    const QStringList known = {"微信好友", "朋友圈", "微博",  "QQ好友", "QQ空间",
                               "短信",     "邮件",   "微博 ", "",       QString()};
    QList<quint64> types;
    QStringList platforms;
    for (const auto& t : known) {
        types << ShareClientTool::clientTypeWithTitle(t);
        platforms << ShareClients::platformOfClientType(types.last());
    }
    EXPECT_EQ(types, (QList<quint64>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(platforms, (QStringList{"wxsession", "wxtimeline", "sina", "qq", "qzone", "", "", "", "", ""}));
}

// For each platform, checks the post the kit receives: the text, the link, the resource and the
// presenter. fromCode runs 1 to 5 over wxsession, wxtimeline, sina, qq and qzone. Sina carries the
// address in its text after two spaces and has no link. tencent gets neither link nor code.
TEST_F(SocialShareTest, TheDownloadInvitationRecipePerPlatform) {
    Settings::set(QStringLiteral("api.baseUrl"), QStringLiteral("http://site.example"));
    auto presenter = UIViewController::create();
    const QString t = QStringLiteral("【T】");
    const QString b = QStringLiteral("正文\n");
    struct Case {
        QString platform;
        QString text;
        ShareLink link;
        int messageType;
    };
    const Case cases[] = {
        {"sina", b + "  http://site.example?fromCode=3", {}, 3},
        {"qq", b, {"http://site.example?fromCode=4", t}, 0},
        {"qzone", b, {"http://site.example?fromCode=5", t}, 0},
        {"wxsession", b, {"http://site.example?fromCode=1", t}, 3},
        {"wxtimeline", b, {"http://site.example?fromCode=2", t + b}, 3},
        {"tencent", b, {}, 3},
    };
    // Twice in a row: the link is built anew, its channel stands in it once.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            // The kit's stored message type is cleared before each call, so the 3 read back on wx
            // posts must come from this call.
            kit->data.wechatMessageType = 0;
            ShareClientTool::shareDownloadInvitation(c.platform, t, b, presenter);
            ASSERT_FALSE(kit->posts.isEmpty());
            const auto& post = kit->posts.last();
            EXPECT_EQ(post.post.platform, c.platform);
            EXPECT_EQ(post.post.text, c.text) << c.platform.toStdString();
            EXPECT_EQ(post.post.link, c.link) << c.platform.toStdString();
            EXPECT_EQ(post.post.resource.resourceType, 1);
            EXPECT_TRUE(post.post.resource.url.isEmpty());
            EXPECT_TRUE(post.post.image.isNull());
            EXPECT_EQ(post.presenter, presenter);
            // Message type is only checked for the two wx platforms.
            if (c.platform.startsWith("wx")) {
                EXPECT_EQ(post.post.messageType, c.messageType) << c.platform.toStdString();
            }
            // Counting across text and link catches a code appended twice, which would happen if
            // the second round reused the first round's address.
            EXPECT_EQ(post.post.text.count("fromCode") + post.post.link.url.count("fromCode"),
                      c.platform == "tencent" ? 0 : 1);
        }
    }
    // 6 platforms times 2 rounds.
    EXPECT_EQ(kit->posts.size(), 12);
    // Lets the posts' completions run and their toasts expire before the outcome checks below.
    driver.settle();
    driver.advance(2);
    // The settings stay in the kit after the post.
    EXPECT_EQ(kit->data.qq, (ShareLink{"http://site.example?fromCode=4", t}));

    struct Outcome {
        int code;
        QString toast;
    };
    // The kit answers with the chosen code. 200 shows the success toast, 500 the failure toast and
    // 5052 no toast. In each case the toast is gone 2 seconds later.
    for (const Outcome& o : {Outcome{200, "分享成功"}, Outcome{5052, ""}, Outcome{500, "分享失败"}}) {
        kit->nextCode = o.code;
        ShareClientTool::shareDownloadInvitation("sina", t, b, presenter);
        driver.settle();
        EXPECT_EQ(toasts(), o.toast.isEmpty() ? QStringList() : QStringList{o.toast}) << o.code;
        driver.advance(2);
        EXPECT_TRUE(toasts().isEmpty());
    }
}

// Builds a 4-column grid of seven items with 90-high items, 45-wide icons and 30 side insets.
TEST_F(SocialShareTest, GridGeometryAtTwoWidths) {
    for (const CGFloat width : {375.0, 320.0}) {
        const QStringList seven = {"a", "b", "c", "d", "e", "f", "g"};
        auto made = ShareGrid::make(CGRect(0, 50, width, 300), {4, UIEdgeInsets(10, 30, 10, 30), seven, seven,
                                                                UIFont::systemFontOfSize(14), 90, 45});
        ASSERT_TRUE(made.grid);
        auto* grid = dynamic_cast<ShrareToolView*>(made.view.get());
        ASSERT_TRUE(grid);
        const auto& buttons = grid->buttons();
        ASSERT_EQ(buttons.size(), 7u);
        // Even spacing between the four icons: at 375 it is (375 - 180 - 60) / 3 = 45, and at 320
        // it is 80 / 3, about 26.67.
        const CGFloat gap = (width - 4 * 45 - 60) / 3;
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_DOUBLE_EQ(buttons[i]->frame().origin.x, 30 + CGFloat(i % 4) * (gap + 45)) << width << i;
            // Row two starts at 10 + 90 + 10 = 110, one item height plus the top inset below row
            // one.
            EXPECT_DOUBLE_EQ(buttons[i]->frame().origin.y, i < 4 ? 10 : 110) << width << i;
            // Tags count up from 2000 in item order.
            EXPECT_EQ(buttons[i]->tag(), 2000 + int(i));
        }
        // The grid keeps its origin and width; rows are the top inset apart.
        EXPECT_EQ(made.view->frame(), CGRect(0, 50, width, 110 + 90 + 10));

        // With no items, the height shrinks to the bottom inset alone: 17.
        auto empty = ShrareToolView::initWithFrame(CGRect(5, 6, width, 300), 3, UIEdgeInsets(10, 30, 17, 30),
                                                   {}, {}, UIFont::systemFontOfSize(14), 60, 45);
        EXPECT_EQ(empty->frame(), CGRect(5, 6, width, 17));
    }
    // A tap reports the title; secure and plain addresses load, names do not.
    auto grid = ShrareToolView::initWithFrame(CGRect(0, 0, 375, 0), 3, UIEdgeInsets(10, 30, 10, 30),
                                              {"微博", "https://x/a.png", "http://x/b.png"},
                                              {"微博", "A", "B"}, UIFont::systemFontOfSize(14), 60, 45);
    QStringList tapped;
    // The tap callback gets the button's title, not its image string.
    grid->selectedBlockWithTitle = [&](const QString& t) { tapped << t; };
    panelTap(*grid->buttons()[1]);
    panelTap(*grid->buttons()[0]);
    EXPECT_EQ(tapped, (QStringList{"A", "微博"}));
    // A picture loaded by name stays square, while pictures from web addresses get a corner radius
    // of 22.5, half the 45 icon width, which makes them round.
    EXPECT_DOUBLE_EQ(grid->buttons()[0]->imageViewCornerRadius(), 0);
    EXPECT_DOUBLE_EQ(grid->buttons()[1]->imageViewCornerRadius(), 22.5);
    EXPECT_DOUBLE_EQ(grid->buttons()[2]->imageViewCornerRadius(), 22.5);
    EXPECT_TRUE(ShrareToolView::isWebAddress("https://x"));
    EXPECT_FALSE(ShrareToolView::isWebAddress("httpsx"));
}

// With the apps installed, the base panel and the sheet are 70 taller and list five clients. The
// bonus sheet is 150 high either way. Widths 375 and 320 give the same heights.
TEST_F(SocialShareTest, PanelHeightsAndTapsWithTheInstalledApps) {
    struct Case {
        bool apps;
        CGFloat width;
        CGFloat baseHeight, sheetHeight, bonusHeight;
        QStringList base, bonus;
    };
    const QStringList five = {"微信好友", "朋友圈", "微博", "QQ好友", "QQ空间"};
    const Case cases[] = {
        {true, 375, 166.3 + 150, 280, 150, five, {"朋友圈", "微博", "QQ空间"}},
        {true, 320, 166.3 + 150, 280, 150, five, {"朋友圈", "微博", "QQ空间"}},
        {false, 375, 166.3 + 80, 200, 150, {"微博"}, {"微博"}},
    };
    for (const auto& c : cases) {
        setShareApps(c.apps, c.apps);
        auto panel = SharePanel::make(c.width);
        ASSERT_TRUE(panel.panel);
        auto* base = dynamic_cast<ShareBaseView*>(panel.view.get());
        EXPECT_NEAR(base->frame().size.height, c.baseHeight, 1e-6) << c.width;
        EXPECT_EQ(panelTitlesOf(base->clientButtons()), c.base);
        EXPECT_EQ(base->tipLabel()->text(), QStringLiteral("分享到:"));
        // The title picture is centred horizontally at half the panel width.
        EXPECT_DOUBLE_EQ(base->titleImageView()->center().x, c.width / 2);

        auto sheet = ShareSheet::make(CGRect(0, 0, c.width, 300), {});
        auto* view = dynamic_cast<ShareView*>(sheet.view.get());
        ASSERT_TRUE(view);
        EXPECT_DOUBLE_EQ(view->frame().size.height, c.sheetHeight) << c.width;
        EXPECT_EQ(panelTitlesOf(view->itemButtons()), c.base);
        // Back button: 30 in from each side, 40 high, with its bottom 10 above the sheet's bottom.
        EXPECT_EQ(view->backButton()->frame(), CGRect(30, c.sheetHeight - 50, c.width - 60, 40));

        auto bonus = ShareBonusSheet::make(CGRect(0, 0, c.width, 300));
        auto* bonusView = dynamic_cast<ShareBonusView*>(bonus.view.get());
        ASSERT_TRUE(bonusView);
        EXPECT_DOUBLE_EQ(bonusView->frame().size.height, c.bonusHeight);
        EXPECT_EQ(panelTitlesOf(bonusView->grid()->buttons()), c.bonus);
        QList<quint64> reported;
        bonus.sheet->selectedClientTypeBlock = [&](quint64 type) { reported << type; };
        for (const auto& b : bonusView->grid()->buttons()) panelTap(*b);
        // The titles dropped from the bonus sheet have types 1 and 4, so no tap there may report
        // either.
        EXPECT_FALSE(reported.contains(1) || reported.contains(4));

        QList<quint64> panelTypes;
        panel.panel->selectedClitenTypeBlock = [&](quint64 type) { panelTypes << type; };
        for (const auto& b : base->clientButtons()) panelTap(*b);
        // Every client button on the base panel reports exactly one type.
        EXPECT_EQ(panelTypes.size(), c.base.size());
    }

    // Two extras: 90 high items; an extra reports the extra titles and its index.
    setShareApps(true, true);
    auto extras = std::make_shared<PanelTwoExtras>();
    // Seven items at 4 per row: item 4 opens row two at x 30, y 110 within the grid.
    auto sheet = ShareView::initWithFrame(CGRect(0, 0, 375, 300), extras);
    ASSERT_EQ(sheet->itemButtons().size(), 7u);
    EXPECT_DOUBLE_EQ(sheet->itemButtons()[4]->frame().origin.y, 110);
    EXPECT_DOUBLE_EQ(sheet->itemButtons()[4]->frame().origin.x, 30);
    // 320 in all, with the 210-high two-row grid and the 40-high back button among the terms.
    EXPECT_DOUBLE_EQ(sheet->frame().size.height, 50 + 210 + 10 + 40 + 10);
    QList<quint64> clientTypes;
    QList<QPair<QStringList, quint64>> extraTaps;
    sheet->selectedClientTypeBlock = [&](quint64 type) { clientTypes << type; };
    sheet->selectedNonClientTypeBlock = [&](const QStringList& items, quint64 index) {
        extraTaps.append({items, index});
    };
    // Extra buttons 6 and 5 are the extras at index 1 and 0. They report the full list of extra
    // titles plus the index, through the non-client callback. Button 1 is a client and reports
    // type 2.
    panelTap(*sheet->itemButtons()[6]);
    panelTap(*sheet->itemButtons()[5]);
    panelTap(*sheet->itemButtons()[1]);
    const QStringList items = {"路飞本人", "路飞\nの带盐人"};
    EXPECT_EQ(extraTaps, (QList<QPair<QStringList, quint64>>{{items, 1}, {items, 0}}));
    EXPECT_EQ(clientTypes, (QList<quint64>{2}));
}

TEST_F(SocialShareTest, SheetsSlideOnTheClockAndCloseByCoverOrBack) {
    setShareApps(true, true);
    auto host = UIView::create(CGRect(0, 0, 375, 667));
    window->addSubview(host);
    auto sheetMade = ShareSheet::make(CGRect(0, 0, 375, 300), {});
    auto bonusMade = ShareBonusSheet::make(CGRect(0, 0, 375, 300));
    // Both sheet kinds are driven through the same slide-sheet view plus two closures, one to set
    // the back block and one to show the sheet.
    struct Sheet {
        ShareSlideSheet* view;
        std::function<void(std::function<void()>)> setBack;
        std::function<void()> show;
    };
    auto* sheetView = dynamic_cast<ShareSlideSheet*>(sheetMade.view.get());
    auto* bonusView = dynamic_cast<ShareSlideSheet*>(bonusMade.view.get());
    const Sheet sheets[] = {
        {sheetView, [&](std::function<void()> f) { sheetMade.sheet->backBlock = f; },
         [&] { sheetMade.sheet->showInView(host); }},
        {bonusView, [&](std::function<void()> f) { bonusMade.sheet->backBlock = f; },
         [&] { bonusMade.sheet->showInView(host); }},
    };
    for (const auto& s : sheets) {
        int backs = 0;
        s.setBack([&] { ++backs; });
        const CGFloat height = s.view->frame().size.height;
        s.show();
        driver.settle();
        UIView* firstCover = s.view->cover();
        ASSERT_TRUE(firstCover);
        EXPECT_EQ(firstCover->frame(), host->bounds());
        EXPECT_EQ(firstCover->superview(), host.get());
        // Above the cover.
        EXPECT_EQ(host->subviews().back().get(), s.view);
        // At 0.13 seconds the sheet is halfway up, and by 0.26 seconds it sits fully at the bottom
        // of the 667-high host.
        for (const auto& [after, y] :
             {std::pair{0.0, 667.0}, {0.13, 667 - height / 2}, {0.13, 667 - height}}) {
            driver.advance(after);
            EXPECT_NEAR(s.view->layer()->presentation().frame().origin.y, y, 1.0) << after;
        }
        // The cover closes without the back block; both views go after the slide.
        driver.tapPoint(CGPoint(100, 50));
        // Closing runs the same slide backwards. The views stay attached until it ends and are
        // removed between 0.13 and 0.27 seconds.
        driver.advance(0.13);
        EXPECT_NEAR(s.view->layer()->presentation().frame().origin.y, 667 - height / 2, 1.0);
        EXPECT_TRUE(s.view->superview());
        driver.advance(0.14);
        EXPECT_FALSE(s.view->superview());
        EXPECT_FALSE(s.view->cover());
        EXPECT_EQ(backs, 0);
        EXPECT_TRUE(host->subviews().empty());

        // Shown again: a new cover; back runs the block, then closes.
        s.show();
        driver.advance(0.3);
        EXPECT_TRUE(s.view->cover());
        driver.tapView(*s.view->backButton());
        EXPECT_EQ(backs, 1);
        driver.advance(0.3);
        EXPECT_FALSE(s.view->superview());
        EXPECT_TRUE(host->subviews().empty());
    }
    host->removeFromSuperview();
}

TEST_F(SocialShareTest, PanelsRender) {
    using namespace widget_pixels;
    setShareApps(true, true);
    LoopbackServer server;
    // A solid green 90 by 90 PNG, served at role.png, stands in for a remote picture.
    QImage round(90, 90, QImage::Format_RGB32);
    round.fill(QColor(40, 160, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    round.save(&buffer, "PNG");
    LoopbackServer::Reply picture;
    picture.headers = {{"Content-Type", "image/png"}};
    picture.body = png;
    server.setReply("role.png", picture);

    auto base = ShareBaseView::create(CGRect(0, 0, 375, 0));
    base->setTitle(QStringLiteral("回复成功"));
    base->setTitleImage(QStringLiteral("share_success"));
    base->setContent(QStringLiteral("你造吗,分享7次能召唤神龙!"));
    // Snapshots are rendered at scale 2, so the pixel counts are twice each point size squared.
    QImage image = view_snapshot::render(*base, 2);
    saveTestImage(image, "social/share_base_view.png");
    EXPECT_GT(count(image, CGRect(0, 160, 375, 10), palette::rowDivider(), 0), 2000) << "grey background";
    EXPECT_GT(count(image, CGRect(151, 15, 72, 61), palette::accent(), 30), 1000) << "the success picture";
    EXPECT_EQ(accentNeighbours(image, CGRect(151, 15, 72, 61)), 0);
    EXPECT_GT(ink(image, CGRect(30, 86, 315, 20), 140), 100) << "the title";
    // The client row starts at 166, below the title area, and is expected to show red from the
    // picture of the row's one always-present client.
    EXPECT_GT(count(image, CGRect(0, 166, 375, 150),
                    UIColor::colorWithRed(230 / 255.0, 22 / 255.0, 45 / 255.0), 40),
              200)
        << "the Weibo picture";

    auto extras = std::make_shared<PanelTwoExtras>();
    extras->pictures = {server.url("role.png"), server.url("role.png")};
    auto sheet = ShareView::initWithFrame(CGRect(0, 0, 375, 300), extras);
    // Picture loading is asynchronous: events and virtual time are pumped until both extra buttons
    // have their server images.
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return !sheet->itemButtons()[6]->imageForState(UIControlState::normal).isNull() &&
               !sheet->itemButtons()[5]->imageForState(UIControlState::normal).isNull();
    }));
    image = view_snapshot::render(*sheet, 2);
    saveTestImage(image, "social/share_view.png");
    // 30 + (45 + 45) = 120 across and 50 + 110 = 160 down: the grid starts 50 into the sheet.
    const CGRect extraPicture(120, 160, 45, 45);  // second row, second column
    EXPECT_GT(count(image, extraPicture, UIColor::colorWithRed(40 / 255.0, 160 / 255.0, 90 / 255.0), 30),
              2500)
        << "a round server picture";
    // The box holds 90 × 90 = 8100 pixels at scale 2. A round picture fills about 6360 of them, so
    // a count below the full box shows the corners were clipped.
    EXPECT_LT(count(image, extraPicture, UIColor::colorWithRed(40 / 255.0, 160 / 255.0, 90 / 255.0), 30),
              45 * 45 * 4)
        << "corners cut";
    // A two-line caption shows both its lines, one under the other.
    {
        auto& twoLines = *sheet->itemButtons()[6];
        UILabel* caption = twoLines.titleLabel();
        EXPECT_EQ(caption->text(), QStringLiteral("路飞\nの带盐人"));
        // At least two line heights, allowing one point of rounding.
        EXPECT_GE(caption->frame().size.height, 2 * caption->font().lineHeight() - 1);
        const CGRect box = caption->convertRectToView(caption->bounds(), sheet.get());
        const CGFloat half = box.size.height / 2;
        EXPECT_GT(ink(image, CGRect(box.minX(), box.minY(), box.size.width, half), 200), 20)
            << "the first line";
        EXPECT_GT(ink(image, CGRect(box.minX(), box.minY() + half, box.size.width, half), 200), 20)
            << "the second line";
        EXPECT_LE(box.maxY(), sheet->backButton()->frame().minY()) << "above the back button";
    }
    // The back button spans 630 × 80 = 50400 pixels, and at least 10000 of them must be white.
    EXPECT_GT(count(image, CGRect(30, sheet->frame().size.height - 50, 315, 40), UIColor::whiteColor(), 3),
              10000)
        << "the white back button";

    auto bonus = ShareBonusView::create(CGRect(0, 0, 375, 300));
    image = view_snapshot::render(*bonus, 2);
    saveTestImage(image, "social/share_bonus_view.png");
    EXPECT_DOUBLE_EQ(bonus->frame().size.height, 150);
    EXPECT_GT(ink(image, CGRect(30, 100, 315, 40), 100), 50) << "返回";
}
