/*
 * Drives the home column editor: a TopView bar whose menu lists the chosen columns, and a panel
 * under it that slides in when the bar expands, holding the chosen grid, a strip, the recommended
 * grid and a property page collection. selectedDataList_ holds the columns; recommendDataList_ is
 * derived from optionDataList_ by recomputeRecommended. Changes to the chosen list are saved
 * through saveCategoryList and reported to the delegate through changed. Pickers elsewhere reach
 * the list only through kSelectedRoleTypeNotification, which handleSelection applies and, for add
 * and delete, answers with an update message.
 */
#include "feed/CategoryViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/records/PropertyModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "feed/CategorySelection.h"
#include "feed/CategoryViewControllerDelegate.h"
#include "feed/MoreCategoryViewController.h"
#include "feed/cells/PropertyCollectionViewCell.h"
#include "feed/views/CategoryButton.h"
#include "feed/views/OptionView.h"
#include "feed/views/PropertyCollectionFooterView.h"
#include "feed/views/PropertyCollectionHeaderView.h"
#include "feed/views/SelectedView.h"
#include "feed/views/TopView.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UICollectionViewLeftAlignedLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

namespace {
// Read from the main screen on every call, so each caller gets the current bounds rather than a
// cached width.
CGFloat editorScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}
CGFloat editorScreenHeight() {
    return UIScreen::mainScreen().bounds().size.height;
}
}  // namespace

// The object is owned by a shared_ptr from the start; the views and observers set up below hold
// only weak references to it made from self().
std::shared_ptr<CategoryViewController> CategoryViewController::create() {
    return std::shared_ptr<CategoryViewController>(new CategoryViewController());
}

// All three lists are allocated here, so they are never null; the grids are handed these same
// shared pointers later.
CategoryViewController::CategoryViewController()
    : selectedDataList_(std::make_shared<RoleTypeList>()),
      optionDataList_(std::make_shared<RoleTypeList>()),
      recommendDataList_(std::make_shared<RoleTypeList>()) {}

CategoryViewController::~CategoryViewController() = default;

// ---- The panel under the bar.

// The chosen grid, the strip, the recommended grid and the property page are
// seen only once the bar opens, so a launch does not build them: asking for
// any one of them builds all four, with the lists as they stand.
void CategoryViewController::buildPanel() {
    // selectedView_ marks the whole panel, so a second call returns at once and the four views are
    // created only once.
    if (selectedView_) return;
    auto me = self();
    const CGFloat width = editorScreenWidth();

    selectedView_ = SelectedView::create(CGRect(0, 0, width, 0));
    selectedView_->setBackgroundColor(palette::panelWhite());
    // The grids get weak pointers back to the controller, so they do not keep it alive.
    selectedView_->setSelectedViewDetegate(std::weak_ptr<SelectedViewDetegate>(me));
    selectedView_->setSelectedViewDataSource(std::weak_ptr<SelectedViewDataSource>(me));

    separatorView_ = SeparatorView::create(CGRect(0, 0, width, 30));
    separatorView_->setDelegate(std::weak_ptr<SeparatorViewDelegate>(me));

    optionView_ = OptionView::create(CGRect(0, 0, width, 0));
    optionView_->setScrollEnabled(false);
    optionView_->setOptionViewDelegate(std::weak_ptr<OptionViewDelegate>(me));
    optionView_->setOptionViewDataSource(std::weak_ptr<OptionViewDataSource>(me));

    auto layout = UICollectionViewLeftAlignedLayout::create();
    collectionView_ = UICollectionView::create(CGRect(0, 0, width, editorScreenHeight() - 64 - 40), layout);
    collectionView_->setBackgroundColor(palette::background());
    UIEdgeInsets inset = collectionView_->contentInset();
    inset.bottom = 40;
    collectionView_->setContentInset(inset);
    collectionView_->setDataSource(std::weak_ptr<UICollectionViewDataSource>(me));
    collectionView_->setCollectionDelegate(std::static_pointer_cast<UICollectionViewDelegateFlowLayout>(me));
    collectionView_->registerSupplementaryViewClass<PropertyCollectionHeaderView>(
        UICollectionElementKindSectionHeader, propertyHeaderIdentifier());
    collectionView_->registerSupplementaryViewClass<PropertyCollectionFooterView>(
        UICollectionElementKindSectionFooter, propertyFooterIdentifier());
    collectionView_->registerCellClass<PropertyCollectionViewCell>(propertyCellIdentifier());

    selectedView_->setDataList(selectedDataList_);
    optionView_->setDataList(recommendDataList_);
    // Replays a grid choice made by selectInGrid before the panel existed, then clears it so it is
    // applied only once.
    if (gridSelection_) selectedView_->defaultSelectedButtonAtIndex(*gridSelection_);
    gridSelection_.reset();
    // When viewDidLoad has not run yet there is no container; viewDidLoad then mounts the panel
    // itself.
    if (containerView_) mountPanel();
}

