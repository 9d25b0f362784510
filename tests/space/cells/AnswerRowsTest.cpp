// The two answer rows of the participation lists: texts by record kind,
// the marker picture, reuse, and heights measured by a template row.
#include "space/cells/AnswerToMeCell.h"
#include "space/cells/MineAnswerCell.h"

#include "api/records/UserAnswerToUserModel.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"
#include "widgets/UITableViewCellExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

std::shared_ptr<UserAnswerToUserModel> answerRecord(const QString& parentId, const QString& answer = "text",
                                                    const QString& question = "Q") {
    // Every record has title "R", asker "A" and target "B"; only parentId, answer and question
    // vary. The expected strings below are built from these letters: the title reads "Hi，R,Q", and
    // the answer reads "A：text" or "A @ B：text".
    auto r = std::make_shared<UserAnswerToUserModel>();
    r->title = QStringLiteral("R");
    r->question = question;
    r->parentId = parentId;
    r->userName = QStringLiteral("A");
    r->hfUserName = QStringLiteral("B");
    r->answer = answer;
    return r;
}

// A label holding only plain text has no attributed text, so it counts as having no attachment.
// Otherwise any run carrying an attachment is enough.
bool hasAttachment(const UILabel& label) {
    if (!label.attributedText()) return false;
    for (const auto& run : label.attributedText()->runs())
        if (run.attributes.attachment) return true;
    return false;
}

// Where the attachment sits in the label's text, or -1.
qsizetype attachmentIndex(const UILabel& label) {
    // Plain text only means there is no attachment to locate, so this returns the same -1 as a
    // text whose runs have none.
    if (!label.attributedText()) return -1;
    for (const auto& run : label.attributedText()->runs())
        if (run.attributes.attachment) return run.range.location;
    return -1;
}

// Only the exact string "0" gives the main form. Empty, "00" and "17" all give the reply form, so
// "00", which is zero as a number, still counts as a reply.
TEST(AnswerRowsTest, AnswerToMeFormsByParentId) {
    struct Case {
        const char* parentId;
        bool main;
    } cases[] = {{"0", true}, {"", false}, {"00", false}, {"17", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parentId);
        auto cell = AnswerToMeCell::create();
        cell->setAnswer(answerRecord(QString::fromLatin1(c.parentId)));
        // U+FFFC is the character an attachment takes in the text. In the main form the marker
        // follows the whole title, so its index equals hello.size().
        const QString hello = QStringLiteral("Hi，R,Q");
        EXPECT_FALSE(cell->icon().isNull());
        if (c.main) {
            EXPECT_EQ(cell->titleLabel()->text(), hello + QChar(0xFFFC));
            EXPECT_EQ(attachmentIndex(*cell->titleLabel()), hello.size());
            EXPECT_EQ(cell->answerLabel()->text(), QStringLiteral("A：text"));
            EXPECT_FALSE(hasAttachment(*cell->answerLabel()));
        } else {
            EXPECT_EQ(cell->titleLabel()->text(), hello);
            EXPECT_FALSE(hasAttachment(*cell->titleLabel()));
            // In the reply form the marker moves into the answer line, right after "A @ B". That
            // is five UTF-16 units, so its index is 5.
            EXPECT_EQ(cell->answerLabel()->text(),
                      QStringLiteral("A @ B") + QChar(0xFFFC) + QStringLiteral("：text"));
            EXPECT_EQ(attachmentIndex(*cell->answerLabel()), 5);
        }
    }
}

// One row gets a main record and then a reply. The title must lose the main form's marker, so
// setAnswer has to rebuild the labels rather than keep what the earlier record left.
TEST(AnswerRowsTest, ReusedRowsShowTheLastRecord) {
    auto table = UITableView::create(CGRect(0, 0, 375, 600));
    auto first = AnswerToMeCell::CellWithTableView(*table);
    EXPECT_EQ(first->reuseIdentifier(), QStringLiteral("AnswerToMeQuestionCell"));
    EXPECT_EQ(first->selectionStyle(), UITableViewCellSelectionStyle::none);
    first->setAnswer(answerRecord("0"));
    // The same reuse check for the row that shows my own answer. Its reply form has no U+FFFC in
    // the answer line.
    first->setAnswer(answerRecord("5"));  // the same row given a reply
    EXPECT_FALSE(hasAttachment(*first->titleLabel()));
    EXPECT_EQ(first->titleLabel()->text(), QStringLiteral("Hi，R,Q"));

    auto mine = MineAnswerCell::CellWithTableView(*table);
    EXPECT_EQ(mine->reuseIdentifier(), QStringLiteral("MineAnswerCell"));
    EXPECT_EQ(mine->selectionStyle(), UITableViewCellSelectionStyle::none);
    mine->setAnswer(answerRecord("0", "first"));
    mine->setAnswer(answerRecord("3", "second"));
    EXPECT_EQ(mine->titleLabel()->text(), QStringLiteral("Hi，R,Q"));
    EXPECT_EQ(mine->answerLabel()->text(), QStringLiteral("A @ B：second"));
}

