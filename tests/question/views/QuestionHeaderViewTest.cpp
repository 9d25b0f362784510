/*
 * Drives a question header view on a test screen and checks several behaviours: its options menu,
 * the one-time tip on the first tap, the menu's items and placement, the boring mark with its
 * toasts and delayed close, the report and delete closures, text layout and height, and the loaded
 * picture. The fixture builds a header from a question made by headerQuestion, adds it to the
 * container and settles the driver. Tests then tap through the driver and read back views, the
 * key-value cache and the boring store. The menu tests call tipSeen first so the option button
 * opens the menu rather than the tip alert. Screenshots from shoot are judged by counting pixels
 * in rects converted to window coordinates.
 */
#include "api/records/QuestionModel.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "question/views/QuestionHeaderView.h"
#include "question/views/ReportView.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/FDAlertView.h"
#include "widgets/HorizMenu.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <QtCore/QBuffer>

namespace {

// Builds a question with fixed content, a reply count of 12 and a role count of 5. Only the id,
// the asker's user id and the role name vary, so a test chooses whose question it is by passing
// the signed-in user's id as asker.
std::shared_ptr<QuestionModel> headerQuestion(const QString& id,
                                              const QString& asker = QStringLiteral("u-asker"),
                                              const QString& role = QStringLiteral("路飞")) {
    auto q = std::make_shared<QuestionModel>();
    q->setQuestionId(id);
    q->setQuestionName(role);
    q->setQuestionContent(QStringLiteral("你最想和谁一起去冒险?"));
    q->setReplyNumber(Number(qint64(12)));
    q->setRoleNum(Number(qint64(5)));
    q->userId = asker;
    return q;
}

// Helpers share the base screen's container and driver, and each header stays in the container
// until the test removes it.
class QuestionHeaderViewTest : public QuestionViewScreen {
protected:
    std::shared_ptr<QuestionHeaderView> showHeader(const std::shared_ptr<QuestionModel>& question) {
        // The header is created with zero height and setQuestion sizes it, so the frame is moved
        // to y 20 afterwards, keeping the width and height the question produced.
        auto header = QuestionHeaderView::create(CGRect(0, 0, 375, 0));
        header->setQuestion(question);
        header->setFrame(CGRect(0, 20, header->frame().size.width, header->frame().size.height));
        container->addSubview(header);
        // Settling lets layout and pending work finish before the test starts tapping.
        driver.settle();
        return header;
    }
    // The tip is stored, so the next tap opens the menu.
    static void tipSeen() {
        // The key and value are the same ones the first-tap test reads back from a reopened cache.
        KeyValueCache::shared()->set("QuestionFirstOptionTip", true, KeyValueCache::never);
    }
    QStringList menuTitles(const QuestionHeaderView& header) {
        QStringList titles;
        // With no menu yet the list stays empty, so it compares unequal to any expected titles.
        if (!header.menu()) return titles;
        // Only button subviews are collected, in subview order, so the expected lists follow the
        // order the menu lays its items out.
        for (const auto& v : header.menu()->subviews()) {
            if (auto b = std::dynamic_pointer_cast<UIButton>(v))
                titles << b->titleForState(UIControlState::normal);
        }
        return titles;
    }
    std::shared_ptr<FDAlertView> shownAlert() {
        // Only direct subviews of the container are searched; the first FDAlertView found is
        // returned, and null means none is showing.
        for (const auto& v : container->subviews())
            if (auto a = std::dynamic_pointer_cast<FDAlertView>(v)) return a;
        return nullptr;
    }
};

}  // namespace

