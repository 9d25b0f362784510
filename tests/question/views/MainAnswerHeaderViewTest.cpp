/*
 * Tests for the main answer header. They cover how @(name) mentions in the answer text become
 * styled text, how the level, honour and pin badges are set again on every fill, how templates
 * measure each kind of header, the pin and boring items of the tool bar, the praise button's
 * pulse, the option menu with its first-time guide, long role names, refilling with the same
 * answer, and the row-height cache. headerAnswer builds a model with a fixed name, a praise count
 * of 42 and the author u-author. showHeader fits a header to its content at width 375 and adds it
 * to the container at a given y. Tests sign in as different users so the header can tell an own
 * answer apart, and HomeCacheTool keeps the read, boring and praise marks that headers consult.
 */
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerHeightCache.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/XiliCacheModel.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LabelLayout.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/FDAlertView.h"
#include "widgets/HorizMenu.h"
#include "widgets/Palette.h"

#include <QtCore/QBuffer>

namespace {

// group 0 gives a header with no group title; the template test shows that 2 adds one.
std::shared_ptr<MainAnswerModel> headerAnswer(const QString& id,
                                              const QString& text = QStringLiteral("今天也要元气满满!"),
                                              quint64 group = 0) {
    auto a = std::make_shared<MainAnswerModel>();
    a->mainId = id;
    a->mainUserName = QStringLiteral("蒙奇·D·路飞");
    a->mainAnswer = text;
    a->mainXiliNum = Number(qint64(42));
    a->mainFkUnitUserId = QStringLiteral("u-author");
    a->mainAnswerTopViewType = group;
    return a;
}

// The mention-blue runs of an attributed text, as "start+length" items.
QStringList mentionRuns(const NSAttributedString& text) {
    QStringList out;
    for (const auto& run : text.runs()) {
        if (run.attributes.foregroundColor && *run.attributes.foregroundColor == palette::mention())
            out << QString("%1+%2").arg(run.range.location).arg(run.range.length);
    }
    return out;
}

class MainAnswerHeaderViewTest : public QuestionViewScreen {
protected:
    std::shared_ptr<MainAnswerHeaderView> showHeader(const std::shared_ptr<MainAnswerModel>& answer,
                                                     CGFloat y = 20) {
        // The reuse identifier is taken from the answer, since plain and grouped headers use
        // different identifiers.
        auto header =
            MainAnswerHeaderView::create(MainAnswerHeaderView::reuseIdentifierWithMainAnswer(*answer));
        header->setMainAnswer(answer);
        // The height is measured before the frame is set, so the header is placed already at its
        // fitted height.
        const CGFloat height = fitted(*header);
        header->setFrame(CGRect(0, y, 375, height));
        container->addSubview(header);
        driver.settle();
        return header;
    }
    static CGFloat fitted(MainAnswerHeaderView& header) {
        // The content view is measured at the header's current width; templates are created 375
        // wide.
        return header.contentView()->fittingSizeAtWidth(header.bounds().size.width).height;
    }
    static void tipSeen() {
        // Storing the tip as seen, with no expiry, makes the option button open the menu straight
        // away instead of the guide.
        KeyValueCache::shared()->set("AnswerFirstOptionTip", true, KeyValueCache::never);
    }
    QStringList menuTitles(const MainAnswerHeaderView& header) {
        QStringList titles;
        // With no menu open the list is empty; only UIButton subviews of the menu give titles.
        if (!header.menu()) return titles;
        for (const auto& v : header.menu()->subviews())
            if (auto b = std::dynamic_pointer_cast<UIButton>(v))
                titles << b->titleForState(UIControlState::normal);
        return titles;
    }
    bool toastShown(const QString& text) { return driver.visibleTexts().contains(text); }
};

}  // namespace