// Subview order sets stacking: the property page goes in first and hidden, so it lies under the
// grids until topViewSettingClick brings it forward.
void CategoryViewController::mountPanel() {
    containerView_->addSubview(collectionView_);
    collectionView_->setHidden(true);
    containerView_->addSubview(selectedView_);
    containerView_->addSubview(separatorView_);
    containerView_->addSubview(optionView_);
    layoutStack();
}

// Before the panel exists the index is only remembered in gridSelection_; buildPanel applies it.
void CategoryViewController::selectInGrid(qint64 index) {
    if (selectedView_)
        selectedView_->defaultSelectedButtonAtIndex(index);  // outside the grid: none
    else
        gridSelection_ = index;
}

// Each of these accessors builds the whole panel on first use, so calling any of them, even only
// for a frame, creates all four views.
std::shared_ptr<SelectedView> CategoryViewController::selectedView() {
    buildPanel();
    return selectedView_;
}

std::shared_ptr<OptionView> CategoryViewController::optionView() {
    buildPanel();
    return optionView_;
}

std::shared_ptr<SeparatorView> CategoryViewController::separatorView() {
    buildPanel();
    return separatorView_;
}

std::shared_ptr<UICollectionView> CategoryViewController::collectionView() {
    buildPanel();
    return collectionView_;
}

// ---- Set-up and layout.

void CategoryViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto me = self();
    const CGFloat width = editorScreenWidth();

    topView_ = TopView::create(CGRect(0, 0, width, barHeight));
    topView_->setBackgroundColor(palette::background());
    topView_->setDataSource(std::weak_ptr<TopViewDataSource>(me));
    topView_->setDelegate(std::weak_ptr<TopViewDelegate>(me));
    view()->addSubview(topView_);

    containerView_ = UIView::create(CGRect(0, 0, width, 0));
    containerView_->setBackgroundColor(palette::background());
    view()->addSubview(containerView_);

    // The stored columns are appended after whatever the chosen list already holds.
    selectedDataList_->append(HomeCacheTool::categoryList());
    recomputeRecommended();
    // A panel built before the view loaded was not mounted, because containerView_ was still null;
    // it is mounted here with the fresh lists.
    if (selectedView_) {
        // Asked for before the screen was: the grids take the stored columns.
        selectedView_->setDataList(selectedDataList_);
        optionView_->setDataList(recommendDataList_);
        mountPanel();
    }

    // The panel starts hidden, and the bar is brought to the front so the panel sliding in from
    // above stays behind it.
    containerView_->setHidden(true);
    view()->bringSubviewToFront(topView_.get());
    topView_->reloadMenu();

    // The observer is tied to lifetime_, and weakGuard makes the callback do nothing once the
    // controller is gone.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, kSelectedRoleTypeNotification,
        weakGuard(me, [this](const Notification& note) { handleSelection(note); }));
}

void CategoryViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The tab bar is hidden while the editor is expanded and shown while it is collapsed.
    if (auto* tabs = tabBarController()) tabs->tabBar()->setHidden(expand_);
}

void CategoryViewController::viewDidLayoutSubviews() {
    BaseViewController::viewDidLayoutSubviews();
    layoutOwnFrame();
    layoutContainer();
    layoutStack();
}

