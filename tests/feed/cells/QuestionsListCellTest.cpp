/*
 * Exercises QuestionsListCell, the list row for a question, with a sandbox, virtual time and fake
 * image replies. The tests cover its two fixed heights, which follow from whether the question has
 * roles, and its reuse identifiers, four role heads, tag icon, name cutting, read greying, picture
 * loading and picture tap. Later tests render rows, a whole table and a lone RoleIconView to PNG
 * files and probe single pixels. The fixture puts the main screen back to its default size before
 * and after each test and resets Settings afterwards, so that a width or stored state set by one
 * test does not reach the next.
 */
#include "feed/cells/QuestionsListCell.h"
#include "feed/views/RoleIconView.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"
#include "widgets/UIViewExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using namespace feed_test;

namespace {

class QuestionsListCellTest : public ::testing::Test {
protected:
    // Some tests resize the main screen, so each test starts from the default size whatever ran
    // before it.
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }
    void TearDown() override {
        UIScreen::mainScreen().resetToDefault();
        // Clears persisted settings, so state written during the test through the stores does not
        // carry into later tests.
        Settings::reset();
    }

    // As the lists measure: an off-screen row per identifier, given the
    // question and the width, laid out, then its content view's fitting height.
    static CGFloat measured(QuestionsListCell& cell, const std::shared_ptr<QuestionModel>& q, CGFloat width) {
        cell.setQuestion(q);
        // The 200-point height is only a starting frame: the tests expect the fitting height read
        // afterwards to equal a fixed constant, so it must come from the content's constraints and
        // not from this frame.
        cell.setFrame(CGRect(0, 0, width, 200));
        cell.layoutIfNeeded();
        return cell.contentView()->fittingSizeAtWidth(width).height;
    }

    static std::shared_ptr<QuestionsListCell> laidOut(const std::shared_ptr<QuestionModel>& q,
                                                      CGFloat width = 375) {
        // The identifier is derived from the question, so the cell gets the layout variant that
        // matches its roles, as a table would give it.
        auto cell = QuestionsListCell::create(UITableViewCellStyle::defaultStyle,
                                              QuestionsListCell::IdentifierWithQuestion(*q));
        cell->setQuestion(q);
        // Takes the frame height from the same two constants the measuring tests check, so no
        // measuring pass is needed before layout.
        const CGFloat height = q->roles().isEmpty() ? QuestionsListCell::kHeightWithoutRoles
                                                    : QuestionsListCell::kHeightWithRoles;
        cell->setFrame(CGRect(0, 0, width, height));
        cell->layoutIfNeeded();
        return cell;
    }

    static QVector<bool> headsShown(const QuestionsListCell& cell) {
        QVector<bool> shown;
        // Records true for each visible head in index order, giving a vector that compares
        // directly with the four-entry cases below.
        for (int i = 0; i < QuestionsListCell::kRoleHeadCount; ++i) shown << !cell.roleHead(i)->isHidden();
        return shown;
    }

    TestSandbox sandbox;
    // Drives the asynchronous work: runUntilIdle lets image requests go out and their replies
    // land.
    VirtualTime time;
    // Holds the fake image source that tests answer with respond or preload with setReply.
    FakeImages images;
};

}  // namespace

TEST_F(QuestionsListCellTest, BothHeightsHoldAtEveryWidthWhateverTheTexts) {
    // Twenty copies of a long clause give far more text than any line can hold at either width.
    const QString longText = QString(QStringLiteral("一个很长很长的问题，")).repeated(20);
    for (CGFloat width : {320.0, 375.0}) {
        // The screen width is set as well as the cell width, so any layout that reads the screen
        // size sees the same width.
        UIScreen::mainScreen().setSize(CGSize(width, 667));
        for (int roles : {0, 2}) {
            // One measuring row per identifier, refilled for every question.
            auto cell = QuestionsListCell::create();
            for (const QString& text : {QStringLiteral("短"), longText}) {
                // The text is put in both the question and the title, so both labels overflow at
                // once.
                auto q = question(QStringLiteral("1"), roles, 0, text);
                q->title = text;
                const CGFloat expected =
                    roles ? QuestionsListCell::kHeightWithRoles : QuestionsListCell::kHeightWithoutRoles;
                // The same constant must come back for the short and the long text, so overflowing
                // text has to be cut rather than make the row taller.
                EXPECT_NEAR(measured(*cell, q, width), expected, 0.01)
                    << width << " " << roles << " " << text.toStdString();
            }
            // The divider spans the screen less its margins.
            if (roles) {
                // For example, at a width of 320 the divider must be 296 points wide.
                EXPECT_NEAR(cell->lineView()->frame().size.width, width - 24, 1e-6);
            }
        }
    }
}