TEST_F(MainAnswerHeaderViewTest, AnswerTextShowsMentionsInBlueOverGrey) {
    // Signing in as u-me lets the last case count as the viewer's own answer.
    signIn("u-me");
    struct Case {
        QString text;
        bool mine;
        QString shown;
        QStringList blue;
    };
    const std::vector<Case> cases = {
        {"你好@(小明)今天", false, "你好 @小明 今天", {"2+5"}},
        {"@(小明)你好", false, "@小明 你好", {"0+4"}},
        {"你好@(小明", false, "你好@(小明", {}},
        {"小明)你好", false, "小明)你好", {}},
        {"@(甲)和@(乙)", false, "@甲 和 @乙 ", {"0+3", "4+4"}},
        {"@(甲))和@(乙)", false, "@甲 )和 @乙 ", {"0+3", "5+4"}},
        {"😀@(小明)", false, "😀 @小明 ", {"2+5"}},
        {"说给@(小明)", true, "说给 @小明  (我的)", {"2+5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto answer = headerAnswer("a1", c.text);
        if (c.mine) answer->mainFkUnitUserId = "u-me";
        auto header = MainAnswerHeaderView::createTemplate();
        header->setMainAnswer(answer);
        ASSERT_TRUE(header->answerLabel()->attributedText());
        const NSAttributedString& shown = *header->answerLabel()->attributedText();
        EXPECT_EQ(shown.string(), c.shown);
        EXPECT_EQ(mentionRuns(shown), c.blue);
        // Everything else grey, " (我的)" in the accent.
        const auto first = shown.attributesAtIndex(shown.length() - 1).foregroundColor;
        ASSERT_TRUE(first);
        if (c.mine) {
            EXPECT_EQ(*first, palette::accent());
        } else if (c.blue.isEmpty()) {
            EXPECT_EQ(*first, palette::paleText());
        }
    }
}

TEST_F(MainAnswerHeaderViewTest, BadgesAreSetAnewOnEveryFill) {
    auto header = showHeader(headerAnswer("a1"));
    // All absent: no widths, the essence label right after the name.
    EXPECT_EQ(header->honorIcon()->frame().size.width, 0);
    EXPECT_EQ(header->specialHonor()->frame().size.width, 0);
    EXPECT_EQ(header->setTopButton()->frame().size.width, 0);
    EXPECT_TRUE(header->specialHonor()->isHidden());
    EXPECT_TRUE(header->setTopButton()->isHidden());
    // With no badge in between, the essence count starts exactly where the name ends, and it is
    // empty.
    EXPECT_EQ(header->jingCountLabel()->frame().minX(), header->nameLabel()->frame().maxX());
    EXPECT_TRUE(header->jingCountLabel()->text().isEmpty());
    EXPECT_TRUE(header->levelImageView()->image().isNull());

    // Level 4 on a read answer: the name in the accent all the same.
    HomeCacheTool::setReadWithId("a2");
    auto red = headerAnswer("a2");
    red->mainLevel = 4;
    header->setMainAnswer(red);
    EXPECT_EQ(header->nameLabel()->textColor(), palette::accent());
    EXPECT_EQ(header->levelImageView()->image().cgImage(),
              UIImage::imageNamed("honor_redName_selected").cgImage());
    auto read = headerAnswer("a2");
    header->setMainAnswer(read);
    EXPECT_EQ(header->nameLabel()->textColor(), palette::paleText());

    // One header reused: an unknown level or honour type shows none.
    struct Level {
        qint64 level;
        QString image;
    };
    // Level 3 has an image, while 7 and 0 have none. a3 has not been read, so the name is in the
    // normal text colour each time.
    for (const Level& l : {Level{3, "daiyan_gaoji_selected"}, Level{7, ""}, Level{0, ""}}) {
        SCOPED_TRACE(l.level);
        auto a = headerAnswer("a3");
        a->mainLevel = l.level;
        header->setMainAnswer(a);
        if (l.image.isEmpty())
            EXPECT_TRUE(header->levelImageView()->image().isNull());
        else
            EXPECT_EQ(header->levelImageView()->image().cgImage(), UIImage::imageNamed(l.image).cgImage());
        EXPECT_EQ(header->nameLabel()->textColor(), palette::text());
    }
    struct Honour {
        qint64 type;
        QString image;
    };
    // An acquired honour keeps the icon 25 wide even for type 5, which has no image, so an image
    // left from an earlier fill would show up here.
    for (const Honour& h :
         {Honour{1, "honour_large_monkey"}, Honour{0, "honour_large-star"}, Honour{5, ""}}) {
        SCOPED_TRACE(h.type);
        auto a = headerAnswer("a4");
        a->mainHonorAcquire = true;
        a->mainHonourType = h.type;
        header->setMainAnswer(a);
        header->layoutIfNeeded();
        EXPECT_EQ(header->honorIcon()->frame().size.width, 25);
        const UIImage shown = header->honorIcon()->imageForState(UIControlState::normal);
        if (h.image.isEmpty())
            EXPECT_TRUE(shown.isNull());
        else
            EXPECT_EQ(shown.cgImage(), UIImage::imageNamed(h.image).cgImage());
    }
}

TEST_F(MainAnswerHeaderViewTest, TemplatesMeasureEachKind) {
    // Two templates, so that filling one for a grouped answer cannot disturb the measurement of
    // the other.
    auto plainTemplate = MainAnswerHeaderView::createTemplate();
    auto groupTemplate = MainAnswerHeaderView::createTemplate();
    EXPECT_EQ(plainTemplate->frame().size.width, 375);
    auto plain = headerAnswer("a1");
    plainTemplate->setMainAnswer(plain);
    const CGFloat closed = fitted(*plainTemplate);
    plainTemplate->setFrame(CGRect(0, 0, 375, closed));
    plainTemplate->layoutIfNeeded();
    // No group title: the right area starts 5 below the top; the header ends
    // 10 below the answer text.
    EXPECT_EQ(plainTemplate->rigthContentView()->frame().minY(), 5);
    // The right area is the full width less 59, that is 316 points.
    EXPECT_EQ(plainTemplate->rigthContentView()->frame().size.width, 375 - 59);
    const CGRect answer = plainTemplate->answerLabel()->convertRectToView(
        plainTemplate->answerLabel()->bounds(), plainTemplate.get());
    EXPECT_EQ(closed, answer.maxY() + 10);

    plain->showToolView = true;
    plainTemplate->setMainAnswer(plain);
    // Opening the tool bar adds exactly 50 to the fitted height.
    EXPECT_EQ(fitted(*plainTemplate), closed + 50);

    auto grouped = headerAnswer("a2", plain->mainAnswer, 2);
    EXPECT_EQ(MainAnswerHeaderView::reuseIdentifierWithMainAnswer(*grouped), "MainAnswerViewHasTopView");
    EXPECT_EQ(MainAnswerHeaderView::reuseIdentifierWithMainAnswer(*plain), "MainAnswerViewNonTopView");
    groupTemplate->setMainAnswer(grouped);
    // A group type of 2 adds exactly 40, for the title.
    EXPECT_EQ(fitted(*groupTemplate), closed + 40);
    EXPECT_EQ(groupTemplate->topTiltleLabel()->text(), "关注");
}

TEST_F(MainAnswerHeaderViewTest, PinItemChecksRepliesAndPinnedState) {
    // The signed-in user is the answer's author, so the tool bar offers the pin item.
    signIn("u-author");
    struct Case {
        const char* what;
        int replies;
        bool pinned;
        QString toast;
        int pins;
    };
    const std::vector<Case> cases = {
        {"4 replies", 4, false, "主回复满5条后可设置置顶", 0},
        {"5, pinned", 5, true, "已经置顶", 0},
        {"5, not pinned", 5, false, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = headerAnswer("a1");
        a->showToolView = true;
        a->showSettingTop = true;
        a->isTop = c.pinned;
        for (int i = 0; i < c.replies; ++i)
            a->answerSecondaryVos.append(std::make_shared<SecondaryAnswerModel>());
        auto header = showHeader(a);
        int pins = 0;
        header->toSetTopBlock = [&](MainAnswerHeaderView&) { ++pins; };
        auto items = header->bottomToolView()->visibleCells();
        // The tool bar shows 5 items, and the pin item is item 4 of section 0.
        ASSERT_EQ(items.size(), 5u);
        auto pin = header->bottomToolView()->cellForItemAtIndexPath(IndexPath(0, 4));
        ASSERT_TRUE(pin);
        driver.tapView(*pin);
        EXPECT_EQ(pins, c.pins);
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(toastShown(c.toast));
        }
        // One second lets the toast fade before the next case, and removing the header leaves the
        // container empty for it.
        driver.advance(1.0);
        header->removeFromSuperview();
    }
    // Type 1 with no block set: nothing at all.
    auto a = headerAnswer("a2");
    a->showToolView = true;
    auto header = showHeader(a);
    auto first = header->bottomToolView()->cellForItemAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(first);
    const QStringList before = driver.visibleTexts();
    driver.tapView(*first);
    // The visible texts are unchanged, so no toast appeared.
    EXPECT_EQ(driver.visibleTexts(), before);
}

TEST_F(MainAnswerHeaderViewTest, BoringItemSendsOnceThenRefusesARepeat) {
    // The viewer is not the author.
    signIn("u-viewer");
    auto a = headerAnswer("a-bored");
    a->showToolView = true;
    auto header = showHeader(a);
    int borings = 0;
    header->boringBlock = [&](MainAnswerHeaderView&) { ++borings; };
    auto item = std::dynamic_pointer_cast<BottomToolViewCell>(
        header->bottomToolView()->cellForItemAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(item && item->optionModel());
    ASSERT_EQ(item->optionModel()->optionType, QuestionDetailOptionModel::Boring);
    driver.tapView(*item);
    // The block runs within 0.6 s of the tap, and the answer id is stored among the boring marks
    // without the repeat toast.
    driver.advance(0.6);
    EXPECT_EQ(borings, 1);
    EXPECT_TRUE(HomeCacheTool::borings().contains("a-bored"));
    EXPECT_FALSE(toastShown(QStringLiteral("已踩过")));
    // Three seconds let any toast clear; a second tap is refused with a toast, and the block does
    // not run again.
    driver.advance(3);
    driver.tapView(*item);
    EXPECT_EQ(borings, 1);
    EXPECT_TRUE(toastShown(QStringLiteral("已踩过")));
}

TEST_F(MainAnswerHeaderViewTest, PraiseButtonPulsesThenCallsTheBlock) {
    // The praise mark is stored before showing, so the header starts with the button selected.
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("a-praised", true, Number(qint64(1))));
    auto praised = showHeader(headerAnswer("a-praised"));
    int calls = 0;
    praised->xiliBlock = [&](MainAnswerHeaderView&) { ++calls; };
    EXPECT_TRUE(praised->xiliNumButton()->isSelected());
    // A tap on a praised button shows a toast, starts no pulse and never runs the block.
    driver.tapView(*praised->xiliNumButton());
    EXPECT_TRUE(toastShown("已点赞"));
    driver.advance(0.1);
    EXPECT_FALSE(praised->xiliNumButton()->layer()->isAnimating());
    driver.advance(1.0);
    EXPECT_EQ(calls, 0);
    praised->removeFromSuperview();

    auto fresh = showHeader(headerAnswer("a-new"));
    fresh->xiliBlock = [&](MainAnswerHeaderView& h) {
        EXPECT_EQ(&h, fresh.get());
        ++calls;
    };
    driver.tapView(*fresh->xiliNumButton());
    // For an unpraised answer the block runs after 0.44 s and by 0.5 s, once the pulse ends, and
    // it is handed the header itself.
    driver.advance(0.44);
    EXPECT_EQ(calls, 0);
    driver.advance(0.06);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fresh->xiliNumLabel()->text(), "42");  // the host changes the count

    // Released during the pulse: no block.
    std::weak_ptr<MainAnswerHeaderView> weak;
    {
        auto gone = showHeader(headerAnswer("a-gone"));
        weak = gone;
        gone->xiliBlock = [&](MainAnswerHeaderView&) { ++calls; };
        driver.tapView(*gone->xiliNumButton());
        // With the header removed, its scope ended and fresh reset, nothing keeps either header
        // alive; weak expires and calls stays at 1, so neither block runs.
        gone->removeFromSuperview();
        fresh.reset();
    }
    driver.advance(1.0);
    EXPECT_FALSE(weak.lock());
    EXPECT_EQ(calls, 1);
}

// The button refuses a tap while its pulse runs and after it handed the
// praise on; a header given another answer meanwhile carries neither over.
TEST_F(MainAnswerHeaderViewTest, PraiseButtonHandsOnePraisePerAnswer) {
    auto header = showHeader(headerAnswer("a-quick"));
    QStringList praised;
    header->xiliBlock = [&](MainAnswerHeaderView& h) { praised << h.mainAnswer()->mainId; };
    driver.tapView(*header->xiliNumButton());
    driver.advance(0.06);
    // A second tap 0.06 s in, during the pulse, is ignored without a toast.
    driver.tapView(*header->xiliNumButton());
    EXPECT_FALSE(toastShown(QStringLiteral("已点赞"))) << "the pulse answers the tap";
    driver.advance(0.5);
    EXPECT_EQ(praised, QStringList{"a-quick"});
    // The host has not drawn it praised (this one never does): still refused.
    ASSERT_FALSE(header->xiliNumButton()->isSelected());
    // The praise has been handed on but the button is not selected, and the tap is still refused
    // with the toast.
    driver.tapView(*header->xiliNumButton());
    EXPECT_TRUE(toastShown(QStringLiteral("已点赞")));
    driver.advance(1);
    EXPECT_EQ(praised, QStringList{"a-quick"});

    // Reused during the pulse: the answer tapped is not the one shown, so
    // nothing is handed on; the new answer is free to be praised.
    header->setMainAnswer(headerAnswer("a-before"));
    // a-before is tapped and replaced by a-after 0.2 s into its pulse; a-after is tapped in turn,
    // and after one second just a-after has been handed on.
    driver.tapView(*header->xiliNumButton());
    driver.advance(0.2);
    header->setMainAnswer(headerAnswer("a-after"));
    driver.tapView(*header->xiliNumButton());
    driver.advance(1);
    EXPECT_EQ(praised, QStringList({"a-quick", "a-after"}));
    EXPECT_FALSE(toastShown(QStringLiteral("已点赞")));
}

// Given another answer during the pulse and not tapped there: shown the first
// answer again, the header takes a tap on it.
TEST_F(MainAnswerHeaderViewTest, AnAnswerShownAgainAfterItsPulseEndedElsewhereCanBePraised) {
    auto header = showHeader(headerAnswer("a-first"));
    QStringList praised;
    header->xiliBlock = [&](MainAnswerHeaderView& h) { praised << h.mainAnswer()->mainId; };
    driver.tapView(*header->xiliNumButton());
    driver.advance(0.2);
    header->setMainAnswer(headerAnswer("a-other"));
    // The pulse runs out while a-other is shown, so nothing is handed on.
    driver.advance(1);
    EXPECT_TRUE(praised.isEmpty()) << "the pulse ended on another answer";
    header->setMainAnswer(headerAnswer("a-first"));
    // Once a-first is shown again, it is accepted as if it had never been tapped.
    driver.tapView(*header->xiliNumButton());
    driver.advance(1);
    EXPECT_EQ(praised, QStringList{"a-first"});
    EXPECT_FALSE(toastShown(QStringLiteral("已点赞")));
}

TEST_F(MainAnswerHeaderViewTest, OptionMenuGuideThenMenuAndBoringMarks) {
    signIn("u-me");
    auto header = showHeader(headerAnswer("a1"));
    // The first click opens the guide instead of the menu and stores the tip as seen.
    header->optionButtonClik();
    driver.settle();
    EXPECT_FALSE(header->menu());
    EXPECT_TRUE(KeyValueCache::shared()->get("AnswerFirstOptionTip").toBool());
    std::shared_ptr<FDAlertView> guide;
    for (const auto& v : container->subviews())
        if (auto a = std::dynamic_pointer_cast<FDAlertView>(v)) guide = a;
    ASSERT_TRUE(guide);
    // The guide's content is the screen less 60 in width and 140 in height, 315 by 527.
    EXPECT_EQ(guide->contentView()->bounds().size, CGSize(375 - 60, 667 - 140));
    guide->hide();

    header->optionButtonClik();
    driver.settle();
    // For an answer by someone else, the menu offers report and boring.
    EXPECT_EQ(menuTitles(*header), QStringList({"举报", "没劲"}));
    int borings = 0;
    header->boringBlock = [&](MainAnswerHeaderView&) { ++borings; };
    ASSERT_TRUE(driver.tap("没劲"));
    // The first boring choice shows the warning toast and stores the mark; the second, three
    // seconds later, shows the repeat toast, and the block runs once.
    EXPECT_TRUE(toastShown("3天内5个没劲的回复将被删除"));
    EXPECT_TRUE(HomeCacheTool::borings().contains("a1"));
    driver.advance(3.0);
    header->optionButtonClik();
    driver.settle();
    ASSERT_TRUE(driver.tap("没劲"));
    EXPECT_TRUE(toastShown("已踩过"));
    driver.advance(3.0);
    EXPECT_EQ(borings, 1);

    auto own = headerAnswer("a-own");
    own->mainFkUnitUserId = "u-me";
    header->setMainAnswer(own);
    header->optionButtonClik();
    driver.settle();
    // For the viewer's own answer, delete is the one item offered.
    EXPECT_EQ(menuTitles(*header), QStringList({"删除"}));
    header->menu()->dismiss();

    // Released 0.1 s after the tap: the mark stays.
    {
        // Placed at y = 300 and removed 0.1 s after the choice, the header still leaves its boring
        // mark stored one second later.
        auto gone = showHeader(headerAnswer("a-gone"), 300);
        gone->optionButtonClik();
        driver.settle();
        ASSERT_TRUE(driver.tap("没劲"));
        driver.advance(0.1);
        gone->removeFromSuperview();
    }
    driver.advance(1.0);
    EXPECT_TRUE(HomeCacheTool::borings().contains("a-gone"));
}

TEST_F(MainAnswerHeaderViewTest, RendersTitlesBadgesMentionsToolBarAndMenu) {
    // The loopback server serves a solid green 80 by 60 PNG as the special honour image.
    LoopbackServer server;
    QImage badge(80, 60, QImage::Format_RGB32);
    badge.fill(QColor(110, 180, 120));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    badge.save(&buffer, "PNG");
    LoopbackServer::Reply reply;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = png;
    server.setReply("special.png", reply);
    // u-admin is signed in and stored as an admin id, and a-top is marked read; level 4 keeps its
    // name in the accent all the same.
    signIn("u-admin");
    UserAccountTool::saveAdminIds({"u-admin"});
    HomeCacheTool::setReadWithId("a-top");

    auto top = headerAnswer("a-top", QStringLiteral("这条回复提到了@(娜美)和@(索隆),他们都是我的伙伴。"), 1);
    top->mainLevel = 4;
    top->mainHonorAcquire = true;
    top->mainHonourType = 1;
    top->specialHonor = server.url("special.png");
    top->isTop = true;
    top->jingCount = 3;
    top->mainInvite = true;
    top->showToolView = true;
    top->showSettingTop = true;
    top->couldSettingTop = false;
    auto first = showHeader(top, 10);
    // Events and virtual time are run until the special honour image has loaded from the server,
    // so the shot includes it.
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return !first->specialHonor()->imageForState(UIControlState::normal).isNull();
    }));
    EXPECT_EQ(first->bottomToolView()->visibleCells().size(), 5u);
    auto second = showHeader(headerAnswer("a-plain", QStringLiteral("没有分组标题的一条普通回复。")),
                             first->frame().maxY() + 10);
    // The essence count is padded with a space at each end.
    EXPECT_EQ(first->jingCountLabel()->text(), " 入精 3 ");
    const QImage image = shoot("question/main_answer_headers.png");

    // A half-point line: one blended pixel row.
    EXPECT_GT(first->topLineView()->frame().size.width, 250);
    EXPECT_GT(
        widget_pixels::count(image, inWindow(*first->topLineView()).insetBy(0, -1), palette::accent(), 100),
        200);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, inWindow(*first->topLineView()).insetBy(0, -1)), 0);
    EXPECT_GT(widget_pixels::count(image, inWindow(*first->jingCountLabel()), palette::accent(), 0), 100);
    EXPECT_GT(widget_pixels::count(image, inWindow(*first->specialHonor()),
                                   UIColor::colorWithRed(110 / 255.0, 180 / 255.0, 120 / 255.0), 10),
              100);
    EXPECT_GT(widget_pixels::count(image, inWindow(*first->answerLabel()), palette::mention(), 0), 30);
    EXPECT_GT(widget_pixels::count(image, inWindow(*first->nameLabel()), palette::accent(), 40), 20);
    // The accent, not its close neighbours of the palette.
    EXPECT_EQ(widget_pixels::count(image, inWindow(*first->nameLabel()), palette::selectionRed(), 6) +
                  widget_pixels::count(image, inWindow(*first->nameLabel()), palette::badgeRed(), 6),
              0);
    EXPECT_GT(widget_pixels::ink(image, inWindow(*first->bottomToolView()), 200), 200);
    EXPECT_TRUE(second->topTiltleLabel()->isHidden());
    // The second header has no group title, so a 5-point strip at its top from x = 100 holds no
    // accent pixel.
    EXPECT_EQ(widget_pixels::count(image, CGRect(100, second->frame().minY(), 270, 5), palette::accent(), 30),
              0);

    second->optionButtonClik();  // the guide
    shoot("question/main_answer_guide.png");
    // The first click on the second header opens the guide; a tap at (10, 10) closes it, and the
    // next click opens the menu.
    driver.tapPoint(CGPoint(10, 10));
    second->optionButtonClik();
    const QImage menu = shoot("question/main_answer_menu.png");
    ASSERT_TRUE(second->menu());
    EXPECT_GT(widget_pixels::count(menu, inWindow(*second->menu()), palette::text(), 0), 200);
}

