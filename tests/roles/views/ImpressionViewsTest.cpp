/*
 * Tests the impression header, its tag chips and the impression input card. Each view is built in
 * a fresh key window, laid out through the UI driver, and checked for colours, geometry, chip
 * counts and callbacks. The fixture gives every test a sandbox, virtual time, a window with a
 * navigation controller as root, and one shared Taps delegate. shownHeader wires that delegate,
 * sets the list, adds the header and places it. Tests that change the list or the expansion call
 * place again so the frame follows the new preferred height. Some tests save rendered snapshots
 * for inspection.
 */
#include "api/records/ImpressionModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/RolesRegistration.h"
#include "roles/earlier/ImpressionTag.h"
#include "roles/earlier/views/ImpressionHeaderView.h"
#include "roles/earlier/views/ImpressionHeaderViewDelegate.h"
#include "roles/earlier/views/ImpressionTagButton.h"
#include "roles/earlier/views/ImpressionTagView.h"
#include "roles/popups/ImpressAlertView.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include <set>

namespace {

// Scales 0–255 channels to the fractions colorWithRed takes; for example rgb(255, 152, 51) gives
// 1.0, about 0.596 and 0.2.
UIColor rgb(int r, int g, int b) {
    return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0);
}

// Only id, name and support count are set here; the first test reads supported back after the
// header has taken the list.
std::shared_ptr<ImpressionModel> impression(const QString& id, const QString& name, qint64 count) {
    auto model = std::make_shared<ImpressionModel>();
    model->id = id;
    model->name = name;
    model->supportCount = count;
    return model;
}

// Chips two of which fit a 375 pt row, so n of them need ceil(n / 2) rows.
QList<std::shared_ptr<ImpressionModel>> wideImpressions(int n) {
    QList<std::shared_ptr<ImpressionModel>> list;
    for (int i = 0; i < n; ++i)
        list << impression(QString::number(100 + i), QStringLiteral("温柔又可靠的大哥哥%1").arg(i), 3);
    return list;
}

// Records every selected index in tap order, so tests can compare against an exact sequence such
// as {4}.
struct Taps : ImpressionHeaderViewDelegate {
    std::vector<qint64> indexes;
    void impressionHeaderView(ImpressionHeaderView&, qint64 selectedIndex) override {
        indexes.push_back(selectedIndex);
    }
};

class ImpressionViewsTest : public ::testing::Test {
protected:
    // The screen is reset first so the width place() reads is the same in every test; the roles
    // types are registered before any view is created.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerRolesTypes();
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
        window->setRootViewController(UINavigationController::create());
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setRootViewController(nullptr); }

    // The header goes into the window before place() so settling lays it out on screen; the
    // delegate is the fixture's Taps, so every chip tap lands in taps->indexes.
    std::shared_ptr<ImpressionHeaderView> shownHeader(const QList<std::shared_ptr<ImpressionModel>>& list) {
        auto header =
            ImpressionHeaderView::initWithReuseIdentifier(ImpressionHeaderView::reuseIdentifierText());
        header->delegate = taps;
        header->setImpressionDataList(list);
        window->addSubview(header);
        place(*header);
        return header;
    }
    void place(ImpressionHeaderView& header) {
        // Full screen width at y 80, height from preferredHeight. Callers repeat this after
        // expanding or replacing the list, because the preferred height changes.
        header.setFrame(CGRect(0, 80, UIScreen::mainScreen().bounds().width(), header.preferredHeight()));
        driver.settle();
    }
    // Counts the chips actually on screen, which is fewer than buttonList while the view is
    // collapsed.
    static int shownChips(ImpressionTagView& view) { return int(view.contentView()->subviews().size()); }
    // Distinct chip tops give the number of rows the layout uses, including rows hidden while
    // collapsed.
    static std::set<CGFloat> rowTops(ImpressionTagView& view) {
        std::set<CGFloat> tops;
        for (const auto& button : view.buttonList()) tops.insert(button->frame().minY());
        return tops;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

}  // namespace

