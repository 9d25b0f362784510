/*
 * Builds a fixed-layout sign-in prompt: a tip line centred across the full width and a square
 * login button 10 points below it, whose tap runs the host's loginBlock. Views are made only
 * through create, which constructs and then builds, because build calls shared_from_this to
 * register the button's target.
 */
#include "question/views/LoginView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kLoginViewButtonSide = 60;
}

std::shared_ptr<LoginView> LoginView::create(const CGRect& frame) {
    std::shared_ptr<LoginView> view(new LoginView(frame));
    // Runs only once the shared_ptr owns the view, since shared_from_this inside build needs an
    // owner.
    view->build();
    return view;
}

LoginView::LoginView(const CGRect& frame) : UIView(frame) {}
LoginView::~LoginView() = default;

void LoginView::build() {
    const CGFloat w = bounds().size.width;
    tipLabel_ = UILabel::create(CGRect(0, 0, w, 20));
    tipLabel_->setTextAlignment(NSTextAlignment::center);
    textstyle::lightFootnote().apply(*tipLabel_);
    tipLabel_->setText(QStringLiteral("登录后可使用自定义角色"));
    addSubview(tipLabel_);

    // On a 320-wide view the button's x is (320 - 60) / 2 = 130, and its y is the label's bottom
    // 20 plus 10 = 30.
    loginButton_ = UIButton::create(CGRect((w - kLoginViewButtonSide) / 2, tipLabel_->frame().maxY() + 10,
                                           kLoginViewButtonSide, kLoginViewButtonSide));
    loginButton_->setBackgroundImage(
        PictureOrPlaceholder::named(QStringLiteral("please_login"),
                                    CGSize(kLoginViewButtonSide, kLoginViewButtonSide)),
        UIControlState::normal);
    loginButton_->setAdjustsImageWhenHighlighted(false);
    auto self = std::static_pointer_cast<LoginView>(shared_from_this());
    loginButton_->addTarget(self, &LoginView::loginButtonClick, UIControlEvent::touchUpInside);
    addSubview(loginButton_);
}

void LoginView::loginButtonClick() {
    // Holds the view while the block runs, and the block is copied so one that clears loginBlock
    // keeps running.
    auto keep = shared_from_this();
    if (loginBlock) {
        auto block = loginBlock;
        block();
    }
}
