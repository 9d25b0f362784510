#pragma once

#include "platform/ui/UICollectionViewCell.h"

class CosplayerModel;
class UIButton;
class UIImageView;
class UILabel;

// One cosplayer of the asking screen's invitation strip (120 x 120): round
// picture, name, praise and play-count badges, and the cost mark with an
// accent ring when chosen.
class QuestionInviteUserCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QuestionInviteUserCell> create();
    ~QuestionInviteUserCell() override;

    static QString nibName();  // "QuestionInviteUserCell", also the reuse identifier
    static constexpr CGFloat kSide = 120;

    std::shared_ptr<CosplayerModel> cosplayerModel() const { return cosplayerModel_; }
    void setCosplayerModel(std::shared_ptr<CosplayerModel> model);

    UIImageView* userHeaderImageView() const { return userHeaderImageView_.get(); }
    UILabel* userNameLabel() const { return userNameLabel_.get(); }
    UIButton* praiseCountButton() const { return praiseCountButton_.get(); }
    UIButton* cosCountButton() const { return cosCountButton_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    QuestionInviteUserCell();

private:
    void build();

    std::shared_ptr<CosplayerModel> cosplayerModel_;
    std::shared_ptr<UIImageView> userHeaderImageView_;
    std::shared_ptr<UILabel> userNameLabel_;
    std::shared_ptr<UIButton> praiseCountButton_;
    std::shared_ptr<UIButton> cosCountButton_;
    std::shared_ptr<UILabel> tipLabel_;
};
