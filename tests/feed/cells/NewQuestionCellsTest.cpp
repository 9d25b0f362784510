/*
 * Tests the question rows that NewQuestionRows registers on a grouped table, a role avatar item,
 * the answer condition row loaded from its nib, and the NewQuestionLayout frame calculator. The
 * fixture registers feed types and the row nibs on a 375 × 667 table; `rowFor` takes the row the
 * question picks, sets its frame to its fitting height and lays it out. Tests cover which kind an
 * answer count picks, refilling a reused row, read colours, fitted heights at two widths, rendered
 * pixels, the four extra variants and their state and condition lines, and that a layout kept by a
 * row leaves the row's frames alone while the layout works its own frames out once.
 */
#include "api/records/UserModel.h"
#include "feed/FeedRegistration.h"
#include "feed/NewQuestionLayout.h"
#include "feed/NewQuestionModel.h"
#include "feed/cells/NewAnswerConditionCell.h"
#include "feed/cells/NewQuestionCell.h"
#include "feed/cells/NewQuestionHasAnswerConditionCell.h"
#include "feed/cells/NewQuestionHasStateAndAnswerConditionCell.h"
#include "feed/cells/NewQuestionHasStateAndAnswerNoConditionCell.h"
#include "feed/cells/NewQuestionHasStateCell.h"
#include "feed/cells/NewQuestionNoStateAndAnswerNoConditionCell.h"
#include "feed/cells/NewQuestionRows.h"
#include "feed/cells/RoleHeaderCollectionViewCell.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <algorithm>

using namespace feed_test;

namespace {

class NewQuestionCellsTest : public ::testing::Test {
protected:
    // Feed types and the row nibs are registered before any test dequeues, since `cellForQuestion`
    // and `dequeueReusableCellAs` look kinds up by these registrations.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerFeedTypes();
        table = UITableView::create(CGRect(0, 0, 375, 667), UITableViewStyle::grouped);
        NewQuestionRows::registerCells(*table);
    }
    // The screen is reset here as well because one test resizes it for other widths.
    void TearDown() override {
        UIScreen::mainScreen().resetToDefault();
        Settings::reset();
    }

    // The height comes from `fittingSizeAtWidth` before the frame is set, so callers get a row
    // already at its fitted height and laid out.
    std::shared_ptr<NewQuestionCell> rowFor(const std::shared_ptr<QuestionModel>& q, CGFloat width = 375) {
        auto cell = std::dynamic_pointer_cast<NewQuestionCell>(NewQuestionRows::cellForQuestion(*table, q));
        const CGFloat height = cell->fittingSizeAtWidth(width).height;
        cell->setFrame(CGRect(0, 0, width, height));
        cell->layoutIfNeeded();
        return cell;
    }

    TestSandbox sandbox;
    VirtualTime time;
    FakeImages images;
    std::shared_ptr<UITableView> table;
};

// Converts a point to pixels with the image's device pixel ratio; at ratio 2, point (25, 20) reads
// pixel (50, 40), and fractions are truncated.
QColor nqcPixel(const QImage& image, CGFloat x, CGFloat y) {
    const qreal s = image.devicePixelRatio();
    return image.pixelColor(int(x * s), int(y * s));
}

}  // namespace

TEST_F(NewQuestionCellsTest, TheAnswerCountPicksTheKind) {
    const struct {
        qint64 answers;
        QString kind;
    } cases[] = {
        {-1, QStringLiteral("NewQuestionCell")},
        {0, QStringLiteral("NewQuestionCell")},
        {1, QStringLiteral("NewQuestionNoStateAndAnswerNoConditionCell")},
    };
    for (const auto& c : cases) {
        auto q = question(QStringLiteral("1"), 0, 0, QStringLiteral("问题"), c.answers);
        EXPECT_EQ(NewQuestionRows::identifierForQuestion(*q), c.kind) << c.answers;
        auto cell = NewQuestionRows::cellForQuestion(*table, q);
        // The dequeued cell carries the same identifier the question picked, which confirms both
        // are registered under that name.
        EXPECT_EQ(cell->reuseIdentifier(), c.kind) << c.answers;
        EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    }
}