TEST_F(QuestionsListCellTest, LayoutIsFixedByTheFirstQuestionAndHeadsFollowTheRoles) {
    auto plain = question(QStringLiteral("1"));
    // A question with no roles maps to the plain identifier, and one role is already enough for
    // the heads identifier.
    EXPECT_EQ(QuestionsListCell::IdentifierWithQuestion(*plain), QStringLiteral("CellWithNoHeaderIcon"));
    EXPECT_EQ(QuestionsListCell::IdentifierWithQuestion(*question(QStringLiteral("2"), 1)),
              QStringLiteral("CellWithHeaderIcon"));

    auto table = UITableView::create(CGRect(0, 0, 375, 600));
    // Getting a cell from the table by identifier; the test checks that it keeps that identifier
    // and has no selection highlight.
    auto noHeads = QuestionsListCell::cellWithTableView(*table, QStringLiteral("CellWithNoHeaderIcon"));
    EXPECT_EQ(noHeads->reuseIdentifier(), QStringLiteral("CellWithNoHeaderIcon"));
    EXPECT_EQ(noHeads->selectionStyle(), UITableViewCellSelectionStyle::none);
    noHeads->setQuestion(plain);
    noHeads->setFrame(CGRect(0, 0, 375, 97));
    noHeads->layoutIfNeeded();
    // In the plain layout the head strip and the comment label and icon stay hidden even after
    // layout.
    EXPECT_TRUE(noHeads->headerContentView()->isHidden());
    EXPECT_TRUE(noHeads->commentLabel()->isHidden());
    EXPECT_TRUE(noHeads->commentImageView()->isHidden());

    // One row with heads, reused: the shown heads follow each question's roles.
    auto row = QuestionsListCell::cellWithTableView(*table, QStringLiteral("CellWithHeaderIcon"));
    const struct {
        int roles;
        QVector<bool> shown;
    } cases[] = {
        {2, {true, true, false, false}},
        {4, {true, true, true, true}},
        {1, {true, false, false, false}},
        {6, {true, true, true, true}},  // the record keeps four
    };
    for (const auto& c : cases) {
        row->setQuestion(question(QStringLiteral("9"), c.roles));
        // 167.3 is the with-roles row height, the same value the eight-row test expects from the
        // table.
        row->setFrame(CGRect(0, 0, 375, 167.3));
        row->layoutIfNeeded();
        EXPECT_FALSE(row->headerContentView()->isHidden()) << c.roles;
        EXPECT_FALSE(row->commentLabel()->isHidden()) << c.roles;
        EXPECT_FALSE(row->commentImageView()->isHidden()) << c.roles;
        EXPECT_EQ(headsShown(*row), c.shown) << c.roles;
        // The comment count reads the same for every role count, so it does not follow the number
        // of heads.
        EXPECT_EQ(row->commentLabel()->text(), QStringLiteral("3"));
    }
}

