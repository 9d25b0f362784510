/*
 * Tests the honor tile cell loaded from its nib: which star pieces its badge draws for each mix of
 * task marks, when the badge spins and when that spin stops, how the approvals line is coloured,
 * how selection and taps behave, and how the flow layout sizes rows of two. Most tests build
 * records with honorTileRecord, load a fresh cell through tile(), add it to the key window made in
 * SetUp, and then bind it with setHonor. Frames run through UIDriver on VirtualTime. The shared
 * image loader is swapped for one backed by a fake source while the fixture lives, and TearDown
 * clears it.
 */
#include "api/records/HonorModel.h"
#include "honor/HonorCollectionViewFlowLayout.h"
#include "honor/HonorRegistration.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// "true" earned, "twinkle" claimable, "false" not: reply one, attention,
// share, praise, question, reply two.
std::shared_ptr<HonorModel> honorTileRecord(const QStringList& marks, bool acquired = false,
                                            qint64 praise = 12) {
    // QStringList::value returns a null QString past the end, so a short list such as {"true"}
    // leaves every later mark null rather than failing.
    auto m = std::make_shared<HonorModel>();
    m->user_name = QStringLiteral("漩涡鸣人");
    // The role name is the user name here, so the name label has one expected text.
    m->rolename = m->user_name;
    // Only praise_num varies the approvals line that ApprovalsLineSelectionAndTaps checks.
    m->praise_num = praise;
    m->honor_acquire = acquired;
    m->honor_reply_one = marks.value(0);
    m->honor_attention = marks.value(1);
    m->honor_share = marks.value(2);
    m->honor_praise = marks.value(3);
    m->honor_question = marks.value(4);
    m->honor_reply_two = marks.value(5);
    return m;
}

// A point inside star point i of the badge (pixels of a 25 x 25 picture).
QPoint honorPiecePoint(int i) {
    // Point 0 sits straight up at -90°, and each next point is 72° further, clockwise because
    // image y grows downward. For example, i = 0 gives (12.5, 13.25 - 6.25), which rounds to (13,
    // 7), and i = 1 at -18° gives about (18.44, 11.32), which rounds to (18, 11).
    const double a = (-90.0 + 72.0 * i) * M_PI / 180.0;
    return QPoint(int(std::lround(12.5 + 6.25 * std::cos(a))), int(std::lround(13.25 + 6.25 * std::sin(a))));
}

// Green is not checked, so any strong red with little blue counts, gold or orange alike.
bool honorIsGold(const QColor& c) {
    return c.red() > 200 && c.blue() < 120;
}

// A data source whose sections each report `items` cells, each a freshly created cell; only the
// count matters to the content-size test.
class HonorTileGrid : public UICollectionViewDataSource {
public:
    qint64 items = 0;
    qint64 numberOfItemsInSection(UICollectionView&, qint64) override { return items; }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView&,
                                                                 const IndexPath&) override {
        return HonorCollectionViewCell::create();
    }
};

class HonorCollectionViewCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets the shared screen so scale and bounds start the same in every test.
        UIScreen::mainScreen().resetToDefault();
        registerHonorTypes();
        // Installs the fixture's loader, which reads from the fake source, as the shared one until
        // TearDown sets it back to null.
        ImageLoader::setShared(loader);
        window = UIWindow::create();
        // A key, visible window gives added cells a window, which the spin checks depend on.
        window->makeKeyAndVisible();
    }
    void TearDown() override { ImageLoader::setShared(nullptr); }

    std::shared_ptr<HonorCollectionViewCell> tile() {
        // The cell is taken as the last top-level view of the nib.
        auto views = UINib::loadNibNamed(HonorCollectionViewCell::nibName());
        auto cell =
            views.empty() ? nullptr : std::dynamic_pointer_cast<HonorCollectionViewCell>(views.back());
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in void functions; an
        // empty nib or a last view of another type returns null to the caller after recording a
        // failure.
        EXPECT_NE(cell, nullptr);
        return cell;
    }
    // For a rotation by θ, the transform's a is cos θ and b is sin θ, so atan2(b, a) gives θ in
    // (-π, π]; a 5° turn reads about 0.0873.
    static double turn(const UIView& view) { return std::atan2(view.transform().b, view.transform().a); }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    // Declared after source because members initialise in declaration order, and the loader is
    // built from source.
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

}  // namespace

