/*
 * Builds an invite panel anchored to the bottom of the screen and routes each share choice.
 * viewDidLoad calls layoutUI, which stacks the QR picture, hint, arrow, label, share grid and back
 * button from top to bottom. Each piece is placed from the frame of the one above it, and the
 * panel is then sized to fit. A grid tap maps its title to a client type in
 * shareWithShareClitenType, which either opens the SMS composer or posts inviteTitle and
 * inviteBody to a platform. The composer's result returns to
 * messageComposeViewControllerDidFinishWithResult and is shown as a toast.
 */
#include "social/InviteFriendViewController.h"

#include "api/client/ApiConfig.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/contracts/ShareClients.h"
#include "social/ShareClientTool.h"
#include "social/views/ShrareToolView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"

namespace {
constexpr CGFloat kInviteQRSide = 100;
constexpr float kInviteToastSeconds = 2.0f;
}  // namespace

std::shared_ptr<InviteFriendViewController> InviteFriendViewController::create() {
    return std::shared_ptr<InviteFriendViewController>(new InviteFriendViewController());
}

InviteFriendViewController::InviteFriendViewController() = default;
InviteFriendViewController::~InviteFriendViewController() = default;

QString InviteFriendViewController::inviteTitle() {
    return QStringLiteral("给大家推荐一款非常好玩的APP:");
}
QString InviteFriendViewController::inviteBody() {
    // Both texts end with ApiConfig::baseUrl(), so the shared link follows whatever base address
    // the client is configured with. smsBody repeats inviteTitle's words on its first line because
    // a message has no separate title.
    return QStringLiteral("问趣岛,和逗比明星聊天\n下载点击这:\n") + ApiConfig::baseUrl();
}
QString InviteFriendViewController::smsBody() {
    return QStringLiteral("给大家推荐一款非常好玩的APP:\n问趣岛,和逗比明星聊天\n下载点击这:\n") +
           ApiConfig::baseUrl();
}

void InviteFriendViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    layoutUI();
}

void InviteFriendViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    if (dismissHandler) dismissHandler();
}

void InviteFriendViewController::didReceiveMemoryWarning() {
    BaseViewController::didReceiveMemoryWarning();
}

void InviteFriendViewController::layoutUI() {
    // The panel takes the screen's width, but the QR picture's x comes from the view's width, so
    // the two line up only when the view spans the screen.
    const CGRect screen = UIScreen::mainScreen().bounds();
    const CGFloat width = screen.size.width;
    const CGFloat viewWidth = view()->frame().size.width;
    panel_ = UIView::create(CGRect(0, 0, width, screen.size.height));
    panel_->setBackgroundColor(palette::background());

    // With a 375-point view the picture sits at x 245 (375 - 30 - 100) and y 25, so its maxY is
    // 125, which the invite label below builds on.
    qrImageView_ =
        UIImageView::create(CGRect(viewWidth - 30 - kInviteQRSide, 25, kInviteQRSide, kInviteQRSide));
    qrImageView_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("QR.png"), CGSize(kInviteQRSide, kInviteQRSide)));
    panel_->addSubview(qrImageView_);

    hintLabel_ = UILabel::create(CGRect(30, 0, 120, 20));
    // Centres the 120-point label at x 90, so it spans 30 to 150, and 10 points above the
    // picture's centre. For a picture centred at y 75, the label covers y 55 to 75 and the arrow
    // starts at 85.
    hintLabel_->setCenter(CGPoint(30 + 60, qrImageView_->center().y - 10));
    hintLabel_->setText(QStringLiteral("扫我直接下载"));
    hintLabel_->setTextColor(palette::faint());
    panel_->addSubview(hintLabel_);

    arrowImageView_ = UIImageView::create(CGRect(30, hintLabel_->frame().maxY() + 10, 40, 20));
    arrowImageView_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("invitefriend_right_arrow"), CGSize(40, 20)));
    panel_->addSubview(arrowImageView_);

    inviteLabel_ = UILabel::create(CGRect(30, qrImageView_->frame().maxY() + 25, width - 60, 15));
    textstyle::softBody().apply(*inviteLabel_);
    inviteLabel_->setText(QStringLiteral("邀请好友"));
    panel_->addSubview(inviteLabel_);

    QStringList clients = ShareClientTool::clientTitlesForShare();
    // The SMS entry is appended after the installed platforms, so it is the grid's last cell. The
    // same list is passed for both of the grid's string lists.
    clients << QStringLiteral("短信");
    grid_ = ShrareToolView::initWithFrame(CGRect(0, inviteLabel_->frame().maxY(), width, 300), 3,
                                          UIEdgeInsets(10, 30, 10, 30), clients, clients, textfont::body(),
                                          60, 45);
    // The grid reports only the tapped title, so routing depends on clientTypeWithTitle turning
    // each title, SMS included, back into a type.
    grid_->selectedBlockWithTitle = weakGuard(self(), [this](const QString& title) {
        shareWithShareClitenType(ShareClientTool::clientTypeWithTitle(title));
    });
    panel_->addSubview(grid_);

    backButton_ = UIButton::create(CGRect(30, grid_->frame().maxY() + 30, width - 60, 40));
    backButton_->setAdjustsImageWhenHighlighted(false);
    backButton_->layer()->setCornerRadius(5);
    backButton_->layer()->setBorderWidth(0.5);
    backButton_->layer()->setBorderColor(palette::outline());
    backButton_->setTitle(QStringLiteral("返 回"), UIControlState::normal);
    backButton_->setTitleColor(palette::quiet(), UIControlState::normal);
    backButton_->addTarget(self(), &InviteFriendViewController::backClick,
                           UIControlEvents(UIControlEvent::touchUpInside));
    panel_->addSubview(backButton_);

    // Shrinks the panel to its content and pins it above the bottom. With the back button ending
    // at 535, the panel is 555 high, and in a 667-point view its top lands at 48 (667 - 555 - 64).
    // Subviews were laid out in panel coordinates from y 0, so only the panel's own frame moves.
    const CGFloat height = backButton_->frame().maxY() + 20;
    CGRect f = panel_->frame();
    f.size.height = height;
    f.origin.y = view()->frame().size.height - height - 64;
    panel_->setFrame(f);
    view()->addSubview(panel_);
}