void CategoryViewController::layoutOwnFrame() {
    // The collapsed frame is taken only from the first layout that finds it empty; the expanded
    // frame is always derived from it.
    if (collapsedFrame_.isEmpty()) collapsedFrame_ = view()->frame();
    if (expand_) {
        expandedFrame_ = collapsedFrame_;
        // The expanded view reaches the bottom of its host: a host 800 tall with a collapsed
        // origin y of 64 gives a height of 736.
        if (UIView* host = view()->superview())
            expandedFrame_.size.height = host->bounds().size.height - collapsedFrame_.origin.y;
        view()->setFrame(expandedFrame_);
    } else {
        view()->setFrame(collapsedFrame_);
    }
}

void CategoryViewController::layoutContainer() {
    if (!containerView_ || !topView_) return;
    const CGFloat barBottom = topView_->frame().maxY();
    // Expanded, the container sits right under the bar; collapsed, it is parked one screen height
    // above, off screen. Its height is the view height minus the bar bottom, never below 0: 736
    // minus a bar bottom of 40 gives 696.
    containerFrame_ = CGRect(0, expand_ ? barBottom : -editorScreenHeight(), editorScreenWidth(),
                             std::max<CGFloat>(0, view()->bounds().size.height - barBottom));
    containerView_->setFrame(containerFrame_);
}

// Stacks the chosen grid, the strip and the recommended grid top to bottom, laying out each grid
// first so its height is current. The early return keeps layout from building the panel through
// the accessors.
void CategoryViewController::layoutStack() {
    if (!selectedView_) return;
    selectedView_->setNeedsLayout();
    selectedView_->layoutIfNeeded();
    CGRect strip = separatorView()->frame();
    strip.origin.y = selectedView_->frame().maxY();
    separatorView()->setFrame(strip);
    optionView()->setNeedsLayout();
    optionView()->layoutIfNeeded();
    CGRect offers = optionView()->frame();
    offers.origin.y = strip.maxY();
    optionView()->setFrame(offers);
}

// ---- Lists and the store.

void CategoryViewController::recomputeRecommended() {
    // An offer is recommended only if its recommend flag is set and no chosen column has the same
    // name; only names are compared, not ids. Offers [A, B*, C*] with B chosen (* marks recommend)
    // give [C].
    recommendDataList_->clear();
    for (const auto& offer : *optionDataList_) {
        if (!offer || !offer->recommend) continue;
        bool chosen = false;
        for (const auto& column : *selectedDataList_)
            if (column && column->name() == offer->name()) chosen = true;
        if (!chosen) recommendDataList_->append(offer);
    }
}

void CategoryViewController::saveCategoryList() {
    // Only the columns after the fixed ones are stored: with 5 chosen columns after the fixed
    // ones, those 5 are saved.
    HomeCacheTool::saveCategoryList(selectedDataList_->mid(fixedColumnCount));
}

// The change codes used in this file are 0 for add, 1 for delete and 2 for order; the current
// selectedIndex_ is passed along.
void CategoryViewController::changed(quint64 type, qint64 from, qint64 to) {
    if (auto d = categoryViewControllerDelegate())
        d->categoryViewControllerItemChangedType(type, from, to, selectedIndex_);
}

void CategoryViewController::reloadDataWithComplete(const std::function<void()>& complete) {
    recomputeRecommended();
    if (selectedView_) {
        selectedView_->setDataList(selectedDataList_);
        optionView_->setDataList(recommendDataList_);
        layoutStack();
        collectionView_->reloadData();
    } else {
        // With no panel there is no grid to refresh, and a pending grid choice is dropped.
        gridSelection_.reset();  // a reload leaves no button chosen
    }
    if (topView_) topView_->reloadMenu();
    if (complete) complete();
}

void CategoryViewController::selectedIndex(qint64 index) {
    selectedIndex_ = index;
    selectInGrid(index);
    if (topView_) topView_->reloadMenu();
}

// Moving by adjacent swaps shifts the entries in between: from 1 to 3 in [a,b,c,d] gives [a,c,b,d]
// and then [a,c,d,b]. Indices out of range move nothing, but the steps after the check still run.
void CategoryViewController::orderSelectedFromIndex(qint64 from, qint64 to) {
    const qint64 count = selectedDataList_->size();
    if (from >= 0 && to >= 0 && from < count && to < count) {
        if (from < to)
            for (qint64 k = from; k < to; ++k) selectedDataList_->swapItemsAt(k, k + 1);
        else
            for (qint64 k = from; k > to; --k) selectedDataList_->swapItemsAt(k, k - 1);
    }
    // selectedView() builds the panel if it is missing, and the selection is taken from the grid
    // after the move.
    selectedIndex_ = selectedView()->currentSelectedIndex();
    changed(2, from, to);
    saveCategoryList();
    // The property page's sections follow the column order.
    collectionView()->reloadData();
}

