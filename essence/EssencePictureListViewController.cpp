/*
 * Shows a vertical list of essence pictures fetched page by page for one of the list kinds chosen
 * by displayType_: 0 by followed categories, 1 and 3 by user, 2 by role. Pull-down and pull-up go
 * through load to handleReply, which fills questionGoods_, measures each unmeasured item once with
 * a shared measuring cell and reloads the list. Tapping a picture opens an action card whose steps
 * open, delete, save or share it. Callbacks are wrapped by weakGuard over sharedList, so the
 * controller must be owned by a shared pointer, as create ensures.
 */
#include "essence/EssencePictureListViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetQuestionGoodCountByUserResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionGoodListResult.h"
#include "api/requests/DeleteQuestionGoodParam.h"
#include "api/requests/GetQuestionGoodListByRoleParam.h"
#include "api/requests/GetQuestionGoodListByUserParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/requests/QuestionGoodListParam.h"
#include "essence/EssencePictureSteps.h"
#include "essence/cells/EssenceListCollectionViewCell.h"
#include "essence/cells/EssenceListCollectionViewCellFlowLayout.h"
#include "essence/popups/EssencePictureAlertView.h"
#include "essence/views/CreateEssenceToolView.h"
#include "essence/views/ShareEssenceView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/CategoryPickerScreen.h"
#include "shell/contracts/ShareClients.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/QuillonPopupView.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/helpers/StringExtension.h"

#include <cmath>
#include <map>

namespace {}  // namespace

std::shared_ptr<EssencePictureListViewController> EssencePictureListViewController::create() {
    // Built straight into a shared pointer, so sharedList's shared_from_this has an owner to find.
    return std::shared_ptr<EssencePictureListViewController>(new EssencePictureListViewController());
}

EssencePictureListViewController::EssencePictureListViewController() = default;
EssencePictureListViewController::~EssencePictureListViewController() = default;

QString EssencePictureListViewController::cellIdentifier() {
    return QStringLiteral("EssenceListCollectionViewCellID");
}
QString EssencePictureListViewController::lastPageText() {
    return QStringLiteral("该类别没有精华图了");
}
QString EssencePictureListViewController::countText(qint64 count) {
    return QStringLiteral("“我的回复” %1 次入选精华").arg(count);
}

std::shared_ptr<EssencePictureListViewController> EssencePictureListViewController::sharedList() {
    // Works only once a shared pointer owns this object, so it must not be called during
    // construction.
    return std::static_pointer_cast<EssencePictureListViewController>(shared_from_this());
}

// ---- Life cycle.

void EssencePictureListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setInteractivePopDisabled(true);
    buildCollectionView();
    installRefresh();
    view()->addSubview(collectionView_);
    // Only kind 1 shows the count line, and the request is made with userId_ as it is when the
    // view loads.
    if (displayType_ == 1) getQuestionGoodCountByUserId(userId_);
    // Runs after the list is a subview, because its constraints attach the list to the root view.
    setBottomView();

    // Joins before observing, so this screen has its place in the store's order before any picker
    // message can reach it.
    categoryStore_.join();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        observers_, kSelectedRoleTypeNotification,
        weakGuard(sharedList(), [this](const Notification& note) { reciveSeltecedNotification(note); }));
    center.addObserver(observers_, kUpdateEssencePictureListNotification,
                       weakGuard(sharedList(), [this](const Notification& note) {
                           reciveUpdateEssencePictureListNotification(note);
                       }));
}

