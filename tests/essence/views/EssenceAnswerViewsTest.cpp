/*
 * Exercises the essence answer views away from any table: the main-answer header, the reply cell
 * and the question header. Tests build records with mainAnswer, reply and question, set them on
 * fresh or reused views, and check frames, the heights written back into records, texts, colours
 * and taps on check buttons and the load-more strip. Read state is shared through HomeCacheTool,
 * and avatar choice through Random::shared(). Photo tests serve images from a LoopbackServer and
 * poll with waitUntil while pumping events and virtual time. The last tests render snapshots and
 * count pixels of palette colours to show that measured boxes match what is drawn.
 */
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "essence/cells/EssenceSecondaryAnswerCell.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "essence/views/EssenceTableHeaderView.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/LayerRasterization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/essence/EssenceTestKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/LoadMoreView.h"
#include "widgets/Palette.h"
#include "widgets/helpers/StringExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// An empty subclass that only names the suite; all setup and helpers come from EssenceScreen.
class EssenceAnswerViewsTest : public EssenceScreen {};

// Measures a name wrapped at 100 points in the 15-point system font with spacing 0. The
// header-height formulas below are built on this figure.
CGFloat nameHeightAt100(const QString& name) {
    return StringExtension::ContentSize(name, CGSize(100, 1e9), UIFont::systemFontOfSize(15), 0).height;
}

// Chinese, English words and digits, long enough to wrap to several lines at every width the tests
// use.
const QString kLongAnswer = QStringLiteral(
    "这是一条很长的回答,用来看看文字在不同的宽度下会折成几行;它会一直说下去,直到把整段话都说完为止,"
    "再加上一些 English words that wrap 以及数字 1234567890。");

}  // namespace

// ---- Main-answer header

TEST_F(EssenceAnswerViewsTest, MainHeaderHeightsFollowTheScreenAndTheType) {
    struct Case {
        CGFloat screen;
        quint64 type;
    };
    // Each pair of screen width and option type. The header is made 10 points narrower than the
    // screen, yet its content view is checked against the full screen width.
    for (const Case c : {Case{375, 0}, Case{375, 1}, Case{320, 0}, Case{320, 1}}) {
        SCOPED_TRACE(QStringLiteral("screen %1 type %2").arg(c.screen).arg(c.type).toStdString());
        UIScreen::mainScreen().setSize(CGSize(c.screen, 667));
        auto header = EssenceMainAnswerHeaderView::createPlain(CGRect(0, 0, c.screen - 10, 0));
        header->setOptionType(c.type);

        // An empty answer: name, gap, margin.
        header->setMainAnswer(mainAnswer("m1", QStringLiteral("小明"), QString()));
        // An empty answer gives a height of 8 + name height + 10 + 5. A name measuring 18 would
        // give 41.
        EXPECT_DOUBLE_EQ(header->frame().size.height, 8 + nameHeightAt100(QStringLiteral("小明")) + 10 + 5);
        // The content starts at the avatar's right edge and spans the screen.
        EXPECT_EQ(header->rigthContentView()->frame(),
                  CGRect(56, 0, c.screen - 56, header->frame().size.height));
        // The avatar is a fixed 46-point square at (10, 10) in every case.
        EXPECT_EQ(header->leftHeaderView()->frame(), CGRect(10, 10, 46, 46));
        EXPECT_DOUBLE_EQ(header->bottomLineView()->frame().maxY(), header->frame().size.height);
        const CGFloat shortName = header->frame().size.height;

        // A long name is measured at 100 pt in the answer's font: taller.
        header->setMainAnswer(
            mainAnswer("m2", QStringLiteral("一个名字特别特别长的超级无敌路人甲乙丙丁"), QString()));
        EXPECT_GT(header->frame().size.height, shortName);
        EXPECT_EQ(header->nameLabel()->numberOfLines(), 1);

        // The answer's box: the right view less margins and the check box.
        header->setMainAnswer(mainAnswer("m3", QStringLiteral("小明"), kLongAnswer));
        // t is the check box side: 40 in type 1, 0 otherwise. At 375 with type 1 the answer width
        // must be at most 375−56−8−40−10 = 261 and more than 241.
        const CGFloat t = c.type == 1 ? 40 : 0;
        EXPECT_LE(header->answerLabel()->frame().size.width, c.screen - 56 - 8 - t - 10);
        EXPECT_GT(header->answerLabel()->frame().size.width, c.screen - 56 - 8 - t - 10 - 20);
        // The header grows to the answer label's bottom plus 5.
        EXPECT_DOUBLE_EQ(header->frame().size.height, header->answerLabel()->frame().maxY() + 5);
        EXPECT_EQ(header->checkButton()->frame().size, CGSize(t, t));
        // The box's right edge is 5 inside the content width, for example 375−56−5 = 314.
        EXPECT_DOUBLE_EQ(header->checkButton()->frame().maxX(), c.screen - 56 - 5);
    }
    // Selection mode is 40 pt narrower, so the same long answer is taller.
    UIScreen::mainScreen().setSize(CGSize(320, 667));
    // Both headers share one width and one answer, so only the option type differs.
    auto plain = EssenceMainAnswerHeaderView::createPlain(CGRect(0, 0, 310, 0));
    auto checking = EssenceMainAnswerHeaderView::createPlain(CGRect(0, 0, 310, 0));
    checking->setOptionType(1);
    plain->setMainAnswer(mainAnswer("m", QStringLiteral("小明"), kLongAnswer));
    checking->setMainAnswer(mainAnswer("m", QStringLiteral("小明"), kLongAnswer));
    EXPECT_GT(checking->frame().size.height, plain->frame().size.height);
}

