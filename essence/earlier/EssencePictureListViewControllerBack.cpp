/*
 * Shows picture pages side by side in a paging collection view, one per loaded item. viewDidLoad
 * builds the view, a pull-to-refresh header that asks paging_ for a page and replaces the list,
 * the bottom bar, the role type request and the category subscription. Every request goes through
 * getQuestionGoodListWithRefreshType, stamped with generation_ so replies from requests outdated
 * by a later replacement are dropped, and handleReply updates questionGoods_ and paging_. Building
 * a cell can ask for the next page through prefetchAfter, and scrollViewDidEndDecelerating tracks
 * the item on screen, which the tool panel's original action and the share sheet's capture both
 * read.
 */
#include "essence/earlier/EssencePictureListViewControllerBack.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionGoodListResult.h"
#include "api/replies/RoleTypeListResult.h"
#include "api/requests/BaseParam.h"
#include "api/requests/QuestionGoodListParam.h"
#include "essence/EssencePictureSteps.h"
#include "essence/cells/EssenceListCollectionViewCell.h"
#include "essence/cells/EssenceListCollectionViewCellFlowLayout.h"
#include "essence/views/CreateEssenceToolView.h"
#include "essence/views/ShareEssenceView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/ShareClients.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/helpers/StringExtension.h"

#include <algorithm>
#include <cmath>

namespace {
// How long the toast for the end of the list stays up.
constexpr float kEpbLastPageSeconds = 0.5f;
// How far from the end of what is loaded the next page is asked for.
constexpr qint64 kEpbPrefetchDistance = 5;
}  // namespace

std::shared_ptr<EssencePictureListViewControllerBack> EssencePictureListViewControllerBack::create() {
    return std::shared_ptr<EssencePictureListViewControllerBack>(new EssencePictureListViewControllerBack());
}

// The stack's own transitions then keep the tab bar away for as long as the
// browser is on it, and bring it back when it leaves.
EssencePictureListViewControllerBack::EssencePictureListViewControllerBack() {
    setHidesBottomBarWhenPushed(true);
}
EssencePictureListViewControllerBack::~EssencePictureListViewControllerBack() = default;

QString EssencePictureListViewControllerBack::cellIdentifier() {
    return QStringLiteral("EssenceListCollectionViewCellID");
}
QString EssencePictureListViewControllerBack::lastPageText() {
    return QStringLiteral("该类别没有精华图了");
}

// Made once with no category ids; the ids and page number are overwritten before every request.
std::shared_ptr<QuestionGoodListParam> EssencePictureListViewControllerBack::questionGoodListParam() {
    if (!questionGoodListParam_) questionGoodListParam_ = QuestionGoodListParam::paramWithCategoryIds({}, 0);
    return questionGoodListParam_;
}

// Defers to PageCounter with the loaded count, page size and page count.
bool EssencePictureListViewControllerBack::isLastPageCurrentCount(qint64 count, qint64 pageSize,
                                                                  qint64 pageCount) {
    return PageCounter::isLastPageCurrentCount(count, pageSize, pageCount);
}

// ---- Life cycle.

void EssencePictureListViewControllerBack::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setInteractivePopDisabled(true);
    buildCollectionView();

    UICollectionView& cv = *collectionView_;
    UIScrollViewPullwick::addHeaderWithCallback(
        cv, weakGuard(self(), [this] { pullRefresh(paging_.pullDown()); }));
    UIScrollViewPullwick::setHeaderPullToRefreshText(cv, BaseTableViewController::headerPullText());
    UIScrollViewPullwick::setHeaderReleaseToRefreshText(cv, BaseTableViewController::headerReleaseText());
    UIScrollViewPullwick::setHeaderRefreshingText(cv, BaseTableViewController::headerRefreshingText());
    UIScrollViewPullwick::headerBeginRefreshing(cv);
    view()->addSubview(collectionView_);

    EssencePictureSteps::BarActions actions;
    actions.back = weakGuard(self(), [this] { backButtonClick(); });
    actions.centre = weakGuard(self(), [this] { centerButtonClick(); });
    actions.share = weakGuard(self(), [this] { shareButtonClick(); });
    const auto bar = EssencePictureSteps::buildBar(*view(), self(), std::move(actions));
    bottomView_ = bar.bottomView;
    centerButton_ = bar.centerButton;

    // Role types are asked for once; until they arrive the tool panel uses the cached category
    // groups.
    getRoleTypeList();
    categoryStore_.join();
    // The subscription is held in observers_.
    NotificationCenter::defaultCenter().addObserver(
        observers_, kSelectedRoleTypeNotification,
        weakGuard(self(), [this](const Notification& note) { reciveSeltecedNotification(note); }));
}

