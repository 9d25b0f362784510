// The question row with its review state: heights by mode and state, reuse,
// read colours, the picture, taps and its look.
#include "space/cells/QuestionsSimpleCell.h"

#include "api/records/QuestionModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "space/SpaceRegistration.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"
#include "widgets/UIViewExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// pass is the review state, and mode goes into currentShowOptionType, which picks the list mode.
// The id feeds the read-state lookup, and an empty photo address is the default.
std::shared_ptr<QuestionModel> qscQuestion(qint64 pass, quint64 mode,
                                           const QString& id = QStringLiteral("q1"),
                                           const QString& photo = QString()) {
    auto q = std::make_shared<QuestionModel>();
    q->id = id;
    q->title = QStringLiteral("初音未来");
    q->question = QStringLiteral("你最喜欢哪一首歌？为什么会喜欢它呢，能说说当时的心情吗？");
    q->pass = pass;
    q->currentShowOptionType = mode;
    q->photo_url = photo;
    return q;
}

// The content view is fitted, not the row, at a fixed width from a starting height of 44. Only the
// resulting height is used.
CGFloat qscFittedHeight(QuestionsSimpleCell& row, CGFloat width) {
    return UIViewExtension::getFittingCompressedSizeWithBounds(*row.contentView(), CGRect(0, 0, width, 44))
        .height;
}

// The row placed at its fitted height, as a table shows it.
void qscPlace(QuestionsSimpleCell& row, CGFloat width) {
    // The row's frame is set to its fitted height and laid out, so the frames read afterwards
    // match what a table would show.
    const CGFloat height = qscFittedHeight(row, width);
    row.setFrame(CGRect(0, 0, width, height));
    row.layoutIfNeeded();
}

CGFloat qscOneLine() {
    // Mode 0 with a tip adds exactly one line of 16-pt system text to the 85-pt base.
    return UIFont::systemFontOfSize(16).lineHeight();
}

bool qscSameColor(const UIColor& a, const UIColor& b) {
    // Colours are compared as QColor values, so two UIColors built in different ways but with the
    // same channels count as equal.
    return a.toQColor() == b.toQColor();
}

class QuestionsSimpleCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerSpaceTypes();
        // The fake-backed loader is installed for every test and cleared in TearDown, so later
        // tests do not fetch from this source.
        ImageLoader::setShared(loader);
    }
    void TearDown() override { ImageLoader::setShared(nullptr); }

    TestSandbox sandbox;
    VirtualTime time;
    // source is declared before loader because loader's initialiser uses it, and members are built
    // in declaration order.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

TEST_F(QuestionsSimpleCellTest, HeightsByModeAndStateOnAReusedRow) {
    struct Case {
        quint64 mode;
        qint64 pass;
        // In modes 1 and 2, pass 0 or −1 gives 105 with tip, button and separator shown, and any
        // other pass gives 85 with them hidden. In mode 0, pass 0 or −1 gives 85 plus one line,
        // while pass 1 gives 85. partsShown is only checked in modes 1 and 2.
        CGFloat height;  // < 0: 85 plus one tip line
        bool partsShown;
    };
    const Case cases[] = {
        {1, 0, 105, true},  {1, -1, 105, true}, {1, 5, 85, false}, {2, 0, 105, true},
        {2, -1, 105, true}, {2, 1, 85, false},  {0, 0, -1, true},  {0, -1, -1, true},
        {0, 1, 85, true},   {1, 0, 105, true},  {2, 2, 85, false},
    };
    for (const CGFloat width : {CGFloat(320), CGFloat(375)}) {
        // One row per list mode and identifier, filled again and again, as
        // a list reuses them.
        QHash<QString, std::shared_ptr<QuestionsSimpleCell>> rows;
        for (const Case& c : cases) {
            SCOPED_TRACE(
                QStringLiteral("w %1 mode %2 pass %3").arg(width).arg(c.mode).arg(c.pass).toStdString());
            auto q = qscQuestion(c.pass, c.mode);
            auto& row = rows[QStringLiteral("%1/%2").arg(c.mode).arg(
                QuestionsSimpleCell::IdentifierWithQuestion(*q))];
            if (!row) row = QuestionsSimpleCell::create();
            row->setQuestion(q);
            const CGFloat expected = c.height < 0 ? 85 + qscOneLine() : c.height;
            EXPECT_NEAR(qscFittedHeight(*row, width), expected, 0.5);
            if (c.mode == 1 || c.mode == 2) {
                EXPECT_EQ(row->tipLabel()->isHidden(), !c.partsShown);
                EXPECT_EQ(row->optionButton()->isHidden(), !c.partsShown);
                EXPECT_EQ(row->bottomSepView()->isHidden(), !c.partsShown);
            }
            // After fitting, the row reports that its constraints were set up.
            EXPECT_TRUE(row->didSetupConstraints());
        }
    }
}