TEST_F(EssenceAnswerViewsTest, ReusedViewsReplaceEveryTextAndHeightAndPickASeededAvatar) {
    auto header = EssenceMainAnswerHeaderView::createPlain(CGRect(0, 0, 365, 0));
    // The shared source and a local predictor get the same seed. Each avatar tag is then the next
    // draw below 22, taken once per setMainAnswer.
    Random::shared().seed(42);
    Random predict(42);
    const QString firstTag = QString::number(predict.uniform(22));
    auto first = mainAnswer("m1", QStringLiteral("一号"), kLongAnswer);
    // The first record is checked, so the second one, unchecked, shows that a reused header clears
    // the tick.
    first->checked = true;
    header->setMainAnswer(first);
    EXPECT_EQ(header->leftHeaderView()->image().cgImage(),
              UIImage::imageNamed(UserAccountTool::getHeadImageNameWithTag(firstTag)).cgImage());
    EXPECT_TRUE(header->checkButton()->isSelected());
    const CGFloat longHeight = header->frame().size.height;

    // Drawn before the second set, matching the one draw that set makes.
    const QString secondTag = QString::number(predict.uniform(22));
    header->setMainAnswer(mainAnswer("m2", QStringLiteral("二号"), QStringLiteral("短的")));
    EXPECT_EQ(header->nameLabel()->text(), "二号");
    EXPECT_EQ(header->answerLabel()->text(), "短的");
    EXPECT_FALSE(header->checkButton()->isSelected());
    EXPECT_LT(header->frame().size.height, longHeight);
    EXPECT_EQ(header->leftHeaderView()->image().cgImage(),
              UIImage::imageNamed(UserAccountTool::getHeadImageNameWithTag(secondTag)).cgImage());

    // One cell is reused for a long reply with a strip and then a short reply without one. Every
    // label and the strip must follow the newer record.
    auto cell = EssenceSecondaryAnswerCell::create();
    cell->setFrame(CGRect(0, 0, 365, 44));
    auto longReply = reply("s1", QStringLiteral("甲"), QStringLiteral("乙"), kLongAnswer);
    longReply->showLoadMore = true;
    longReply->showLoadMoreText = QStringLiteral("还有3条");
    cell->setSecondaryAnswer(longReply);
    const CGFloat longRow = longReply->viewHeight;
    auto shortReply = reply("s2", QStringLiteral("丙"), QStringLiteral("丁"), QStringLiteral("好"));
    cell->setSecondaryAnswer(shortReply);
    EXPECT_EQ(cell->nameLabel()->text(), "丙");
    EXPECT_EQ(cell->hfNameLabel()->text(), "@丁");
    EXPECT_EQ(cell->answerLabel()->text(), "好");
    EXPECT_TRUE(cell->loadMoreView()->isHidden());
    EXPECT_LT(shortReply->viewHeight, longRow);
    EXPECT_DOUBLE_EQ(longReply->viewHeight, longRow);  // the earlier record keeps its own
}