void EssencePictureListViewControllerBack::buildCollectionView() {
    // Item size is the screen less kBarHeight, the same as the collection frame, and spacing and
    // insets are zero, so a page holds exactly one item and the offset divided by width gives its
    // index.
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    auto layout = EssenceListCollectionViewCellFlowLayout::create();
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset(UIEdgeInsets{0, 0, 0, 0});
    collectionView_ =
        UICollectionView::create(CGRect(0, 0, screen.width, screen.height - kBarHeight), layout);
    collectionView_->setContentInset(UIEdgeInsets{0, 0, 0, 0});
    collectionView_->setBackgroundColor(palette::background());
    collectionView_->setShowsHorizontalScrollIndicator(true);
    collectionView_->setShowsVerticalScrollIndicator(true);
    collectionView_->setPagingEnabled(true);
    // The composer keeps the frame it is made with: a page's.
    const CGRect page(0, 0, screen.width, screen.height - kBarHeight);
    collectionView_->registerCell(cellIdentifier(), [page]() -> std::shared_ptr<UICollectionViewCell> {
        return EssenceListCollectionViewCell::create(page);
    });
    // The controller is both the data source and the delegate.
    auto me = self();
    collectionView_->setDataSource(me);
    collectionView_->setCollectionDelegate(me);
}

void EssencePictureListViewControllerBack::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    setTopStateViewHide(true);
    bars_.hideBars(*this);
    // tabs_ keeps the tab controller so viewWillDisappear can show the same tab bar again.
    if (UITabBarController* tabs = tabBarController()) {
        tabs->tabBar()->setHidden(true);
        tabs_ = std::static_pointer_cast<UITabBarController>(tabs->shared_from_this());
    }
    showImage();
}

void EssencePictureListViewControllerBack::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    bars_.restoreBars(*this);
    hidImage();
    // The tab bar comes back with the screen it belongs to.
    if (const auto tabs = tabs_.lock()) tabs->tabBar()->setHidden(false);
}

void EssencePictureListViewControllerBack::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    setTopStateViewHide(false);
}

// ---- Loading.

void EssencePictureListViewControllerBack::pullRefresh(qint64 page) {
    // The given page is requested and replaces the whole list.
    questionGoodListParam()->setStr_num(page);
    getQuestionGoodListWithRefreshType(RefreshType::replace);
}

void EssencePictureListViewControllerBack::getQuestionGoodListWithRefreshType(RefreshType refreshType) {
    auto param = questionGoodListParam();
    QStringList ids;
    // The ids of the cached essence categories, skipping null entries.
    for (const auto& type : HomeCacheTool::essenceCategoryList())
        if (type) ids << type->id();
    param->categoryIds = StringExtension::AppendString(ids, QStringLiteral(","));
    // A null join result is sent as an empty string.
    if (param->categoryIds.isNull()) param->categoryIds = QStringLiteral("");
    // A replacement outdates every page asked for before it.
    if (refreshType == RefreshType::replace) {
        // E.g. an append sent at generation 4 is still out when a refresh moves it to 5: its reply
        // sees 4 ≠ 5 and is dropped, and loadingMore_ is cleared here since that reply never will.
        ++generation_;
        loadingMore_ = false;
    }
    const quint64 generation = generation_;
    // Captured now because the shared param's page number is overwritten by later requests.
    const qint64 page = param->str_num();
    APITools::QuestionGoodListWithParam(param,
                                        weakGuard(self(),
                                                  [this, refreshType, generation, page](
                                                      const std::shared_ptr<QuestionGoodListResult>& result) {
                                                      if (generation != generation_) return;
                                                      handleReply(result, refreshType, page);
                                                  }),
                                        weakGuard(self(), [this, generation](const Error&) {
                                            // A stale failure leaves a newer load's flag alone but
                                            // still ends the header's refreshing.
                                            if (generation == generation_) loadingMore_ = false;
                                            endRefresh();
                                        }));
}

