// What a user typed survives a send the server fails, on every screen that
// sends typed text: the answer composer, the question editor, feedback and
// the search fields, each reached through the running app. The same draft is sent once per kind
// of failure and must still be there after each.
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/requests/QuestionDetailParam.h"
#include "ask/QuestionSecondStepViewController.h"
#include "ask/QuestionViewController.h"
#include "essence/EssencePictureListViewController.h"
#include "essence/EssenceViewController.h"
#include "essence/SearchToCreateEssencePictureViewController.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MessageToolView.h"
#include "question/views/RoleView.h"
#include "roles/CustomRoleViewController.h"
#include "sample/server/SampleServer.h"
#include "search/SearchViewController.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SearchFriendViewController.h"
#include "space/FeedbackViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/sample/SamplePost.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"
#include "widgets/LJTagView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kDraftAnswerPath = QStringLiteral("v163/answer/saveAnswer.htm");
const QString kDraftQuestionPath = QStringLiteral("v155/question/questionSave.htm");
const QString kDraftFeedbackPath = QStringLiteral("feedback/feedbackAdd.htm");
const QString kDraftRoleSearchPath = QStringLiteral("v163/answer/getUserListByRoleName.htm");
const QString kDraftFriendSearchPath = QStringLiteral("v160/unituser/userList.htm");
const QString kDraftQuestionSearchPath = QStringLiteral("v159/question/questionList.htm");

struct DraftFailure {
    const char* name;
    LoopbackServer::Reply reply;
};

// The ways a send fails: refused by the server, a server error, the
// connection dropped without a reply.
QList<DraftFailure> draftFailures() {
    return {{"refused", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"发送失败"}})")},
            {"server error", LoopbackServer::Reply::json("{}", 500)},
            {"connection dropped", LoopbackServer::Reply::close()}};
}

class DraftAfterFailedSendTest : public SampleAppTest {
protected:
    void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("2001");
        me->user_name = QStringLiteral("写草稿的人");
        UserAccountTool::saveUserAccount(me);
    }
    void launchToHome() { ASSERT_TRUE(sample_question_road::launchToHome(app, driver)); }
    LoopbackServer& server() { return app.server().loopback(); }
    // Launched, the first question's composer opened from its page, and the
    // login's anonymous way taken; empty where any step failed.
    struct AnonymousComposer {
        std::shared_ptr<AnwserViewController> composer;
        std::shared_ptr<QuestionDetailViewController> page;
    };
    AnonymousComposer openAnonymousComposer() {
        if (!sample_question_road::launchToHome(app, driver)) return {};
        auto composer = sample_question_road::openComposer(app, driver);
        if (!composer) return {};
        auto page = std::dynamic_pointer_cast<QuestionDetailViewController>(composer->sourceVC.lock());
        if (!page || !sample_question_road::answerAnonymouslyFromComposer(app, driver, *composer)) return {};
        return {composer, page};
    }

    // Sends the draft once per kind of failure: each send reaches the server,
    // and afterwards `draft()` still reads `text`. The server then answers
    // again as the sample does.
    void failEverySend(const QString& path, const QString& text, const std::function<void()>& send,
                       const std::function<QString()>& draft, const QString& shotName) {
        for (const DraftFailure& failure : draftFailures()) {
            SCOPED_TRACE(failure.name);
            server().setReply(path, failure.reply);
            const auto before = server().requests(path).size();
            send();
            settleAWhile();
            driver.advance(3);  // the failure's toast runs out
            ASSERT_EQ(server().requests(path).size(), before + 1) << "the send reached the server";
            EXPECT_EQ(draft().toStdString(), text.toStdString());
            driver.saveScreenshot(
                testOutputPath(QStringLiteral("draft-after-failure/%1-%2.png").arg(shotName, failure.name)));
        }
        server().clearHandler(path);
    }

    // The answer typed and sent once while the server answers through
    // `handler` and drops the connection: the draft stays in the field.
    void sendCutAfterTheSave(CustomTextView& field, const QString& text,
                             const std::function<LoopbackServer::Reply(LoopbackServer::Request)>& handler) {
        const auto before = server().requests(kDraftAnswerPath).size();
        server().setHandler(kDraftAnswerPath, handler);
        driver.tapView(field);
        ASSERT_TRUE(driver.commitText(text));
        driver.pressReturn();
        settleAWhile();
        ASSERT_EQ(server().requests(kDraftAnswerPath).size(), before + 1);
        EXPECT_EQ(field.text(), text) << "no word back: the draft stays";
        driver.advance(3);
        server().clearHandler(kDraftAnswerPath);
    }

    // The draft sent again from its field, the app settled after.
    void sendAgain(CustomTextView& field) {
        if (!field.isFirstResponder()) driver.tapView(field);
        driver.pressReturn();
        settleAWhile();
        driver.advance(1);
        settleAWhile();
    }

    // The authors (empty for an anonymous one) of the answers the page lists
    // with `text`, sorted.
    static QStringList authorsOnPage(QuestionDetailViewController& page, const QString& text) {
        QStringList authors;
        if (!page.questionDetailResult()) return authors;
        for (const auto* group : page.questionDetailResult()->answerGroups())
            for (const auto& main : *group)
                if (main && main->mainAnswer == text) authors << main->mainFkUnitUserId;
        authors.sort();
        return authors;
    }
};

}  // namespace