void InviteFriendViewController::backClick(UIButton&) {
    // Leaves whether it was pushed or presented.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    dismiss(true);
}

void InviteFriendViewController::shareWithShareClitenType(quint64 clientType) {
    // Type 6 goes to the SMS composer and is never looked up as a platform.
    if (clientType == 6) {
        showMessageView();
        return;
    }
    const QString platform = ShareClients::platformOfClientType(clientType);
    // A type with no platform gives a null string, and the tap does nothing.
    if (!platform.isNull()) shareToPlatformType(platform);
}

void InviteFriendViewController::shareToPlatformType(const QString& platform) {
    ShareClientTool::shareDownloadInvitation(platform, inviteTitle(), inviteBody(), self());
}

// The SMS composer kit stands in for MFMessageComposeViewController; its
// didFinish is messageComposeViewController:didFinishWithResult:.
void InviteFriendViewController::showMessageView() {
    // On a device that cannot send text, a two-second toast is shown instead of the composer.
    if (!MessageComposer::canSendText()) {
        TipLabel::showToastWithMessage(QStringLiteral("您的设备没有短信功能"), kInviteToastSeconds,
                                       TipLabel::locationMiddle);
        return;
    }
    auto kit = MessageComposer::shared();
    // If there is no composer kit, or the kit returns no composer, the tap ends silently.
    if (!kit) return;
    auto composer = kit->composer(smsBody(), {},
                                  weakGuard(self(), [this](const std::shared_ptr<UIViewController>& shown,
                                                           MessageComposeResult result) {
                                      messageComposeViewControllerDidFinishWithResult(shown, result);
                                  }));
    if (composer) present(composer, true);
}

void InviteFriendViewController::messageComposeViewControllerDidFinishWithResult(
    const std::shared_ptr<UIViewController>& composer, MessageComposeResult result) {
    // The composer is closed without animation before the toast, so the message appears over this
    // screen.
    if (composer) composer->dismiss(false);
    QString text;
    // Results 0, 1 and 2 each get their own toast; any other value closes the composer and shows
    // nothing.
    switch (int(result)) {
        case 0:
            text = QStringLiteral("取消发送");
            break;
        case 1:
            text = QStringLiteral("发送成功");
            break;
        case 2:
            text = QStringLiteral("发送失败");
            break;
        default:
            return;
    }
    TipLabel::showToastWithMessage(text, kInviteToastSeconds, TipLabel::locationMiddle);
}
