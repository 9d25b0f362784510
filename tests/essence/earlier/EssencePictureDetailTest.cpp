// The sample essence picture page: its built-in answers and their praise
// counts, the fitted heights of its headers and rows, the bottom bar and the
// share sheet that shares and saves nothing, and a drawing of the page.
#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "essence/EssenceRegistration.h"
#include "essence/cells/EssenceSecondaryAnswerCell.h"
#include "essence/earlier/EssencePictureDetailViewController.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "essence/views/ShareEssenceView.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "social/SocialRegistration.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/UIViewExtension.h"

#include <gtest/gtest.h>

namespace {

using EpdScreen = EssencePictureDetailViewController;

// Praise counts in list order: each answer's replies, then the answer.
QList<qint64> detailPraiseCounts(EpdScreen& d) {
    // Flattens the counts so two screens can be compared with one ==. The order of replies first,
    // then their answer, is the order the test below expects the shared Random to have been drawn
    // in.
    QList<qint64> counts;
    for (const auto& a : d.showAnswerList()) {
        for (const auto& r : a->answerSecondaryVos) counts << r->secondaryXiliNum.toInt64();
        counts << a->mainXiliNum.toInt64();
    }
    return counts;
}

// Walks the tree depth-first and stops at the first UIControl on each branch, so a control nested
// inside another control is never collected. The share-sheet test depends on this to find exactly
// five grid items.
void detailCollectControls(UIView& view, QList<UIControl*>& found) {
    for (const auto& sub : view.subviews()) {
        if (auto* control = dynamic_cast<UIControl*>(sub.get()))
            found << control;
        else
            detailCollectControls(*sub, found);
    }
}

// SetUp registers the essence and social types and swaps in fake asset-library and share-kit
// singletons. Taps can then be checked against library->writtenOrientations and kit->posts. It
// also shows a plain BaseViewController as the screen that the back button must return to.
class EssencePictureDetail : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        // Registration must come before open(), which builds the screen only by its registered
        // name.
        registerEssenceTypes();
        registerSocialTypes();
        // Installed before any screen is opened, so everything the share sheet does reaches these
        // fakes and not a real kit or library.
        library = std::make_shared<FakeAssetsLibrary>();
        ALAssetsLibrary::setShared(library);
        kit = std::make_shared<FakeShareKit>();
        ShareKit::setShared(kit);
        // Both apps are marked installed before the screen is made. The sheet test counts its five
        // grid items under these settings.
        Settings::set(QStringLiteral("share.wechatInstalled"), true);
        Settings::set(QStringLiteral("share.qqInstalled"), true);
        source = BaseViewController::create();
        show(source);
    }
    // Undoes SetUp: the singletons are cleared so later tests don't post to these fakes. The
    // show-image flag is reset in case a test ended with the detail screen still pushed.
    void TearDown() override {
        ShareKit::setShared(nullptr);
        ALAssetsLibrary::setShared(nullptr);
        AppDelegate::showImage(false);
        ListScreenTest::TearDown();
    }

    // Made by name and pushed, as any screen would.
    std::shared_ptr<EpdScreen> open() {
        // Going through the registry also checks that the name is registered. A failed cast
        // records a non-fatal failure and returns null, so each caller ASSERTs on the result.
        auto made =
            TypeRegistry::create<UIViewController>(QStringLiteral("EssencePictureDetailViewController"));
        auto detail = std::dynamic_pointer_cast<EpdScreen>(made);
        EXPECT_TRUE(detail);
        if (!detail) return nullptr;
        nav->pushViewController(detail, false);
        // settle() then advance(1) lets the push and any timed layout finish before a test reads
        // the table.
        driver.settle();
        driver.advance(1);
        return detail;
    }
    // settle() after the tap makes the action's effects visible to the next expectation. The sheet
    // test calls driver.tapView itself where it must step time by hand.
    void tap(UIView& view) {
        driver.tapView(view);
        driver.settle();
    }

    std::shared_ptr<FakeAssetsLibrary> library;
    std::shared_ptr<FakeShareKit> kit;
    std::shared_ptr<BaseViewController> source;
};

}  // namespace