TEST_F(NewQuestionCellsTest, ReusedRowsFollowTagRolesAndTitles) {
    // One answered row refilled again and again.
    auto row = std::dynamic_pointer_cast<NewQuestionNoStateAndAnswerNoConditionCell>(
        NewQuestionRows::cellForQuestion(*table,
                                         question(QStringLiteral("1"), 0, 0, QStringLiteral("问"), 2)));
    ASSERT_NE(row, nullptr);
    const struct {
        quint64 flag;
        int roles;
        bool tag;
        qint64 items;
    } cases[] = {{1, 0, true, 0}, {0, 2, false, 2}, {1, 6, true, 4}, {2, 4, false, 4}};
    for (const auto& c : cases) {
        auto q = question(QStringLiteral("2"), c.roles, c.flag, QStringLiteral("问"), 12);
        row->setQuestionModel(q);
        row->setFrame(CGRect(0, 0, 375, row->fittingSizeAtWidth(375).height));
        row->layoutIfNeeded();
        EXPECT_EQ(!row->tagIconView()->isHidden(), c.tag) << c.flag;
        EXPECT_EQ(row->headerContainerView()->numberOfItemsInSection(0), c.items) << c.roles;
        // The answered row always shows the greeting form of the title, and its count label shows
        // the question's 12 answers.
        EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("Hi，路飞"));
        EXPECT_EQ(row->answerCountLabel()->text(), QStringLiteral("12"));
    }
    // The unanswered row shows the bare role name.
    auto plain = NewQuestionRows::cellForQuestion(
        *table, question(QStringLiteral("3"), 0, 1, QStringLiteral("问"), 0));
    auto* unanswered = dynamic_cast<NewQuestionCell*>(plain.get());
    ASSERT_NE(unanswered, nullptr);
    EXPECT_EQ(unanswered->titleLabel()->text(), QStringLiteral("路飞"));
    EXPECT_FALSE(unanswered->tagIconView()->isHidden());
    // The tag follows each refill: flag 2 hides it again on the same row.
    unanswered->setQuestionModel(question(QStringLiteral("3"), 0, 2, QStringLiteral("问"), 0));
    EXPECT_TRUE(unanswered->tagIconView()->isHidden());
}

TEST_F(NewQuestionCellsTest, ReadColoursPlaceholderAndAShrinkingRoleName) {
    // Only the id "read" is marked, so the two cases differ only by that mark.
    HomeCacheTool::setReadWithId(QStringLiteral("read"));
    const struct {
        QString id;
        UIColor title, text;
    } cases[] = {
        {QStringLiteral("read"), palette::paleText(), palette::paleText()},
        {QStringLiteral("unread"), palette::unreadTitle(), palette::unreadBody()},
    };
    for (const auto& c : cases) {
        auto row = rowFor(question(c.id, 2, 0, QStringLiteral("问"), 3));
        EXPECT_EQ(row->titleLabel()->textColor(), c.title) << c.id.toStdString();
        EXPECT_EQ(row->contentLabel()->textColor(), c.text) << c.id.toStdString();
    }
    // The unanswered row has no read colours.
    auto plain = rowFor(question(QStringLiteral("read"), 0, 0, QStringLiteral("问"), 0));
    // For a read id the unanswered row still keeps the unread title colour on its content.
    EXPECT_EQ(plain->contentLabel()->textColor(), palette::unreadTitle());

    // No picture address: the placeholder stays.
    auto noPicture = question(QStringLiteral("p"), 0, 0, QStringLiteral("问"), 0);
    // With no picture address, running the clock must leave the placeholder image in place rather
    // than clearing it.
    noPicture->photo_url.clear();
    auto row = rowFor(noPicture);
    time.runUntilIdle();
    EXPECT_FALSE(row->figureImageView()->image().isNull());

    auto item = RoleHeaderCollectionViewCell::create(CGRect(0, 0, 50, 64));
    item->setRoleUrl(QStringLiteral("http://img.test/r.png"));
    item->setRoleName(QStringLiteral("超长名字的角色名字"));
    item->layoutIfNeeded();
    // In a 50-point-wide item the 40-point avatar sits at x 5, centred; a radius of 20, half its
    // side, makes it a circle.
    EXPECT_EQ(item->roleHeaderImageView()->frame(), CGRect(5, 0, 40, 40));
    EXPECT_EQ(item->roleHeaderImageView()->layer()->cornerRadius(), 20);
    // A font scale below 1 means the long name is shrunk to fit the label's width.
    EXPECT_LT(item->roleNameLabel()->fontScaleForWidth(item->roleNameLabel()->frame().size.width), 1.0);
    item->setBackgroundColor(UIColor::whiteColor());
    const QImage image = view_snapshot::render(*item, 2);
    saveTestImage(image, QStringLiteral("role-header-item.png"));
    // Point (25, 20) is the avatar's centre, 5 + 20 across and 0 + 20 down; point (1, 1) falls
    // outside the circle's corner.
    EXPECT_NE(nqcPixel(image, 25, 20), QColor(Qt::white));  // the placeholder avatar
    EXPECT_EQ(nqcPixel(image, 1, 1), QColor(Qt::white));    // outside its circle
}