TEST_F(HonorCollectionViewCellTest, BadgePiecesFollowOnlyEarnedTasks) {
    const QString t = QStringLiteral("true"), f = QStringLiteral("false"), w = QStringLiteral("twinkle");
    // Six marks map to five pieces. In these cases the fourth piece is drawn when either praise or
    // question is earned, while "twinkle" draws no piece at all.
    const struct {
        const char* name;
        QStringList marks;
        bool acquired;
        std::vector<bool> pieces;  // honour_01 ... honour_05 drawn
        bool spins;
        bool large;
    } cases[] = {
        {"all five", {t, t, t, t, f, t}, false, {true, true, true, true, true}, true, false},
        {"all five, composed", {t, t, t, t, t, t}, true, {}, false, true},
        {"agree from asking only",
         {f, f, f, f, t, f},
         false,
         {false, false, false, true, false},
         false,
         false},
        {"every state claimable",
         {w, w, w, w, w, w},
         false,
         {false, false, false, false, false},
         false,
         false},
        {"mixed", {t, w, t, f, w, f}, false, {true, false, true, false, false}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = tile();
        window->addSubview(cell);
        cell->setHonor(honorTileRecord(c.marks, c.acquired));
        // The cell holds a display link exactly when the badge is expected to spin.
        EXPECT_EQ(cell->link() != nullptr, c.spins);
        // Starts true so a still badge proves the call wrote false instead of leaving the flag
        // alone.
        bool spins = true;
        const UIImage badge = HonorCollectionViewCell::badgeImageForHonor(*cell->honor(), &spins);
        EXPECT_EQ(spins, c.spins);
        // An acquired record with all six earned gets the whole honour_large picture, with no
        // pieces and no spin.
        if (c.large) {
            EXPECT_EQ(badge.cgImage(),
                      UIImageExtension::imageWithName(QStringLiteral("honour_large")).cgImage());
            continue;
        }
        // Points of the badge's 25 x 25 canvas, at whatever pixel scale it came.
        const QImage pixels = badge.cgImage();
        // The width must be a whole multiple of 25 so the canvas points scale evenly; for example,
        // a 50 px badge gives scale 2, and piece 0 is sampled at (26, 14).
        ASSERT_EQ(pixels.width() % 25, 0);
        const int scale = pixels.width() / 25;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(honorIsGold(pixels.pixelColor(honorPiecePoint(i) * scale)), c.pieces[size_t(i)])
                << "piece " << i + 1;
        cell->removeFromSuperview();
    }
}

TEST_F(HonorCollectionViewCellTest, SpinsPerFrameAndStopsOnRebindRemovalAndDestruction) {
    const QStringList all{"true", "true", "true", "true", "true", "true"};
    auto cell = tile();
    window->addSubview(cell);
    cell->setHonor(honorTileRecord(all));
    ASSERT_NE(cell->link(), nullptr);
    // One frame turns the badge by 5°.
    driver.advance(CADisplayLink::frameDuration);
    EXPECT_NEAR(turn(*cell->honorImageView()), 0.0873, 1e-6);  // 5°
    // After a further second the link is still live, and the abs check allows for a turn that has
    // wrapped past 180° in atan2's range.
    driver.advance(1.0);
    EXPECT_TRUE(cell->link()->isValid());
    EXPECT_GT(std::abs(turn(*cell->honorImageView())), 0.01);

    // A bind to a still badge stops and resets the turn.
    cell->setHonor(honorTileRecord({"true"}));
    EXPECT_EQ(cell->link(), nullptr);
    EXPECT_TRUE(cell->honorImageView()->transform().isIdentity());

    // Taken off the window: no further frames; a bind on display spins again.
    cell->setHonor(honorTileRecord(all));
    // A weak pointer lets the test accept removal that either frees the link or merely invalidates
    // it.
    std::weak_ptr<CADisplayLink> link = cell->link();
    cell->removeFromSuperview();
    EXPECT_EQ(cell->link(), nullptr);
    EXPECT_TRUE(link.expired() || !link.lock()->isValid());
    // Time passing after removal must not move the badge, since no link is left to drive it.
    driver.advance(0.5);
    EXPECT_TRUE(cell->honorImageView()->transform().isIdentity());
    window->addSubview(cell);
    cell->setHonor(honorTileRecord(all));
    EXPECT_NE(cell->link(), nullptr);

    // Destroyed while spinning: its link ends with it.
    link = cell->link();
    // A strong reference keeps the link object alive past the cell, so the check shows that
    // destroying the cell invalidates the link, not just that it was freed.
    auto kept = link.lock();
    cell->removeFromSuperview();
    cell.reset();
    driver.advance(0.2);
    EXPECT_FALSE(kept->isValid());
}

TEST_F(HonorCollectionViewCellTest, ApprovalsLineSelectionAndTaps) {
    auto cell = tile();
    window->addSubview(cell);
    // The whole number in the accent, every digit of it; the words in grey.
    const struct {
        qint64 praise;
        const char* text;
        const char* accent;  // per character: '+' accent, '-' grey
    } approvals[] = {
        {0, "集赞0个", "--+-"},
        {12, "集赞12个", "--++-"},
        {305, "集赞305个", "--+++-"},
        {1234, "集赞1234个", "--++++-"},
    };
    // Marks stay empty so only the praise count changes the line.
    for (const auto& c : approvals) {
        SCOPED_TRACE(c.praise);
        cell->setHonor(honorTileRecord({}, false, c.praise));
        const auto& line = *cell->subTextLable()->attributedText();
        ASSERT_EQ(line.string(), QString::fromUtf8(c.text));
        // Matching lengths make every character of the text have an accent mark; for example, 1234
        // gives 7 characters and "--++++-".
        ASSERT_EQ(line.string().size(), qsizetype(std::strlen(c.accent)));
        for (qsizetype i = 0; i < line.string().size(); ++i)
            EXPECT_EQ(*line.attributesAtIndex(i).foregroundColor,
                      c.accent[i] == '+' ? palette::accent() : palette::mutedText())
                << i;
    }
    // With no marks and no praise this is the plainest bind, which is used for the default look.
    auto record = honorTileRecord({}, false, 0);
    cell->setHonor(record);
    EXPECT_EQ(cell->honorNameLabel()->text(), QStringLiteral("漩涡鸣人"));
    EXPECT_TRUE(cell->checkButton()->isHidden());
    EXPECT_EQ(cell->backgroundColor(), UIColor::whiteColor());
    EXPECT_FALSE(cell->headerImageView()->image().isNull());  // the placeholder

    // The same record object is changed and bound again; its selected flag shows a selected check
    // button and the grey card-border background.
    record->selected = true;
    cell->setHonor(record);
    EXPECT_FALSE(cell->checkButton()->isHidden());
    EXPECT_TRUE(cell->checkButton()->isSelected());
    EXPECT_EQ(cell->backgroundColor(), palette::cardBorder());
    cell->setSelected(false);  // the record decides the look
    EXPECT_EQ(cell->backgroundColor(), palette::cardBorder());

    QStringList ran;
    // A real frame and a settled layout give the subviews sizes, so the taps land on them.
    cell->setFrame(CGRect(0, 0, 187, 199));
    driver.settle();
    driver.tapView(*cell->headerImageView());  // no blocks: nothing
    cell->setHeaderTapBlock([&](HonorCollectionViewCell&) { ran << "header"; });
    cell->setShareBlock([&](HonorCollectionViewCell&) { ran << "share"; });
    driver.tapView(*cell->headerImageView());
    driver.tapView(*cell->shareButton());
    // Each tapped view ran only its own block, in tap order, and the first tap, made before any
    // block was set, added nothing.
    EXPECT_EQ(ran, (QStringList{"header", "share"}));
}

TEST_F(HonorCollectionViewCellTest, ContentHeightCountsRowsOfTwo) {
    const struct {
        qint64 items;
        CGFloat height;
    } cases[] = {{0, 0}, {1, 100}, {5, 300}, {6, 300}};
    for (const auto& c : cases) {
        auto layout = HonorCollectionViewFlowLayout::create();
        layout->setItemSize(CGSize(187.5, 100));
        // A 375 pt wide grid fits exactly two 187.5 pt items per row, and the content width equals
        // the grid width.
        auto grid = UICollectionView::create(CGRect(0, 0, 375, 600), layout);
        auto source = std::make_shared<HonorTileGrid>();
        source->items = c.items;
        grid->setDataSource(source);
        grid->reloadData();
        EXPECT_EQ(layout->collectionViewContentSize(), CGSize(375, c.height)) << c.items;
    }
}

TEST_F(HonorCollectionViewCellTest, RendersSixTilesWithLines) {
    const QStringList all{"true", "true", "true", "true", "true", "true"};
    // Six records: acquired and composed, partly earned, spinning (index 2), selected, all
    // claimable, and question only.
    const std::vector<std::shared_ptr<HonorModel>> records{
        honorTileRecord(all, true, 99),
        honorTileRecord({"true", "true", "true"}, false, 3),
        honorTileRecord(all, false, 120),
        [&] {
            auto r = honorTileRecord({"false", "true"}, false, 0);
            r->selected = true;
            return r;
        }(),
        honorTileRecord({"twinkle", "twinkle", "twinkle", "twinkle", "twinkle", "twinkle"}, false, 7),
        honorTileRecord({"false", "false", "false", "false", "true"}, false, 1234),
    };
    auto sheet = UIView::create(CGRect(0, 0, 375, 3 * 199));
    sheet->setBackgroundColor(UIColor::whiteColor());
    window->addSubview(sheet);
    std::vector<std::shared_ptr<HonorCollectionViewCell>> tiles;
    for (size_t i = 0; i < records.size(); ++i) {
        auto cell = tile();
        // Column is i % 2 and row is i / 2; for example, i = 3 sits at (187.5, 199).
        cell->setFrame(CGRect((i % 2) * 187.5, (i / 2) * 199.0, 187.5, 199));
        sheet->addSubview(cell);
        cell->setHonor(records[i]);
        const bool firstRow = i / 2 == 0;
        // Only the first argument varies here, and it is true just for the top row.
        cell->drawLineTop(firstRow, false, true, true);
        tiles.push_back(cell);
    }
    driver.advance(0.25);  // the spinning badge mid-turn
    // Rendered at scale 2, so pixel coordinates are points times two.
    const QImage image = view_snapshot::render(*sheet, 2);
    saveTestImage(image, "honor_tiles.png");
    // The selected tile is grey; a line runs along the first tile's top and right.
    EXPECT_EQ(image.pixelColor(int(187.5 * 2 + 20), int(199 * 2 + 300)), palette::cardBorder().toQColor());
    // Top edge of the first tile.
    EXPECT_NE(image.pixelColor(100, 0), QColor(Qt::white));
    // The rightmost pixel column of the first tile (x 374) carries its right line.
    EXPECT_NE(image.pixelColor(int(187.5 * 2) - 1, 100), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 100), QColor(Qt::white));  // never a left line
    // Tile 2 is the all-earned, unacquired record, so it keeps spinning and is mid-turn after 0.25
    // s.
    EXPECT_NE(tiles[2]->link(), nullptr);
    EXPECT_FALSE(tiles[2]->honorImageView()->transform().isIdentity());
}