TEST_F(ImpressionViewsTest, ChipColoursFollowCountThenThisDevicesSupport) {
    // Marks id "7" as supported on this device, so the third case turns grey and reports supported
    // even though it has the largest count.
    HomeCacheTool::saveSupportedImpress(QStringLiteral("7"));
    struct Case {
        QString id;
        qint64 count;
        UIColor text, number;
        bool supported;
    };
    // Counts 10 and 0 give blue, 11 gives orange and the supported "7" gives grey, so the colour
    // changes between 10 and 11 unless the id was supported here.
    const Case cases[] = {
        {QStringLiteral("1"), 10, rgb(2, 139, 229), rgb(78, 174, 234), false},
        {QStringLiteral("2"), 11, rgb(255, 152, 51), rgb(254, 184, 113), false},
        {QStringLiteral("7"), 50, rgb(155, 155, 155), rgb(203, 203, 203), true},
        {QStringLiteral("3"), 0, rgb(2, 139, 229), rgb(78, 174, 234), false},
    };
    QList<std::shared_ptr<ImpressionModel>> list;
    for (const auto& c : cases) list << impression(c.id, QStringLiteral("傲娇"), c.count);
    auto header = shownHeader(list);
    const auto& buttons = header->tagView()->buttonList();
    ASSERT_EQ(buttons.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->textLabel()->backgroundColor(), cases[i].text);
        EXPECT_EQ(buttons[i]->numberLabel()->backgroundColor(), cases[i].number);
        EXPECT_EQ(buttons[i]->textLabel()->textColor(), UIColor::whiteColor());
        EXPECT_EQ(list[i]->supported, cases[i].supported);
    }
    // The title counts the entries shown: four here.
    EXPECT_EQ(header->descTitleLabel()->text(), QStringLiteral("印象(4)"));

    // A count of 0 shows the text part only, the insets wide on each side.
    const CGFloat textWidth =
        TextMeasure::sizeWithFont(QStringLiteral("傲娇"), UIFont::systemFontOfSize(13)).width;
    EXPECT_DOUBLE_EQ(buttons[3]->impressionTag()->rect().width(), textWidth + 10);
    EXPECT_TRUE(buttons[3]->numberLabel()->frame().isEmpty());
    EXPECT_GT(buttons[0]->numberLabel()->frame().width(), 0);
    // The number label starts exactly where the text label ends.
    EXPECT_DOUBLE_EQ(buttons[0]->numberLabel()->frame().minX(), buttons[0]->textLabel()->frame().maxX());
}

TEST_F(ImpressionViewsTest, OneRowNeedsNoMoreButton) {
    auto header = shownHeader(wideImpressions(2));
    ImpressionTagView& tags = *header->tagView();
    ASSERT_EQ(rowTops(tags).size(), 1u);
    // One row is 40 tall, that is 5 + 30 + 5, and the header adds 20 above and 10 below for 70.
    EXPECT_DOUBLE_EQ(tags.heightForView(), 40);
    EXPECT_TRUE(tags.moreButton()->isHidden());
    EXPECT_EQ(shownChips(tags), 2);
    EXPECT_DOUBLE_EQ(header->preferredHeight(), 20 + 40 + 10);
    EXPECT_DOUBLE_EQ(tags.frame().height(), 40);
}

TEST_F(ImpressionViewsTest, ThreeRowsCollapseToOneAndExpandAndBack) {
    auto header = shownHeader(wideImpressions(6));
    std::vector<bool> reported;
    header->expandBlock = [&](bool expand) { reported.push_back(expand); };
    ImpressionTagView& tags = *header->tagView();
    // Six wide chips, two to a row, give three rows.
    ASSERT_EQ(rowTops(tags).size(), 3u);

    // Collapsed is 5 + 30 for the first row, then 5 + 30 for the more button: 70, with only the
    // first row's two chips shown.
    EXPECT_DOUBLE_EQ(tags.heightForView(), 70);
    EXPECT_EQ(shownChips(tags), 2);
    ASSERT_TRUE(driver.findView(QStringLiteral("更多")));
    // At the bottom right of the area.
    EXPECT_DOUBLE_EQ(tags.moreButton()->frame().maxX(), tags.bounds().width() - 5);
    EXPECT_DOUBLE_EQ(tags.moreButton()->frame().maxY(), tags.bounds().height());
    saveTestImage(view_snapshot::render(*header, 2), QStringLiteral("impression-header-collapsed.png"));

    ASSERT_TRUE(driver.tap(QStringLiteral("更多")));
    place(*header);
    // Expanded is 5 on top, three rows of 30, two gaps of 5, then 5 + 30 for the button: 140.
    EXPECT_DOUBLE_EQ(tags.heightForView(), 5 + 30 * 3 + 5 * 2 + 5 + 30);
    EXPECT_EQ(shownChips(tags), 6);
    EXPECT_TRUE(header->expand());
    EXPECT_TRUE(driver.findView(QStringLiteral("收起")));
    EXPECT_DOUBLE_EQ(tags.frame().height(), 140);
    saveTestImage(view_snapshot::render(*header, 2), QStringLiteral("impression-header-expanded.png"));

    // A tap on the fifth chip (row three) names its place in the list.
    driver.tapView(*tags.buttonList()[4]);
    // The index is zero-based, so the fifth chip reports 4.
    ASSERT_EQ(taps->indexes, std::vector<qint64>{4});

    // A rebuilt list keeps the expansion.
    header->setImpressionDataList(wideImpressions(5));
    place(*header);
    EXPECT_EQ(shownChips(tags), 5);

    ASSERT_TRUE(driver.tap(QStringLiteral("收起")));
    EXPECT_EQ(shownChips(tags), 2);
    // expandBlock saw the expand and then the collapse, in that order.
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_FALSE(header->expand());
}