// Each form is measured at two widths, with short and long texts. The title sits at y 5 and the
// answer 5 below it, so a height of title + answer + 15 leaves 5 under the answer.
TEST(AnswerRowsTest, MeasuredHeightIsBothLabelsAndFifteen) {
    // Ninety wide characters plus Latin words make the long case wrap past three title lines at
    // both widths, which the check at the end of the loop requires.
    const QString longText = QString(90, QChar(u'长')) + QStringLiteral(" and some words to wrap over lines");
    for (const CGFloat w : {CGFloat(320), CGFloat(375)}) {
        for (const bool longTexts : {false, true}) {
            SCOPED_TRACE(QStringLiteral("w %1 long %2").arg(w).arg(longTexts).toStdString());
            const QString text = longTexts ? longText : QStringLiteral("短");
            std::vector<std::shared_ptr<AnswerTwoLabelCell>> rows;
            auto main = AnswerToMeCell::create();
            main->setAnswer(answerRecord("0", text, text));
            auto reply = AnswerToMeCell::create();
            reply->setAnswer(answerRecord("9", text, text));
            auto mine = MineAnswerCell::create();
            mine->setAnswer(answerRecord("0", text, text));
            for (const auto& row : {std::static_pointer_cast<AnswerTwoLabelCell>(main),
                                    std::static_pointer_cast<AnswerTwoLabelCell>(reply),
                                    std::static_pointer_cast<AnswerTwoLabelCell>(mine)}) {
                const CGFloat height =
                    UITableViewCellExtension::getHeightWithBounds(*row, CGRect(0, 0, w, 667));
                // The row is given the measured height before layout, so the label frames checked
                // below come from that height and not from the template.
                row->setFrame(CGRect(0, 0, w, height));
                row->layoutIfNeeded();
                const CGRect title = row->titleLabel()->frame();
                const CGRect answer = row->answerLabel()->frame();
                EXPECT_NEAR(height, title.size.height + answer.size.height + 15, 0.5);
                EXPECT_EQ(title.origin.y, 5);
                EXPECT_NEAR(answer.origin.y, title.maxY() + 5, 0.5);
                // The title spans the row width less 10, e.g. 310 at width 320. The answer label
                // gets the same width in the fit checks below.
                EXPECT_EQ(title.size.width, w - 10);
                // Every line fits: the labels need no more than they were given.
                EXPECT_LE(row->titleLabel()->sizeThatFits(CGSize(w - 10, 0)).height, title.size.height + 0.5);
                EXPECT_LE(row->answerLabel()->sizeThatFits(CGSize(w - 10, 0)).height,
                          answer.size.height + 0.5);
                if (longTexts) {
                    EXPECT_GT(title.size.height, 3 * row->titleLabel()->font().lineHeight());
                }
            }
        }
    }
}

// Each form is rendered at scale 2 with long Chinese texts and saved as an image. The image must
// be twice the measured height, within one pixel.
TEST(AnswerRowsTest, RendersBothFormsAndMyAnswerWithLongTexts) {
    const QString question =
        QStringLiteral("如果让你放一天假，你会去哪里？最好说得详细一点，比如吃什么、玩什么、和谁一起去");
    const QString answer =
        QStringLiteral("当然是去山顶看日出，顺便带上一壶热茶，再叫上几个老朋友一起聊聊天，晚上回来吃火锅。");
    struct Row {
        const char* file;
        std::shared_ptr<AnswerTwoLabelCell> cell;
    };
    auto main = AnswerToMeCell::create();
    main->setAnswer(answerRecord("0", answer, question));
    auto reply = AnswerToMeCell::create();
    reply->setAnswer(answerRecord("7", answer, question));
    auto mine = MineAnswerCell::create();
    mine->setAnswer(answerRecord("0", answer, question));
    for (const Row& row : {Row{"answer-rows/to-me-main.png", main}, Row{"answer-rows/to-me-reply.png", reply},
                           Row{"answer-rows/mine.png", mine}}) {
        const CGFloat height =
            UITableViewCellExtension::getHeightWithBounds(*row.cell, CGRect(0, 0, 375, 667));
        row.cell->setFrame(CGRect(0, 0, 375, height));
        // A white background gives the snapshot a plain backdrop. White fails the red test below,
        // since its green is far above 120.
        row.cell->setBackgroundColor(UIColor::whiteColor());
        const QImage image = view_snapshot::render(*row.cell, 2);
        saveTestImage(image, row.file);
        EXPECT_NEAR(image.height(), height * 2, 1);
    }
    // The marker is drawn whole: its red shows inside the row of each form.
    auto countRed = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (p.red() > 200 && p.green() < 120 && p.blue() < 120) ++n;
            }
        return n;
    };
    EXPECT_GT(countRed(view_snapshot::render(*main, 2)), 100);
    EXPECT_GT(countRed(view_snapshot::render(*reply, 2)), 100);
    EXPECT_EQ(countRed(view_snapshot::render(*mine, 2)), 0);
}

}  // namespace