TEST_F(NewQuestionCellsTest, FittedHeightsAndRenderedRows) {
    const QString longText = QString(QStringLiteral("这是一个很长的问题，")).repeated(12);
    // The screen is resized so rows that read the screen's width lay out for it.
    for (CGFloat width : {320.0, 375.0}) {
        UIScreen::mainScreen().setSize(CGSize(width, 667));
        const struct {
            qint64 answers;
            QString text;
            // Short text gives 107 points without answers and 180 with them; long text must give
            // at least those heights.
            CGFloat height;  // 0: more than the short row
        } cases[] = {
            {0, QStringLiteral("短问题"), 107},
            {0, longText, 0},
            {3, QStringLiteral("短问题"), 180},
            {3, longText, 0},
        };
        for (const auto& c : cases) {
            auto row = rowFor(question(QStringLiteral("h"), 2, 1, c.text, c.answers), width);
            const CGFloat h = row->fittingSizeAtWidth(width).height;
            if (c.height > 0) {
                EXPECT_NEAR(h, c.height, 0.01) << width << " " << c.answers;
            } else {
                EXPECT_GE(h, (c.answers ? 180 : 107)) << width << " " << c.answers;
            }
            // The text stays within the row and left of the picture.
            EXPECT_LE(row->contentLabel()->frame().maxY(), row->figureImageView()->frame().maxY() + 0.01);
            EXPECT_LE(row->contentLabel()->frame().maxX(), row->figureImageView()->frame().minX());
        }
    }
    UIScreen::mainScreen().resetToDefault();

    // Only "r" is read, so the renders cover the plain row and an answered row both unread and
    // read.
    HomeCacheTool::setReadWithId(QStringLiteral("r"));
    const struct {
        const char* file;
        QString id;
        qint64 answers;
    } renders[] = {
        {"new-question-cell.png", QStringLiteral("u"), 0},
        {"new-question-answered-unread.png", QStringLiteral("u"), 5},
        {"new-question-answered-read.png", QStringLiteral("r"), 5},
    };
    for (const auto& r : renders) {
        auto row =
            rowFor(question(r.id, 3, 1, QStringLiteral("如果可以拥有一种超能力，你想要什么？"), r.answers));
        row->setBackgroundColor(UIColor::whiteColor());
        const QImage image = view_snapshot::render(*row, 2);
        saveTestImage(image, QString::fromLatin1(r.file));
        const CGRect picture = row->figureImageView()->frame();
        // The tag on the picture's corner.
        EXPECT_EQ(nqcPixel(image, picture.minX() + 3, picture.minY() + 3), palette::accent().toQColor())
            << r.file;
        if (r.answers) {
            // The static cast relies on a positive answer count picking the answered kind, as the
            // first test shows.
            auto* answered = static_cast<NewQuestionNoStateAndAnswerNoConditionCell*>(row.get());
            const CGRect rule = answered->sepLineView()->frame();
            // The rule lies 5 points below the picture and is 0.5 points high.
            EXPECT_NEAR(rule.minY(), picture.maxY() + 5, 0.01);
            EXPECT_NEAR(rule.height(), 0.5, 0.01);
            // A point 25 across and 20 down from the strip's origin lies in its first item, which
            // must not be white.
            EXPECT_NE(nqcPixel(image, answered->headerContainerView()->frame().minX() + 25,
                               answered->headerContainerView()->frame().minY() + 20),
                      QColor(Qt::white))
                << r.file;  // an avatar in the strip
        }
    }
}

