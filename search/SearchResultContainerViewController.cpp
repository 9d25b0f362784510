/*
 * Runs a three-tab pager for one role name: questions, essence pictures and answers. viewDidLoad
 * sets the title, may show the one-time guide, builds the follow button and makes the controller
 * the pager's data source and delegate. On the next run-loop turn loadContent sets the tab count,
 * which clears the kept tab buttons and has the base build tabs and pages again. The buttons are
 * kept in buttonArray_, and currentButton_ tracks the highlighted one so that a tab change can
 * flip the highlight. Question pages pass their attention result on through attentionResultBlock.
 */
#include "search/SearchResultContainerViewController.h"

#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/requests/QuestionListParam.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "search/SearchResultContentViewController.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewFrame.h"
#include "widgets/screens/PagerTabs.h"

namespace {
// Titles in tab order, one for each of the kTabCount tabs; index kEssenceTab is the essence page.
const char* const kTabTitles[] = {"被提问", "精华图", "神回复"};
constexpr quint64 kTabCount = 3;
constexpr quint64 kEssenceTab = 1;
constexpr quint64 kEssenceByRole = 2;

CGFloat screenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}
}  // namespace

std::shared_ptr<SearchResultContainerViewController> SearchResultContainerViewController::create() {
    return std::shared_ptr<SearchResultContainerViewController>(new SearchResultContainerViewController());
}

SearchResultContainerViewController::SearchResultContainerViewController() = default;
SearchResultContainerViewController::~SearchResultContainerViewController() = default;

void SearchResultContainerViewController::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    setTitle(QStringLiteral("搜索 - %1").arg(roleName_));
    auto cache = KeyValueCache::shared();
    // Without a cache, no guide is shown and nothing is stored. Otherwise the guide appears only
    // while the key is absent, and the key is stored with no expiry, so only its presence matters.
    if (cache && !cache->contains(firstSearchKey())) {
        showFirstSearchGuide();
        cache->set(firstSearchKey(), firstSearchKey(), KeyValueCache::never);
    }
    setNavgationBar();
    auto me = self();
    // Weak pointers, so the pager does not own the controller that owns it.
    setDataSource(std::weak_ptr<ViewPagerDataSource>(me));
    setDelegate(std::weak_ptr<ViewPagerDelegate>(me));
    // A zero delay runs loadContent after viewDidLoad has returned, and only while the controller
    // still lives.
    RunLoop::performAfterDelay(0, weakGuard(me, [this] { loadContent(); }));
}

void SearchResultContainerViewController::showFirstSearchGuide() {
    auto window = UIApplication::sharedApplication().keyWindow();
    // With no key window, nothing is shown, yet the key is still stored, so the guide does not
    // come back later.
    if (!window) return;
    // Over the whole screen, whatever area a host gives the pager.
    const CGRect bounds = UIScreen::mainScreen().bounds();
    auto guide = FirstOpenGuideView::create(bounds);
    guide->setBackgroundImage(UIImageExtension::imageWithName(guideImageName()));
    // The bar cover stops short of the follow button: on a 375 pt wide screen it is 295 pt wide.
    UIViewFrame::setWidth(*guide->barCoverView(), bounds.size.width - guideBarUncovered);
    window->addSubview(guide);
}

void SearchResultContainerViewController::setNavgationBar() {
    // An 80 by 30 button whose selected state means followed, with a separate title for that
    // state.
    attentionButton_ = UIButton::create(CGRect(0, 0, 80, 30));
    attentionButton_->setTitle(QStringLiteral("关注"), UIControlState::normal);
    attentionButton_->setTitle(QStringLiteral("已关注"), UIControlState::selected);
    attentionButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
    attentionButton_->addTarget(self(), &SearchResultContainerViewController::attentionButtonClick,
                                UIControlEvent::touchUpInside);
    // The negative fixed space before the button pulls it toward the bar's edge.
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-15), UIBarButtonItem::createWithCustomView(attentionButton_)});
}

