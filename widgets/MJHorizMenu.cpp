/*
 * Builds a horizontal scrolling menu of title buttons from a data source, placing each button at
 * its measured title width plus padding. A tap changes fonts and selection, scrolls the tapped
 * item into view and tells the delegate. reloadData records what it built in built_, and a later
 * reload with the same inputs, bounds and subviews returns early. A tap clears that record, so the
 * next reload rebuilds. Buttons are found again by tag, itemTagBase + index.
 */
#include "widgets/MJHorizMenu.h"

#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/CustomButton.h"
#include "widgets/MJHorizMenuDataSource.h"
#include "widgets/MJHorizMenuDelegate.h"
#include "widgets/Palette.h"
#include "widgets/UIViewExtension.h"
#include "widgets/UIViewFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// These are the selected and earlier-tapped title sizes used by buttonTapped; reloadData also
// builds items in bold at the selected size.
constexpr CGFloat mjMenuSelectedFontSize = 15;
constexpr CGFloat mjMenuEarlierFontSize = 13;
// Items are found by tag, so the index must keep the tag inside an int.
constexpr qint64 mjMenuMaxItems = std::numeric_limits<int>::max() - MJHorizMenu::itemTagBase;

// The same picture, or a small one with the same pixels and look: a source
// may make its one-pixel background anew on every call.
bool samePicture(const UIImage& a, const UIImage& b) {
    if (a == b) return true;
    // Handles that differ are compared further only for images of at most 4096 bytes, checking
    // scale, orientation, rendering, caps and resizing before the image data itself.
    constexpr qsizetype comparedBytes = 4096;
    return a.cgImage().sizeInBytes() <= comparedBytes && a.scale() == b.scale() &&
           a.imageOrientation() == b.imageOrientation() && a.renderingMode() == b.renderingMode() &&
           a.capInsets() == b.capInsets() && a.isResizable() == b.isResizable() && a.cgImage() == b.cgImage();
}

}  // namespace

std::shared_ptr<MJHorizMenu> MJHorizMenu::create(const CGRect& frame) {
    return std::shared_ptr<MJHorizMenu>(new MJHorizMenu(frame));
}