// A tall picture, fetched or already cached, fills the row's 124 x 85 frame:
// the row keeps the height it has with the placeholder.
TEST_F(NewQuestionCellsTest, ATallPictureKeepsThePictureFrameAndTheRowHeight) {
    // The fake source answers this address with a 248 × 400 PNG, taller than the 124 × 85 frame.
    images.source->setReply(QStringLiteral("http://img.test/qtall.png"), pngBytes(Qt::darkGreen, 248, 400));
    for (qint64 answers : {0, 3}) {
        // The first pass fetches through the fake source; the second finds the same address in the
        // images already loaded by the same fixture.
        for (const char* how : {"fetched", "cached"}) {
            auto q = question(QStringLiteral("tall"), 2, 0, QStringLiteral("短问题"), answers);
            auto row = rowFor(q);
            // Runs the clock until the fetch and any callbacks finish, so the image is set before
            // it is measured.
            VirtualTime::runUntilIdle();
            ASSERT_FALSE(row->figureImageView()->image().isNull()) << how;
            const CGFloat h = row->fittingSizeAtWidth(375).height;
            row->setFrame(CGRect(0, 0, 375, h));
            row->layoutIfNeeded();
            EXPECT_NEAR(h, answers ? 180 : 107, 0.01) << how << " " << answers;
            EXPECT_EQ(row->figureImageView()->frame().size, CGSize(124, 85)) << how << " " << answers;
        }
    }
}

