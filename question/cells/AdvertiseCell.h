#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class AdvertiseModel;
class UIImageView;
class UILabel;
class UITableView;

// An advertisement under a question's answers: a picture, a title and a
// description on a white card inset from the table's sides. Every tap on the
// row is reported; whether a link opens is the host's decision.
class AdvertiseCell : public UITableViewCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("AdvertiseCellID"); }
    static std::shared_ptr<AdvertiseCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = AdvertiseCell::reuseIdentifier());
    static std::shared_ptr<AdvertiseCell> cellWithTableView(UITableView& tableView);
    ~AdvertiseCell() override;

    const std::shared_ptr<AdvertiseModel>& advertiseModel() const { return advertiseModel_; }
    void setAdvertiseModel(const std::shared_ptr<AdvertiseModel>& model);

    std::function<void(AdvertiseCell& cell)> advertiseTapBlock;

    bool didSetupConstraints() const { return didSetupConstraints_; }
    std::shared_ptr<UIImageView> leftImageView() const { return leftImageView_.lock(); }
    std::shared_ptr<UILabel> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<UILabel> detailLabel() const { return detailLabel_.lock(); }

    // The content's smallest fitting height at a table width + 1, as hosts
    // size the row.
    CGFloat fittingHeightAtWidth(CGFloat width);

    void updateConstraints() override;
    void advertiseTap();

protected:
    AdvertiseCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void initView();

    std::shared_ptr<AdvertiseModel> advertiseModel_;
    // The content view holds them.
    std::weak_ptr<UIImageView> leftImageView_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UILabel> detailLabel_;
    bool didSetupConstraints_ = false;
};