TEST_F(QuestionsListCellTest, TagShowsExactlyForFlagOne) {
    auto cell = QuestionsListCell::create();
    const struct {
        quint64 flag;
        bool shown;
    } cases[] = {{1, true}, {0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        cell->setQuestion(question(QStringLiteral("1"), 0, c.flag));
        EXPECT_EQ(!cell->tagIconView()->isHidden(), c.shown) << c.flag;
    }
}

TEST_F(QuestionsListCellTest, RoleNamesAreCutToFourWholeCharacters) {
    // Three ASCII letters, then a four-byte UTF-8 sequence that becomes two UTF-16 units at
    // indexes 3 and 4, then two more letters.
    const QString emojiName =
        QStringLiteral("abc") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("de");
    const struct {
        QString name;
        QString shown;
    } cases[] = {
        {QStringLiteral("蒙奇路飞"), QStringLiteral("蒙奇路飞")},
        {QStringLiteral("蒙奇D路飞"), QStringLiteral("蒙奇D路")},
        {QStringLiteral("索隆"), QStringLiteral("索隆")},
        // The fourth unit starts a surrogate pair: the emoji is left out whole.
        {emojiName, QStringLiteral("abc")},
    };
    auto cell = QuestionsListCell::create();
    for (const auto& c : cases) {
        auto q = question(QStringLiteral("1"));
        // Gives the question one role with this name, so head 0 shows the cut name.
        q->setRolenames(roleNames(1, {c.name}));
        cell->setQuestion(q);
        EXPECT_EQ(cell->roleHead(0)->textLabel()->text(), c.shown) << c.name.toStdString();
    }
}

TEST_F(QuestionsListCellTest, ReadQuestionsAreGreyedAndTheTitleGreets) {
    // Only id 7 is marked read; id 8 stays unread.
    HomeCacheTool::setReadWithId(QStringLiteral("7"));
    const struct {
        QString id;
        UIColor colour;
    } cases[] = {{QStringLiteral("7"), palette::paleText()}, {QStringLiteral("8"), palette::text()}};
    auto cell = QuestionsListCell::create();
    for (const auto& c : cases) {
        cell->setQuestion(question(c.id));
        EXPECT_EQ(cell->titleLabel()->textColor(), c.colour) << c.id.toStdString();
        EXPECT_EQ(cell->questionLabel()->textColor(), c.colour) << c.id.toStdString();
        // The greeting and the question text are the same for both ids; only their colour depends
        // on the read state.
        EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Hi,路飞"));
        EXPECT_EQ(cell->questionLabel()->text(), QStringLiteral("你最喜欢的食物是什么？"));
    }
}

TEST_F(QuestionsListCellTest, PictureIsRedrawnSquareAndPlaceholdersStay) {
    auto cell = QuestionsListCell::create();
    auto loaded = question(QStringLiteral("1"), 1);
    cell->setQuestion(loaded);
    // The placeholder is captured before any reply, so both later checks can compare against it.
    const UIImage placeholder = cell->headerIconImageView()->image();
    ASSERT_FALSE(placeholder.isNull());
    // Runs virtual time first so that the image request has gone out before the fake source
    // answers it.
    time.runUntilIdle();
    images.source->respond(loaded->photo_url, pngBytes(Qt::red, 300, 200));
    time.runUntilIdle();
    // A 300 × 200 reply is redrawn as a 90 × 90 square, not scaled in proportion.
    EXPECT_EQ(cell->headerIconImageView()->image().size(), CGSize(90, 90));

    // A failed load keeps the placeholder.
    auto failing = question(QStringLiteral("2"));
    cell->setQuestion(failing);
    time.runUntilIdle();
    images.source->respond(failing->photo_url, Error(QStringLiteral("test"), 1));
    time.runUntilIdle();
    EXPECT_EQ(cell->headerIconImageView()->image().size(), placeholder.size());
    // Comparing the backing image as well as the size shows that the very same placeholder is
    // still shown, not an equal-sized copy.
    EXPECT_EQ(cell->headerIconImageView()->image().cgImage(), placeholder.cgImage());

    // A head waits behind a default avatar drawn from the shared random source.
    Random::shared().seed(42);
    const UIImage expected = UserAccountTool::getHeadImage();
    Random::shared().seed(42);
    cell->setQuestion(question(QStringLiteral("3"), 1));
    EXPECT_EQ(cell->roleHead(0)->iconImageView()->image().cgImage(), expected.cgImage());
}

TEST_F(QuestionsListCellTest, PictureTapRunsTheBlockWhenSet) {
    auto window = UIWindow::create();
    // The window is made key and visible so that the driver's taps can reach views placed in it.
    window->makeKeyAndVisible();
    UIDriver driver(window);
    auto cell = laidOut(question(QStringLiteral("1")));
    window->addSubview(cell);
    driver.settle();

    // A tap with no block set must pass without effect; the counter is only created afterwards.
    driver.tapView(*cell->headerIconImageView());  // unset: nothing happens
    int taps = 0;
    QuestionsListCell* tapped = nullptr;
    cell->setHeaderTapBlock([&](QuestionsListCell& c) {
        ++taps;
        tapped = &c;
    });
    driver.tapView(*cell->headerIconImageView());
    EXPECT_EQ(taps, 1);
    // The block receives the tapped cell itself.
    EXPECT_EQ(tapped, cell.get());
    driver.tapView(*cell->titleLabel());
    // A tap on the title does not reach the picture's block.
    EXPECT_EQ(taps, 1);
}

namespace {

// Converts a point position into pixels using the image's device pixel ratio; at scale 2, point
// (200, 3) reads pixel (400, 6), with fractions cut off.
QColor qlcPixel(const QImage& image, CGFloat x, CGFloat y) {
    const qreal s = image.devicePixelRatio();
    return image.pixelColor(int(x * s), int(y * s));
}

// Eight mixed rows, measured as the lists measure them.
class QlcEightRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    // Builds eight rows with mixed features and marks r2 as read.
    QlcEightRows() {
        HomeCacheTool::setReadWithId(QStringLiteral("r2"));
        // Role counts are (i × 3) mod 5, that is 0, 3, 1, 4, 2, 0, 3, 1, so rows 0 and 5 use the
        // plain layout; rows 0, 3 and 6 carry flag 1, and odd rows get the long question.
        for (int i = 0; i < 8; ++i)
            rows.push_back(
                question(QStringLiteral("r%1").arg(i), (i * 3) % 5, i % 3 == 0 ? 1 : 0,
                         i % 2 ? QStringLiteral("你会怎样度过没有网络的一天？如果只能带一样东西去无人岛呢？")
                               : QStringLiteral("最喜欢的季节？"),
                         i * 4));
    }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return qint64(rows.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& path) override {
        const auto& q = rows[size_t(path.row())];
        // Each row is dequeued by its own identifier, so a plain row never reuses a cell built
        // with heads, or the other way round.
        auto cell =
            QuestionsListCell::cellWithTableView(table, QuestionsListCell::IdentifierWithQuestion(*q));
        cell->setQuestion(q);
        return cell;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& path) override {
        const auto& q = rows[size_t(path.row())];
        // Lets the table measure a cell of this identifier after the lambda has filled it with the
        // row's question; q is captured as a shared-pointer copy, so the lambda does not depend on
        // the vector.
        return table.heightForCellWithIdentifier(
            QuestionsListCell::IdentifierWithQuestion(*q), path,
            [q](UITableViewCell& c) { static_cast<QuestionsListCell&>(c).setQuestion(q); });
    }
    std::vector<std::shared_ptr<QuestionModel>> rows;
};

}  // namespace