// An answer given in a custom role of any length: the name wraps whole in
// the room the praise button and its count leave, the answer below it and
// the header's measured height holding both, a name of one unbroken Latin
// word included.
TEST_F(MainAnswerHeaderViewTest, ALongRoleNameWrapsWholeAboveTheAnswer) {
    QString sixty;
    while (sixty.size() < 60) sixty += QStringLiteral("超长的自定义角色名字");
    // The phrase is repeated and cut to exactly 60 characters; word is 52 Latin letters with no
    // break point.
    sixty.truncate(60);
    const QString word = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
    const QString names[] = {QStringLiteral("一二三四五六七八九十一二三四五六"), sixty, word};
    std::vector<std::shared_ptr<MainAnswerHeaderView>> headers;
    CGFloat y = 10;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Ids come from the name lengths (16, 60 and 52), so each header shows a distinct answer.
        auto answer = headerAnswer(QStringLiteral("a-%1").arg(name.size()));
        answer->mainUserName = name;
        auto header = showHeader(answer, y);
        y = header->frame().maxY() + 5;
        const CGRect whole = inWindow(*header);
        const CGRect nameFrame = inWindow(*header->nameLabel());
        const CGRect answerFrame = inWindow(*header->answerLabel());
        EXPECT_EQ(header->nameLabel()->text(), name);
        EXPECT_FALSE(layoutInBounds(*header->nameLabel()).isTruncated());
        EXPECT_GE(layoutInBounds(*header->nameLabel()).lineCount(), 2) << "wrapped, not cut";
        // The name ends no more than 5 points right of the praise button's left edge.
        EXPECT_LE(nameFrame.maxX(), inWindow(*header->xiliNumButton()).minX() + 5) << "clear of the praise";
        EXPECT_LE(nameFrame.maxY(), answerFrame.minY());
        EXPECT_TRUE(whole.contains(nameFrame));
        EXPECT_TRUE(whole.contains(answerFrame));
        headers.push_back(header);
    }
    shoot("question/main_answer_long_role_names.png");
}

