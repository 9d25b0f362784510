/*
 * Declares the popup that invites the recommended users for a question that has just been posted.
 * The presenter gets an instance from create(), fills questionResult, roleName and dismissBlock,
 * and then presents it. The accessors return raw pointers into views that the controller owns, and
 * each of them returns null until the view has been built. Each of the kPlaces icon slots lines up
 * by index with one entry of kPrices.
 */
#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseViewController.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class InvitationIconView;
class QuestionSaveResult;
class UIButton;
class UILabel;

// After a question was posted: the (up to) three users the server
// recommended, at 4, 2 and 2 intimacy points, to be invited at once. A
// successful invitation shows the invited heads; closing that popup leaves
// the screen and runs dismissBlock.
class InvitationViewController : public BaseViewController, public SharedSelf<InvitationViewController> {
public:
    // The constructor is protected, so this is the only way to get an instance, and the instance
    // is always owned by a shared_ptr, as SharedSelf needs.
    static std::shared_ptr<InvitationViewController> create();

    static constexpr int kPlaces = 3;
    // One price per icon slot, in the order of icons_. Inviting all three places adds up to 4 + 2
    // + 2 = 8.
    static constexpr qint64 kPrices[kPlaces] = {4, 2, 2};
    static constexpr int kNameLength = 5;

    // QuestionViewControllerBack sets roleName from its role field. It sets dismissBlock to a
    // closure that pops the navigation stack it captured back to the root.
    std::shared_ptr<QuestionSaveResult> questionResult;
    QString roleName;
    std::function<void()> dismissBlock;

    qint64 leftTotalScore() const { return leftTotalScore_; }
    UILabel* topLabel() const { return topLabel_.get(); }
    UILabel* bottomLabel() const { return bottomLabel_.get(); }
    // The three accessors map to icons_ indices 0, 1 and 2.
    InvitationIconView* invitationOne() const { return icons_[0].get(); }
    InvitationIconView* invitationTwo() const { return icons_[1].get(); }
    InvitationIconView* invitationThree() const { return icons_[2].get(); }
    UIButton* invitationButton() const { return invitationButton_.get(); }
    UIButton* closeButton() const { return closeButton_.get(); }

    void closeAction();
    void updateScore();
    void invationButtonClick();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

protected:
    InvitationViewController();

private:
    void buildView();
    void layoutView();
    void fill();
    void showSuccess(int invited, const QStringList& heads);

    // Starts at 0, and only the read-only accessor exposes it.
    qint64 leftTotalScore_ = 0;
    std::shared_ptr<UIButton> closeButton_;
    std::shared_ptr<UIView> successPicture_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIView> roleRow_;
    std::shared_ptr<UIView> roleLine_;
    std::shared_ptr<UIView> roleHeader_;
    std::shared_ptr<UILabel> topLabel_;
    std::shared_ptr<UIView> roleBack_;
    std::shared_ptr<UIView> iconRow_;
    std::shared_ptr<InvitationIconView> icons_[kPlaces];
    std::shared_ptr<UIView> pointsRow_;
    std::shared_ptr<UIView> pointsLine_;
    std::shared_ptr<UIView> pointsBand_;
    std::shared_ptr<UILabel> bottomLabel_;
    std::shared_ptr<UIView> pointsIcon_;
    std::shared_ptr<UIButton> invitationButton_;
};