void EssencePictureListViewController::buildCollectionView() {
    auto layout = EssenceListCollectionViewCellFlowLayout::create();
    layout->setMinimumInteritemSpacing(0);
    layout->setScrollDirection(UICollectionViewScrollDirection::vertical);
    collectionView_ = UICollectionView::create(CGRect(), layout);
    collectionView_->setBackgroundColor(palette::pageBackground());
    collectionView_->setShowsVerticalScrollIndicator(true);
    collectionView_->setShowsHorizontalScrollIndicator(true);
    collectionView_->setAlwaysBounceVertical(true);
    // The cell's composer keeps the frame it is made with: make it as wide
    // as the list (as the measuring cell is), not at the default zero size.
    std::weak_ptr<UICollectionView> weakView = collectionView_;
    // A list view that has already been released gives a cell of zero size.
    collectionView_->registerCell(cellIdentifier(), [weakView]() -> std::shared_ptr<UICollectionViewCell> {
        const auto cv = weakView.lock();
        const CGRect bounds = cv ? cv->bounds() : CGRect();
        return EssenceListCollectionViewCell::create(CGRect(0, 0, bounds.size.width, bounds.size.height));
    });
    auto self = sharedList();
    // The controller serves as both data source and delegate, passed through the shared pointer
    // from sharedList.
    collectionView_->setDataSource(self);
    collectionView_->setCollectionDelegate(self);
}

void EssencePictureListViewController::installRefresh() {
    UICollectionView& cv = *collectionView_;
    UIScrollViewPullwick::addHeaderWithCallback(cv, weakGuard(sharedList(), [this] { headerDidBegin(); }));
    UIScrollViewPullwick::setHeaderPullToRefreshText(cv, BaseTableViewController::headerPullText());
    UIScrollViewPullwick::setHeaderReleaseToRefreshText(cv, BaseTableViewController::headerReleaseText());
    UIScrollViewPullwick::setHeaderRefreshingText(cv, BaseTableViewController::headerRefreshingText());
    // Outside a window the first load waits for the header's first draw.
    UIScrollViewPullwick::headerBeginRefreshing(cv);
    UIScrollViewPullwick::addFooterWithCallback(cv, weakGuard(sharedList(), [this] { footerDidBegin(); }));
    resetFooterTexts();
}

void EssencePictureListViewController::setBottomView() {
    UIView* root = view().get();
    // Kind 1 puts the count label 5 points from the top left and the list 5 points below it; every
    // other kind fills the root with the list.
    if (displayType_ == 1) {
        tipLabel_ = UILabel::create();
        textstyle::mutedCaption().apply(*tipLabel_);
        root->addSubview(tipLabel_);
        tipLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(root).offset(5);
            m.left().equalTo(root).offset(5);
        });
        collectionView_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(tipLabel_->bottomAnchor()).offset(5);
            m.left().right().bottom().equalTo(root);
        });
    } else {
        collectionView_->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(root); });
    }

    // Built whole but never shown: nothing in the app unhides it.
    EssencePictureSteps::BarActions actions;
    actions.back = weakGuard(sharedList(), [this] {
        if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
    });
    actions.centre = weakGuard(sharedList(), [this] { centerButtonClick(); });
    actions.share = weakGuard(sharedList(), [this] { shareButtonClick(); });
    const auto bar = EssencePictureSteps::buildBar(*root, sharedList(), std::move(actions));
    bottomView_ = bar.bottomView;
    centerButton_ = bar.centerButton;
    bottomView_->setHidden(true);
}

void EssencePictureListViewController::centerButtonClick() {
    EssencePictureSteps::ToolPanel panel;
    panel.host = sharedList();
    panel.centerButton = centerButton_;
    panel.categoryGroups = [] { return HomeCacheTool::allCategoryGroupList(); };
    panel.original = weakGuard(sharedList(), [this] {
        // No picture yet: there is no question to open.
        const qint64 item = currentIndexPath_.item();
        // The bounds check also covers an index left over after a reload shrank the list.
        if (item < 0 || item >= questionGoods_.size()) return;
        openQuestionOfQuestionGood(questionGoods_.at(item));
    });
    toolView_ = EssencePictureSteps::showToolPanel(panel);
}

void EssencePictureListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Hidden while this screen is showing; viewDidDisappear shows it again.
    setTopStateViewHide(true);
    showImage();
    // Kept for the way out: a popped screen has left its stack by then.
    if (UINavigationController* nav = navigationController())
        stack_ = std::static_pointer_cast<UINavigationController>(nav->shared_from_this());
}

void EssencePictureListViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // A reload asked for by the update message runs here, through the header; the flag is cleared
    // even without a list view, so one message brings at most one reload.
    if (updateDataEnable_ && collectionView_) UIScrollViewPullwick::headerBeginRefreshing(*collectionView_);
    updateDataEnable_ = false;
}

void EssencePictureListViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    UINavigationController* nav = navigationController();
    auto kept = stack_.lock();
    // Once the screen has been popped, navigationController() gives null and the weakly kept stack
    // is used to show the bar again; if that stack is gone too, nothing changes.
    if (!nav) nav = kept.get();
    if (nav) nav->setNavigationBarHidden(false, animated);
    // Pairs with showImage in viewWillAppear.
    hidImage();
}

void EssencePictureListViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    setTopStateViewHide(false);
}

// ---- Paging.

void EssencePictureListViewController::headerDidBegin() {
    // Returns early when list_paging says the pull-up is still loading; footerDidBegin does the
    // same the other way round.
    if (list_paging::waitsForTheOtherLoad(*collectionView_, list_paging::Pull::down)) return;
    loadFailedLine_.hide();
    // pullDown gives the page number to ask for; the footer texts go back to their defaults, as a
    // fresh first page may have more to load.
    pullRefresh(paging_.pullDown());
    resetFooterTexts();
}

void EssencePictureListViewController::footerDidBegin() {
    if (list_paging::waitsForTheOtherLoad(*collectionView_, list_paging::Pull::up)) return;
    pushRefresh(paging_.pullUp());
    // The request is sent first; if paging then reports the last page, the footer ends with a
    // callback that sets all three footer texts to the no-more-data text.
    if (!paging_.isLastPage()) return;
    UIScrollViewPullwick::footerEndRefreshingWithDoneCallback(
        *collectionView_, weakGuard(sharedList(), [this] {
            const QString done = BaseTableViewController::noMoreDataText();
            setFooterTexts(done, done, done);
        }));
}

void EssencePictureListViewController::resetFooterTexts() {
    setFooterTexts(BaseTableViewController::footerPullText(), BaseTableViewController::footerReleaseText(),
                   BaseTableViewController::footerRefreshingText());
}

void EssencePictureListViewController::setFooterTexts(const QString& pull, const QString& release,
                                                      const QString& refreshing) {
    UICollectionView& cv = *collectionView_;
    UIScrollViewPullwick::setFooterPullToRefreshText(cv, pull);
    UIScrollViewPullwick::setFooterReleaseToRefreshText(cv, release);
    UIScrollViewPullwick::setFooterRefreshingText(cv, refreshing);
}

void EssencePictureListViewController::pullRefresh(qint64 page) {
    // A list of no known kind asks nothing: its pull must not spin for ever.
    if (!load(page, RefreshType::replace)) endRefresh();
}

void EssencePictureListViewController::pushRefresh(qint64 page) {
    // stopAtLastPage gets the last-page text, a time of 0.5 and the middle location; when it
    // returns true, no request is sent.
    if (list_paging::stopAtLastPage(*this, lastPageText(), 0.5f, TipLabel::locationMiddle)) return;
    if (!load(page, RefreshType::append)) endRefresh();
}

void EssencePictureListViewController::endRefresh() {
    // Null until viewDidLoad builds the list.
    if (!collectionView_) return;
    UIScrollViewPullwick::headerEndRefreshing(*collectionView_);
    UIScrollViewPullwick::footerEndRefreshing(*collectionView_);
}