// On a fresh cache the first tap shows the tip alert instead of the menu, and the second tap opens
// the menu. The flag is written so that another header, and a cache reopened on the same folder,
// both see it.
TEST_F(QuestionHeaderViewTest, FirstMenuTapShowsTheTipOncePerDevice) {
    auto first = showHeader(headerQuestion("q1"));
    driver.tapView(*first->optionButton());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_FALSE(first->menu());
    auto tip = std::dynamic_pointer_cast<UIImageView>(alert->contentView());
    ASSERT_TRUE(tip);
    // The tip is the 375 by 667 screen less margins: 375 - 60 by 667 - 140, which is 315 by 527.
    EXPECT_EQ(tip->bounds().size, CGSize(375 - 60, 667 - 140));
    const QImage shot = shoot("question/question_header_tip.png");
    // The card is drawn over its whole height, not only its top half: its
    // lines of help stand below the middle.
    const CGRect card = tip->convertRectToView(tip->bounds(), nullptr);
    // The probe band starts at 60% of the card height and covers the next 25%, inset 20 pt on each
    // side. For the 527-pt card that is about y 316 to 448 inside it.
    const CGRect lower(card.minX() + 20, card.minY() + card.size.height * 0.6, card.size.width - 40,
                       card.size.height * 0.25);
    EXPECT_GT(widget_pixels::ink(shot, lower), 1500);
    // Hiding and settling removes the alert, so shownAlert below sees none.
    alert->hide();
    driver.settle();

    // The flag is now stored, so this tap routes to the menu.
    driver.tapView(*first->optionButton());
    EXPECT_TRUE(first->menu());
    EXPECT_FALSE(shownAlert());
    // Dismissed and removed so the next header is alone in the container.
    first->menu()->dismiss();
    first->removeFromSuperview();

    // Another question, and the cache read afresh from its folder.
    auto second = showHeader(headerQuestion("q2"));
    driver.tapView(*second->optionButton());
    EXPECT_TRUE(second->menu());
    // A separate cache instance on the shared folder shows the flag reached storage.
    KeyValueCache reopened(KeyValueCache::shared()->folder());
    EXPECT_EQ(reopened.get("QuestionFirstOptionTip").toBool(), true);
}

// Each case resets the account, optionally signs in and sets the admin ids, then compares the menu
// titles. Only an asker equal to the signed-in user gets the single delete item, and being listed
// as an administrator does not add it.
TEST_F(QuestionHeaderViewTest, MenuHoldsDeleteOnlyOnTheUsersOwnQuestion) {
    tipSeen();
    struct Case {
        const char* what;
        QString signedIn;
        QStringList admins;
        QString asker;
        QStringList menu;
    };
    // Report, then boring, in that order.
    const QStringList reportAndBoring = {"举报", "没劲"};
    const std::vector<Case> cases = {
        {"own question", "u-1", {}, "u-1", {"删除"}},
        {"another's", "u-1", {}, "u-2", reportAndBoring},
        {"signed out", "", {}, "u-2", reportAndBoring},
        {"administrator on another's", "u-9", {"u-9"}, "u-2", reportAndBoring},
        {"no asker, signed out", "", {}, "", reportAndBoring},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first so a sign-in from the previous case cannot carry into a signed-out case.
        UserAccountTool::clearAccount();
        if (!c.signedIn.isEmpty()) signIn(c.signedIn);
        // Called even with an empty list, so each case replaces the previous case's
        // administrators.
        UserAccountTool::saveAdminIds(c.admins);
        auto header = showHeader(headerQuestion("q1", c.asker));
        driver.tapView(*header->optionButton());
        EXPECT_EQ(menuTitles(*header), c.menu);
        header->menu()->dismiss();
        header->removeFromSuperview();
    }
}

// The menu's body ends where the button starts, and its tail of HorizMenu::tailWidth reaches past
// that edge. It is centred on the button and 30 pt tall.
TEST_F(QuestionHeaderViewTest, MenuEndsAtTheButtonsLeftEdgeAndRenders) {
    tipSeen();
    signIn("u-1");
    auto other = showHeader(headerQuestion("q1", "u-2"));
    driver.tapView(*other->optionButton());
    ASSERT_TRUE(other->menu());
    const CGRect button =
        other->optionButton()->convertRectToView(other->optionButton()->bounds(), container.get());
    const CGRect menu = other->menu()->convertRectToView(other->menu()->bounds(), container.get());
    // The dark part ends at the button's left edge, the tail beyond it.
    EXPECT_DOUBLE_EQ(menu.maxX() - HorizMenu::tailWidth, button.minX());
    EXPECT_DOUBLE_EQ(menu.midY(), button.midY());
    EXPECT_EQ(menu.size.height, 30);
    const QImage two = shoot("question/question_header_menu_two.png");
    // Counts exact text-colour pixels (tolerance 0) in a 20 by 26 box inset 2 pt from the menu's
    // top-left corner. More than 60 shows text was drawn there.
    EXPECT_GT(widget_pixels::count(two, CGRect(menu.minX() + 2, menu.minY() + 2, 20, 26), palette::text(), 0),
              60);
    other->menu()->dismiss();
    other->removeFromSuperview();

    auto own = showHeader(headerQuestion("q2", "u-1"));
    driver.tapView(*own->optionButton());
    ASSERT_TRUE(own->menu());
    // On the user's own question the delete item is present and report is absent.
    EXPECT_TRUE(driver.findView("删除"));
    EXPECT_FALSE(driver.findView("举报"));
    shoot("question/question_header_menu_delete.png");
}

