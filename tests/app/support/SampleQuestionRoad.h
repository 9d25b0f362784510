#pragma once

#include <gtest/gtest.h>
#include <QtCore/QString>

#include <functional>
#include <memory>

class AnwserViewController;
class AppHarness;
class BottomToolViewCell;
class HeaderButton;
class MainAnswerHeaderView;
class MineAttendViewController;
class QuestionDetailViewController;
class QuestionViewController;
class UIDriver;
class UINavigationController;

// The road the app tests take to the sample question that every answer test
// writes under (3102), as a user gets there.
namespace sample_question_road {

// Lets the app settle, then a second pass, then settle again: long enough for
// a reply, a push or a fade to land.
void settleAWhile(AppHarness& app, UIDriver& driver);

// A fresh launch to the home tab, the first-open guide and the column editor
// put away, as a newcomer does it; a failure says which step did not happen.
::testing::AssertionResult launchToHome(AppHarness& app, UIDriver& driver);

// Opens the question (the sample question unless told) on the given stack;
// false when the opener refuses.
bool open(UINavigationController* navigation, const QString& questionId = QStringLiteral("3102"));

// From the visible screen, the question page opened on its stack, its
// first-open hint tapped away. Null, with a test failure recorded, when the
// page does not show.
std::shared_ptr<QuestionDetailViewController> openPage(AppHarness& app, UIDriver& driver,
                                                       const QString& questionId = QStringLiteral("3102"));

// From the home screen to the question's answer composer: the page opened,
// its first-open hint tapped away and its reply button tapped, settling the
// app after each step. Null, with a test failure recorded, when a step does
// not show what it should.
std::shared_ptr<AnwserViewController> openComposer(AppHarness& app, UIDriver& driver,
                                                   const QString& questionId = QStringLiteral("3102"));

// From the composer, signed out: a recommended role asks for the login, whose
// weibo button signs in under the typed nickname, as the sample user 2001.
// Back on the composer afterwards; a failure says which step did not happen.
::testing::AssertionResult signInFromComposer(AppHarness& app, UIDriver& driver,
                                              AnwserViewController& composer);

// From the composer, signed out: a recommended role asks for the login,
// whose anonymous choice answers without an account. Back on the composer
// afterwards; a failure says which step did not happen.
::testing::AssertionResult answerAnonymouslyFromComposer(AppHarness& app, UIDriver& driver,
                                                         AnwserViewController& composer);

// From the home screen, the ask button in its bar: the first step of asking
// on the home stack. Null, with a test failure recorded, when it does not show.
std::shared_ptr<QuestionViewController> openAsking(AppHarness& app, UIDriver& driver);

// On the login screen: its weibo button, the nickname typed, then 登录, the
// app settled after. Any nickname signs in as the sample user 2001.
::testing::AssertionResult signInOnLogin(AppHarness& app, UIDriver& driver,
                                         const QString& nickname = QStringLiteral("小樱"));

// From any tab, the Mine tab's avatar: its login, the weibo button and the
// nickname, then back on the Mine tab signed in as the sample user 2001.
::testing::AssertionResult signInOnMine(AppHarness& app, UIDriver& driver);

// From any tab, the Mine tab's 参与: the participation page. Null, with a
// test failure recorded, when it does not show.
std::shared_ptr<MineAttendViewController> openParticipation(AppHarness& app, UIDriver& driver);

// On the participation page, its segment `index` tapped where it is drawn.
void showSegment(AppHarness& app, UIDriver& driver, MineAttendViewController& attend, int index);

// The first of the composer's recommended roles' heads that `wanted` takes;
// null when none does.
std::shared_ptr<HeaderButton> recommendedHead(AnwserViewController& composer,
                                              const std::function<bool(const HeaderButton&)>& wanted);

// In the composer, signed in: the first recommended role with plays left, the
// text typed and sent with the return key, the app settled after.
::testing::AssertionResult answerAsARole(AppHarness& app, UIDriver& driver, AnwserViewController& composer,
                                         const QString& text);

// On the question page, the list swiped as a finger does, in slow drags (back
// down when past), until the main answer's header shows its text and praise
// button in reach. Null, with a test failure recorded, when it never does.
std::shared_ptr<MainAnswerHeaderView> answerHeader(AppHarness& app, UIDriver& driver,
                                                   QuestionDetailViewController& page, const QString& mainId);

// On the visible question page, the list swiped up as a person scrolls
// until a main answer by the user `authorId` shows its header with its text
// in reach. Null when none does within a dozen swipes.
std::shared_ptr<MainAnswerHeaderView> authorsHeader(AppHarness& app, UIDriver& driver,
                                                    const QString& authorId);

// The option of an answer's or reply's open tool bar that a tap reaches; null when none.
std::shared_ptr<BottomToolViewCell> visibleOption(AppHarness& app, UIDriver& driver, const QString& label);

// True when a toast on the screen holds the text.
bool toastSays(AppHarness& app, UIDriver& driver, const QString& text);

}  // namespace sample_question_road