TEST_F(EssenceAnswerViewsTest, HeaderFromTheTableTakesItsTypeOnceAndTicksThroughItsBlock) {
    auto table = UITableView::create(CGRect(0, 0, 365, 600), UITableViewStyle::grouped);
    // 1 is the option type passed through the table factory. The assert after it shows the header
    // keeps it.
    auto made = EssenceMainAnswerHeaderView::headerWithTableView(*table, 1);
    EXPECT_EQ(made->reuseIdentifier(), "MainAnswerID");
    EXPECT_EQ(made->optionType(), 1u);
    EXPECT_EQ(made->contentView()->backgroundColor(), UIColor::whiteColor());

    auto row = EssenceSecondaryAnswerCell::cellWithTableView(*table, 1);
    EXPECT_EQ(row->reuseIdentifier(), "SecondaryAnswerCellID");
    EXPECT_EQ(row->optionType(), 1u);
    EXPECT_EQ(row->selectionStyle(), UITableViewCellSelectionStyle::none);

    // Tapped in a window: each block gets its own view.
    made->setFrame(CGRect(0, 0, 365, 0));
    made->setMainAnswer(mainAnswer("m", QStringLiteral("小明"), QStringLiteral("回答")));
    row->setFrame(CGRect(0, made->frame().maxY(), 365, 44));
    auto r = reply("s", QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("回复"));
    r->showLoadMore = true;
    r->showLoadMoreText = QStringLiteral("查看更多");
    row->setSecondaryAnswer(r);
    row->setFrame(CGRect(0, made->frame().maxY(), 365, r->viewHeight));
    window->addSubview(made);
    window->addSubview(row);
    driver.settle();
    int headerTicks = 0, rowTicks = 0, loads = 0;
    // Each block counts only if given its own view, so a block handing over a different view
    // leaves its count at 0.
    made->checkBlock = [&](EssenceMainAnswerHeaderView& h) { headerTicks += &h == made.get(); };
    row->checkBlock = [&](EssenceSecondaryAnswerCell& c) { rowTicks += &c == row.get(); };
    row->loadMoreBlock = [&](EssenceSecondaryAnswerCell& c) { loads += &c == row.get(); };
    driver.tapView(*made->checkButton());
    driver.tapView(*row->checkButton());
    driver.tapView(*row->loadMoreView());
    EXPECT_EQ(headerTicks, 1);
    EXPECT_EQ(rowTicks, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(row->loadMoreView()->tipLabel()->text(), "查看更多");
}

// ---- Reply row

TEST_F(EssenceAnswerViewsTest, ReplyRowHeightsWithAndWithoutTheStrip) {
    struct Case {
        CGFloat width;
        quint64 type;
        bool strip;
    };
    const std::vector<Case> cases = {{365, 0, false}, {365, 0, true},  {365, 1, false},
                                     {365, 1, true},  {310, 0, false}, {310, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("width %1 type %2 strip %3").arg(c.width).arg(c.type).arg(c.strip).toStdString());
        auto cell = EssenceSecondaryAnswerCell::create();
        cell->setOptionType(c.type);
        cell->setFrame(CGRect(0, 0, c.width, 44));
        auto r = reply("s", QStringLiteral("甲"), QStringLiteral("乙"), kLongAnswer);
        r->showLoadMore = c.strip;
        cell->setSecondaryAnswer(r);

        // Worked: the panel is 63 narrower than the cell, so 365 gives 302 and 310 gives 247.
        const CGFloat panelWidth = c.width - 63;
        const CGFloat t = c.type == 1 ? 40 : 0;
        EXPECT_EQ(cell->rigthContentView()->frame().origin, CGPoint(58, 0));
        EXPECT_DOUBLE_EQ(cell->rigthContentView()->frame().size.width, panelWidth);
        EXPECT_LE(cell->answerLabel()->frame().size.width, panelWidth - 8 - t);
        const CGFloat answerBottom = cell->answerLabel()->frame().maxY();
        // viewHeight is the answer's bottom plus 35 with the strip or plus 5.5 without. An answer
        // ending at 100 gives 135 or 105.5.
        EXPECT_DOUBLE_EQ(r->viewHeight, answerBottom + (c.strip ? 35 : 5.5));
        EXPECT_DOUBLE_EQ(cell->contentView()->frame().size.height, r->viewHeight);
        EXPECT_DOUBLE_EQ(cell->rigthContentView()->frame().size.height, r->viewHeight);
        EXPECT_EQ(cell->loadMoreView()->isHidden(), !c.strip);
        // The strip and the bottom line are never shown together.
        EXPECT_EQ(cell->bottomLineView()->isHidden(), c.strip);
        // The check box sits against the panel's right edge, its top 5 above the name's bottom,
        // with zero size outside type 1.
        EXPECT_EQ(cell->checkButton()->frame(),
                  CGRect(panelWidth - t, cell->nameLabel()->frame().maxY() - 5, t, t));

        // Every set writes the height anew, even over one measured elsewhere.
        r->viewHeight = 999;
        cell->setSecondaryAnswer(r);
        // The height written back equals the one computed on the first set, so the 999 had no
        // effect on it.
        EXPECT_DOUBLE_EQ(r->viewHeight, answerBottom + (c.strip ? 35 : 5.5));
    }
}

TEST_F(EssenceAnswerViewsTest, ReplyNamesAndReadColours) {
    // Marks "s-read" as read in the shared cache before any cell is set. Replies with that id draw
    // their answer in paleText.
    HomeCacheTool::setReadWithId(QStringLiteral("s-read"));
    struct Case {
        QString id;
        QString replyTo;
        UIColor answer;
        QString at;
    };
    // A null and an empty replyTo both show a bare "@". Only the id decides the answer colour.
    const std::vector<Case> cases = {
        {"s-read", QStringLiteral("路飞"), palette::paleText(), QStringLiteral("@路飞")},
        {"s-new", QStringLiteral("路飞"), palette::text(), QStringLiteral("@路飞")},
        {"s-new", QString(), palette::text(), QStringLiteral("@")},
        {"s-read", QStringLiteral(""), palette::paleText(), QStringLiteral("@")},
    };
    auto cell = EssenceSecondaryAnswerCell::create();
    cell->setFrame(CGRect(0, 0, 365, 44));
    // A fresh label supplies the default colour and font, which the "@" label must keep.
    auto defaults = UILabel::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        cell->setSecondaryAnswer(reply(c.id, QStringLiteral("娜美"), c.replyTo, QStringLiteral("回复")));
        EXPECT_EQ(cell->answerLabel()->textColor(), c.answer);
        EXPECT_EQ(cell->nameLabel()->textColor(), palette::mention());
        EXPECT_EQ(cell->hfNameLabel()->textColor(), defaults->textColor());
        EXPECT_EQ(cell->hfNameLabel()->font(), defaults->font());
        EXPECT_EQ(cell->hfNameLabel()->text(), c.at);
        // The "@" label starts 5 points right of the name and is never zero width.
        EXPECT_DOUBLE_EQ(cell->hfNameLabel()->frame().minX(), cell->nameLabel()->frame().maxX() + 5);
        EXPECT_GT(cell->hfNameLabel()->frame().size.width, 0);
    }
}

