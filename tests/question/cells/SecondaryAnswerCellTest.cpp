// The reply row: its name line and reply colours, badges, tool bar, praise,
// the load-more strip and its height on reused rows.
#include "question/cells/SecondaryAnswerCell.h"

#include "api/records/AccountContext.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "question/cells/BottomToolViewCell.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/XiliCacheModel.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LabelLayout.h"
#include "tests/support/PngBytes.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/LoadMoreView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <QtCore/QBuffer>

namespace {

// Fixed names and a praise count of 7. The replier id defaults to "8", so tests sign in as "7" to
// be another user and as "8" to own the reply.
std::shared_ptr<SecondaryAnswerModel> replyRecord(const QString& id,
                                                  const QString& userId = QStringLiteral("8"),
                                                  const QString& text = QStringLiteral("说得好")) {
    auto r = std::make_shared<SecondaryAnswerModel>();
    r->secondaryId = id;
    r->secondaryUserName = QStringLiteral("白龙马");
    r->secondaryHfUserName = QStringLiteral("唐僧");
    r->secondaryAnswer = text;
    r->secondaryXiliNum = Number(7);
    r->secondaryFkUnitUserId = userId;
    return r;
}

// The height of one line of 15-point system text, measured on a one-character label; the height
// test counts in this unit.
CGFloat replyLine15() {
    auto l = UILabel::create();
    l->setFont(UIFont::systemFontOfSize(15));
    l->setText(QStringLiteral("字"));
    return l->intrinsicContentSize().height;
}

struct ReplyAccount {
    // A null user string signs out. Otherwise a fixed account with the given id and administrator
    // list becomes current for the object's lifetime.
    ReplyAccount(const QString& user, QStringList admins = {}) {
        if (!user.isNull())
            AccountContext::setCurrent(
                std::make_shared<AccountContext::Fixed>(user, QStringLiteral("我"), admins));
        else
            AccountContext::setCurrent(nullptr);
    }
    // Calls installShellStores when the object leaves scope, so an account made inside a loop body
    // ends with each iteration.
    ~ReplyAccount() { installShellStores(); }
};

QByteArray replyBadgePng() {
    return solidPng(QSize(40, 40), QColor(90, 150, 220));
}

}  // namespace

class SecondaryAnswerCellTest : public QuestionViewScreen {
protected:
    void SetUp() override {
        QuestionViewScreen::SetUp();
        // Image loads go through a loader on the fake source, so URLs given to setReply are
        // answered; TearDown clears it before the base fixture tears down.
        ImageLoader::setShared(ImageLoader::create(images));
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        QuestionViewScreen::TearDown();
    }
    std::shared_ptr<SecondaryAnswerCell> shown(const std::shared_ptr<SecondaryAnswerModel>& r,
                                               CGFloat y = 64) {
        auto cell = SecondaryAnswerCell::create();
        cell->setSecondaryAnswer(r);
        cell->setFrame(CGRect(0, y, 375, cell->fittingHeightAtWidth(375)));
        container->addSubview(cell);
        driver.settle();
        return cell;
    }
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
};

// Expected height is 21 + one line for the name + one line per reply line + 50 for the tool bar or
// 20 for the strip. If a line were 18 points, three reply lines would give 21 + 18 + 54 = 93. The
// tolerance grows by half a point per reply line.
TEST_F(SecondaryAnswerCellTest, HeightIsTwentyOnePlusTheTexts) {
    const CGFloat line = replyLine15();
    const QString three = QStringLiteral("第一行\n第二行\n第三行");
    struct Case {
        const char* label;
        bool tools, strip;
        QString text;
        CGFloat extra;
        int lines;
    };
    const Case cases[] = {
        {"plain", false, false, QStringLiteral("一行"), 0, 1},
        {"tool bar", true, false, QStringLiteral("一行"), 50, 1},
        {"strip", false, true, QStringLiteral("一行"), 20, 1},
        {"three lines", false, false, three, 0, 3},
    };
    // The same expectations at two widths show that short texts don't change height with width.
    for (CGFloat w : {320.0, 375.0}) {
        for (const Case& c : cases) {
            auto r = replyRecord("1", "8", c.text);
            r->showToolView = c.tools;
            r->showLoadMore = c.strip;
            // A fresh template for each case, so no record carries over into the next measurement.
            auto templ = SecondaryAnswerCell::create();
            templ->setSecondaryAnswer(r);
            EXPECT_NEAR(templ->fittingHeightAtWidth(w), 21 + line + c.lines * line + c.extra, 0.5 * c.lines)
                << c.label << " " << w;
        }
    }
}