TEST_F(DraftAfterFailedSendTest, TheComposerKeepsTheAnswer) {
    launchToHome();
    auto composer = sample_question_road::openComposer(app, driver);
    ASSERT_TRUE(composer);
    // Signed out: a role asks for the login, which offers the anonymous answer.
    ASSERT_TRUE(sample_question_road::answerAnonymouslyFromComposer(app, driver, *composer));

    const QString text = QStringLiteral("这是一段不能丢的回答\n第二行");
    CustomTextView& field = *composer->messageView()->textView();
    driver.tapView(field);
    ASSERT_TRUE(driver.commitText(text));
    failEverySend(
        kDraftAnswerPath, text,
        [&] {
            if (!field.isFirstResponder()) driver.tapView(field);
            driver.pressReturn();
        },
        [&] { return field.text(); }, QStringLiteral("composer"));
    EXPECT_EQ(visible(), composer);
}

// The connection drops after the server saved the answer: the composer says
// it failed and keeps the draft; sent again, the draft is found among the
// question's answers and taken as sent: one answer on the page, not two.
TEST_F(DraftAfterFailedSendTest, TheComposerSavesADraftCutAfterTheSaveOnce) {
    const auto opened = openAnonymousComposer();
    auto composer = opened.composer;
    auto page = opened.page;
    ASSERT_TRUE(composer && page);

    // The sample server keeps the answer, then the connection drops.
    SampleServer& sample = app.server();
    const QString text = QStringLiteral("断线之前已经存上的回答");
    CustomTextView& field = *composer->messageView()->textView();
    sendCutAfterTheSave(field, text, [&sample](const LoopbackServer::Request& request) {
        sample.answer(request);
        return LoopbackServer::Reply::close();
    });
    EXPECT_EQ(visible(), composer);

    // Sent again: found on the question page, not saved a second time.
    sendAgain(field);
    driver.saveScreenshot(testOutputPath(QStringLiteral("draft-after-failure/composer-cut-after-save.png")));
    EXPECT_EQ(server().requests(kDraftAnswerPath).size(), 1) << "saved once";
    EXPECT_EQ(visible(), page) << "taken as sent: back on the question page";
    EXPECT_EQ(authorsOnPage(*page, text).size(), 1) << "the page lists the answer once";
}

