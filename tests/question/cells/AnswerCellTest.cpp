// The answer list rows and the mention rendering every answer text goes through.
#include "question/cells/AnswerCell.h"
#include "question/cells/ReAnswerCell.h"
#include "widgets/MentionRendering.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <QtCore/QBuffer>

#include <set>

namespace {

// The indices of `text` drawn in the mention colour.
std::set<qsizetype> answerRowsColoured(const NSAttributedString& text) {
    // Each UTF-16 index whose foreground is exactly the mention colour is collected. Indices with
    // no colour or another colour are left out, so the set can be compared exactly with
    // answerRowsSpan.
    std::set<qsizetype> out;
    for (qsizetype i = 0; i < text.length(); ++i) {
        const auto c = text.attributesAtIndex(i).foregroundColor;
        if (c && *c == palette::mention()) out.insert(i);
    }
    return out;
}

// Expands ranges into the indices they cover, with end exclusive: {3, 6} gives 3 through 8.
std::set<qsizetype> answerRowsSpan(std::initializer_list<NSRange> ranges) {
    std::set<qsizetype> out;
    for (const NSRange& r : ranges)
        for (qsizetype i = r.location; i < r.end(); ++i) out.insert(i);
    return out;
}

// A main answer (parentid "0") with praise count 12 and a replied-to name. Only the reply row
// shows that name, as "@" followed by it. Tests override single fields as needed.
std::shared_ptr<AnswerModel> answerRowsModel(const QString& id, const QString& userid, const QString& text) {
    auto a = std::make_shared<AnswerModel>();
    a->id = id;
    a->parentid = QStringLiteral("0");
    a->userid = userid;
    a->name = QStringLiteral("孙悟空");
    a->answer = text;
    a->flag = QStringLiteral("3");
    a->xiliNum = Number(12);
    a->hf_user_name = QStringLiteral("猪八戒");
    return a;
}

// Signs in for one scope. A null id leaves nobody signed in, and the destructor always clears the
// current account, so each case starts signed out.
struct AnswerRowsSignIn {
    explicit AnswerRowsSignIn(const QString& userId) {
        if (!userId.isNull())
            AccountContext::setCurrent(std::make_shared<AccountContext::Fixed>(
                userId, QStringLiteral("我"), QStringList{QStringLiteral("9")}));
    }
    ~AnswerRowsSignIn() { AccountContext::setCurrent(nullptr); }
};

}  // namespace

// A mention "@(name)" is shown as "@name" with a space after it, and with a space before it unless
// it starts the text. The coloured span covers those spaces. For example, "ok @(Ann)" becomes "ok
// @Ann ", coloured at indices 3 through 8, space to space.
TEST(MentionRendering, RendersMentionsOnUtf16Units) {
    struct Case {
        QString text, shown;
        std::set<qsizetype> coloured;
    };
    // The emoji case shows that indices count UTF-16 units. " @" + two-unit emoji + "Ann" + " " is
    // 8 units starting at index 3.
    const Case cases[] = {
        {"@(Ann)hi", "@Ann hi", answerRowsSpan({{0, 5}})},
        {"ok @(Ann)", "ok  @Ann ", answerRowsSpan({{3, 6}})},
        {"no mention here", "no mention here", {}},
        {"wait @(Ann", "wait @(Ann", {}},
        // A second opener before any ")" leaves the first one plain.
        {"@(x@(Ann)", "@(x @Ann ", answerRowsSpan({{3, 6}})},
        // A stray ")" of a smiley between two mentions stays as typed.
        {"@(A):)@(B)", "@A :) @B ", answerRowsSpan({{0, 3}, {5, 4}})},
        {"a) b", "a) b", {}},
        // An emoji is two units; the span covers both.
        {QString::fromUtf8("hi @(\xF0\x9F\x98\x80"
                           "Ann) ok"),
         QString::fromUtf8("hi  @\xF0\x9F\x98\x80"
                           "Ann  ok"),
         answerRowsSpan({{3, 8}})},
        {"", "", {}},
    };
    // Each case checks both the displayed string and the exact set of coloured indices.
    for (const Case& c : cases) {
        const NSAttributedString out = MentionRendering::convertAttributedStringWithString(c.text);
        EXPECT_EQ(out.string(), c.shown) << c.text.toStdString();
        EXPECT_EQ(answerRowsColoured(out), c.coloured) << c.text.toStdString();
    }
    // The plain rest keeps the label's colour unless one is given.
    const NSAttributedString plain = MentionRendering::convertAttributedStringWithString("ok @(Ann)");
    // With no base colour, plain text carries no foreground attribute and takes the label's own
    // colour. With one, plain text gets it, and index 4 (the "@" of "ok  @Ann ") still gets the
    // mention colour.
    EXPECT_FALSE(plain.attributesAtIndex(0).foregroundColor.has_value());
    const NSAttributedString grey =
        MentionRendering::convertAttributedStringWithString("ok @(Ann)", palette::paleText());
    EXPECT_EQ(grey.attributesAtIndex(0).foregroundColor, palette::paleText());
    EXPECT_EQ(grey.attributesAtIndex(4).foregroundColor, palette::mention());
}

