#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class ImageButton;
class IntimacyModel;
class Timer;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;

// One role's row on the intimacy page: the role's round head, its name, the
// relation name ("+关系" until claimed), the points, and a panel of three
// rewards (junior and senior endorsement, red name). Claimable rewards pulse;
// a tap on one opens its confirmation card. The row sends nothing itself: a
// confirmed choice goes to its block.
class IntimacyTableViewCell : public UITableViewCell, public SharedSelf<IntimacyTableViewCell> {
public:
    using Block = std::function<void()>;
    using RelationBlock = std::function<void(const QString& relation)>;

    enum class RewardState { claimed, claimable, outOfReach };

    // Points that unlock the relation, junior, senior and red-name rewards.
    static constexpr qint64 kRelationPoints = 20;
    static constexpr qint64 kJuniorPoints = 200;
    static constexpr qint64 kSeniorPoints = 400;
    static constexpr qint64 kRedNamePoints = 1000;
    static constexpr CGFloat kRowHeight = 136;
    static constexpr CGFloat kPanelHeight = 70;
    static constexpr double kPulseSeconds = 0.5;

    static QString reuseIdentifierName();  // "IntimacyTableViewCellID"
    static std::shared_ptr<IntimacyTableViewCell> create();
    // A reused row or a new one; either way its pulse is stopped.
    static std::shared_ptr<IntimacyTableViewCell> cellWithTableView(UITableView& tableView);
    static RewardState rewardState(bool claimed, qint64 points, qint64 threshold);
    ~IntimacyTableViewCell() override;

    const std::shared_ptr<IntimacyModel>& intimacy() const { return intimacy_; }
    void setIntimacy(const std::shared_ptr<IntimacyModel>& intimacy);

    Block headerBlock;
    RelationBlock relationBlock;
    Block chuJiBlock;
    Block gaoJiBlock;
    Block redNameBlock;

    UIImageView* headerView() const { return headerView_.get(); }
    UIImageView* gradeImageView() const { return gradeImageView_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    UILabel* relationLabel() const { return relationLabel_.get(); }
    UIButton* relationButton() const { return relationButton_.get(); }
    UILabel* numberLabel() const { return numberLabel_.get(); }
    UIImageView* iconView() const { return iconView_.get(); }
    UIView* bottomContentView() const { return bottomContentView_.get(); }
    ImageButton* chuJiView() const { return chuJiView_.get(); }
    ImageButton* gaoJiView() const { return gaoJiView_.get(); }
    ImageButton* redNameView() const { return redNameView_.get(); }
    UIView* bottomLineView() const { return bottomLineView_.get(); }
    const std::shared_ptr<Timer>& gcdTimer() const { return gcdTimer_; }
    bool didSetupConstraints() const { return didSetupConstraints_; }

    void startAnimations();
    void stop();
    // One pulse: claimable parts fade out over half a second, then all return.
    void update();

    void headerViewTap();
    void relationClick();
    void chuJiClick();
    void gaoJiClick();
    void redNameClick();

    void layoutSubviews() override;

protected:
    IntimacyTableViewCell();

private:
    void build();
    // Back to fully shown: the end of every pulse and of the pulsing.
    void showPulsingParts();
    void rewardClick(ImageButton& button, qint64 threshold, Block IntimacyTableViewCell::*block);
    void openRelationCard();
    void openLevelCard(qint64 threshold, Block IntimacyTableViewCell::*block);

    std::shared_ptr<IntimacyModel> intimacy_;
    std::shared_ptr<UIImageView> headerView_;
    std::shared_ptr<UIImageView> gradeImageView_;
    std::shared_ptr<UILabel> roleNameLabel_;
    std::shared_ptr<UILabel> relationLabel_;
    std::shared_ptr<UIButton> relationButton_;
    std::shared_ptr<UILabel> numberLabel_;
    std::shared_ptr<UIImageView> iconView_;
    std::shared_ptr<UIView> bottomContentView_;
    std::shared_ptr<ImageButton> chuJiView_;
    std::shared_ptr<ImageButton> gaoJiView_;
    std::shared_ptr<ImageButton> redNameView_;
    std::shared_ptr<UIView> bottomLineView_;
    std::shared_ptr<Timer> gcdTimer_;
    quint64 pulseGeneration_ = 0;
    bool didSetupConstraints_ = false;
};