TEST_F(ImpressionViewsTest, AShorterListKeepsTheMoreButtonAndAnEmptyOneKeepsTheTitle) {
    auto header = shownHeader(wideImpressions(4));
    ImpressionTagView& tags = *header->tagView();
    EXPECT_FALSE(tags.moreButton()->isHidden());

    // After shrinking to one chip the button stays visible and the height stays at the collapsed
    // 40 + 30.
    header->setImpressionDataList(wideImpressions(1));
    EXPECT_FALSE(tags.moreButton()->isHidden());
    EXPECT_DOUBLE_EQ(tags.heightForView(), 40 + 30);
    EXPECT_EQ(header->descTitleLabel()->text(), QStringLiteral("印象(1)"));

    // An empty list leaves the title at the earlier count and the content height at 10.
    header->setImpressionDataList({});
    EXPECT_DOUBLE_EQ(tags.contentViewHeight(), 10);
    EXPECT_EQ(header->descTitleLabel()->text(), QStringLiteral("印象(1)"));
    EXPECT_TRUE(header->impressionDataList().isEmpty());
}

TEST_F(ImpressionViewsTest, AChipWiderThanTheRowLeavesOnlyTheMoreButtonWhileCollapsed) {
    auto header = shownHeader({impression(QStringLiteral("1"), QString(40, QChar(0x957F)), 2),
                               impression(QStringLiteral("2"), QStringLiteral("短"), 2)});
    ImpressionTagView& tags = *header->tagView();
    // The over-wide first chip is pushed to the second row at 5 + 30 + 5, so no chip is left on
    // the collapsed first row.
    EXPECT_DOUBLE_EQ(tags.buttonList()[0]->frame().minY(), 5 + 30 + 5);
    EXPECT_EQ(shownChips(tags), 0);
    EXPECT_FALSE(tags.moreButton()->isHidden());
}

TEST_F(ImpressionViewsTest, TheAddButtonRunsItsBlock) {
    auto header = shownHeader(wideImpressions(1));
    int added = 0;
    ASSERT_TRUE(driver.tap(QStringLiteral("给Ta帖印象")));  // no block yet: nothing
    header->addImpressionBlock = [&] { ++added; };
    ASSERT_TRUE(driver.tap(QStringLiteral("给Ta帖印象")));
    EXPECT_EQ(added, 1);
    // A null entry is left out, so positions still index the kept list.
    header->setImpressionDataList({nullptr, impression(QStringLiteral("9"), QStringLiteral("可爱"), 1)});
    place(*header);
    driver.tapView(*header->tagView()->buttonList()[0]);
    ASSERT_EQ(taps->indexes, std::vector<qint64>{0});
    EXPECT_EQ(header->impressionDataList()[0]->id, QStringLiteral("9"));
}

TEST_F(ImpressionViewsTest, InputCardHandsOverTheTextEmptyIncluded) {
    auto card = ImpressAlertView::impressAlertView();
    card->setFrame(CGRect(50, 150, ImpressAlertView::kWidth, ImpressAlertView::kHeight));
    window->addSubview(card);
    card->setRoleHeaderUrl(QStringLiteral("http://127.0.0.1:9/missing.png"));
    driver.settle();
    EXPECT_EQ(card->textFiled()->placeholder(), QStringLiteral("你对他的印象"));
    std::vector<QString> texts;
    ASSERT_TRUE(driver.tap(QStringLiteral("贴上")));  // no handler: nothing
    card->completeHandler = [&](const QString& text) { texts.push_back(text); };
    ASSERT_TRUE(driver.tap(QStringLiteral("贴上")));
    driver.tapView(*card->textFiled());
    driver.typeText(QStringLiteral("很帅"));
    ASSERT_TRUE(driver.tap(QStringLiteral("贴上")));
    ASSERT_EQ(texts.size(), 2u);
    // The untyped field is handed over as an empty but non-null string.
    EXPECT_TRUE(texts[0].isEmpty());
    EXPECT_FALSE(texts[0].isNull());
    EXPECT_EQ(texts[1], QStringLiteral("很帅"));
    saveTestImage(view_snapshot::render(*card, 2), QStringLiteral("impress-alert-view.png"));
}