// The four variants no list shows: each from its own resource, registered
// with the lists' others; state and condition lines by the question.
TEST_F(NewQuestionCellsTest, VariantsShowTheOwnLineAndTheAchievementLine) {
    // The order matters: `mid(2)` below skips the first two entries, the kinds the lists show.
    EXPECT_EQ(
        NewQuestionRows::cellNibNames(),
        QStringList({"NewQuestionCell", "NewQuestionNoStateAndAnswerNoConditionCell",
                     "NewQuestionHasStateCell", "NewQuestionHasStateAndAnswerNoConditionCell",
                     "NewQuestionHasAnswerConditionCell", "NewQuestionHasStateAndAnswerConditionCell"}));
    installShellStores();  // the signed-in user as the records see it
    auto user = std::make_shared<UserModel>();
    user->userid = QStringLiteral("2001");
    user->user_name = QStringLiteral("小明");
    // User 2001 is signed in, so a question asked by 2001 shows the user's own state line, while
    // 3001 leaves it empty.
    UserAccountTool::saveUserAccount(user);
    const QString own = QStringLiteral("小明の脑洞");
    const QString ten = QStringLiteral("第10个\"回答\"达成!");
    const QString fifteen = QStringLiteral("第15个\"回答\"达成!");

    const struct {
        QString kind;
        QString asker;
        qint64 answers;
        QString state;      // null: the variant has no state line
        QString condition;  // null: no condition line
        bool strip;
    } cases[] = {
        {"NewQuestionHasStateCell", "2001", 0, own, QString(), false},
        {"NewQuestionHasStateCell", "3001", 0, "", QString(), false},
        {"NewQuestionHasStateAndAnswerNoConditionCell", "2001", 10, "", QString(), true},
        {"NewQuestionHasAnswerConditionCell", "2001", 10, QString(), ten, true},
        {"NewQuestionHasAnswerConditionCell", "2001", 15, QString(), fifteen, true},
        {"NewQuestionHasAnswerConditionCell", "2001", 5, QString(), "", true},
        {"NewQuestionHasAnswerConditionCell", "2001", 6, QString(), "", true},
        {"NewQuestionHasStateAndAnswerConditionCell", "2001", 10, own, ten, true},
        {"NewQuestionHasStateAndAnswerConditionCell", "3001", 6, "", "", true},
    };
    HomeCacheTool::setReadWithId(QStringLiteral("v"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + " " + c.asker.toStdString() + " " + std::to_string(c.answers));
        // A reused row: filled first with another question.
        auto cell = table->dequeueReusableCellAs<NewQuestionCell>(c.kind);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), c.kind);
        EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
        // The earlier question is asked by the signed-in user with 20 answers, one role and flag
        // 1, so a refill that kept any of its lines would fail below.
        auto other = question(QStringLiteral("o"), 1, 1, QStringLiteral("上一个"), 20);
        other->userId = QStringLiteral("2001");
        cell->setQuestionModel(other);
        auto q = question(QStringLiteral("v"), 2, 0, QStringLiteral("问"), c.answers);
        q->userId = c.asker;
        cell->setQuestionModel(q);
        // Each variant shows the bare role name, and flag 0 hides the tag.
        EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("路飞"));
        EXPECT_TRUE(cell->tagIconView()->isHidden());
        // No read colours in any variant.
        EXPECT_EQ(cell->contentLabel()->textColor(), palette::unreadTitle());
        // Finds the state label through the three variant types that have one and returns null for
        // the others, so its presence can be matched to `c.state` being null.
        auto* stateLabel = [&]() -> UILabel* {
            if (auto* v = dynamic_cast<NewQuestionHasStateCell*>(cell.get())) return v->stateLabel();
            if (auto* v = dynamic_cast<NewQuestionHasStateAndAnswerNoConditionCell*>(cell.get()))
                return v->stateLabel();
            if (auto* v = dynamic_cast<NewQuestionHasStateAndAnswerConditionCell*>(cell.get()))
                return v->stateLabel();
            return nullptr;
        }();
        auto* conditionLabel = [&]() -> UILabel* {
            if (auto* v = dynamic_cast<NewQuestionHasAnswerConditionCell*>(cell.get()))
                return v->conditionLabel();
            if (auto* v = dynamic_cast<NewQuestionHasStateAndAnswerConditionCell*>(cell.get()))
                return v->conditionLabel();
            return nullptr;
        }();
        EXPECT_EQ(stateLabel != nullptr, !c.state.isNull());
        EXPECT_EQ(conditionLabel != nullptr, !c.condition.isNull());
        if (stateLabel) {
            EXPECT_EQ(stateLabel->text(), c.state);
            EXPECT_EQ(stateLabel->textColor(), palette::accent());
            EXPECT_EQ(stateLabel->font().pointSize(), 10);
        }
        if (conditionLabel) {
            EXPECT_EQ(conditionLabel->text(), c.condition);
        }
        auto* answered = dynamic_cast<NewQuestionNoStateAndAnswerNoConditionCell*>(cell.get());
        // Only the kinds that are answered rows have a strip; its 2 items match the question's 2
        // roles, not the earlier question's 1.
        EXPECT_EQ(answered != nullptr, c.strip);
        if (answered) {
            EXPECT_EQ(answered->answerCountLabel()->text(), QString::number(c.answers));
            EXPECT_EQ(answered->headerContainerView()->numberOfItemsInSection(0), 2);
        }
        if (auto* stateRow = dynamic_cast<NewQuestionHasStateCell*>(cell.get())) {
            EXPECT_EQ(stateRow->sepLineView()->backgroundColor(), palette::rowRule());
        }
    }
    auto accentCondition = table->dequeueReusableCellAs<NewQuestionHasAnswerConditionCell>(
        QStringLiteral("NewQuestionHasAnswerConditionCell"));
    // The condition label is drawn in the accent colour, checked once on a newly dequeued row.
    EXPECT_EQ(accentCondition->conditionLabel()->textColor(), palette::accent());

    // Rendered, each filled as its kind allows.
    for (const QString& kind : NewQuestionRows::cellNibNames().mid(2)) {
        auto row = table->dequeueReusableCellAs<NewQuestionCell>(kind);
        auto q =
            question(QStringLiteral("r"), 3, 1, QStringLiteral("如果可以拥有一种超能力，你想要什么？"), 10);
        q->userId = QStringLiteral("2001");
        row->setQuestionModel(q);
        const CGFloat h = row->fittingSizeAtWidth(375).height;
        row->setFrame(CGRect(0, 0, 375, h));
        row->layoutIfNeeded();
        row->setBackgroundColor(UIColor::whiteColor());
        const QImage image = view_snapshot::render(*row, 2);
        saveTestImage(image, kind + QStringLiteral(".png"));
        const CGRect picture = row->figureImageView()->frame();
        EXPECT_EQ(nqcPixel(image, picture.minX() + 3, picture.minY() + 3), palette::accent().toQColor())
            << kind.toStdString();
        // Every line sits inside the row; a filled state or condition line
        // is drawn (some of its pixels are not the row's white).
        for (const auto& v : row->contentView()->subviews()) {
            EXPECT_LE(v->frame().maxY(), h + 0.01) << kind.toStdString();
            auto* line = dynamic_cast<UILabel*>(v.get());
            // Labels with a 10-point font and text are taken as the state and condition lines; the
            // others are checked only for fitting inside the row.
            if (!line || line->font().pointSize() != 10 || line->text().isEmpty()) continue;
            int inked = 0;
            const CGRect f = line->frame();
            // Sampling every half point reads every pixel at 2x; more than 10 non-white pixels
            // show the line is drawn.
            for (CGFloat x = f.minX(); x < f.maxX(); x += 0.5)
                for (CGFloat y = f.minY(); y < f.maxY(); y += 0.5)
                    inked += nqcPixel(image, x, y) != QColor(Qt::white);
            EXPECT_GT(inked, 10) << kind.toStdString() << " " << line->text().toStdString();
        }
    }
}