// The boring item marks the question in the store as soon as it is tapped. The first tap on an
// unmarked question shows the sink warning and calls boringBlock once; a repeat shows the
// already-marked toast and calls nothing. A question marked before the header existed gets the
// repeat toast both times.
TEST_F(QuestionHeaderViewTest, BoringMarksAtTapTimeAndWarnsTheSecondTime) {
    tipSeen();
    // Pre-marks q-old so the second case starts out already marked.
    HomeCacheTool::saveBoringWithId("q-old");
    struct Case {
        const char* what;
        QString id;
        QStringList toasts;
        int closures;
    };
    const std::vector<Case> cases = {
        {"first then second", "q1", {"3天内5个没劲的话题将被沉底", "已踩过"}, 1},
        {"marked earlier", "q-old", {"已踩过", "已踩过"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto header = showHeader(headerQuestion(c.id));
        int closures = 0;
        // Counts the calls and checks the closure receives this very header.
        header->boringBlock = [&](QuestionHeaderView& h) {
            EXPECT_EQ(&h, header.get());
            ++closures;
        };
        QStringList toasts;
        for (int round = 0; round < 2; ++round) {
            driver.tapView(*header->optionButton());
            ASSERT_TRUE(driver.tap("没劲"));
            // Checked right after the tap, before any clock advance, so the mark cannot wait for
            // the menu to close.
            EXPECT_TRUE(HomeCacheTool::borings().contains(c.id));
            const QStringList texts = driver.visibleTexts();
            // Only the two known toast texts are gathered, in the order they are seen across
            // rounds.
            for (const QString& t : {QStringLiteral("3天内5个没劲的话题将被沉底"), QStringLiteral("已踩过")})
                if (texts.contains(t)) toasts << t;
            // The menu closes half a second after the tap.
            auto menu = header->menu();
            // Still attached at 0.45 s and detached at 0.55 s, which brackets the half-second
            // close.
            driver.advance(0.45);
            EXPECT_TRUE(menu->containerView());
            driver.advance(0.1);
            EXPECT_FALSE(menu->containerView());
            // The further 2.5 s lets this round's toast go, so it is not counted again next round.
            driver.advance(2.5);
        }
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(closures, c.closures);
        // Two taps still leave a single entry, so the mark is not duplicated.
        EXPECT_EQ(HomeCacheTool::borings().count(c.id), 1);
        header->removeFromSuperview();
    }
}

// The mark is written at tap time. Removing the header 0.1 s later, before the menu closes, still
// leaves q7 in the store once the clock runs on.
TEST_F(QuestionHeaderViewTest, TheMarkSurvivesAHeaderReleasedRightAfterTheTap) {
    tipSeen();
    {
        auto header = showHeader(headerQuestion("q7"));
        driver.tapView(*header->optionButton());
        ASSERT_TRUE(driver.tap("没劲"));
        driver.advance(0.1);
        header->removeFromSuperview();
    }
    driver.advance(1.0);
    EXPECT_TRUE(HomeCacheTool::borings().contains("q7"));
}

// Report (signed out) and delete (signed in as the asker, the only case where delete is offered)
// each call their own closure exactly once with the header, and the menu closes within 0.6 s. With
// both closures cleared, the same taps still close the menu.
TEST_F(QuestionHeaderViewTest, ReportAndDeleteCallTheirClosuresOnce) {
    tipSeen();
    struct Case {
        const char* item;
        QString signedIn;
    };
    // u-asker matches headerQuestion's default asker, which is what makes the delete item appear.
    for (const Case& c : {Case{"举报", ""}, Case{"删除", "u-asker"}}) {
        SCOPED_TRACE(c.item);
        UserAccountTool::clearAccount();
        if (!c.signedIn.isEmpty()) signIn(c.signedIn);
        auto header = showHeader(headerQuestion("q1"));
        QList<QuestionHeaderView*> reported, deleted;
        header->reportBlock = [&](QuestionHeaderView& h) { reported << &h; };
        header->deleteBlock = [&](QuestionHeaderView& h) { deleted << &h; };
        driver.tapView(*header->optionButton());
        ASSERT_TRUE(driver.tap(c.item));
        driver.advance(0.6);
        // Picks the list for the tapped item; a total of one shows the other closure was not
        // called.
        const auto& calls = QString(c.item) == "举报" ? reported : deleted;
        EXPECT_EQ(calls, QList<QuestionHeaderView*>({header.get()}));
        EXPECT_EQ(reported.size() + deleted.size(), 1);
        // menu() still returns the closed menu, now detached from any container.
        EXPECT_FALSE(header->menu()->containerView());

        // Unset: the press and the closing alone.
        header->reportBlock = nullptr;
        header->deleteBlock = nullptr;
        driver.tapView(*header->optionButton());
        ASSERT_TRUE(driver.tap(c.item));
        driver.advance(0.6);
        EXPECT_FALSE(header->menu()->containerView());
        header->removeFromSuperview();
    }
}

// Texts come from the question: a greeting plus the role name, the reply count and the role count.
// An unset role count shows 0.
TEST_F(QuestionHeaderViewTest, FillsTextsAndFitsItsHeight) {
    auto header = QuestionHeaderView::create(CGRect(0, 0, 375, 0));
    auto q = headerQuestion("q1");
    q->setReplyNumber(Number(qint64(0)));
    // A default Number, which the role label shows as 0.
    q->setRoleNum(Number());
    header->setQuestion(q);
    EXPECT_EQ(header->titleLabel()->text(), "Hi,路飞");
    EXPECT_EQ(header->replyNumberLabel()->text(), "神回复0");
    EXPECT_EQ(header->roleNumberLabel()->text(), "生命体0");
    // No picture: the placeholder in the full 190-pt area.
    EXPECT_EQ(header->headerIconImageView()->frame().size, CGSize(355, 190));
    EXPECT_FALSE(header->headerIconImageView()->image().isNull());
    // The bottom separator ends exactly at the header's bottom, so the height fits the content.
    EXPECT_EQ(header->bottomSepView()->frame().maxY(), header->frame().size.height);

    // An absent role name keeps the greeting.
    auto nameless = headerQuestion("q2");
    nameless->setQuestionName(QString());
    nameless->title = QString();
    header->setQuestion(nameless);
    EXPECT_EQ(header->titleLabel()->text(), "Hi,路飞");

    struct Case {
        CGFloat screenWidth;
        QString role;
    };
    const QString longRole = QStringLiteral(
        "一个名字非常非常长的角色,长到标题要占好几行才能放得下,再长一点点就更好了,还要再长一些");
    // Two widths times two role lengths. The height is always 236 plus the measured title and
    // question label heights, so only those two labels grow with text; for example, a title of 18
    // and text of 40 give 294.
    for (const Case& c : {Case{320, "路飞"}, Case{375, "路飞"}, Case{320, longRole}, Case{375, longRole}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.screenWidth).arg(c.role.size()).toStdString());
        // The screen takes the case's width; resetToDefault after the loop restores it for later
        // tests.
        UIScreen::mainScreen().setSize(CGSize(c.screenWidth, 667));
        auto h = QuestionHeaderView::create(CGRect(0, 0, c.screenWidth, 0));
        h->setQuestion(headerQuestion("q1", "u", c.role));
        const CGFloat title = h->titleLabel()->frame().size.height;
        const CGFloat text = h->questionLabel()->frame().size.height;
        EXPECT_EQ(h->frame().size, CGSize(c.screenWidth, 236 + title + text));
        if (c.role == longRole) {
            // More than 1.5 times 18, so the long role wraps onto more lines.
            EXPECT_GT(title, 1.5 * 18);
        }
        // Set again: the same height.
        h->setQuestion(headerQuestion("q1", "u", c.role));
        // Compared with the first measurements, so setting the question again does not stack
        // height.
        EXPECT_EQ(h->frame().size.height, 236 + title + text);
    }
    UIScreen::mainScreen().resetToDefault();
}

// A loopback server serves a solid 300 by 200 PNG. The header loads it from the photo URL, and
// waitUntil pumps events and the virtual clock until the image view holds that size.
TEST_F(QuestionHeaderViewTest, PictureTapAndRenderWithALoopbackPicture) {
    LoopbackServer server;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(90, 150, 220));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory so the server can return the bytes as image/png.
    picture.save(&buffer, "PNG");
    LoopbackServer::Reply reply;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = png;
    server.setReply("q1.png", reply);
    auto q = headerQuestion("q1", "u", QStringLiteral("一位名字很长很长很长很长很长很长很长的角色朋友们"));
    q->setPhotoUrl(server.url("q1.png"));
    auto header = showHeader(q);
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return header->headerIconImageView()->image().size() == CGSize(300, 200);
    }));
    UIImageView* tapped = nullptr;
    // Tapping the picture calls headerIconImageViewBlock with the image view itself.
    header->headerIconImageViewBlock = [&](UIImageView& v) { tapped = &v; };
    driver.tapView(*header->headerIconImageView());
    EXPECT_EQ(tapped, header->headerIconImageView());
    // The long role makes the title wrap past 40 pt.
    EXPECT_GT(header->titleLabel()->frame().size.height, 40);
    const QImage image = shoot("question/question_header_picture.png");
    // The picture, fitted into the middle of its area.
    EXPECT_GT(widget_pixels::count(image, inWindow(*header->headerIconImageView()),
                                   UIColor::colorWithRed(90 / 255.0, 150 / 255.0, 220 / 255.0), 8),
              2000);
    EXPECT_GT(widget_pixels::ink(image, inWindow(*header->titleLabel())), 100);
    header->removeFromSuperview();

    auto plain = showHeader(headerQuestion("q2"));
    const QImage placeholder = shoot("question/question_header_placeholder.png");
    // The placeholder header shows none of the fill colour within tolerance 8, yet its picture
    // area still has ink.
    EXPECT_EQ(widget_pixels::count(placeholder, inWindow(*plain->headerIconImageView()),
                                   UIColor::colorWithRed(90 / 255.0, 150 / 255.0, 220 / 255.0), 8),
              0);
    EXPECT_GT(widget_pixels::ink(placeholder, inWindow(*plain->headerIconImageView()), 235), 500);
}

// The reason button tagged 1003 reports index 3 with the title at reasons().at(3), and the alert
// stays open.
TEST_F(QuestionHeaderViewTest, ReportViewReportsItsReasonsByTag) {
    auto report = ReportView::reportView();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->titleLabel()->textColor(), palette::secondaryText());
    // A 0.3-pt line drawn at 0.3 alpha.
    EXPECT_EQ(report->lineView()->frame().size.height, 0.3);
    EXPECT_EQ(report->lineView()->alpha(), 0.3);
    QList<QPair<qint64, QString>> reports;
    report->clickBlockAtIndex = [&](qint64 index, const QString& title) { reports.append({index, title}); };
    auto alert = FDAlertView::create();
    alert->setContentView(report);
    alert->showWithAnimation(false);
    driver.settle();
    auto reason =
        std::dynamic_pointer_cast<UIButton>(std::shared_ptr<UIView>(report->viewWithTag(1003)->sharedView()));
    ASSERT_TRUE(reason);
    driver.tapView(*reason);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].first, 3);
    EXPECT_EQ(reports[0].second, ReportView::reasons().at(3));
    EXPECT_TRUE(alert->superview());  // closing is the caller's
    shoot("question/report_view.png");
}
