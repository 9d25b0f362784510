/*
 * Builds the home tab. It seeds the column editor with two fixed columns, applies the cached
 * role-type groups, then makes one pager page per column and keeps the pager and the editor on the
 * same position. A later role-type reply offers the recommended types to the editor; on a first
 * run it also picks up to six of them as columns, stores them and rebuilds the pages. Pages are
 * created through the type registry by screen name, with a replaceable factory for role-type
 * columns. The editor's reports drive the tab bar, the selected page and page rebuilds.
 */
#include "feed/HomeViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/replies/RoleTypeListResult.h"
#include "api/requests/BaseParam.h"
#include "feed/CategoryViewController.h"
#include "feed/LatestViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/QuestionComposerScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewFrame.h"
#include "widgets/screens/PagerTabs.h"

namespace {

// One factory is shared by every home instance. It starts empty, so makePage uses the registry
// until setTypePageFactory fills it.
HomeViewController::TypePageFactory& homeTypePageFactory() {
    static HomeViewController::TypePageFactory factory;
    return factory;
}

// Any name the registry cannot build yields a plain content list rather than null.
std::shared_ptr<UIViewController> homePageNamed(const QString& name) {
    if (auto page = TypeRegistry::create<UIViewController>(name)) return page;
    // A stand-in keeps the slot, so the other columns keep their pages.
    return ContentViewController::create();
}
}  // namespace

// Uses new because make_shared cannot reach the protected constructor.
std::shared_ptr<HomeViewController> HomeViewController::create() {
    return std::shared_ptr<HomeViewController>(new HomeViewController());
}

HomeViewController::HomeViewController() : TabPagerController(PagerTabs::Look::white) {}
HomeViewController::~HomeViewController() = default;

QString HomeViewController::guideImageName() {
    return QStringLiteral("firstQuestion");
}

// Affects only pages built afterwards; pages already made by loadContent stay as they are.
void HomeViewController::setTypePageFactory(TypePageFactory factory) {
    homeTypePageFactory() = std::move(factory);
}

std::shared_ptr<RoleTypeFilterMenu> HomeViewController::filterMenuSelf() {
    return self();
}

void HomeViewController::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    auto me = self();
    setTitle(QStringLiteral("问趣岛"));

    categoryVC_ = CategoryViewController::create();
    // These two take positions 0 and 1, which makePage maps to the recommend and news screens
    // whatever the models hold. They must be in the list before separateCategoryListData runs,
    // because its limit of 8 counts them.
    for (const char* fixed : {"推荐", "新闻"}) {
        auto column = std::make_shared<RoleTypeModel>();
        column->setName(QString::fromUtf8(fixed));
        categoryVC_->selectedDataList()->append(column);
    }
    // Set before any reload, so expand and selection reports during start-up reach the home. It is
    // weak because the home owns the editor.
    categoryVC_->setCategoryViewControllerDelegate(std::weak_ptr<CategoryViewControllerDelegate>(me));

    // Read once and reused for the guide below, so both choices agree even though the open count
    // is saved at the end.
    const bool firstOpen = HomeCacheTool::firstOpen();
    // On the first start no cached groups are applied: the editor opens expanded, and the columns
    // come only from the role-type reply.
    if (firstOpen)
        categoryVC_->setDefaultExpand(true);
    else
        separateCategoryListData(HomeCacheTool::allCategoryGroupList());

    addChildViewController(categoryVC_);
    // Screen-wide and 40 high, the same as tabStripHeight, so the bar sits where the pager's strip
    // would be.
    categoryVC_->view()->setFrame(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 40));
    view()->addSubview(categoryVC_->view());
    categoryVC_->didMoveToParentViewController(this);

    setDataSource(std::weak_ptr<ViewPagerDataSource>(me));
    setDelegate(std::weak_ptr<ViewPagerDelegate>(me));
    // Needs the data source set just above. It builds a page for each column the editor holds at
    // this point.
    loadContent();

    categoryVC_->selectedIndex(0);
    selectTabAtIndex(0);

    setNavgationBar();
    getRoleTypeList();
    if (firstOpen) showFirstOpenGuide();
    // Counted as seen when shown: a user who quits before touching the guide
    // is not shown it again.
    HomeCacheTool::saveOneOpenCount();
}

// ---- Columns and pages.

std::shared_ptr<UIViewController> HomeViewController::makePage(qsizetype position,
                                                               const std::shared_ptr<RoleTypeModel>& column) {
    // The fixed positions ignore the column model entirely.
    if (position == 0) return homePageNamed(ScreenNames::topRecommend());
    if (position == 1) return homePageNamed(ScreenNames::newsList());
    // A factory that returns null falls through to the default page, as does an empty factory.
    if (const auto& factory = homeTypePageFactory())
        if (auto page = factory(column)) return page;
    auto page = homePageNamed(ScreenNames::latest());
    if (auto latest = std::dynamic_pointer_cast<LatestViewController>(page)) {
        // Its own refresh message is not for the home's pages.
        latest->setCouldUpdatequestionData(false);
        // A missing column gives an empty type id.
        latest->setTypeId(column ? column->id() : QString());
    }
    return page;
}