// showChildCount is 2, yet all five replies of each answer are rows, so the row count ignores the
// shown count.
TEST_F(EssencePictureDetail, SampleAnswersAreFiveByFiveWithLongerEvenReplies) {
    auto d = open();
    ASSERT_TRUE(d);
    UITableView& table = *d->tableView();
    ASSERT_EQ(table.numberOfSections(), 5);
    for (qint64 s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(table.numberOfRowsInSection(s), 5) << "every reply, whatever the shown count says";
        const auto& a = d->showAnswerList().at(s);
        EXPECT_EQ(a->showChildCount, 2);
        // Names and texts carry the section index, so a section that is misordered or built twice
        // fails here.
        EXPECT_EQ(a->mainUserName, QStringLiteral("主要%1").arg(s));
        EXPECT_EQ(a->mainAnswer, QString::number(s) + QStringLiteral("主要内容").repeated(18));
    }
    const auto& list = d->showAnswerList();
    EXPECT_EQ(list.front()->answerSecondaryVos.front()->secondaryUserName, QStringLiteral("回复0 @ 主要0"));
    EXPECT_EQ(list.at(1)->answerSecondaryVos.at(3)->secondaryUserName, QStringLiteral("回复3 @ 主要1"));
    EXPECT_EQ(list.back()->answerSecondaryVos.back()->secondaryUserName, QStringLiteral("回复4 @ 主要4"));

    const QString odd = QStringLiteral("1") + QStringLiteral("回复内容").repeated(21);
    const QString even = QStringLiteral("2") + QStringLiteral("回复内容").repeated(21) +
                         QStringLiteral("复内容") + QStringLiteral("回复内容").repeated(19) +
                         QStringLiteral("回复内");
    EXPECT_EQ(list.at(3)->answerSecondaryVos.at(1)->secondaryAnswer, odd);
    EXPECT_EQ(list.at(3)->answerSecondaryVos.at(2)->secondaryAnswer, even);
    // Worked: odd is 1 + 21×4 = 85 characters; even is 1 + 84 + 3 + 19×4 + 3 = 167 characters,
    // which is 82 more.
    EXPECT_EQ(even.size(), odd.size() + 82);
    // The "%" of a format never reaches the texts.
    for (const auto& a : list)
        for (const auto& r : a->answerSecondaryVos)
            EXPECT_FALSE(r->secondaryAnswer.contains(QLatin1Char('%')));
}

