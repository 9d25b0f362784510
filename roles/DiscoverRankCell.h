#pragma once
#include "platform/ui/UITableViewCell.h"
#include "shell/RankEntryCell.h"

class UIButton;

// The Discover tab's first row: two picture buttons side by side, the user
// ranking and the role ranking. Each runs its handler only when one is set.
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

    void layoutSubviews() override;

protected:
    DiscoverRankCell();

private:
    void build();
    std::shared_ptr<UIButton> makeButton(const QString& imageName, const QString& title);
    Handler userRankHandler_;
    Handler roleRankHandler_;
    std::shared_ptr<UIButton> userRankButton_;
    std::shared_ptr<UIButton> roleRankButton_;
};
