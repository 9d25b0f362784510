/*
 * Shows an HCCommonItem in a value1 cell. setItem copies the icon, title and subtitle into the
 * stock views, and setupRightContent then picks one right-side accessory. The four accessory views
 * are built on the first setItem and reused for every later item, so each branch resets the state
 * it shows. layoutSubviews places the detail text 10 pt after the title and pins the accessory to
 * the cell's right edge. Switch changes go to the item's controlOperation.
 */
#include "widgets/HCCommonCell.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "widgets/HCBadgeButton.h"
#include "widgets/HCCellRightBtn.h"
#include "widgets/HCCommonItem.h"
#include "widgets/HCRightView.h"
#include "widgets/TextSizes.h"

std::shared_ptr<HCCommonCell> HCCommonCell::create() {
    return std::shared_ptr<HCCommonCell>(new HCCommonCell());
}

// The cell's set-up (initWithStyle:reuseIdentifier:), always in the value1 style.
HCCommonCell::HCCommonCell() : UITableViewCell(UITableViewCellStyle::value1, reuseIdentifier()) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    textLabel()->setFont(textfont::callout());
    detailTextLabel()->setFont(textfont::tag());
}

std::shared_ptr<HCCommonCell> HCCommonCell::cellWithTableView(UITableView& tableView) {
    // A dequeued cell under the shared identifier is returned as it is; only when the table has
    // none is a new one made.
    if (auto cell = tableView.dequeueReusableCellAs<HCCommonCell>(reuseIdentifier())) return cell;
    return create();
}

// Frames come from the cell's width at the first setItem; layoutSubviews later moves the shown
// accessory to the right edge, so here only the sizes last.
void HCCommonCell::makeAccessories() {
    const CGFloat w = frame().size.width;
    accessoryBtn_ = HCCellRightBtn::create(CGRect(w - 90, 0, 90, 24));
    accessoryRightView_ = HCRightView::create(CGRect(w - 48, 0, 48, 24));
    switchView_ = UIView::create(CGRect(w - 70, 0, 70, 40));
    switch_ = UISwitch::create(CGRect(10, 0, 60, 40));
    CGPoint centre = switch_->center();
    // The switch is centred at y 20, half of its 40-pt holder, and 10 pt from the holder's left.
    centre.y = 20;
    switch_->setCenter(centre);
    switchView_->addSubview(switch_);
    // Runs from setItem rather than the constructor, after create has put the cell in a
    // shared_ptr, as shared_from_this requires.
    switch_->addTarget(std::static_pointer_cast<HCCommonCell>(shared_from_this()), &HCCommonCell::switchClick,
                       UIControlEvent::valueChanged);
}

void HCCommonCell::setItem(const std::shared_ptr<HCCommonItem>& item) {
    item_ = item;
    // accessoryBtn_ stands for all four accessory views, which are made together.
    if (!accessoryBtn_) makeAccessories();
    // A null item removes the accessory but leaves the labels and image as the earlier row set
    // them.
    if (!item) {
        setAccessoryView(nullptr);
        return;
    }
    imageView()->setImage(item->icon ? UIImage::imageNamed(*item->icon) : UIImage());
    textLabel()->setText(item->title.value_or(QString()));
    detailTextLabel()->setText(item->subtitle.value_or(QString()));
    setupRightContent();
    setNeedsLayout();
}

// Order of choice: a non-empty rightTitle, then rightImageName, then the switch, else nothing. An
// item with rightTitle "On" and showRightSwitch shows only the text, and an empty rightTitle falls
// through to the later cases.
void HCCommonCell::setupRightContent() {
    const HCCommonItem& item = *item_;
    if (item.rightTitle && !item.rightTitle->isEmpty()) {
        accessoryBtn_->setTitle(*item.rightTitle, UIControlState::normal);
        // An arrow hidden for an earlier row comes back when this row names one.
        if (!item.rightArrowImageName || item.rightArrowImageName->isEmpty())
            accessoryBtn_->setImage(UIImage::imageWithColor(Qt::white), UIControlState::normal);
        else
            accessoryBtn_->setImage(UIImage::imageNamed("common_icon_arrow"), UIControlState::normal);
        setAccessoryView(accessoryBtn_);
    } else if (item.rightImageName) {
        // rightImageName names the left picture and rightArrowImageName the right one.
        accessoryRightView_->rightViewWithLeftImgName(item.rightImageName, item.rightArrowImageName);
        setAccessoryView(accessoryRightView_);
    } else if (item.showRightSwitch) {
        // Set from every item: a reused switch must not keep an earlier row's state.
        switch_->setOn(item.rightSwitchOn, false);
        setAccessoryView(switchView_);
    } else {
        // No stale accessory from the row this cell showed before.
        setAccessoryView(nullptr);
    }
}

void HCCommonCell::switchClick(UISwitch& sender) {
    // With no item or no callback the switch still flips on screen but nothing else happens.
    if (item_ && item_->controlOperation) item_->controlOperation(sender);
}

void HCCommonCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    if (hasTextLabel() && detailTextLabel()) {
        UILabel* title = textLabel();
        UILabel* detail = detailTextLabel();
        CGRect f = detail->frame();
        // Only x moves: a title at x 15 and 80 wide puts the detail at x 105.
        f.origin.x = title->frame().origin.x + title->frame().size.width + 10;
        detail->setFrame(f);
    }
    if (auto accessory = accessoryView()) {
        CGRect f = accessory->frame();
        // Flush with the cell's right edge: in a 375-pt cell a 90-pt button goes to x 285.
        f.origin.x = frame().size.width - f.size.width;
        accessory->setFrame(f);
    }
}