// TearDown also dismisses any alert left open, so a test that fails mid-dialog does not leave an
// alert for the next test.
class AnswerRowsTest : public WidgetScreen {
protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        ImageLoader::setShared(ImageLoader::create(images));
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        for (const auto& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        WidgetScreen::TearDown();
    }
    // A row shown in the window at width 375, laid out at its fitting height.
    template <class Cell>
    std::shared_ptr<Cell> shown(const std::shared_ptr<AnswerModel>& answer, CGFloat y = 64) {
        // The height is measured at 375 before the frame is set, so the row is laid out at exactly
        // its fitting height, then settled in the window.
        auto cell = Cell::create();
        cell->setAnswer(answer);
        cell->setFrame(CGRect(0, y, 375, cell->fittingHeightAtWidth(375)));
        window->addSubview(cell);
        cell->layoutIfNeeded();
        driver.settle();
        return cell;
    }

    TestSandbox sandbox;
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
};

TEST_F(AnswerRowsTest, DeleteButtonOnlyOnTheSignedInUsersOwnAnswer) {
    struct Case {
        const char* label;
        QString signedIn, author;
        bool deletable;
    };
    // The account made with role "9" stands in for the administrator case, and it still may not
    // delete another's answer. An empty author never matches.
    const Case cases[] = {
        {"own", "7", "7", true},
        {"another's", "7", "8", false},
        {"administrator on another's", "9", "8", false},
        {"signed out", QString(), "7", false},
        {"no author", "7", "", false},
    };
    // The count's right edge for each row kind (0 main, 1 reply) is taken from the first case.
    // Every later case must match it, so hiding the delete button never moves the count.
    CGFloat countRight[2] = {-1, -1};
    for (const Case& c : cases) {
        AnswerRowsSignIn account(c.signedIn);
        auto main = shown<AnswerCell>(answerRowsModel("1", c.author, "回答"));
        auto reply = shown<ReAnswerCell>(answerRowsModel("2", c.author, "回复"), 200);
        int k = 0;
        // Both row kinds are checked through the shared base class; k selects the matching
        // countRight slot.
        for (AnswerBaseCell* cell :
             {static_cast<AnswerBaseCell*>(main.get()), static_cast<AnswerBaseCell*>(reply.get())}) {
            EXPECT_EQ(!cell->deleteButton()->isHidden(), c.deletable) << c.label;
            // A hidden delete button also collapses to width 0, while its right edge stays at the
            // count's left edge.
            EXPECT_DOUBLE_EQ(cell->deleteButton()->frame().size.width, c.deletable ? 20 : 0) << c.label;
            // The button sits left of the count, which keeps its place.
            EXPECT_DOUBLE_EQ(cell->deleteButton()->frame().maxX(), cell->xiliNumLabel()->frame().minX())
                << c.label;
            const CGFloat right = cell->xiliNumLabel()->frame().maxX();
            if (countRight[k] < 0) countRight[k] = right;
            EXPECT_DOUBLE_EQ(right, countRight[k]) << c.label;
            ++k;
        }
        // The rows are removed so the next case's rows, placed at the same y, do not pile up in
        // the window.
        main->removeFromSuperview();
        reply->removeFromSuperview();
    }
}