// ---- Bar.

DelegateAnswer<QStringList> CategoryViewController::titlesForMenu() {
    // Null and unnamed columns are skipped, so menu positions match list positions only when every
    // column has a name.
    QStringList titles;
    for (const auto& column : *selectedDataList_)
        if (column && !column->name().isEmpty()) titles << column->name();
    return titles;
}

Implemented CategoryViewController::topViewExpandChanged(bool expanded) {
    expand_ = expanded;
    if (expanded) {
        separatorView()->setHidden(false);
        optionView()->setHidden(false);
        containerView_->setHidden(false);
        layoutOwnFrame();
        topView_->setBackgroundColor(palette::background());
        // The container is unhidden first and then animated from its parked frame to the frame
        // under the bar.
        UIView::animate(slideDuration, weakGuard(self(), [this] { layoutContainer(); }));
    } else {
        layoutOwnFrame();
        UIView::animate(slideDuration, weakGuard(self(), [this] { layoutContainer(); }),
                        weakGuard(self(), [this](bool) {
                            // A reopen during the closing slide sets expand_ again, and this check
                            // keeps the completion from hiding the panel it reopened.
                            if (expand_) return;
                            selectedView()->setIsEdit(false);
                            separatorView()->setHidden(true);
                            optionView()->setHidden(true);
                            containerView_->setHidden(true);
                        }));
    }
    if (auto d = categoryViewControllerDelegate()) d->categoryViewControllerViewExpand(expanded);
    return Implemented::yes;
}

Implemented CategoryViewController::topViewEditModeChanged(bool on) {
    selectedView()->setIsEdit(on);
    // Leaving edit mode shows the strip and the recommended grid again.
    if (!on) {
        separatorView()->setHidden(false);
        optionView()->setHidden(false);
    }
    return Implemented::yes;
}

Implemented CategoryViewController::topViewMenuSelectedAtIndex(qint64 index) {
    // A menu tap updates the stored index and the grid before the delegate hears of it.
    selectedIndex_ = index;
    selectInGrid(index);
    if (auto d = categoryViewControllerDelegate()) d->categoryViewControllerDidSelectedAtIndex(index);
    return Implemented::yes;
}

Implemented CategoryViewController::topViewSwitchClick(TopView&) {
    // The switch hides the property page behind the grids; topViewSettingClick below shows it on
    // top of them.
    collectionView()->setHidden(true);
    containerView_->sendSubviewToBack(collectionView().get());
    return Implemented::yes;
}

Implemented CategoryViewController::topViewSettingClick(TopView&) {
    collectionView()->setHidden(false);
    containerView_->bringSubviewToFront(collectionView().get());
    return Implemented::yes;
}

// ---- Chosen grid.

Implemented CategoryViewController::selectedViewDidSelectedButtonIndex(qint64 index) {
    // keep holds the controller alive while the bar's select and close calls run.
    auto keep = self();
    topView_->selectMenuAtIndex(index);
    topView_->close();
    return Implemented::yes;
}

// Moves a temporary button to its end frame. When the move ends, the button is removed and, if the
// controller still exists, the real button is built in the target grid, the stack is laid out
// again and the source grid, which the caller disabled, is enabled again.
void CategoryViewController::flyColumnButton(const std::shared_ptr<CategoryButton>& flying, const CGRect& end,
                                             bool toChosen) {
    UIView::animate(
        slideDuration, [flying, end] { flying->setFrame(end); },
        [flying, ifAlive = weakGuard(self(), [this, toChosen] {
                     CategoryBaseView& target = toChosen ? static_cast<CategoryBaseView&>(*selectedView())
                                                         : static_cast<CategoryBaseView&>(*optionView());
                     const auto& list = toChosen ? selectedDataList_ : recommendDataList_;
                     // A reload during the flight has built the button already.
                     const qint64 count = list->size();
                     // A button is created only when the grid has fewer buttons than its list: 5
                     // buttons for 6 entries creates the button at index 5.
                     if (qint64(target.buttons().size()) < count)
                         target.createButtonAtIndex(count - 1, list->last());
                     layoutStack();
                     UIView& source = toChosen ? static_cast<UIView&>(*optionView())
                                               : static_cast<UIView&>(*selectedView());
                     source.setUserInteractionEnabled(true);
                 })](bool) {
            flying->removeFromSuperview();
            ifAlive();
        });
}

