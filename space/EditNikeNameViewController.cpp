/*
 * Shows a text field filled with the signed-in user's nickname and a Save button in the navigation
 * bar. Save checks the text and sends it to the server. When the server accepts, the screen pops
 * itself if it is still on top, the new name is written into the shared user model and saved,
 * kChangeUserInfoNotification is posted and the success block runs. Save stays disabled from
 * sending until a rejection or failure turns it back on. A guest sees the third-party login screen
 * presented over this one on load.
 */
#include "space/EditNikeNameViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/UserModel.h"
#include "api/replies/UpdateUserNameResult.h"
#include "api/requests/UpdateUserNameParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {
// The duration given to every toast on this screen.
constexpr float kNickToastSeconds = 0.2f;
}  // namespace

std::shared_ptr<EditNikeNameViewController> EditNikeNameViewController::create() {
    return std::shared_ptr<EditNikeNameViewController>(new EditNikeNameViewController());
}

EditNikeNameViewController::EditNikeNameViewController() = default;
EditNikeNameViewController::~EditNikeNameViewController() = default;

QString EditNikeNameViewController::titleText() {
    return QStringLiteral("修改昵称");
}
QString EditNikeNameViewController::placeholderText() {
    return QStringLiteral("真实用户昵称");
}
QString EditNikeNameViewController::saveText() {
    return QStringLiteral("保存");
}
QString EditNikeNameViewController::emptyText() {
    return QStringLiteral("昵称不能为空");
}
QString EditNikeNameViewController::tooLongText() {
    return QStringLiteral("昵称应少于15字");
}
QString EditNikeNameViewController::doneText() {
    return QStringLiteral("修改成功");
}

void EditNikeNameViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(titleText());
    UIView* root = view().get();
    root->setBackgroundColor(palette::background());
    const CGFloat width = root->bounds().width();

    // The field spans the width less 20 points on each side, and the hairline sits 5 points below
    // it, 10 points in from each side.
    textField_ = UITextField::create(CGRect(20, 10, width - 40, 30));
    textField_->setPlaceholder(placeholderText());
    textField_->setText(AppDelegate::user()->user_name);
    root->addSubview(textField_);
    auto line = UIView::create(CGRect(10, textField_->frame().maxY() + 5, width - 20, 0.25));
    line->setBackgroundColor(palette::faint());
    root->addSubview(line);

    saveButton_ = UIButton::create(CGRect(0, 0, 36, 36));
    saveButton_->setTitle(saveText(), UIControlState::normal);
    auto self = std::static_pointer_cast<EditNikeNameViewController>(shared_from_this());
    // The target comes from shared_from_this, so the controller must already be owned by a
    // shared_ptr, which create() provides.
    saveButton_->addTarget(self, &EditNikeNameViewController::modifyAction, UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::createWithCustomView(saveButton_)});

    // A guest gets the login screen presented from the root controller, with a capture of the
    // current window as its background, while this screen stays underneath.
    if (!AppDelegate::isLogin()) {
        auto login = ThreerdLoginViewController::create();
        if (UIWindow* window = root->window())
            login->setBackgroundImage(UIImageExtension::captureView(*window));
        if (auto from = rootViewController()) from->present(login, true);
    }
}

void EditNikeNameViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The keyboard opens as soon as the screen is visible.
    textField_->becomeFirstResponder();
}

void EditNikeNameViewController::touchesBegan(const UITouches& touches, UIEvent* event) {
    // A touch outside the field ends editing before the base class handles the touch.
    view()->endEditing(true);
    BaseViewController::touchesBegan(touches, event);
}

void EditNikeNameViewController::modifyAction(UIButton&) {
    const QString name = textField_->text();
    // The checks run in order: empty first, then longer than kMaxLength. With QString units, 15
    // characters pass and 16 show tooLongText.
    if (name.isEmpty()) {
        TipLabel::showToastWithMessage(emptyText(), kNickToastSeconds, TipLabel::locationMiddle);
        return;
    }
    if (name.size() > kMaxLength) {
        TipLabel::showToastWithMessage(tooLongText(), kNickToastSeconds, TipLabel::locationMiddle);
        return;
    }
    update();
}

void EditNikeNameViewController::update() {
    const QString name = textField_->text();
    auto param = UpdateUserNameParam::paramWithUserId(AppDelegate::user()->userid, name);
    // One request at a time: a second success would pop, save and post again.
    saveButton_->setEnabled(false);
    const auto me = std::static_pointer_cast<EditNikeNameViewController>(shared_from_this());
    // leave pops only while this screen is the top of its stack, so a screen already left or
    // covered by another one is not popped.
    auto leave = weakGuard(me, [this] {
        UINavigationController* nav = navigationController();
        if (nav && nav->topViewController().get() == this) nav->popViewControllerAnimated(true);
    });
    // The block is copied before it is called, so the block can replace successBlock_ without
    // destroying the function that is running.
    auto told = weakGuard(me, [this] {
        if (!successBlock_) return;
        auto block = successBlock_;
        block();
    });
    // Held weakly, so a pending reply does not keep the button alive.
    std::weak_ptr<UIButton> button = saveButton_;
    APITools::UpdateUserNameWithParam(
        param,
        [leave, told, button, name](const std::shared_ptr<UpdateUserNameResult>& result) {
            // A rejection only turns Save back on, and the text stays in the field for another
            // try.
            if (!result->success()) {
                if (auto save = button.lock()) save->setEnabled(true);
                return;
            }
            TipLabel::showToastWithMessage(doneText(), kNickToastSeconds, TipLabel::locationMiddle);
            leave();
            // Stored and announced even when the screen has gone.
            auto user = AppDelegate::user();
            user->user_name = name;
            UserAccountTool::saveUserAccount(user);
            NotificationCenter::defaultCenter().post(kChangeUserInfoNotification);
            told();
        },
        [button](const Error&) {
            if (auto save = button.lock()) save->setEnabled(true);
        });
}
