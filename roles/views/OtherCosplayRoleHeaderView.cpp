/*
 * Makes the cosplay card head in code through the base's buildViews, on a 320 pt wide frame of
 * kHeight. It registers the resource name with nib_row.
 */
#include "roles/views/OtherCosplayRoleHeaderView.h"

#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"

std::shared_ptr<OtherCosplayRoleHeaderView> OtherCosplayRoleHeaderView::create() {
    auto view = std::shared_ptr<OtherCosplayRoleHeaderView>(new OtherCosplayRoleHeaderView());
    view->buildViews(true);
    return view;
}

OtherCosplayRoleHeaderView::OtherCosplayRoleHeaderView()
    : OtherUserCardHeaderView(CGRect(0, 0, 320, kHeight)) {}
OtherCosplayRoleHeaderView::~OtherCosplayRoleHeaderView() = default;

QString OtherCosplayRoleHeaderView::nibName() {
    return QStringLiteral("OtherCosplayRoleHeaderView");
}

void OtherCosplayRoleHeaderView::registerNib() {
    nib_row::registerCreated<OtherCosplayRoleHeaderView>(nibName());
}