bool EssencePictureListViewController::load(qint64 page, RefreshType refresh) {
    // Both callbacks are made before the switch; for an unknown kind they are dropped and false is
    // returned.
    auto success =
        weakGuard(sharedList(), [this, refresh](const std::shared_ptr<QuestionGoodListResult>& result) {
            handleReply(result, refresh);
        });
    auto failure = weakGuard(sharedList(), [this](const Error&) { list_paging::transportFailed(*this); });
    switch (displayType_) {
        case 0: {
            // Each request parameter object is made on first use and kept, so later pages only
            // change its page number.
            if (!questionGoodListParam_)
                questionGoodListParam_ = QuestionGoodListParam::paramWithCategoryIds({}, 0);
            QStringList ids;
            for (const auto& type : HomeCacheTool::categoryList())
                if (type) ids << type->id();
            // Ids of the cached categories are joined with commas; a null result is turned into an
            // empty, non-null string before it is sent.
            questionGoodListParam_->categoryIds = StringExtension::AppendString(ids, QStringLiteral(","));
            if (questionGoodListParam_->categoryIds.isNull())
                questionGoodListParam_->categoryIds = QStringLiteral("");
            questionGoodListParam_->setStr_num(page);
            APITools::QuestionGoodListWithParam(questionGoodListParam_, success, failure);
            return true;
        }
        // Kinds 1 and 3 send the same by-user request with userId_.
        case 1:
        case 3:
            if (!getQuestionGoodListByUserParam_)
                getQuestionGoodListByUserParam_ = GetQuestionGoodListByUserParam::paramWithUserId(userId_);
            getQuestionGoodListByUserParam_->setStr_num(page);
            APITools::getQuestionGoodListByUserWithParam(getQuestionGoodListByUserParam_, success, failure);
            return true;
        case 2:
            if (!getQuestionGoodListByRoleParam_)
                getQuestionGoodListByRoleParam_ =
                    GetQuestionGoodListByRoleParam::paramWithRoleId(roleId_, roleName_);
            getQuestionGoodListByRoleParam_->setStr_num(page);
            APITools::getQuestionGoodListByRoleWithParam(getQuestionGoodListByRoleParam_, success, failure);
            return true;
        default:
            return false;
    }
}

void EssencePictureListViewController::handleReply(const std::shared_ptr<QuestionGoodListResult>& result,
                                                   RefreshType refresh) {
    // An unreadable reply is handled inside list_paging and stops here; a null result passes this
    // check and goes on as a failed reply.
    if (result && list_paging::failedUnreadable(*this, *result, collectionView())) return;
    loadFailedLine_.hide();
    // A replace empties the list even when the reply failed, so the list is then empty.
    if (refresh == RefreshType::replace) questionGoods_.clear();
    if (result && result->success()) {
        for (const auto& g : result->questionGood())
            if (g) questionGoods_ << g;
        const qint64 size = result->page ? result->page->size : 0;
        const qint64 pages = result->page ? result->page->count : 0;
        // pageLoaded gets the total item count plus the reply's page size and page count, each 0
        // when the page block is missing.
        paging_.pageLoaded(questionGoods_.size(), size, pages);
        // Every successful page resets the current picture to the first item.
        currentIndexPath_ = IndexPath::forItem(0, 0);
        // Every item is passed, but items already measured are skipped inside, so an append
        // measures only its new page.
        for (const auto& g : questionGoods_) calculateSubViewsHeightWithQuestionGood(g);
    } else if (refresh == RefreshType::append) {
        // The page was not added: the next pull-up asks for it again.
        paging_.pageLoadFailed();
    }
    if (displayType_ == 0) {
        CGFloat bottom = 0;
        // Only kind 0 leaves room for the tab bar: a 49-point bar gives a 49-point bottom inset,
        // and no tab bar controller gives 0.
        if (UITabBarController* tabs = tabBarController()) bottom = tabs->tabBar()->frame().size.height;
        collectionView_->setContentInset(UIEdgeInsets{0, 0, bottom, 0});
    }
    collectionView_->reloadData();
    // Stops both the header and the footer spinner, whichever one pulled.
    endRefresh();
}

void EssencePictureListViewController::pageLoadFailed() {
    paging_.pageLoadFailed();
}

void EssencePictureListViewController::showLoadFailedIfEmpty() {
    if (collectionView_) loadFailedLine_.showIfEmpty(*collectionView_);
}

void EssencePictureListViewController::getQuestionGoodCountByUserId(const QString& userId) {
    APITools::getQuestionGoodCountByUserWithParam(
        GetQuestionGoodListByUserParam::paramWithUserId(userId),
        weakGuard(sharedList(),
                  [this](const std::shared_ptr<GetQuestionGoodCountByUserResult>& result) {
                      // A refused reply has no count to show.
                      if (!tipLabel_ || !result || !result->success()) return;
                      tipLabel_->setText(countText(result->data));
                  }),
        APITools::ignoreFailure());
}

