#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UILabel;

// One podium column: a coloured bar with the round head standing out above
// it, the name under the head and the praise count at the foot.
class RankView : public UIView {
public:
    static std::shared_ptr<RankView> create(const CGRect& frame);
    ~RankView() override;

    std::function<void()> headerClick;

    QString headerUrl() const { return headerUrl_; }
    void setHeaderUrl(const QString& url);
    CGFloat barViewHeight() const;
    // Keeps the bar's bottom on the view's bottom.
    void setBarViewHeight(CGFloat height);
    void setBarViewbackgroundColor(const UIColor& colour);
    // The name under the head, in the name label.
    void setName(const QString& name);

    UIView* barView() const { return barView_.get(); }
    UIButton* headerButton() const { return headerButton_.get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.get(); }
    UILabel* xiliNumberLabel() const { return xiliNumberLabel_.get(); }
    UILabel* praiseTitleLabel() const { return praiseTitleLabel_.get(); }  // "赞"

    // The head takes touches also where it stands out above the bar.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

protected:
    explicit RankView(const CGRect& frame);

private:
    void initWithFrame();
    // The name's place under the head, which moves with the bar.
    void placeName();
    void headerButtonClick();

    QString headerUrl_;
    std::shared_ptr<UIView> barView_;
    std::shared_ptr<UIButton> headerButton_;
    std::shared_ptr<UILabel> roleNameLabel_;
    std::shared_ptr<UILabel> xiliNumberLabel_;
    std::shared_ptr<UILabel> praiseTitleLabel_;
};
