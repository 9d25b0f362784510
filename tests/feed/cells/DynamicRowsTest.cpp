/*
 * Exercises two feed row cells against a reset screen, a window with a navigation root, a virtual
 * clock and fake images. The `dynamic` helper builds a record with fixed texts and an optional
 * role list. The fixture's `laidOut` sizes a login row twice, first at 300 points so its subviews
 * get widths, then at the content view's fitting height. The tests check which identifier and
 * layout focus and roles pick, the filled texts and colours, that reuse hides heads left from an
 * earlier record, the logout row's blocks, and pixels of rendered rows, whose images are saved as
 * test output.
 */
#include "api/records/DynamicModel.h"
#include "api/records/RoleModel.h"
#include "feed/earlier/cells/LoginDynamicCell.h"
#include "feed/earlier/cells/LogoutDynamicCell.h"
#include "feed/views/RoleIconView.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdlib>

using namespace feed_test;

namespace {

// The photo address embeds the id, so each record asks the fake image source for its own picture.
// The role list is set only when `roles` is positive; `roleNames` is given the count and four
// candidate names, and zero leaves the record without roles.
std::shared_ptr<DynamicModel> dynamic(const QString& id, bool focus, int roles,
                                      const QString& user = QStringLiteral("小樱")) {
    auto d = std::make_shared<DynamicModel>();
    d->id = id;
    d->focus = focus;
    d->userName = user;
    d->title = QStringLiteral("漩涡鸣人");
    d->question = QStringLiteral("你会不会有一天放弃成为火影的梦想？如果有人阻止你，你又会怎么做呢？");
    d->number = 12;
    d->photo_url = QStringLiteral("http://img.test/d%1.png").arg(id);
    if (roles > 0)
        d->setRolenames(roleNames(roles, {QStringLiteral("鸣人"), QStringLiteral("宇智波佐助之"),
                                          QStringLiteral("卡卡西老师"), QStringLiteral("雏田")}));
    return d;
}

// Reads the foreground colour at one character of the attributed text. It returns nullopt when the
// label holds no attributed text, so comparing against a colour fails instead of dereferencing
// nothing.
std::optional<UIColor> colourAt(const UILabel& label, qsizetype index) {
    if (!label.attributedText()) return std::nullopt;
    return label.attributedText()->attributesAtIndex(index).foregroundColor;
}

class DynamicRowsTest : public ::testing::Test {
protected:
    // Every test starts from the default screen, so widths read from `mainScreen` agree across
    // tests.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
        window->setRootViewController(UINavigationController::create());
        window->makeKeyAndVisible();
    }
    // Dropping the root controller and resetting Settings keeps what one test stored out of the
    // next.
    void TearDown() override {
        window->setRootViewController(nullptr);
        Settings::reset();
    }

    // Passing an existing cell refills it, which is how reuse is tested; otherwise a new cell is
    // made with the identifier the record picks. Without the first 300-point layout the labels
    // would have no width when `fittingSizeAtWidth` measures; the second frame and layout place
    // subviews at the final height.
    static std::shared_ptr<LoginDynamicCell> laidOut(const std::shared_ptr<DynamicModel>& d,
                                                     std::shared_ptr<LoginDynamicCell> cell = nullptr) {
        if (!cell) cell = LoginDynamicCell::create(LoginDynamicCell::IdentifierWithDynamicModel(*d));
        cell->setDynamicModel(d);
        const CGFloat width = UIScreen::mainScreen().bounds().width();
        cell->setFrame(CGRect(0, 0, width, 300));
        cell->layoutIfNeeded();
        cell->setFrame(CGRect(0, 0, width, cell->contentView()->fittingSizeAtWidth(width).height));
        cell->layoutIfNeeded();
        return cell;
    }

    TestSandbox sandbox;
    VirtualTime time;
    FakeImages images;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

}  // namespace

