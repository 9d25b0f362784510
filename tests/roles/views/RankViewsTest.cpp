/*
 * Tests the rank podium column and the rank table row by laying them out in a key window and
 * checking frames, texts, images and taps. The fixture installs a shared image loader backed by a
 * fake image source before any view is made and removes it on teardown, so later tests do not
 * inherit it. The last test renders each column with and without a name and compares pixel rows.
 * From that it finds the bands the name's lines draw and how far the last band ends above the word
 * "赞".
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/RankDataModel.h"
#include "roles/cells/RankTableViewCell.h"
#include "roles/views/RankView.h"
#include "tests/support/LabelLayout.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class RankViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        // Installed before the views exist, so any image they load goes through the fake source.
        ImageLoader::setShared(loader);
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
    }
    void TearDown() override { ImageLoader::setShared(nullptr); }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

}  // namespace

TEST_F(RankViewsTest, PodiumColumnKeepsItsFootAndTakesTapsAboveTheBar) {
    auto column = RankView::create(CGRect(50, 200, 70, 200));
    window->addSubview(column);
    // In the 200-tall column the 145-tall bar fills the bottom, the 70-pt head sits 45 pt above
    // the top, and the number label is 5 pt from the foot.
    EXPECT_EQ(column->barView()->frame(), CGRect(0, 55, 70, 145));
    EXPECT_EQ(column->headerButton()->frame(), CGRect(0, -45, 70, 70));
    EXPECT_EQ(column->xiliNumberLabel()->frame(), CGRect(5, 175, 60, 20));
    // At 85% and 73% of 145 the bar's bottom stays at 200, so only its top moves.
    for (CGFloat height : {145.0 * 0.85, 145.0 * 0.73}) {
        column->setBarViewHeight(height);
        EXPECT_DOUBLE_EQ(column->barViewHeight(), height);
        EXPECT_DOUBLE_EQ(column->barView()->frame().maxY(), 200);
    }
    column->setBarViewbackgroundColor(UIColor::colorWithRed(253 / 255.0, 136 / 255.0, 127 / 255.0));
    column->roleNameLabel()->setText(QStringLiteral("白夜"));
    column->xiliNumberLabel()->setText(QStringLiteral("0"));
    driver.settle();
    int taps = 0;
    driver.tapView(*column->headerButton());  // no handler: nothing
    column->headerClick = [&] { ++taps; };
    // 30 pt above the bar's top, inside the head.
    const CGPoint barTop = column->barView()->convertPointToView(CGPoint(35, 0), nullptr);
    driver.tapPoint(CGPoint(barTop.x, barTop.y - 30));
    EXPECT_EQ(taps, 1);
    const QImage shot = view_snapshot::render(*column, 2);
    saveTestImage(shot, QStringLiteral("rank-podium-column.png"));
    // The coloured ring of the head above the bar.
    const QColor ring = shot.pixelColor(int(35 * 2), int((column->barView()->frame().minY() - 40) * 2));
    EXPECT_GT(ring.red(), 200);
}

TEST_F(RankViewsTest, RowShowsRankHeadNameAndPraise) {
    auto table = UITableView::create(CGRect(0, 0, 375, 300));
    window->addSubview(table);
    auto cell = RankTableViewCell::cellWithTableView(*table);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("RankTableViewCellID"));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    cell->setFrame(CGRect(0, 0, 375, 64));
    window->addSubview(cell);
    auto entry = std::make_shared<RankDataModel>();
    entry->rankNumber = 4;
    entry->name = QStringLiteral("路人甲");
    // A praise of 0 still shows as "0赞".
    entry->praise = 0;
    cell->setRankDataModel(entry);
    driver.settle();
    EXPECT_EQ(cell->rankLabel()->text(), QStringLiteral("4"));
    EXPECT_EQ(cell->praiseLabel()->text(), QStringLiteral("0赞"));
    // With no image set, the head shows the named placeholder at 45 × 45, compared by its image.
    EXPECT_EQ(
        cell->headerView()->image().cgImage(),
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(45, 45)).cgImage());
    // In a 64-tall row the head is centred at 32 and 45 pt from the left, and the praise ends 10
    // pt from the right edge at 365.
    EXPECT_NEAR(cell->headerView()->frame().midY(), 32, 0.5);
    EXPECT_NEAR(cell->praiseLabel()->frame().maxX(), 365, 0.5);
    EXPECT_NEAR(cell->headerView()->frame().minX(), 45, 0.5);
    RankTableViewCell* tapped = nullptr;
    cell->headerTapBlock = [&](RankTableViewCell& c) { tapped = &c; };
    driver.tapView(*cell->headerView());
    EXPECT_EQ(tapped, cell.get());
    saveTestImage(view_snapshot::render(*cell, 2), QStringLiteral("rank-row-placeholder.png"));
}

// The name stands between the head and the word "赞" at every bar height of
// the podium: a two-line name is shown whole, and on the shortest bar it
// still ends clearly apart from "赞", which would otherwise read as its third
// line; a longer name is cut to two lines.
TEST_F(RankViewsTest, PodiumNamesEndClearOfThePraiseWord) {
    struct Case {
        CGFloat bar;  // the first, second and third columns' bars
        QString name;
        int lines;  // drawn
        bool whole;
    };
    const QString one = QStringLiteral("白夜");
    const QString two = QStringLiteral("机甲少年阿斗");
    const QString three = QStringLiteral("机甲少年阿斗机甲少年阿斗");
    for (const Case& c : {Case{145, one, 1, true}, Case{145, two, 2, true}, Case{145 * 0.85, two, 2, true},
                          Case{145 * 0.73, one, 1, true}, Case{145 * 0.73, two, 2, true},
                          Case{145 * 0.73, three, 2, false}}) {
        SCOPED_TRACE(c.bar);
        SCOPED_TRACE(c.name.toStdString());
        auto column = RankView::create(CGRect(50, 200, 70, 200));
        window->addSubview(column);
        column->setBarViewbackgroundColor(palette::rankThirdBar());
        column->roleNameLabel()->setTextColor(palette::background());
        column->xiliNumberLabel()->setText(QStringLiteral("12"));
        column->setBarViewHeight(c.bar);
        driver.settle();
        // The nameless render is the baseline; any pixel that differs afterwards was drawn by the
        // name.
        const QImage without = view_snapshot::render(*column, 2);
        column->setName(c.name);
        driver.settle();
        const QImage with = view_snapshot::render(*column, 2);

        UILabel& name = *column->roleNameLabel();
        // The name box in column coordinates must start at the head's bottom and end no lower than
        // the praise label's top.
        const CGRect nameFrame = name.convertRectToView(name.bounds(), column.get());
        const CGRect praise = column->praiseTitleLabel()->frame();
        const CGRect head =
            column->headerButton()->convertRectToView(column->headerButton()->bounds(), column.get());
        EXPECT_DOUBLE_EQ(nameFrame.minY(), head.maxY());
        EXPECT_LE(nameFrame.maxY(), praise.minY());
        // As the label lays the name out in its box: whole, or cut to two lines.
        const TextLayout shown = layoutInBounds(name);
        EXPECT_EQ(shown.lineCount(), c.lines);
        EXPECT_EQ(shown.isTruncated(), !c.whole);

        // What the name draws: the rows that differ from the nameless column,
        // one band per line.
        std::vector<std::pair<int, int>> bands;
        // Each pixel row with any difference is ink; adjacent ink rows merge into one band, so two
        // lines split by blank rows give two bands, for example rows 300–320 and 330–350.
        for (int y = 0; y < with.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < with.width() && !ink; ++x) ink = with.pixel(x, y) != without.pixel(x, y);
            if (!ink) continue;
            if (!bands.empty() && bands.back().second == y - 1)
                bands.back().second = y;
            else
                bands.push_back({y, y});
        }
        // The first white row of "赞".
        int praiseTop = -1;
        const QColor white = palette::background().toQColor();
        // Scans the praise label's area, doubled for scale, in the nameless render for the first
        // pixel in the background colour, which is the top of "赞".
        for (int y = int(praise.minY() * 2); y < int(praise.maxY() * 2) && praiseTop < 0; ++y)
            for (int x = int(praise.minX() * 2); x < int(praise.maxX() * 2); ++x)
                if (without.pixelColor(x, y) == white) {
                    praiseTop = y;
                    break;
                }
        ASSERT_EQ(int(bands.size()), c.lines);
        ASSERT_GE(praiseTop, 0);
        // Pixel rows between the bottom of the name's last band and the top of "赞".
        const int clear = praiseTop - bands.back().second;
        if (c.lines == 2) {
            // At least twice as far from "赞" as the name's lines are from each other.
            const int between = bands[1].first - bands[0].second;
            EXPECT_GE(clear, 2 * between) << clear << " px above 赞, " << between << " px between the lines";
            saveTestImage(with, QStringLiteral("rank-podium-%1-%2.png").arg(int(c.bar)).arg(c.name.size()));
        } else {
            EXPECT_GT(clear, 0);
        }
        // Removes each case's column so columns from earlier cases do not pile up in the window.
        column->removeFromSuperview();
    }
}
