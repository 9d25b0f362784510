#include "widgets/TipLabel.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat tipMeasureWidth = 300;
constexpr double tipFadeDuration = 0.4;
constexpr CGFloat tipShownAlpha = 0.7;

CGRect tipScreenBounds() {
    return UIScreen::mainScreen().bounds();
}

UIFont tipFont() {
    return textfont::subhead();
}

}  // namespace

TipLabel::TipLabel(const CGRect& frame) : UILabel(frame) {
    setNumberOfLines(8);
    setAlpha(tipShownAlpha);
}

std::shared_ptr<TipLabel> TipLabel::create() {
    const CGRect screen = tipScreenBounds();
    return std::shared_ptr<TipLabel>(
        new TipLabel(CGRect(screen.size.width * 0.5, screen.size.height - 100, 100, 35)));
}

std::shared_ptr<TipLabel> TipLabel::showToastWithMessage(const QString& message, float showTime,
                                                         qint64 locationStyle) {
    auto label = create();
    label->showMessage(message, showTime, locationStyle);
    return label;
}

std::shared_ptr<TipLabel> TipLabel::showToastWithMessage(const QString& message, float showTime,
                                                         qint64 locationStyle,
                                                         std::function<void()> completeBlock) {
    auto label = create();
    label->showMessage(message, showTime, locationStyle);
    // The removal is always later than this, so the block is in place in time.
    label->setCompleteBlock(std::move(completeBlock));
    return label;
}

std::shared_ptr<TipLabel> TipLabel::showToastWithAttrbuteMessage(const NSAttributedString& message,
                                                                 float showTime, qint64 locationStyle) {
    auto label = create();
    label->showAttributedMessage(message, showTime, locationStyle);
    return label;
}

CGSize TipLabel::getSizeOfStr(const QString& str, const UIFont& font) const {
    NSTextAttributes attributes;
    attributes.font = font;
    // Leading included, as the label lays its lines out.
    return TextMeasure::boundingRect(str, CGSize(tipMeasureWidth, 0),
                                     TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading,
                                     attributes)
        .size;
}

CGFloat TipLabel::toastHeight(CGFloat textHeight) {
    CGFloat stepped = 30;
    if (textHeight > 30) {
        auto n = qint64(textHeight / 30);
        if (n % 30 != 0) ++n;
        stepped = CGFloat(qint64(float((double(n) - 0.5) * 30)));
    }
    // The steps alone would cut a third line of about 57 pt into 45 pt.
    return std::max(stepped, std::ceil(textHeight) + 4);
}

void TipLabel::showMessage(const QString& message, float showTime, qint64 locationStyle) {
    const CGSize size = getSizeOfStr(message, tipFont());
    setFont(tipFont());
    setBackgroundColor(palette::darkInk());
    setTextAlignment(NSTextAlignment::center);
    setTextColor(palette::background());
    setNumberOfLines(8);
    place(size, locationStyle);
    layer()->setCornerRadius(8);
    setClipsToBounds(true);
    setText(message);
    present(showTime);
}

void TipLabel::showAttributedMessage(const NSAttributedString& message, float showTime,
                                     qint64 locationStyle) {
    // Measure as drawn: runs without a font are drawn in the label's.
    NSAttributedString measured = message;
    for (const auto& run : message.runs()) {
        if (!run.attributes.font) measured.addFont(tipFont(), run.range);
    }
    const CGSize size =
        TextMeasure::boundingRect(measured, CGSize(tipMeasureWidth, 10000),
                                  TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading)
            .size;
    setNumberOfLines(0);
    setFont(tipFont());
    setBackgroundColor(palette::darkInk());
    setTextAlignment(NSTextAlignment::center);
    place(size, locationStyle);
    layer()->setCornerRadius(8);
    setClipsToBounds(true);
    setAttributedText(message);
    present(showTime);
}

void TipLabel::place(CGSize textSize, qint64 locationStyle) {
    auto width = float(textSize.width + 20);
    if (width > tipScreenBounds().size.width) width = float(tipScreenBounds().size.width - 40);
    const CGFloat height = toastHeight(textSize.height);
    const CGFloat x = tipScreenBounds().size.width / 2 - CGFloat(width) / 2;
    switch (locationStyle) {
        case locationTop:
            setFrame(CGRect(x, 70, width, height));
            break;
        case locationMiddle:
            setFrame(CGRect(x, tipScreenBounds().size.height / 2, width, height));
            break;
        case locationBottom:
            setFrame(CGRect(x, tipScreenBounds().size.height - 80 - height / 2, width, height));
            break;
        default:
            break;  // the frame it has; the text is laid into it
    }
}

std::shared_ptr<UIWindow> TipLabel::hostWindow() {
    if (auto delegate = UIApplication::sharedApplication().delegate()) {
        if (auto window = delegate->window()) return window;
    }
    // An app without a delegate window still shows its messages.
    return UIWindow::keyWindow();
}

void TipLabel::present(float showTime) {
    // A kept label shown again: the earlier show's removal, waiting or
    // fading, gives way to this one.
    pendingRemoval_.cancel();
    ++shows_;
    fading_ = false;
    layer()->removeAllAnimations();
    setAlpha(tipShownAlpha);

    auto label = self();
    auto window = hostWindow();
    if (window) {
        window->addSubview(label);
        window->bringSubviewToFront(this);
    }
    // The window keeps a shown label; the wait holds it only weakly, or a label
    // still waiting when its window goes would keep itself through its own
    // pending removal. Without a window the wait is all that keeps it.
    std::weak_ptr<TipLabel> weak = label;
    pendingRemoval_ = RunLoop::performAfterDelay(double(showTime), [weak, kept = window ? nullptr : label] {
        if (auto shown = weak.lock()) shown->removeTipMessageLabel();
    });
}

void TipLabel::removeTipMessageLabel() {
    if (fading_) return;
    fading_ = true;
    pendingRemoval_.cancel();
    auto label = self();
    const quint64 show = shows_;
    UIView::animate(
        tipFadeDuration, [label] { label->setAlpha(0); },
        [label, show](bool) {
            if (label->shows_ != show) return;  // shown again meanwhile
            label->fading_ = false;
            label->removeFromSuperview();
            label->setAlpha(1);
            if (label->completeBlock_) {
                const auto block = label->completeBlock_;
                block();
            }
        });
}