TEST_F(SecondaryAnswerCellTest, NameLineAndReplyColours) {
    // Reads the foreground colour at index i; where none is set it yields a default UIColor, which
    // matches no palette colour.
    auto colourAt = [](const UILabel& l, qsizetype i) {
        return l.attributedText()->attributesAtIndex(i).foregroundColor.value_or(UIColor());
    };
    struct Case {
        const char* label;
        qint64 level;
        bool read;
        UIColor name, rest;
    };
    // The name colour depends on the level and the colour after the name on the read state.
    // Indices 0 and 2 fall in the three-character replier name, and 3 and 6 in the space and the
    // "@"-prefixed name after it.
    const Case cases[] = {
        {"reader", 0, false, palette::mention(), palette::text()},
        {"level 4", 4, false, palette::accent(), palette::text()},
        {"read", 0, true, palette::mention(), palette::paleText()},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Ids r1, r2 and r3 differ, so the read mark set for the third case touches no other
        // record.
        const QString id = QStringLiteral("r%1").arg(++n);
        if (c.read) HomeCacheTool::setReadWithId(id);
        // "@(name)" in the record becomes " @name " in the shown text. After the two leading
        // characters that span covers indices 2 to 6, both spaces included, which is the inMention
        // range below.
        auto r = replyRecord(id, "8", QStringLiteral("谢谢@(阿狸)的回答"));
        r->secondaryLevel = c.level;
        auto cell = shown(r);
        const UILabel& name = *cell->hfNameLabel();
        EXPECT_EQ(name.attributedText()->string(), QStringLiteral("白龙马 @唐僧")) << c.label;
        EXPECT_EQ(colourAt(name, 0), c.name) << c.label;
        EXPECT_EQ(colourAt(name, 2), c.name) << c.label;
        EXPECT_EQ(colourAt(name, 3), c.rest) << c.label;
        EXPECT_EQ(colourAt(name, 6), c.rest) << c.label;
        // Outside the mention every character is grey 155, read or not.
        const UILabel& reply = *cell->answerLabel();
        EXPECT_EQ(reply.attributedText()->string(), QStringLiteral("谢谢 @阿狸 的回答")) << c.label;
        for (qsizetype i = 0; i < reply.attributedText()->length(); ++i) {
            const bool inMention = i >= 2 && i < 7;
            EXPECT_EQ(colourAt(reply, i), inMention ? palette::mention() : palette::paleText())
                << c.label << i;
        }
        cell->removeFromSuperview();
    }
    // The user's own reply ends with " (我的)" in the accent.
    ReplyAccount account(QStringLiteral("7"));
    auto own = shown(replyRecord("own", "7", QStringLiteral("我的回复")));
    const UILabel& reply = *own->answerLabel();
    EXPECT_EQ(reply.attributedText()->string(), QStringLiteral("我的回复 (我的)"));
    EXPECT_EQ(colourAt(reply, reply.attributedText()->length() - 1), palette::accent());
    EXPECT_EQ(colourAt(reply, 0), palette::paleText());
}

