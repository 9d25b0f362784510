// What the records know of the person using the app, seen through the app's
// own start: signed in on the login screen, one's own answers and replies
// offer delete (and pin, where pinning is open) in their tool bars, and the
// praise and boring marks kept on the device hold across taps and launches.
// Nothing here installs a store or an account: the app does.
#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "question/views/MessageToolView.h"
#include "sample/server/SampleServer.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kPraisePath = QStringLiteral("v163/answer/saveXiLi.htm");
const QString kBoringPath = QStringLiteral("v155/answerBad/addAnswerBad.htm");

class OwnAnswersAndMarksTest : public SampleAppTest {
protected:
    qsizetype sent(const QString& path) { return app.server().loopback().requests(path).size(); }
    // A toast that is showing now.
    bool toastSays(const QString& text) { return sample_question_road::toastSays(app, driver, text); }

    // The question page on top, its first-open hint put away.
    std::shared_ptr<QuestionDetailViewController> page() const {
        return std::dynamic_pointer_cast<QuestionDetailViewController>(visible());
    }
    // The page signed in from its own composer, back on the page.
    std::shared_ptr<QuestionDetailViewController> signedInOn(const QString& questionId) {
        auto composer = sample_question_road::openComposer(app, driver, questionId);
        if (!composer) return nullptr;
        EXPECT_TRUE(sample_question_road::signInFromComposer(app, driver, *composer));
        driver.goBack();
        settleAWhile();
        return page();
    }

    // Launched, signed in from question 3103's composer and an answer written
    // there in a role: the page again, the answer first. Null, with a test
    // failure recorded, when a step does not show.
    std::shared_ptr<QuestionDetailViewController> answeredOn3103(const QString& text) {
        EXPECT_TRUE(sample_question_road::launchToHome(app, driver));
        auto composer = sample_question_road::openComposer(app, driver, QStringLiteral("3103"));
        if (!composer) return nullptr;
        EXPECT_TRUE(sample_question_road::signInFromComposer(app, driver, *composer));
        EXPECT_TRUE(sample_question_road::answerAsARole(app, driver, *composer, text));
        auto p = page();
        EXPECT_TRUE(p && !p->showAnswerList().isEmpty()) << "the page again after the answer";
        return p && !p->showAnswerList().isEmpty() ? p : nullptr;
    }

    std::shared_ptr<MainAnswerHeaderView> header(QuestionDetailViewController& p, const QString& mainId) {
        return sample_question_road::answerHeader(app, driver, p, mainId);
    }
    std::shared_ptr<SecondaryAnswerCell> reply(QuestionDetailViewController& p, const QString& mainId,
                                               const QString& replyId) {
        if (!header(p, mainId)) return nullptr;
        for (int swipes = 0; swipes < 10; ++swipes) {
            for (const auto& cell : view_tree::findAll<SecondaryAnswerCell>(*app.window()))
                // In the upper half, so that the bar opening under it shows too.
                if (cell->secondaryAnswer() && cell->secondaryAnswer()->secondaryId == replyId &&
                    driver.isHittable(*cell->answerLabel()) && driver.centerOf(*cell->answerLabel()).y < 360)
                    return cell;
            driver.swipe(CGPoint(187, 400), CGPoint(187, 300), 1.5);
            settleAWhile();
        }
        ADD_FAILURE() << "reply " << replyId.toStdString() << " never scrolled into view";
        return nullptr;
    }

    // The titles of the tool bar open on the screen.
    QStringList toolBar() const {
        QStringList titles;
        for (const auto& cell : view_tree::findAll<BottomToolViewCell>(*app.window()))
            if (driver.isVisible(*cell)) titles << cell->tipLabel()->text();
        return titles;
    }
    std::shared_ptr<BottomToolViewCell> toolBarItem(const QString& title) const {
        for (const auto& cell : view_tree::findAll<BottomToolViewCell>(*app.window()))
            if (cell->tipLabel()->text() == title && driver.isVisible(*cell)) return cell;
        return nullptr;
    }
    // Opens the bar under a text, reads it and closes it again.
    QStringList toolBarUnder(UIView& text) {
        driver.tapView(text);
        settleAWhile();
        const QStringList titles = toolBar();
        driver.tapView(text);
        settleAWhile();
        return titles;
    }
};

}  // namespace