// The badge takes 25 points when shown and 0 when not. In the reply row, the replied-to name
// starts right after the name plus the badge. In the main row, the badge sits 3 points after the
// name either way.
TEST_F(AnswerRowsTest, BadgeWidthAndTheReplyLineAfterTheName) {
    for (bool badge : {false, true}) {
        auto a = answerRowsModel("2", "8", "回复");
        a->honor_acquire = badge;
        auto reply = shown<ReAnswerCell>(a);
        EXPECT_EQ(reply->honorIcon()->isHidden(), !badge);
        EXPECT_DOUBLE_EQ(reply->honorIcon()->frame().size.width, badge ? 25 : 0);
        EXPECT_DOUBLE_EQ(reply->hfNameLabel()->frame().minX(),
                         reply->nameLabel()->frame().maxX() + (badge ? 25 : 0));
        EXPECT_EQ(reply->hfNameLabel()->text(), QStringLiteral("@猪八戒"));
        auto main = shown<AnswerCell>(a, 300);
        EXPECT_DOUBLE_EQ(main->honorIcon()->frame().minX(), main->nameLabel()->frame().maxX() + 3);
        reply->removeFromSuperview();
        main->removeFromSuperview();
    }
}

TEST_F(AnswerRowsTest, PraiseAndDeleteTaps) {
    AnswerRowsSignIn account("7");
    auto a = answerRowsModel("1", "7", "回答");
    auto cell = shown<AnswerCell>(a);
    int praises = 0, deletes = 0, heads = 0, badges = 0;
    cell->xiliBlock = [&](AnswerBaseCell& row) {
        EXPECT_EQ(&row, cell.get());
        ++praises;
    };
    cell->deleteBlock = [&](AnswerBaseCell&) { ++deletes; };
    cell->hederTapBlock = [&](AnswerBaseCell&) { ++heads; };
    cell->honorTapBlock = [&](AnswerBaseCell&) { ++badges; };

    driver.tapView(*cell->xiliNumButton());
    EXPECT_EQ(praises, 1);
    // The row only reports the praise tap; the button's selection and the count stay as they were
    // until the host updates the answer.
    EXPECT_FALSE(cell->xiliNumButton()->isSelected());  // the host changes it, not the row
    EXPECT_EQ(cell->xiliNumLabel()->text(), QStringLiteral("12"));

    // Once the answer is marked praised, a further tap is not reported. Instead a view with that
    // text appears and is gone after one second.
    a->setXilied(true);
    cell->setAnswer(a);
    driver.tapView(*cell->xiliNumButton());
    EXPECT_EQ(praises, 1);
    EXPECT_TRUE(driver.findView(QStringLiteral("已点赞")));
    driver.advance(1.0);
    EXPECT_FALSE(driver.findView(QStringLiteral("已点赞")));

    driver.tapView(*cell->leftHeaderView());
    EXPECT_EQ(heads, 1);

    // Delete asks first. Cancel reports nothing; confirm reports once and leaves no alert. The
    // half-second advances let each dismissal finish.
    driver.tapView(*cell->deleteButton());
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    auto alert = UIAlertView::visibleAlerts().front();
    EXPECT_EQ(alert->title(), QStringLiteral("要删除这条回复?"));
    EXPECT_TRUE(alert->message().isEmpty());
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("确定"));
    // The alert is saved as an image for inspection only; nothing is compared against it.
    saveTestImage(driver.screenshot(), "answer_delete_alert.png");
    EXPECT_TRUE(driver.tap(QStringLiteral("取消")));
    driver.advance(0.5);
    EXPECT_EQ(deletes, 0);
    driver.tapView(*cell->deleteButton());
    EXPECT_TRUE(driver.tap(QStringLiteral("确定")));
    driver.advance(0.5);
    EXPECT_EQ(deletes, 1);
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());

    // No count: an empty label.
    a->xiliNum = Number();
    cell->setAnswer(a);
    EXPECT_TRUE(cell->xiliNumLabel()->text().isEmpty());
}

