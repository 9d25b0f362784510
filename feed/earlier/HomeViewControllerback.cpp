/*
 * Builds the older two-tab home pager: tab 0 is the newest-questions list, tab 1 the general
 * attention feed, and the bar carries search and rankings (sent to the role-type filter menu) and
 * asking. viewDidLoad makes both pages first and sets the tab count a run-loop turn later; the
 * pager's tab callbacks then index into those pages. Tab buttons are rebuilt from index 0 on a
 * reload, and tab 1's title and dot follow the login state through initData.
 */
#include "feed/earlier/HomeViewControllerback.h"
#include "shell/contracts/NotificationNames.h"

#include "feed/CategoryViewController.h"
#include "feed/HomeViewController.h"
#include "feed/LatestViewController.h"
#include "feed/earlier/DynamicViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/QuestionComposerScreen.h"
#include "shell/stores/LoginState.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIImageExtension.h"
#include "widgets/screens/PagerTabs.h"

std::shared_ptr<HomeViewControllerback> HomeViewControllerback::create() {
    return std::shared_ptr<HomeViewControllerback>(new HomeViewControllerback());
}

HomeViewControllerback::HomeViewControllerback() : TabPagerController(PagerTabs::Look::white) {}
HomeViewControllerback::~HomeViewControllerback() = default;

std::shared_ptr<RoleTypeFilterMenu> HomeViewControllerback::filterMenuSelf() {
    return self();
}

std::shared_ptr<UIViewController> HomeViewControllerback::pageAtIndex(quint64 index) const {
    // Out-of-range indexes give null.
    return index < pages_.size() ? pages_[index] : nullptr;
}

void HomeViewControllerback::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    auto me = self();
    setTitle(QStringLiteral("问趣岛"));

    // The editor is made as the live home makes it, but never shown.
    categoryVC_ = CategoryViewController::create();
    // Highlights entry 3; the view is framed screen-wide and 30 high but never added to any view,
    // and didMoveToParentViewController comes only after adding and framing.
    categoryVC_->selectedIndex(kEditorHighlight);
    addChildViewController(categoryVC_);
    categoryVC_->view()->setFrame(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 30));
    categoryVC_->didMoveToParentViewController(this);

    setDataSource(std::weak_ptr<ViewPagerDataSource>(me));
    setDelegate(std::weak_ptr<ViewPagerDelegate>(me));
    auto latest = LatestViewController::create();
    setLatestVC(latest);
    pages_ = {latest, DynamicViewController::create()};
    // The tab count is set on a later run-loop turn, after pages_ holds both pages.
    RunLoop::performAfterDelay(0, weakGuard(me, [this] { setNumberOfTabs(2); }));

    setNavgationBar();
    // Each login-state change retitles tab 1 and shows or hides its dot.
    NotificationCenter::defaultCenter().addObserver(
        observers_, kLoginStateChangeNotification,
        weakGuard(me, [this](const Notification& notification) { LoginStateChange(notification); }));
    getRoleTypeList();
}

void HomeViewControllerback::setNavgationBar() {
    auto me = self();
    auto search = UIBarButtonItemExtension::itemWithImageName(
        QStringLiteral("top_搜索_默认"), QStringLiteral("top_搜索_点击"), filterMenuSelf(),
        &RoleTypeFilterMenu::searchAction, 0.25);
    navigationItem()->setLeftBarButtonItems({UIBarButtonItemExtension::itemFixedSpaceWith(-10), search});
    auto ask = UIBarButtonItemExtension::itemWithImageName(QStringLiteral("top_发布_默认"),
                                                           QStringLiteral("top_发布_点击"), me,
                                                           &HomeViewControllerback::publishAction, 0.3);
    auto rank = UIBarButtonItemExtension::itemWithImageName(
        QStringLiteral("top-排行榜-默认"), QStringLiteral("top-排行榜-点击"), filterMenuSelf(),
        &RoleTypeFilterMenu::rankAction, 0.3);
    navigationItem()->setRightBarButtonItems({UIBarButtonItemExtension::itemFixedSpaceWith(-10), ask, rank});
}

void HomeViewControllerback::publishAction() {
    pushScreenNamed(QuestionComposerScreen::typeName());
}

void HomeViewControllerback::getRoleTypeList() {
    getRoleTypeListBack();
}

void HomeViewControllerback::LoginStateChange(const Notification&) {
    initData();
}

void HomeViewControllerback::initData() {
    auto tab = rightButton();
    // Nothing to set before tab 1's button exists; viewPagerViewForTab calls this again once it
    // does.
    if (!tab) return;
    const bool login = AppDelegate::isLogin();
    tab->setTitle(login ? QStringLiteral("动态") : QStringLiteral("关注"), UIControlState::normal);
    // Laid out first so the title label's frame is current for placing the dot.
    tab->layoutIfNeeded();
    if (auto dot = circleView()) {
        const CGRect title = tab->titleLabel()->frame();
        // The dot sits 3 points past the title's end and 3 below its top, 5 by 5: a title ending
        // at x 72 puts it at x 75. It shows only while signed in.
        dot->setFrame(CGRect(title.maxX() + 3, title.minY() + 3, 5, 5));
        dot->setHidden(!login);
    }
}

std::shared_ptr<UIButton> HomeViewControllerback::makeTabButton(quint64 index) {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Half the screen wide, so the two buttons fill the strip; the tag is the tab index.
    auto button = UIButton::create(CGRect(0, 0, width / 2, kTabButtonHeight));
    button->setTag(qint64(index));
    button->setBackgroundColor(palette::background());
    textstyle::inkHeadline().applyTitle(*button);
    button->addTarget(filterMenuSelf(), &RoleTypeFilterMenu::buttonCliK, UIControlEvent::touchUpInside);
    // Tab 0 starts selected and gets the arrow; every other index gets the dot and becomes the
    // right button.
    if (index == 0) {
        button->setTitle(latestText(), UIControlState::normal);
        button->setSelected(true);
        auto arrow = UIImageView::create(CGRect(0, 0, 10, 10));
        arrow->setImage(UIImageExtension::imageWithName(QStringLiteral("triangle")));
        button->addSubview(arrow);
        setTopLeftButton(button);
        setArrowImageView(arrow);
        placeArrow();
    } else {
        auto dot = UIView::create(CGRect(0, 0, 5, 5));
        dot->setBackgroundColor(palette::accent());
        dot->layer()->setCornerRadius(2.5);
        button->addSubview(dot);
        setRightButton(button);
        setCircleView(dot);
    }
    // Appended in request order, which is why a request for tab 0 clears the array first.
    buttonArray().push_back(button);
    return button;
}

std::shared_ptr<UIView> HomeViewControllerback::viewPagerViewForTab(ViewPagerController&, quint64 index) {
    // A reload makes the tabs anew.
    if (index == 0) buttonArray().clear();
    auto button = makeTabButton(index);
    initData();
    return button;
}

DelegateAnswer<std::shared_ptr<UIViewController>>
HomeViewControllerback::viewPagerContentViewControllerForTab(ViewPagerController& pager, quint64 index) {
    auto page = pageAtIndex(index);
    // Only content pages are given the pager; other pages and null pass through unchanged.
    if (auto list = std::dynamic_pointer_cast<ContentViewController>(page))
        list->setViewPager(std::static_pointer_cast<ViewPagerController>(pager.shared_from_this()));
    return page;
}

Implemented HomeViewControllerback::viewPagerDidChangeTab(ViewPagerController&, quint64 index) {
    // Any tab other than 0 closes the pop menu.
    if (index != 0) closePopMenu();
    return Implemented::yes;
}