TEST_F(QuestionsListCellTest, RendersBothLayoutsReadUnreadAndTagged) {
    // One shared id is marked read and used for two cases, one without roles and one with four
    // heads.
    HomeCacheTool::setReadWithId(QStringLiteral("read"));
    const struct {
        const char* file;
        QString id;
        int roles;
        quint64 flag;
    } cases[] = {
        {"questions-list-cell-plain-unread.png", QStringLiteral("u1"), 0, 0},
        {"questions-list-cell-plain-read-tag.png", QStringLiteral("read"), 0, 1},
        {"questions-list-cell-heads-unread-tag.png", QStringLiteral("u2"), 3, 1},
        {"questions-list-cell-heads-read.png", QStringLiteral("read"), 4, 0},
    };
    for (const auto& c : cases) {
        auto cell = laidOut(question(c.id, c.roles, c.flag));
        cell->setBackgroundColor(UIColor::whiteColor());
        // Rendered at scale 2, so qlcPixel's point coordinates are doubled.
        const QImage image = view_snapshot::render(*cell, 2);
        saveTestImage(image, QString::fromLatin1(c.file));
        // The grey band along the top.
        EXPECT_EQ(qlcPixel(image, 200, 3), palette::rowDivider().toQColor()) << c.file;
        // The tag's accent in the picture's top-left corner, else the placeholder.
        const QColor corner = qlcPixel(image, 3, 10);
        // A tagged row shows the accent colour at (3, 10); untagged rows must not show it there.
        if (c.flag == 1) {
            EXPECT_EQ(corner, palette::accent().toQColor()) << c.file;
        } else {
            EXPECT_NE(corner, palette::accent().toQColor()) << c.file;
        }
        // Some ink of the title's colour on its line.
        const QColor ink =
            (c.id == QStringLiteral("read") ? palette::paleText() : palette::text()).toQColor();
        bool found = false;
        // Scans points 114 to 199 across and 14 to 39 down, starting at the text's left edge of 12
        // + 90 + 12, until one pixel matches the expected title colour.
        for (int x = 114; x < 200 && !found; ++x)
            for (int y = 14; y < 40 && !found; ++y) found = qlcPixel(image, x, y) == ink;
        EXPECT_TRUE(found) << c.file;
        if (c.roles) {
            // The shown heads are drawn, the hidden ones leave white.
            const CGRect strip = cell->headerContentView()->frame();
            // Heads are 56 points apart; the probe sits 11 points into each head slot and 17 down,
            // on the avatar disc, and must be white exactly for the heads at or beyond the role
            // count.
            for (int i = 0; i < QuestionsListCell::kRoleHeadCount; ++i) {
                // Left of the avatar's centre: its disc, outside the figure on it.
                const QColor disc = qlcPixel(image, strip.minX() + 56 * i + 11, strip.minY() + 17);
                EXPECT_EQ(disc == QColor(Qt::white), i >= c.roles) << c.file << " head " << i;
            }
        }
    }

    // 1200 points hold all eight rows: two plain rows at 97 and six at 167.3 add up to about 1198.
    auto table = UITableView::create(CGRect(0, 0, 375, 1200));
    for (const QString& id :
         {QuestionsListCell::identifierWithHeaderIcon(), QuestionsListCell::identifierWithNoHeaderIcon()})
        table->registerCellClass<QuestionsListCell>(id);
    auto rows = std::make_shared<QlcEightRows>();
    table->setDataSource(rows);
    table->setTableDelegate(rows);
    table->layoutIfNeeded();
    // The count confirms that every row was laid out and none was left off the screen.
    EXPECT_EQ(table->visibleCells().size(), 8u);
    const QImage list = view_snapshot::render(*table, 2);
    saveTestImage(list, QStringLiteral("questions-list-cell-eight-rows.png"));
    for (int row = 0; row < 8; ++row) {
        const CGRect r = table->rectForRowAtIndexPath(IndexPath(0, row));
        // Each expected height follows the row's own roles; the 1-point tolerance covers the
        // table's separator.
        const CGFloat expected = rows->rows[size_t(row)]->roles().isEmpty() ? 97 : 167.3;
        // The plain table adds its separator line under the content.
        EXPECT_NEAR(r.height(), expected, 1.0) << row;
    }

    auto head = RoleIconView::create(CGRect(0, 0, 46, 50));
    head->setBackgroundColor(UIColor::whiteColor());
    head->iconImageView()->setImage(UIImage::imageWithColor(palette::accent().toQColor(), CGSize(34, 34), 2));
    head->textLabel()->setText(QStringLiteral("路飞"));
    head->layoutIfNeeded();
    // The 34-point icon is centred in the 46-point width, (46 − 34) / 2 = 6, and the label takes
    // the bottom 10 points starting at 40.
    EXPECT_EQ(head->iconImageView()->frame(), CGRect(6, 0, 34, 34));
    // A radius of half the 34-point side makes the icon a circle.
    EXPECT_EQ(head->iconImageView()->layer()->cornerRadius(), 17);
    EXPECT_EQ(head->textLabel()->frame(), CGRect(0, 40, 46, 10));
    const QImage alone = view_snapshot::render(*head, 2);
    saveTestImage(alone, QStringLiteral("role-icon-view.png"));
    // Point (23, 17) is the icon's centre, so it shows the accent fill.
    EXPECT_EQ(qlcPixel(alone, 23, 17), palette::accent().toQColor());
    // Point (7, 1) lies inside the icon's square frame but outside its circle, so the white
    // background shows there.
    EXPECT_EQ(qlcPixel(alone, 7, 1), QColor(Qt::white));  // outside the circle
}

