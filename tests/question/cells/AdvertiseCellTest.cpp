// The advertisement row: its fixed card, its texts and every tap reported.
#include "question/cells/AdvertiseCell.h"

#include "api/records/AdvertiseModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/PictureOrPlaceholder.h"

namespace {

// Builds the advertisement record fed to every row here. The image address defaults to a test URL;
// the tap test passes an empty string instead, so the row has no address to fetch.
std::shared_ptr<AdvertiseModel> advertRowModel(
    const QString& img = QStringLiteral("http://img.test/ad.png")) {
    auto m = std::make_shared<AdvertiseModel>();
    m->img = img;
    m->title = QStringLiteral("西游记手游公测");
    m->desc = QStringLiteral("和师徒四人一起取经，今日登录送坐骑");
    m->web_link = QStringLiteral("http://example.test/ad");
    return m;
}

// Data source and delegate for the grouped-table render. Section 0 holds one plain 44-high row, so
// the advert row in section 1 sits below it, in its own group.
class AdvertRowTable : public UITableViewDataSource, public UITableViewDelegate {
public:
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return 2; }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return 1; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& path) override {
        if (path.section() == 0) {
            auto plain = UITableViewCell::create();
            plain->textLabel()->setText(QStringLiteral("相关问题"));
            return plain;
        }
        auto cell = AdvertiseCell::cellWithTableView(table);
        cell->setAdvertiseModel(model);
        return cell;
    }
    // The advert row's height comes from one template cell given the same model and measured at
    // the table's width, so the table uses the cell's own fitting height (61 in the card test)
    // rather than a fixed number.
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& path) override {
        if (path.section() == 0) return 44;
        templ->setAdvertiseModel(model);
        return templ->fittingHeightAtWidth(table.bounds().size.width);
    }
    std::shared_ptr<AdvertiseModel> model = advertRowModel();
    // The template is never added to the table; it is only set up and measured in
    // heightForRowAtIndexPath.
    std::shared_ptr<AdvertiseCell> templ = AdvertiseCell::create();
};

}  // namespace

class AdvertiseCellTest : public WidgetScreen {
protected:
    // Each test gets a shared image loader backed by the fake source, so fetches are recorded, not
    // made. TearDown clears it so no later test reaches this fixture's source.
    void SetUp() override {
        WidgetScreen::SetUp();
        ImageLoader::setShared(ImageLoader::create(images));
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        WidgetScreen::TearDown();
    }
    TestSandbox sandbox;
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
};

TEST_F(AdvertiseCellTest, ACardSixtyHighWithOneLineTexts) {
    // Both phone widths are checked. The card is the row less a 10-point margin each side (300 or
    // 355 wide), and each label is the card width less 65: it starts at x 60 and leaves 5 on the
    // right.
    for (CGFloat w : {320.0, 375.0}) {
        auto cell = AdvertiseCell::create();
        auto m = advertRowModel();
        // Texts eight times longer than fit show that the labels stay on one line and the card
        // stays 60 high instead of growing with the text.
        m->title = QString(QStringLiteral("很长的广告标题")).repeated(8);
        m->desc = QString(QStringLiteral("很长的广告描述")).repeated(8);
        cell->setAdvertiseModel(m);
        EXPECT_DOUBLE_EQ(cell->contentView()->fittingSizeAtWidth(w - 20).height, 60) << w;
        // The row is one point taller than its card: 60 for the card plus 1 below it.
        EXPECT_DOUBLE_EQ(cell->fittingHeightAtWidth(w), 61) << w;
        cell->setFrame(CGRect(0, 0, w, 61));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->contentView()->frame(), CGRect(10, 0, w - 20, 60));
        EXPECT_EQ(cell->leftImageView()->frame(), CGRect(5, 5, 50, 50));
        EXPECT_EQ(cell->titleLabel()->frame(), CGRect(60, 8, w - 20 - 65, 20));
        EXPECT_EQ(cell->detailLabel()->frame(), CGRect(60, 33, w - 20 - 65, 20));
        EXPECT_EQ(cell->titleLabel()->numberOfLines(), 1);
        EXPECT_EQ(cell->detailLabel()->numberOfLines(), 1);
        EXPECT_EQ(cell->contentView()->backgroundColor(), UIColor::whiteColor());
        // A nil colour counts, as does a fully transparent one; either way the table's background
        // shows in the margins beside the white card.
        EXPECT_TRUE(cell->backgroundColor().isNil() || cell->backgroundColor().alpha() == 0);
        EXPECT_TRUE(cell->didSetupConstraints());
    }
}

