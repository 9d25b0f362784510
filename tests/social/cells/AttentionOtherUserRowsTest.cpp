/*
 * Checks the two attention rows for another user's activity. For the answer row these are the
 * answer-line helper, the row's fixed texts and styles, filling from a record, growth with long
 * texts and clearing on a null record. For the question row they are its fonts, colours,
 * placeholder picture and minimum height. Cells come from a 375-wide table, and each height is
 * measured through the fixture's fit helper.
 */
#include "api/records/DynamicModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "social/SocialRegistration.h"
#include "social/cells/AttentionOtherUserAnswerCell.h"
#include "social/cells/AttentionOtherUserQuestionCell.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class AttentionOtherUserRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerSocialTypes();
        table = UITableView::create(CGRect(0, 0, 375, 667));
    }

    // Lays the cell out tall enough first, then measures the content's fitting height at 375. It
    // resizes to that height and lays out again, so the subviews' frames match the final height
    // the checks read.
    static CGFloat fit(UITableViewCell& cell) {
        cell.setFrame(CGRect(0, 0, 375, 400));
        cell.layoutIfNeeded();
        const CGFloat height = cell.contentView()->fittingSizeAtWidth(375).height;
        cell.setFrame(CGRect(0, 0, 375, height));
        cell.layoutIfNeeded();
        return height;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UITableView> table;
};

}  // namespace

TEST_F(AttentionOtherUserRowsTest, AnswerLineTakesBothPiecesOrWhatThereIs) {
    // The group text is split on "#$#": the first two pieces are joined with ": " and any further
    // pieces are dropped. An empty second piece still gives the name and ": ". Text without the
    // separator comes back unchanged, and a null string stays null.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("路飞#$#我要成为海贼王！"), QStringLiteral("路飞: 我要成为海贼王！")},
        {QStringLiteral("路飞#$#第一#$#多余"), QStringLiteral("路飞: 第一")},
        {QStringLiteral("路飞#$#"), QStringLiteral("路飞: ")},
        {QStringLiteral("只有一段"), QStringLiteral("只有一段")},
        {QString(), QString()},
    };
    for (const auto& [group, line] : cases)
        EXPECT_EQ(AttentionOtherUserAnswerCell::answerLine(group), line) << group.toStdString();
}

TEST_F(AttentionOtherUserRowsTest, AnswerRowFillsStylesAndGrowsWithItsTexts) {
    auto cell = AttentionOtherUserAnswerCell::CellWithTableView(*table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("AttentionOtherUserAnswerCell"));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->stateLabel()->text(), QStringLiteral("发布了新回复"));
    EXPECT_EQ(cell->topLineView()->backgroundColor(), palette::rowDivider());
    EXPECT_EQ(cell->answerContentLabel()->textColor(), palette::secondaryText());

    auto d = std::make_shared<DynamicModel>();
    d->userName = QStringLiteral("草帽小子");
    d->title = QStringLiteral("路飞");
    d->question = QStringLiteral("你最喜欢吃什么？");
    d->answerGroup = QStringLiteral("路飞#$#肉！当然是肉！");
    cell->setDynamic(d);
    EXPECT_EQ(cell->otherUserNameLabel()->text(), QStringLiteral("草帽小子"));
    // The question title is "Hi," plus the record's title, a full-width comma and the question.
    EXPECT_EQ(cell->answerQuestionTitleLabel()->text(), QStringLiteral("Hi,路飞，你最喜欢吃什么？"));
    EXPECT_EQ(cell->answerContentLabel()->text(), QStringLiteral("路飞: 肉！当然是肉！"));
    const CGFloat shortHeight = fit(*cell);
    saveTestImage(view_snapshot::render(*cell, 2), QStringLiteral("attention-other-user-answer-cell.png"));

    d->question = QString(QStringLiteral("一个很长很长的问题，")).repeated(8);
    d->answerGroup = QStringLiteral("路飞#$#") + QString(QStringLiteral("很长的回答，")).repeated(12);
    cell->setDynamic(d);
    const CGFloat longHeight = fit(*cell);
    // Eight question repeats and twelve answer repeats wrap onto several lines, adding more than
    // 60 points.
    EXPECT_GT(longHeight, shortHeight + 60);
    EXPECT_LE(cell->answerContentLabel()->frame().maxY(), longHeight);
    // The answer text keeps a 12-point right margin; 0.01 allows for rounding.
    EXPECT_LE(cell->answerContentLabel()->frame().maxX(), 375 - 12 + 0.01);
    saveTestImage(view_snapshot::render(*cell, 2),
                  QStringLiteral("attention-other-user-answer-cell-long.png"));

    // A missing record empties the row rather than keeping the last one.
    cell->setDynamic(nullptr);
    EXPECT_TRUE(cell->otherUserNameLabel()->text().isEmpty());
    EXPECT_TRUE(cell->answerContentLabel()->text().isEmpty());
}

TEST_F(AttentionOtherUserRowsTest, QuestionRowLoadsStyledAndEmpty) {
    auto cell = AttentionOtherUserQuestionCell::CellWithTableView(*table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("AttentionOtherUserQuestionCell"));
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->otherUserNameLabel()->font().pointSize(), 12);
    EXPECT_EQ(cell->questionTitleLabel()->font().pointSize(), 18);
    EXPECT_EQ(cell->questionContentLabel()->textColor(), palette::mutedText());
    // The role picture has an image even before any record is set.
    EXPECT_FALSE(cell->roleImageView()->image().isNull());  // a placeholder, never nothing
    cell->otherUserNameLabel()->setText(QStringLiteral("草帽小子"));
    cell->questionTitleLabel()->setText(QStringLiteral("Hi,路飞"));
    cell->questionContentLabel()->setText(QStringLiteral("你最喜欢吃什么？"));
    // The texts are set straight on the labels, not from a record. The row must be at least 102
    // high, the sum of these spacings and sizes.
    EXPECT_GE(fit(*cell), 7 + 10 + 15 + 10 + 50 + 10);
    saveTestImage(view_snapshot::render(*cell, 2), QStringLiteral("attention-other-user-question-cell.png"));
}