TEST_F(QuestionsSimpleCellTest, ARejectedInvitationCollapsesTheButtonUntilTheRowShowsOneUnderReview) {
    for (const CGFloat width : {CGFloat(320), CGFloat(375)}) {
        SCOPED_TRACE(width);
        auto row = QuestionsSimpleCell::create();
        row->setQuestion(qscQuestion(-1, 2));
        qscPlace(*row, width);
        EXPECT_EQ(row->tipLabel()->text(), QStringLiteral("未审核通过"));
        EXPECT_TRUE(qscSameColor(row->tipLabel()->textColor(), palette::paleText()));
        EXPECT_EQ(row->optionButton()->titleForState(UIControlState::normal), QString());
        // A rejected invitation has no action, so the button and separator both collapse to zero
        // width.
        EXPECT_DOUBLE_EQ(row->optionButton()->frame().width(), 0);
        EXPECT_DOUBLE_EQ(row->bottomSepView()->frame().width(), 0);
        // Two 5-pt gaps around the collapsed separator and button.
        EXPECT_NEAR(row->tipLabel()->frame().maxX(), width - 15, 0.5);

        // The same row is refilled with an under-review record under a new id.
        row->setQuestion(qscQuestion(0, 2, QStringLiteral("q2")));
        qscPlace(*row, width);
        EXPECT_EQ(row->tipLabel()->text(), QStringLiteral("审核中"));
        EXPECT_TRUE(qscSameColor(row->tipLabel()->textColor(), palette::reviewGreen()));
        EXPECT_EQ(row->optionButton()->currentTitle(), QStringLiteral("帮他审核 〉"));
        const CGRect button = row->optionButton()->frame();
        EXPECT_NEAR(button.width(), row->optionButton()->intrinsicContentSize().width, 0.5);
        EXPECT_GT(button.width(), 60);
        EXPECT_NEAR(button.maxX(), width - 5, 0.5);
        EXPECT_DOUBLE_EQ(row->bottomSepView()->frame().width(), 1);
        EXPECT_DOUBLE_EQ(row->bottomSepView()->frame().height(), 15);
        // The tip ends 11 pt before the button: a 5-pt gap, the 1-pt separator, and another 5-pt
        // gap. The tip is centred on the button's middle.
        EXPECT_NEAR(row->tipLabel()->frame().maxX(), button.minX() - 11, 0.5);
        EXPECT_NEAR(row->tipLabel()->frame().midY(), button.midY(), 0.5);
        EXPECT_NEAR(row->frame().height(), 105, 0.5);
    }
}

TEST_F(QuestionsSimpleCellTest, OwnQuestionsOfferDeleteWhileUnderReviewOrRejected) {
    auto row = QuestionsSimpleCell::create();
    // In mode 1, both pass 0 and pass −1 give a delete action on one reused row, with the
    // separator restored to 1 pt.
    for (const qint64 pass : {qint64(0), qint64(-1)}) {
        row->setQuestion(qscQuestion(pass, 1));
        qscPlace(*row, 375);
        EXPECT_EQ(row->optionButton()->currentTitle(), QStringLiteral("删除"));
        EXPECT_GT(row->optionButton()->frame().width(), 20);
        EXPECT_DOUBLE_EQ(row->bottomSepView()->frame().width(), 1);
    }
}

