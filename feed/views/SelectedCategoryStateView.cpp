/*
 * Drives the bar at the foot of a picking screen and the panel it opens. The count comes fresh
 * from the CategorySelection store named by the data source's display type, on every layout pass
 * and every update note. A tap adds a grey cover and a SelectedView to the bar's superview, filled
 * with a copy of the store; layoutSubviews then sizes the cover and slides the panel up above the
 * bar. Removals and moves in the panel change that copy and post messages. A tap on the cover
 * slides the panel away and drops the cover, the panel and the copy.
 */
#include "feed/views/SelectedCategoryStateView.h"
#include "shell/contracts/NotificationNames.h"

#include "api/records/RoleTypeModel.h"
#include "feed/CategorySelection.h"
#include "feed/views/SelectedView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<SelectedCategoryStateView> SelectedCategoryStateView::create() {
    // build runs only after the shared_ptr exists, because it hands sharedView() to the button as
    // its target and to the observer's guard.
    std::shared_ptr<SelectedCategoryStateView> view(new SelectedCategoryStateView());
    view->build();
    return view;
}

SelectedCategoryStateView::SelectedCategoryStateView() : UIView(CGRect()) {}

SelectedCategoryStateView::~SelectedCategoryStateView() = default;

void SelectedCategoryStateView::build() {
    setBackgroundColor(palette::accent());
    hasSelectedButton_ = UIButton::create(bounds());
    // The button fills the bar and grows with it, so a tap anywhere on the bar opens the panel.
    hasSelectedButton_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                            UIViewAutoresizing::flexibleHeight);
    hasSelectedButton_->addTarget(std::static_pointer_cast<SelectedCategoryStateView>(sharedView()),
                                  &SelectedCategoryStateView::dismissSelectedView,
                                  UIControlEvent::touchUpInside);
    addSubview(hasSelectedButton_);
    // The observer lives as long as lifetime_; each update note recounts the store for the title.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, kUpdateSelectedRoleTypeNotification,
        weakGuard(sharedView(), [this](const Notification&) { refreshTitle(); }));
    refreshTitle();
}

QString SelectedCategoryStateView::displayType() const {
    // Without a data source the display type is an empty QString.
    if (auto source = dataSource()) return source->selectedCategoryStateViewDispalyType();
    return {};
}

NSAttributedString SelectedCategoryStateView::selectedCountAttr() const {
    // Counted on every call; nothing is cached.
    const qsizetype count = CategorySelection::storeForKey(displayType()).size();
    const QString text = QStringLiteral("已选中%1个").arg(count);
    NSTextAttributes white;
    white.foregroundColor = palette::background();
    white.font = textfont::subhead();
    NSAttributedString title(text, white);
    // Only the number gets the larger font: for 12, the text 已选中12个 has 6 characters and the range
    // (3, 2) covers just 12.
    title.addFont(textfont::largeTitle(), NSRange(3, text.size() - 4));
    return title;
}

void SelectedCategoryStateView::refreshTitle() {
    // Setting a title asks for another layout pass: only a new count sets it.
    const NSAttributedString title = selectedCountAttr();
    const auto shown = hasSelectedButton_->attributedTitleForState(UIControlState::normal);
    if (shown && shown->string() == title.string()) return;
    hasSelectedButton_->setAttributedTitle(title, UIControlState::normal);
}

void SelectedCategoryStateView::layoutSubviews() {
    UIView::layoutSubviews();
    hasSelectedButton_->setFrame(bounds());
    // The title is recounted on every pass, so a store change that sends no note still shows once
    // the bar lays out.
    refreshTitle();
    UIView* host = superview();
    // With the panel closed or the bar detached, layout stops here.
    if (!selectedView_ || !host) return;
    const CGRect hostBounds = host->bounds();
    coverView_->setFrame(CGRect(hostBounds.origin.x, hostBounds.origin.y, hostBounds.size.width,
                                hostBounds.size.height - bounds().size.height));
    // Raises the bar above the cover and the panel, both of which are added to the host after it.
    host->bringSubviewToFront(this);
    // Settles the panel's height before it is read for the start and seated positions.
    selectedView_->layoutIfNeeded();
    CGRect panel = selectedView_->frame();
    // The panel starts just below the host's bottom edge and slides up from there.
    panel.origin.y = hostBounds.size.height;
    selectedView_->setFrame(panel);
    const CGFloat seated = seatedPanelTop();
    SelectedView* grid = selectedView_.get();
    UIView::animate(slideDuration, [grid, seated] {
        CGRect f = grid->frame();
        f.origin.y = seated;
        grid->setFrame(f);
    });
}