TEST_F(EssencePictureDetail, PraiseCountsAreDrawnOnceFromTheSharedSource) {
    // Seeding the shared source before the screen is made is what makes its counts reproducible.
    Random::shared().seed(11);
    auto first = open();
    ASSERT_TRUE(first);
    const QList<qint64> counts = detailPraiseCounts(*first);
    // 30 = 5 answers × (5 replies + 1 answer).
    ASSERT_EQ(counts.size(), 30);
    // In list order, each a draw below 2000 from the shared source.
    Random expected(11);
    // A separate Random with the same seed replays the same sequence, so each count must equal the
    // next draw. One failing index points at a record drawn out of order.
    for (qint64 c : counts) EXPECT_EQ(c, expected.uniform(2000));

    // Kept across reloads and scrolling.
    first->tableView()->reloadData();
    // Scrolling to the end makes the table configure every row. Counts that were redrawn per cell
    // would change here.
    first->tableView()->setContentOffset(first->tableView()->maxContentOffset());
    driver.settle();
    EXPECT_EQ(detailPraiseCounts(*first), counts);

    struct Case {
        quint64 seed;
        bool same;
    };
    // Seed 11 again must give the same list and seed 12 a different one. This shows the counts
    // come from the shared source and not from a fixed table.
    for (const Case c : {Case{11, true}, Case{12, false}}) {
        SCOPED_TRACE(c.seed);
        Random::shared().seed(c.seed);
        auto again = open();
        ASSERT_TRUE(again);
        EXPECT_EQ(detailPraiseCounts(*again) == counts, c.same);
        // Popping after each case keeps the stack the same for the next push.
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(EssencePictureDetail, HeightsAreFittingHeightsPlusTheirExtra) {
    for (const CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        // Screen, window and navigation view are all resized before open(), so the new table is
        // laid out at this width, as the next assert checks.
        UIScreen::mainScreen().setSize(CGSize(width, 667));
        window->setFrame(CGRect(0, 0, width, 667));
        nav->view()->setFrame(CGRect(0, 0, width, 667));
        driver.settle();
        auto d = open();
        ASSERT_TRUE(d);
        UITableView& table = *d->tableView();
        ASSERT_EQ(table.bounds().size.width, width);
        // Measured again in another order: each height is the record's own.
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(backwards);
            for (qint64 k = 0; k < 5; ++k) {
                // k maps to 4−k when backwards, so sections and rows are also measured in the
                // order 4..0. Equal heights both ways show that no state leaks from one measure
                // into the next.
                const qint64 s = backwards ? 4 - k : k;
                const auto& a = d->showAnswerList().at(s);
                // A fresh header laid out with the answer: its content fits it.
                auto header = EssenceMainAnswerHeaderView::createPlain();
                // A zero height leaves the header's size entirely to the fitting pass.
                header->setBounds(CGRect(0, 0, width, 0));
                header->setMainAnswer(a);
                header->layoutIfNeeded();
                const CGFloat fitHeader = UIViewExtension::getFittingCompressedSizeWithBounds(
                                              *header->contentView(), header->contentView()->bounds())
                                              .height;
                EXPECT_GT(fitHeader, 50);
                EXPECT_DOUBLE_EQ(fitHeader, header->rigthContentView()->frame().size.height);
                // Headers are the fitted height plus 0.1 and footers a fixed 0.1. A fit of 80
                // would give a header of 80.1.
                EXPECT_DOUBLE_EQ(d->heightForHeaderInSection(table, s).value_or(0), fitHeader + 0.1);
                EXPECT_DOUBLE_EQ(d->heightForFooterInSection(table, s).value_or(0), 0.1);
                for (qint64 r = 0; r < 5; ++r) {
                    const qint64 row = backwards ? 4 - r : r;
                    const auto& reply = a->answerSecondaryVos.at(row);
                    // The row height must be the viewHeight written into the reply while measuring
                    // at this width, plus 1.
                    const CGFloat got =
                        d->heightForRowAtIndexPath(table, IndexPath::forRow(row, s)).value_or(0);
                    // The row's own measure at this width (its content's fitting height).
                    EXPECT_GT(reply->viewHeight, 40);
                    EXPECT_DOUBLE_EQ(got, reply->viewHeight + 1);
                    // Even rows hold the longer reply text, so they must pass 100 where odd rows
                    // only need to pass 60.
                    EXPECT_GT(got, row % 2 == 0 ? 100 : 60);
                }
            }
        }
        // What the table lays out on screen is those heights.
        EXPECT_DOUBLE_EQ(table.rectForHeaderInSection(0).size.height,
                         d->heightForHeaderInSection(table, 0).value_or(0));
        // The table's own layout agrees with the delegate heights, for the first header and the
        // first row.
        EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(IndexPath::forRow(0, 0)).size.height,
                         d->heightForRowAtIndexPath(table, IndexPath::forRow(0, 0)).value_or(0));
        // Both keys are present, so a header and a row were each measured through the screen's
        // cached sizing views.
        EXPECT_TRUE(d->offscreenCells().contains(QStringLiteral("MainAnswerKey")));
        EXPECT_TRUE(d->offscreenCells().contains(QStringLiteral("SecondaryCellKey")));
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(EssencePictureDetail, BarsHideWhileShownAndTheBarButtonsAct) {
    // Both bars start visible, so their hiding can only come from the detail screen.
    UIApplication::sharedApplication().setStatusBarHidden(false);
    nav->setNavigationBarHidden(false, false);
    auto d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(AppDelegate::isShowImage());
    // The app's strip behind the status bar goes with it.
    ASSERT_FALSE(strips().empty());
    for (UIView* strip : strips()) EXPECT_TRUE(strip->isHidden());
    UITableView& table = *d->tableView();
    // The bottom inset equals the 50-point bar, so the last row can scroll clear of it.
    EXPECT_EQ(table.contentInset().bottom, 50);
    EXPECT_EQ(table.separatorStyle(), UITableViewCellSeparatorStyle::none);

    // The bar: 50 high, one point past the sides and the bottom.
    const CGRect root = d->view()->bounds();
    const CGRect bar = d->bottomView()->frame();
    // Worked: on a 375×667 root the bar is (−1, 618, 377, 50), reaching one point past the left,
    // right and bottom edges.
    EXPECT_EQ(bar, CGRect(-1, root.size.height - 49, root.size.width + 2, 50));
    EXPECT_EQ(d->backButton()->frame(), CGRect(12, 13, 24, 24));
    EXPECT_EQ(d->centerButton()->frame().size, CGSize(90, 25));
    EXPECT_DOUBLE_EQ(d->centerButton()->center().x, bar.size.width / 2);
    // The share button is a 50-point square flush with the bar's right end.
    EXPECT_EQ(d->shareButton()->frame(), CGRect(bar.size.width - 50, 0, 50, 50));
    const auto title = d->centerButton()->attributedTitleForState(UIControlState::normal);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), QStringLiteral("关注类别 "));

    // The centre button changes nothing.
    const auto stack = nav->viewControllers();
    // The stack is snapshotted so the next taps can be shown to push nothing. The share sheet must
    // also stay detached.
    tap(*d->centerButton());
    EXPECT_EQ(nav->viewControllers(), stack);
    EXPECT_FALSE(d->shareView()->superview());
    // A tapped row opens nothing either.
    auto firstRow = table.cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(firstRow);
    tap(*firstRow);
    EXPECT_EQ(nav->viewControllers(), stack);

    // Back pops; the bars come back.
    tap(*d->backButton());
    // advance(1) lets the pop finish before the restored bars and the show-image flag are read.
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), source);
    EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(AppDelegate::isShowImage());
    for (UIView* strip : strips()) EXPECT_FALSE(strip->isHidden());
}