// The first tool item is delete when the account is the replier "8" or is listed as an
// administrator, and boring for anyone else, signed out included. Author and reply always follow.
TEST_F(SecondaryAnswerCellTest, ToolBarForEachAccountAndItsTaps) {
    struct Case {
        const char* label;
        QString user;
        QStringList admins;
        quint64 first;
    };
    const Case cases[] = {
        {"owner", "8", {}, QuestionDetailOptionModel::Delete},
        {"administrator", "9", {"9"}, QuestionDetailOptionModel::Delete},
        {"another user", "7", {}, QuestionDetailOptionModel::Boring},
        {"signed out", QString(), {}, QuestionDetailOptionModel::Boring},
    };
    for (const Case& c : cases) {
        ReplyAccount account(c.user, c.admins);
        // A reply of its own per case: a reply once marked boring refuses the next mark.
        auto r = replyRecord(QString::fromUtf8(c.label), "8");
        r->showToolView = true;
        auto cell = shown(r);
        // Exactly three items; reportBlock is set below but never expected, so none of these items
        // may report.
        ASSERT_EQ(cell->bottomToolView()->numberOfItemsInSection(0), 3) << c.label;
        QList<quint64> types;
        for (int i = 0; i < 3; ++i) {
            auto item = std::dynamic_pointer_cast<BottomToolViewCell>(
                cell->bottomToolView()->cellForItemAtIndexPath(IndexPath(0, i)));
            ASSERT_TRUE(item) << c.label;
            types << item->optionModel()->optionType;
        }
        EXPECT_EQ(types, (QList<quint64>{c.first, QuestionDetailOptionModel::ViewAuthor,
                                         QuestionDetailOptionModel::Reply}))
            << c.label;
        QStringList calls;
        cell->deleteBlock = [&](SecondaryAnswerCell&) { calls << "delete"; };
        cell->boringBlock = [&](SecondaryAnswerCell&) { calls << "boring"; };
        cell->seeAuthorBlock = [&](SecondaryAnswerCell&) { calls << "author"; };
        cell->toAnswerBlock = [&](SecondaryAnswerCell&) { calls << "reply"; };
        cell->reportBlock = [&](SecondaryAnswerCell&) { calls << "report"; };
        // Each tap is followed by 0.6 s before the next, and the calls must come in item order.
        for (int i = 0; i < 3; ++i) {
            driver.tapView(*cell->bottomToolView()->cellForItemAtIndexPath(IndexPath(0, i)));
            driver.advance(0.6);
        }
        const QString first = c.first == QuestionDetailOptionModel::Delete ? "delete" : "boring";
        EXPECT_EQ(calls, (QStringList{first, "author", "reply"})) << c.label;
        cell->removeFromSuperview();
    }
}

TEST_F(SecondaryAnswerCellTest, BoringItemSendsOnceThenRefusesARepeat) {
    // Signed in as "7" against replier "8", so item 0 is boring.
    ReplyAccount account("7", {});
    auto r = replyRecord("r-bored", "8");
    r->showToolView = true;
    auto cell = shown(r);
    int borings = 0;
    cell->boringBlock = [&](SecondaryAnswerCell&) { ++borings; };
    auto item = cell->bottomToolView()->cellForItemAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(item);
    // The first tap calls boringBlock once and shows no refusal text, even after 3 s; the second
    // tap calls nothing and shows the refusal text.
    driver.tapView(*item);
    driver.advance(3);
    EXPECT_EQ(borings, 1);
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("已踩过")));
    driver.tapView(*item);
    EXPECT_EQ(borings, 1);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("已踩过")));
}

TEST_F(SecondaryAnswerCellTest, PraiseAfterThePressOrTheToastWhenPraised) {
    // A cached praise for "praised" makes its button start selected; a tap then shows the
    // already-praised toast and calls nothing, even after a second.
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("praised", true, Number(qint64(8))));
    auto praised = shown(replyRecord("praised"));
    int calls = 0;
    praised->xiliBlock = [&](SecondaryAnswerCell&) { ++calls; };
    EXPECT_TRUE(praised->xiliNumButton()->isSelected());
    driver.tapView(*praised->xiliNumButton());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("已点赞")));
    driver.advance(1);
    EXPECT_EQ(calls, 0);
    praised->removeFromSuperview();

    auto cell = shown(replyRecord("fresh"));
    cell->xiliBlock = [&](SecondaryAnswerCell& row) {
        EXPECT_EQ(&row, cell.get());
        ++calls;
    };
    // The praise is handed on between 0.4 s and 0.6 s after the tap. The count stays 7 and the
    // button stays unselected, since the host updates both.
    driver.tapView(*cell->xiliNumButton());
    driver.advance(0.4);
    EXPECT_EQ(calls, 0);
    driver.advance(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cell->xiliNumLabel()->text(), QStringLiteral("7"));  // the host changes it
    EXPECT_FALSE(cell->xiliNumButton()->isSelected());

    // A row gone before the press ends calls nothing.
    cell->setSecondaryAnswer(replyRecord("released"));
    driver.tapView(*cell->xiliNumButton());
    cell->removeFromSuperview();
    std::weak_ptr<SecondaryAnswerCell> weak = cell;
    cell.reset();
    driver.advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(calls, 1);
}