// A mention is stored "@(name)"; the picker, the preview and the picture read
// "@name" in the mention colour, as the question page does.
TEST_F(EssenceAnswerViewsTest, MentionsReadAsOnTheQuestionPage) {
    struct Case {
        QString stored;
        QString shown;
        qsizetype mentionAt;  // an index inside the coloured mention
    };
    // Covers a mention in the middle, one at the start, text with none, and an unclosed "@(" that
    // is shown unchanged. −1 skips the colour check.
    const Case cases[] = {
        {QStringLiteral("谢谢@(云裳公主)的回答"), QStringLiteral("谢谢 @云裳公主 的回答"), 4},
        {QStringLiteral("@(云裳公主)你好"), QStringLiteral("@云裳公主 你好"), 1},
        {QStringLiteral("没有提到谁"), QStringLiteral("没有提到谁"), -1},
        {QStringLiteral("没关上@(云裳"), QStringLiteral("没关上@(云裳"), -1},
    };
    auto header = EssenceMainAnswerHeaderView::createPlain(CGRect(0, 0, 365, 0));
    auto cell = EssenceSecondaryAnswerCell::create();
    cell->setFrame(CGRect(0, 0, 365, 44));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        header->setMainAnswer(mainAnswer("m", QStringLiteral("一号"), c.stored));
        cell->setSecondaryAnswer(reply("s", QStringLiteral("甲"), QStringLiteral("乙"), c.stored));
        for (UILabel* label : {header->answerLabel(), cell->answerLabel()}) {
            EXPECT_EQ(label->text(), c.shown);
            // Without a mention only the plain text is compared; attributed text is not required.
            if (c.mentionAt < 0) continue;
            ASSERT_TRUE(label->attributedText().has_value());
            EXPECT_EQ(label->attributedText()->attributesAtIndex(c.mentionAt).foregroundColor,
                      palette::mention());
        }
        // Measured as drawn: one line of text for these short answers.
        EXPECT_LT(cell->answerLabel()->frame().size.height, 25);
    }
}

