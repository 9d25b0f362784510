#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;

// A full-screen sign-in panel: a light cover, a card with a reward picture
// and the role's round picture, and at the foot of the screen the strip
// "已和 n 明星聚众啪啪啪" once a count is set. A tap on the cover closes it.
// Nothing opens it yet.
class SignInView : public UIView {
public:
    // The panel over `frame`; the card and strip follow the main screen.
    static std::shared_ptr<SignInView> create(const CGRect& frame);
    static std::shared_ptr<SignInView> create();  // over the main screen
    ~SignInView() override;

    static constexpr CGFloat kIconSide = 60;

    qint64 papaNumber() const { return papaNumber_; }
    // Shows the count and one of the two reward pictures, picked at random.
    void setPapaNumber(qint64 number);
    QString roleIconUrl() const { return roleIconUrl_; }
    void setRoleIconUrl(const QString& url);
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    void coverTap();

    // Made on first use.
    std::shared_ptr<UIView> coverView();
    UIButton* roleIconView() const { return roleIconView_.get(); }
    UIButton* collectButton() const { return collectButton_.get(); }
    UIImageView* backgroundImageView() const { return backgroundImageView_.get(); }
    UIImageView* topImageView() const { return topImageView_.get(); }
    UIView* bottomView() const { return bottomView_.get(); }
    UILabel* numberLabel() const { return numberLabel_.get(); }

protected:
    explicit SignInView(const CGRect& frame);

private:
    void initWithFrame();

    qint64 papaNumber_ = 0;
    QString roleIconUrl_;
    std::function<void()> dismissBlock_;
    std::shared_ptr<UIView> coverView_;
    std::shared_ptr<UIImageView> backgroundImageView_;
    std::shared_ptr<UIImageView> topImageView_;
    std::shared_ptr<UIButton> roleIconView_;
    std::shared_ptr<UIButton> collectButton_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<UILabel> numberLabel_;
};
