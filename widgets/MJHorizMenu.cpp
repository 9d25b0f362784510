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

constexpr CGFloat mjMenuSelectedFontSize = 15;
constexpr CGFloat mjMenuEarlierFontSize = 13;
// Items are found by tag, so the index must keep the tag inside an int.
constexpr qint64 mjMenuMaxItems = std::numeric_limits<int>::max() - MJHorizMenu::itemTagBase;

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
    if (index < 0 || index >= itemCount_) return nullptr;
    for (const auto& view : subviews()) {
        if (view->tag() == itemTagBase + int(index)) return dynamic_cast<UIButton*>(view.get());
    }
    return nullptr;
}

void MJHorizMenu::reloadData() {
    UIViewExtension::removeAllSubviews(*this);

    auto source = dataSource();
    itemCount_ = source ? std::clamp<qint64>(source->numberOfItemsForHorizMenu(*this), 0, mjMenuMaxItems) : 0;
    setBackgroundColor(source ? source->backgroundColorForHorizMenu(*this) : UIColor::clearColor());
    selectedImage_ = source ? source->selectedItemImageForHorizMenu(*this) : UIImage();

    progressView_ = UIView::create(CGRect());
    progressView_->setBackgroundColor(UIColor::blueColor());
    addSubview(progressView_);

    const UIFont font = UIFont::boldSystemFontOfSize(mjMenuSelectedFontSize);
    const CGFloat height = bounds().size.height;
    CGFloat x = 0;
    for (qint64 i = 0; i < itemCount_; ++i) {
        const QString title = source->titleForItemAtIndex(*this, i);
        auto button = CustomButton::create();
        button->setLineViewType(CustomButton::underline);
        button->setAdjustsImageWhenHighlighted(false);
        button->setTitle(title, UIControlState::normal);
        button->setTitleColor(palette::grey119(), UIControlState::normal);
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
        const CGFloat width =
            TextMeasure::boundingRect(title, CGSize(std::numeric_limits<CGFloat>::max(), height),
                                      TextMeasure::usesLineFragmentOrigin, attributes)
                .size.width;
        button->setFrame(CGRect(x, 0, width + itemPadding, height));
        addSubview(button);
        // Whole points from item to item, so fractions of titles do not add up.
        x = std::trunc(x + width + itemPadding);
    }
    setContentSize(CGSize(x, 0));

    layoutIfNeeded();
    if (!source) return;
    // The default item only looks selected: it is not the selected button, its
    // font stays and nobody is told.
    if (auto index = source->defaultIndexSelected()) {
        if (UIButton* button = itemButton(*index)) {
            button->setSelected(true);
            moveScrolViewWithX(UIViewFrame::x(*button), true);
        }
    }
}

void MJHorizMenu::buttonTapped(UIButton& button) {
    auto tapped = std::static_pointer_cast<UIButton>(button.shared_from_this());
    if (selectedButton_)
        selectedButton_->titleLabel()->setFont(UIFont::systemFontOfSize(mjMenuEarlierFontSize));
    tapped->titleLabel()->setFont(UIFont::systemFontOfSize(mjMenuSelectedFontSize));

    selectedButton_ = tapped;
    moveScrolViewWithX(UIViewFrame::x(*tapped), true);
    for (qint64 i = 0; i < itemCount_; ++i) {
        if (UIButton* item = itemButton(i)) item->setSelected(item->tag() == tapped->tag());
    }
    if (auto d = itemSelectedDelegate()) d->itemSelectedAtIndex(*this, tapped->tag() - itemTagBase);
}

void MJHorizMenu::setSelectedIndex(qint64 index, bool) {
    UIButton* button = itemButton(index);
    if (!button) return;
    button->setSelected(true);
    buttonTapped(*button);
}

void MJHorizMenu::moveScrolViewWithX(CGFloat x, bool) {
    const CGFloat contentWidth = contentSize().width;
    const CGFloat width = bounds().size.width;
    if (contentWidth <= width) return;
    CGFloat offset = 0;
    if (x < 100) {
        offset = 0;
    } else if (x + 160 >= contentWidth) {
        offset = contentWidth - width;
    } else {
        offset = float(x) - 100.0f;
        if (offset <= 0) return;
    }
    setContentOffset(CGPoint(offset, contentOffset().y), true);
}