TEST_F(QuestionsSimpleCellTest, ASharedIdentifierRowDropsTheTipForAnApprovedQuestion) {
    // The space page dequeues every recent question under one identifier.
    auto table = UITableView::create(CGRect(0, 0, 375, 600));
    auto row = QuestionsSimpleCell::cellWithTableView(*table, QStringLiteral("ID"));
    EXPECT_EQ(row->reuseIdentifier(), QStringLiteral("ID"));
    EXPECT_EQ(row->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_TRUE(row->isUserInteractionEnabled());
    // The bottom line is hidden and sits directly on the row, not on its content view.
    EXPECT_TRUE(row->bottomLineView()->isHidden());
    EXPECT_EQ(row->bottomLineView()->superview(), row.get());

    row->setQuestion(qscQuestion(0, 0));
    EXPECT_EQ(row->tipLabel()->text(), QStringLiteral("审核中"));
    // In mode 0 the tip still shows and adds one line, but the action button has no title.
    EXPECT_NEAR(qscFittedHeight(*row, 375), 85 + qscOneLine(), 0.5);
    // Nothing of the action shows in the plain mode.
    EXPECT_EQ(row->optionButton()->currentTitle(), QString());

    // A pass of 3 clears the tip, and the row drops back to 85.
    row->setQuestion(qscQuestion(3, 0, QStringLiteral("q9")));
    EXPECT_EQ(row->tipLabel()->text(), QString());
    EXPECT_NEAR(qscFittedHeight(*row, 375), 85, 0.5);
}

TEST_F(QuestionsSimpleCellTest, IdentifiersAndReadColours) {
    const struct {
        qint64 pass;
        const char* identifier;
    } ids[] = {{0, "CellHasAudit"},
               {-1, "CellHasAudit"},
               {1, "CellNoAudit"},
               {-2, "CellNoAudit"},
               {7, "CellNoAudit"}};
    for (const auto& c : ids)
        EXPECT_EQ(QuestionsSimpleCell::IdentifierWithQuestion(*qscQuestion(c.pass, 0)),
                  QLatin1String(c.identifier))
            << c.pass;

    // The id is marked read through the cache tool. A row whose question has that id shows both
    // texts in the pale colour, and another id shows them in the normal colour.
    HomeCacheTool::setReadWithId(QStringLiteral("read"));
    auto row = QuestionsSimpleCell::create();
    row->setQuestion(qscQuestion(1, 0, QStringLiteral("read")));
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("Hi,初音未来"));
    EXPECT_TRUE(qscSameColor(row->titleLabel()->textColor(), palette::paleText()));
    EXPECT_TRUE(qscSameColor(row->questionLabel()->textColor(), palette::paleText()));
    row->setQuestion(qscQuestion(1, 0, QStringLiteral("unread")));
    EXPECT_TRUE(qscSameColor(row->titleLabel()->textColor(), palette::text()));
    EXPECT_TRUE(qscSameColor(row->questionLabel()->textColor(), palette::text()));
}

TEST_F(QuestionsSimpleCellTest, ThePlaceholderStaysForAnEmptyOrFailingAddress) {
    const QString failing = QStringLiteral("http://img.test/gone.png");
    // The fake source answers this address with an error of code −1100.
    source->setReply(failing, Error(QStringLiteral("NSURLErrorDomain"), -1100));
    for (const QString& url : {QString(), failing}) {
        auto row = QuestionsSimpleCell::create();
        row->setQuestion(qscQuestion(1, 0, QStringLiteral("q1"), url));
        // The clock runs until nothing is pending, so any load has finished or failed before the
        // image is read.
        VirtualTime::runUntilIdle();
        const UIImage shown = row->headerIconImageView()->image();
        EXPECT_FALSE(shown.isNull()) << url.toStdString();
        // The placeholder stays non-null, with a width in the range 45 to 135.
        EXPECT_NEAR(shown.size().width, 90, 45) << url.toStdString();
    }
    // Only the second row asks for the failing address, and it is fetched exactly once.
    EXPECT_EQ(source->fetchCount(failing), 1);
}

// One row of a question under review in the invitation mode.
class QscOneRowSource : public UITableViewDataSource, public UITableViewDelegate {
public:
    // The source serves one row holding a mode-2, pass-0 question under review. It records each
    // option-block call by question id and each row selection, and keeps the cell it served so the
    // test can reach it.
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return 1; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& t, const IndexPath&) override {
        auto q = qscQuestion(0, 2);
        auto cell =
            QuestionsSimpleCell::cellWithTableView(t, QuestionsSimpleCell::IdentifierWithQuestion(*q));
        cell->setQuestion(q);
        cell->setOptionBlock([this](QuestionsSimpleCell& r) { options.push_back(r.question()->id); });
        shown = cell;
        return cell;
    }
    // The fixed 105 matches the under-review invitation height in the height test.
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView&, const IndexPath&) override { return 105.0; }
    Implemented didSelectRowAtIndexPath(UITableView&, const IndexPath& path) override {
        selected.push_back(path.row());
        return Implemented::yes;
    }

    std::shared_ptr<QuestionsSimpleCell> shown;
    std::vector<QString> options;
    std::vector<qint64> selected;
};

// A one-row table in a window, so the driver can tap the row.
class QuestionsSimpleCellTapTest : public QuestionsSimpleCellTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the image loader is installed before the table asks for
        // its row. reloadData followed by settle has the row built and laid out before any test
        // taps it.
        QuestionsSimpleCellTest::SetUp();
        window = UIWindow::create();
        auto root = UIViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        table = UITableView::create(UIScreen::mainScreen().bounds());
        table->setDataSource(rows);
        table->setTableDelegate(rows);
        root->view()->addSubview(table);
        table->reloadData();
        driver.settle();
    }
    void TearDown() override {
        // The root controller is cleared before the base teardown removes the shared loader.
        window->setRootViewController(nullptr);
        QuestionsSimpleCellTest::TearDown();
    }

    // rows is declared first, so it is destroyed last, after the driver, the table and the window.
    std::shared_ptr<QscOneRowSource> rows = std::make_shared<QscOneRowSource>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITableView> table;
    UIDriver driver;
};