CGFloat SelectedCategoryStateView::seatedPanelTop() const {
    const UIView* host = superview();
    if (!host || !selectedView_) return 0;
    // The panel's bottom lands the bar's height above the host's bottom: host 600, panel 200 and
    // bar 40 give 360. Without a host or a panel it is 0.
    return host->bounds().size.height - selectedView_->frame().size.height - bounds().size.height;
}

void SelectedCategoryStateView::dismissSelectedView() {
    UIView* host = superview();
    // Does nothing while a panel is open or when the bar has no superview, so repeated taps open
    // one panel at most.
    if (selectedView_ || !host) return;
    auto self = std::static_pointer_cast<SelectedCategoryStateView>(sharedView());

    coverView_ = UIView::create(host->bounds());
    coverView_->setBackgroundColor(palette::panelCover());
    coverView_->setAlpha(0.5);
    auto tap = UITapGestureRecognizer::create();
    // A tap on the grey cover closes the panel.
    tap->addTarget(self, &SelectedCategoryStateView::coverTap);
    coverView_->addGestureRecognizer(tap);
    host->addSubview(coverView_);

    // A copy of the store as it is now; the panel and the delegate callbacks work on this copy,
    // never on the store itself.
    panelList_ = std::make_shared<RoleTypeList>(CategorySelection::storeForKey(displayType()));

    selectedView_ = SelectedView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 0));
    selectedView_->setBackgroundColor(palette::panelWhite());
    selectedView_->setSelectedViewDetegate(std::weak_ptr<SelectedViewDetegate>(self));
    selectedView_->setDataList(panelList_);
    // Set after setDataList, so the buttons it made get edit mode.
    selectedView_->setIsEdit(true);
    // Placed straight above the cover; the next layout pass brings the bar above both.
    host->insertSubviewAbove(selectedView_, coverView_.get());
    // The slide itself happens in layoutSubviews.
    setNeedsLayout();
}

void SelectedCategoryStateView::coverTap(UIGestureRecognizer&) {
    // Ignored when there is no panel or no host.
    if (!selectedView_ || !superview()) return;
    const CGFloat bottom = superview()->bounds().size.height;
    SelectedView* grid = selectedView_.get();
    UIView::animate(
        slideDuration,
        [grid, bottom] {
            CGRect f = grid->frame();
            f.origin.y = bottom;
            grid->setFrame(f);
        },
        weakGuard(sharedView(), [this](bool) {
            if (selectedView_) selectedView_->removeFromSuperview();
            if (coverView_) coverView_->removeFromSuperview();
            selectedView_.reset();
            coverView_.reset();
            panelList_.reset();
        }));
}

Implemented SelectedCategoryStateView::selectedViewDidDeletedButtonIndex(qint64 index) {
    // An out-of-range index, or a delete with no panel list, is still reported as handled.
    if (!panelList_ || index < 0 || index >= panelList_->size()) return Implemented::yes;
    auto keep = sharedView();
    // Taken from the shared list the panel shows, then posted as a delete for the display type.
    const auto entry = panelList_->takeAt(index);
    CategorySelection::postSelection(CategorySelection::deleteAction(), displayType(), entry);
    if (!selectedView_) return Implemented::yes;
    selectedView_->setNeedsLayout();
    selectedView_->layoutIfNeeded();
    CGRect f = selectedView_->frame();
    // The panel may have lost a row, so it is re-laid out and re-seated at once, without a slide.
    f.origin.y = seatedPanelTop();
    selectedView_->setFrame(f);
    return Implemented::yes;
}

Implemented SelectedCategoryStateView::selectedViewDidMovedFromIndex(qint64 from, qint64 to) {
    if (!panelList_ || from < 0 || to < 0 || from >= panelList_->size() || to >= panelList_->size())
        return Implemented::yes;
    // The copy is moved too, so later indexes from the panel match it.
    panelList_->move(from, to);
    CategorySelection::postOrder(displayType(), from, to);
    return Implemented::yes;
}

std::shared_ptr<SelectedCategoryStateView> SelectedCategoryStateView::pinnedUnder(
    UIView& root, UITableView& list, std::weak_ptr<SelectedCategoryStateViewDataSource> dataSource) {
    UIEdgeInsets inset = list.contentInset();
    // Replaces any earlier bottom inset with the bar's 40 points.
    inset.bottom = barHeight;
    list.setContentInset(inset);
    auto bar = create();
    bar->setDataSource(std::move(dataSource));
    root.addSubview(bar);
    const UIView* rootView = &root;
    const UIView* listView = &list;
    bar->makeConstraints([&](ConstraintMaker& m) {
        m.left().right().equalTo(rootView);
        m.height().equalTo(barHeight);
        // The bar's top is 40 above the list's bottom, so it overlaps the list's last 40 points,
        // which the inset leaves clear.
        m.top().equalTo(listView->bottomAnchor()).offset(-barHeight);
    });
    return bar;
}
