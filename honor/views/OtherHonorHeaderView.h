#pragma once
#include "honor/views/OtherUserIntimacyHeaderView.h"

// The head of another user's honors card: the user's round picture and
// name, then a red disc carrying "の". Loaded from the view resource of its
// name.
class OtherHonorHeaderView : public OtherUserIntimacyHeaderView {
public:
    static std::shared_ptr<OtherHonorHeaderView> create();
    static QString nibName();  // "OtherHonorHeaderView"
    static void registerNib();
    ~OtherHonorHeaderView() override;

    using OtherUserCardHeaderView::andImageView;
    using OtherUserCardHeaderView::andLabel;

protected:
    OtherHonorHeaderView();
};
