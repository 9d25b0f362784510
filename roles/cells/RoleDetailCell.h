#pragma once
#include "platform/foundation/IndexPath.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class RoleModel;
class UIButton;
class UIImageView;
class UILabel;
class UIView;

// A row of a role type's list: the role's round photo, its name with a
// button naming its categories, how many topics and fans it has, and a
// follow button. Loaded from the view resource of its name.
class RoleDetailCell : public UITableViewCell {
public:
    using CellBlock = std::function<void(RoleDetailCell& cell)>;

    static std::shared_ptr<RoleDetailCell> create();
    static QString nibName();  // "RoleDetailCell", also the reuse identifier
    static void registerNib();
    // Reuses a row of the table or loads one.
    static std::shared_ptr<RoleDetailCell> cellWithTableView(UITableView& table);
    ~RoleDetailCell() override;

    static QString followText();    // "+关注"
    static QString followedText();  // "已关注"
    static constexpr CGFloat kRowHeight = 65;
    static constexpr CGFloat kPhotoSide = 45;

    // "%@个话题" of roleCount when 1 or more, else of questionCount; "%@个粉丝"
    // of attentionCount. The number in the system red, the words light grey.
    static NSMutableAttributedString topicCountText(const RoleModel& role);
    static NSMutableAttributedString fansCountText(const RoleModel& role);

    std::shared_ptr<RoleModel> role() const { return role_; }
    void setRole(const std::shared_ptr<RoleModel>& role);
    IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& indexPath) { indexPath_ = indexPath; }
    void setAttentionBlock(CellBlock block) { attentionBlock_ = std::move(block); }
    void setTapHeaderBlock(CellBlock block) { tapHeaderBlock_ = std::move(block); }

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.lock().get(); }
    UIButton* categoryButton() const { return categoryButton_.lock().get(); }
    UILabel* questionCountLabel() const { return questionCountLabel_.lock().get(); }
    UILabel* fansCountLabel() const { return fansCountLabel_.lock().get(); }
    UIButton* attentionButton() const { return attentionButton_.lock().get(); }
    UIView* bottomLineView() const { return bottomLineView_.get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    RoleDetailCell();

private:
    void attentionButtonClick();
    void tapHeader();

    std::shared_ptr<RoleModel> role_;
    IndexPath indexPath_;
    CellBlock attentionBlock_;
    CellBlock tapHeaderBlock_;
    std::shared_ptr<UIView> bottomLineView_;
    // Outlets: the views belong to the view tree.
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> roleNameLabel_;
    std::weak_ptr<UIButton> categoryButton_;
    std::weak_ptr<UILabel> questionCountLabel_;
    std::weak_ptr<UILabel> fansCountLabel_;
    std::weak_ptr<UIButton> attentionButton_;
};
