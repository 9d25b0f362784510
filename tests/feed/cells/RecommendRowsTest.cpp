/*
 * Tests the recommend feed rows: the question row and answer row built in code, and the role row
 * loaded from a nib. rrItem builds one question record with a nested answer whose ids and counts
 * follow the active type, so each kind's state line, read mark and praise can be set up from a
 * single number. rrFit sizes a cell to its fitting height at a width and lays it out, so that the
 * frames of its subviews can be checked; rrPixel turns point positions into pixels of a rendered
 * image. The fixture installs the shell stores and registers the feed types before each test and
 * resets Settings after it.
 */
#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RoleModel.h"
#include "feed/FeedRegistration.h"
#include "feed/cells/RecommendRoleCell.h"
#include "feed/cells/RecommentAnswerCell.h"
#include "feed/cells/RecommentQuestionCell.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/XiliCacheModel.h"
#include "tests/feed/FeedTestSupport.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using namespace feed_test;

namespace {

// The ids depend on the kind, "q1" or "a5" for instance, so read marks and praise records set by
// id reach only the intended case.
std::shared_ptr<RecommentQuestionModel> rrItem(quint64 activeType,
                                               const QString& text = QStringLiteral("短问题")) {
    auto item = std::make_shared<RecommentQuestionModel>();
    item->id = QStringLiteral("q%1").arg(activeType);
    item->title = QStringLiteral("路飞");
    item->question = text;
    item->userName = QStringLiteral("小明");
    item->activeType = activeType;
    item->photo_url = QStringLiteral("http://img.test/q.png");
    auto answer = std::make_shared<RecommentAnswerModel>();
    answer->id = QStringLiteral("a%1").arg(activeType);
    answer->answer = text;
    answer->hf_user_name = QStringLiteral("路飞");
    answer->user_name = QStringLiteral("小红");
    answer->xiliUserName = QStringLiteral("小刚");
    // The answer's count of 25 is what the kind 6 state line shows.
    answer->xili_num = 25;
    item->answerObj = answer;
    return item;
}

template <class Cell>
CGFloat rrFit(Cell& cell, CGFloat width = 375) {
    // Takes the height from fittingSizeAtWidth and then applies it as the frame, so subviews have
    // real frames when the tests read them.
    const CGFloat h = cell.fittingSizeAtWidth(width).height;
    cell.setFrame(CGRect(0, 0, width, h));
    cell.layoutIfNeeded();
    return h;
}

QColor rrPixel(const QImage& image, CGFloat x, CGFloat y) {
    const qreal s = image.devicePixelRatio();
    return image.pixelColor(int(x * s), int(y * s));
}

class RecommendRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        installShellStores();
        registerFeedTypes();
    }
    // The screen size is not restored here, so the test that resizes the screen puts it back
    // itself.
    void TearDown() override { Settings::reset(); }

    TestSandbox sandbox;
    VirtualTime time;
    FakeImages images;
};

}  // namespace

TEST_F(RecommendRowsTest, StateLinesAndLineCountsByKind) {
    const struct {
        quint64 kind;
        QString state;
        int lines;  // question rows only
    } cases[] = {
        {1, QStringLiteral("小明の脑洞"), 2},     {2, QString(), 1},
        {3, QStringLiteral("小红の脑洞"), 0},     {4, QString(), 0},
        {5, QStringLiteral("小刚给了一个赞"), 0}, {6, QStringLiteral("25个赞达成!"), 0},
    };
    auto question = RecommentQuestionCell::create();
    auto answer = RecommentAnswerCell::create();
    // One row of each kind, refilled: a reused row never keeps an old line.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            auto item = rrItem(c.kind);
            EXPECT_EQ(RecommentQuestionCell::stateText(*item), c.state) << c.kind;
            if (c.lines) {
                question->setRecommentQuestionModel(item);
                EXPECT_EQ(question->stateLabel()->text(), c.state);
                EXPECT_EQ(question->contentLabel()->numberOfLines(), c.lines);
                // The title greets the role with a full-width comma after it; the answer row
                // instead puts the question into the same greeting.
                EXPECT_EQ(question->titleLabel()->text(), QStringLiteral("Hi，路飞，"));
            } else {
                answer->setRecommentQuestionModel(item);
                EXPECT_EQ(answer->stateLabel()->text(), c.state);
                EXPECT_EQ(answer->questionLabel()->text(), QStringLiteral("Hi，路飞，短问题"));
            }
        }
    }
}

