#pragma once
#include "platform/foundation/Lifetime.h"
#include "shell/HonorCard.h"

class HonorStarView;
class UIButton;
class UIImageView;
class UILabel;

// The honor card of one role: head picture, name, the week's badge line,
// five task stars and the follow and share task buttons. It appears over a
// dim cover, scaling up from almost nothing, and closes on a tap on the
// cover. Every live card refills itself from "KPostHonorDataNotification".
class HonorView : public HonorCard {
public:
    static std::shared_ptr<HonorView> create();
    // A new card from the view resource "HonerView".
    static std::shared_ptr<HonorView> honorView();

    static constexpr CGFloat kWidth = 280;
    static constexpr CGFloat kHeight = 310;
    static constexpr double kGrowDuration = 0.5;
    static constexpr double kSettleDuration = 0.2;
    static constexpr double kPulseDuration = 0.5;
    static constexpr double kHideDuration = 0.5;
    static constexpr int kStarCount = 5;

    void setHonorModel(const std::shared_ptr<HonorModel>& model) override;
    std::shared_ptr<HonorModel> honorModel() const override { return model_; }
    void showInview(const std::shared_ptr<UIView>& host, Block completion) override;
    void selectStartType(quint64 type) override;
    // Scales the card away, removes it and its cover, then runs dimissBlock.
    void hide();

    // Run by the follow and share task buttons.
    Block attentionBlock() const override { return attentionBlock_; }
    void setAttentionBlock(Block block) override { attentionBlock_ = std::move(block); }
    Block shareBlock() const { return shareBlock_; }
    void setShareBlock(Block block) { shareBlock_ = std::move(block); }

    // Parts, for the owning screen and tests.
    UILabel* roleNameLabel() const { return nameLabel_.get(); }
    UILabel* depictLabel() const { return depictLabel_.get(); }
    UILabel* bottomLabel() const { return bottomLabel_.get(); }
    HonorStarView* star(int index) const;
    UIButton* attentionButton() const { return attentionButton_.get(); }
    UIButton* shareButton() const { return shareButton_.get(); }
    UIView* coverView() const { return cover_.get(); }

protected:
    HonorView();

private:
    void build();
    void lightStar(int index, bool pulse);

    std::shared_ptr<HonorModel> model_;
    std::shared_ptr<UIImageView> headerImageView_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UILabel> depictLabel_;
    std::shared_ptr<UILabel> bottomLabel_;
    std::vector<std::shared_ptr<HonorStarView>> stars_;
    std::shared_ptr<UIButton> attentionButton_;
    std::shared_ptr<UIButton> shareButton_;
    std::shared_ptr<UIView> cover_;
    Block attentionBlock_;
    Block shareBlock_;
    bool hiding_ = false;
    Lifetime lifetime_;
};
