/*
 * Tests the share-client list and the share panel view. ShareClientTool gives the share titles for
 * the installed apps, always with sina, and maps each known title to a client type. A
 * ShareBaseView built by name through SharePanel lays its buttons out in rows of three, fits its
 * height to the rows and reports the tapped button's client type through the panel's block.
 */
#include "platform/persistence/Settings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "shell/SharePanel.h"
#include "social/ShareBaseView.h"
#include "social/ShareClientTool.h"
#include "social/SocialRegistration.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

namespace {

// Writes the install flags that ShareClientTool reads when it builds the title list.
void setShareApps(bool wechat, bool qq) {
    Settings::set(QStringLiteral("share.wechatInstalled"), wechat);
    Settings::set(QStringLiteral("share.qqInstalled"), qq);
}

}  // namespace

TEST(ShareClientTool, TitlesFollowTheInstalledAppsAndMapToClientTypes) {
    TestSandbox sandbox;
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
    }
    // The titles map to types 1 to 6 in order, while the mail title and the empty title both map
    // to 0.
    const QStringList known = {"微信好友", "朋友圈", "微博", "QQ好友", "QQ空间", "短信", "邮件", ""};
    QList<quint64> types;
    for (const auto& t : known) types << ShareClientTool::clientTypeWithTitle(t);
    EXPECT_EQ(types, (QList<quint64>{1, 2, 3, 4, 5, 6, 0, 0}));
}

TEST(ShareBaseView, MadeByNameItFitsItsHeightToTheGridAndReportsTaps) {
    TestSandbox sandbox;
    registerSocialTypes();
    setShareApps(true, true);
    // Making the panel through SharePanel at width 375 gives both the panel and its ShareBaseView
    // view.
    auto made = SharePanel::make(375);
    ASSERT_TRUE(made.panel && made.view);
    auto* view = dynamic_cast<ShareBaseView*>(made.view.get());
    ASSERT_TRUE(view);
    made.panel->setTitle(QStringLiteral("回复成功"));
    made.panel->setContent(QStringLiteral("你造吗,分享7次能召唤神龙!"));
    const CGFloat fiveHigh = view->frame().size.height;
    // Five platforms in two rows of three columns.
    ASSERT_EQ(view->clientButtons().size(), 5u);
    // The fourth button opens the second row at x 0, one kCellHeight below the first. The third
    // sits at x 250, the last of three 125-wide columns across 375.
    EXPECT_EQ(view->clientButtons()[3]->frame().origin.x, 0);
    EXPECT_DOUBLE_EQ(view->clientButtons()[3]->frame().origin.y - view->clientButtons()[0]->frame().origin.y,
                     ShareBaseView::kCellHeight);
    EXPECT_DOUBLE_EQ(view->clientButtons()[2]->frame().origin.x, 250);
    // The view's height reaches at least the bottom of the fifth button's row.
    EXPECT_GE(fiveHigh, view->clientButtons()[4]->frame().origin.y + ShareBaseView::kCellHeight);

    QList<quint64> tapped;
    made.panel->selectedClitenTypeBlock = [&](quint64 type) { tapped << type; };
    view->clientButtons()[4]->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
    view->clientButtons()[1]->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
    // Button 4 reports type 5 and button 1 type 2, in tap order, matching the title-to-type
    // mapping above.
    EXPECT_EQ(tapped, (QList<quint64>{5, 2}));

    // One row fewer without QQ: the panel is one row shorter.
    setShareApps(true, false);
    // With only wechat the three buttons fill one row, so the view is exactly one kCellHeight
    // shorter than the five-button one.
    auto three = ShareBaseView::create(CGRect(0, 0, 375, 0));
    three->setTitle(QStringLiteral("回复成功"));
    three->setContent(QStringLiteral("你造吗,分享7次能召唤神龙!"));
    EXPECT_DOUBLE_EQ(fiveHigh - three->frame().size.height, ShareBaseView::kCellHeight);
}
