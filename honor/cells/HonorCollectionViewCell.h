#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UIImage.h"
#include "widgets/HonorBadgeSpin.h"

#include <functional>
#include <memory>

class CADisplayLink;
class HonorModel;
class UIButton;
class UIImageView;
class UILabel;

// A tile of the honors grid: the role's round picture, its name, the
// approvals collected, a badge that gains a star point per earned task (and
// spins once all five are earned), a share button and a check mark.
class HonorCollectionViewCell : public UICollectionViewCell, public SharedSelf<HonorCollectionViewCell> {
public:
    using CellBlock = std::function<void(HonorCollectionViewCell& cell)>;

    static std::shared_ptr<HonorCollectionViewCell> create(const CGRect& frame = CGRect(0, 0, 187, 199));
    static QString nibName();  // "HonorCollectionViewCell"
    static void registerNib();
    ~HonorCollectionViewCell() override;

    static constexpr CGFloat kPictureSide = 70;
    static constexpr CGFloat kBadgeSide = 25;
    static constexpr double kSpinStepSeconds = HonorBadgeSpin::kStepSeconds;
    static constexpr double kSpinStepRadians = HonorBadgeSpin::kStepRadians;

    // The badge of a record: composed → "honour_large"; otherwise the bare
    // badge with one piece per earned task. `spins` tells whether all five
    // are earned on a badge not yet composed.
    static UIImage badgeImageForHonor(const HonorModel& honor, bool* spins = nullptr);
    // "集赞" + n + "个", the number red.
    static QString approvalsText(qint64 praiseNum);

    std::shared_ptr<HonorModel> honor() const { return honor_; }
    void setHonor(const std::shared_ptr<HonorModel>& honor);

    UIImageView* headerImageView() const { return headerImageView_.get(); }
    UILabel* honorNameLabel() const { return honorNameLabel_.lock().get(); }
    UILabel* subTextLable() const { return subTextLable_.get(); }
    UIImageView* honorImageView() const { return honorImageView_.get(); }
    UIButton* checkButton() const { return checkButton_.lock().get(); }
    UIButton* shareButton() const { return shareButton_.lock().get(); }
    void setHeaderTapBlock(CellBlock block) { headerTapBlock_ = std::move(block); }
    void setShareBlock(CellBlock block) { shareBlock_ = std::move(block); }
    std::shared_ptr<CADisplayLink> link() const { return spin_.link(); }
    // Made once per cell, then reused for every record.
    const UIImage& placeholderImage();

    bool drawTop() const { return drawTop_; }
    bool drawLeft() const { return drawLeft_; }
    bool drawBottom() const { return drawBottom_; }
    bool drawRight() const { return drawRight_; }
    void drawLineTop(bool top, bool left, bool bottom, bool right);

    void startRotating();
    void stopRotating();
    void update();
    void headerTap();
    void shareClick();

    // The look of a selected tile comes from the record, not from here.
    void setSelected(bool selected) override;
    void awakeFromNib() override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;
    // A tile off screen stops spinning; its next bind starts it again.
    void didMoveToWindow() override;

protected:
    explicit HonorCollectionViewCell(const CGRect& frame);

private:
    std::shared_ptr<HonorModel> honor_;
    std::shared_ptr<UIImageView> headerImageView_;
    std::weak_ptr<UILabel> honorNameLabel_;
    std::shared_ptr<UILabel> subTextLable_;
    std::shared_ptr<UIImageView> honorImageView_;
    std::weak_ptr<UIButton> checkButton_;
    std::weak_ptr<UIButton> shareButton_;
    CellBlock headerTapBlock_;
    CellBlock shareBlock_;
    HonorBadgeSpin spin_;
    UIImage placeholderImage_;
    bool hasPlaceholder_ = false;
    bool drawTop_ = false;
    bool drawLeft_ = false;
    bool drawBottom_ = false;
    bool drawRight_ = false;
};
