#pragma once
#include "feed/views/RoleHeadStrip.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>

class DynamicModel;
class RoleIconView;
class UIImageView;
class UILabel;
class UITableView;

// One question of the attention feeds: for a followed user's record a line
// "<name>  发布了新问题", then the question's picture, the role asked, the
// question on two lines and, when roles answered, up to four role heads
// with the answer count. A row's layout is fixed by its first record; the
// reuse identifiers keep the four layouts apart.
class LoginDynamicCell : public UITableViewCell {
public:
    static constexpr int kRoleHeadCount = RoleHeadStrip::kHeadCount;
    static QString postedText() { return QStringLiteral("  发布了新问题"); }

    static std::shared_ptr<LoginDynamicCell> create(const QString& reuseIdentifier = QString());
    ~LoginDynamicCell() override;

    // "CellWith[No]Focus[No]HeaderIcon" by the record's focus and roles.
    static QString IdentifierWithDynamicModel(const DynamicModel& model);
    // A free row of that identifier, else a new one.
    static std::shared_ptr<LoginDynamicCell> cellWithTableView(UITableView& table, const QString& identifier);
    // The fixed height of a layout.
    static CGFloat heightFor(bool focus, bool withRoles);

    const std::shared_ptr<DynamicModel>& dynamicModel() const { return dynamicModel_; }
    void setDynamicModel(const std::shared_ptr<DynamicModel>& model);

    UIView* splitLineView() const { return splitLineView_.get(); }
    UILabel* dynamicLabel() const { return dynamicLabel_.get(); }
    UIImageView* headerIconImageView() const { return headerIconImageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* questionLabel() const { return questionLabel_.get(); }
    UIView* lineView() const { return strip_.lineView(); }
    UIView* headerContentView() const { return strip_.headerContentView(); }
    RoleIconView* roleHead(int index) const { return strip_.roleHead(index); }
    UIImageView* commentImageView() const { return strip_.commentImageView(); }
    UILabel* commentLabel() const { return strip_.commentLabel(); }

    void updateConstraints() override;
    void layoutSubviews() override;

protected:
    LoginDynamicCell(const QString& reuseIdentifier);

private:
    void buildSubviews();
    void buildConstraints(bool focus, bool withRoles);

    std::shared_ptr<DynamicModel> dynamicModel_;
    bool didSetupConstraints_ = false;
    bool hasRoleStrip_ = false;
    std::shared_ptr<UIView> splitLineView_;
    std::shared_ptr<UILabel> dynamicLabel_;
    std::shared_ptr<UIImageView> headerIconImageView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> questionLabel_;
    RoleHeadStrip strip_;
};