TEST_F(AnswerRowsTest, AReusedRowKeepsNothingOfItsLastAnswer) {
    auto cell = shown<AnswerCell>(answerRowsModel("1", "8", "回答"));
    // Read, then unread.
    HomeCacheTool::setReadWithId(QStringLiteral("1"));
    cell->setAnswer(answerRowsModel("1", "8", "回答"));
    EXPECT_EQ(cell->nameLabel()->textColor(), palette::paleText());
    EXPECT_EQ(cell->answerLabel()->textColor(), palette::paleText());
    cell->setAnswer(answerRowsModel("5", "8", "回答"));
    EXPECT_EQ(cell->nameLabel()->textColor(), palette::text());
    EXPECT_EQ(cell->answerLabel()->textColor(), palette::text());

    // A photo still loading, then an answer without one: the built-in avatar
    // stays even when the old picture arrives.
    auto photo = answerRowsModel("6", "8", "回答");
    photo->photourl = QStringLiteral("http://img.test/head.png");
    cell->setAnswer(photo);
    driver.settle();
    EXPECT_EQ(images->pendingUrls(), QStringList{QStringLiteral("http://img.test/head.png")});
    EXPECT_EQ(cell->leftHeaderView()->image(),
              UIImage::imageNamed(QStringLiteral("ic_answer_photo_default")));
    cell->setAnswer(answerRowsModel("7", "8", "回答"));
    // An answer with no photo is expected to show the built-in headicon_3 image.
    const UIImage headicon = UIImage::imageNamed(QStringLiteral("headicon_3"));
    ASSERT_FALSE(headicon.isNull());
    EXPECT_EQ(cell->leftHeaderView()->image(), headicon);
    // An 8 by 8 red PNG is encoded in memory to serve as the stale response for the first answer's
    // photo.
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    images->respond(QStringLiteral("http://img.test/head.png"), png);
    driver.settle();
    EXPECT_EQ(cell->leftHeaderView()->image(), headicon);

    // Badge types 0, 1, then 2 on the same row: the last shows no image.
    struct Badge {
        qint64 type;
        QString image;
    };
    // Types 0, 1 and 2 run on the same row, in that order. The image left from type 1 must be
    // cleared when type 2, which has no image, is set.
    for (const Badge& b : {Badge{0, "honour_large"}, Badge{1, "purple_honour"}, Badge{2, QString()}}) {
        auto a = answerRowsModel("8", "8", "回答");
        a->honor_acquire = true;
        a->honour_type = b.type;
        cell->setAnswer(a);
        const UIImage shownBadge = cell->honorIcon()->backgroundImageForState(UIControlState::normal);
        if (b.image.isNull())
            EXPECT_TRUE(shownBadge.isNull()) << b.type;
        else
            EXPECT_EQ(shownBadge, PictureOrPlaceholder::named(b.image, CGSize(25, 25))) << b.type;
    }
}

TEST_F(AnswerRowsTest, HeightsFollowTheTexts) {
    // lineOf measures one line of the system font at a given size, so the expected heights follow
    // the platform's fonts.
    auto lineOf = [](CGFloat size) {
        auto l = UILabel::create();
        l->setFont(UIFont::systemFontOfSize(size));
        l->setText(QStringLiteral("字"));
        return l->intrinsicContentSize().height;
    };
    const QString five = QStringLiteral("第一行\n第二行\n第三行\n第四行\n第五行");
    for (CGFloat w : {320.0, 375.0}) {
        for (const QString& text : {QStringLiteral("一行"), five}) {
            const int lines = text == five ? 5 : 1;
            auto measure = UILabel::create();
            measure->setFont(UIFont::systemFontOfSize(15));
            measure->setNumberOfLines(0);
            measure->setText(text);
            // The answer label wraps at the row width less 79, which is 296 at 375. Five explicit
            // lines should be about five single lines high.
            const CGFloat answer = measure->sizeThatFits(CGSize(w - 79, 0)).height;
            EXPECT_NEAR(answer, lines * lineOf(15), 0.5 * lines);

            auto main = AnswerCell::create();
            main->setAnswer(answerRowsModel("1", "8", text));
            // Main row height is 33.3 plus one 17-point line, the answer text and 1. Reply row
            // height is 24.75 plus one 15-point line, the text and 1. Both must hold within 0.05
            // at each width.
            EXPECT_NEAR(main->fittingHeightAtWidth(w), 33.3 + lineOf(17) + answer + 1, 0.05) << w << lines;
            auto reply = ReAnswerCell::create();
            reply->setAnswer(answerRowsModel("2", "8", text));
            EXPECT_NEAR(reply->fittingHeightAtWidth(w), 24.75 + lineOf(15) + answer + 1, 0.05) << w << lines;

            // Laid out at that height, the answer label gets its width to wrap at.
            main->setFrame(CGRect(0, 0, w, main->fittingHeightAtWidth(w)));
            main->layoutIfNeeded();
            EXPECT_NEAR(main->answerLabel()->frame().size.width, w - 79, 1e-6);
            // The label's preferred wrap width must also equal its laid-out width, or the text it
            // measures and the text it draws could wrap differently.
            EXPECT_NEAR(main->answerLabel()->preferredMaxLayoutWidth(), w - 79, 1e-6);
        }
    }
    // One template row measuring answers of every length at every width, as
    // hosts use it, matches a fresh row each time.
    auto templ = ReAnswerCell::create();
    const QString longText = QString(QStringLiteral("很长的回复")).repeated(12);
    for (CGFloat w : {375.0, 320.0, 375.0}) {
        for (const QString& text : {longText, QStringLiteral("一行"), five}) {
            templ->setAnswer(answerRowsModel("2", "8", text));
            auto fresh = ReAnswerCell::create();
            fresh->setAnswer(answerRowsModel("2", "8", text));
            EXPECT_NEAR(templ->fittingHeightAtWidth(w), fresh->fittingHeightAtWidth(w), 1e-6) << w;
        }
    }
}

