/*
 * Presents a paged list as a rounded card over a dimmed background. loadView moves the base
 * class's table into an inset container. viewDidLoad adds a full-screen backdrop under the card
 * that dismisses it on a tap, installs the subclass's header with the stored user info and starts
 * a pull refresh. Refreshes, the row count and the cells are handed on to the subclass hooks.
 * makeTransition configures the modal animator the presenter keeps, and the dismiss handler fires
 * from viewDidDisappear.
 */
#include "shell/screens/OtherUserCardViewController.h"

#include "api/replies/GetOtherUserInfoResult.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/bases/ListPaging.h"
#include "shell/screens/OtherUserCardCell.h"
#include "shell/screens/OtherUserCardHeaderView.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

OtherUserCardViewController::OtherUserCardViewController() = default;
OtherUserCardViewController::~OtherUserCardViewController() = default;

QString OtherUserCardViewController::lastPageText() {
    return QStringLiteral("已经到了最后一页");
}

std::shared_ptr<DraggableModalTransitionAnimator> OtherUserCardViewController::makeTransition(
    const std::shared_ptr<OtherUserCardViewController>& card) {
    auto animator = DraggableModalTransitionAnimator::create(card);
    animator->setDragable(false);
    animator->setBounces(true);
    animator->setBehindViewAlpha(1.0);
    animator->setBehindViewScale(1.0);
    animator->setTransitionDuration(0.7);
    animator->setDirection(ModalTransitionDirection::bottom);
    animator->setContentScrollView(card->scrollView());
    // The custom presentation style is what makes the card use the transitioning delegate set on
    // the next line.
    card->setModalPresentationStyle(UIModalPresentationStyle::custom);
    card->setTransitioningDelegate(animator);
    return animator;
}

std::shared_ptr<UIScrollView> OtherUserCardViewController::scrollView() const {
    // The list's table (made on first use); loading the view moves it into the card.
    return const_cast<OtherUserCardViewController*>(this)->tableView();
}

void OtherUserCardViewController::loadView() {
    BaseTableViewController::loadView();
    auto root = viewIfLoaded();
    // Dark ink at half alpha on the root view is the dim seen in the margins around the card.
    root->setBackgroundColor(palette::darkInk().colorWithAlphaComponent(kDimAlpha));

    containerView_ = UIView::create();
    root->addSubview(containerView_);
    containerView_->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(root.get()).offset(kCardSideInset);
        m.right().equalTo(root.get()).offset(-kCardSideInset);
        m.top().equalTo(root.get()).offset(kCardTopInset);
        m.bottom().equalTo(root.get()).offset(-kCardBottomInset);
    });

    auto table = tableView();
    // The base class has already placed the table; detaching it and clearing its constraints keeps
    // the old ones from conflicting with the container's.
    table->removeFromSuperview();
    table->removeAllConstraints();
    containerView_->addSubview(table);
    table->makeConstraints(
        [&](ConstraintMaker& m) { m.edges().equalTo(static_cast<const UIView*>(containerView_.get())); });
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // The table keeps the list's grey: the white border is what outlines the card.
    table->layer()->setBorderWidth(1);
    table->layer()->setBorderColor(palette::background());
    table->layer()->setCornerRadius(kCardCornerRadius);
    table->setClipsToBounds(true);
}

void OtherUserCardViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    auto root = viewIfLoaded();
    backdropView_ = UIView::create(root->bounds());
    backdropView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                       UIViewAutoresizing::flexibleHeight);
    // Index 0 puts the backdrop under the container, so taps on the card reach the table and only
    // taps in the margins reach the backdrop.
    root->insertSubview(backdropView_, 0);
    auto tap = UITapGestureRecognizer::create();
    // The animated dismiss then leads to viewDidDisappear, where the dismiss handler runs.
    tap->addTarget(shared_from_this(), [this](UIGestureRecognizer&) { dismiss(true); });
    backdropView_->addGestureRecognizer(tap);
    if (auto header = cardHeaderView()) {
        // The header gets whatever user info was set before the view loaded; a later setUserInfo
        // on the controller only stores the value and does not update the header.
        header->setUserInfo(userInfo());
        tableView()->setTableHeaderView(header);
    }
    // The pull-down starts at once: the first page loads on opening.
    setHeaderPullRefresh(true, true);
}

void OtherUserCardViewController::pullRefresh(qint64 page) {
    loadCardPage(page, RefreshType::replace);
}

void OtherUserCardViewController::pushRefresh(qint64 page) {
    // When stopAtLastPage returns true, no further page is requested.
    if (list_paging::stopAtLastPage(*this, lastPageText(), 2.0f, TipLabel::locationMiddle)) return;
    loadCardPage(page, RefreshType::append);
}

DelegateAnswer<qint64> OtherUserCardViewController::numberOfSectionsInTableView(UITableView&) {
    return 1;
}

qint64 OtherUserCardViewController::numberOfRowsInSection(UITableView&, qint64) {
    return cardRowCount();
}

DelegateAnswer<CGFloat> OtherUserCardViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return OtherUserCardCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> OtherUserCardViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    // Only the row is passed on, since the list has a single section.
    return cardCellForRow(table, indexPath.row());
}

void OtherUserCardViewController::viewDidDisappear(bool animated) {
    BaseTableViewController::viewDidDisappear(animated);
    // This hangs off viewDidDisappear, so it runs on every disappearance, not only after a
    // backdrop tap.
    if (dismissHandler_) dismissHandler_();
}
