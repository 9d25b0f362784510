#pragma once
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <vector>

class UIImageView;

// The hint laid over the review screen until the user swipes left: the hint
// picture and a looping six-frame animation of a swiping finger.
class AuditTipView : public UIView {
public:
    static constexpr double kAnimationSeconds = 0.7;

    static std::shared_ptr<AuditTipView> create();
    ~AuditTipView() override;

    static QString nibName() { return QStringLiteral("AuditTipView"); }
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // The last top-level view of the resource; made in code, awake, when the
    // resource is missing.
    static std::shared_ptr<AuditTipView> auditTipView();
    static QStringList animationImageNames();

    UIImageView* tipImageView() const { return tipImageView_.get(); }
    UIImageView* animationView() const { return animationView_.get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    AuditTipView();

private:
    void build();

    std::shared_ptr<UIImageView> tipImageView_;
    std::shared_ptr<UIImageView> animationView_;
};
