#pragma once
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class RoleModel;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// A role to follow in the recommended feed (70 pt): its round picture, its
// name and role-type button, its topic and fan counts, and the follow
// button. Built from its view resource ("RecommendRoleCell"); every action
// goes to the owner through a callback taking the row.
class RecommendRoleCell : public UITableViewCell {
public:
    using Block = std::function<void(RecommendRoleCell& cell)>;

    static std::shared_ptr<RecommendRoleCell> create();
    ~RecommendRoleCell() override;

    static QString nibName();  // "RecommendRoleCell", also its reuse identifier
    static void registerNib();
    static std::shared_ptr<RecommendRoleCell> cellWithTableView(UITableView& table);
    static constexpr CGFloat kRowHeight = 70;

    const std::shared_ptr<RoleModel>& role() const { return role_; }
    void setRole(const std::shared_ptr<RoleModel>& role);

    void setAttentionBlock(Block block) { attentionBlock_ = std::move(block); }
    void setTapHeaderBlock(Block block) { tapHeaderBlock_ = std::move(block); }
    void setCategoryBlock(Block block) { categoryBlock_ = std::move(block); }

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    UILabel* questionCountLabel() const { return questionCountLabel_.get(); }
    UIButton* categoryButton() const { return categoryButton_.get(); }
    UILabel* fansCountLabel() const { return fansCountLabel_.get(); }
    UIButton* attentionButton() const { return attentionButton_.get(); }

    void attentionButtonClick();
    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    RecommendRoleCell();

private:
    void buildViews();
    void run(const Block& block);

    std::shared_ptr<RoleModel> role_;
    Block attentionBlock_;
    Block tapHeaderBlock_;
    Block categoryBlock_;
    std::shared_ptr<UIImageView> roleHeaderImageView_;
    std::shared_ptr<UILabel> roleNameLabel_;
    std::shared_ptr<UILabel> questionCountLabel_;
    std::shared_ptr<UIButton> categoryButton_;
    std::shared_ptr<UILabel> fansCountLabel_;
    std::shared_ptr<UIButton> attentionButton_;
};