// The button refuses a tap while its pulse runs and after it handed the
// praise on; a row reused for another reply meanwhile carries neither over.
// The pulse ends at full size.
TEST_F(SecondaryAnswerCellTest, PraiseButtonHandsOnePraisePerReply) {
    auto cell = shown(replyRecord("quick"));
    QStringList praised;
    cell->xiliBlock = [&](SecondaryAnswerCell& row) { praised << row.secondaryAnswer()->secondaryId; };
    driver.tapView(*cell->xiliNumButton());
    // A second tap 0.06 s into the pulse is ignored without a toast, and only one praise follows.
    // After the handoff, a third tap shows the toast and adds nothing.
    driver.advance(0.06);
    driver.tapView(*cell->xiliNumButton());
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("已点赞"))) << "the pulse answers the tap";
    driver.advance(0.5);
    EXPECT_EQ(praised, QStringList{"quick"});
    EXPECT_TRUE(cell->xiliNumButton()->transform().isIdentity()) << "back to full size";
    ASSERT_FALSE(cell->xiliNumButton()->isSelected());
    driver.tapView(*cell->xiliNumButton());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("已点赞")));
    driver.advance(1);
    EXPECT_EQ(praised, QStringList{"quick"});

    // "before" is tapped, the row is reused for "after" 0.2 s in, and "after" is tapped. Only
    // "after" is praised, and no toast appears, so neither the pending praise nor the handed-on
    // state carries over.
    cell->setSecondaryAnswer(replyRecord("before"));
    driver.tapView(*cell->xiliNumButton());
    driver.advance(0.2);
    cell->setSecondaryAnswer(replyRecord("after"));
    driver.tapView(*cell->xiliNumButton());
    driver.advance(1);
    EXPECT_EQ(praised, QStringList({"quick", "after"}));
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("已点赞")));
}

TEST_F(SecondaryAnswerCellTest, BadgesEssenceStampAndReuse) {
    // The fake source serves a 40 x 40 PNG at the special badge's URL.
    images->setReply(QStringLiteral("http://img.test/special.png"), replyBadgePng());
    auto r = replyRecord("1");
    r->secondaryHonorAcquire = true;
    r->secondaryHonourType = 1;
    r->specialHonor = QStringLiteral("http://img.test/special.png");
    r->jingCount = 3;
    r->secondaryInvite = true;
    auto cell = shown(r);
    // The 0.1 s lets the special badge image arrive before layout.
    driver.advance(0.1);
    cell->layoutIfNeeded();
    // Honour type 1 gives a 25-wide button with its named image, the special badge is 40 wide, and
    // the essence label pads the count 3 with spaces.
    EXPECT_DOUBLE_EQ(cell->honorIcon()->frame().size.width, 25);
    EXPECT_EQ(cell->honorIcon()->imageForState(UIControlState::normal),
              UIImage::imageNamed(QStringLiteral("honour_large_monkey")));
    EXPECT_DOUBLE_EQ(cell->specialHonor()->frame().size.width, 40);
    EXPECT_FALSE(cell->specialHonor()->imageForState(UIControlState::normal).isNull());
    EXPECT_EQ(cell->jingCountLabel()->text(), QStringLiteral(" 入精 3 "));
    EXPECT_GT(cell->jingCountLabel()->frame().size.width, 0);
    EXPECT_FALSE(cell->inviteImageView()->isHidden());
    // The name line wraps where it and the badges after it end short of the
    // praise icon (inside the button's 10-point inset), and not much sooner.
    const CGFloat lineEnd = cell->hfNameLabel()->frame().minX() +
                            cell->hfNameLabel()->preferredMaxLayoutWidth() + 25 + 40 +
                            cell->jingCountLabel()->frame().size.width;
    const CGFloat praiseIcon = cell->xiliNumButton()->frame().minX() + 10;
    EXPECT_LE(lineEnd, praiseIcon);
    EXPECT_GE(lineEnd, praiseIcon - 10);
    // The badges sit in a row after the name, on the action line 15 below the top.
    EXPECT_DOUBLE_EQ(cell->honorIcon()->frame().minX(), cell->hfNameLabel()->frame().maxX());
    EXPECT_DOUBLE_EQ(cell->specialHonor()->frame().minX(), cell->honorIcon()->frame().maxX());
    // The honour badge and the praise button share a vertical centre 15 below the top.
    EXPECT_DOUBLE_EQ(cell->honorIcon()->frame().midY(), 15);
    EXPECT_DOUBLE_EQ(cell->xiliNumButton()->frame().midY(), 15);

    // Reused for a plain reply of an unknown badge type: nothing left over.
    auto plain = replyRecord("2");
    plain->secondaryHonorAcquire = true;
    // Type 5 gives no honour image even though acquire is set. With no URL the special badge hides
    // at zero width, no essence count leaves the label empty, and the invite stamp hides.
    plain->secondaryHonourType = 5;
    cell->setSecondaryAnswer(plain);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->honorIcon()->imageForState(UIControlState::normal).isNull());
    EXPECT_TRUE(cell->specialHonor()->isHidden());
    EXPECT_DOUBLE_EQ(cell->specialHonor()->frame().size.width, 0);
    EXPECT_TRUE(cell->jingCountLabel()->text().isEmpty());
    EXPECT_TRUE(cell->inviteImageView()->isHidden());
    plain->secondaryHonorAcquire = false;
    cell->setSecondaryAnswer(plain);
    cell->layoutIfNeeded();
    // Turning acquire off collapses the honour button to zero width.
    EXPECT_DOUBLE_EQ(cell->honorIcon()->frame().size.width, 0);
}