// ---- Measuring equals drawing

TEST_F(EssenceAnswerViewsTest, MeasuredBoxesHoldEveryDrawnLine) {
    // Chinese wrapping, one very long word, a run of emoji, explicit and empty line breaks, mixed
    // scripts, and a single character.
    const QStringList texts = {
        QStringLiteral("中文段落:这是一段比较长的中文文字,用来检查测量出的高度和实际画出来的行数是否完全一致,"
                       "不多也不少。"),
        QStringLiteral(
            "Pneumonoultramicroscopicsilicovolcanoconi and then a few more words after the long one"),
        // clang-format off
        QStringLiteral("😀😁😂🤣😃😄😅😆😉😊😋😎😍😘🥰😗😙😚🙂🤗🤩🤔🤨😐😑😶🙄😏😣😥😮🤐"),
        // clang-format on
        QStringLiteral("第一行\n第二行\n\n第四行在空行之后"),
        QStringLiteral("混合 mixed 文字 with emoji 🎉 and a break\nat the end"),
        QStringLiteral("短"),
    };
    const UIFont font = UIFont::systemFontOfSize(15);
    for (const CGFloat width : {CGFloat(271), CGFloat(200), CGFloat(150)}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(QStringLiteral("%1 @ %2").arg(text.left(8)).arg(width).toStdString());
            const CGSize measured = StringExtension::ContentSize(text, CGSize(width, 1e9), font, 0);
            // Measuring twice gives the same size, so the measure keeps no state between calls.
            EXPECT_EQ(StringExtension::ContentSize(text, CGSize(width, 1e9), font, 0), measured);

            // The label's box is exactly the measured size.
            auto label = UILabel::create(CGRect(0, 0, measured.width, measured.height));
            label->setFont(font);
            label->setNumberOfLines(0);
            label->setTextColor(UIColor::blackColor());
            label->setText(text);
            // Laid out again in its own box, the text wraps the same way.
            EXPECT_EQ(label->sizeThatFits(CGSize(measured.width, 0)), measured);

            // Drawn into a canvas with room below: every line inside the box.
            auto canvas = UIView::create(CGRect(0, 0, width + 20, measured.height + 40));
            canvas->setBackgroundColor(UIColor::whiteColor());
            canvas->addSubview(label);
            const QImage image = view_snapshot::render(*canvas, 2);
            // The height of one character is taken as one line's height, which bounds the band of
            // the last line below.
            const CGFloat lineHeight =
                StringExtension::ContentSize(QStringLiteral("短"), CGSize(width, 1e9), font, 0).height;
            // No ink in the 39 points under the box and some ink in its last line's band: the box
            // neither cuts off a line nor leaves an empty one.
            EXPECT_EQ(widget_pixels::ink(image, CGRect(0, measured.height + 1, width + 20, 39)), 0);
            EXPECT_GT(widget_pixels::ink(
                          image, CGRect(0, measured.height - lineHeight, measured.width + 1, lineHeight)),
                      0);
        }
    }
}

