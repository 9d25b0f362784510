#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <functional>
#include <memory>

class IntimacyGroupModel;
class Timer;
class UIButton;
class UILabel;
class UITableView;

// A role type's group heading on the intimacy page: the type's name, how
// many rows have rewards waiting of how many, the time left of the group's
// privilege, and an arrow that opens or closes the group.
class IntimacyHeaderView : public UITableViewHeaderFooterView, public SharedSelf<IntimacyHeaderView> {
public:
    using ArrowBlock = std::function<void(IntimacyHeaderView& header)>;

    static constexpr CGFloat kHeight = 40;
    static constexpr double kTurnSeconds = 0.25;

    static QString nibName();  // "IntimacyHeaderView", also its reuse identifier
    static void registerNib();
    static std::shared_ptr<IntimacyHeaderView> create();
    // A reused header, else the resource's, on white.
    static std::shared_ptr<IntimacyHeaderView> headerViewWithTableView(UITableView& tableView);
    ~IntimacyHeaderView() override;

    const std::shared_ptr<IntimacyGroupModel>& group() const { return group_; }
    void setGroup(const std::shared_ptr<IntimacyGroupModel>& group);

    ArrowBlock arrowBlock;

    UIButton* arrowButton() const { return arrowButton_.get(); }
    UILabel* typeNameLabel() const { return typeNameLabel_.get(); }
    UILabel* countLabel() const { return countLabel_.get(); }
    UIButton* countdownButton() const { return countdownButton_.get(); }
    const std::shared_ptr<Timer>& gcdTimer() const { return gcdTimer_; }

    void viewTap();
    void arrowButtonClick();
    void starCountDown();
    // One countdown step; ends the countdown once the privilege is over.
    void update();

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    IntimacyHeaderView();

private:
    bool privilegeRunning() const;
    void endCountDown();

    std::shared_ptr<IntimacyGroupModel> group_;
    std::shared_ptr<UIButton> arrowButton_;
    std::shared_ptr<UILabel> typeNameLabel_;
    std::shared_ptr<UILabel> countLabel_;
    std::shared_ptr<UIButton> countdownButton_;
    std::shared_ptr<Timer> gcdTimer_;
};