// The connection drops before the server kept an anonymous answer, while
// another user's answer of the same words in the same role is on the page:
// that one is not the lost answer, so the draft sent again is saved.
TEST_F(DraftAfterFailedSendTest, TheComposerSavesAnAnonymousDraftBesideAnotherUsersSameWords) {
    const auto opened = openAnonymousComposer();
    auto composer = opened.composer;
    auto page = opened.page;
    ASSERT_TRUE(composer && page);

    // What reaches the server is kept as user 2002's answer, and the
    // connection drops: the page now holds the same words in the same role
    // by someone else, and nothing of this user's.
    SampleServer& sample = app.server();
    const QString text = QStringLiteral("别人也这么说过");
    CustomTextView& field = *composer->messageView()->textView();
    sendCutAfterTheSave(field, text, [&sample](LoopbackServer::Request request) {
        EXPECT_TRUE(request.form().value(QStringLiteral("userid")).isEmpty()) << "sent anonymously";
        QList<QByteArray> fields;
        for (const auto& [key, value] : request.formPairs())
            if (key != QLatin1String("userid")) fields << key.toUtf8() + '=' + value.toUtf8();
        fields << "userid=2002";
        request.body = fields.join('&');
        sample.answer(request);
        return LoopbackServer::Reply::close();
    });

    // Sent again: the page's answer is someone else's, so this one is saved.
    sendAgain(field);
    driver.saveScreenshot(
        testOutputPath(QStringLiteral("draft-after-failure/composer-anonymous-beside-same-words.png")));
    EXPECT_EQ(server().requests(kDraftAnswerPath).size(), 2) << "saved, not taken for the other answer";
    EXPECT_EQ(visible(), page) << "sent: back on the question page";
    EXPECT_EQ(authorsOnPage(*page, text), (QStringList{QString(), QStringLiteral("2002")}))
        << "both answers, once each";
}

// Signed in, an answer is kept; the same words in the same role again, and
// the connection drops before the server keeps them. Sent again, the earlier
// answer on the page is not taken for the lost one: the draft is saved, and
// only then does the composer close.
TEST_F(DraftAfterFailedSendTest, TheComposerSavesASecondAnswerOfTheSameWordsCutBeforeTheSave) {
    signIn();
    HomeCacheTool::saveAnswerCount(0);  // no success screen in between
    launchToHome();
    auto page = sample_question_road::openPage(app, driver);
    ASSERT_TRUE(page);
    // The composer draws its recommended roles at random: the same draw both
    // times, so that the first role with plays left is the same role.
    auto openComposer = [&] {
        Random::shared().seed(3);
        driver.tapView(*page->centerButton());
        settleAWhile();
        return std::dynamic_pointer_cast<AnwserViewController>(visible());
    };
    const QString text = QStringLiteral("再说一遍也要说");
    auto composer = openComposer();
    ASSERT_TRUE(composer);
    ASSERT_TRUE(sample_question_road::answerAsARole(app, driver, *composer, text));
    composer.reset();
    ASSERT_EQ(visible(), page);
    ASSERT_EQ(authorsOnPage(*page, text), QStringList{QStringLiteral("2001")});

    // The same role, the same words again, and no word back.
    auto again = openComposer();
    ASSERT_TRUE(again);
    server().setHandler(kDraftAnswerPath,
                        [](const LoopbackServer::Request&) { return LoopbackServer::Reply::close(); });
    ASSERT_TRUE(sample_question_road::answerAsARole(app, driver, *again, text));
    server().clearHandler(kDraftAnswerPath);
    driver.advance(3);
    const auto saves = server().requests(kDraftAnswerPath);
    ASSERT_EQ(saves.size(), 2);
    ASSERT_EQ(saves[1].form().value("userName"), saves[0].form().value("userName")) << "the same role";
    ASSERT_EQ(visible(), again) << "no word back: the composer stays";
    CustomTextView& field = *again->messageView()->textView();
    EXPECT_EQ(field.text(), text);

    sendAgain(field);
    driver.saveScreenshot(
        testOutputPath(QStringLiteral("draft-after-failure/composer-same-words-again.png")));
    EXPECT_EQ(server().requests(kDraftAnswerPath).size(), 3) << "saved, not taken for the earlier answer";
    EXPECT_EQ(visible(), page) << "sent: back on the question page";
    EXPECT_EQ(authorsOnPage(*page, text), (QStringList{QStringLiteral("2001"), QStringLiteral("2001")}))
        << "both answers, once each";
}

