#pragma once
#include "shell/screens/OtherUserCardCell.h"
#include "widgets/HonorBadgeSpin.h"

class CADisplayLink;
class HonorModel;
class UIImageView;

// A row of another user's honors card: the role's round picture and name,
// the badge (composed, or built from the earned stars and spinning once all
// five are earned) and the special badge when the user has it. Loaded from
// the view resource of its name.
class OtherUserHonorCell : public OtherUserCardCell {
public:
    static std::shared_ptr<OtherUserHonorCell> create();
    static QString nibName();  // "OtherUserHonorCell", also the reuse identifier
    static void registerNib();
    // Reuses a row of the table or loads one (selection style none).
    static std::shared_ptr<OtherUserHonorCell> CellWithTableView(UITableView& table);
    ~OtherUserHonorCell() override;

    static constexpr CGFloat kBadgeSide = 30;

    std::shared_ptr<HonorModel> honor() const { return honor_; }
    void setHonor(const std::shared_ptr<HonorModel>& honor);

    UIImageView* ordinaryHonorImageView() const { return ordinaryHonorImageView_.lock().get(); }
    UIImageView* seniorHonorImageView() const { return seniorHonorImageView_.lock().get(); }
    std::shared_ptr<CADisplayLink> link() const { return spin_.link(); }

    void setSelected(bool selected, bool animated) override;
    void awakeFromNib() override;
    void layoutSubviews() override;
    // A row off screen stops spinning; its next bind starts it again.
    void didMoveToWindow() override;

protected:
    OtherUserHonorCell();

private:
    std::shared_ptr<HonorModel> honor_;
    std::weak_ptr<UIImageView> ordinaryHonorImageView_;
    std::weak_ptr<UIImageView> seniorHonorImageView_;
    HonorBadgeSpin spin_;
};