// An answer written now, on a question with nothing pinned, is the writer's:
// its bar offers delete and pin instead of the boring mark.
TEST_F(OwnAnswersAndMarksTest, AnAnswerJustWrittenOffersDeleteAndPin) {
    auto p = answeredOn3103(QStringLiteral("我来回答这个问题"));
    ASSERT_TRUE(p);
    const auto mine = p->showAnswerList().first();
    ASSERT_EQ(mine->mainAnswer, QStringLiteral("我来回答这个问题"));
    ASSERT_EQ(mine->mainFkUnitUserId, QStringLiteral("2001"));
    auto h = header(*p, mine->mainId);
    ASSERT_TRUE(h);
    const QStringList bar = toolBarUnder(*h->answerLabel());
    driver.saveScreenshot(testOutputPath(QStringLiteral("own-answers/just-written.png")));
    EXPECT_TRUE(bar.contains(QStringLiteral("删除"))) << bar.join(' ').toStdString();
    EXPECT_TRUE(bar.contains(QStringLiteral("设为置顶"))) << bar.join(' ').toStdString();
    EXPECT_FALSE(bar.contains(QStringLiteral("没劲"))) << bar.join(' ').toStdString();
    // Someone else's answer on the same page keeps the boring mark.
    auto other = header(*p, p->showAnswerList().at(1)->mainId);
    ASSERT_TRUE(other);
    const QStringList otherBar = toolBarUnder(*other->answerLabel());
    EXPECT_TRUE(otherBar.contains(QStringLiteral("没劲"))) << otherBar.join(' ').toStdString();
    EXPECT_FALSE(otherBar.contains(QStringLiteral("删除")));
}

// The sample question holds an answer and a reply of the sample user's.
TEST_F(OwnAnswersAndMarksTest, OnesOwnAnswerAndReplyOfferDelete) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto p = signedInOn(QStringLiteral("3102"));
    ASSERT_TRUE(p);
    auto own = header(*p, QStringLiteral("90061"));
    ASSERT_TRUE(own);
    const QStringList bar = toolBarUnder(*own->answerLabel());
    EXPECT_TRUE(bar.contains(QStringLiteral("删除"))) << bar.join(' ').toStdString();
    EXPECT_FALSE(bar.contains(QStringLiteral("没劲"))) << bar.join(' ').toStdString();
    auto ownReply = reply(*p, QStringLiteral("90055"), QStringLiteral("90056"));
    ASSERT_TRUE(ownReply);
    const QStringList replyBar = toolBarUnder(*ownReply->answerLabel());
    EXPECT_TRUE(replyBar.contains(QStringLiteral("删除"))) << replyBar.join(' ').toStdString();
    EXPECT_FALSE(replyBar.contains(QStringLiteral("没劲")));
}

// A praise is given once: the second tap sends nothing, the button shows the
// praised picture, and so it does after the app is started again. The boring
// mark likewise: the second says it was given.
TEST_F(OwnAnswersAndMarksTest, APraiseAndABoringMarkAreGivenOnceAndKept) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto p = signedInOn(QStringLiteral("3102"));
    ASSERT_TRUE(p);

    auto praised = header(*p, QStringLiteral("90005"));
    ASSERT_TRUE(praised);
    EXPECT_FALSE(praised->xiliNumButton()->isSelected());
    driver.tapView(*praised->xiliNumButton());
    settleAWhile();
    ASSERT_EQ(sent(kPraisePath), 1);
    praised = header(*p, QStringLiteral("90005"));
    ASSERT_TRUE(praised);
    EXPECT_TRUE(praised->xiliNumButton()->isSelected()) << "the praised picture";
    const QString count = praised->xiliNumButton()->titleForState(UIControlState::normal);
    driver.tapView(*praised->xiliNumButton());
    driver.advance(0.1);
    EXPECT_TRUE(toastSays(QStringLiteral("已点赞")));
    settleAWhile();
    EXPECT_EQ(sent(kPraisePath), 1) << "a second praise sends nothing";
    EXPECT_EQ(praised->xiliNumButton()->titleForState(UIControlState::normal), count);
    EXPECT_TRUE(praised->xiliNumButton()->isSelected());
    driver.saveScreenshot(testOutputPath(QStringLiteral("own-answers/praised.png")));

    auto bored = header(*p, QStringLiteral("90010"));
    ASSERT_TRUE(bored);
    for (int tap = 0; tap < 2; ++tap) {
        driver.tapView(*bored->answerLabel());
        settleAWhile();
        auto item = toolBarItem(QStringLiteral("没劲"));
        ASSERT_TRUE(item) << toolBar().join(' ').toStdString();
        driver.tapView(*item);
        driver.advance(0.3);
        if (tap == 1) {
            EXPECT_TRUE(toastSays(QStringLiteral("已踩过")));
        }
        settleAWhile();
        driver.advance(3);  // the toast runs out
        settleAWhile();
        if (toolBarItem(QStringLiteral("没劲"))) {
            driver.tapView(*bored->answerLabel());
            settleAWhile();
        }
    }
    EXPECT_EQ(sent(kBoringPath), 1) << "a second boring mark sends nothing";

    // Started again on the same sandbox: the marks come from the device.
    ASSERT_NE(app.launch(), nullptr);
    settleAWhile();
    for (const auto& guide : view_tree::findAll<FirstOpenGuideView>(*app.window()))
        if (driver.isVisible(*guide)) driver.tapView(*guide);
    settleAWhile();
    auto home = visible();
    ASSERT_TRUE(home && home->navigationController());
    ASSERT_TRUE(sample_question_road::open(home->navigationController()));
    settleAWhile();
    p = page();
    ASSERT_TRUE(p);
    praised = header(*p, QStringLiteral("90005"));
    ASSERT_TRUE(praised);
    EXPECT_TRUE(praised->xiliNumButton()->isSelected()) << "praised before the restart";
    driver.tapView(*praised->xiliNumButton());
    settleAWhile();
    EXPECT_EQ(sent(kPraisePath), 1);
}

