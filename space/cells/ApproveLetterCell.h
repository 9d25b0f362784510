#pragma once

#include "platform/ui/UITableViewCell.h"

class ApproveLetterGroupModel;
class LinkLabel;
class UILabel;

// Link payload keys: a one-entry map whose key names the link's kind and
// whose value is the letter (std::shared_ptr<ApproveLetterModel>).
inline constexpr char ClickUserNameKey[] = "ClickUserNameKey";
inline constexpr char ClickRoleNameKey[] = "ClickRoleNameKey";

// One day's approval letters: a title line with the date and weekday, then
// a sentence per letter whose user and role names are links. Link taps go to
// the description label's delegate; the row itself opens nothing.
class ApproveLetterCell : public UITableViewCell {
public:
    static QString reuseIdentifier() { return QStringLiteral("ApproveLetterCell"); }
    static std::shared_ptr<ApproveLetterCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = QString());

    const std::shared_ptr<ApproveLetterGroupModel>& approveLetterGroupModel() const { return group_; }
    void setApproveLetterGroupModel(const std::shared_ptr<ApproveLetterGroupModel>& group);

    LinkLabel* descriptionLabel() const { return descriptionLabel_.get(); }
    UILabel* tilteLabel() const { return tilteLabel_.get(); }

    void awakeFromNib() override {}
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;

protected:
    ApproveLetterCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void layoutViews();

    std::shared_ptr<ApproveLetterGroupModel> group_;
    std::shared_ptr<LinkLabel> descriptionLabel_;
    std::shared_ptr<UILabel> tilteLabel_;
};