// A header filled again with its own answer: left alone while nothing it
// shows has changed, and showing every change made to the answer since.
TEST_F(MainAnswerHeaderViewTest, RefillShowsChangesAndLeavesAnUnchangedHeader) {
    auto answer = headerAnswer("a-refill");
    auto header = showHeader(answer);
    // A settled header has no layout pending, and filling it again with the unchanged answer
    // leaves it that way.
    ASSERT_FALSE(header->needsLayout());
    header->setMainAnswer(answer);
    EXPECT_FALSE(header->needsLayout()) << "an unchanged answer asked for a layout";

    const struct {
        const char* change;
        std::function<void(MainAnswerModel&)> apply;
        std::function<bool(MainAnswerHeaderView&)> shown;
    } cases[] = {
        {"text", [](MainAnswerModel& a) { a.mainAnswer = QStringLiteral("改过的回答"); },
         [](MainAnswerHeaderView& h) {
             return h.answerLabel()->text().startsWith(QStringLiteral("改过的回答"));
         }},
        {"praise count", [](MainAnswerModel& a) { a.mainXiliNum = Number(qint64(43)); },
         [](MainAnswerHeaderView& h) { return h.xiliNumLabel()->text() == QStringLiteral("43"); }},
        {"read mark", [](MainAnswerModel& a) { HomeCacheTool::setReadWithId(a.mainId); },
         [](MainAnswerHeaderView& h) { return h.nameLabel()->textColor() == palette::paleText(); }},
        {"pin", [](MainAnswerModel& a) { a.isTop = true; },
         [](MainAnswerHeaderView& h) { return !h.setTopButton()->isHidden(); }},
        {"tool bar", [](MainAnswerModel& a) { a.showToolView = true; },
         [](MainAnswerHeaderView& h) {
             // The tool bar must have items, and the fitted height must exceed the answer's bottom
             // plus 50.
             return h.bottomToolView()->numberOfItemsInSection(0) > 0 &&
                    fitted(h) > h.answerLabel()->frame().maxY() + 50;
         }},
    };
    for (const auto& c : cases) {
        // Settling before each change means needsLayout reflects that change alone; the changes
        // build up on the same answer object.
        driver.settle();
        c.apply(*answer);
        header->setMainAnswer(answer);
        EXPECT_TRUE(header->needsLayout()) << c.change;
        driver.settle();
        EXPECT_TRUE(c.shown(*header)) << c.change;
    }
}