// ---- Question header

TEST_F(EssenceAnswerViewsTest, QuestionHeaderAnchorsItsTextsToTheBottom) {
    auto header = EssenceTableHeaderView::create(CGRect(0, 0, 365, 191));
    // Both labels start with the loading text, and the title has an empty frame until a question
    // is set.
    EXPECT_EQ(header->titleLabel()->text(), "加载中。。。");
    EXPECT_EQ(header->questionLabel()->text(), "加载中。。。");
    EXPECT_EQ(header->titleLabel()->frame(), CGRect());
    // The background image view's layer is rasterized from creation.
    EXPECT_TRUE(LayerRasterization::shouldRasterize(*header->backgroundImageView()->layer()));

    struct Case {
        const char* what;
        QString content;
    };
    // The first line is long enough to wrap, so six lines of text take more than six lines of
    // height. Ten lines go further.
    const QString sixLines = QStringLiteral("第一行很长很长很长很长很长很长很长\n二\n三\n四\n五\n六");
    const QString tenLines = sixLines + QStringLiteral("\n七\n八\n九\n十");
    std::vector<CGFloat> titleTops;
    for (const Case& c : {Case{"one line", QStringLiteral("你最喜欢哪个伙伴?")}, Case{"six lines", sixLines},
                          Case{"ten lines", tenLines}}) {
        SCOPED_TRACE(c.what);
        header->setQuestion(question(QStringLiteral("路飞"), c.content, QString()));
        EXPECT_EQ(header->titleLabel()->text(), "Hi,路飞");
        EXPECT_EQ(header->questionLabel()->text(), c.content);
        const CGRect q = header->questionLabel()->frame();
        const CGRect t = header->titleLabel()->frame();
        const CGRect g = header->graduallyViewbackgroundView()->frame();
        // The question ends 10 above the bottom (181), the title ends 5 above the question, and
        // the gradient starts 10 above the title. A title top of 120 gives the gradient (0, 110,
        // 365, 81).
        EXPECT_DOUBLE_EQ(q.maxY(), 191 - 10);
        EXPECT_DOUBLE_EQ(q.minX(), 10);
        EXPECT_LE(q.size.width, 365 - 20);
        EXPECT_DOUBLE_EQ(t.maxY(), q.minY() - 5);
        EXPECT_EQ(g, CGRect(0, t.minY() - 10, 365, 191 - t.minY() + 10));
        EXPECT_EQ(header->backgroundImageView()->frame(), CGRect(0, 0, 365, 191));
        EXPECT_EQ(header->frame(), CGRect(0, 0, 365, 191));
        titleTops.push_back(t.minY());
    }
    // Longer questions grow upward, past the top edge in the end.
    EXPECT_LT(titleTops[1], titleTops[0] - 80);
    EXPECT_LT(titleTops[2], 0);
    // A null question keeps the "Hi," greeting with no name.
    header->setQuestion(nullptr);
    EXPECT_EQ(header->titleLabel()->text(), "Hi,");
}

