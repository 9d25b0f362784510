#pragma once
#include "platform/ui/UICollectionReusableView.h"

#include <functional>
#include <memory>

class AnswerModel;
class UIButton;
class UIImage;
class VirtualRoleInfoModel;

// The end of a role's page: the description and questions rows, and the
// user's three achievements with the role (badge, endorsement, red name),
// each explaining itself when tapped. Claims nothing.
class VirtualRoleInfoFooterView : public UICollectionReusableView {
public:
    static std::shared_ptr<VirtualRoleInfoFooterView> create();
    static QString nibName();  // "VirtualRoleInfoFooterView"
    static void registerNib();
    ~VirtualRoleInfoFooterView() override;

    static constexpr CGFloat kHeight = 240;
    static constexpr CGFloat kButtonSide = 60;
    static constexpr CGFloat kHonorImageSide = 32;
    static constexpr CGFloat kLevelImageSide = 40;
    static constexpr float kToastTime = 1.0f;
    static constexpr float kMessageTime = 2.0f;

    // An achievement picture as its button shows it: `side` points square.
    static UIImage achievementImage(const QString& name, CGFloat side);

    std::function<void()> descriptionHandler;
    std::function<void()> questionHandler;

    const std::shared_ptr<VirtualRoleInfoModel>& virtualRoleInfo() const { return virtualRoleInfo_; }
    // Every picture starts from its unachieved state, so nothing of an
    // earlier record stays.
    void setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info);

    void descriptionButtonClick();
    void questionButtonClick();
    void honorButtonClick();
    void levelButtonClick();
    void redNameButtonClick();

    void alertGuideViewWithAnswer(const AnswerModel& answer);
    static void showMessageWithHeaderStr(const QString& header, const QString& attchmentImageName,
                                         const QString& tail);

    UIView* sepView() const { return sepView_.lock().get(); }
    UIButton* descriptionButton() const { return descriptionButton_.lock().get(); }
    UIButton* questionButton() const { return questionButton_.lock().get(); }
    UIButton* honorButton() const { return honorButton_.lock().get(); }
    UIButton* levelButton() const { return levelButton_.lock().get(); }
    UIButton* redNameButton() const { return redNameButton_.lock().get(); }
    // The names under the three achievement buttons, in their order.
    static const QString& achievementTitle(int index);

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    VirtualRoleInfoFooterView();

private:
    void setAchievement(UIButton* button, const QString& name);

    std::shared_ptr<VirtualRoleInfoModel> virtualRoleInfo_;
    std::weak_ptr<UIView> sepView_;
    std::weak_ptr<UIButton> descriptionButton_;
    std::weak_ptr<UIButton> questionButton_;
    std::weak_ptr<UIButton> honorButton_;
    std::weak_ptr<UIButton> levelButton_;
    std::weak_ptr<UIButton> redNameButton_;
    std::weak_ptr<UIView> achievementLabels_[3];
};