TEST_F(SecondaryAnswerCellTest, TheStripFollowsEveryReplyOnAReusedRow) {
    // Made for a reply without the strip, then reused for the one that ends
    // the shown replies, and back.
    auto cell = SecondaryAnswerCell::create();
    cell->setSecondaryAnswer(replyRecord("1"));
    const CGFloat plain = cell->fittingHeightAtWidth(375);
    auto last = replyRecord("2");
    last->showLoadMore = true;
    last->showLoadMoreText = QStringLiteral("更多 3 条回复");
    cell->setSecondaryAnswer(last);
    EXPECT_NEAR(cell->fittingHeightAtWidth(375), plain + 20, 1e-6);
    cell->setFrame(CGRect(0, 100, 375, plain + 20));
    container->addSubview(cell);
    driver.settle();
    EXPECT_DOUBLE_EQ(cell->loadMoreView()->frame().size.height, 20);
    EXPECT_FALSE(cell->loadMoreView()->isHidden());
    EXPECT_TRUE(driver.findView(QStringLiteral("更多 3 条回复")));
    int more = 0;
    cell->loadMoreBlock = [&](SecondaryAnswerCell&) { ++more; };
    driver.tap(QStringLiteral("更多 3 条回复"));
    EXPECT_EQ(more, 1);
    cell->setSecondaryAnswer(replyRecord("3"));
    EXPECT_NEAR(cell->fittingHeightAtWidth(375), plain, 1e-6);
    EXPECT_TRUE(cell->loadMoreView()->isHidden());
    EXPECT_EQ(SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*last),
              QStringLiteral("SecondaryAnswerShowLoadMore"));
    EXPECT_EQ(SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*replyRecord("4")),
              QStringLiteral("SecondaryAnswerDefault"));
}

namespace {

// One object acts as data source and delegate: rows are dequeued by the record's reuse identifier,
// and heights come from one template cell measured at the table's width.
class ReplyRowsTable : public UITableViewDataSource, public UITableViewDelegate {
public:
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return qint64(replies.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& path) override {
        const auto& r = replies.at(std::size_t(path.row()));
        auto cell = SecondaryAnswerCell::cellWithTableView(
            table, SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*r));
        cell->setSecondaryAnswer(r);
        return cell;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& path) override {
        const auto& r = replies.at(std::size_t(path.row()));
        // The template is shared by all rows, so it must be given each row's record before it is
        // measured.
        templ->setSecondaryAnswer(r);
        return templ->fittingHeightAtWidth(table.bounds().size.width);
    }
    std::vector<std::shared_ptr<SecondaryAnswerModel>> replies;
    std::shared_ptr<SecondaryAnswerCell> templ = SecondaryAnswerCell::create();
};

}  // namespace

