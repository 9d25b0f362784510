#pragma once
#include "shell/screens/OtherUserCardHeaderView.h"

// The head of another user's cosplay card: the round avatar, the name and a
// red disc carrying "の". Loaded from the view resource of its name.
class OtherCosplayRoleHeaderView : public OtherUserCardHeaderView {
public:
    static std::shared_ptr<OtherCosplayRoleHeaderView> create();
    static QString nibName();  // "OtherCosplayRoleHeaderView"
    // Makes the resource known to UINib.
    static void registerNib();
    ~OtherCosplayRoleHeaderView() override;

    using OtherUserCardHeaderView::andImageView;
    using OtherUserCardHeaderView::andLabel;

protected:
    OtherCosplayRoleHeaderView();
};
