// The red-packet picture: made from its resource, filled with a whole role
// name and an amount, drawn at its own size without a window.
#include "honor/HonorRegistration.h"
#include "honor/views/ShareBonusCaptureView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

TEST(ShareBonusCaptureViewTest, ShowsTheWholeNameAndTheAmount) {
    registerHonorTypes();
    auto view = ShareBonusCaptureView::shareBonusCaptureView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->bounds().size, CGSize(300, 400));
    EXPECT_EQ(view->roleTipLabel()->text(), QStringLiteral("的红包"));
    EXPECT_FALSE(view->bonourDescLabel()->text().isEmpty());

    // Twelve characters: the card cuts them to ten, the picture keeps them all.
    const QString name = QStringLiteral("一二三四五六七八九十甲乙");
    view->roleName()->setText(name);
    view->moneyLabel()->setText(QString::asprintf("%.2f", 8.8));
    view->layoutIfNeeded();
    EXPECT_GE(view->roleName()->frame().width(), view->roleName()->sizeThatFits(CGSize(1000, 30)).width);
    EXPECT_LE(view->roleTipLabel()->frame().maxX(), 300);
    EXPECT_EQ(view->moneyLabel()->text(), QStringLiteral("8.80"));

    const QImage shot = view_snapshot::render(*view, 2);
    saveTestImage(shot, QStringLiteral("share_bonus_capture.png"));
    EXPECT_EQ(shot.size(), QSize(600, 800));
    // A red packet: red near the bottom corner, the gold seal in the middle of the flap.
    const QColor corner = shot.pixelColor(40, 760);
    EXPECT_GT(corner.red(), 180);
    EXPECT_LT(corner.green(), 90);
    const QColor seal = shot.pixelColor(240, 280);
    EXPECT_GT(seal.red(), 230);
    EXPECT_GT(seal.green(), 180);
    // The capture the card posts has the picture's size.
    const UIImage capture = UIImageExtension::captureView(*view);
    EXPECT_EQ(capture.size(), CGSize(300, 400));
}
