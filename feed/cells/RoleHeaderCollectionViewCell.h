#pragma once
#include "platform/ui/UICollectionViewCell.h"

#include <memory>

class UIImageView;
class UILabel;

// One role in an answered question's strip: a round avatar over the role's
// name, which shrinks to fit the item.
class RoleHeaderCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<RoleHeaderCollectionViewCell> create(const CGRect& frame = CGRect());
    ~RoleHeaderCollectionViewCell() override;

    static QString identifier();  // "RoleHeaderCollectionViewCell"

    QString roleUrl() const { return roleUrl_; }
    // Loads the avatar behind the placeholder and lays the item out at once.
    void setRoleUrl(const QString& url);
    QString roleName() const { return roleName_; }
    void setRoleName(const QString& name);

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    bool didSetup() const { return didSetup_; }

    // The avatar is a circle at every size.
    void layoutSubviews() override;

protected:
    explicit RoleHeaderCollectionViewCell(const CGRect& frame);

private:
    void layoutUI();

    QString roleUrl_;
    QString roleName_;
    std::shared_ptr<UIImageView> roleHeaderImageView_;
    std::shared_ptr<UILabel> roleNameLabel_;
    bool didSetup_ = false;
};
