#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class QuestionModel;
class UIButton;
class UIImageView;
class UILabel;

// Helps the user invite the real person behind a role to answer on Weibo:
// the question as a greeting over its picture, the answer count, a button
// that copies the invitation and one that opens Weibo. It sends nothing and
// never closes itself; the sheet that shows it does.
class InviteRoleAnswerView : public UIView {
public:
    // The panel's size, made to fit a 320-wide screen with 20-pt margins.
    static constexpr CGFloat panelWidth = 280;
    static constexpr CGFloat panelHeight = 380;
    static constexpr CGFloat pictureHeight = 180;

    // A new panel, the last top-level view of the "InviteRoleAnswerView"
    // resource (registered on first use when nobody registered it).
    static std::shared_ptr<InviteRoleAnswerView> inviteRoleAnswerView();
    static QString nibName() { return QStringLiteral("InviteRoleAnswerView"); }
    static void registerNib();
    ~InviteRoleAnswerView() override;

    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    void setQuestion(const std::shared_ptr<QuestionModel>& question);

    std::shared_ptr<UIImageView> backgroundImageView() const { return backgroundImageView_.lock(); }
    std::shared_ptr<UIImageView> blurBackgroundImageView() const { return blurBackgroundImageView_.lock(); }
    std::shared_ptr<UILabel> contentLabel() const { return contentLabel_.lock(); }
    std::shared_ptr<UILabel> tipLabel() const { return tipLabel_.lock(); }
    std::shared_ptr<UILabel> bottomTipLabel() const { return bottomTipLabel_.lock(); }
    std::shared_ptr<UIButton> copButton() const { return copButton_.lock(); }
    std::shared_ptr<UIButton> weiboButton() const { return weiboButton_.lock(); }

    void copButtonClik();
    void weiboButtonClick();

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    explicit InviteRoleAnswerView(const CGRect& frame);

private:
    // The resource's layout: picture, band, greeting, heading, count line, buttons.
    static std::vector<std::shared_ptr<UIView>> buildFromResource();

    std::shared_ptr<QuestionModel> question_;
    std::weak_ptr<UIImageView> backgroundImageView_;
    std::weak_ptr<UIImageView> blurBackgroundImageView_;
    std::weak_ptr<UILabel> contentLabel_;
    std::weak_ptr<UILabel> tipLabel_;
    std::weak_ptr<UILabel> bottomTipLabel_;
    std::weak_ptr<UIButton> copButton_;
    std::weak_ptr<UIButton> weiboButton_;
};