void EssencePictureListViewController::calculateSubViewsHeightWithQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood) {
    // Documents carry their answers' heights, so only the picture's own
    // height tells whether it was measured here.
    if (!questionGood || questionGood->viewHeight > 0) return;
    // Made on first use and then kept, so its size is the list's size at the first measurement.
    if (!measuringCell_) {
        const CGRect bounds = collectionView_->bounds();
        measuringCell_ =
            EssenceListCollectionViewCell::create(CGRect(0, 0, bounds.size.width, bounds.size.height));
    }
    // Stored on the model: sizeForItemAtIndexPath reads it, and a later reply that holds the same
    // object does not measure it again.
    questionGood->viewHeight = measuringCell_->calculateViewHeightWithQuestionGood(questionGood);
    ++measuredCount_;
}

// ---- Collection view.

DelegateAnswer<qint64> EssencePictureListViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    return 1;
}

qint64 EssencePictureListViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    return questionGoods_.size();
}

std::shared_ptr<UICollectionViewCell> EssencePictureListViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto cell =
        collectionView.dequeueReusableCellAs<EssenceListCollectionViewCell>(cellIdentifier(), indexPath);
    if (!cell) return nullptr;
    // QList::value gives a null pointer for an index out of range, and setQuestionGood then
    // receives that null.
    auto good = questionGoods_.value(indexPath.item());
    cell->setQuestionGood(good);
    // The tap callback holds the model weakly, so a reused cell keeps no old picture alive, and a
    // picture that has been released opens nothing.
    std::weak_ptr<QuestionGoodModel> weakGood = good;
    cell->originalBlock = weakGuard(sharedList(), [this, weakGood] {
        auto g = weakGood.lock();
        if (g) openQuestionOfQuestionGood(g);
    });
    return cell;
}

DelegateAnswer<CGSize> EssencePictureListViewController::sizeForItemAtIndexPath(
    UICollectionView& collectionView, UICollectionViewLayout&, const IndexPath& indexPath) {
    auto good = questionGoods_.value(indexPath.item());
    // Full list width by the measured height; a missing item, or a height of zero or below, gives
    // 0.
    return CGSize(collectionView.bounds().size.width, good ? std::max(0.0, good->viewHeight) : 0.0);
}

void EssencePictureListViewController::openQuestionOfQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood) {
    EssencePictureSteps::openQuestion(navigationController(), questionGood);
}

// ---- Scrolling.

Implemented EssencePictureListViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    // The offset at the start of the drag is what scrollViewDidScroll measures from.
    orengionY_ = scrollView.contentOffset().y;
    dragged_ = true;
    return Implemented::yes;
}

Implemented EssencePictureListViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!dragged_) return Implemented::yes;
    const CGFloat d = orengionY_ - scrollView.contentOffset().y;
    // Each scroll event posts once the offset is more than dragThreshold away from the drag start:
    // 1 when it grew, 2 when it shrank. From 100 to 160, d is -60, so 1 is posted.
    if (std::abs(d) > dragThreshold) {
        NotificationCenter::defaultCenter().post(
            kScrollViewDistanceChange, QVariantMap{{kScrollViewDistanceChangeValueKey, d < 0 ? 1u : 2u}});
    }
    return Implemented::yes;
}

Implemented EssencePictureListViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (questionGoods_.isEmpty()) return Implemented::yes;
    // The picture under the top edge of what shows (items differ in height).
    const CGPoint top(scrollView.bounds().size.width / 2,
                      scrollView.contentOffset().y + scrollView.contentInset().top);
    // The last item is the default, kept when the probe is below the bottom of every item.
    qint64 index = questionGoods_.size() - 1;
    if (auto path = collectionView_->indexPathForItemAtPoint(top)) {
        index = path->item();
    } else {
        // Between two items (line spacing) or above the first: the next one down.
        for (qint64 i = 0; i < questionGoods_.size(); ++i) {
            const auto a = collectionView_->layoutAttributesForItemAtIndexPath(IndexPath::forItem(i, 0));
            // The first item whose bottom lies below the probe is the next one down: with items
            // ending at 300 and 620 and the probe at 310, item 1 is picked.
            if (a && a->frame.maxY() > top.y) {
                index = i;
                break;
            }
        }
    }
    currentIndexPath_ = IndexPath::forItem(index, 0);
    questionGood_ = questionGoods_.value(index);
    return Implemented::yes;
}