// Clears first, so without an editor the pager ends with no pages. The columns are copied, so the
// loop works on a snapshot. The tab count is set only after every page exists.
void HomeViewController::loadContent() {
    subViewControllers_.clear();
    if (!categoryVC_) return;
    const RoleTypeList columns = *categoryVC_->selectedDataList();
    for (qsizetype i = 0; i < columns.size(); ++i) subViewControllers_.push_back(makePage(i, columns[i]));
    setNumberOfTabs(quint64(columns.size()));
}

// Failures are dropped, which leaves the cached groups in use.
void HomeViewController::getRoleTypeList() {
    APITools::RoleTypeListWithParam(
        BaseParam::param(),
        [ifAlive = weakGuard(self(),
                             [this](const std::shared_ptr<RoleTypeListResult>& result) {
                                 separateCategoryListData(result->data);
                             })](const std::shared_ptr<RoleTypeListResult>& result) {
            // Only a reply the client could read replaces the stored groups.
            if (!result || !result->success() || !result->readable()) return;
            // The list is kept even when the screen has gone.
            ifAlive(result);
            // Stored after being applied, so on the next start separateCategoryListData sees the
            // same groups.
            HomeCacheTool::saveAllCategoryGroupList(result->data);
        },
        APITools::ignoreFailure());
}

// Worked case on a first run: the chosen list holds the 2 fixed columns, and the groups carry 4
// and 5 recommended types. All 9 become offers, the first 6 in order join the columns (2 + 6 = 8),
// and the last 3 are only offered. Outside a first run the columns are left untouched.
void HomeViewController::separateCategoryListData(
    const QList<std::shared_ptr<RoleTypeCategoryModel>>& groups) {
    if (!categoryVC_) return;
    // A first run is judged by whether the editor has ever been expanded, not by the first open
    // that viewDidLoad uses.
    const bool firstRun = !HomeCacheTool::expanded();
    auto offers = categoryVC_->optionDataList();
    auto columns = categoryVC_->selectedDataList();
    // Offers are rebuilt from scratch each time, so repeated replies do not duplicate them; the
    // columns are never cleared here.
    offers->clear();
    RoleTypeList chosen;
    for (const auto& group : groups) {
        if (!group) continue;
        for (const auto& type : group->contentList) {
            // Null entries and types not marked recommend are skipped for both lists.
            if (!type || !type->recommend) continue;
            offers->append(type);
            if (firstRun && columns->size() < firstRunColumnLimit) {
                columns->append(type);
                chosen.append(type);
            }
        }
    }
    // Only the newly picked types go to the column and essence stores; the two fixed columns are
    // not stored.
    if (firstRun) {
        HomeCacheTool::saveCategoryList(chosen);
        HomeCacheTool::saveEssenceCategoryList(chosen);
    }
    categoryVC_->setAllCategoryDataList(groups);
    // The completion runs only while the home lives. Only a first run rebuilds the pages, since
    // only then did the columns change here, and it returns both the editor and the pager to
    // position 0.
    categoryVC_->reloadDataWithComplete(weakGuard(self(), [this, firstRun] {
        if (!firstRun) return;
        loadContent();
        categoryVC_->selectedIndex(0);
        selectTabAtIndex(0);
    }));
}

// ---- Navigation bar.

void HomeViewController::setNavgationBar() {
    auto me = self();
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The title view is the screen width less 100 pt, with the 180 × 35 search button centred in
    // it.
    auto titleView = UIView::create(CGRect(0, 0, width - 100, 40));
    auto search = UIButton::create(CGRect(0, 0, 180, 35));
    search->setCenter(CGPoint(titleView->bounds().size.width / 2, titleView->bounds().size.height / 2));
    search->setImage(UIImageExtension::imageWithName(QStringLiteral("top_search")), UIControlState::normal);
    search->setAdjustsImageWhenHighlighted(false);
    search->addTarget(me, &HomeViewController::searchButtonClick, UIControlEvent::touchUpInside);
    titleView->addSubview(search);
    navigationItem()->setTitleView(titleView);

    auto publish = UIBarButtonItemExtension::itemWithImageName(QStringLiteral("top-填写-默认"),
                                                               QStringLiteral("top-填写-默认"), me,
                                                               &HomeViewController::publishAction, 0.3);
    navigationItem()->setLeftBarButtonItems({UIBarButtonItem::fixedSpace(-15), publish});

    auto audit = UIButton::create(CGRect(0, 0, 33, 30));
    const UIImage auditImage = UIImageExtension::imageWithName(QStringLiteral("top-audit"));
    audit->setBackgroundImage(auditImage, UIControlState::normal);
    // The same image is set for both states, so the button looks unchanged when pressed.
    audit->setBackgroundImage(auditImage, UIControlState::highlighted);
    audit->addTarget(me, &HomeViewController::auditAction, UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-15), UIBarButtonItem::createWithCustomView(audit)});
}