// A quick double tap on a praise smiley (60 ms apart, inside the first tap's
// pulse) praises once: one request, the count one up, and the server counted
// one, as the page opened again shows. Main answer and reply alike.
TEST_F(OwnAnswersAndMarksTest, AQuickDoubleTapPraisesOnce) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto p = sample_question_road::openPage(app, driver);
    ASSERT_TRUE(p);
    struct Smiley {
        UIButton* button = nullptr;
        UILabel* count = nullptr;
    };
    const struct {
        const char* what;
        std::function<Smiley(QuestionDetailViewController&)> find;
    } controls[] = {
        {"main answer",
         [this](QuestionDetailViewController& page) {
             auto h = header(page, QStringLiteral("90005"));
             return h ? Smiley{h->xiliNumButton(), h->xiliNumLabel()} : Smiley{};
         }},
        {"reply",
         [this](QuestionDetailViewController& page) {
             auto r = reply(page, QStringLiteral("90055"), QStringLiteral("90056"));
             return r ? Smiley{r->xiliNumButton(), r->xiliNumLabel()} : Smiley{};
         }},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.what);
        Smiley smiley = control.find(*p);
        ASSERT_TRUE(smiley.button);
        ASSERT_FALSE(smiley.button->isSelected());
        const qint64 before = smiley.count->text().toLongLong();
        const qsizetype praises = sent(kPraisePath);
        driver.tapView(*smiley.button);
        driver.advance(0.06);
        driver.tapView(*smiley.button);
        settleAWhile();
        EXPECT_EQ(sent(kPraisePath), praises + 1);
        smiley = control.find(*p);
        ASSERT_TRUE(smiley.button);
        EXPECT_EQ(smiley.count->text(), QString::number(before + 1));
        EXPECT_TRUE(smiley.button->isSelected());
        driver.saveScreenshot(testOutputPath(
            QStringLiteral("own-answers/double-tap-%1.png").arg(QString::fromLatin1(control.what))));

        // The page again: the count the server kept.
        driver.goBack();
        settleAWhile();
        p = sample_question_road::openPage(app, driver);
        ASSERT_TRUE(p);
        smiley = control.find(*p);
        ASSERT_TRUE(smiley.button);
        EXPECT_EQ(smiley.count->text(), QString::number(before + 1)) << "counted once by the server";
    }
}

// A praise whose reply the server holds until the user has gone back: the
// page is gone when it lands, and no "亲密度" toast shows over the screen
// beneath; the praise stays given, as the page opened again shows. Landing
// while the page is still up, the reply shows its toast.
TEST_F(OwnAnswersAndMarksTest, APraiseAnsweredAfterGoingBackShowsNothingAndStaysGiven) {
    const QString held = QStringLiteral("the praise's reply");
    const struct {
        const char* what;
        QString mainId, author;
        bool goBack;
    } cases[] = {
        {"still on the page", QStringLiteral("90005"), QStringLiteral("风间澈"), false},
        {"gone back", QStringLiteral("90010"), QStringLiteral("剑士洛川"), true},
    };
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    LoopbackServer& loopback = app.server().loopback();
    app.gateReplies(kPraisePath, held);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        loopback.hold(held);
        auto p = sample_question_road::openPage(app, driver);
        ASSERT_TRUE(p);
        const std::weak_ptr<QuestionDetailViewController> weakPage = p;
        auto h = header(*p, each.mainId);
        ASSERT_TRUE(h);
        const qint64 before = h->xiliNumLabel()->text().toLongLong();
        driver.tapView(*h->xiliNumButton());
        driver.advance(0.6);  // the pulse, then the praise goes out
        ASSERT_TRUE(waitUntil([&] { return loopback.heldCount(held) == 1; })) << "the praise asked";
        EXPECT_TRUE(h->xiliNumButton()->isSelected()) << "praised at once";
        h.reset();
        if (each.goBack) {
            driver.goBack();
            driver.advance(1);  // the slide back; the app is not idle while the reply is held
            p.reset();
            EXPECT_FALSE(weakPage.lock()) << "the page is gone";
        }
        const auto looking = visible();
        loopback.release(held);
        app.settle(driver);  // the reply lands
        driver.advance(0.1);
        driver.saveScreenshot(
            testOutputPath(QStringLiteral("own-answers/late-praise-%1.png").arg(each.what)));
        EXPECT_EQ(visible(), looking);
        EXPECT_EQ(toastSays(QStringLiteral("和%1亲密度+1").arg(each.author)), !each.goBack);
        EXPECT_FALSE(each.goBack && toastSays(QStringLiteral("亲密度")));
        settleAWhile();
        driver.advance(2);  // any toast runs out

        // The page again: given once, the count raised.
        if (!each.goBack) {
            driver.goBack();
            settleAWhile();
        }
        p = sample_question_road::openPage(app, driver);
        ASSERT_TRUE(p);
        h = header(*p, each.mainId);
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->xiliNumButton()->isSelected());
        EXPECT_EQ(h->xiliNumLabel()->text(), QString::number(before + 1));
        driver.goBack();
        settleAWhile();
    }
}

