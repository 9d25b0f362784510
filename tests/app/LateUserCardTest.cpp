// An author's card asked for on a slow server: on the question page it shows
// when the reply lands; once the user has gone on to the composer (想扮演谁?)
// a late reply shows nothing over the composer and its role keyboard.
#include "api/records/MainAnswerModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "sample/server/SampleServer.h"
#include "social/views/OtherUserInfoView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/WaitUntil.h"
#include "widgets/FDAlertView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kSlowCardPath = QStringLiteral("v145/unituser/getAttention.htm");
const QString kSlowCard = QStringLiteral("the card's reply");
// An answer on the sample question by a user nobody follows in the sample.
const QString kSlowCardAuthor = QStringLiteral("2005");

class LateUserCardTest : public SampleAppTest {
protected:
    // The author's answer header, scrolled into view as a person scrolls.
    std::shared_ptr<MainAnswerHeaderView> authorsHeader() {
        return sample_question_road::authorsHeader(app, driver, kSlowCardAuthor);
    }
    std::shared_ptr<OtherUserInfoView> shownCard() const {
        for (const auto& card : view_tree::findAll<OtherUserInfoView>(*app.window()))
            if (driver.isVisible(*card)) return card;
        return nullptr;
    }
};

}  // namespace

TEST_F(LateUserCardTest, ACardLandingAfterTheUserWentOnShowsNothing) {
    const struct {
        const char* what;
        // What the user does while the card's reply is on its way.
        std::function<void(QuestionDetailViewController&)> meanwhile;
        bool cardShown;
    } cases[] = {
        {"still on the page", [](QuestionDetailViewController&) {}, true},
        {"想扮演谁?",
         [this](QuestionDetailViewController& page) {
             driver.tapView(*page.centerButton());
             driver.advance(1);
             EXPECT_TRUE(std::dynamic_pointer_cast<AnwserViewController>(visible())) << "the composer";
         },
         false},
    };
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto page = sample_question_road::openPage(app, driver);
    ASSERT_TRUE(page);
    LoopbackServer& loopback = app.server().loopback();
    app.gateReplies(kSlowCardPath, kSlowCard);

    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        loopback.hold(kSlowCard);
        const auto asked = loopback.requests(kSlowCardPath).size();
        auto header = authorsHeader();
        ASSERT_TRUE(header) << "no answer by " << kSlowCardAuthor.toStdString() << " on the page";
        // The answer's tool bar, unless it is still open from the last time.
        auto seeAuthor = sample_question_road::visibleOption(app, driver, QStringLiteral("查看作者"));
        if (!seeAuthor) {
            driver.tapView(*header->answerLabel());
            settleAWhile();
            seeAuthor = sample_question_road::visibleOption(app, driver, QStringLiteral("查看作者"));
        }
        ASSERT_TRUE(seeAuthor);
        driver.tapView(*seeAuthor);
        ASSERT_TRUE(waitUntil([&] { return loopback.heldCount(kSlowCard) == 1; })) << "the card asked";
        EXPECT_EQ(loopback.requests(kSlowCardPath).size(), asked + 1);

        each.meanwhile(*page);
        const auto looking = visible();
        loopback.release(kSlowCard);
        settleAWhile();
        driver.saveScreenshot(testOutputPath(QStringLiteral("late-user-card/%1.png").arg(each.what)));
        EXPECT_EQ(visible(), looking);
        auto card = shownCard();
        EXPECT_EQ(bool(card), each.cardShown);
        if (!card) {
            EXPECT_TRUE(view_tree::findAll<FDAlertView>(*app.window()).empty()) << "no backdrop either";
            continue;
        }
        EXPECT_TRUE(driver.isHittable(*card->attentionButton()));
        // Put away as a person does: a tap on the backdrop beside it.
        driver.tapPoint(CGPoint(20, 100));
        settleAWhile();
        EXPECT_FALSE(shownCard());
    }
}