void HomeViewController::searchButtonClick(UIButton&) {
    pushScreenNamed(ScreenNames::search());
}

void HomeViewController::publishAction() {
    pushScreenNamed(QuestionComposerScreen::typeName());
}

void HomeViewController::auditAction() {
    pushScreenNamed(ScreenNames::audit());
}

void HomeViewController::showFirstOpenGuide() {
    auto window = UIWindow::keyWindow();
    if (!window) return;
    auto guide = FirstOpenGuideView::create(UIScreen::mainScreen().bounds());
    guide->setBackgroundImage(UIImageExtension::imageWithName(guideImageName()));
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Worked case on a 375-wide screen: the cover starts at x 50 and is 325 wide, leaving the
    // bar's first 50 pt open.
    UIViewFrame::setX(*guide->barCoverView(), guideBarCoverX);
    UIViewFrame::setWidth(*guide->barCoverView(), width - guideBarCoverX);
    window->addSubview(guide);
}

// ---- Pager.

std::shared_ptr<UIView> HomeViewController::viewPagerViewForTab(ViewPagerController&, quint64) {
    // No tab views, because the editor's bar stands in for the pager strip.
    return nullptr;
}

DelegateAnswer<std::shared_ptr<UIViewController>> HomeViewController::viewPagerContentViewControllerForTab(
    ViewPagerController& pager, quint64 index) {
    // An index beyond the pages answers with an empty page rather than reading past the vector.
    if (index >= subViewControllers_.size()) return std::shared_ptr<UIViewController>();
    auto page = subViewControllers_[index];
    // Content lists are given the pager each time they are asked for, so a rebuilt page is linked
    // as well.
    if (auto list = std::dynamic_pointer_cast<ContentViewController>(page))
        list->setViewPager(std::static_pointer_cast<ViewPagerController>(pager.shared_from_this()));
    return page;
}

Implemented HomeViewController::viewPagerDidChangeTab(ViewPagerController&, quint64 index) {
    // Moves only the editor's highlight. selectedIndex reports to nobody, so this cannot loop back
    // into categoryViewControllerDidSelectedAtIndex.
    if (categoryVC_) categoryVC_->selectedIndex(qint64(index));
    return Implemented::yes;
}

Implemented HomeViewController::viewPagerDidChangeTabSwiped(ViewPagerController&, quint64 index, quint64,
                                                            bool) {
    if (categoryVC_) categoryVC_->selectedIndex(qint64(index));
    return Implemented::yes;
}

// ---- Editor.

bool HomeViewController::onScreen() const {
    // An appearing home counts as on screen.
    const auto state = appearanceState();
    return state == UIViewControllerAppearance::appeared || state == UIViewControllerAppearance::appearing;
}

void HomeViewController::viewDidAppear(bool animated) {
    ViewPagerController::viewDidAppear(animated);
    // After the tab shell or the stack has set the bar for the root.
    if (categoryVC_ && categoryVC_->expand())
        if (auto* tabs = tabBarController()) tabs->tabBar()->setHidden(true);
}

void HomeViewController::viewWillDisappear(bool animated) {
    ViewPagerController::viewWillDisappear(animated);
    // The next screen's stack decides from here on.
    if (categoryVC_ && categoryVC_->expand())
        if (auto* tabs = tabBarController()) tabs->tabBar()->setHidden(false);
}

Implemented HomeViewController::categoryViewControllerViewExpand(bool expanded) {
    // A reply can expand the editor while another tab is shown: that tab keeps its bar.
    if (!onScreen()) return Implemented::yes;
    if (auto* tabs = tabBarController()) tabs->tabBar()->setHidden(expanded);
    return Implemented::yes;
}

Implemented HomeViewController::categoryViewControllerDidSelectedAtIndex(qint64 index) {
    // Negative positions, such as -1 for none, leave the pager where it is.
    if (index >= 0) selectTabAtIndex(quint64(index));
    return Implemented::yes;
}

Implemented HomeViewController::categoryViewControllerItemChangedType(quint64 type, qint64, qint64,
                                                                      qint64 selectedIndex) {
    // Codes above 2 are not change types and are ignored.
    if (type > 2) return Implemented::yes;
    // Holds a strong reference to the home for the rest of this call.
    auto keep = self();
    loadContent();
    // No highlighted column (-1): the rebuild's page 0 stays.
    if (selectedIndex >= 0) selectTabAtIndex(quint64(selectedIndex));
    // Adds and deletes ask the essence picture list to update; a reorder does not.
    if (type == 0 || type == 1)
        NotificationCenter::defaultCenter().post(kUpdateEssencePictureListNotification);
    return Implemented::yes;
}