TEST_F(EssencePictureDetail, TheSheetSharesAndSavesNothingAndBackClosesIt) {
    auto d = open();
    ASSERT_TRUE(d);
    tap(*d->shareButton());
    // Time is advanced after the tap so the sheet's slide-in has ended before its frame is read.
    driver.advance(1);
    auto sheet = d->shareView();
    ASSERT_EQ(sheet->superview(), d->view().get());
    EXPECT_EQ(sheet->frame().size.width, UIScreen::mainScreen().bounds().size.width);
    // The sheet spans the screen width and sits on the bottom of the page.
    EXPECT_DOUBLE_EQ(sheet->frame().maxY(), d->view()->bounds().size.height);
    saveTestImage(driver.screenshot(), QStringLiteral("essence-detail/share_sheet.png"));

    // A platform and "保存到手机": nothing shared, nothing written.
    QList<UIControl*> items;
    // The first and last of the five grid items are tapped. Neither closes the sheet or posts
    // anything.
    detailCollectControls(*sheet->grid(), items);
    ASSERT_EQ(items.size(), 5);
    tap(*items.front());
    tap(*items.back());
    driver.advance(1);
    EXPECT_EQ(sheet->superview(), d->view().get()) << "a platform leaves the sheet open";
    // The save button closes the sheet. Even so, the kit holds no posts and the library no writes.
    tap(*sheet->saveButton());
    driver.advance(1);
    EXPECT_TRUE(kit->posts.isEmpty());
    EXPECT_TRUE(library->writtenOrientations.isEmpty());
    EXPECT_FALSE(sheet->superview());

    // "返回" slides it out over 0.26 s; the cover closes it too.
    tap(*d->shareButton());
    driver.advance(1);
    ASSERT_TRUE(sheet->superview());
    // tapView without settle lets time be stepped by hand. The sheet is still attached at 0.2 s
    // and gone by 0.3 s, which brackets the 0.26 s slide.
    driver.tapView(*sheet->backButton());
    driver.advance(0.2);
    EXPECT_TRUE(sheet->superview());
    driver.advance(0.1);
    EXPECT_FALSE(sheet->superview());
    // The cover goes away with the sheet, so reopening must make it again.
    EXPECT_FALSE(sheet->cover());

    tap(*d->shareButton());
    driver.advance(1);
    ASSERT_TRUE(sheet->cover());
    // The second way to close: a tap on the cover also detaches the sheet without sharing or
    // saving.
    driver.tapView(*sheet->cover());
    driver.advance(1);
    EXPECT_FALSE(sheet->superview());
    EXPECT_TRUE(kit->posts.isEmpty());
    EXPECT_TRUE(library->writtenOrientations.isEmpty());
}