TEST_F(NewQuestionCellsTest, TheAnswerConditionRowOnlyKeepsItsQuestion) {
    auto rows = UINib::loadNibNamed(NewAnswerConditionCell::nibName());
    // The nib must hold exactly one top-level object, the row itself.
    ASSERT_EQ(rows.size(), 1u);
    auto cell = std::dynamic_pointer_cast<NewAnswerConditionCell>(rows.front());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    auto q = question(QStringLiteral("a"), 2, 1, QStringLiteral("问"), 10);
    cell->setQuestionModel(q);
    EXPECT_EQ(cell->questionModel(), q);
    // Setting the question only stores it; no label is filled, so the test fills them by hand
    // before laying out.
    EXPECT_TRUE(cell->questionContentLabel()->text().isEmpty());  // nothing filled
    cell->questionContentLabel()->setText(QStringLiteral("如果可以拥有一种超能力，你想要什么？"));
    cell->roleNameLabel()->setText(QStringLiteral("路飞"));
    cell->answerLabel()->setText(QStringLiteral("我想要橡胶果实的能力"));
    cell->stateLabel()->setText(QStringLiteral("第10个\"回答\"达成!"));
    cell->figureImageView()->setBackgroundColor(palette::pictureBorder());
    const CGFloat h = cell->fittingSizeAtWidth(375).height;
    cell->setFrame(CGRect(0, 0, 375, h));
    cell->layoutIfNeeded();
    const CGRect rule = cell->separatorLine()->frame();
    const CGRect text = cell->questionContentLabel()->frame();
    // The rule lies 5 points below the question text, is 0.5 high, and runs from the picture's
    // left edge to the text's right edge.
    EXPECT_NEAR(rule.minY(), text.maxY() + 5, 0.01);
    EXPECT_NEAR(rule.height(), 0.5, 0.01);
    EXPECT_NEAR(rule.minX(), cell->figureImageView()->frame().minX(), 0.01);
    EXPECT_NEAR(rule.maxX(), text.maxX(), 0.01);
    EXPECT_EQ(cell->separatorLine()->backgroundColor(), palette::rowDivider());
    cell->setBackgroundColor(UIColor::whiteColor());
    const QImage image = view_snapshot::render(*cell, 2);
    saveTestImage(image, QStringLiteral("new-answer-condition-cell.png"));
    // Point (30, 30) falls inside the picture, whose background was set to the border colour.
    EXPECT_EQ(nqcPixel(image, 30, 30), palette::pictureBorder().toQColor());  // the picture
}

