#pragma once
#include "platform/foundation/Lifetime.h"
#include "shell/contracts/HonorCard.h"

#include <vector>

class CADisplayLink;
class Notification;
class HonorStarView;
class ShareBonusCaptureView;
class ShareBonusSheet;
class UIViewController;
class UIButton;
class UIImageView;
class UILabel;

// The honor card of one role: head picture, name, the week's badge line,
// five task stars and the follow and share task buttons. It appears over a
// dim cover, scaling up from almost nothing, and closes on a tap on the
// cover. Every live card refills itself from kPostHonorDataNotification.
class HonorView : public HonorCard {
public:
    static std::shared_ptr<HonorView> create();
    // A new card from the view resource "HonerView".
    static std::shared_ptr<HonorView> honorView();
    ~HonorView() override;

    static constexpr CGFloat kWidth = 290;
    static constexpr CGFloat kHeight = 400;
    static constexpr double kStarSpinRadians = 0.17453292519943295;  // π/18 a frame while composing
    static constexpr double kGrowDuration = 0.5;
    static constexpr double kSettleDuration = 0.2;
    static constexpr double kPulseDuration = 0.5;
    static constexpr double kHideDuration = 0.5;
    static constexpr int kStarCount = 5;

    void setHonorModel(const std::shared_ptr<HonorModel>& model) override;
    std::shared_ptr<HonorModel> honorModel() const override { return model_; }
    void showInview(const std::shared_ptr<UIView>& host, Block completion) override;
    void selectStartType(quint64 type) override;
    // Scales the card away, removes it and its cover, then runs dimissBlock.
    void hide();
    // A tap on the dim cover behind the card: closes it.
    void coverViewTap();
    // kPostHonorDataNotification: refills the card from the posted record; a
    // post without one leaves it as it is.
    void updateHonorData(const Notification& notification);

    // Run by the follow and share task buttons.
    Block attentionBlock() const override { return attentionBlock_; }
    void setAttentionBlock(Block block) override { attentionBlock_ = std::move(block); }
    Block shareBlock() const override { return shareBlock_; }
    void setShareBlock(Block block) override { shareBlock_ = std::move(block); }
    // Run by a tap on the composed badge.
    Block shareHonorBlock() const { return shareHonorBlock_; }
    void setShareHonorBlock(Block block) { shareHonorBlock_ = std::move(block); }
    // Run after a successful composition, before the card turns to its composed look.
    Block composeBlock() const { return composeBlock_; }
    void setComposeBlock(Block block) { composeBlock_ = std::move(block); }

    // Composing, only with all five stars lit: the stars turn while the
    // server is asked; on success the card shows the composed badge.
    void composeAction();
    void composeSuccess();
    // At the end of the show: a pulse for every task done (not for one only claimable).
    void beginStartsAnimation();
    // "?": the badge guide titled with the card's whole name.
    void promptAction();
    void alertGuide();
    // The follow task: the owner's block, nothing more.
    void attentionAction();
    void shareHonorAction();
    void startRotating();
    void stopRotating();
    // One frame of the composing spin: each star turns a further π/18.
    void update();
    // Shrinks the views to a fifth over 0.5 s, and grows them back over 0.5 s when `keepForwards`.
    static void scaleWithStartViews(const std::vector<std::shared_ptr<UIView>>& views, bool keepForwards);
    // Turns the views a further π/18 from where they are over 0.5 s, and
    // back to upright over 0.5 s when `keepForwards`.
    static void rotationWithStartViews(const std::vector<std::shared_ptr<UIView>>& views, bool keepForwards);

    // The red-packet share of a composed badge: a fresh picture of the packet
    // for every tap, posted to one platform; a post that went out is credited
    // by the server, then the card closes.
    void shareButtonButtonClick();
    void shareToPlatformType(const QString& platform);
    // "去分享": the caller's shareBlock, else the questions about the role,
    // to answer one and share it.
    void shareAction();
    // The first view controller up the superview chain, or null.
    std::shared_ptr<UIViewController> viewController() const;

    // Parts, for the owning screen and tests.
    UILabel* roleNameLabel() const { return nameLabel_.get(); }
    UILabel* depictLabel() const { return depictLabel_.get(); }
    UILabel* bottomLabel() const { return bottomLabel_.get(); }
    // The strip behind the task line while the badge is still to compose.
    UIImageView* bottomTipView() const { return bottomTipView_.get(); }
    HonorStarView* star(int index) const;
    // The stars by task, left to right.
    HonorStarView* cosStart() const { return star(0); }
    HonorStarView* attentionStart() const { return star(1); }
    HonorStarView* shareStart() const { return star(2); }
    HonorStarView* agreeStart() const { return star(3); }
    HonorStarView* signInStart() const { return star(4); }
    UIButton* attentionButton() const { return attentionButton_.get(); }
    UIButton* shareButton() const { return shareButton_.get(); }
    UIView* coverView() const { return cover_.get(); }
    UIView* startContainerView() const { return startContainerView_.get(); }
    UIButton* composeButton() const { return composeButton_.get(); }
    UIImageView* honerImageView() const { return honerImageView_.get(); }
    UIImageView* honorBackroundImageView() const { return honorBackroundImageView_.get(); }
    UILabel* composeLabel() const { return composeLabel_.get(); }
    std::shared_ptr<CADisplayLink> link() const { return link_; }
    UIButton* bottomShareButton() const { return bottomShareButton_.get(); }
    UIButton* promptButton() const { return promptButton_.get(); }
    ShareBonusCaptureView* captureView() const { return captureView_.get(); }
    // The red-packet platform panel, made on the first "点击分享".
    UIView* shareView() const { return shareView_.get(); }

protected:
    HonorView();

private:
    // Claims the share's reward; the reply lands even when the card has gone.
    void creditShare();
    void build();
    void lightStar(int index, bool pulse);

    std::shared_ptr<HonorModel> model_;
    std::shared_ptr<UIImageView> headerImageView_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UILabel> depictLabel_;
    std::shared_ptr<UILabel> bottomLabel_;
    std::shared_ptr<UIImageView> bottomTipView_;
    std::vector<std::shared_ptr<HonorStarView>> stars_;
    std::shared_ptr<UIButton> attentionButton_;
    std::shared_ptr<UIButton> shareButton_;
    std::shared_ptr<UIView> cover_;
    std::shared_ptr<UIView> startContainerView_;
    std::shared_ptr<UIButton> composeButton_;
    std::shared_ptr<UIImageView> honorBackroundImageView_;
    std::shared_ptr<UIImageView> honerImageView_;
    std::shared_ptr<UILabel> composeLabel_;
    std::shared_ptr<CADisplayLink> link_;
    std::shared_ptr<UIButton> bottomShareButton_;
    std::shared_ptr<UIButton> promptButton_;
    std::shared_ptr<ShareBonusCaptureView> captureView_;
    std::shared_ptr<UIView> shareView_;
    ShareBonusSheet* shareSheet_ = nullptr;
    Block attentionBlock_;
    Block shareBlock_;
    Block composeBlock_;
    Block shareHonorBlock_;
    bool hiding_ = false;
    Lifetime lifetime_;
};
