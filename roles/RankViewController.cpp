/*
 * Runs the ranking pager: a fixed row of three tab buttons (week, month, all time) over one
 * RankContentViewController per tab. The pager itself serves as its own data source and delegate.
 * A tab request picks the page from pages_ by rank type and tab index, and tells that page its
 * pager, rank type and tab before handing it over. Tab changes move the selected look from the
 * previous button to the new one.
 */
#include "roles/RankViewController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "roles/RankContentViewController.h"
#include "widgets/Palette.h"
#include "widgets/screens/PagerTabs.h"

namespace {
const char* const kTabTitles[] = {"周榜", "月榜", "总榜"};
constexpr quint64 kTabCount = 3;
}  // namespace

std::shared_ptr<RankViewController> RankViewController::create() {
    return std::shared_ptr<RankViewController>(new RankViewController());
}

RankViewController::RankViewController() = default;
RankViewController::~RankViewController() = default;

void RankViewController::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    auto me = self();
    // The pager holds itself as data source and delegate only through weak pointers, so this does
    // not keep it alive.
    setDataSource(std::weak_ptr<ViewPagerDataSource>(me));
    setDelegate(std::weak_ptr<ViewPagerDelegate>(me));
    // A page is made for every slot up front, and each loads its ranking when its view loads.
    for (auto& page : pages_) page = RankContentViewController::create();
    initToolView();
    // Setting the tab count is deferred to a later main-queue pass, after viewDidLoad has
    // returned; a pager destroyed before then skips it.
    MainQueue::async(weakGuard(me, [this] { loadContent(); }));
}

void RankViewController::initToolView() {
    const CGFloat width = UIScreen::mainScreen().bounds().size.width / 3;
    buttonArray_.clear();
    for (quint64 i = 0; i < kTabCount; ++i) {
        buttonArray_.push_back(
            PagerTabs::button(CGRect(0, 0, width, kToolButtonHeight), QString::fromUtf8(kTabTitles[i])));
    }
    // The first tab starts selected, matching the pager's first page.
    buttonArray_.front()->setSelected(true);
    currentButton_ = buttonArray_.front();
}

void RankViewController::loadContent() {
    setNumberOfTabs(kTabCount);
}

std::shared_ptr<UIView> RankViewController::viewPagerViewForTab(ViewPagerController&, quint64 index) {
    return index < buttonArray_.size() ? buttonArray_[index] : nullptr;
}

DelegateAnswer<std::shared_ptr<UIViewController>> RankViewController::viewPagerContentViewControllerForTab(
    ViewPagerController& pager, quint64 index) {
    if (index >= kTabCount || (rankType_ != userRank && rankType_ != roleRank))
        return std::shared_ptr<UIViewController>();
    // User pages take slots 0 to 2 and role pages start at 3. For example, the role ranking's
    // month tab (index 1) uses slot 4.
    auto page = pages_[(rankType_ == userRank ? 0 : 3) + index];
    if (!page) return std::shared_ptr<UIViewController>();
    page->setViewPager(std::static_pointer_cast<ViewPagerController>(pager.shared_from_this()));
    // Rank type and tab must be set before the page's view loads, because the page fetches its
    // ranking only once, in viewDidLoad.
    page->setRankType(quint64(rankType_));
    page->setSelectIndex(qint64(index));
    return std::shared_ptr<UIViewController>(page);
}

Implemented RankViewController::viewPagerDidChangeTab(ViewPagerController&, quint64 index) {
    if (index >= buttonArray_.size()) return Implemented::yes;
    const auto& next = buttonArray_[index];
    // Both flip: the same tab again is flipped twice and stays selected.
    if (currentButton_) currentButton_->setSelected(!currentButton_->isSelected());
    next->setSelected(!next->isSelected());
    currentButton_ = next;
    return Implemented::yes;
}
