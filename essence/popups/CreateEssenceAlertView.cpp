/*
 * Builds the essence prompt and registers it as a named view resource that callers load by name.
 * registerResource installs a factory that creates the view at the main screen's bounds and builds
 * its subviews. createEssenceAlertView loads that resource and keeps the last top-level view.
 * build stacks the backdrop, the hint picture and the line, then adds a clear cover on top whose
 * tap removes the whole view. layoutSubviews places the picture and the line against the current
 * bounds on each layout pass.
 */
#include "essence/popups/CreateEssenceAlertView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

namespace {
const CGSize kEssenceHintSize(300, 200);
// The question page's essence button sits in its bottom bar, on the right.
constexpr CGFloat kEssenceHintAboveBottom = 60;
}  // namespace

std::shared_ptr<CreateEssenceAlertView> CreateEssenceAlertView::createEssenceAlertView() {
    const auto views = UINib::loadNibNamed(QStringLiteral("CreateEssenceAlertView"));
    // An empty load, or a last view of another type, gives null rather than a prompt.
    return views.empty() ? nullptr : std::dynamic_pointer_cast<CreateEssenceAlertView>(views.back());
}

void CreateEssenceAlertView::registerResource() {
    UINib::registerNib(QStringLiteral("CreateEssenceAlertView"), [] {
        // The resource is drawn at the main screen's size; callers set their own frame.
        auto view = std::shared_ptr<CreateEssenceAlertView>(
            new CreateEssenceAlertView(UIScreen::mainScreen().bounds()));
        // build runs only once the view is held by the shared pointer, because it passes
        // sharedView() as the tap's target.
        view->build();
        return std::vector<std::shared_ptr<UIView>>{view};
    });
}

CreateEssenceAlertView::CreateEssenceAlertView(const CGRect& frame) : UIView(frame) {}
CreateEssenceAlertView::~CreateEssenceAlertView() = default;

void CreateEssenceAlertView::build() {
    setBackgroundColor(palette::clear());
    // Sized to the bounds at build time only; layoutSubviews resets it to the bounds on every
    // pass.
    backdrop_ = UIView::create(bounds());
    backdrop_->setBackgroundColor(palette::black40());
    addSubview(backdrop_);
    pictureView_ = UIImageView::create(CGRect(CGPoint(), kEssenceHintSize));
    pictureView_->setImage(PictureOrPlaceholder::named(QStringLiteral("essence_hint"), kEssenceHintSize));
    addSubview(pictureView_);
    lineLabel_ = UILabel::create();
    textstyle::inverseBody().apply(*lineLabel_);
    lineLabel_->setTextAlignment(NSTextAlignment::center);
    lineLabel_->setText(QStringLiteral("选中的回答会拼成一张精华图"));
    addSubview(lineLabel_);

    // The cover, last: no control under it can be touched.
    cover_ = UIView::create();
    cover_->setBackgroundColor(palette::clear());
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(std::static_pointer_cast<CreateEssenceAlertView>(sharedView()),
                   &CreateEssenceAlertView::converTap);
    cover_->addGestureRecognizer(tap);
    addSubview(cover_);
    UIView* self = this;
    // Unlike the other subviews, the cover is pinned by constraints to all four edges, so it
    // always spans the prompt.
    cover_->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(self); });
}

void CreateEssenceAlertView::converTap() {
    removeFromSuperview();
}

void CreateEssenceAlertView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    backdrop_->setFrame(b);
    // The picture sits 10 from the right edge with its bottom 60 above the bottom. For bounds 375
    // by 667: x = 375 - 300 - 10 = 65 and y = 667 - 60 - 200 = 407.
    pictureView_->setFrame(CGRect(b.size.width - kEssenceHintSize.width - 10,
                                  b.size.height - kEssenceHintAboveBottom - kEssenceHintSize.height,
                                  kEssenceHintSize.width, kEssenceHintSize.height));
    // The line goes 40 above the picture's top with 20 on each side. With the picture at y 407 on
    // a 375-wide view, the label is at y 367 and 335 wide.
    lineLabel_->setFrame(CGRect(20, pictureView_->frame().minY() - 40, b.size.width - 40, 20));
}
