#pragma once
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class CosplayRoleModel;
class UIButton;
class UIImageView;
class UILabel;
class UIView;

// A row of the user's own cosplay roles: the role's photo and name, a box
// with the plays left (while the row is pressed a tip spells them out in its
// place), the times played and praises earned, and a follow button.
class MineCosplayRoleCell : public UITableViewCell {
public:
    using AttentionHandler = std::function<void(MineCosplayRoleCell& cell)>;

    static std::shared_ptr<MineCosplayRoleCell> create();
    // Reuses a row of the table or makes one.
    static std::shared_ptr<MineCosplayRoleCell> cellWithTableView(UITableView& table);
    ~MineCosplayRoleCell() override;

    static QString reuseIdentifierName();  // "MineCosplayRoleCell"
    static QString placeholderName();      // "ic_answer_photo_default"
    static QString followText();           // "关注"
    static QString followedText();         // "已关注"

    std::shared_ptr<CosplayRoleModel> cosplayRoleModel() const { return model_; }
    void setCosplayRoleModel(const std::shared_ptr<CosplayRoleModel>& model);
    void setAttentionHandler(AttentionHandler handler) { attentionHandler_ = std::move(handler); }
    bool didSetupConstraints() const { return didSetupConstraints_; }

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    UIButton* leftCosplayCountButton() const { return leftCosplayCountButton_.get(); }
    UILabel* leftCosplayCountTipLabel() const { return leftCosplayCountTipLabel_.get(); }
    UILabel* cosplayCountLabel() const { return cosplayCountLabel_.get(); }
    UILabel* praiseCountLabel() const { return praiseCountLabel_.get(); }
    UIButton* attentionButton() const { return attentionButton_.get(); }
    UIView* bottonLineView() const { return bottonLineView_.get(); }

    void updateConstraints() override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    MineCosplayRoleCell();

private:
    void build();
    void showTip(bool shown);

    std::shared_ptr<CosplayRoleModel> model_;
    AttentionHandler attentionHandler_;
    bool didSetupConstraints_ = false;
    std::shared_ptr<UIImageView> roleHeaderImageView_;
    std::shared_ptr<UILabel> roleNameLabel_;
    std::shared_ptr<UIButton> leftCosplayCountButton_;
    std::shared_ptr<UILabel> leftCosplayCountTipLabel_;
    std::shared_ptr<UILabel> cosplayCountLabel_;
    std::shared_ptr<UILabel> praiseCountLabel_;
    std::shared_ptr<UIButton> attentionButton_;
    std::shared_ptr<UIView> bottonLineView_;
};
