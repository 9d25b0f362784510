/*
 * Shared base of the pull-to-refresh header and footer. It builds its label, arrow and spinner
 * lazily, joins a scroll view in willMoveToSuperview, forwards offset changes to the subclass, and
 * runs the state machine in setState, which subclasses extend after calling it. A refresh asked
 * for outside a window waits in willRefresh until a display pass or drawRect starts it on the main
 * queue. endRefreshing defers the return to normal and drops it once refreshesBegun_ has moved on.
 * The spinner lives in one static slot that every instance reads and clears.
 */
#include "widgets/PullwickBaseView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <QtGui/QPainter>

#include <numbers>

namespace {

// The spinner turning app-wide and its animation. The view is held weakly:
// a list that goes away takes its spinner with it.
struct PullwickSpinnerSlot {
    std::weak_ptr<UIImageView> imageView;
    std::shared_ptr<CAAnimation> animation;
};

// Function-local static, so every refresh view of every list reads and writes the same slot.
PullwickSpinnerSlot& pullwickSpinnerSlot() {
    static PullwickSpinnerSlot slot;
    return slot;
}

// Drawn in place of a picture missing from the resources.
UIImage pullwickPlaceholderPicture(CGSize size) {
    const CGFloat scale = UIGraphics::screenScale();
    // Sized in device pixels: a 15×40 picture at scale 2 becomes a 30×80 image, drawn in points
    // after p.scale.
    QImage image(int(std::ceil(size.width * scale)), int(std::ceil(size.height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(scale, scale);
    p.setPen(QPen(palette::pullText().toQColor(), 1));
    // Inset by half a point so that the 1-point outline falls fully inside the image instead of
    // being cut at the edges.
    const QRectF box(0.5, 0.5, size.width - 1, size.height - 1);
    p.drawRect(box);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.end();
    return UIImage(image, scale);
}

}  // namespace

// The height is always kHeight, whatever height is passed; the factories pass an empty rect,
// giving 0×64 until a superview sets the width.
PullwickBaseView::PullwickBaseView(const CGRect& frame)
    : UIView(CGRect(frame.origin.x, frame.origin.y, frame.size.width, kHeight)) {}

PullwickBaseView::~PullwickBaseView() {
    offsetConnection_.disconnect();
    displayConnection_.disconnect();
}

void PullwickBaseView::setUp() {
    setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    setBackgroundColor(palette::clear());
    // state_ starts at PullwickState(0), which is no named state, so this call passes the equality
    // check and runs the normal branch: arrow shown, pull text shown, and the shared spinner
    // stopped, even one turning in another list.
    setState(PullwickState::normal);
}

std::shared_ptr<PullwickBaseView> PullwickBaseView::sharedRefreshView() {
    return std::static_pointer_cast<PullwickBaseView>(sharedView());
}

// ---- Subviews

std::shared_ptr<UILabel> PullwickBaseView::statusLabel() {
    // Held weakly, so a label removed from the tree is rebuilt and re-added on the next read.
    if (auto label = statusLabel_.lock()) return label;
    auto label = UILabel::create();
    label->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    label->setFont(textfont::boldFootnote());
    label->setTextColor(palette::pullText());
    label->setBackgroundColor(palette::clear());
    label->setTextAlignment(NSTextAlignment::center);
    addSubview(label);
    statusLabel_ = label;
    return label;
}

std::shared_ptr<UIImageView> PullwickBaseView::makePictureView(const QString& name, CGSize fallbackSize) {
    UIImage picture = UIImage::imageNamed(QStringLiteral("Pullwick.bundle/") + name);
    if (picture.isNull()) picture = pullwickPlaceholderPicture(fallbackSize);
    auto view = UIImageView::createWithImage(picture);
    view->setAutoresizingMask(UIViewAutoresizing::flexibleLeftMargin |
                              UIViewAutoresizing::flexibleRightMargin);
    return view;
}

std::shared_ptr<UIImageView> PullwickBaseView::arrowImage() {
    if (auto arrow = arrowImage_.lock()) return arrow;
    auto arrow = makePictureView(QStringLiteral("arrow.png"), CGSize(15, 40));
    addSubview(arrow);
    arrowImage_ = arrow;
    return arrow;
}

std::shared_ptr<UIImageView> PullwickBaseView::activityView() {
    if (auto spinner = activityView_.lock()) return spinner;
    auto spinner = makePictureView(QStringLiteral("refresh.png"), CGSize(23, 31));
    spinner->setHidden(true);
    // The spinner's bounds stay 23×31 whatever size the loaded picture has.
    spinner->setBounds(CGRect(0, 0, 23, 31));
    addSubview(spinner);
    activityView_ = spinner;
    return spinner;
}

void PullwickBaseView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGSize size = bounds().size;
    auto arrow = arrowImage();
    // The arrow sits 100 points left of the horizontal centre: a 375×64 view puts it at (87.5,
    // 32), and the spinner takes the same centre.
    arrow->setCenter(CGPoint(size.width * 0.5 - 100, size.height * 0.5));
    activityView()->setCenter(arrow->center());
}

// ---- Joining a scroll view

void PullwickBaseView::willMoveToSuperview(UIView* newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    // Cut before anything else, so a move to a new superview or a removal (null) never leaves the
    // old scroll view reporting here.
    offsetConnection_.disconnect();
    if (!newSuperview) return;
    CGRect f = frame();
    f.origin.x = 0;
    f.size.width = newSuperview->bounds().size.width;
    setFrame(f);
    auto* scroll = dynamic_cast<UIScrollView*>(newSuperview);
    // Not a scroll view, or one not owned by a shared pointer: scrollView() then returns null, and
    // the subclasses skip their placing and inset work.
    if (!scroll || scroll->weak_from_this().expired()) {
        scrollView_.reset();
        return;
    }
    scrollView_ = std::static_pointer_cast<UIScrollView>(scroll->sharedView());
    // Taken at join time; setState refreshes it on later calls outside refreshing.
    originalInset_ = scroll->contentInset();
    offsetConnection_ = scroll->contentOffsetChanged.connect(weakGuard(sharedRefreshView(), [this](CGPoint) {
        if (acceptsObservation()) contentOffsetDidChange();
    }));
}

bool PullwickBaseView::acceptsObservation() const {
    return isUserInteractionEnabled() && alpha() > 0.01 && !isHidden();
}

// ---- State

void PullwickBaseView::setState(PullwickState state) {
    // Re-read on every call outside refreshing, even a repeated state, so that inset changes made
    // by the host are picked up; while refreshing the scroll view's inset is the widened one and
    // must not become the original.
    if (state_ != PullwickState::refreshing) {
        if (auto scroll = scrollView()) originalInset_ = scroll->contentInset();
    }
    if (state_ == state) return;
    switch (state) {
        case PullwickState::refreshing: {
            // A begin asked for from inside a begin callback would start again
            // and again: the refresh is already under way.
            if (beginning_) return;
            // Keeps the view alive through the action and callback, which may release the last
            // outside reference to it.
            auto self = sharedRefreshView();
            startAnimatingWithImageView(activityView());
            arrowImage()->setHidden(true);
            // A new load: what ends it is still to come (the callback may end it
            // at once), and an end asked before it is not its end.
            ending_ = false;
            // endRefreshing captures this count; a later increment drops its deferred end.
            ++refreshesBegun_;
            beginning_ = true;
            if (auto target = taget_.lock(); target && action_) action_(target, *this);
            if (beginCallback_) {
                // Runs a copy, so a callback that replaces or clears beginCallback_ does not
                // destroy the function while it executes.
                auto callback = beginCallback_;
                callback();
            }
            beginning_ = false;
            break;
        }
        case PullwickState::normal:
            ending_ = false;
            arrowImage()->setHidden(false);
            stopAnimatingWithImageView(activityView().get());
            break;
        // pulling and willRefresh only store the state; the subclasses animate pulling.
        default:
            break;
    }
    // Stored only after the callbacks, so an endRefreshing called inside them sets ending_ on a
    // refresh that then becomes current, making isLoading() false at once.
    state_ = state;
    settingLabelText();
}

void PullwickBaseView::settingLabelText() {
    switch (state_) {
        case PullwickState::pulling:
            statusLabel()->setText(releaseText_);
            break;
        case PullwickState::normal:
            statusLabel()->setText(pullText_);
            break;
        case PullwickState::refreshing:
            statusLabel()->setText(refreshingText_);
            break;
        default:
            break;
    }
}

void PullwickBaseView::setPullToRefreshText(const QString& text) {
    pullText_ = text;
    settingLabelText();
}

void PullwickBaseView::setReleaseToRefreshText(const QString& text) {
    releaseText_ = text;
    settingLabelText();
}

void PullwickBaseView::setRefreshingText(const QString& text) {
    refreshingText_ = text;
    settingLabelText();
}

// ---- Begin and end

void PullwickBaseView::beginRefreshing() {
    if (window()) {
        setState(PullwickState::refreshing);
        return;
    }
    // Set directly, not through setState: no callbacks run, the label keeps its text and the inset
    // is not re-read.
    state_ = PullwickState::willRefresh;
    setNeedsDisplay();
    // Headless, a display pass lays windows out without painting them; the
    // first pass that finds this view in a window counts as its first draw.
    if (displayConnection_.connected()) return;
    displayConnection_ = UIWindow::displayPassEnded().connect(weakGuard(sharedRefreshView(), [this] {
        // Any state change since (a start, an end to normal) makes the wait moot, so the
        // connection is cut on the next pass.
        if (state_ != PullwickState::willRefresh) {
            displayConnection_.disconnect();
        } else if (window()) {
            startPendingRefresh();
        }
    }));
}

void PullwickBaseView::drawRect(QPainter& painter) {
    UIView::drawRect(painter);
    if (state_ != PullwickState::willRefresh) return;
    // Starting changes the scroll view and runs the caller's code: not while
    // the tree is being painted, but right after.
    MainQueue::async(weakGuard(sharedRefreshView(), [this] { startPendingRefresh(); }));
}

void PullwickBaseView::startPendingRefresh() {
    // Both drawRect and a display pass can call this; the first moves the state to refreshing, so
    // the second finds no willRefresh and does nothing.
    displayConnection_.disconnect();
    if (state_ == PullwickState::willRefresh) setState(PullwickState::refreshing);
}

void PullwickBaseView::endRefreshing() {
    // Set at once, so isLoading() turns false 0.3 s before the state does.
    ending_ = true;
    auto self = sharedRefreshView();
    // Example: three refreshes begun, so asked is 3; if a fourth begins within kEndDelay the count
    // reads 4 and this end is dropped. The lambda holds the view strongly until it runs.
    MainQueue::after(kEndDelay, [self, asked = refreshesBegun_] {
        if (self->refreshesBegun_ == asked) self->setState(PullwickState::normal);
    });
}

// ---- Spinner

void PullwickBaseView::startAnimatingWithImageView(const std::shared_ptr<UIImageView>& imageView) {
    // Always stops the current spinner first; a null image view then just leaves nothing turning.
    stopAnimatingWithImageView(imageView.get());
    if (!imageView) return;
    auto& slot = pullwickSpinnerSlot();
    slot.imageView = imageView;
    imageView->setHidden(false);
    auto rotation = CABasicAnimation::create(QStringLiteral("transform.rotation.z"));
    // One full turn, negative angle, per second, at constant speed.
    rotation->toValue = -2 * std::numbers::pi;
    rotation->setDuration(1.0);
    rotation->setTimingFunction(CAMediaTimingFunction::linear);
    // This view becomes the delegate, so its animationDidStop re-adds the turn each time one ends.
    rotation->setDelegate(std::static_pointer_cast<CAAnimationDelegate>(sharedRefreshView()));
    slot.animation = rotation;
    imageView->layer()->addAnimation(rotation, kRotateAnimationKey);
}

void PullwickBaseView::stopAnimatingWithImageView(const UIImageView*) {
    auto& slot = pullwickSpinnerSlot();
    auto imageView = slot.imageView.lock();
    // The slot is emptied before removeAllAnimations, so the stop notice that removal triggers
    // finds no view and does not put the turn back.
    slot.imageView.reset();
    slot.animation.reset();
    if (!imageView) return;
    imageView->layer()->removeAllAnimations();
    imageView->setHidden(true);
}

Implemented PullwickBaseView::animationDidStop(CAAnimation&, bool) {
    // Turn after turn until stopped. A late stop notice of an earlier turn
    // must not restart the spinner that turns now.
    auto& slot = pullwickSpinnerSlot();
    // Uses the slot's current view and animation, not the animation that stopped, so whichever
    // refresh view is the delegate keeps the current spinner turning.
    if (auto imageView = slot.imageView.lock()) animationLoopingWithImageView(*imageView, slot.animation);
    return Implemented::yes;
}

void PullwickBaseView::animationLoopingWithImageView(UIImageView& imageView,
                                                     const std::shared_ptr<CAAnimation>& animation) {
    if (animation && !imageView.layer()->animationForKey(kRotateAnimationKey))
        imageView.layer()->addAnimation(animation, kRotateAnimationKey);
}
