/*
 * Builds a full-screen, see-through hint: a picture of fixed size near the bottom right, with a
 * clear cover on top that takes any tap and removes the whole hint from its superview.
 * createEssenceAlertView sizes the view to the main screen and calls build after the shared
 * pointer exists. layoutSubviews places the picture and stretches the cover on every layout pass.
 */
#include "essence/CreateEssenceAlertView.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/PictureOrPlaceholder.h"

namespace {
const CGSize kEssenceHintSize(300, 200);
}

std::shared_ptr<CreateEssenceAlertView> CreateEssenceAlertView::createEssenceAlertView() {
    auto view = std::shared_ptr<CreateEssenceAlertView>(new CreateEssenceAlertView(UIScreen::mainScreen().bounds()));
    view->build();
    return view;
}

void CreateEssenceAlertView::registerResource() {
    UINib::registerNib(QStringLiteral("CreateEssenceAlertView"),
                       [] { return std::vector<std::shared_ptr<UIView>>{createEssenceAlertView()}; });
}

CreateEssenceAlertView::CreateEssenceAlertView(const CGRect& frame) : UIView(frame) {}
CreateEssenceAlertView::~CreateEssenceAlertView() = default;

void CreateEssenceAlertView::build() {
    setBackgroundColor(UIColor::clearColor());
    pictureView_ = UIImageView::create(CGRect(CGPoint(), kEssenceHintSize));
    pictureView_->setImage(PictureOrPlaceholder::named(QStringLiteral("essence_hint"), kEssenceHintSize));
    addSubview(pictureView_);
    // A clear cover over everything: any tap removes the hint.
    cover_ = UIView::create(bounds());
    cover_->setBackgroundColor(UIColor::clearColor());
    // Held weakly: the recognizer lives on the cover, a subview of this view, so a strong capture
    // would keep the hint alive through its own child.
    std::weak_ptr<UIView> weak = sharedView();
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(weak, [weak](UIGestureRecognizer&) {
        if (auto hint = weak.lock()) hint->removeFromSuperview();
    });
    cover_->addGestureRecognizer(tap);
    addSubview(cover_);
}

void CreateEssenceAlertView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    // Above the bottom bar's essence button, on the right.
    pictureView_->setFrame(CGRect(b.size.width - kEssenceHintSize.width - 10,
                                  b.size.height - 60 - kEssenceHintSize.height, kEssenceHintSize.width,
                                  kEssenceHintSize.height));
    cover_->setFrame(b);
}
