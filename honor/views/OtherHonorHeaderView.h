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

    static constexpr CGFloat kDiscSide = 30;

    UIImageView* andImageView() const { return andImageView_.lock().get(); }
    UILabel* andLabel() const { return andLabel_.get(); }

    void awakeFromNib() override;

protected:
    OtherHonorHeaderView();
    CGFloat trailingRoom() const override { return kGap + kDiscSide; }
    void layoutAfterName(const CGRect& nameFrame) override;

private:
    std::weak_ptr<UIImageView> andImageView_;
    std::shared_ptr<UILabel> andLabel_;
};
