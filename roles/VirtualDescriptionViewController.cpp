/*
 * Builds a bottom sheet of two one-row sections, category and introduction, over a clear
 * full-screen tap area that closes the sheet. A single offscreen cell is filled the same way as
 * the shown cells. It is measured both for the panel's height in loadView and for each row's
 * height. The panel's height is fixed once in loadView from the two fitted rows plus both headers,
 * capped at kMaxPanelHeight, and the panel is pinned to the bottom of the root view. Closing runs
 * dismissHandler once the view has disappeared; choosing the category row also runs
 * categorySelectedHandler after a short delay.
 */
#include "roles/VirtualDescriptionViewController.h"

#include "api/records/VirtualRoleInfoModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "roles/cells/VirtualDescriptionCell.h"
#include "widgets/Palette.h"
#include "widgets/UIViewExtension.h"

namespace {
// This is the key of the one sizing cell in offscreenCells_.
const QString kDescriptionCellKey = QStringLiteral("cellKey");
}

std::shared_ptr<VirtualDescriptionViewController> VirtualDescriptionViewController::create() {
    return std::shared_ptr<VirtualDescriptionViewController>(new VirtualDescriptionViewController());
}

VirtualDescriptionViewController::VirtualDescriptionViewController() = default;
VirtualDescriptionViewController::~VirtualDescriptionViewController() = default;

std::shared_ptr<UITableView> VirtualDescriptionViewController::tableView() {
    // The table is made once, on first use, and returned from then on; its data source is held
    // weakly.
    if (!tableView_) {
        tableView_ = UITableView::create(CGRect(), UITableViewStyle::plain);
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
        tableView_->setDataSource(std::weak_ptr<UITableViewDataSource>(self()));
        tableView_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
        // This is only an estimate; heightForRowAtIndexPath gives each row its measured height.
        tableView_->setEstimatedRowHeight(60);
    }
    return tableView_;
}

// The table is the scroll view that the presenting animator is given.
std::shared_ptr<UIScrollView> VirtualDescriptionViewController::scrollView() {
    return tableView();
}

std::shared_ptr<VirtualDescriptionCell> VirtualDescriptionViewController::sizingCell() {
    // The reference into the hash creates an empty slot on the first lookup, which is then filled,
    // so one cell serves every measurement.
    auto& cell = offscreenCells_[kDescriptionCellKey];
    if (!cell)
        cell = VirtualDescriptionCell::create(UITableViewCellStyle::defaultStyle,
                                              VirtualDescriptionCell::identifier());
    return cell;
}

void VirtualDescriptionViewController::fill(VirtualDescriptionCell& cell, qint64 section) const {
    // Both shown cells and the sizing cell get their texts here, so measured and displayed heights
    // agree. Section 0 takes the name and any other section the introduction; both are empty when
    // there is no role info.
    cell.titleLabel()->setText(section == 0 ? QStringLiteral("类别") : QStringLiteral("简介"));
    cell.detailLabel()->setText(
        virtualInfo_ ? (section == 0 ? virtualInfo_->name : virtualInfo_->introduction) : QString());
}

void VirtualDescriptionViewController::loadView() {
    BaseViewController::loadView();
    auto root = view();
    const CGRect screen = UIScreen::mainScreen().bounds();
    // Covers the whole screen beneath the table and resizes with the root, so a tap anywhere
    // outside the panel reaches the recognizer.
    auto background = UIView::create(screen);
    background->setBackgroundColor(palette::clear());
    background->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    auto tap = UITapGestureRecognizer::create();
    // The delegate's gestureRecognizer answer lets this tap run alongside the table's own touches.
    tap->setDelegate(std::weak_ptr<UIGestureRecognizerDelegate>(self()));
    tap->addTarget(std::weak_ptr<const void>(self()),
                   weakGuard(self(), [this](UIGestureRecognizer&) { viewTap(); }));
    background->addGestureRecognizer(tap);
    root->addSubview(background);
    root->setBackgroundColor(palette::clear());
    auto table = tableView();
    table->setBackgroundColor(palette::black80());
    root->addSubview(table);

    // The panel is as tall as its two rows and headers, at most 300.
    auto cell = sizingCell();
    fill(*cell, 0);
    // The category height is fitted from the whole cell against the screen bounds. The
    // introduction's height below is fitted from the content view after the width is set and laid
    // out, so its text wraps at the screen width.
    const CGFloat category = UIViewExtension::getFittingCompressedSizeWithBounds(*cell, screen).height;
    fill(*cell, 1);
    cell->setBounds(CGRect(0, 0, screen.width(), cell->bounds().height()));
    cell->layoutIfNeeded();
    const CGFloat introduction =
        UIViewExtension::getFittingCompressedSizeWithBounds(*cell->contentView(), cell->bounds()).height;
    // For example, rows of 40 and 120 give 40 + 120 + 35 + 15 = 210. An introduction of 400 gives
    // 490, which is capped at 300, and the table then scrolls.
    panelHeight_ = std::min(kMaxPanelHeight,
                            category + introduction + kCategoryHeaderHeight + kIntroductionHeaderHeight);
    UIView* r = root.get();
    const CGFloat height = panelHeight_;
    // The table spans the full width, sits flush with the bottom and is fixed at the height just
    // computed.
    table->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(r->leadingAnchor());
        m.trailing().equalTo(r->trailingAnchor());
        m.bottom().equalTo(r);
        m.height().equalTo(height);
    });
}

void VirtualDescriptionViewController::viewTap() {
    dismiss(true);
}

void VirtualDescriptionViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Runs however the sheet went away: by the tap or by the category row.
    if (dismissHandler) dismissHandler();
}

qint64 VirtualDescriptionViewController::numberOfRowsInSection(UITableView&, qint64) {
    return 1;
}

std::shared_ptr<UITableViewCell> VirtualDescriptionViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = VirtualDescriptionCell::CellWithTableView(table);
    fill(*cell, indexPath.section());
    cell->setBackgroundColor(palette::white20());
    return cell;
}

DelegateAnswer<CGFloat> VirtualDescriptionViewController::heightForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    auto cell = sizingCell();
    fill(*cell, indexPath.section());
    // The cell takes the table's width before layout, so wrapped text is measured at the width it
    // will be shown.
    cell->setBounds(CGRect(0, 0, table.bounds().width(), cell->bounds().height()));
    cell->layoutIfNeeded();
    return UIViewExtension::getFittingCompressedSizeWithBounds(*cell->contentView(), cell->bounds()).height;
}

DelegateAnswer<CGFloat> VirtualDescriptionViewController::heightForHeaderInSection(UITableView&,
                                                                                   qint64 section) {
    return section == 0 ? kCategoryHeaderHeight : kIntroductionHeaderHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> VirtualDescriptionViewController::viewForHeaderInSection(UITableView&,
                                                                                                 qint64) {
    auto header = UIView::create();
    // Clear headers let the table's dark background show through the gaps between the rows.
    header->setBackgroundColor(palette::clear());
    return header;
}

Implemented VirtualDescriptionViewController::didSelectRowAtIndexPath(UITableView&,
                                                                      const IndexPath& indexPath) {
    // Only the category row reacts; the introduction row does nothing.
    if (indexPath.section() != 0) return Implemented::yes;
    dismiss(true);
    // The handler is copied now: the sheet may be gone when it runs.
    auto handler = categorySelectedHandler;
    // Runs on the main queue kCategoryDelay seconds later, after the dismissal has begun.
    MainQueue::after(kCategoryDelay, [handler] {
        if (handler) handler();
    });
    return Implemented::yes;
}