TEST_F(DynamicRowsTest, FocusAndRolesPickTheIdentifierAndTheLayout) {
    struct Case {
        bool focus;
        int roles;
        QString identifier;
        CGFloat pictureTop;
        CGFloat height;
    };
    // For example, focus with 2 roles picks `CellWithFocusHeaderIcon`, puts the picture top at 42
    // and gives a height of 192.3; without focus the top moves up to 17 and the activity line is
    // hidden.
    const Case cases[] = {
        {true, 2, QStringLiteral("CellWithFocusHeaderIcon"), 42, 192.3},
        {true, 0, QStringLiteral("CellWithFocusNoHeaderIcon"), 42, 122},
        {false, 3, QStringLiteral("CellWithNoFocusHeaderIcon"), 17, 167.3},
        {false, 0, QStringLiteral("CellWithNoFocusNoHeaderIcon"), 17, 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        const auto d = dynamic(QStringLiteral("1"), c.focus, c.roles);
        EXPECT_EQ(LoginDynamicCell::IdentifierWithDynamicModel(*d), c.identifier);
        auto cell = laidOut(d);
        EXPECT_NEAR(cell->contentView()->fittingSizeAtWidth(375).height, c.height, 0.01);
        // The static `heightFor` must give the same height as the measured one, so callers can
        // size rows without laying one out.
        EXPECT_DOUBLE_EQ(LoginDynamicCell::heightFor(c.focus, c.roles > 0), c.height);
        EXPECT_DOUBLE_EQ(cell->headerIconImageView()->frame().minY(), c.pictureTop);
        EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().minY(), c.pictureTop);
        EXPECT_EQ(cell->dynamicLabel()->isHidden(), !c.focus);
        EXPECT_EQ(cell->headerContentView()->isHidden(), c.roles == 0);
        EXPECT_EQ(cell->commentLabel()->isHidden(), c.roles == 0);
        EXPECT_EQ(cell->commentImageView()->isHidden(), c.roles == 0);
        // A head is hidden exactly when its index is at or past the role count; with no roles
        // every head is hidden.
        for (int i = 0; i < LoginDynamicCell::kRoleHeadCount; ++i)
            EXPECT_EQ(cell->roleHead(i)->isHidden(), i >= c.roles) << i;
    }
}

TEST_F(DynamicRowsTest, FillsTextsCutsLongRoleNamesAndColoursTheActivityLine) {
    auto cell = laidOut(dynamic(QStringLiteral("7"), true, 4));
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("漩涡鸣人"));
    EXPECT_EQ(cell->commentLabel()->text(), QStringLiteral("12"));
    EXPECT_EQ(cell->roleHead(0)->textLabel()->text(), QStringLiteral("鸣人"));
    // A six-character name is cut to its first four characters; the four-character name at index 2
    // stays whole.
    EXPECT_EQ(cell->roleHead(1)->textLabel()->text(), QStringLiteral("宇智波佐"));
    EXPECT_EQ(cell->roleHead(2)->textLabel()->text(), QStringLiteral("卡卡西老"));
    EXPECT_EQ(cell->dynamicLabel()->text(), QStringLiteral("小樱  发布了新问题"));
    // Index 0 lies in the two-character poster name and index 3 in the two spaces after it, so the
    // blue covers the name and the rest is muted.
    EXPECT_EQ(colourAt(*cell->dynamicLabel(), 0), UIColor::colorWithRed(0, 153 / 255.0, 1));
    EXPECT_EQ(colourAt(*cell->dynamicLabel(), 3), palette::mutedText());
    EXPECT_EQ(cell->titleLabel()->textColor(), palette::text());

    // Read, and a poster without a name: the line empties instead of keeping
    // the last record's poster.
    HomeCacheTool::setReadWithId(QStringLiteral("8"));
    // The same cell is refilled, with a read id and an empty poster name, so a stale line from
    // record 7 would show here.
    laidOut(dynamic(QStringLiteral("8"), true, 4, QString()), cell);
    EXPECT_EQ(cell->titleLabel()->textColor(), palette::paleText());
    EXPECT_TRUE(cell->dynamicLabel()->text().isEmpty());
}

TEST_F(DynamicRowsTest, AReusedRowShowsOnlyTheNewRecordsHeads) {
    auto cell = laidOut(dynamic(QStringLiteral("1"), false, 4));
    // Four heads shown, then a refill with two: heads 2 and 3 must be hidden again, and head 1
    // shows the new record's cut name.
    laidOut(dynamic(QStringLiteral("2"), false, 2), cell);
    for (int i = 0; i < LoginDynamicCell::kRoleHeadCount; ++i)
        EXPECT_EQ(cell->roleHead(i)->isHidden(), i >= 2) << i;
    EXPECT_EQ(cell->roleHead(1)->textLabel()->text(), QStringLiteral("宇智波佐"));
}

TEST_F(DynamicRowsTest, RoleRowShowsTheTopicCountAndRunsItsBlocks) {
    auto cell = LogoutDynamicCell::create();
    auto role = std::make_shared<RoleModel>();
    role->setRolename(QStringLiteral("蒙奇·D·路飞"));
    role->setRolenum(QStringLiteral("12345"));
    role->setPhotourl(QStringLiteral("http://img.test/luffy.png"));
    cell->setRole(role);
    // The frame uses the row's fixed height, which must also equal its fitting height below.
    cell->setFrame(CGRect(0, 100, 375, LogoutDynamicCell::kHeight));
    window->addSubview(cell);
    driver.settle();

    EXPECT_NEAR(cell->contentView()->fittingSizeAtWidth(375).height, LogoutDynamicCell::kHeight, 0.01);
    EXPECT_EQ(cell->tilteLabel()->text(), QStringLiteral("蒙奇·D·路飞"));
    EXPECT_EQ(cell->subTitleLabel()->text(), QStringLiteral("12345个话题"));
    // In "12345个话题", index 4 is the last digit and index 5 the first character after it, so only
    // the count is red.
    EXPECT_EQ(colourAt(*cell->subTitleLabel(), 4), UIColor::redColor());
    EXPECT_EQ(colourAt(*cell->subTitleLabel(), 5), UIColor::lightGrayColor());
    EXPECT_TRUE(cell->bottomLineView()->isHidden());

    int follows = 0, heads = 0;
    // Tapping before any block is set must count nothing and must not fail.
    ASSERT_TRUE(driver.tap(QStringLiteral("+关注")));  // no block yet: nothing
    cell->setAttentionBlock([&] { ++follows; });
    cell->setTapHeaderBlock([&] { ++heads; });
    ASSERT_TRUE(driver.tap(QStringLiteral("+关注")));
    driver.tapView(*cell->letfHeaderImageView());
    EXPECT_EQ(follows, 1);
    EXPECT_EQ(heads, 1);
    // The attention button is still unselected after a tap; the block runs and the selection is
    // left unchanged.
    EXPECT_FALSE(cell->attentionButton()->isSelected());
    saveTestImage(view_snapshot::render(*cell, 2), QStringLiteral("logout-dynamic-cell.png"));
}