void EssencePictureListViewControllerBack::handleReply(const std::shared_ptr<QuestionGoodListResult>& result,
                                                       RefreshType refreshType, qint64 page) {
    // An append reply frees the way for the next one even when it is unreadable or unsuccessful.
    if (refreshType == RefreshType::append) loadingMore_ = false;
    // One the client could not read is a failed call, as a lost one is.
    if (result && !result->readable()) {
        endRefresh();
        if (collectionView_) LoadFailedNotice::toastOver(*collectionView_);
        return;
    }
    // A refresh blanks the pages whatever a readable reply says.
    if (refreshType == RefreshType::replace) questionGoods_.clear();
    if (result && result->success()) {
        for (const auto& good : result->questionGood())
            if (good) questionGoods_ << good;
        // With no page info both are 0, and the last-page check gets those zeros.
        const qint64 size = result->page ? result->page->size : 0;
        const qint64 pages = result->page ? result->page->count : 0;
        // Hands paging_ this reply's page and whether the loaded count reaches the last page;
        // prefetchAfter and the end-of-list toast read isLastPage back.
        paging_.resumeAfter(page, isLastPageCurrentCount(questionGoods_.size(), size, pages));
        // Only a new list starts at its first picture: after an appended page
        // the picture on screen stays the current one.
        if (refreshType == RefreshType::replace) currentIndexPath_ = IndexPath::forItem(0, 0);
    }
    // Reloads even after an unsuccessful reply, so a failed refresh shows an empty list.
    collectionView_->reloadData();
    endRefresh();
}

void EssencePictureListViewControllerBack::endRefresh() {
    if (collectionView_) UIScrollViewPullwick::headerEndRefreshing(*collectionView_);
}

// Fires on one trigger item: 20 loaded gives item 15; 5 or fewer loaded give item 1, e.g. 4 loaded
// gives 1. It stays off on the last page, while a load is running, or before any page has loaded.
void EssencePictureListViewControllerBack::prefetchAfter(qint64 item) {
    const qint64 n = questionGoods_.size();
    const qint64 trigger = n < kEpbPrefetchDistance + 1 ? 1 : n - kEpbPrefetchDistance;
    if (item != trigger || paging_.isLastPage() || loadingMore_ || paging_.lastLoadedPage() < 1) return;
    // One request at a time, always the page after the last one loaded, so
    // paging back and forth neither skips nor repeats a page.
    loadingMore_ = true;
    questionGoodListParam()->setStr_num(paging_.pageAfterLastLoaded());
    getQuestionGoodListWithRefreshType(RefreshType::append);
}

void EssencePictureListViewControllerBack::getRoleTypeList() {
    // Only a successful reply is kept; failures are ignored and the cached groups stay in use.
    APITools::RoleTypeListWithParam(BaseParam::param(),
                                    weakGuard(self(),
                                              [this](const std::shared_ptr<RoleTypeListResult>& result) {
                                                  if (result && result->success())
                                                      roleTypeListResult_ = result;
                                              }),
                                    APITools::ignoreFailure());
}

// ---- The bar.

void EssencePictureListViewControllerBack::backButtonClick() {
    if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void EssencePictureListViewControllerBack::openQuestionAt(qint64 item) {
    // An index outside the loaded list opens nothing.
    if (item < 0 || item >= questionGoods_.size()) return;
    EssencePictureSteps::openQuestion(navigationController(), questionGoods_.at(item));
}

void EssencePictureListViewControllerBack::centerButtonClick() {
    EssencePictureSteps::ToolPanel panel;
    panel.host = self();
    panel.centerButton = centerButton_;
    // Read each time the panel asks, so role types that arrive after it opens are still used;
    // without a result it falls back to the cached groups.
    auto listed = weakGuard(self(), [this] { return roleTypeListResult_; });
    panel.categoryGroups = [listed] {
        if (const auto result = listed()) return result->data;
        return HomeCacheTool::allCategoryGroupList();
    };
    // Opens the question of the picture on screen, by currentIndexPath_.
    panel.original = weakGuard(self(), [this] { openQuestionAt(currentIndexPath_.item()); });
    toolView_ = EssencePictureSteps::showToolPanel(panel);
}

std::shared_ptr<ShareEssenceView> EssencePictureListViewControllerBack::shareView() {
    if (shareView_) return shareView_;
    shareView_ = ShareEssenceView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 300));
    // A platform leaves the sheet open: the picture on screen goes to the
    // album and then out.
    shareView_->selectedClientTypeBlock = weakGuard(self(), [this](quint64 clientType) {
        captureCurrent(weakGuard(self(), [this, clientType](const UIImage& image) {
            shareImage_ = image;
            EssencePictureSteps::saveToAlbum(
                image, weakGuard(self(), [this, clientType] { shareWithClientType(clientType); }));
        }));
    });
    shareView_->saveBlock = weakGuard(self(), [this] {
        // captureCurrent sets questionGood_ before it returns, so restoring it right after undoes
        // that for a plain save.
        const auto kept = questionGood_;
        captureCurrent([keep = weakGuard(self(), [this](const UIImage& image) { shareImage_ = image; })](
                           const UIImage& image) {
            keep(image);
            EssencePictureSteps::saveToAlbum(image);
        });
        // Saving is no choice of picture.
        questionGood_ = kept;
    });
    return shareView_;
}