TEST_F(EssenceAnswerViewsTest, QuestionHeaderPhotoReplacesThePlaceholderAndA404LeavesIt) {
    LoopbackServer server;
    server.setReply("photo.png", pngReply(essencePhoto()));
    auto header = EssenceTableHeaderView::create(CGRect(0, 0, 365, 191));
    // The placeholder image is captured before any load begins.
    const QImage placeholder = header->backgroundImageView()->image().cgImage();

    // The server has no reply for missing.png. The wait ends once the server is idle and the
    // loader has nothing pending, and the placeholder must then still be shown.
    header->setQuestion(question(QStringLiteral("路飞"), QStringLiteral("问题"), server.url("missing.png")));
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return server.allHandled() && ImageLoader::shared()->pendingLoadCount() == 0;
    }));
    pumpEssence();
    EXPECT_EQ(header->backgroundImageView()->image().cgImage(), placeholder);

    // A real photo replaces the placeholder, found by the decoded size matching.
    header->setQuestion(question(QStringLiteral("路飞"), QStringLiteral("问题"), server.url("photo.png")));
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return header->backgroundImageView()->image().cgImage().size() == essencePhoto().size();
    }));
    // From the memory cache now: a picture put there right after the set (as
    // the composer does) is replaced by the hop back to main.
    header->setQuestion(header->question());
    // An image set right after setQuestion is replaced once pumpEssence runs the main queue. The
    // cached photo's size wins over the 4×4.
    header->backgroundImageView()->setImage(UIImage(QImage(4, 4, QImage::Format_ARGB32)));
    pumpEssence();
    EXPECT_TRUE(MainQueue::isMainThread());
    EXPECT_EQ(header->backgroundImageView()->image().cgImage().size(), essencePhoto().size());
}

// ---- Rendered