MJHorizMenu::MJHorizMenu(const CGRect& frame) : UIScrollView(frame) {
    setBounces(true);
    setScrollEnabled(true);
    setAlwaysBounceHorizontal(true);
    setAlwaysBounceVertical(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
}

void MJHorizMenu::awakeFromNib() {
    UIScrollView::awakeFromNib();
    reloadData();
}

UIButton* MJHorizMenu::itemButton(qint64 index) const {
    // An out-of-range index returns null without scanning; a matching tag on a view that is not a
    // button also gives null through dynamic_cast.
    if (index < 0 || index >= itemCount_) return nullptr;
    for (const auto& view : subviews()) {
        if (view->tag() == itemTagBase + int(index)) return dynamic_cast<UIButton*>(view.get());
    }
    return nullptr;
}

void MJHorizMenu::reloadData() {
    auto source = dataSource();
    Built wanted;
    // A negative count becomes 0 and an oversized one is capped so that every tag fits an int;
    // with no source there are no items.
    const qint64 count =
        source ? std::clamp<qint64>(source->numberOfItemsForHorizMenu(*this), 0, mjMenuMaxItems) : 0;
    for (qint64 i = 0; i < count; ++i) wanted.titles << source->titleForItemAtIndex(*this, i);
    const UIColor background = source ? source->backgroundColorForHorizMenu(*this) : palette::clear();
    if (source) {
        wanted.image = source->selectedItemImageForHorizMenu(*this);
        wanted.index = source->defaultIndexSelected();
    }
    // Asked again for the menu it shows, untouched since: it stays as it is.
    if (built_ && built_->titles == wanted.titles && samePicture(built_->image, wanted.image) &&
        built_->index == wanted.index && backgroundColor() == background && built_->bounds == bounds() &&
        built_->subviews == subviewAddresses())
        return;
    built_.reset();

    // Every subview is removed, the progress view and old buttons included, before anything is
    // added again.
    UIViewExtension::removeAllSubviews(*this);
    itemCount_ = count;
    setBackgroundColor(background);
    selectedImage_ = wanted.image;

    progressView_ = UIView::create(CGRect());
    progressView_->setBackgroundColor(palette::progressBlue());
    addSubview(progressView_);

    const UIFont font = UIFont::boldSystemFontOfSize(mjMenuSelectedFontSize);
    const CGFloat height = bounds().size.height;
    CGFloat x = 0;
    for (qint64 i = 0; i < itemCount_; ++i) {
        const QString& title = wanted.titles[i];
        auto button = CustomButton::create();
        button->setLineViewType(CustomButton::underline);
        button->setAdjustsImageWhenHighlighted(false);
        button->setTitle(title, UIControlState::normal);
        button->setTitleColor(palette::menuTitle(), UIControlState::normal);
        button->setTitleColor(palette::selectionRed(), UIControlState::selected);
        UILabel* label = button->titleLabel();
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
        label->setTextAlignment(NSTextAlignment::center);
        button->setBackgroundImage(selectedImage_, UIControlState::selected);
        button->setTag(itemTagBase + int(i));
        button->addTarget(std::static_pointer_cast<MJHorizMenu>(shared_from_this()),
                          &MJHorizMenu::buttonTapped, UIControlEvent::touchUpInside);

        NSTextAttributes attributes;
        attributes.font = label->font();
        // Width is measured unbounded at the menu's height: a title 52.4 wide gives a frame 82.4
        // wide, and the next item starts at x 82.
        const CGFloat width =
            TextMeasure::boundingRect(title, CGSize(std::numeric_limits<CGFloat>::max(), height),
                                      TextMeasure::usesLineFragmentOrigin, attributes)
                .size.width;
        button->setFrame(CGRect(x, 0, width + itemPadding, height));
        addSubview(button);
        // Whole points from item to item, so fractions of titles do not add up.
        x = std::trunc(x + width + itemPadding);
    }
    // The content width is the truncated end of the last item, with zero height.
    setContentSize(CGSize(x, 0));

    layoutIfNeeded();
    // The default item (only a source gives one) only looks selected: it is
    // not the selected button, its font stays and nobody is told.
    if (UIButton* button = wanted.index ? itemButton(*wanted.index) : nullptr) {
        button->setSelected(true);
        moveScrolViewWithX(UIViewFrame::x(*button), true);
    }
    // Bounds and subviews are taken after building, so a later resize or a subview added by anyone
    // forces a rebuild.
    wanted.bounds = bounds();
    wanted.subviews = subviewAddresses();
    built_ = std::move(wanted);
}

std::vector<const UIView*> MJHorizMenu::subviewAddresses() const {
    std::vector<const UIView*> addresses;
    addresses.reserve(subviews().size());
    for (const auto& view : subviews()) addresses.push_back(view.get());
    return addresses;
}

void MJHorizMenu::buttonTapped(UIButton& button) {
    // A tap changes fonts and selection that a reload could not see, so the record is dropped and
    // the next reload rebuilds.
    built_.reset();
    auto tapped = std::static_pointer_cast<UIButton>(button.shared_from_this());
    if (selectedButton_)
        selectedButton_->titleLabel()->setFont(UIFont::systemFontOfSize(mjMenuEarlierFontSize));
    tapped->titleLabel()->setFont(UIFont::systemFontOfSize(mjMenuSelectedFontSize));

    selectedButton_ = tapped;
    moveScrolViewWithX(UIViewFrame::x(*tapped), true);
    for (qint64 i = 0; i < itemCount_; ++i) {
        // Every other item is deselected by comparing tags.
        if (UIButton* item = itemButton(i)) item->setSelected(item->tag() == tapped->tag());
    }
    // The delegate receives the index recovered from the tag.
    if (auto d = itemSelectedDelegate()) d->itemSelectedAtIndex(*this, tapped->tag() - itemTagBase);
}

void MJHorizMenu::setSelectedIndex(qint64 index, bool) {
    UIButton* button = itemButton(index);
    if (!button) return;
    button->setSelected(true);
    // buttonTapped selects it again and does the rest of a tap.
    buttonTapped(*button);
}

void MJHorizMenu::moveScrolViewWithX(CGFloat x, bool) {
    const CGFloat contentWidth = contentSize().width;
    const CGFloat width = bounds().size.width;
    // Content no wider than the menu never scrolls.
    if (contentWidth <= width) return;
    CGFloat offset = 0;
    // Example with content 800 wide and bounds 375 wide: x 50 gives offset 0. x 700 reaches 860,
    // so the menu scrolls to the end at 425. x 300 gives 200.
    if (x < 100) {
        offset = 0;
    } else if (x + 160 >= contentWidth) {
        offset = contentWidth - width;
    } else {
        offset = float(x) - 100.0f;
        // An x of exactly 100 gives 0 and returns without scrolling.
        if (offset <= 0) return;
    }
    setContentOffset(CGPoint(offset, contentOffset().y), true);
}
