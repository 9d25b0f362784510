#pragma once
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <functional>
#include <memory>

class UILabel;
class UITableView;

// The heading of a block in another user's space: the block's title on the
// left, "更多..." on the right; a tap anywhere runs the owner's handler. A
// reused header keeps its title until the owner sets one.
class UserInfoSectionHeaderView : public UITableViewHeaderFooterView {
public:
    static QString reuseIdentifierText() { return QStringLiteral("UserInfoHeaderView"); }
    static QString moreText() { return QStringLiteral("更多..."); }

    static std::shared_ptr<UserInfoSectionHeaderView> initWithReuseIdentifier(const QString& reuseIdentifier);
    // A reused header of the table, else a new one.
    static std::shared_ptr<UserInfoSectionHeaderView> HeaderWithTableView(UITableView& tableView);

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* rightLabel() const { return rightLabel_.get(); }

    std::function<void()> tapHandler;

    void viewTap();

protected:
    explicit UserInfoSectionHeaderView(const QString& reuseIdentifier);

private:
    void layoutUI();

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> rightLabel_;
};