TEST_F(RecommendRowsTest, QuestionRowIs107UnlessTextsNeedMoreAnswerRowEnds37UnderItsText) {
    const QString longText = QString(QStringLiteral("很长的问题")).repeated(20);
    for (CGFloat width : {320.0, 375.0}) {
        UIScreen::mainScreen().setSize(CGSize(width, 667));
        auto row = RecommentQuestionCell::create();
        row->setRecommentQuestionModel(rrItem(1));
        // A short question gives a 107-point row at both widths.
        EXPECT_NEAR(rrFit(*row, width), 107, 0.01) << width;
        // Long texts are cut to their lines (title 1, text 2), which fit
        // beside the picture: the row stays 107 and the text above the state.
        auto tall = rrItem(1, longText);
        tall->title = longText;
        row->setRecommentQuestionModel(tall);
        EXPECT_NEAR(rrFit(*row, width), 107, 0.01) << width;
        // The text must end at least 5 points above the state line.
        EXPECT_LE(row->contentLabel()->frame().maxY(), row->stateLabel()->frame().minY() - 5 + 0.01);
        EXPECT_GT(row->contentLabel()->frame().height(), 30);  // two lines

        auto answer = RecommentAnswerCell::create();
        for (const QString& text : {QStringLiteral("短回答"), longText}) {
            answer->setRecommentQuestionModel(rrItem(3, text));
            const CGFloat h = rrFit(*answer, width);
            // Whether the answer is short or long, the row always ends 37 points below the answer
            // label, so the answer row grows with its text.
            EXPECT_NEAR(h - answer->answerLabel()->frame().maxY(), 37, 0.01) << width;
            EXPECT_EQ(answer->praiseButton()->frame().size, CGSize(40, 40));
        }
    }
    // Puts the main screen back, since this fixture's TearDown does not.
    UIScreen::mainScreen().resetToDefault();
}

TEST_F(RecommendRowsTest, RoleRowCountsAndTypeButton) {
    auto loaded = UINib::loadNibNamed(RecommendRoleCell::nibName());
    // The role cell's nib must hold exactly one top-level object, and that object must be a
    // RecommendRoleCell.
    ASSERT_EQ(loaded.size(), 1u);
    auto row = std::dynamic_pointer_cast<RecommendRoleCell>(loaded.front());
    ASSERT_NE(row, nullptr);
    const struct {
        qint64 roleCount, questionCount;
        QString types;
        QString topics;
    } cases[] = {
        {5, 12, QStringLiteral("动漫"), QStringLiteral("5个话题")},
        {0, 12, QString(), QStringLiteral("12个话题")},
    };
    for (const auto& c : cases) {
        auto role = std::make_shared<RoleModel>();
        role->id = QStringLiteral("r1");
        role->setRolename(QStringLiteral("路飞"));
        role->roleCount = c.roleCount;
        role->questionCount = c.questionCount;
        role->attentionCount = 345;
        role->role_type_names = c.types;
        row->setRole(role);
        row->setFrame(CGRect(0, 0, 375, RecommendRoleCell::kRowHeight));
        row->layoutIfNeeded();
        EXPECT_EQ(row->questionCountLabel()->text(), c.topics);
        EXPECT_EQ(row->fansCountLabel()->text(), QStringLiteral("345个粉丝"));
        // The type button is hidden exactly when the role has no type names.
        EXPECT_EQ(row->categoryButton()->isHidden(), c.types.isEmpty());
        // The number red, the rest light grey.
        const auto& text = *row->questionCountLabel()->attributedText();
        // Attribute checks at the first and last index show the number in red and the word after
        // it in light grey.
        EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, std::optional<UIColor>(UIColor::redColor()));
        EXPECT_EQ(text.attributesAtIndex(text.length() - 1).foregroundColor,
                  std::optional<UIColor>(UIColor::lightGrayColor()));
    }
    int follows = 0;
    row->setAttentionBlock([&](RecommendRoleCell&) { ++follows; });
    // Calling the click handler directly runs the block once without simulating a touch.
    row->attentionButtonClick();
    EXPECT_EQ(follows, 1);
    row->setBackgroundColor(UIColor::whiteColor());
    saveTestImage(view_snapshot::render(*row, 2), QStringLiteral("recommend-role-row.png"));
}

// A reused role row filled with a role without a picture or a type: the
// last role's picture (even one that lands late) and type do not stay.
TEST_F(RecommendRowsTest, AReusedRoleRowKeepsNothingOfTheLastRole) {
    auto row = std::dynamic_pointer_cast<RecommendRoleCell>(
        UINib::loadNibNamed(RecommendRoleCell::nibName()).front());
    ASSERT_NE(row, nullptr);
    auto first = std::make_shared<RoleModel>();
    first->setRolename(QStringLiteral("路飞"));
    first->setPhotourl(QStringLiteral("http://img.test/luffy.png"));
    first->role_type_names = QStringLiteral("动漫");
    row->setRole(first);
    auto second = std::make_shared<RoleModel>();
    second->setRolename(QStringLiteral("索隆"));
    // The second role is set before the first role's picture arrives, so the late reply must not
    // overwrite what the row now shows.
    row->setRole(second);
    // The fake source answers the first role's request only after the row has moved on.
    images.source->respond(first->photourl(), pngBytes(Qt::blue));
    VirtualTime::runUntilIdle();
    EXPECT_EQ(row->roleNameLabel()->text(), QStringLiteral("索隆"));
    EXPECT_TRUE(row->categoryButton()->isHidden());
    const QImage shown = row->roleHeaderImageView()->image().cgImage();
    ASSERT_FALSE(shown.isNull()) << "the placeholder";
    // The centre pixel of the image shown must not be the blue the late reply carried.
    EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::blue));
}