// Anonymous, while another anonymous writer's answer of the same words in
// the same role is on the page already (both without an author): the draft
// is cut before the server keeps it, and sent again it is saved, not taken
// for the other one.
TEST_F(DraftAfterFailedSendTest, TheComposerSavesAnAnonymousDraftBesideAnotherAnonymousSameWords) {
    const auto opened = openAnonymousComposer();
    auto composer = opened.composer;
    auto page = opened.page;
    ASSERT_TRUE(composer && page);
    const auto role = UserAccountTool::nearestCosPlayRole();
    ASSERT_TRUE(role);

    // Someone else, also without an account, said it first.
    const QString text = QStringLiteral("大家都这么说");
    const auto other = app.server().answer(
        samplePost(QStringLiteral("/v163/answer/saveAnswer.htm"),
                   {{"qid", "3102"}, {"parentid", "0"}, {"userName", role->roleName()}, {"answer", text}}));
    ASSERT_TRUE(other.body.contains("\"aid\"")) << "kept";

    CustomTextView& field = *composer->messageView()->textView();
    sendCutAfterTheSave(field, text, [](const LoopbackServer::Request& request) {
        EXPECT_TRUE(request.form().value(QStringLiteral("userid")).isEmpty()) << "sent anonymously";
        return LoopbackServer::Reply::close();
    });
    EXPECT_EQ(visible(), composer);
    EXPECT_EQ(server().requests(kDraftAnswerPath).last().form().value("userName"), role->roleName());

    sendAgain(field);
    driver.saveScreenshot(
        testOutputPath(QStringLiteral("draft-after-failure/composer-anonymous-beside-anonymous.png")));
    EXPECT_EQ(server().requests(kDraftAnswerPath).size(), 2) << "saved, not taken for the other answer";
    EXPECT_EQ(visible(), page) << "sent: back on the question page";
    EXPECT_EQ(authorsOnPage(*page, text), (QStringList{QString(), QString()})) << "both answers, once each";
}

