#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;
class UITextField;

// A card for claiming one intimacy reward of a role: the reward's pictures,
// the role's picture and "领取", optionally a choice of relation name and,
// after a claim, the auditor notice. It covers the frame it is given and has
// no show operation: the opener adds it to a view. It sends nothing itself;
// the choice goes to collectBlock.
class IntimacyView : public UIView, public SharedSelf<IntimacyView> {
public:
    // The card is placed from the main screen's width, the backdrop takes
    // `frame` (the whole screen is expected).
    static std::shared_ptr<IntimacyView> create(const CGRect& frame);
    // Over the main screen's bounds.
    static std::shared_ptr<IntimacyView> create();
    ~IntimacyView() override;

    static constexpr int kCustomTag = 3000;
    static constexpr CGFloat kIconSide = 60;

    QString roleImageUrl() const { return roleImageUrl_; }
    void setRoleImageUrl(const QString& url);
    QString levelBackgroundImage() const { return levelBackgroundImage_; }
    void setLevelBackgroundImage(const QString& name);
    QString levelImage() const { return levelImage_; }
    void setLevelImage(const QString& name);
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    // The chosen relation name, untouched; null when none was chosen.
    void setCollectBlock(std::function<void(const QString&)> block) { collectBlock_ = std::move(block); }
    void setTipHandler(std::function<void()> block) { tipHandler_ = std::move(block); }

    // Shows the relation choice and hides the badge.
    void displayRelation();
    // Removes "领取" for good and shows the auditor notice for `name`.
    void displayAuditorTipWithName(const QString& name);

    void coverTap();
    void collectButtonClick();
    void relButtonClick(UIButton& button);
    void tipButtonClick();
    // A touch on the card lowers the keyboard.
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

    // The backdrop, made on first use.
    std::shared_ptr<UIView> coverView();
    UIView* cardView() const { return card_.get(); }
    UIImageView* backgroundImageView() const { return backgroundImageView_.get(); }
    UIImageView* levelBackgroundImageView() const { return levelBackgroundImageView_.get(); }
    UIImageView* levelImageView() const { return levelImageView_.get(); }
    UIButton* roleIconView() const { return roleIconView_.get(); }
    UIButton* collectButton() const { return collectButton_.get(); }
    UIView* relationContainerView() const { return relationContainerView_.get(); }
    UITextField* textFiled() const { return textFiled_.get(); }
    UIButton* selectedButton() const { return selectedButton_.get(); }
    UILabel* customLabel() const { return customLabel_.get(); }
    // The three ready names, then the own-name button.
    const std::vector<std::shared_ptr<UIButton>>& relationButtons() const { return relationButtons_; }
    // The auditor notice's link; null before displayAuditorTipWithName.
    UIButton* tipButton() const { return tipButton_.get(); }
    UILabel* auditorNameLabel() const { return auditorNameLabel_.get(); }

protected:
    explicit IntimacyView(const CGRect& frame);

private:
    void initWithFrame();
    void buildRelationChoice();
    UIImage circledRolePicture(const UIImage& picture) const;

    QString roleImageUrl_;
    QString levelBackgroundImage_;
    QString levelImage_;
    std::function<void()> dismissBlock_;
    std::function<void(const QString&)> collectBlock_;
    std::function<void()> tipHandler_;
    std::shared_ptr<UIView> coverView_;
    std::shared_ptr<UIView> card_;
    std::shared_ptr<UIImageView> backgroundImageView_;
    std::shared_ptr<UIImageView> levelBackgroundImageView_;
    std::shared_ptr<UIImageView> levelImageView_;
    std::shared_ptr<UIButton> roleIconView_;
    std::shared_ptr<UIButton> collectButton_;
    std::shared_ptr<UIView> relationContainerView_;
    std::shared_ptr<UITextField> textFiled_;
    std::shared_ptr<UIButton> selectedButton_;
    std::shared_ptr<UILabel> customLabel_;
    std::vector<std::shared_ptr<UIButton>> relationButtons_;
    std::vector<std::shared_ptr<UIView>> auditorViews_;
    std::shared_ptr<UIButton> tipButton_;
    std::shared_ptr<UILabel> auditorNameLabel_;
};
