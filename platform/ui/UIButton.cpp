/*
 * Implements a button that keeps its title, attributed title, title colour, image and background
 * image in hash maps keyed by control state. Each setter stores or removes an entry and calls
 * updateContent. updateContent resolves the current state's values through lookup, pushes them
 * into the title label and image view, and then asks for a new intrinsic size, layout and display.
 * layoutSubviews runs contentRectForBounds and then the two rect-for-content-rect methods, which
 * both go through pairRects; pairRects sizes the pair from naturalSizes. drawRect draws only the
 * background image, because the label and image view are subviews.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace {

// Turns a single state into its hash key. An entry stored under one state matches only a lookup
// whose whole flag set equals that state.
quint32 key(UIControlState state) {
    return quint32(state);
}

// Draws the image into a new context of the same size and scale, then fills it with 33% black in
// sourceAtop mode. The tint lands only where the image has pixels, so transparent areas stay
// transparent.
UIImage darkened(const UIImage& image) {
    UIGraphicsImageContext ctx(image.size(), false, image.scale());
    ctx.drawImage(image, CGRect(CGPoint(), image.size()));
    ctx.setBlendMode(CGBlendMode::sourceAtop);
    ctx.fillRect(CGRect(CGPoint(), image.size()), UIColor::colorWithWhite(0, 0.33));
    return ctx.image();
}

}  // namespace

std::shared_ptr<UIButton> UIButton::create(const CGRect& frame) {
    return std::shared_ptr<UIButton>(new UIButton(frame));
}

// Both subviews start hidden, and updateContent shows each one only when there is a title or an
// image. The image view is added before the label, so the label draws above the image where they
// overlap.
UIButton::UIButton(const CGRect& frame)
    : UIControl(frame), titleLabel_(UILabel::create()), imageView_(UIImageView::create()) {
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setTextColor(UIColor::whiteColor());
    titleLabel_->setHidden(true);
    imageView_->setHidden(true);
    // Because of this entry every state falls back to white until a normal colour is set.
    titleColors_.insert(key(UIControlState::normal), UIColor::whiteColor());
    addSubview(imageView_);
    addSubview(titleLabel_);
    updateContent();
}

// Looks for the exact flag set first. If that fails and the state is selected plus highlighted, it
// tries the selected entry. Then it tries normal, and otherwise returns nothing. Example: state
// selected|disabled with entries for normal and selected returns the normal entry, because the
// selected fallback applies only together with highlighted.
template <class T>
std::optional<T> UIButton::lookup(const QHash<quint32, T>& map, UIControlStates state) {
    auto it = map.find(quint32(state.toInt()));
    if (it != map.end()) return *it;
    // Highlighted while selected falls back to selected, then to normal.
    if (state.testFlag(UIControlState::selected) && state.testFlag(UIControlState::highlighted)) {
        it = map.find(key(UIControlState::selected));
        if (it != map.end()) return *it;
    }
    it = map.find(key(UIControlState::normal));
    if (it != map.end()) return *it;
    return std::nullopt;
}

void UIButton::setTitle(const QString& title, UIControlState state) {
    // A null title removes the entry, so the state falls back to another entry. An empty, non-null
    // title is stored and hides the label in that state.
    if (title.isNull()) {
        titles_.remove(key(state));
    } else {
        titles_.insert(key(state), title);
    }
    updateContent();
}

QString UIButton::titleForState(UIControlState state) const {
    // Returns the fallback value when this state has no entry of its own.
    return lookup(titles_, state).value_or(QString());
}

void UIButton::setAttributedTitle(const std::optional<NSAttributedString>& title, UIControlState state) {
    if (title) {
        attributedTitles_.insert(key(state), *title);
    } else {
        attributedTitles_.remove(key(state));
    }
    updateContent();
}

std::optional<NSAttributedString> UIButton::attributedTitleForState(UIControlState state) const {
    return lookup(attributedTitles_, state);
}

void UIButton::setTitleColor(const UIColor& color, UIControlState state) {
    // A nil colour removes a non-normal entry. For normal it is stored, and updateContent then
    // leaves the label's colour unchanged.
    if (color.isNil() && state != UIControlState::normal) {
        titleColors_.remove(key(state));
    } else {
        titleColors_.insert(key(state), color);
    }
    updateContent();
}

UIColor UIButton::titleColorForState(UIControlState state) const {
    return lookup(titleColors_, state).value_or(UIColor());
}

void UIButton::setImage(const UIImage& image, UIControlState state) {
    if (image.isNull()) {
        images_.remove(key(state));
    } else {
        images_.insert(key(state), image);
    }
    updateContent();
}

UIImage UIButton::imageForState(UIControlState state) const {
    return lookup(images_, state).value_or(UIImage());
}

void UIButton::setBackgroundImage(const UIImage& image, UIControlState state) {
    if (image.isNull()) {
        backgroundImages_.remove(key(state));
    } else {
        backgroundImages_.insert(key(state), image);
    }
    updateContent();
}

UIImage UIButton::backgroundImageForState(UIControlState state) const {
    return lookup(backgroundImages_, state).value_or(UIImage());
}

QString UIButton::currentTitle() const {
    // An attributed title wins, and only its plain string is used. Label hiding and natural sizing
    // follow this result.
    if (auto a = currentAttributedTitle()) return a->string();
    return lookup(titles_, state()).value_or(QString());
}

std::optional<NSAttributedString> UIButton::currentAttributedTitle() const {
    return lookup(attributedTitles_, state());
}

UIColor UIButton::currentTitleColor() const {
    return lookup(titleColors_, state()).value_or(UIColor());
}

UIImage UIButton::currentImage() const {
    return lookup(images_, state()).value_or(UIImage());
}

UIImage UIButton::currentBackgroundImage() const {
    return lookup(backgroundImages_, state()).value_or(UIImage());
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets) {
    if (insets == contentInsets_) return;
    contentInsets_ = insets;
    // Only the content insets enter sizeThatFits, so only they invalidate the intrinsic size;
    // image and title insets just relayout.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets) {
    if (insets == imageInsets_) return;
    imageInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets) {
    if (insets == titleInsets_) return;
    titleInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setAdjustsImageWhenHighlighted(bool adjusts) {
    if (adjusts == adjustsWhenHighlighted_) return;
    adjustsWhenHighlighted_ = adjusts;
    updateContent();
}

void UIButton::setAdjustsImageWhenDisabled(bool adjusts) {
    if (adjusts == adjustsWhenDisabled_) return;
    adjustsWhenDisabled_ = adjusts;
    updateContent();
}

void UIButton::stateDidChange() {
    // Re-resolves every per-state value on each state change.
    UIControl::stateDidChange();
    updateContent();
}

void UIButton::updateContent() {
    const UIControlStates s = state();
    if (auto attributed = currentAttributedTitle()) {
        titleLabel_->setAttributedText(*attributed);
    } else {
        titleLabel_->setText(currentTitle());
    }
    const UIColor color = currentTitleColor();
    // A nil colour leaves whatever colour the label already has.
    if (!color.isNil()) titleLabel_->setTextColor(color);
    titleLabel_->setHidden(currentTitle().isEmpty());

    UIImage image = currentImage();
    // True only when an image was stored for exactly the current flag set. The darkening and
    // fading below apply only to a fallback image. Example: highlighted with only a normal image
    // is darkened; with a highlighted image set, that image shows as is.
    const bool ownImage = images_.contains(quint32(s.toInt()));
    if (!image.isNull() && !ownImage) {
        if (s.testFlag(UIControlState::highlighted) && adjustsWhenHighlighted_) image = darkened(image);
    }
    imageView_->setImage(image);
    // The alpha goes back to 1 in every other case, so a fade from the disabled state does not
    // linger after enabling.
    imageView_->setAlpha(
        !image.isNull() && !ownImage && s.testFlag(UIControlState::disabled) && adjustsWhenDisabled_ ? 0.4
                                                                                                     : 1);
    imageView_->setHidden(image.isNull());
    // The title, image and background may all have changed size, so size, layout and display are
    // all invalidated.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
    setNeedsDisplay();
}

// A missing image or an empty title leaves its size at zero, and the layout treats a zero width as
// "no part".
UIButton::Pair UIButton::naturalSizes() const {
    Pair p;
    const UIImage image = currentImage();
    if (!image.isNull()) p.image = image.size();
    // The label keeps its layouts until its text or font changes: a layout
    // asks for this twice.
    if (!currentTitle().isEmpty()) p.title = titleLabel_->oneLineSize();
    return p;
}

CGRect UIButton::backgroundRectForBounds(const CGRect& bounds) const {
    return bounds;
}

CGRect UIButton::contentRectForBounds(const CGRect& bounds) const {
    return contentInsets_.insetRect(bounds);
}

// Example: content 100x40, no insets, centred, image 20x20, title 50x18. The image room is 100x40,
// so the image stays 20x20. The title room width is 100-20=80, so the title stays 50x18. The total
// is 70, so x=(100-70)/2=15. This gives image (15,10,20,20) and title (35,11,50,18).
void UIButton::pairRects(const CGRect& content, CGRect* imageRect, CGRect* titleRect) const {
    Pair p = naturalSizes();
    // Each part gets the content rectangle less its own insets.
    const CGFloat imageRoomW = content.size.width - imageInsets_.left - imageInsets_.right;
    const CGFloat imageRoomH = content.size.height - imageInsets_.top - imageInsets_.bottom;
    CGSize image(std::clamp<CGFloat>(p.image.width, 0, qMax<CGFloat>(0, imageRoomW)),
                 std::clamp<CGFloat>(p.image.height, 0, qMax<CGFloat>(0, imageRoomH)));
    // The title's room excludes the clamped image width, so the two never overlap horizontally.
    const CGFloat titleRoomW = content.size.width - titleInsets_.left - titleInsets_.right - image.width;
    const CGFloat titleRoomH = content.size.height - titleInsets_.top - titleInsets_.bottom;
    const bool breaksLines = titleLabel_->displayText().string().contains(QLatin1Char('\n'));
    // Rewrapping happens only for a label allowed more than one line, with positive room, when the
    // one-line width is too wide or the text holds a newline.
    if (titleLabel_->numberOfLines() != 1 && titleRoomW > 0 && (p.title.width > titleRoomW || breaksLines)) {
        // A multi-line title wraps at the room it has, as its label will draw
        // it; its own line breaks count even when each line fits.
        TextLayout::Params params;
        params.size = CGSize(titleRoomW, 0);
        params.numberOfLines = titleLabel_->numberOfLines();
        params.lineBreakMode = titleLabel_->lineBreakMode();
        params.font = titleLabel_->font();
        const TextLayout wrapped(titleLabel_->displayText(), params);
        p.title = wrapped.usedSize();
    }
    // A negative room clamps the size to zero instead of producing a negative rectangle.
    CGSize title(std::clamp<CGFloat>(p.title.width, 0, qMax<CGFloat>(0, titleRoomW)),
                 std::clamp<CGFloat>(p.title.height, 0, qMax<CGFloat>(0, titleRoomH)));

    const auto h = contentHorizontalAlignment();
    // In fill alignment the title takes its whole room while the image keeps its width, but only
    // when there is a title.
    if (h == UIControlContentHorizontalAlignment::fill && p.title.width > 0)
        title.width = qMax<CGFloat>(0, titleRoomW);
    const CGFloat total = image.width + title.width;
    // Centred by default. Left and fill start at the content origin, and right ends flush with the
    // content's right edge.
    CGFloat x = content.origin.x + (content.size.width - total) / 2;
    if (h == UIControlContentHorizontalAlignment::left || h == UIControlContentHorizontalAlignment::fill)
        x = content.origin.x;
    else if (h == UIControlContentHorizontalAlignment::right)
        x = content.origin.x + content.size.width - total;

    // Fill places each part at the top, like top alignment. Centre breaks out of the switch into
    // the centring formula below.
    auto place = [&](CGSize s) {
        switch (contentVerticalAlignment()) {
            case UIControlContentVerticalAlignment::top:
                return content.origin.y;
            case UIControlContentVerticalAlignment::bottom:
                return content.origin.y + content.size.height - s.height;
            case UIControlContentVerticalAlignment::fill:
                return content.origin.y;
            case UIControlContentVerticalAlignment::center:
                break;
        }
        return content.origin.y + (content.size.height - s.height) / 2;
    };
    // Vertical fill stretches each present part to its own room height before place() sees it.
    if (contentVerticalAlignment() == UIControlContentVerticalAlignment::fill) {
        if (p.image.height > 0) image.height = qMax<CGFloat>(0, imageRoomH);
        if (p.title.height > 0) title.height = qMax<CGFloat>(0, titleRoomH);
    }
    // Opposite insets shift the rectangle by half their difference: left 10 and right 0 move it 5
    // to the right. Its room already shrank by 10.
    if (imageRect) {
        *imageRect =
            CGRect(x + (imageInsets_.left - imageInsets_.right) / 2,
                   place(image) + (imageInsets_.top - imageInsets_.bottom) / 2, image.width, image.height);
    }
    if (titleRect) {
        *titleRect =
            CGRect(x + image.width + (titleInsets_.left - titleInsets_.right) / 2,
                   place(title) + (titleInsets_.top - titleInsets_.bottom) / 2, title.width, title.height);
    }
}

CGRect UIButton::imageRectForContentRect(const CGRect& contentRect) const {
    CGRect r;
    // Each call runs the whole pairRects and discards the other rectangle.
    pairRects(contentRect, &r, nullptr);
    return r;
}

CGRect UIButton::titleRectForContentRect(const CGRect& contentRect) const {
    CGRect r;
    pairRects(contentRect, nullptr, &r);
    return r;
}

void UIButton::layoutSubviews() {
    // Calls the virtual rectangle methods, so subclass overrides decide where the subviews go.
    UIControl::layoutSubviews();
    const CGRect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

void UIButton::drawRect(QPainter& painter) {
    const UIImage background = currentBackgroundImage();
    // Nothing is drawn when the current state resolves to no background.
    if (!background.isNull()) background.drawInRect(painter, backgroundRectForBounds(bounds()));
}

// Ignores the offered size. Example: image 20x20, title 50x18 and content insets of 5 all round
// give 80x30. The background image's size counts only when there is neither image nor title.
CGSize UIButton::sizeThatFits(CGSize size) const {
    Q_UNUSED(size);
    const Pair p = naturalSizes();
    CGFloat w = p.image.width + p.title.width;
    CGFloat h = std::max(p.image.height, p.title.height);
    const UIImage background = currentBackgroundImage();
    if (!background.isNull() && w == 0 && h == 0) {
        w = background.size().width;
        h = background.size().height;
    }
    return CGSize(w + contentInsets_.left + contentInsets_.right,
                  h + contentInsets_.top + contentInsets_.bottom);
}

CGSize UIButton::intrinsicContentSize() const {
    return sizeThatFits(CGSize());
}