TEST_F(DraftAfterFailedSendTest, TheQuestionEditorKeepsTheQuestion) {
    signIn();
    launchToHome();
    auto ask = sample_question_road::openAsking(app, driver);
    ASSERT_TRUE(ask);
    auto* nav = ask->navigationController();

    // The role, typed into the picker.
    driver.tapView(*ask->titleTextFiled());
    settleAWhile();
    auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(
        app.window()->rootViewController()->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(driver.typeText(QStringLiteral("路飞")));
    driver.tapView(*picker->confirmButton());
    settleAWhile();

    const QString text = QStringLiteral("早餐一般吃什么？“全角引号”");
    driver.tapView(*ask->questionTextView());
    ASSERT_TRUE(driver.commitText(text));
    settleAWhile();
    ask->view()->endEditing(true);
    driver.tapView(*ask->sendButton());  // "下一步"
    settleAWhile();
    auto step2 = std::dynamic_pointer_cast<QuestionSecondStepViewController>(nav->topViewController());
    ASSERT_TRUE(step2);
    std::shared_ptr<UIButton> category;
    for (const auto& v : step2->tagView()->subviews())
        if (auto b = std::dynamic_pointer_cast<UIButton>(v); b && !category) category = b;
    ASSERT_TRUE(category);
    driver.tapView(*category);

    failEverySend(
        kDraftQuestionPath, text,
        [&] {
            ASSERT_TRUE(step2->sendButton()->isEnabled()) << "ready to send again";
            driver.tapView(*step2->sendButton());
        },
        [&] { return step2->question; }, QStringLiteral("question"));
    EXPECT_EQ(nav->topViewController(), step2);
    EXPECT_TRUE(step2->sendButton()->isEnabled());
    // Back on the first step the question is as typed.
    ASSERT_TRUE(driver.goBack());
    settleAWhile();
    ASSERT_EQ(nav->topViewController(), ask);
    EXPECT_EQ(ask->questionTextView()->text(), text);
    EXPECT_EQ(ask->titleTextFiled()->text(), QStringLiteral("路飞"));
}

TEST_F(DraftAfterFailedSendTest, FeedbackKeepsTheMessage) {
    launchToHome();
    ASSERT_TRUE(driver.tap(QStringLiteral("我的")));
    settleAWhile();
    ASSERT_TRUE(driver.tap(QStringLiteral("意见反馈")));
    settleAWhile();
    auto feedback = std::dynamic_pointer_cast<FeedbackViewController>(visible());
    ASSERT_TRUE(feedback);

    const QString text = QStringLiteral("反馈：a&b=c%20d 😀");
    CustomTextView& field = *feedback->textView();
    if (!field.isFirstResponder()) driver.tapView(field);
    ASSERT_TRUE(driver.commitText(text));
    failEverySend(
        kDraftFeedbackPath, text,
        [&] {
            if (!field.isFirstResponder()) driver.tapView(field);
            driver.pressReturn();
        },
        [&] { return field.text(); }, QStringLiteral("feedback"));
    EXPECT_EQ(visible(), feedback);
}

// Each search field of the app, its name sent by a search that fails (the
// search itself, or the results the name opens): the name is still in the
// field, and back on the field's screen it can be searched again.
TEST_F(DraftAfterFailedSendTest, SearchFieldsKeepTheName) {
    launchToHome();
    const QString name = QStringLiteral("星野 a&b=c%20d 😀");
    struct Search {
        const char* name;
        QString path;
        // From the app as the last search left it: the search's screen, its field focused.
        std::function<void()> open;
        std::function<UITextField*(UIViewController&)> field;
        // The screen's own search button; none where the return key searches.
        std::function<UIButton*(UIViewController&)> button;
    };
    const std::vector<Search> searches = {
        {"home search", kDraftRoleSearchPath,
         [this] { driver.tapView(*visible()->navigationItem()->titleView()); },
         [](UIViewController& screen) {
             auto* search = dynamic_cast<SearchViewController*>(&screen);
             return search ? search->searchFiled().get() : nullptr;
         },
         nullptr},
        {"friend search", kDraftFriendSearchPath,
         [this] {
             driver.tap(QStringLiteral("发现"));
             settleAWhile();
             driver.tap(QStringLiteral("找好友"));
         },
         [](UIViewController& screen) {
             auto* search = dynamic_cast<SearchFriendViewController*>(&screen);
             return search ? search->searchTextFiled() : nullptr;
         },
         nullptr},
        {"essence role search", kDraftQuestionSearchPath,
         [this] {
             driver.tap(QStringLiteral("精华"));
             settleAWhile();
             auto tab = std::dynamic_pointer_cast<EssenceViewController>(visible());
             auto list =
                 tab ? std::dynamic_pointer_cast<EssencePictureListViewController>(tab->essenceListVC())
                     : nullptr;
             if (!list || !list->centerButton()) return;
             // The panel's button, which nothing draws, takes its touch directly.
             list->centerButton()->sendActionsForControlEvents(
                 UIControlEvents(UIControlEvent::touchUpInside));
             driver.finishAnimations();
             driver.tap(QStringLiteral("创造精华图"));
         },
         [](UIViewController& screen) {
             auto* search = dynamic_cast<SearchToCreateEssencePictureViewController*>(&screen);
             return search ? search->searchTextFiled() : nullptr;
         },
         [](UIViewController& screen) {
             auto* search = dynamic_cast<SearchToCreateEssencePictureViewController*>(&screen);
             return search ? search->searchButton() : nullptr;
         }},
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.name);
        search.open();
        settleAWhile();
        const auto screen = visible();
        UITextField* field = screen ? search.field(*screen) : nullptr;
        ASSERT_TRUE(field);
        if (!field->isFirstResponder()) driver.tapView(*field);
        ASSERT_TRUE(driver.typeText(name));
        failEverySend(
            search.path, name,
            [&] {
                if (visible() != screen) {
                    // A first open of the results shows its guide, which goes at a touch.
                    for (const auto& guide : view_tree::findAll<FirstOpenGuideView>(*app.window()))
                        driver.tapView(*guide);
                    ASSERT_TRUE(driver.goBack()) << "back from the results";
                    settleAWhile();
                }
                ASSERT_EQ(visible(), screen);
                if (search.button) {
                    driver.tapView(*search.button(*screen));
                    return;
                }
                if (!field->isFirstResponder()) driver.tapView(*field);
                driver.pressReturn();
            },
            [&] { return field->text(); }, QString::fromLatin1(search.name).replace(QLatin1Char(' '), '-'));
        if (visible() != screen) {
            ASSERT_TRUE(driver.goBack());
        }
        settleAWhile();
        EXPECT_EQ(visible(), screen);
        EXPECT_EQ(field->text().toStdString(), name.toStdString()) << "back on the field";
        // Back to the tab's root, where the tab bar shows.
        for (int i = 0; i < 3 && driver.goBack(); ++i) settleAWhile();
    }
}