namespace {

// A table of answer rows the way the answer list shows them.
class AnswerRowsTable : public UITableViewDataSource, public UITableViewDelegate {
public:
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return qint64(answers.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& path) override {
        const auto& a = answers.at(std::size_t(path.row()));
        // Main answers get AnswerCell and replies get ReAnswerCell, both dequeued through the
        // table so they can be reused.
        if (a->isParent()) {
            auto cell = AnswerCell::cellWithTableView(table);
            cell->setIndexPath(path);
            cell->setAnswer(a);
            return cell;
        }
        auto cell = ReAnswerCell::cellWithTableView(table);
        cell->setIndexPath(path);
        cell->setAnswer(a);
        return cell;
    }
    // Heights come from one template per row kind. Each is given the row's answer and measured at
    // the table's width, as the host does.
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& path) override {
        const auto& a = answers.at(std::size_t(path.row()));
        AnswerBaseCell& templ = a->isParent() ? static_cast<AnswerBaseCell&>(*mainTemplate)
                                              : static_cast<AnswerBaseCell&>(*replyTemplate);
        templ.setAnswer(a);
        return templ.fittingHeightAtWidth(table.bounds().size.width);
    }
    std::vector<std::shared_ptr<AnswerModel>> answers;
    std::shared_ptr<AnswerCell> mainTemplate = AnswerCell::create();
    std::shared_ptr<ReAnswerCell> replyTemplate = ReAnswerCell::create();
};

}  // namespace

