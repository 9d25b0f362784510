/*
 * Builds the tool panel as a named view resource and runs its show and hide. makeResource draws
 * the panel at screen size: a full-size cover, and a bottom container holding three choice buttons
 * and a round close button. It stores these in weak outlets, connects their taps and records the
 * container's margins. awakeFromNib then styles the outlets and makes a cover tap dismiss the
 * panel. alertView sizes the panel to the layout container and slides the container up to its
 * resting frame. dismiss slides the container down once, removes the panel and then runs the given
 * block; each choice dismisses before its block runs.
 */
#include "essence/views/CreateEssenceToolView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIViewExtension.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {

// The resource's drawing: three full-width choices stacked over the bottom
// bar, the close button where the bar's centre button sits.
constexpr CGFloat kToolSlidingHeight = 250;
constexpr CGFloat kToolButtonInset = 40;
constexpr CGFloat kToolButtonHeight = 50;
constexpr CGFloat kToolButtonTop = 10;
constexpr CGFloat kToolButtonGap = 10;
constexpr CGFloat kToolCloseSide = 40;
constexpr CGFloat kToolCloseTop = 195;
const QString kToolCategoryWords = QStringLiteral("关注类别 ");

// Rows go down by 60 (height 50 plus gap 10): index 0, 1 and 2 sit at y 10, 70 and 130. Each is
// the width minus 40 on each side.
std::shared_ptr<UIButton> toolChoiceButton(int index, CGFloat width) {
    auto button = UIButton::create(CGRect(kToolButtonInset,
                                          kToolButtonTop + index * (kToolButtonHeight + kToolButtonGap),
                                          width - 2 * kToolButtonInset, kToolButtonHeight));
    button->setBackgroundColor(palette::background());
    button->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    return button;
}

}  // namespace

std::shared_ptr<CreateEssenceToolView> CreateEssenceToolView::createEssenceToolView() {
    const auto views = UINib::loadNibNamed(nibName());
    // As with the other resources, the last top-level view is used, and an empty load or another
    // type gives null.
    return views.empty() ? nullptr : std::dynamic_pointer_cast<CreateEssenceToolView>(views.back());
}

QString CreateEssenceToolView::nibName() {
    return QStringLiteral("CreateEssenceToolView");
}

void CreateEssenceToolView::registerNib() {
    UINib::registerNib(nibName(), &CreateEssenceToolView::makeResource);
}

CreateEssenceToolView::CreateEssenceToolView(const CGRect& frame) : UIView(frame) {}
CreateEssenceToolView::~CreateEssenceToolView() = default;

std::vector<std::shared_ptr<UIView>> CreateEssenceToolView::makeResource() {
    // Drawn at the main screen's size; showing gives it the container's.
    const CGRect screen = UIScreen::mainScreen().bounds();
    auto panel =
        std::shared_ptr<CreateEssenceToolView>(new CreateEssenceToolView(CGRect(CGPoint(), screen.size)));
    const CGFloat w = screen.width();
    const CGFloat h = screen.height();

    auto cover = UIView::create(panel->bounds());
    cover->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    panel->addSubview(cover);

    // A 250-high strip flush with the bottom; its top margin stretches, so it stays at the bottom
    // when the panel is resized.
    auto sliding = UIView::create(CGRect(0, h - kToolSlidingHeight, w, kToolSlidingHeight));
    sliding->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleTopMargin);
    panel->addSubview(sliding);

    auto category = toolChoiceButton(0, w);
    // The plain title drops the trailing space; setCategoryCount later replaces it with the words,
    // the space and the count.
    category->setTitle(kToolCategoryWords.trimmed(), UIControlState::normal);
    textstyle::inkSubhead().applyTitle(*category);
    auto original = toolChoiceButton(1, w);
    auto making = toolChoiceButton(2, w);
    auto close =
        UIButton::create(CGRect((w - kToolCloseSide) / 2, kToolCloseTop, kToolCloseSide, kToolCloseSide));
    close->setBackgroundColor(palette::background());
    close->layer()->setCornerRadius(kToolCloseSide / 2);
    close->setImage(PictureOrPlaceholder::named(QStringLiteral("btn-essence-x"), CGSize(20, 20)),
                    UIControlState::normal);
    close->setAutoresizingMask(UIViewAutoresizing::flexibleLeftMargin |
                               UIViewAutoresizing::flexibleRightMargin);
    for (const auto& b : {category, original, making, close}) sliding->addSubview(b);

    // The connections the resource makes: outlets held weakly, actions to
    // the panel.
    panel->converView_ = cover;
    panel->bottomContainerView_ = sliding;
    panel->categoryButton_ = category;
    panel->originalButton_ = original;
    panel->createEssenceButton_ = making;
    panel->closeButton_ = close;
    // panel is captured by reference, which is safe only because connect is used within this
    // function.
    const auto connect = [&panel](UIButton& button, void (CreateEssenceToolView::*action)()) {
        button.addTarget(panel, action, UIControlEvents(UIControlEvent::touchUpInside));
    };
    connect(*category, &CreateEssenceToolView::categoryButtonClick);
    connect(*original, &CreateEssenceToolView::originalButtonClick);
    connect(*making, &CreateEssenceToolView::createEssenceButtonClick);
    connect(*close, &CreateEssenceToolView::closeClick);

    // The strip's margins as drawn (0 at left, right and bottom, 250 high).
    // restingFrameOfBottomContainer rebuilds the strip's frame from these at any panel size.
    panel->slidingLeft_ = sliding->frame().minX();
    panel->slidingRight_ = w - sliding->frame().maxX();
    panel->slidingBottom_ = h - sliding->frame().maxY();
    panel->slidingHeight_ = sliding->frame().height();
    return {panel};
}