// False, and done never called, when there is no collection view or the current item's cell is not
// loaded. Otherwise it takes the cell's model into questionGood_ and hands done to the cell's
// capture.
bool EssencePictureListViewControllerBack::captureCurrent(std::function<void(const UIImage& image)> done) {
    if (!collectionView_) return false;
    auto cell = std::dynamic_pointer_cast<EssenceListCollectionViewCell>(
        collectionView_->cellForItemAtIndexPath(currentIndexPath_));
    if (!cell) return false;
    questionGood_ = cell->questionGood();
    // Replaces any capture callback left on that cell.
    cell->captureSuccessBlock = std::move(done);
    cell->capView();
    return true;
}

void EssencePictureListViewControllerBack::shareButtonClick() {
    shareView()->showInView(view());
}

void EssencePictureListViewControllerBack::shareWithClientType(quint64 clientType) {
    const QString platform = ShareClients::platformOfClientType(clientType);
    // Nothing is shared for an unknown client type or before any image is captured.
    if (platform.isNull() || shareImage_.isNull()) return;
    EssencePictureSteps::sharePicture(self(), questionGood_, platform, shareImage_, TipLabel::locationMiddle);
}

// ---- Category messages.

void EssencePictureListViewControllerBack::reciveSeltecedNotification(const Notification& note) {
    // The category store takes in the message before the list reloads.
    categoryStore_.apply(note);
    // The followed categories changed: their list from its first page.
    questionGoodListParam()->setStr_num(1);
    getQuestionGoodListWithRefreshType(RefreshType::replace);
}

// ---- Collection view.

DelegateAnswer<qint64> EssencePictureListViewControllerBack::numberOfSectionsInCollectionView(
    UICollectionView&) {
    // A single section holds every picture.
    return 1;
}

qint64 EssencePictureListViewControllerBack::numberOfItemsInSection(UICollectionView&, qint64) {
    return questionGoods_.size();
}

std::shared_ptr<UICollectionViewCell> EssencePictureListViewControllerBack::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto cell =
        collectionView.dequeueReusableCellAs<EssenceListCollectionViewCell>(cellIdentifier(), indexPath);
    if (!cell) return nullptr;
    const qint64 item = indexPath.item();
    // value() gives null for an index outside the list, and the cell gets that null.
    auto good = questionGoods_.value(item);
    cell->setQuestionGood(good);
    // Held weakly so the block does not keep a model alive after the list is replaced.
    std::weak_ptr<QuestionGoodModel> weakGood = good;
    cell->originalBlock = weakGuard(self(), [this, weakGood] {
        auto g = weakGood.lock();
        if (g) EssencePictureSteps::openQuestion(navigationController(), g);
    });
    prefetchAfter(item);
    // Shown every time the last item's cell is built once the last page has loaded, so scrolling
    // back to it shows it again.
    if (item == questionGoods_.size() - 1 && paging_.isLastPage())
        TipLabel::showToastWithMessage(lastPageText(), kEpbLastPageSeconds, TipLabel::locationMiddle);
    return cell;
}

DelegateAnswer<CGSize> EssencePictureListViewControllerBack::sizeForItemAtIndexPath(UICollectionView&,
                                                                                    UICollectionViewLayout&,
                                                                                    const IndexPath&) {
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // Matches the collection view's frame, so each item fills one page.
    return CGSize(screen.width, screen.height - kBarHeight);
}

Implemented EssencePictureListViewControllerBack::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (questionGoods_.isEmpty()) return Implemented::yes;
    const CGFloat width = scrollView.bounds().size.width;
    if (width <= 0) return Implemented::yes;
    // E.g. width 375 and offset 750 give index 2; the clamp keeps an overscroll inside 0 to n − 1.
    qint64 index = qint64(std::trunc(scrollView.contentOffset().x / width));
    index = std::clamp<qint64>(index, 0, questionGoods_.size() - 1);
    currentIndexPath_ = IndexPath::forItem(index, 0);
    // The picture now on screen becomes the one to share.
    questionGood_ = questionGoods_.value(index);
    return Implemented::yes;
}
