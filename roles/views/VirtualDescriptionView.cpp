/*
 * Builds a dark panel with a category label at the top and, under it, a container holding the
 * introduction label. The panel is either loaded by resource name through nib_row or made in code
 * by create. The labels and container belong to the view hierarchy, and the class keeps only weak
 * pointers to them. awakeFromNib lets the introduction wrap without a line limit. layoutSubviews
 * places the container under the category and sizes it to the wrapped text.
 */
#include "roles/views/VirtualDescriptionView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/UIViewExtension.h"

std::shared_ptr<VirtualDescriptionView> VirtualDescriptionView::create() {
    auto view = std::shared_ptr<VirtualDescriptionView>(new VirtualDescriptionView());
    view->setBackgroundColor(palette::black80());
    auto category = UILabel::create();
    auto container = UIView::create();
    auto text = UILabel::create();
    // Both labels share the inverse body style.
    for (const auto& label : {category, text}) {
        textstyle::inverseBody().apply(*label);
    }
    container->addSubview(text);
    view->addSubview(category);
    view->addSubview(container);
    // Pinned 10 pt inside the top, leading and trailing edges with no bottom, so its height comes
    // from its text.
    category->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().equalTo(view).offset(10);
        m.trailing().equalTo(view).offset(-10);
    });
    // Inset 10 pt on every side, so the container's fitted height is the text height plus 20.
    text->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().equalTo(container).offset(10);
        m.trailing().bottom().equalTo(container).offset(-10);
    });
    view->categoryLabel_ = category;
    view->descriptionLabel_ = text;
    view->descriptionContainerView_ = container;
    return view;
}

VirtualDescriptionView::VirtualDescriptionView()
    : UIView(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 200)) {}
VirtualDescriptionView::~VirtualDescriptionView() = default;

QString VirtualDescriptionView::nibName() {
    return QStringLiteral("VirtualDescriptionView");
}

void VirtualDescriptionView::registerNib() {
    nib_row::registerCreated<VirtualDescriptionView>(nibName());
}

std::shared_ptr<VirtualDescriptionView> VirtualDescriptionView::virtualDescriptionView() {
    return nib_row::loadOrMake<VirtualDescriptionView>(nibName(), [] { return create(); });
}

void VirtualDescriptionView::awakeFromNib() {
    UIView::awakeFromNib();
    // Zero lines means no limit, so the introduction wraps as far as it needs.
    if (auto text = descriptionLabel_.lock()) text->setNumberOfLines(0);
}

void VirtualDescriptionView::layoutSubviews() {
    UIView::layoutSubviews();
    auto text = descriptionLabel_.lock();
    auto container = descriptionContainerView_.lock();
    auto category = categoryLabel_.lock();
    // If any part is gone, only the base layout runs.
    if (!text || !container || !category) return;
    const CGRect b = bounds();
    const CGFloat top = category->frame().maxY();
    // The box spans the width under the category; measured at that width,
    // then the text wraps at its own width and the box is measured again.
    CGFloat height = 0;
    for (int pass = 0; pass < 2; ++pass) {
        height = UIViewExtension::getFittingCompressedSizeWithBounds(*container,
                                                                     CGRect(0, 0, b.width(), b.height()))
                     .height;
        container->setFrame(CGRect(0, top, b.width(), height));
        container->layoutIfNeeded();
        // At most two passes. Example: the label lays out 355 wide while its wrap width is still
        // 0, so the wrap width becomes 355, and the second pass measures again and stops here.
        if (text->preferredMaxLayoutWidth() == text->frame().width()) break;
        text->setPreferredMaxLayoutWidth(text->frame().width());
    }
    // Lays out again against the container's new frame.
    UIView::layoutSubviews();
}
