/*
 * Builds an overlay sized to a container, with a dark rounded box holding a twelve-spoke spinner
 * and a label, and fades it in and out by alpha. show starts a repeating timer that advances
 * step_, which the spinner reads through its reference to the HUD when it repaints. Every show and
 * hide bumps generation_; delayed hides and fade completions carry the generation they started
 * with and act only if it is still current, so the latest call wins. finishHide ends each hide: it
 * stops the timer, hides the view, tells the delegate and may take the HUD out of its superview.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UILabel.h"

#include <QtGui/QPainter>

#include <cmath>

// Draws from the owning HUD's step_ through a reference, so the HUD must outlive it; it sits in
// the HUD's box and takes no touches.
class ProgressHUD::Spinner : public UIView {
public:
    explicit Spinner(const ProgressHUD& hud) : UIView(CGRect(0, 0, 37, 37)), hud_(hud) {
        setBackgroundColor(UIColor::clearColor());
        setUserInteractionEnabled(false);
    }
    void drawRect(QPainter& painter) override {
        // Twelve spokes; the brightest one turns with the step.
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QPointF c(bounds().size.width / 2, bounds().size.height / 2);
        for (int i = 0; i < 12; ++i) {
            // age counts how many steps ago spoke i was the bright one: at step 3, spoke 3 has age
            // 0 and alpha 255, spoke 2 age 1 and alpha 239, spoke 4 age 11 and alpha 79.
            const int age = (hud_.step_ - i + 12) % 12;
            QColor color(255, 255, 255, 255 - age * 16);
            QPen pen(color, 3.2);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            // Spoke 0 points straight up (y grows downward) and each next one is 30 degrees
            // further clockwise; each runs from radius 9 to 17 around the 37 pt square's centre.
            const double a = i * M_PI / 6 - M_PI / 2;
            painter.drawLine(c + QPointF(std::cos(a) * 9, std::sin(a) * 9),
                             c + QPointF(std::cos(a) * 17, std::sin(a) * 17));
        }
    }

private:
    const ProgressHUD& hud_;
};

std::shared_ptr<ProgressHUD> ProgressHUD::create(const UIView& container) {
    // The frame is the container's bounds; the autoresizing mask set in the constructor keeps it
    // covering the container afterwards.
    return std::shared_ptr<ProgressHUD>(new ProgressHUD(container.bounds()));
}

ProgressHUD::ProgressHUD(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    // Starts fully transparent; show raises the alpha to 1.
    setAlpha(0);
    box_ = UIView::create();
    box_->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
    box_->layer()->setCornerRadius(10);
    box_->setUserInteractionEnabled(false);
    addSubview(box_);
    spinner_ = std::make_shared<Spinner>(*this);
    box_->addSubview(spinner_);
    label_ = UILabel::create();
    label_->setFont(UIFont::boldSystemFontOfSize(16));
    label_->setTextColor(UIColor::whiteColor());
    label_->setTextAlignment(NSTextAlignment::center);
    box_->addSubview(label_);
}

ProgressHUD::~ProgressHUD() {
    // Stops the spinner's repeating timer together with the HUD.
    if (ticker_) ticker_->invalidate();
}

QString ProgressHUD::labelText() const {
    return label_->text();
}

void ProgressHUD::setLabelText(const QString& text) {
    label_->setText(text);
    // The box is sized around the label's text, so a new text needs a new layout.
    setNeedsLayout();
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
    mode_ = mode;
    const bool text = mode == ProgressHUDMode::text;
    spinner_->setHidden(text);
    // A message may wrap and leaves the screen under it usable.
    label_->setNumberOfLines(text ? 0 : 1);
    // In indeterminate mode the HUD takes every touch over the container while shown.
    setUserInteractionEnabled(!text);
    setNeedsLayout();
}

std::shared_ptr<ProgressHUD> ProgressHUD::showMessage(UIView& container, const QString& text,
                                                      double seconds) {
    auto hud = create(container);
    hud->setMode(ProgressHUDMode::text);
    hud->setLabelText(text);
    // Once the delayed hide finishes, the HUD leaves the container on its own.
    hud->setRemoveFromSuperViewOnHide(true);
    container.addSubview(hud);
    hud->show(true);
    hud->hideAfterDelay(seconds);
    return hud;
}

void ProgressHUD::hideAfterDelay(double seconds) {
    std::weak_ptr<ProgressHUD> weak = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    // The captured generation lets any show or hide made before the delay ends cancel this hide,
    // since both bump generation_ and the check then fails; the weak pointer keeps the callback
    // from holding the HUD alive.
    MainQueue::after(seconds, [weak, generation = generation_] {
        if (auto hud = weak.lock(); hud && hud->generation_ == generation) hud->hide(true);
    });
}

void ProgressHUD::layoutSubviews() {
    constexpr CGFloat margin = 20;
    const CGRect b = bounds();
    // Empty text measures as zero, so the box shrinks around the spinner alone.
    const CGSize text =
        label_->text().isEmpty() ? CGSize() : label_->sizeThatFits(CGSize(b.size.width - 4 * margin, 0));
    if (mode_ == ProgressHUDMode::text) {
        // Text mode: the label alone with a 20 pt margin all round, its width capped at the bounds
        // less 80 pt; 100 pt of text in 320 pt bounds gives a 140 pt wide box at x 90.
        const CGFloat width = std::min(text.width, b.size.width - 4 * margin) + 2 * margin;
        const CGFloat height = text.height + 2 * margin;
        box_->setFrame(CGRect((b.size.width - width) / 2, (b.size.height - height) / 2, width, height));
        label_->setFrame(CGRect(margin, margin, width - 2 * margin, text.height));
        return;
    }
    // Indeterminate: the box is at least as wide as the spinner, so with no text it is 77 by 77
    // (20 + 37 + 20 each way); text adds an 8 pt gap plus its height below the spinner.
    const CGFloat width = std::max<CGFloat>(std::min(text.width, b.size.width - 4 * margin), 37) + 2 * margin;
    const CGFloat height = margin + 37 + (text.height > 0 ? 8 + text.height : 0) + margin;
    box_->setFrame(CGRect((b.size.width - width) / 2, (b.size.height - height) / 2, width, height));
    spinner_->setFrame(CGRect((width - 37) / 2, margin, 37, 37));
    label_->setFrame(CGRect(margin, margin + 37 + 8, width - 2 * margin, text.height));
}

void ProgressHUD::show(bool animated) {
    // A new generation cancels any pending delayed hide and the completion of a hide still fading
    // out.
    ++generation_;
    shown_ = true;
    setHidden(false);
    std::weak_ptr<ProgressHUD> weak = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    // One timer at a time, and only for the spinner; it advances step_ every 0.08 s, so one turn
    // of twelve steps takes 0.96 s.
    if (!ticker_ && mode_ == ProgressHUDMode::indeterminate) {
        ticker_ = Timer::scheduled(0.08,
                                   [weak](Timer&) {
                                       if (auto hud = weak.lock()) {
                                           hud->step_ = (hud->step_ + 1) % 12;
                                           hud->spinner_->setNeedsDisplay();
                                       }
                                   },
                                   {.repeats = true, .mode = RunLoopMode::Common, .owner = weak});
    }
    if (animated) {
        UIView::animate(fadeDuration, [weak] {
            if (auto hud = weak.lock()) hud->setAlpha(1);
        });
    } else {
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated) {
    // A repeated hide neither restarts the fade nor tells the delegate twice.
    if (!shown_) return;
    shown_ = false;
    const int generation = ++generation_;
    std::weak_ptr<ProgressHUD> weak = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    if (!animated) {
        // Without animation the hide finishes at once, before hide returns.
        setAlpha(0);
        finishHide();
        return;
    }
    UIView::animate(
        fadeDuration,
        [weak] {
            if (auto hud = weak.lock()) hud->setAlpha(0);
        },
        [weak, generation](bool) {
            // A show in between wins over this hide.
            if (auto hud = weak.lock(); hud && hud->generation_ == generation) hud->finishHide();
        });
}

void ProgressHUD::finishHide() {
    // Holds the HUD alive to the end: the delegate or removeFromSuperview may drop the last other
    // reference to it.
    auto self = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    // Dropping the timer here means the next show starts a fresh one.
    if (ticker_) ticker_->invalidate();
    ticker_.reset();
    setHidden(true);
    // The delegate hears before the HUD leaves its superview.
    if (auto d = delegate()) d->hudWasHidden(*this);
    if (removeOnHide_) removeFromSuperview();
}