// A question line wider than the room beside the picture wraps there; it
// never pushes the greeting left over the picture, in a row made for the
// list or one it reuses.
TEST_F(QuestionsListCellTest, LongQuestionsStayBesideThePictureInNewAndReusedRows) {
    auto table = UITableView::create(CGRect(0, 0, 375, 400));
    for (const QString& id :
         {QuestionsListCell::identifierWithHeaderIcon(), QuestionsListCell::identifierWithNoHeaderIcon()})
        table->registerCellClass<QuestionsListCell>(id);
    auto rows = std::make_shared<QlcEightRows>();
    // Every row gets the same long title and question, so reused rows meet the same overflow as
    // new ones.
    for (auto& q : rows->rows) {
        q->title = QStringLiteral("星舰舰长艾拉");
        q->question = QStringLiteral("星舰舰长艾拉，如果让你放一天假，你会去哪里？");
    }
    table->setDataSource(rows);
    table->setTableDelegate(rows);
    // The picture's left margin, its 90-point width and a 12-point gap: the text starts at x =
    // 114.
    const CGFloat textLeft = 12 + 90 + 12;
    // An ASSERT failing inside this lambda only leaves the lambda, so it stops one check, not the
    // whole test.
    auto check = [&](const char* when) {
        table->layoutIfNeeded();
        ASSERT_FALSE(table->visibleCells().empty()) << when;
        for (const auto& visible : table->visibleCells()) {
            auto cell = std::dynamic_pointer_cast<QuestionsListCell>(visible);
            ASSERT_TRUE(cell);
            const CGRect picture = cell->headerIconImageView()->frame();
            const CGRect title = cell->titleLabel()->frame();
            const CGRect question = cell->questionLabel()->frame();
            EXPECT_EQ(picture.maxX() + 12, textLeft) << when;
            EXPECT_EQ(title.minX(), textLeft) << when;
            // The title must end 12 points from the right edge, at 363, and the question 5 points
            // from it, at 370, even when the text is longer than that room.
            EXPECT_EQ(title.maxX(), 375 - 12) << when;
            EXPECT_EQ(question.minX(), textLeft) << when;
            EXPECT_EQ(question.maxX(), 375 - 5) << when;
        }
    };
    check("first rows");
    const QImage first = view_snapshot::render(*table, 2);
    saveTestImage(first, QStringLiteral("questions-list-cell-long-first.png"));
    // Right of the picture's gap, left of the greeting: the row's white.
    EXPECT_EQ(qlcPixel(first, textLeft - 6, 20), QColor(Qt::white));
    // Scrolling 700 points down sends the first rows off the screen, so their cells are reused for
    // later rows before the next check.
    table->setContentOffset(CGPoint(0, 700));
    check("reused rows");
    table->setContentOffset(CGPoint(0, 0));
    check("back at the top");
}