TEST_F(NewQuestionCellsTest, AHandLayoutKeptByTheRowChangesNothingOfIt) {
    auto q = question(QStringLiteral("4"), 0, 0, QStringLiteral("如果可以拥有一种超能力"), 0);
    auto row = rowFor(q);
    // A row filled from a question keeps no layout of its own.
    EXPECT_EQ(row->questionLayout(), nullptr);
    const CGRect picture = row->figureImageView()->frame();
    const CGFloat height = row->fittingSizeAtWidth(375).height;

    auto model = std::make_shared<NewQuestionModel>();
    // 200 characters make the layout's content far taller than the short question's row.
    model->content = QStringLiteral("长").repeated(200);
    auto layout = std::make_shared<NewQuestionLayout>();
    layout->setQuestionModel(model);
    row->setQuestionLayout(layout);
    // Refilling after the layout is set must not drop it.
    row->setQuestionModel(q);  // a refill keeps it
    row->setNeedsLayout();
    row->layoutIfNeeded();
    EXPECT_EQ(row->questionLayout(), layout);
    EXPECT_EQ(row->figureImageView()->frame(), picture);
    EXPECT_EQ(row->fittingSizeAtWidth(375).height, height);
    // The layout's own height differs, yet the row's frames and fitting height stay as before, so
    // the row does not lay itself out from the kept layout.
    EXPECT_NE(layout->height(), height);
}

TEST_F(NewQuestionCellsTest, TheLayoutWorksFramesOutOnceByStateAndCount) {
    const struct {
        QString state;
        qint64 answers;
        bool stateFrame;
        bool countFrame;
    } cases[] = {
        {QString(), 5, false, false},  {QStringLiteral("小明の脑洞"), 5, true, false},
        {QString(), 10, false, true},  {QStringLiteral("小明の脑洞"), 10, true, true},
        {QString(), 12, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.toStdString() + " " + std::to_string(c.answers));
        auto model = std::make_shared<NewQuestionModel>();
        model->title = QStringLiteral("路飞");
        model->content = QStringLiteral("如果可以拥有一种超能力，你想要什么？");
        model->state = c.state;
        model->answerCount = c.answers;
        NewQuestionLayout layout;
        EXPECT_FALSE(layout.didSetup());
        layout.setQuestionModel(model);
        ASSERT_TRUE(layout.didSetup());
        // The figure is 45 points square, 13 from the right edge and 11 from the top: x = 375 − 13
        // − 45 = 317.
        EXPECT_EQ(layout.figureImageFrame(), CGRect(375 - 13 - 45, 11, 45, 45));
        EXPECT_GT(layout.titleFrame().height(), 0);
        EXPECT_NEAR(layout.contentFrame().minY(), layout.titleFrame().maxY() + 7, 0.01);
        EXPECT_LE(layout.contentFrame().maxX(), layout.figureImageFrame().minX());
        // A state frame is present only with a non-null state; a count frame appears for 10
        // answers but not for 5 or 12.
        EXPECT_EQ(!layout.bottomStateFrame().isEmpty(), c.stateFrame);
        EXPECT_EQ(!layout.answerCountFrame().isEmpty(), c.countFrame);
        if (c.countFrame) {
            EXPECT_NEAR(layout.answerCountFrame().maxX(), 375 - 13, 0.01);
        }
        EXPECT_TRUE(layout.answerIconFrame().isEmpty());
        EXPECT_TRUE(layout.conditionFrame().isEmpty());
        CGFloat lowest = std::max({layout.contentFrame().maxY(), layout.figureImageFrame().maxY(),
                                   layout.bottomStateFrame().maxY(), layout.answerCountFrame().maxY()});
        // The height is the lowest bottom among content, figure, state and count frames plus an
        // 11-point margin.
        EXPECT_NEAR(layout.height(), lowest + 11, 0.01);
        // Once: a second model changes nothing.
        const CGFloat height = layout.height();
        // A copy with six times the content would be taller if the layout worked its frames out
        // again; `didSetup` makes the second call leave both the height and the stored model
        // unchanged.
        auto longer = std::make_shared<NewQuestionModel>(*model);
        longer->content = model->content.repeated(6);
        layout.setQuestionModel(longer);
        EXPECT_EQ(layout.height(), height);
        EXPECT_EQ(layout.questionModel(), model);
    }
}
