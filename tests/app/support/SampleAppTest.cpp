/*
 * Steps shared by the app tests: SetUp puts the main screen back to its default size before each
 * test, and the pull helpers scroll a list to one end, settle it, then feed the driver a timed
 * drag from inside its frame.
 */
#include "tests/app/support/SampleAppTest.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"

#include <vector>

void SampleAppTest::SetUp() {
    UIScreen::mainScreen().resetToDefault();
}

void SampleAppTest::settleAWhile() {
    sample_question_road::settleAWhile(app, driver);
}

std::shared_ptr<UIViewController> SampleAppTest::visible() const {
    return view_tree::visibleScreen(*app.window());
}

void SampleAppTest::pullDown(UIScrollView& list) {
    // From the top edge the drag pulls past it instead of scrolling; the settle lets the frame
    // read below reflect the new offset.
    list.setContentOffset(list.minContentOffset());
    driver.settle();
    const CGRect frame = list.convertRectToView(list.bounds(), nullptr);
    const CGFloat x = frame.midX();
    const CGFloat y = frame.minY() + 60;
    std::vector<UIDriver::TimedPoint> path;
    // 21 points 15 apart and 0.05 s apart bring the thumb 300 points down in 1 s; the last point
    // repeats y + 300 at 1.2 s, so the thumb rests 0.2 s before lifting and the list does not
    // fling.
    for (int i = 0; i <= 20; ++i) path.push_back({CGPoint(x, y + 15.0 * i), 0.05 * i});
    path.push_back({CGPoint(x, y + 300), 1.2});
    driver.drag(path);
    // One frame at 60 per second after the lift, so the release is handled before the caller
    // looks.
    driver.advance(1.0 / 60);
}

void SampleAppTest::pullUp(UIScrollView& list) {
    list.setContentOffset(list.maxContentOffset());
    driver.settle();
    const CGRect frame = list.convertRectToView(list.bounds(), nullptr);
    const CGFloat x = frame.midX();
    // Clear of a tab bar that may cover the list's foot.
    const CGFloat y = frame.maxY() - 120;
    std::vector<UIDriver::TimedPoint> path;
    // The same timed path as pullDown, mirrored upward from near the list's foot.
    for (int i = 0; i <= 20; ++i) path.push_back({CGPoint(x, y - 15.0 * i), 0.05 * i});
    path.push_back({CGPoint(x, y - 300), 1.2});
    driver.drag(path);
    driver.advance(1.0 / 60);
}