void CreateEssenceToolView::awakeFromNib() {
    UIView::awakeFromNib();
    auto category = categoryButton_.lock();
    auto original = originalButton_.lock();
    auto create = createEssenceButton_.lock();
    // The three choices get radius 5. The close button keeps the radius 20 it was drawn with but
    // is hidden next, so the panel closes through the cover or a choice.
    for (const auto& b : {category, create, original})
        if (b) b->layer()->setCornerRadius(5);
    if (auto close = closeButton_.lock()) close->setHidden(true);
    const auto dress = [](UIButton* button, const QString& title) {
        if (!button) return;
        button->setAdjustsImageWhenHighlighted(false);
        textstyle::inkSubhead().applyTitle(*button);
        button->setTitle(title, UIControlState::normal);
    };
    dress(original.get(), QStringLiteral("查看原文"));
    dress(create.get(), QStringLiteral("创造精华图"));

    if (auto cover = converView_.lock()) {
        auto tap = UITapGestureRecognizer::create();
        // A cover tap dismisses with no follow-up block, though dismissBlock still runs.
        tap->addTarget(sharedView(), [this](UIGestureRecognizer&) { dismiss(); });
        cover->addGestureRecognizer(tap);
        cover->setBackgroundColor(palette::backdrop());
    }
    setBackgroundColor(palette::clear());
    // The strip is transparent, so the cover's backdrop shows through the gaps between the
    // buttons.
    if (auto sliding = bottomContainerView_.lock()) sliding->setBackgroundColor(palette::clear());
}

std::shared_ptr<UIView> CreateEssenceToolView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIView::hitTest(point, event);
    // A touch on the strip itself, rather than on one of its buttons, is handed to the cover, so a
    // tap in the gaps dismisses like a tap outside.
    if (hit && hit == bottomContainerView_.lock()) return converView_.lock();
    return hit;
}

void CreateEssenceToolView::setCategoryCount(qint64 count) {
    categoryCount_ = count;
    auto button = categoryButton_.lock();
    if (!button) return;
    const QString number = QString::number(count);
    const QString text = kToolCategoryWords + number;
    // The first range covers the words and their space, and the second covers the digits. For a
    // count of 12 the text is "关注类别 12", with the words at (0, 5) in the normal colour and the
    // digits at (5, 2) in accent at large-title size.
    const NSRange words(0, kToolCategoryWords.size());
    const NSRange digits(kToolCategoryWords.size(), number.size());
    button->setAttributedTitle(AttributedStringExtension::AttStringTransform(
                                   text, {words, digits}, {palette::text(), palette::accent()},
                                   {textfont::subhead(), textfont::largeTitle()}, {words, digits}),
                               UIControlState::normal);
}

CGRect CreateEssenceToolView::restingFrameOfBottomContainer() const {
    const CGRect b = bounds();
    // The strip is kept at its recorded bottom margin and height. With bounds 667 high, a bottom
    // margin of 0 and a height of 250, y = 417. If the bounds are narrower than the two side
    // margins, the width is clamped to 0.
    return CGRect(slidingLeft_, b.height() - slidingBottom_ - slidingHeight_,
                  std::max<CGFloat>(0, b.width() - slidingLeft_ - slidingRight_), slidingHeight_);
}

void CreateEssenceToolView::alertView(std::function<void()> show, std::function<void()> dismiss) {
    // Stored for dismiss, which runs it each time a hide starts.
    dismissBlock = std::move(dismiss);
    // With no layout container the panel is not added or animated, but show still runs.
    if (auto container = UIViewExtension::layoutContainerView()) {
        const CGRect area = container->frame();
        setFrame(CGRect(0, 0, area.width(), area.height()));
        container->addSubview(sharedView());
        if (auto sliding = bottomContainerView_.lock()) {
            const CGRect resting = restingFrameOfBottomContainer();
            // Starts just below the panel's bottom edge, then animates up to the resting frame.
            sliding->setFrame(CGRect(resting.minX(), bounds().height(), resting.width(), resting.height()));
            UIView::animate(kAnimationDuration, [sliding, resting] { sliding->setFrame(resting); });
        }
    }
    // Not held back for the slide.
    if (show) show();
}

void CreateEssenceToolView::dismiss(std::function<void()> then) {
    // A second call is ignored, and nothing here resets closing_, so a panel dismisses only once.
    if (closing_) return;
    closing_ = true;
    // The strong reference keeps the panel alive until the completion removes it from its
    // superview.
    auto self = std::static_pointer_cast<CreateEssenceToolView>(sharedView());
    auto sliding = bottomContainerView_.lock();
    // Order: dismissBlock runs as soon as the slide starts, and the passed block runs only after
    // the panel has been removed.
    UIView::animate(
        kAnimationDuration,
        [this, sliding] {
            if (!sliding) return;
            CGRect gone = sliding->frame();
            // Moves the strip's top to the panel's bottom edge, so it slides out of sight.
            gone.origin.y = bounds().height();
            sliding->setFrame(gone);
        },
        [self, then = std::move(then)](bool) {
            self->removeFromSuperview();
            if (then) then();
        });
    // A copy: the owner may drop the panel from inside it.
    if (auto started = dismissBlock) started();
}

void CreateEssenceToolView::categoryButtonClick() {
    // The block is copied at tap time and runs only after the slide-out finishes.
    dismiss(categoryBlock);
}
void CreateEssenceToolView::originalButtonClick() {
    dismiss(originalBlock);
}
void CreateEssenceToolView::createEssenceButtonClick() {
    dismiss(createEssenceBlock);
}
void CreateEssenceToolView::closeClick() {
    // Hides with no follow-up block; the button is hidden after awakeFromNib, so this runs only if
    // something shows it again.
    dismiss();
}