Implemented CategoryViewController::selectedViewDidDeletedButtonIndex(qint64 index) {
    // Fixed columns and indices out of range cannot be deleted. A deleted column goes to the end
    // of the recommended list whatever its recommend flag.
    if (index < fixedColumnCount || index >= selectedDataList_->size()) return Implemented::yes;
    auto me = self();
    auto column = selectedDataList_->takeAt(index);
    recommendDataList_->append(column);

    // The flying button lives in the controller's view, so both rects are converted into its
    // coordinates; the end slot is the new last place in the recommended grid.
    const CGRect start =
        selectedView()->convertRectToView(selectedView()->rectForButtonOfIndex(index), view().get());
    const qint64 last = recommendDataList_->size() - 1;
    const CGRect end =
        optionView()->convertRectToView(optionView()->rectForButtonOfIndex(last), view().get());
    auto flying = CategoryButton::create(start, column ? column->name() : QString(), index);
    flying->setType(1);
    view()->addSubview(flying);
    // The chosen grid stays disabled until the flight ends, and flyColumnButton enables it again.
    selectedView()->setUserInteractionEnabled(false);
    flyColumnButton(flying, end, false);

    // Deleting the chosen column moves the choice to the one before it: deleting index 3 while 3
    // is chosen leaves 2.
    if (index == selectedIndex_) selectedIndex_ = index - 1;
    topView_->reloadMenu();
    changed(1, index, -1);
    saveCategoryList();
    collectionView()->reloadData();
    return Implemented::yes;
}

Implemented CategoryViewController::selectedViewDidMovedFromIndex(qint64 from, qint64 to) {
    orderSelectedFromIndex(from, to);
    return Implemented::yes;
}

// ---- Recommended grid and strip.

DelegateAnswer<bool> CategoryViewController::optionViewCanSelected() {
    // The limit is checked against the saved store, not against selectedDataList_.
    if (HomeCacheTool::categoryList().size() < CategorySelection::storeLimit) return true;
    TipLabel::showToastWithMessage(CategorySelection::limitMessage(), 0.25f, TipLabel::locationMiddle);
    return false;
}

DelegateAnswer<qint64> CategoryViewController::maxCountShowForOptionView(OptionView&) {
    // Counts optionDataList_, not the recommended list, capped at 6.
    return std::min<qint64>(optionDataList_->size(), 6);
}

DelegateAnswer<CGFloat> CategoryViewController::optionViewOfSupperViewLeftMaxHeight(OptionView&) {
    // The recommended grid may grow down to the container's bottom; the answer is empty before the
    // container exists.
    if (!containerView_) return std::nullopt;
    return containerView_->frame().size.height - separatorView()->frame().maxY();
}

Implemented CategoryViewController::optionViewSelectedButtonIndex(qint64 index) {
    if (index < 0 || index >= recommendDataList_->size()) return Implemented::yes;
    auto me = self();
    auto column = recommendDataList_->takeAt(index);
    selectedDataList_->append(column);

    const CGRect start =
        optionView()->convertRectToView(optionView()->rectForButtonOfIndex(index), view().get());
    const qint64 last = selectedDataList_->size() - 1;
    const CGRect end =
        selectedView()->convertRectToView(selectedView()->rectForButtonOfIndex(last), view().get());
    auto flying = CategoryButton::create(start, column ? column->name() : QString(), index);
    view()->addSubview(flying);
    optionView()->setUserInteractionEnabled(false);

    // The chosen index is taken from the grid, which still holds the same choice after an append
    // at the end.
    selectedIndex_ = selectedView()->currentSelectedIndex();
    topView_->reloadMenu();
    changed(0, -1, -1);
    saveCategoryList();
    collectionView()->reloadData();

    // The flight starts on a later main-queue turn, after the save and the reloads above;
    // weakGuard drops it if the controller is gone.
    MainQueue::async(weakGuard(me, [this, flying, end] { flyColumnButton(flying, end, true); }));
    return Implemented::yes;
}