// ---- Category messages.

void EssencePictureListViewController::reciveSeltecedNotification(const Notification& note) {
    // Every screen passes the message to its store, where only the oldest one writes the cache,
    // and then each screen reloads its own first page.
    categoryStore_.apply(note);
    // Reloads at once, without the header's animation: page 1 of this list.
    const qint64 first = paging_.pullDown();
    resetFooterTexts();
    // The result of load is not checked here, so an unknown kind reloads nothing and leaves no
    // spinner to stop.
    load(first, RefreshType::replace);
}

void EssencePictureListViewController::reciveUpdateEssencePictureListNotification(const Notification&) {
    // The reload waits for the list to show again.
    updateDataEnable_ = true;
}

// ---- Picture actions.

namespace {
constexpr float kEssenceActionToastSeconds = 0.5f;
constexpr CGFloat kEssenceCardWidth = 205;
// The card is 205 x 205 when it offers delete and 205 x 150 otherwise.
constexpr CGFloat kEssenceCardHeightWithDelete = 205;
constexpr CGFloat kEssenceCardHeight = 150;
}  // namespace

Implemented EssencePictureListViewController::didSelectItemAtIndexPath(UICollectionView&,
                                                                       const IndexPath& indexPath) {
    if (indexPath.item() < 0 || indexPath.item() >= questionGoods_.size()) return Implemented::yes;
    currentIndexPath_ = indexPath;
    showActionsForQuestionGood(questionGoods_.at(indexPath.item()));
    return Implemented::yes;
}

bool EssencePictureListViewController::mayDeleteQuestionGood(const QuestionGoodModel& questionGood) {
    auto me = AppDelegate::user();
    // Without a signed-in user, or with an empty user id, nothing may be deleted; an admin may
    // delete any picture, any other user only their own.
    if (!me || me->userid.isEmpty()) return false;
    if (AppDelegate::isAdmin()) return true;
    // Two empty ids are nobody's.
    return questionGood.userId == me->userid;
}

void EssencePictureListViewController::showActionsForQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood) {
    if (!questionGood) return;
    auto window =
        view()->window() ? std::static_pointer_cast<UIView>(view()->window()->sharedView()) : nullptr;
    // The card is shown over the window, so a view outside a window shows no card.
    if (!window) return;
    const bool admin = mayDeleteQuestionGood(*questionGood);
    actionCard_ = EssencePictureAlertView::initWithFrame(
        CGRect(0, 0, kEssenceCardWidth, admin ? kEssenceCardHeightWithDelete : kEssenceCardHeight), admin);
    actionCard_->setCenter(CGPoint(window->bounds().midX(), window->bounds().midY()));
    // Each action acts on the picture that was tapped, once the card has gone.
    auto act = [this, questionGood](void (*step)(EssencePictureListViewController&,
                                                 const std::shared_ptr<QuestionGoodModel>&)) {
        auto run = weakGuard(sharedList(), [this, questionGood, step] { step(*this, questionGood); });
        return [run] { QuillonPopupView::dismissWithCompleteHandler(run); };
    };
    actionCard_->originalBlock = act([](EssencePictureListViewController& list, const auto& good) {
        list.openQuestionOfQuestionGood(good);
    });
    actionCard_->deleteBlock =
        act([](EssencePictureListViewController& list, const auto& good) { list.deleteQuestionGood(good); });
    const auto sheet = act([](EssencePictureListViewController& list, const auto& good) {
        list.showShareSheetForQuestionGood(good);
    });
    // Save and share both open the share sheet; the saving itself is done by the sheet's
    // saveBlock.
    actionCard_->saveBlock = sheet;
    actionCard_->shareBlock = sheet;
    QuillonPopupView::showInSupperView(window, actionCard_, nullptr);
}