TEST_F(EssenceAnswerViewsTest, RendersHeaderAnswersAndReplies) {
    LoopbackServer server;
    server.setReply("photo.png", pngReply(essencePhoto()));
    // Marks "s-read" as read so the rows built with that id draw in paleText.
    HomeCacheTool::setReadWithId(QStringLiteral("s-read"));
    auto column = UIView::create(CGRect(0, 0, 375, 1200));
    column->setBackgroundColor(UIColor::whiteColor());

    auto header = EssenceTableHeaderView::create(CGRect(0, 0, 375, 191));
    header->setQuestion(question(QStringLiteral("路飞"),
                                 QStringLiteral("如果你能选一个伙伴陪你去冒险,你会选谁?"),
                                 server.url("photo.png")));
    column->addSubview(header);
    // The render waits until the photo is on the header, so the snapshot includes it.
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return header->backgroundImageView()->image().cgImage().size() == essencePhoto().size();
    }));

    // Rows start at 196, 5 points below the 191-point question header.
    CGFloat y = 196;
    std::vector<std::shared_ptr<UIView>> views;
    // Each header is set at y with zero height, sized by setMainAnswer, then y moves to its
    // bottom.
    auto addHeader = [&](quint64 type, bool checked) {
        auto h = EssenceMainAnswerHeaderView::create(QStringLiteral("MainAnswerID"));
        h->setOptionType(type);
        h->setFrame(CGRect(0, y, 375, 0));
        auto a =
            mainAnswer("m", QStringLiteral("索隆"), QStringLiteral("当然是我,我会一路砍过去,迷路也没关系。"));
        a->checked = checked;
        h->setMainAnswer(a);
        column->addSubview(h);
        y = h->frame().maxY();
        views.push_back(h);
        return h;
    };
    // Each row is sized by its record's viewHeight after the set, and y moves down by that height.
    auto addRow = [&](quint64 type, const QString& id, bool strip, bool checked) {
        auto cell = EssenceSecondaryAnswerCell::create();
        cell->setOptionType(type);
        cell->setFrame(CGRect(0, y, 375, 44));
        auto r = reply(id, QStringLiteral("娜美"), QStringLiteral("索隆"),
                       QStringLiteral("你连路都认不清,还是我来带路吧。"));
        r->showLoadMore = strip;
        r->showLoadMoreText = QStringLiteral("加载更多");
        r->checked = checked;
        cell->setSecondaryAnswer(r);
        cell->setFrame(CGRect(0, y, 375, r->viewHeight));
        column->addSubview(cell);
        y += r->viewHeight;
        views.push_back(cell);
        return cell;
    };
    // Plain mode, then selection mode, each with an unread and a read reply. One row in each mode
    // carries the strip.
    auto plainHeader = addHeader(0, false);
    auto unread = addRow(0, "s-new", false, false);
    auto read = addRow(0, "s-read", true, false);
    auto tickedHeader = addHeader(1, true);
    auto tickedRow = addRow(1, "s-new", false, true);
    auto stripRow = addRow(1, "s-read", true, false);

    const QImage image = view_snapshot::render(*column, 2);
    saveTestImage(image, "essence/answer_views.png");

    // Maps a view's bounds into column coordinates, the space the pixel counts use.
    const auto in = [&](const UIView& v) { return v.convertRectToView(v.bounds(), column.get()); };
    // The photo under the texts, the white title over the gradient.
    EXPECT_GT(widget_pixels::count(image, CGRect(250, 10, 100, 40), essencePhotoColour(), 30), 1000);
    EXPECT_GT(widget_pixels::count(image, in(*header->titleLabel()), UIColor::whiteColor(), 40), 50);
    // Avatars, grey reply panels, the read and unread reply texts.
    EXPECT_GT(widget_pixels::ink(image, in(*plainHeader->answerLabel())), 100);
    EXPECT_GT(widget_pixels::count(image, in(*unread->rigthContentView()), palette::replyCard(), 0), 2000);
    EXPECT_GT(widget_pixels::count(image, in(*unread->answerLabel()), palette::text(), 0), 50);
    // The read reply has no text-colour pixels within tolerance 20, but does have pale ones.
    EXPECT_EQ(widget_pixels::count(image, in(*read->answerLabel()), palette::text(), 20), 0);
    EXPECT_GT(widget_pixels::count(image, in(*read->answerLabel()), palette::paleText(), 0), 50);
    EXPECT_GT(widget_pixels::count(image, in(*read->nameLabel()), palette::mention(), 0), 30);
    // The strip: grey ground, red text.
    EXPECT_GT(widget_pixels::count(image, in(*read->loadMoreView()), palette::loadMoreGround(), 0), 1500);
    EXPECT_GT(widget_pixels::count(image, in(*read->loadMoreView()), palette::accent(), 40), 30);
    // Count and tolerance checks show the strip's text is the accent colour itself, not a nearby
    // palette red.
    EXPECT_EQ(widget_pixels::accentNeighbours(image, in(*read->loadMoreView())), 0);
    // The accent, not its close neighbours of the palette.
    EXPECT_EQ(widget_pixels::count(image, in(*read->loadMoreView()), palette::selectionRed(), 6) +
                  widget_pixels::count(image, in(*read->loadMoreView()), palette::badgeRed(), 6),
              0);
    // Check boxes only in selection mode.
    EXPECT_EQ(plainHeader->checkButton()->frame().size, CGSize(0, 0));
    EXPECT_GT(widget_pixels::ink(image, in(*tickedHeader->checkButton()), 200), 20);
    EXPECT_GT(widget_pixels::ink(image, in(*tickedRow->checkButton()), 200), 20);
    EXPECT_FALSE(stripRow->loadMoreView()->isHidden());
}