TEST_F(DynamicRowsTest, RendersTheFourLayouts) {
    // The sheet is 750 pixels wide and holds the four expected heights at 2x, plus 8 pixels of
    // slack, because each rendered height may differ from its expected one by up to 2 pixels.
    QImage sheet(375 * 2, int((192.3 + 122 + 167.3 + 97) * 2) + 8, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    qreal y = 0;
    // Ids run from 1, so id 3 is the third layout, without focus and with 2 roles; it is the only
    // read row.
    HomeCacheTool::setReadWithId(QStringLiteral("3"));
    const std::pair<bool, int> layouts[] = {{true, 4}, {true, 0}, {false, 2}, {false, 0}};
    // Pixels of `image` (at 2x) within `area` (points) near `colour`.
    auto near = [](const QImage& image, const CGRect& area, const QColor& colour, int tolerance = 40) {
        // The point rect is scaled to pixels at 2x and clipped to the image, then pixels are
        // counted whose summed channel differences stay within the tolerance; with 40, a pixel off
        // by 10, 20 and 10 still counts.
        int found = 0;
        const QRect px =
            QRect(int(area.minX() * 2), int(area.minY() * 2), int(area.width() * 2), int(area.height() * 2)) &
            image.rect();
        for (int py = px.top(); py <= px.bottom(); ++py)
            for (int pxx = px.left(); pxx <= px.right(); ++pxx) {
                const QColor c = image.pixelColor(pxx, py);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <=
                    tolerance)
                    ++found;
            }
        return found;
    };
    // The option blue itself: the detail blue lies one level from it.
    const QColor activityBlue = palette::optionBlue().toQColor();
    int id = 1;
    for (const auto& [focus, roles] : layouts) {
        SCOPED_TRACE(id);
        const bool read = id == 3;
        auto cell = laidOut(dynamic(QString::number(id++), focus, roles));
        QImage image = view_snapshot::render(*cell, 2);
        // With ratio 1 the painter places the image pixel for pixel, matching the 2x sheet.
        image.setDevicePixelRatio(1);  // pixels onto the pixel sheet
        // The whole row, its activity line in blue only when it has one, the
        // title grey by whether it was read, the heads' strip only with roles.
        EXPECT_NEAR(image.height(), LoginDynamicCell::heightFor(focus, roles > 0) * 2, 2);
        const CGRect whole(0, 0, 375, image.height() / 2.0);
        // Rows with focus need more than 10 exact blue pixels inside the activity line; rows
        // without it may have none within 20 anywhere.
        if (focus)
            EXPECT_GT(
                near(image,
                     cell->dynamicLabel()->convertRectToView(cell->dynamicLabel()->bounds(), cell.get()),
                     activityBlue, 0),
                10);
        else
            EXPECT_EQ(near(image, whole, activityBlue, 20), 0);
        const CGRect title = cell->titleLabel()->convertRectToView(cell->titleLabel()->bounds(), cell.get());
        // The title's exact colour must appear: pale grey for the read row, the text colour
        // otherwise.
        EXPECT_GT(near(image, title, (read ? palette::paleText() : palette::text()).toQColor(), 0), 10);
        // Dark text blends through the lighter grey at its edges: only the read title is checked for none.
        if (read) {
            EXPECT_EQ(near(image, title, palette::text().toQColor(), 30), 0);
        }
        if (roles > 0) {
            const CGRect heads =
                cell->headerContentView()->convertRectToView(cell->headerContentView()->bounds(), cell.get());
            // The strip's pixel count at 2x is width × height × 4; fewer than 97% of them may be
            // near white, so something is drawn there.
            EXPECT_LT(near(image, heads, Qt::white, 6), int(heads.width() * heads.height() * 4 * 0.97))
                << "the heads are drawn";
        }
        painter.drawImage(QPointF(0, y), image);
        y += image.height();
    }
    painter.end();
    saveTestImage(sheet, QStringLiteral("login-dynamic-cells.png"));
}
