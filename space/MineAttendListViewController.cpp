/*
 * Base for the user's question and reply lists: a floating filter button at the bottom left, a
 * popup for choosing the time range, and paging through subclass hooks. viewDidLoad runs in order:
 * pull refresh is enabled, the button is created, the stored choice is applied to the request,
 * page 1 is set, and a replace load is sent. Confirming the popup re-reads the stored choice and
 * starts the header's refresh. The header then pages through pullRefresh and pushRefresh into the
 * subclass's setRequestPage and loadWithRefreshType. The button's frame is recomputed on every
 * layout pass.
 */
#include "space/MineAttendListViewController.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "shell/bases/ListPaging.h"
#include "space/popups/AttendOptionPanel.h"
#include "space/views/MineQuestionOrAnserOptionView.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIScrollViewPullwick.h"

namespace {
constexpr CGFloat kFilterMargin = 20;
constexpr CGFloat kFilterHeight = 30;
constexpr CGFloat kFilterContentInset = 5;
constexpr CGFloat kFilterTitleSideInset = 3;
// Marking values handed to applyFilter: all, seven days and custom. No value 2 is produced here.
constexpr quint64 kMarkingAll = 0;
constexpr quint64 kMarkingSevenDays = 1;
constexpr quint64 kMarkingCustom = 3;
constexpr CGFloat kNavigationHolderWidth = 100;
constexpr CGFloat kNavigationHolderHeight = 40;
}  // namespace

MineAttendListViewController::MineAttendListViewController() = default;
MineAttendListViewController::~MineAttendListViewController() = default;

QString MineAttendListViewController::lastPageText() {
    return QStringLiteral("已到最后一页");
}

void MineAttendListViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    setHeaderPullRefresh(true, true);
    initToolBar();
    // Must follow initToolBar so the button gets the stored title, and precede the first load so
    // that request carries the filter.
    initOptionData();
    // Asked at once, and again by the header's first pull-down.
    setRequestPage(1);
    loadWithRefreshType(RefreshType::replace);
}

std::shared_ptr<UIButton> MineAttendListViewController::makeOptionButton() {
    auto button = UIButton::create();
    button->setBackgroundColor(palette::background());
    button->layer()->setCornerRadius(15);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(palette::accent());
    button->setContentEdgeInsets(
        UIEdgeInsets(kFilterContentInset, kFilterContentInset, kFilterContentInset, kFilterContentInset));
    textstyle::accentBody().applyTitle(*button);
    button->titleLabel()->setTextAlignment(NSTextAlignment::center);
    button->setTitle(QStringLiteral("全部"), UIControlState::normal);
    // shared_from_this requires the controller to be owned by a shared_ptr.
    auto self = std::static_pointer_cast<MineAttendListViewController>(shared_from_this());
    button->addTarget(self, &MineAttendListViewController::optionButtonClick,
                      UIControlEvents(UIControlEvent::touchUpInside));
    return button;
}

void MineAttendListViewController::initToolBar() {
    // Added straight to the view, so layOutOptionButton positions it by frame instead of by
    // constraints.
    optionButton_ = makeOptionButton();
    view()->addSubview(optionButton_);
    layOutOptionButton();
}

void MineAttendListViewController::initNavgationBar() {
    optionButton_ = makeOptionButton();
    UILabel* title = optionButton_->titleLabel();
    title->layer()->setCornerRadius(5);
    title->layer()->setBorderWidth(1);
    title->layer()->setBorderColor(palette::background());
    title->setClipsToBounds(true);
    auto holder = UIView::create(CGRect(0, 0, kNavigationHolderWidth, kNavigationHolderHeight));
    holder->addSubview(optionButton_);
    const UIView* holderView = holder.get();
    // The button is pinned to the holder's right edge and vertically centered, at the holder's
    // full height.
    optionButton_->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(holderView);
        m.centerY().equalTo(holderView);
        m.height().equalTo(kNavigationHolderHeight);
    });
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItemExtension::itemFixedSpaceWith(-10), UIBarButtonItem::createWithCustomView(holder)});
}

void MineAttendListViewController::viewDidLayoutSubviews() {
    BaseTableViewController::viewDidLayoutSubviews();
    // Re-placed after every layout pass because its y depends on the view's height, and raised so
    // the table can't cover it.
    layOutOptionButton();
}

void MineAttendListViewController::layOutOptionButton() {
    // The bar's button sits in its holder by constraints.
    if (!optionButton_ || optionButton_->superview() != view().get()) return;
    // As wide as the title plus its side margins and the content insets.
    const CGFloat titleWidth = optionButton_->titleLabel()->intrinsicContentSize().width;
    // For example, a title 28 wide gives 28 + 6 + 10 = 44. In a view 600 high the frame is (20,
    // 550, 44, 30).
    const CGFloat width = titleWidth + 2 * kFilterTitleSideInset + 2 * kFilterContentInset;
    const CGRect bounds = view()->bounds();
    optionButton_->setFrame(
        CGRect(kFilterMargin, bounds.height() - kFilterMargin - kFilterHeight, width, kFilterHeight));
    view()->bringSubviewToFront(optionButton_.get());
}

void MineAttendListViewController::initOptionData() {
    const auto filter = MineAttendOption::timeFilter(optionGroup());
    quint64 marking = kMarkingAll;
    QString start, end;
    if (filter.sevenDays) marking = kMarkingSevenDays;
    if (filter.custom) {
        // Custom is checked after seven days, so it wins when both are set. Only custom turns null
        // dates into empty strings, so only a custom choice overwrites the request's dates.
        marking = kMarkingCustom;
        start = filter.startTime.isNull() ? QStringLiteral("") : filter.startTime;
        end = filter.terminalTime.isNull() ? QStringLiteral("") : filter.terminalTime;
    }
    applyFilter(marking, start, end);
    // Guards calls made before any button exists; the new title changes the width, so the button
    // is laid out again.
    if (optionButton_) {
        optionButton_->setTitle(filter.title, UIControlState::normal);
        layOutOptionButton();
    }
}

void MineAttendListViewController::optionButtonClick(UIButton&) {
    auto content = MineQuestionOrAnserOptionView::optionViewWithType(optionViewType());
    // No popup is shown when optionViewWithType returns nothing for this list's type.
    if (!content) return;
    // Kept only weakly, so optionAlert() returns null once the popup is gone.
    optionAlert_ = AttendOptionPanel::showInAlert(
        content, content->cancelHandler, content->confirmHandler, weakGuard(shared_from_this(), [this] {
            // The stored choice is applied to the request first, so the refresh that follows sends
            // the new filter.
            initOptionData();
            UIScrollViewPullwick::headerBeginRefreshing(*tableView());
        }));
}

void MineAttendListViewController::pullRefresh(qint64 page) {
    setRequestPage(page);
    loadWithRefreshType(RefreshType::replace);
}

void MineAttendListViewController::pushRefresh(qint64 page) {
    // The page is set before the last-page check, so the param holds the requested page even when
    // no request goes out.
    setRequestPage(page);
    if (list_paging::stopAtLastPage(*this, lastPageText())) return;
    loadWithRefreshType(RefreshType::append);
}