Implemented CategoryViewController::separatorViewMoreClick() {
    auto more = MoreCategoryViewController::create();
    more->setTitle(QStringLiteral("推荐栏目"));
    // The more screen gets the home key, so its picks come back here as home selection messages.
    more->setType(CategorySelection::homeCategory());
    more->setCategoryList(allCategoryDataList_);
    UINavigationController* nav = navigationController();
    // The push uses this controller's navigation controller, or else the parent's; with neither,
    // nothing is shown.
    if (!nav && parentViewController()) nav = parentViewController()->navigationController();
    if (nav) nav->pushViewController(more, true);
    return Implemented::yes;
}

// ---- Selection messages.

void CategoryViewController::handleSelection(const Notification& note) {
    // Messages for any other store key are ignored.
    if (note.userInfo.value(kSelectedRoleTypeNotificationCategoryKey).toString() !=
        CategorySelection::homeCategory())
        return;
    auto keep = self();
    const QString action = note.userInfo.value(kSelectedRoleTypeNotificationActionKey).toString();
    if (action == CategorySelection::addAction()) {
        auto type = note.object<RoleTypeModel>();
        if (!type) return;
        // Duplicates are found by id alone, so two columns whose ids are both empty also count as
        // the same. No limit is checked here; pickers check mayAdd before posting.
        for (const auto& column : *selectedDataList_)
            if (column && column->id() == type->id()) return;
        selectedDataList_->append(type);
        saveCategoryList();
        reloadDataWithComplete(nullptr);
        changed(0, -1, -1);
        // The update is posted only after the save, so its listeners read the new store.
        CategorySelection::postUpdate(CategorySelection::homeCategory());
    } else if (action == CategorySelection::deleteAction()) {
        auto type = note.object<RoleTypeModel>();
        // The fixed columns are never matched: they are not the store's.
        for (qint64 d = fixedColumnCount; type && d < selectedDataList_->size(); ++d) {
            const auto& column = (*selectedDataList_)[d];
            if (!column || !CategorySelection::sameCategory(*column, *type)) continue;
            if (d == selectedIndex_) selectedIndex_ = d - 1;
            selectedDataList_->removeAt(d);
            saveCategoryList();
            changed(1, -1, -1);
            CategorySelection::postUpdate(CategorySelection::homeCategory());
            break;
        }
        reloadDataWithComplete(nullptr);
    } else if (action == CategorySelection::orderAction()) {
        const QVariantMap map = note.objectMap();
        bool fromOk = false, toOk = false;
        // The message carries store positions, which are shifted past the fixed columns: if
        // fixedColumnCount is 2, store positions 0 and 2 become list positions 2 and 4.
        const qint64 from =
            map.value(CategorySelection::fromIndexKey()).toLongLong(&fromOk) + fixedColumnCount;
        const qint64 to = map.value(CategorySelection::toIndexKey()).toLongLong(&toOk) + fixedColumnCount;
        const qint64 last = selectedDataList_->size() - 1;
        // Positions outside the stored columns move nothing.
        if (fromOk && toOk && from >= fixedColumnCount && to >= fixedColumnCount && from <= last &&
            to <= last)
            orderSelectedFromIndex(from, to);
        reloadDataWithComplete(nullptr);
    }
}

// ---- Property page.

std::shared_ptr<RoleTypeModel> CategoryViewController::propertyColumn(qint64 section) const {
    // Section 0 is the first column after the fixed ones; a negative section or one past the end
    // gives null.
    const qint64 position = section + fixedColumnCount;
    if (section < 0 || position >= selectedDataList_->size()) return nullptr;
    return (*selectedDataList_)[position];
}

DelegateAnswer<qint64> CategoryViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    // One section for each chosen column after the fixed ones, never fewer than 0.
    return std::max<qint64>(0, selectedDataList_->size() - fixedColumnCount);
}

