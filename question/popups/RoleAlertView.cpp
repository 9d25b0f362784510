/*
 * A role-name prompt that either loads from the "RoleAlertView" resource or is built in code by
 * create. Its subviews are owned by the view itself and reached through weak fields. showInView
 * adds a dimming cover and then the alert on top of it. Each of the three ways out (tapping the
 * cover, cancel, or confirm with a non-empty field) runs its block first, then removes both views.
 * Confirm with an empty field only shows a toast, and the alert stays up.
 */
#include "question/popups/RoleAlertView.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"

namespace {
// Margin shared by the field and both buttons, and also the gap between the two buttons.
constexpr CGFloat kRoleAlertInset = 20;
constexpr CGFloat kRoleAlertButtonHeight = 40;
}  // namespace

std::shared_ptr<RoleAlertView> RoleAlertView::create() {
    auto view = std::shared_ptr<RoleAlertView>(new RoleAlertView());
    view->setFrame(CGRect(0, 0, kWidth, kHeight));
    view->layer()->setCornerRadius(8);
    auto icon = UIImageView::createWithImage(
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(kIconSide, kIconSide)));
    // Centres the icon horizontally: (260 − 60) / 2 puts it at x = 100, 15 points from the top.
    icon->setFrame(CGRect((kWidth - kIconSide) / 2, 15, kIconSide, kIconSide));
    auto field = UITextField::create(CGRect(kRoleAlertInset, 90, kWidth - 2 * kRoleAlertInset, 36));
    field->setPlaceholder(QStringLiteral("请输入角色名"));
    field->setFont(textfont::callout());
    field->layer()->setBorderWidth(0.5);
    field->layer()->setBorderColor(palette::outline());
    field->layer()->setCornerRadius(4);
    // Keeps the text off the border.
    field->setLeftView(UIView::create(CGRect(0, 0, 8, 36)));
    field->setLeftViewMode(UITextFieldViewMode::always);
    // Two buttons fill the width with three insets around them: (260 − 60) / 2 = 100 each, at x =
    // 20 and x = 140, with tops at 200 − 15 − 40 = 145.
    const CGFloat buttonWidth = (kWidth - 3 * kRoleAlertInset) / 2;
    const CGFloat buttonY = kHeight - 15 - kRoleAlertButtonHeight;
    auto cancel = UIButton::create(CGRect(kRoleAlertInset, buttonY, buttonWidth, kRoleAlertButtonHeight));
    cancel->setTitle(QStringLiteral("取消"), UIControlState::normal);
    cancel->setTitleColor(palette::mutedText(), UIControlState::normal);
    auto confirm = UIButton::create(
        CGRect(2 * kRoleAlertInset + buttonWidth, buttonY, buttonWidth, kRoleAlertButtonHeight));
    confirm->setTitle(QStringLiteral("确定"), UIControlState::normal);
    confirm->setTitleColor(palette::accent(), UIControlState::normal);
    // The view keeps the subviews alive; the fields below store only weak references to them.
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{icon, field, cancel, confirm})
        view->addSubview(v);
    cancel->addTarget(view, &RoleAlertView::cancelClick, UIControlEvents(UIControlEvent::touchUpInside));
    confirm->addTarget(view, &RoleAlertView::confirmClick, UIControlEvents(UIControlEvent::touchUpInside));
    view->roleIcon_ = icon;
    view->contenTextFiled_ = field;
    view->cancelButton_ = cancel;
    view->confirmButton_ = confirm;
    return view;
}

RoleAlertView::RoleAlertView() = default;
RoleAlertView::~RoleAlertView() = default;

void RoleAlertView::registerTypes() {
    nib_row::registerCreated<RoleAlertView>(nibName());
    // UIView is registered only when no one has done so already, so a repeat call does not
    // register it twice.
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    registerType<RoleAlertView, UIView>("RoleAlertView", "UIView");
}

std::shared_ptr<RoleAlertView> RoleAlertView::roleAlertView() {
    // Falls back to create as the maker.
    auto view = nib_row::loadOrMake<RoleAlertView>(nibName(), [] { return create(); });
    return view;
}

void RoleAlertView::awakeFromNib() {
    UIView::awakeFromNib();
    if (auto icon = roleIcon_.lock()) {
        icon->setBackgroundColor(palette::background());
        // A radius of 30, half the 60-point icon side, turns the icon into a circle.
        icon->layer()->setCornerRadius(30);
        icon->setClipsToBounds(true);
    }
    for (const auto& weakButton : {cancelButton_, confirmButton_})
        if (auto button = weakButton.lock()) {
            button->layer()->setBorderWidth(1);
            button->layer()->setBorderColor(palette::faint());
        }
}

std::shared_ptr<UIView> RoleAlertView::converView() {
    // The cover is made lazily and dropped on dismissal, so each showing after a dismissal gets a
    // fresh cover and a fresh tap recognizer.
    if (!converView_) {
        converView_ = UIView::create();
        converView_->setBackgroundColor(palette::backdrop());
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(std::static_pointer_cast<RoleAlertView>(shared_from_this()),
                       &RoleAlertView::converViewTap);
        converView_->addGestureRecognizer(tap);
    }
    return converView_;
}

void RoleAlertView::showInView(UIView& view) {
    setBackgroundColor(palette::background());
    auto cover = converView();
    cover->setFrame(view.bounds());
    // The cover is added before the alert, so the alert sits above it and catches its own touches.
    view.addSubview(cover);
    setCenter(CGPoint(view.bounds().midX(), view.bounds().midY()));
    view.addSubview(sharedView());
}

void RoleAlertView::dismiss() {
    if (converView_) converView_->removeFromSuperview();
    converView_.reset();
    removeFromSuperview();
}

void RoleAlertView::converViewTap() {
    // Each handler runs its block before dismiss, while the field and the alert are still on
    // screen.
    if (dimissBlock_) dimissBlock_();
    dismiss();
}

void RoleAlertView::cancelClick() {
    if (cancelBlock_) cancelBlock_();
    dismiss();
}

void RoleAlertView::confirmClick() {
    auto field = contenTextFiled_.lock();
    // A missing field counts the same as an empty one; the alert stays open and confirmBlock_ is
    // not called.
    if (!field || field->text().isEmpty()) {
        TipLabel::showToastWithMessage(QStringLiteral("请先输入角色"), 0.2f, TipLabel::locationMiddle);
        return;
    }
    if (confirmBlock_) confirmBlock_();
    dismiss();
}
