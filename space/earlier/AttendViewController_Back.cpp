/*
 * Runs the two-tab participation pager, acting as its own data source and delegate. The tab count
 * is set one run-loop turn after loading. As the pager asks, it makes a half-screen tab button and
 * a fresh AttendContentViewController for each tab, and it moves the selected look between buttons
 * when the tab changes. buttonArray_ holds the buttons by tab index.
 */
#include "space/earlier/AttendViewController_Back.h"

#include "api/requests/MyQuestionListParam.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "space/AttendContentViewController.h"
#include "widgets/Palette.h"
#include "widgets/screens/PagerTabs.h"

std::shared_ptr<AttendViewController_Back> AttendViewController_Back::create() {
    return std::shared_ptr<AttendViewController_Back>(new AttendViewController_Back());
}

AttendViewController_Back::AttendViewController_Back() = default;
AttendViewController_Back::~AttendViewController_Back() = default;

void AttendViewController_Back::setNumberOfTabs(quint64 count) {
    // The pager asks for every tab view again.
    buttonArray_.clear();
    currentButton_.reset();
    TabPagerController::setNumberOfTabs(count);
}

void AttendViewController_Back::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    setTitle(QStringLiteral("参与"));
    auto me = self();
    // Passed as weak pointers, so the pager takes no ownership of this controller through them.
    setDataSource(std::weak_ptr<ViewPagerDataSource>(me));
    setDelegate(std::weak_ptr<ViewPagerDelegate>(me));
    // A delay of 0 moves loadContent to the next run-loop turn instead of running it inside
    // viewDidLoad.
    RunLoop::performAfterDelay(0, weakGuard(me, [this] { loadContent(); }));
}

void AttendViewController_Back::loadContent() {
    setNumberOfTabs(kTabCount);
}

void AttendViewController_Back::selectTabWithNumberFive() {
    selectTabAtIndex(1);
}

std::shared_ptr<UIView> AttendViewController_Back::viewPagerViewForTab(ViewPagerController&, quint64 index) {
    const QString title = index == 0 ? QStringLiteral("回复") : QStringLiteral("提问");
    auto button = PagerTabs::button(
        CGRect(0, 0, UIScreen::mainScreen().bounds().size.width / 2, kTabButtonHeight), title);
    button->setTitle(title, UIControlState::selected);
    if (index == 0) {
        // Tab 0 starts selected and becomes the current button.
        button->setSelected(true);
        currentButton_ = button;
    }
    // Buttons are appended in the order the pager asks for them; setNumberOfTabs clears the list
    // first, so positions keep matching tab indices.
    buttonArray_.push_back(button);
    return button;
}

DelegateAnswer<std::shared_ptr<UIViewController>>
AttendViewController_Back::viewPagerContentViewControllerForTab(ViewPagerController& pager, quint64 index) {
    auto page = AttendContentViewController::create();
    page->setViewPager(std::static_pointer_cast<ViewPagerController>(pager.shared_from_this()));
    // Tab 0 lists replied questions and tab 1 asked ones.
    page->myQuestionListParam()->flag =
        index == 0 ? AttendContentViewController::kReplied : AttendContentViewController::kAsked;
    return std::shared_ptr<UIViewController>(page);
}

Implemented AttendViewController_Back::viewPagerDidChangeTab(ViewPagerController&, quint64 index) {
    // An index with no button is still reported as handled, and the selection stays as it was.
    if (index >= buttonArray_.size()) return Implemented::yes;
    if (currentButton_) currentButton_->setSelected(false);
    currentButton_ = buttonArray_[index];
    currentButton_->setSelected(true);
    return Implemented::yes;
}
