/*
 * Makes the honors header in code through the shared builder, passing true, and registers the
 * class for the view resource of its own name.
 */
#include "honor/views/OtherHonorHeaderView.h"

std::shared_ptr<OtherHonorHeaderView> OtherHonorHeaderView::create() {
    auto view = std::shared_ptr<OtherHonorHeaderView>(new OtherHonorHeaderView());
    view->buildViews(true);
    return view;
}

OtherHonorHeaderView::OtherHonorHeaderView() = default;
OtherHonorHeaderView::~OtherHonorHeaderView() = default;

QString OtherHonorHeaderView::nibName() {
    return QStringLiteral("OtherHonorHeaderView");
}

void OtherHonorHeaderView::registerNib() {
    nib_row::registerCreated<OtherHonorHeaderView>(nibName());
}