// A pin is the server's: one's own answer, once it has five replies, is
// pinned from its tool bar ("顶置成功"); the page loaded again shows it
// pinned, and no answer offers the pin any more, so none is sent again.
TEST_F(OwnAnswersAndMarksTest, APinnedAnswerShowsPinnedAfterTheReload) {
    const QString stickPath = QStringLiteral("answer/stick.htm");
    auto p = answeredOn3103(QStringLiteral("这条回答要置顶"));
    ASSERT_TRUE(p);
    const QString mine = p->showAnswerList().first()->mainId;
    ASSERT_EQ(p->showAnswerList().first()->mainAnswer, QStringLiteral("这条回答要置顶"));

    // Five replies to it, each through its tool bar's "我要回复".
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        auto h = header(*p, mine);
        ASSERT_TRUE(h);
        driver.tapView(*h->answerLabel());
        settleAWhile();
        auto replyOption = sample_question_road::visibleOption(app, driver, QStringLiteral("我要回复"));
        ASSERT_TRUE(replyOption) << toolBar().join(' ').toStdString();
        driver.tapView(*replyOption);
        settleAWhile();
        auto replying = std::dynamic_pointer_cast<AnwserViewController>(visible());
        ASSERT_TRUE(replying);
        ASSERT_TRUE(
            sample_question_road::answerAsARole(app, driver, *replying, QStringLiteral("第%1条回复").arg(n)));
        // Now and then the sent reply is celebrated first; back to the question.
        if (!page() && driver.tap(QStringLiteral("返回问题"))) settleAWhile();
        p = page();
        ASSERT_TRUE(p) << "the page again after the reply";
    }

    auto h = header(*p, mine);
    ASSERT_TRUE(h);
    ASSERT_EQ(h->mainAnswer()->answerSecondaryVos.size(), 5);
    EXPECT_TRUE(h->setTopButton()->isHidden());
    driver.tapView(*h->answerLabel());
    settleAWhile();
    auto pinOption = sample_question_road::visibleOption(app, driver, QStringLiteral("设为置顶"));
    ASSERT_TRUE(pinOption) << toolBar().join(' ').toStdString();
    driver.tapView(*pinOption);
    app.settle(driver);  // the reply lands
    driver.advance(0.1);
    EXPECT_TRUE(toastSays(QStringLiteral("顶置成功")));
    settleAWhile();
    driver.advance(3);  // the toast runs out
    settleAWhile();
    ASSERT_EQ(sent(stickPath), 1);
    EXPECT_EQ(app.server().loopback().requests(stickPath).first().form().value(QStringLiteral("answerid")),
              mine);

    // Loaded again: the answer is pinned in the page's new records, its
    // badge shows, and its tool bar no longer offers the pin.
    p = page();
    ASSERT_TRUE(p);
    h = header(*p, mine);
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->mainAnswer());
    EXPECT_TRUE(h->mainAnswer()->isTop);
    EXPECT_FALSE(h->setTopButton()->isHidden());
    EXPECT_TRUE(driver.isVisible(*h->setTopButton()));
    const QStringList bar = toolBarUnder(*h->answerLabel());
    driver.saveScreenshot(testOutputPath(QStringLiteral("own-answers/pinned.png")));
    EXPECT_TRUE(bar.contains(QStringLiteral("删除"))) << bar.join(' ').toStdString();
    EXPECT_FALSE(bar.contains(QStringLiteral("设为置顶"))) << bar.join(' ').toStdString();
    EXPECT_EQ(sent(stickPath), 1);
}
