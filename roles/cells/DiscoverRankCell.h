#pragma once
#include "platform/ui/UITableViewCell.h"
#include "shell/contracts/RankEntryCell.h"

class UIButton;
class UILabel;

// The Discover tab's first row: two picture buttons side by side, the user
// ranking and the role ranking, each captioned right of its middle (the
// picture's left half holds its drawing). Each runs its handler only when one is set.
class DiscoverRankCell : public UITableViewCell, public RankEntryCell {
public:
    static std::shared_ptr<DiscoverRankCell> create();
    ~DiscoverRankCell() override;

    static QString nibName();  // "DiscoverRankCell"
    static constexpr CGFloat rowHeight = 85;

    void setUserRankHandler(Handler handler) override { userRankHandler_ = std::move(handler); }
    void setRoleRankHandler(Handler handler) override { roleRankHandler_ = std::move(handler); }
    UIButton* userRankButton() const { return userRankButton_.get(); }
    UIButton* roleRankButton() const { return roleRankButton_.get(); }
    UILabel* userRankLabel() const { return userRankLabel_.get(); }
    UILabel* roleRankLabel() const { return roleRankLabel_.get(); }

    // The label's leading edge lies this far right of its button's centre.
    static constexpr CGFloat kLabelOffset = 20;

    // The buttons' actions: each runs its handler, when one is set.
    void userRankClick(UIButton& sender);
    void roleRankClick(UIButton& sender);

    void layoutSubviews() override;

protected:
    DiscoverRankCell();

private:
    void build();
    std::shared_ptr<UIButton> makeButton(const QString& imageName, const QString& title,
                                         std::shared_ptr<UILabel>& label);
    static void placeLabel(const UIButton& button, UILabel& label);
    Handler userRankHandler_;
    Handler roleRankHandler_;
    std::shared_ptr<UIButton> userRankButton_;
    std::shared_ptr<UIButton> roleRankButton_;
    std::shared_ptr<UILabel> userRankLabel_;
    std::shared_ptr<UILabel> roleRankLabel_;
};
