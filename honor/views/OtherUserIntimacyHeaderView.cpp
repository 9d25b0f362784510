/*
 * Makes the intimacy header in code at 320 points wide and kHeight tall, then builds its subviews
 * through the base class. registerNib ties the class to the view resource of its own name.
 */
#include "honor/views/OtherUserIntimacyHeaderView.h"

std::shared_ptr<OtherUserIntimacyHeaderView> OtherUserIntimacyHeaderView::create() {
    auto view = std::shared_ptr<OtherUserIntimacyHeaderView>(new OtherUserIntimacyHeaderView());
    view->buildViews();
    return view;
}

OtherUserIntimacyHeaderView::OtherUserIntimacyHeaderView()
    : OtherUserCardHeaderView(CGRect(0, 0, 320, kHeight)) {}
OtherUserIntimacyHeaderView::~OtherUserIntimacyHeaderView() = default;

QString OtherUserIntimacyHeaderView::nibName() {
    return QStringLiteral("OtherUserIntimacyHeaderView");
}

void OtherUserIntimacyHeaderView::registerNib() {
    nib_row::registerCreated<OtherUserIntimacyHeaderView>(nibName());
}
