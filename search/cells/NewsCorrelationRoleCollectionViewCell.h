#pragma once
#include "platform/ui/UICollectionViewCell.h"

#include <memory>

class NewsRoleModel;
class UIImageView;
class UILabel;

// A role of a news item: the round avatar over the name. The chosen entry
// gets a red ring and a red name; the plus and own-choice entries show
// "plus". Also the cell of the news page's role strip.
class NewsCorrelationRoleCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<NewsCorrelationRoleCollectionViewCell> create(const CGRect& frame = CGRect());
    ~NewsCorrelationRoleCollectionViewCell() override;
    static QString identifier();  // "NewsCorrelationRoleCollectionViewCell"
    static constexpr CGFloat kCornerRadius = 25;

    std::shared_ptr<NewsRoleModel> roleModel() const { return roleModel_; }
    void setRoleModel(const std::shared_ptr<NewsRoleModel>& model);
    bool didSetup() const { return didSetup_; }

    UILabel* contLabel() const { return contLabel_.get(); }
    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }

    void layoutUI();
    void updateConstraints() override;
    void layoutSubviews() override;

protected:
    explicit NewsCorrelationRoleCollectionViewCell(const CGRect& frame);

private:
    std::shared_ptr<NewsRoleModel> roleModel_;
    bool didSetup_ = false;
    std::shared_ptr<UILabel> contLabel_;
    std::shared_ptr<UIImageView> roleHeaderImageView_;
    std::shared_ptr<UILabel> roleNameLabel_;
};