TEST_F(QuestionsSimpleCellTapTest, TheButtonRunsTheOptionBlockAndThePictureSelectsTheRow) {
    ASSERT_TRUE(rows->shown);
    EXPECT_TRUE(driver.tap(QStringLiteral("帮他审核 〉")));
    driver.settle();
    // The button's block receives the row, whose question id is q1, and the tap does not also
    // select the row.
    EXPECT_EQ(rows->options, std::vector<QString>{QStringLiteral("q1")});
    EXPECT_TRUE(rows->selected.empty());

    // The picture takes no touches: its tap recogniser never fires and the row is selected.
    int headerTaps = 0;
    rows->shown->setHeaderTapBlock([&](QuestionsSimpleCell&) { ++headerTaps; });
    driver.tapView(*rows->shown->headerIconImageView());
    driver.settle();
    EXPECT_EQ(headerTaps, 0);
    // The tap on the picture falls through to the row, selecting index 0 and leaving the option
    // calls at one.
    EXPECT_EQ(rows->selected, std::vector<qint64>{0});
    EXPECT_EQ(rows->options.size(), 1u);
}

TEST_F(QuestionsSimpleCellTest, RendersEachModeAndState) {
    struct Look {
        quint64 mode;
        qint64 pass;
        const char* name;
    };
    const Look looks[] = {{2, 0, "invite-under-review"}, {2, -1, "invite-rejected"},
                          {1, 0, "own-under-review"},    {1, -1, "own-rejected"},
                          {1, 1, "own-approved"},        {0, 0, "plain-under-review"}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        auto row = QuestionsSimpleCell::create();
        row->setQuestion(qscQuestion(look.pass, look.mode));
        row->setBackgroundColor(UIColor::whiteColor());
        qscPlace(*row, 375);
        // The text column starts at x 114 and ends at 370, 5 pt in from the 375 edge, in every
        // mode and state.
        EXPECT_NEAR(row->titleLabel()->frame().minX(), 114, 0.5);
        EXPECT_NEAR(row->questionLabel()->frame().minX(), 114, 0.5);
        EXPECT_NEAR(row->questionLabel()->frame().maxX(), 370, 0.5);
        const QImage image = view_snapshot::render(*row, 2);
        ASSERT_FALSE(saveTestImage(image, QStringLiteral("question-row/%1.png").arg(look.name)).isEmpty());
        if (look.pass == 1) {
            // Approved rows carry no tip, so only the height is checked: 170 pixels, which is 85
            // pt at scale 2.
            EXPECT_NEAR(image.height(), 170, 1);
            continue;
        }
        // Some pixel of the tip's colour lies inside the tip's frame.
        const CGRect tip = row->tipLabel()->frame();
        const QColor want = (look.pass == 0 ? palette::reviewGreen() : palette::paleText()).toQColor();
        bool tipFound = false;
        // The tip's frame is scanned at scale 2 for one pixel exactly matching the expected
        // colour: green while under review, pale when rejected.
        for (int y = int(tip.minY() * 2); y < int(tip.maxY() * 2) && !tipFound; ++y)
            for (int x = int(tip.minX() * 2); x < int(tip.maxX() * 2) && !tipFound; ++x)
                tipFound = image.pixelColor(x, y) == want;
        EXPECT_TRUE(tipFound);
        // A button shows in mode 1 for either state here, and in mode 2 only while under review.
        const bool withButton = look.mode == 1 || (look.mode == 2 && look.pass == 0);
        if (withButton) {
            const CGRect button = row->optionButton()->frame();
            bool blue = false;
            for (int y = int(button.minY() * 2); y < int(button.maxY() * 2) && !blue; ++y)
                for (int x = int(button.minX() * 2); x < int(button.maxX() * 2) && !blue; ++x) {
                    const QColor p = image.pixelColor(x, y);
                    // A pixel counts as the button's blue when its blue channel is above 200 and
                    // its red channel is below 80.
                    blue = p.blue() > 200 && p.red() < 80;
                }
            EXPECT_TRUE(blue);
            const CGRect sep = row->bottomSepView()->frame();
            const QColor line = image.pixelColor(int(sep.midX() * 2), int(sep.midY() * 2));
            // The separator's middle pixel must be exactly the muted text colour.
            EXPECT_EQ(line, palette::mutedText().toQColor());
        }
    }
}

}  // namespace