TEST_F(RecommendRowsTest, RowsRenderReadUnreadAndPraised) {
    HomeCacheTool::setReadWithId(QStringLiteral("q1"));
    HomeCacheTool::setReadWithId(QStringLiteral("q3"));
    // Marks answer a5 as praised with a count of 3; only the kind 5 case expects its praise button
    // selected.
    HomeCacheTool::saveXili(XiliCacheModel::initWithId(QStringLiteral("a5"), true, Number(qint64(3))));
    const struct {
        const char* file;
        quint64 kind;
        bool read;
        bool praised;
    } cases[] = {
        {"recommend-question-read.png", 1, true, false},  {"recommend-question-unread.png", 2, false, false},
        {"recommend-answer-read.png", 3, true, false},    {"recommend-answer-unread.png", 4, false, false},
        {"recommend-answer-praised.png", 5, false, true},
    };
    for (const auto& c : cases) {
        auto item = rrItem(c.kind, QStringLiteral("如果能和一个角色交换一天人生，你选谁？"));
        std::shared_ptr<UITableViewCell> row;
        UILabel* text = nullptr;
        // Kinds 1 and 2 use the question row, whose text label is contentLabel; the other kinds
        // use the answer row and check its questionLabel.
        if (c.kind <= 2) {
            auto q = RecommentQuestionCell::create();
            q->setRecommentQuestionModel(item);
            text = q->contentLabel();
            row = q;
        } else {
            auto a = RecommentAnswerCell::create();
            a->setRecommentQuestionModel(item);
            EXPECT_EQ(a->praiseButton()->isSelected(), c.praised) << c.file;
            text = a->questionLabel();
            row = a;
        }
        // Read rows use the pale text colour, unread rows the unread title colour.
        EXPECT_EQ(text->textColor(), c.read ? palette::paleText() : palette::unreadTitle()) << c.file;
        rrFit(*row);
        row->setBackgroundColor(UIColor::whiteColor());
        const QImage image = view_snapshot::render(*row, 2);
        saveTestImage(image, QString::fromLatin1(c.file));
        // Text ink in the row's colour somewhere on the text's line.
        const QColor ink = text->textColor().toQColor();
        const CGRect r = text->frame();
        bool found = false;
        // Half-point steps at scale 2 visit every pixel of the label's frame until one of them
        // matches the text colour.
        for (CGFloat x = r.minX(); x < r.maxX() && !found; x += 0.5)
            for (CGFloat y = r.minY(); y < r.maxY() && !found; y += 0.5) found = rrPixel(image, x, y) == ink;
        EXPECT_TRUE(found) << c.file;
    }
}

// A tall picture, fetched or already cached, fills the row's 124 x 85 frame
// and leaves the row at 107: the frame is the row's, not the image's.
TEST_F(RecommendRowsTest, ATallPictureKeepsThePictureFrameAndTheRowHeight) {
    // Preloads a 248 × 400 reply, so the first row fetches it and the second row gets it from the
    // cache.
    images.source->setReply(QStringLiteral("http://img.test/q.png"), pngBytes(Qt::darkGreen, 248, 400));
    for (const char* how : {"fetched", "cached"}) {
        auto row = RecommentQuestionCell::create();
        row->setRecommentQuestionModel(rrItem(1));
        VirtualTime::runUntilIdle();
        ASSERT_FALSE(row->figureImageView()->image().isNull()) << how;
        EXPECT_NEAR(rrFit(*row), 107, 0.01) << how;
        // The picture keeps a 124 × 85 frame whatever the image's own shape.
        EXPECT_EQ(row->figureImageView()->frame().size, CGSize(124, 85)) << how;
        row->setBackgroundColor(UIColor::whiteColor());
        const QImage image = view_snapshot::render(*row, 2);
        saveTestImage(image,
                      QStringLiteral("recomment-question-tall-picture-%1.png").arg(QString::fromLatin1(how)));
        // 214 pixels is the 107-point row at scale 2, so the tall image does not stretch the row.
        EXPECT_EQ(image.height(), 214) << how;
    }
    // Only one fetch reaches the source; the second pass is served from the cache.
    EXPECT_EQ(images.source->fetchCount(QStringLiteral("http://img.test/q.png")), 1)
        << "the second from the cache";
}