TEST_F(AnswerRowsTest, RendersATableOfRows) {
    AnswerRowsSignIn account("7");
    auto table = std::make_shared<AnswerRowsTable>();
    auto own = answerRowsModel("1", "7", "我自己的回答，可以删除。");
    auto star = answerRowsModel("2", "8", "@(小龙女)你说得对，我也这么想。");
    star->honor_acquire = true;
    star->honour_type = 0;
    star->name = QStringLiteral("唐僧");
    auto reply = answerRowsModel("3", "8", "哈哈 @(孙悟空) 说得好 :) 还有 @(沙僧)");
    reply->parentid = "2";
    reply->name = QStringLiteral("白龙马");
    reply->honor_acquire = true;
    reply->honour_type = 1;
    auto praised = answerRowsModel("4", "8", "已经点过赞的回答。");
    praised->setXilied(true);
    praised->name = QStringLiteral("嫦娥");
    auto read = answerRowsModel("5", "8", "读过的回答显示为浅灰色。");
    read->name = QStringLiteral("哪吒");
    // Id "5" is marked read before reloadData, so its row draws in the pale colour.
    HomeCacheTool::setReadWithId(QStringLiteral("5"));
    auto reply2 = answerRowsModel("6", "7", "我的回复");
    reply2->parentid = "5";
    reply2->hf_user_name = QStringLiteral("哪吒");
    table->answers = {own, star, reply, praised, read, reply2};

    auto view = UITableView::create(CGRect(0, 64, 375, 603));
    view->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    view->setDataSource(table);
    view->setTableDelegate(table);
    window->addSubview(view);
    view->reloadData();
    const QImage image = shoot("answer_rows.png");

    auto rowAt = [&](int row) { return view->cellForRowAtIndexPath(IndexPath(0, row)); };
    auto mainRow = std::dynamic_pointer_cast<AnswerCell>(rowAt(0));
    ASSERT_TRUE(mainRow);
    // The own row's delete button has ink; the praised row's button shows the
    // selected picture.
    const CGRect del = mainRow->deleteButton()->convertRectToView(mainRow->deleteButton()->bounds(), nullptr);
    // The own answer's delete button must show some ink where it sits in the screenshot.
    EXPECT_GT(widget_pixels::ink(image, del), 0);
    // The reply card is grey 249 and the mention blue shows in the reply row.
    auto replyRow = std::dynamic_pointer_cast<ReAnswerCell>(rowAt(2));
    ASSERT_TRUE(replyRow);
    const CGRect card =
        replyRow->rigthContentView()->convertRectToView(replyRow->rigthContentView()->bounds(), nullptr);
    // A strip near the bottom right of the reply card must be mostly the reply-card grey.
    EXPECT_GT(widget_pixels::count(image, CGRect(card.maxX() - 60, card.maxY() - 6, 50, 4),
                                   palette::reAnswerCard(), 2),
              300);
    const CGRect text =
        replyRow->answerLabel()->convertRectToView(replyRow->answerLabel()->bounds(), nullptr);
    // Inside the reply's answer label, which holds two mentions, more than 40 pixels must be the
    // mention colour.
    EXPECT_GT(widget_pixels::count(image, text, palette::mention(), 0), 40);
    EXPECT_TRUE(driver.findView(QStringLiteral("@猪八戒")));
}

// An answer given in a custom role of any length: in the answer list's main
// and reply rows the name, its badge and the name replied to stay clear of
// the praise count, the praise button and the delete button, within the row.
TEST_F(AnswerRowsTest, ALongRoleNameStaysClearOfTheActions) {
    AnswerRowsSignIn account("7");
    QString sixty;
    while (sixty.size() < 60) sixty += QStringLiteral("超长的自定义角色名字");
    sixty.truncate(60);
    const QString names[] = {QStringLiteral("一二三四五六七八九十一二三四五六"), sixty};
    CGFloat y = 64;
    std::vector<std::shared_ptr<AnswerBaseCell>> rows;
    int n = 0;
    for (const QString& name : names) {
        for (const bool reply : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(reply ? "reply" : "main", name).toStdString());
            auto a = answerRowsModel(QString::number(++n), "7", QStringLiteral("回答"));
            a->name = name;
            a->honor_acquire = true;
            if (reply) a->parentid = QStringLiteral("1");
            std::shared_ptr<AnswerBaseCell> row;
            if (reply)
                row = shown<ReAnswerCell>(a, y);
            else
                row = shown<AnswerCell>(a, y);
            // Each row is placed 4 points below the one before, so the four rows do not overlap in
            // the screenshot.
            y = row->frame().maxY() + 4;
            const auto inWindow = [](const UIView& v) { return v.convertRectToView(v.bounds(), nullptr); };
            const CGRect nameFrame = inWindow(*row->nameLabel());
            // The praise area joins the count label and the praise button, so the name must clear
            // both.
            const CGRect praise = inWindow(*row->xiliNumLabel()).united(inWindow(*row->xiliNumButton()));
            CGRect taken = nameFrame.united(inWindow(*row->honorIcon()));
            if (auto* re = dynamic_cast<ReAnswerCell*>(row.get()))
                taken = taken.united(inWindow(*re->hfNameLabel()));
            // The name, badge and (in replies) replied-to name together must end at or before the
            // praise area and the delete button, and the name must stay inside the row.
            EXPECT_LE(taken.maxX(), praise.minX());
            EXPECT_LE(taken.maxX(), inWindow(*row->deleteButton()).minX());
            EXPECT_TRUE(inWindow(*row).contains(nameFrame));
            // The rows are kept alive until the final screenshot, which shows all four.
            rows.push_back(row);
        }
    }
    shoot("answer_rows_long_names.png");
}