// Six rows: plain, own (account "7"), level 4, invited, every badge with a tool bar, and read with
// a strip. This run uses honour type 0.
TEST_F(SecondaryAnswerCellTest, RendersReplies) {
    ReplyAccount account(QStringLiteral("7"));
    images->setReply(QStringLiteral("http://img.test/special.png"), replyBadgePng());
    auto plain = replyRecord("p", "8", QStringLiteral("普通的回复"));
    auto own = replyRecord("o", "7", QStringLiteral("谢谢@(阿狸)的回答"));
    own->secondaryUserName = QStringLiteral("孙悟空");
    auto level4 = replyRecord("l", "8", QStringLiteral("高级用户的回复"));
    level4->secondaryLevel = 4;
    level4->secondaryUserName = QStringLiteral("二郎神");
    auto invited = replyRecord("i", "8", QStringLiteral("受邀的本人回复，带着印章"));
    invited->secondaryInvite = true;
    auto badges = replyRecord("b", "8", QStringLiteral("全部徽章"));
    badges->secondaryHonorAcquire = true;
    badges->secondaryHonourType = 0;
    badges->specialHonor = QStringLiteral("http://img.test/special.png");
    badges->jingCount = 3;
    badges->showToolView = true;
    auto read = replyRecord("r", "8", QStringLiteral("读过的回复"));
    HomeCacheTool::setReadWithId(QStringLiteral("r"));
    read->showLoadMore = true;
    read->showLoadMoreText = QStringLiteral("更多 4 条回复");
    auto data = std::make_shared<ReplyRowsTable>();
    data->replies = {plain, own, level4, invited, badges, read};

    auto table = UITableView::create(CGRect(0, 64, 375, 603));
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table->setDataSource(data);
    table->setTableDelegate(data);
    container->addSubview(table);
    table->reloadData();
    driver.advance(0.1);
    const QImage image = shoot("secondary_answer_rows.png");
    EXPECT_TRUE(driver.findView(QStringLiteral("更多 4 条回复")));
    // Either the delete or the boring item counts as a shown tool bar.
    EXPECT_TRUE(driver.findView(QStringLiteral("删除")) || driver.findView(QStringLiteral("没劲")));
    auto row = [&](int i) {
        return std::dynamic_pointer_cast<SecondaryAnswerCell>(table->cellForRowAtIndexPath(IndexPath(0, i)));
    };
    // Level 4: the name in the accent.
    auto l4 = row(2);
    ASSERT_TRUE(l4);
    // The level 4 name must show the accent in more than 20 pixels within tolerance 40.
    EXPECT_GT(widget_pixels::count(image, inWindow(*l4->hfNameLabel()), palette::accent(), 40), 20);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, inWindow(*l4->hfNameLabel())), 0);
    // The accent, not its close neighbours of the palette.
    EXPECT_EQ(widget_pixels::count(image, inWindow(*l4->hfNameLabel()), palette::selectionRed(), 6) +
                  widget_pixels::count(image, inWindow(*l4->hfNameLabel()), palette::badgeRed(), 6),
              0);
    // The essence tag: white on the accent.
    auto b = row(4);
    ASSERT_TRUE(b);
    // More than 100 pixels of the essence tag must be the accent exactly.
    EXPECT_GT(widget_pixels::count(image, inWindow(*b->jingCountLabel()), palette::accent(), 0), 100);
    // The card's grey 247.
    EXPECT_GT(widget_pixels::count(image, inWindow(*row(0)->rigthContentView()), palette::replyCard(), 0),
              2000);
}

