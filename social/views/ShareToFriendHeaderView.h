#pragma once
#include "platform/ui/UICollectionReusableView.h"

class UILabel;

// The heading over the invitation targets: a label 20 in, centred in
// height. From the view resource of its name, built in code.
class ShareToFriendHeaderView : public UICollectionReusableView {
public:
    static std::shared_ptr<ShareToFriendHeaderView> create(const CGRect& frame = CGRect());
    static QString nibName();  // "ShareToFriendHeaderView", also its reuse identifier
    static void registerNib();

    UILabel* titleLabel() const { return titleLabel_.get(); }
    void layoutSubviews() override;

protected:
    explicit ShareToFriendHeaderView(const CGRect& frame);

private:
    std::shared_ptr<UILabel> titleLabel_;
};