void EssencePictureListViewController::deleteQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood) {
    if (!questionGood) return;
    auto refused = [] {
        TipLabel::showToastWithMessage(QStringLiteral("删除精华失败"), kEssenceActionToastSeconds,
                                       TipLabel::locationBottom);
    };
    APITools::deleteQuestionGoodWithParam(
        DeleteQuestionGoodParam::paramWithGoodId(questionGood->id),
        [refused, ifAlive = weakGuard(sharedList(),
                                      [this, questionGood] {
                                          // removeAll compares shared pointers, so it drops this
                                          // very model object wherever it appears, not other
                                          // entries with the same id.
                                          questionGoods_.removeAll(questionGood);
                                          if (collectionView_) collectionView_->reloadData();
                                          TipLabel::showToastWithMessage(QStringLiteral("删除精华成功"),
                                                                         kEssenceActionToastSeconds,
                                                                         TipLabel::locationBottom);
                                      })](const std::shared_ptr<MessageResult>& result) {
            // Only a reply that says so removes the picture.
            if (!result || !result->success()) {
                refused();
                return;
            }
            ifAlive();
        },
        [refused](const Error&) { refused(); });
}

std::shared_ptr<ShareEssenceView> EssencePictureListViewController::shareView() {
    // Made once and reused; both callbacks read sheetQuestionGood_ when they fire, so the last
    // caller that set it decides which picture is shared or saved.
    if (shareView_) return shareView_;
    shareView_ = ShareEssenceView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 300));
    shareView_->selectedClientTypeBlock = weakGuard(sharedList(), [this](quint64 type) {
        // The sheet is closed before the capture for sharing starts.
        shareView_->closeView();
        shareQuestionGood(sheetQuestionGood_, type);
    });
    shareView_->saveBlock = weakGuard(sharedList(), [this] { saveQuestionGood(sheetQuestionGood_); });
    return shareView_;
}

void EssencePictureListViewController::shareButtonClick() {
    const qint64 item = currentIndexPath_.item();
    // Does nothing before a picture is current, or once the list has shrunk below the index.
    if (item < 0 || item >= questionGoods_.size()) return;
    sheetQuestionGood_ = questionGoods_.at(item);
    // Shown in this screen's view, while showShareSheetForQuestionGood shows the same sheet over
    // the window.
    shareView()->showInView(view());
}

void EssencePictureListViewController::showShareSheetForQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood) {
    auto window =
        view()->window() ? std::static_pointer_cast<UIView>(view()->window()->sharedView()) : nullptr;
    if (!questionGood || !window) return;
    sheetQuestionGood_ = questionGood;
    shareView()->showInView(window);
}

void EssencePictureListViewController::captureQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood, std::function<void(const UIImage& image)> done) {
    if (!questionGood) return;
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // A new cell for each capture, as wide as the screen and as tall as the model's stored
    // viewHeight.
    auto cell = EssenceListCollectionViewCell::create(CGRect(0, 0, width, questionGood->viewHeight));
    cell->setQuestionGood(questionGood);
    // The callback is set before capView, so it is in place when the capture finishes.
    cell->captureSuccessBlock = std::move(done);
    cell->capView();
}

void EssencePictureListViewController::saveQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood) {
    captureQuestionGood(questionGood, [](const UIImage& image) { EssencePictureSteps::saveToAlbum(image); });
}

void EssencePictureListViewController::shareQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood, quint64 clientType) {
    const QString platform = ShareClients::platformOfClientType(clientType);
    // A client type with no platform, given as a null string, or a missing picture does nothing.
    if (!questionGood || platform.isNull()) return;
    questionGood_ = questionGood;
    // Guarded, so a capture that finishes after the screen is gone shares nothing.
    auto share = weakGuard(sharedList(), [this, questionGood, platform](const UIImage& image) {
        EssencePictureSteps::sharePicture(sharedList(), questionGood, platform, image,
                                          TipLabel::locationBottom);
    });
    captureQuestionGood(questionGood, [share](const UIImage& image) {
        // Sharing needs the picture in the album first.
        EssencePictureSteps::saveToAlbum(image, [share, image] { share(image); });
    });
}
