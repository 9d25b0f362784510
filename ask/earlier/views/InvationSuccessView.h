#pragma once
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

class UIImageView;
class UILabel;

// The popup after an invitation went out: the invited users' heads in one
// centred row over a ribbon with the message.
class InvationSuccessView : public UIView {
public:
    static constexpr int kMaxHeads = 3;
    static constexpr CGFloat kHeadSide = 60;
    static constexpr CGFloat kHeadGap = 20;
    static constexpr CGFloat kPanelHeight = 70;

    static std::shared_ptr<InvationSuccessView> create(const CGRect& frame);
    // As made from a stored layout; built the same way.
    static std::shared_ptr<InvationSuccessView> createWithCoder();

    const QString& tipMessage() const { return tipMessage_; }
    void setTipMessage(const QString& message);
    const QStringList& imageUrls() const { return imageUrls_; }
    // The first three fill the heads in order; the others are not shown.
    void setImageUrls(const QStringList& urls);

    UIView* containerView() const { return containerView_.get(); }
    UIView* innerContainerView() const { return innerContainerView_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    UIImageView* headerOneView() const { return heads_[0].get(); }
    UIImageView* headerTwoView() const { return heads_[1].get(); }
    UIImageView* headerThreeView() const { return heads_[2].get(); }
    // Heads that show a user.
    int shownHeads() const { return shownHeads_; }

    void layoutSubviews() override;

protected:
    explicit InvationSuccessView(const CGRect& frame);

private:
    void loadView();

    QString tipMessage_;
    QStringList imageUrls_;
    int shownHeads_ = 0;
    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIView> innerContainerView_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<UIImageView> ribbon_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UIImageView> heads_[kMaxHeads];
};