// Measured as the essence search measures: a fresh row keeps its first
// height, and its content view is laid out from the row's bounds before its
// fitting height is taken. Both layouts give their heights and no placement
// is broken on the way.
TEST_F(QuestionsListCellTest, AFreshRowMeasuresAtItsFirstHeightWithoutBreakingAPlacement) {
    for (const int roles : {0, 2}) {
        SCOPED_TRACE(roles);
        const auto q = question(QStringLiteral("m%1").arg(roles), roles);
        auto row = QuestionsListCell::create(UITableViewCellStyle::defaultStyle,
                                             QuestionsListCell::IdentifierWithQuestion(*q));
        // Keeps the engine's count of broken constraints from before, so that only breaks caused
        // by this measuring are counted.
        const int broken = LayoutEngine::brokenConstraintCount();
        row->setQuestion(q);
        // Only the width of the fresh row's bounds changes; its height stays what the new cell
        // first had.
        CGRect bounds = row->bounds();
        bounds.size.width = 375;
        row->setBounds(bounds);
        row->setNeedsLayout();
        row->layoutIfNeeded();
        const CGFloat height =
            UIViewExtension::getFittingCompressedSizeWithBounds(*row->contentView(), bounds).height;
        EXPECT_EQ(LayoutEngine::brokenConstraintCount(), broken);
        EXPECT_NEAR(height,
                    roles ? QuestionsListCell::kHeightWithRoles : QuestionsListCell::kHeightWithoutRoles,
                    0.01);
    }
}
