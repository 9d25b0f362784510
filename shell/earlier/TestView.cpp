/*
 * Builds a trial box: create makes the view and its title label, and each setter stores its value
 * and passes it straight on to the label or the layer.
 */
#include "shell/earlier/TestView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"

std::shared_ptr<TestView> TestView::create(const CGRect& frame) {
    auto view = std::shared_ptr<TestView>(new TestView(frame));
    // The label must exist before setTilte is called, because setTilte writes to it without a
    // check.
    view->layoutUI();
    return view;
}

TestView::TestView(const CGRect& frame) : UIView(frame) {}

void TestView::layoutUI() {
    tilteLabel_ = UILabel::create();
    tilteLabel_->setTextColor(palette::warning());
    // Zero lines means no limit, so a long title wraps as far as it needs.
    tilteLabel_->setNumberOfLines(0);
    addSubview(tilteLabel_);
    // The label is pinned to all four edges, so the title covers the whole box.
    tilteLabel_->makeConstraints(
        [this](ConstraintMaker& m) { m.edges().equalTo(static_cast<const UIView*>(this)); });
}

void TestView::setTilte(const QString& tilte) {
    tilte_ = tilte;
    tilteLabel_->setText(tilte);
}

void TestView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    layer()->setCornerRadius(radius);
    // Clipping keeps subviews such as the label inside the rounded corners.
    layer()->setMasksToBounds(true);
}

void TestView::setBcolor(const UIColor& color) {
    bcolor_ = color;
    layer()->setBorderColor(color);
}

void TestView::setBwidth(double width) {
    bwidth_ = width;
    layer()->setBorderWidth(width);
}