qint64 CategoryViewController::numberOfItemsInSection(UICollectionView&, qint64 section) {
    auto column = propertyColumn(section);
    if (!column) return 0;
    // list is a reference into the model, so the line after the loop changes the stored column:
    // when no chip is on, the first one is turned on.
    auto& list = column->propertyList;
    bool anyOn = false;
    for (const auto& p : list) anyOn = anyOn || (p && p->selected);
    // Every column with properties shows at least one chip on.
    if (!list.isEmpty() && !anyOn && list.first()) list.first()->selected = true;
    return list.size();
}

std::shared_ptr<UICollectionViewCell> CategoryViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto cell =
        collectionView.dequeueReusableCellAs<PropertyCollectionViewCell>(propertyCellIdentifier(), indexPath);
    // A new cell is made when the collection view hands none back.
    if (!cell) cell = PropertyCollectionViewCell::create();
    auto column = propertyColumn(indexPath.section());
    if (column && indexPath.item() >= 0 && indexPath.item() < column->propertyList.size())
        cell->setProperty(column->propertyList[indexPath.item()]);
    return cell;
}

DelegateAnswer<std::shared_ptr<UICollectionReusableView>>
CategoryViewController::viewForSupplementaryElementOfKind(UICollectionView& collectionView,
                                                          const QString& kind, const IndexPath& indexPath) {
    if (kind == UICollectionElementKindSectionHeader) {
        auto header = collectionView.dequeueReusableSupplementaryViewAs<PropertyCollectionHeaderView>(
            kind, propertyHeaderIdentifier(), indexPath);
        // A header the collection view cannot supply gives an empty answer; any other kind is
        // served as a footer.
        if (!header) return std::nullopt;
        auto column = propertyColumn(indexPath.section());
        header->titleLabel()->setText(column ? column->name() : QString());
        return std::static_pointer_cast<UICollectionReusableView>(header);
    }
    auto footer =
        collectionView.dequeueReusableSupplementaryView(kind, propertyFooterIdentifier(), indexPath);
    if (!footer) return std::nullopt;
    return footer;
}

Implemented CategoryViewController::didSelectItemAtIndexPath(UICollectionView& collectionView,
                                                             const IndexPath& indexPath) {
    auto column = propertyColumn(indexPath.section());
    if (!column || indexPath.item() < 0 || indexPath.item() >= column->propertyList.size())
        return Implemented::yes;
    auto property = column->propertyList[indexPath.item()];
    if (!property) return Implemented::yes;
    // The flag is flipped in the model itself, only a visible cell is refreshed, and the whole
    // chosen list is saved so the choice is kept.
    property->selected = !property->selected;
    if (auto cell = std::dynamic_pointer_cast<PropertyCollectionViewCell>(
            collectionView.cellForItemAtIndexPath(indexPath)))
        cell->setProperty(property);
    saveCategoryList();
    return Implemented::yes;
}

DelegateAnswer<CGSize> CategoryViewController::sizeForItemAtIndexPath(UICollectionView&,
                                                                      UICollectionViewLayout&,
                                                                      const IndexPath&) {
    // Every chip has the same size whatever its text, placed by the left-aligned layout made in
    // buildPanel.
    return CGSize(90, 30);
}

DelegateAnswer<UIEdgeInsets> CategoryViewController::insetForSectionAtIndex(UICollectionView&,
                                                                            UICollectionViewLayout&, qint64) {
    return UIEdgeInsets(5, 10, 5, 10);
}

DelegateAnswer<CGFloat> CategoryViewController::minimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                    UICollectionViewLayout&,
                                                                                    qint64) {
    return 10;
}

DelegateAnswer<CGFloat> CategoryViewController::minimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, qint64) {
    return 15;
}

DelegateAnswer<CGSize> CategoryViewController::referenceSizeForHeaderInSection(UICollectionView&,
                                                                               UICollectionViewLayout&,
                                                                               qint64) {
    // Header and footer span the screen width as read on each call.
    return CGSize(editorScreenWidth(), 30);
}

DelegateAnswer<CGSize> CategoryViewController::referenceSizeForFooterInSection(UICollectionView&,
                                                                               UICollectionViewLayout&,
                                                                               qint64) {
    return CGSize(editorScreenWidth(), 0.3);
}