TEST_F(EssencePictureDetail, RendersAnswersRepliesAndTheBar) {
    auto d = open();
    ASSERT_TRUE(d);
    UITableView& table = *d->tableView();
    // The end of the first answer's replies and the second answer.
    for (int i = 0; i < 3; ++i) {
        // Each pass recomputes the target from section 1's header rect, which can move while rows
        // are being measured. It settles between passes.
        table.setContentOffset(CGPoint(0, table.rectForHeaderInSection(1).minY() - 300));
        driver.settle();
    }
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("essence-detail/page.png"));
    // Points-to-pixels factor: a 750-pixel shot of a 375-point window gives 2.
    const qreal scale = shot.width() / window->bounds().size.width;
    // Reads the shot at a point offset from a rect's origin, converting both through scale.
    const auto pixel = [&](const CGRect& r, CGFloat dx, CGFloat dy) {
        return shot.pixelColor(int((r.minX() + dx) * scale), int((r.minY() + dy) * scale));
    };
    // Two answers in view, their replies indented on the grey panel.
    const CGRect header1 = table.convertRectToView(table.rectForHeaderInSection(1), nullptr);
    // Section 1's header lies below the top 100 points and above the 50-point bar, so it is not
    // covered.
    EXPECT_GT(header1.minY(), 100);
    EXPECT_LT(header1.maxY(), window->bounds().size.height - 50);
    auto* head = dynamic_cast<EssenceMainAnswerHeaderView*>(table.headerViewForSection(1).get());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->nameLabel()->text(), QStringLiteral("主要1"));
    auto* row =
        dynamic_cast<EssenceSecondaryAnswerCell*>(table.cellForRowAtIndexPath(IndexPath::forRow(4, 0)).get());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLabel()->text(), QStringLiteral("回复4 @ 主要0"));
    const CGRect panel =
        row->rigthContentView()->convertRectToView(row->rigthContentView()->bounds(), nullptr);
    // In window coordinates the reply panel starts 58 points in, which is the indent.
    EXPECT_EQ(panel.minX(), 58);
    const QColor grey = pixel(panel, panel.size.width - 3, 3);
    // Exactly the panel grey: its palette neighbours are one step away.
    EXPECT_EQ(grey.name(), QStringLiteral("#f7f7f7"));
    // 20 points left of the panel is page white, not panel grey.
    EXPECT_NEAR(pixel(panel, -20, 3).red(), 255, 4) << "white left of the indent";
    // The bar: the centre title in red, the share icon drawn.
    const CGRect centre = d->centerButton()->convertRectToView(d->centerButton()->bounds(), nullptr);
    // Counts strongly red pixels inside the centre button's rect, where its title is drawn.
    int red = 0;
    for (int x = int(centre.minX() * scale); x < int(centre.maxX() * scale); ++x)
        for (int y = int(centre.minY() * scale); y < int(centre.maxY() * scale); ++y) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 140 && c.blue() < 140) ++red;
        }
    EXPECT_GT(red, 20);
    const CGRect share = d->shareButton()->convertRectToView(d->shareButton()->bounds(), nullptr);
    // The scan is inset 10 points on each side so the button's edges don't count. Any pixel with
    // lightness under 200 counts as ink.
    int ink = 0;
    for (int x = int((share.minX() + 10) * scale); x < int((share.maxX() - 10) * scale); ++x)
        for (int y = int((share.minY() + 10) * scale); y < int((share.maxY() - 10) * scale); ++y)
            if (shot.pixelColor(x, y).lightness() < 200) ++ink;
    EXPECT_GT(ink, 20);
}