void SearchResultContainerViewController::loadContent() {
    setNumberOfTabs(kTabCount);
}

void SearchResultContainerViewController::setNumberOfTabs(quint64 count) {
    // The tab views are made again on every reload.
    buttonArray_.clear();
    // Cleared before the base rebuilds, so no button from the old set stays current or gets
    // toggled.
    currentButton_.reset();
    TabPagerController::setNumberOfTabs(count);
}

void SearchResultContainerViewController::attentionButtonClick(UIButton& sender) {
    // An already followed role sends nothing; there is no unfollow here.
    if (sender.isSelected()) return;
    // Held weakly, so a reply that arrives after the button is gone changes nothing.
    std::weak_ptr<UIButton> button = std::static_pointer_cast<UIButton>(sender.shared_from_this());
    addVirtualRoleWithRoleName(
        roleName_,
        [button](const auto& result) {
            auto b = button.lock();
            // Only a successful reply marks the button followed; no failure handler is given.
            if (b && result && result->success()) b->setSelected(true);
        },
        nullptr);
}

// ---- Pager.

std::shared_ptr<UIView> SearchResultContainerViewController::viewPagerViewForTab(ViewPagerController&,
                                                                                 quint64 index) {
    // Each tab is a third of the screen wide, about 125 pt on a 375 pt screen; an index past the
    // titles gets an empty title.
    auto button = PagerTabs::button(CGRect(0, 0, screenWidth() * 0.3333, tabButtonHeight),
                                    index < kTabCount ? QString::fromUtf8(kTabTitles[index]) : QString());
    // Tab 0 starts highlighted and current, matching the page the pager shows first.
    if (index == 0) {
        button->setSelected(true);
        currentButton_ = button;
    }
    // The vector grows to fit the index, and any gap is left as null until its tab is built.
    if (buttonArray_.size() <= index) buttonArray_.resize(index + 1);
    buttonArray_[index] = button;
    return button;
}

std::shared_ptr<UIViewController> SearchResultContainerViewController::makeQuestionPage(quint64 tag) {
    auto page = SearchResultContentViewController::create();
    // Each question page's attention result is forwarded to this controller's block, guarded on
    // self().
    page->attentionResultBlock = weakGuard(self(), [this](bool attention) {
        if (attentionResultBlock) attentionResultBlock(attention);
    });
    page->setViewPager(sharedPager());
    page->param()->searchTitle = roleName_;
    // The tag picks which questions the page loads and which no-result picture and button it
    // shows.
    page->param()->tag = tag;
    return page;
}

std::shared_ptr<UIViewController> SearchResultContainerViewController::makeEssencePage() {
    auto [page, list] = NamedScreen<EssencePictureListScreen>::make();
    if (!list) return nullptr;  // the essence list is not in this build
    // Hands the essence list kEssenceByRole as its display type and the role name.
    list->setDisplayEssencePictureListType(kEssenceByRole);
    list->setRoleName(roleName_);
    return page;
}

DelegateAnswer<std::shared_ptr<UIViewController>>
SearchResultContainerViewController::viewPagerContentViewControllerForTab(ViewPagerController&,
                                                                          quint64 index) {
    if (index == kEssenceTab) return makeEssencePage();
    // Tab 0 gets tag 1, and every other index that reaches this line, tab 2 included, gets tag 2.
    return makeQuestionPage(index == 0 ? 1 : 2);
}

Implemented SearchResultContainerViewController::viewPagerDidChangeTab(ViewPagerController&, quint64 index) {
    // Toggles rather than sets: the old tab flips off and the new one flips on, and tapping the
    // current tab flips it off and straight back on.
    if (currentButton_) currentButton_->setSelected(!currentButton_->isSelected());
    if (index < buttonArray_.size() && buttonArray_[index]) {
        auto next = buttonArray_[index];
        next->setSelected(!next->isSelected());
        currentButton_ = next;
    }
    return Implemented::yes;
}