// Row heights are measured once per answer, content and width: any change
// of what the header shows or a reset height measures again.
TEST_F(MainAnswerHeaderViewTest, HeightCacheMeasuresAgainOnEveryChange) {
    AnswerHeightCache heights;
    auto answer = headerAnswer("a-height");
    // A second call returns the same height, which is also stored in viewHeight on the model.
    const double plain = heights.mainAnswerHeaderHeight(answer, 375);
    EXPECT_EQ(heights.mainAnswerHeaderHeight(answer, 375), plain);
    EXPECT_EQ(answer->viewHeight, plain);

    const struct {
        const char* change;
        std::function<void(MainAnswerModel&)> apply;
        CGFloat width;
        std::function<bool(double before, double after)> expected;
    } cases[] = {
        {"longer text", [](MainAnswerModel& a) { a.mainAnswer = a.mainAnswer.repeated(8); }, 375,
         [](double before, double after) { return after > before; }},
        {"group title", [](MainAnswerModel& a) { a.mainAnswerTopViewType = 2; }, 375,
         [](double before, double after) { return after == before + 40; }},
        {"tool bar opened, height reset",
         [](MainAnswerModel& a) {
             a.showToolView = true;
             // viewHeight set to -1 forces a new measurement along with the opened tool bar.
             a.viewHeight = -1;
         },
         375, [](double before, double after) { return after == before + 50; }},
        {"tool bar closed", [](MainAnswerModel& a) { a.showToolView = false; }, 375,
         [](double before, double after) { return after == before - 50; }},
        {"shorter text", [](MainAnswerModel& a) { a.mainAnswer = QStringLiteral("短"); }, 375,
         [](double before, double after) { return after < before; }},
    };
    // Each case compares with the height left by the one before, so the changes build up.
    double before = plain;
    for (const auto& c : cases) {
        c.apply(*answer);
        const double after = heights.mainAnswerHeaderHeight(answer, c.width);
        EXPECT_TRUE(c.expected(before, after)) << c.change << ": " << before << " -> " << after;
        EXPECT_EQ(answer->viewHeight, after) << c.change;
        before = after;
    }
    // Another answer with the same content measures alike.
    auto twin = headerAnswer("a-height", answer->mainAnswer, answer->mainAnswerTopViewType);
    EXPECT_EQ(heights.mainAnswerHeaderHeight(twin, 375), before);
}