// The name line's badges sit after its text, never over it, and no badge
// picture is taller than the line: the sample's replies with a long name
// replied to, an honour badge and a special badge larger than its button.
TEST_F(SecondaryAnswerCellTest, BadgesFollowTheNameLineAtItsHeight) {
    const QString special = QStringLiteral("http://img.test/big-special.png");
    // A 160 x 160 picture, four times the 40-point special button, checks that the badge scales
    // down to the line rather than growing it.
    QImage big(160, 160, QImage::Format_ARGB32);
    big.fill(QColor(90, 150, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    images->setReply(special, bytes);
    struct Case {
        const char* replier;
        const char* repliedTo;
        bool honour;
        qint64 jing;
    } cases[] = {
        {"剑士洛川", "星舰舰长艾拉", true, 0},
        {"青云道长", "糖果魔女", false, 0},
        {"顾探长", "星舰舰长艾拉", false, 2},
    };
    const CGFloat line = replyLine15();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replier);
        auto r = replyRecord(QString::number(++n));
        r->secondaryUserName = QString::fromUtf8(c.replier);
        r->secondaryHfUserName = QString::fromUtf8(c.repliedTo);
        r->secondaryHonorAcquire = c.honour;
        r->secondaryHonourType = 1;
        r->specialHonor = special;
        r->jingCount = c.jing;
        // Rows start 90 points apart, from 64, so they stay apart in the screenshot.
        auto cell = shown(r, 64 + 90 * (n - 1));
        driver.advance(0.1);
        cell->layoutIfNeeded();
        const UILabel* name = cell->hfNameLabel();
        // The text's single-line end; both badges must start at or after it, within half a point.
        const CGFloat textEnd = name->frame().minX() + name->intrinsicContentSize().width;
        EXPECT_LE(textEnd, cell->honorIcon()->frame().minX() + 0.5) << "the honour badge after the text";
        EXPECT_LE(textEnd, cell->specialHonor()
                                   ->imageView()
                                   ->convertRectToView(cell->specialHonor()->imageView()->bounds(),
                                                       cell->rigthContentView())
                                   .minX() +
                               0.5);
        // The special picture must be drawn, and it must be no taller or wider than one 15-point
        // line.
        const CGRect picture = cell->specialHonor()->imageView()->frame();
        EXPECT_GT(picture.size.height, 0);
        EXPECT_LE(picture.size.height, line + 0.5) << "the special badge within the line";
        EXPECT_LE(picture.size.width, line + 0.5);
    }
    shoot("secondary_answer_badges.png");
}

// A reply given in a custom role of any length: its name line wraps whole,
// the name and the one replied to, within the room left of the praise button,
// above the reply, the row's measured height holding them all.
TEST_F(SecondaryAnswerCellTest, ALongReplierNameWrapsWholeAboveTheReply) {
    // Repeats a ten-character phrase until the name reaches 60 characters, then cuts it to exactly
    // 60.
    QString sixty;
    while (sixty.size() < 60) sixty += QStringLiteral("超长的自定义角色名字");
    sixty.truncate(60);
    // Sixteen CJK characters, sixty CJK characters, and fifty-two Latin letters.
    const QString names[] = {QStringLiteral("一二三四五六七八九十一二三四五六"), sixty,
                             QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz")};
    CGFloat y = 10;
    int n = 0;
    std::vector<std::shared_ptr<SecondaryAnswerCell>> cells;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        auto r = replyRecord(QString::number(++n));
        r->secondaryUserName = name;
        auto cell = shown(r, y);
        // Each following row starts 5 below this one.
        y = cell->frame().maxY() + 5;
        cell->layoutIfNeeded();
        const UILabel& line = *cell->hfNameLabel();
        const CGRect lineFrame = inWindow(line);
        EXPECT_EQ(line.attributedText().value_or(NSAttributedString()).string(),
                  name + QStringLiteral(" @唐僧"));
        // The name line must wrap onto two or more lines without being cut off. It must end within
        // 5 points of the praise button's left edge, sit above the reply, and the reply must lie
        // inside the row.
        EXPECT_FALSE(layoutInBounds(line).isTruncated());
        EXPECT_GE(layoutInBounds(line).lineCount(), 2) << "wrapped, not cut";
        EXPECT_LE(lineFrame.maxX(), inWindow(*cell->xiliNumButton()).minX() + 5) << "clear of the praise";
        EXPECT_LE(lineFrame.maxY(), inWindow(*cell->answerLabel()).minY());
        EXPECT_TRUE(inWindow(*cell).contains(inWindow(*cell->answerLabel())));
        // Holds every row until the screenshot at the end.
        cells.push_back(cell);
    }
    shoot("secondary_answer_long_names.png");
}
