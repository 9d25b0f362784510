// The recent-answer row: its two lines, reuse, measured heights and look.
#include "space/cells/MineLastAnswerCell.h"

#include "api/records/AnswerModel.h"
#include "api/records/QuestionModel.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "space/SpaceRegistration.h"
#include "tests/support/TestOutput.h"
#include "widgets/UIViewExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// Only the user name and answer text are set; every other field keeps its default.
std::shared_ptr<AnswerModel> lastAnswer(const QString& user, const QString& text) {
    auto a = std::make_shared<AnswerModel>();
    a->userName = user;
    a->answer = text;
    return a;
}

// The title is fixed and the question has a default. The answer list is moved in, and its first
// entry is the one the row shows.
std::shared_ptr<QuestionModel> lastQuestion(QList<std::shared_ptr<AnswerModel>> answers,
                                            const QString& question = QStringLiteral("早餐吃什么？")) {
    auto q = std::make_shared<QuestionModel>();
    q->title = QStringLiteral("初音");
    q->question = question;
    q->aList = std::move(answers);
    return q;
}

class MineLastAnswerCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerSpaceTypes();
    }
};

TEST_F(MineLastAnswerCellTest, LinesFallBackToTheRecordAndShowTheFirstAnswer) {
    auto table = UITableView::create(CGRect(0, 0, 375, 600));
    auto cell = MineLastAnswerCell::CellWithTableView(*table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("MineLastAnswerCell"));

    // The title line is built as "Hi," + title + "," + question. The answer line is built as the
    // first answer's user + "@" + title + "：" + its text. The second answer never shows.
    cell->setQuestionModel(lastQuestion({lastAnswer("甲", "豆浆油条"), lastAnswer("乙", "包子")}));
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Hi,初音,早餐吃什么？"));
    EXPECT_EQ(cell->answerLabel()->text(), QStringLiteral("甲@初音：豆浆油条"));

    auto named = lastQuestion({lastAnswer("丙", "粥")});
    // Once a name and content are set on the record, both lines use them in place of the title and
    // question fields.
    named->setQuestionName(QStringLiteral("鸣人"));
    named->setQuestionContent(QStringLiteral("拉面好吃吗"));
    cell->setQuestionModel(named);
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Hi,鸣人,拉面好吃吗"));
    EXPECT_EQ(cell->answerLabel()->text(), QStringLiteral("丙@鸣人：粥"));

    // The same row given a record without answers: no stale answer line.
    cell->setQuestionModel(lastQuestion({}));
    EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("Hi,初音,早餐吃什么？"));
    EXPECT_EQ(cell->answerLabel()->text(), QString());
}

TEST_F(MineLastAnswerCellTest, MeasuredHeightGrowsWithLongTexts) {
    // The long text is 120 copies of one character, used both as the question and as the answer.
    const QString longText = QString(120, QChar(u'长'));
    for (const CGFloat w : {CGFloat(320), CGFloat(375)}) {
        SCOPED_TRACE(w);
        auto measure = [&](const QString& text) {
            // Each measurement uses a fresh row from the nib, fitted at width w from a starting
            // height of 44. No state carries over between the short and long texts.
            auto row = MineLastAnswerCell::loadFromNib();
            row->setQuestionModel(lastQuestion({lastAnswer("甲", text)}, text));
            return UIViewExtension::getFittingCompressedSizeWithBounds(*row, CGRect(0, 0, w, 44)).height;
        };
        const CGFloat shortHeight = measure(QStringLiteral("短"));
        const CGFloat longHeight = measure(longText);
        EXPECT_GT(shortHeight, 40);
        EXPECT_GT(longHeight, shortHeight + 60);
        // The long row shows all its lines at the measured height.
        auto row = MineLastAnswerCell::loadFromNib();
        row->setQuestionModel(lastQuestion({lastAnswer("甲", longText)}, longText));
        row->setFrame(CGRect(0, 0, w, longHeight));
        row->layoutIfNeeded();
        const CGRect answer = row->answerLabel()->frame();
        // The label's needed height for its own width must fit its frame, with 0.5 pt slack, so no
        // line is clipped. Its bottom must sit 10 pt (±1) above the row's bottom.
        EXPECT_LE(row->answerLabel()->sizeThatFits(CGSize(answer.size.width, 0)).height,
                  answer.size.height + 0.5);
        EXPECT_NEAR(answer.maxY(), longHeight - 10, 1);
    }
}

TEST_F(MineLastAnswerCellTest, RendersTwoRowsWithTheLineUnderTheFirstOnly) {
    auto first = MineLastAnswerCell::loadFromNib();
    first->setQuestionModel(lastQuestion({lastAnswer("夏日橘子", "当然是去山顶看日出，顺便带上一壶热茶。")},
                                         QStringLiteral("如果让你放一天假，你会去哪里？")));
    auto second = MineLastAnswerCell::loadFromNib();
    second->setQuestionModel(lastQuestion({lastAnswer("月下听风", "窝在窗边看书，听雨声最舒服了。")}));
    second->lineView()->setHidden(true);
    auto column = UIView::create(CGRect(0, 0, 375, 0));
    column->setBackgroundColor(UIColor::whiteColor());
    // Rows are stacked one under another, each at its own fitted height. The column's height is
    // only known after the loop, so its frame is set last.
    CGFloat y = 0;
    for (const auto& row : {first, second}) {
        const CGFloat h =
            UIViewExtension::getFittingCompressedSizeWithBounds(*row, CGRect(0, 0, 375, 44)).height;
        row->setFrame(CGRect(0, y, 375, h));
        column->addSubview(row);
        y += h;
    }
    column->setFrame(CGRect(0, 0, 375, y));
    const QImage image = view_snapshot::render(*column, 2);
    saveTestImage(image, "last-answer/two-rows.png");
    // The hairline (229 grey) lies across the first row's bottom, inset 15.
    const int lineY = int((first->frame().maxY() - 0.25) * 2);
    // Pixel x 375 is 187.5 pt, the middle of the row.
    const QColor onLine = image.pixelColor(375, lineY);
    EXPECT_NEAR(onLine.red(), 229, 8);
    // Pixel x 10 is 5 pt, inside the 15-pt inset, so the pixel is still background.
    EXPECT_GT(image.pixelColor(10, lineY).red(), 250);  // inset: white at x 5
    // This is the last pixel row of the image, under the second row, whose line is hidden, so it
    // is white.
    const QColor underSecond = image.pixelColor(375, image.height() - 1);
    EXPECT_GT(underSecond.red(), 250);
}

}  // namespace
