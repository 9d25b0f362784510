/*
 * Declares the invitation row, which can only be made through create() because the constructor is
 * protected. setCosplayerModel fills the views, and a tap on the follow button calls
 * attentionHandler with the cell.
 */
#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>

class CosplayerModel;
class UIButton;
class UIImageView;
class UILabel;

// One cosplayer of the invitation sheet: picture, name, how often the user
// played roles, praises, the cost mark when chosen and a follow button.
class InviteCosplayerCell : public UITableViewCell {
public:
    using AttentionHandler = std::function<void(InviteCosplayerCell& cell)>;

    static std::shared_ptr<InviteCosplayerCell> create();
    ~InviteCosplayerCell() override;

    static QString nibName();  // "InviteCosplayerCell", also the reuse identifier
    // Fits the fixed layout: an 80-point row centres the 54-point picture with 13 points above and
    // below it.
    static constexpr CGFloat kRowHeight = 80;

    std::shared_ptr<CosplayerModel> cosplayerModel() const { return cosplayerModel_; }
    void setCosplayerModel(std::shared_ptr<CosplayerModel> model);
    // Public and empty by default; while it is empty, taps on the follow button do nothing.
    AttentionHandler attentionHandler;

    UIImageView* userHeaderImageView() const { return userHeaderImageView_.get(); }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UILabel* cosplayCountLabe() const { return cosplayCountLabe_.get(); }
    UILabel* praiseLabel() const { return praiseLabel_.get(); }
    UILabel* scoreLabel() const { return scoreLabel_.get(); }
    UIButton* attentionButton() const { return attentionButton_.get(); }

    void attentionButtonClick();
    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    InviteCosplayerCell();

private:
    void build();

    std::shared_ptr<CosplayerModel> cosplayerModel_;
    std::shared_ptr<UIImageView> userHeaderImageView_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UILabel> cosplayCountLabe_;
    std::shared_ptr<UILabel> praiseLabel_;
    std::shared_ptr<UILabel> scoreLabel_;
    std::shared_ptr<UIButton> attentionButton_;
};