TEST_F(AdvertiseCellTest, EveryTapOnTheRowIsReported) {
    auto cell = AdvertiseCell::create();
    cell->setAdvertiseModel(advertRowModel(QString()));
    cell->setFrame(CGRect(0, 100, 375, 61));
    window->addSubview(cell);
    driver.settle();
    // No address: the placeholder, and nothing fetched.
    EXPECT_EQ(cell->leftImageView()->image(),
              PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(50, 50)));
    EXPECT_TRUE(images->fetchedUrls().isEmpty());

    // Tapping before advertiseTapBlock is set must neither fail nor count; the counter and block
    // come only afterwards.
    driver.tapView(*cell);  // no block: nothing happens
    int taps = 0;
    cell->advertiseTapBlock = [&](AdvertiseCell& row) {
        EXPECT_EQ(&row, cell.get());
        ++taps;
    };
    driver.tapView(*cell->leftImageView());
    EXPECT_EQ(taps, 1);
    driver.tapView(*cell->detailLabel());
    EXPECT_EQ(taps, 2);
    // With the row at y 100, y 155 is 55 into the 60-high card, below the detail label (which ends
    // at 33 + 20 = 53), so this hits blank card space.
    driver.tapPoint(CGPoint(300, 100 + 55));  // the blank card
    EXPECT_EQ(taps, 3);
    // x 3 lies inside the 10-point left margin, outside the card, yet still counts as a tap on the
    // row.
    driver.tapPoint(CGPoint(3, 100 + 30));  // the margin beside the card is the row too
    EXPECT_EQ(taps, 4);
}

TEST_F(AdvertiseCellTest, RendersInAGroupedTable) {
    auto data = std::make_shared<AdvertRowTable>();
    auto table = UITableView::create(CGRect(0, 64, 375, 603), UITableViewStyle::grouped);
    table->setDataSource(data);
    table->setTableDelegate(data);
    window->addSubview(table);
    table->reloadData();
    // The screenshot is taken after reloadData, so the pixel checks below read the rows as drawn.
    const QImage image = shoot("advertise_row.png");
    auto cell = std::dynamic_pointer_cast<AdvertiseCell>(table->cellForRowAtIndexPath(IndexPath(1, 0)));
    ASSERT_TRUE(cell);
    const CGRect card = cell->contentView()->convertRectToView(cell->contentView()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(card.size.height, 60);
    // White card, the table's grey in the 10-pt margins beside it.
    EXPECT_GT(widget_pixels::count(image, CGRect(card.maxX() - 30, card.minY() + 2, 25, 3),
                                   UIColor::whiteColor(), 2),
              250);
    // A 6-wide strip starting 2 points right of the card, inside the 10-point margin, must hold no
    // white pixels: the table's grey must show there.
    EXPECT_EQ(widget_pixels::count(image, CGRect(card.maxX() + 2, card.minY() + 5, 6, 50),
                                   UIColor::whiteColor(), 2),
              0);
    const CGRect title = cell->titleLabel()->convertRectToView(cell->titleLabel()->bounds(), nullptr);
    // Ink inside the title's window frame shows that the title text was actually drawn.
    EXPECT_GT(widget_pixels::ink(image, title), 50);
}
