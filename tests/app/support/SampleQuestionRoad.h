#pragma once

#include <memory>

class AnwserViewController;
class AppHarness;
class UIDriver;
class UINavigationController;

// The road the app tests take to the sample question that every answer test
// writes under (3102), as a user gets there.
namespace sample_question_road {

// Opens the question on the given stack; false when the opener refuses.
bool open(UINavigationController* navigation);

// From the home screen to the question's answer composer: the page opened,
// its first-open hint tapped away and its reply button tapped, settling the
// app after each step. Null, with a test failure recorded, when a step does
// not show what it should.
std::shared_ptr<AnwserViewController> openComposer(AppHarness& app, UIDriver& driver);

}  // namespace sample_question_road
