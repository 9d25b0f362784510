/*
 * Runs the screen shown after a question is posted: up to kPlaces recommended users appear as
 * icons, and choosing them spends the question's intimacy points before an invitation request is
 * sent. viewDidLoad calls buildView, fill and layoutView in that order, so roleName and
 * questionResult must be set before the view loads. leftTotalScore_ is the shared state: fill
 * starts it at the question's count, each icon's tap block subtracts or returns its price, and
 * updateScore turns it into the bottom text and the button's selected state. A successful request
 * opens a popup whose closing dismisses the screen and calls dismissBlock.
 */
#include "ask/earlier/InvitationViewController.h"

#include "api/client/APITools.h"
#include "api/records/InvitationUserModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MessageResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/requests/InviteReplayParam.h"
#include "ask/earlier/views/InvationSuccessView.h"
#include "ask/views/InvitationIconView.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/helpers/AttributedStringExtension.h"

#include <QtCore/QStringList>

namespace {
constexpr CGFloat kInviteCloseSide = 30;
constexpr CGFloat kInviteCloseTop = 20;
constexpr CGFloat kInviteCloseTrail = 10;
constexpr CGFloat kInviteButtonSide = 50;
constexpr CGFloat kInviteButtonHeight = 40;
constexpr CGFloat kInviteButtonBottom = 20;
constexpr CGFloat kInvitePointsHeight = 30;
constexpr CGFloat kInvitePointsGap = 20;
constexpr CGFloat kInviteIconsGap = 5;
constexpr CGFloat kInviteIconsLeft = 10;
constexpr CGFloat kInviteRoleHeight = 30;
constexpr CGFloat kInviteRoleGap = 20;
constexpr CGFloat kInviteTitleWidth = 80;
constexpr CGFloat kInviteTitleHeight = 40;
constexpr CGFloat kInviteTitleGap = 40;
constexpr CGFloat kInvitePictureWidth = 60;
constexpr CGFloat kInvitePictureHeight = 50;
constexpr CGFloat kInvitePictureGap = 5;
constexpr CGFloat kInviteHeaderLeft = 20;
constexpr CGSize kInviteHeaderSize{50, 20};
constexpr CGSize kInviteBackSize{80, 20};
constexpr CGFloat kInviteHeartSide = 20;
constexpr CGFloat kInviteHeartTrail = 2;

// One title per place, in the same order as kPrices; the array's declared size ties its length to
// kPlaces.
const char* const kInviteDescs[InvitationViewController::kPlaces] = {"扮演数制霸", "亲密值NO.1",
                                                                     "啪啪啪之王"};

std::shared_ptr<UIImageView> invitePicture(const QString& name, CGSize size) {
    auto view = UIImageView::create(CGRect(0, 0, size.width, size.height));
    view->setImage(PictureOrPlaceholder::named(name, size));
    return view;
}

// A one-point grey rule; each row lays it across its middle and covers parts of it with views
// painted in the background colour.
std::shared_ptr<UIView> inviteLine() {
    auto line = UIView::create();
    line->setBackgroundColor(palette::faint());
    return line;
}
}  // namespace

std::shared_ptr<InvitationViewController> InvitationViewController::create() {
    return std::shared_ptr<InvitationViewController>(new InvitationViewController());
}

InvitationViewController::InvitationViewController() = default;

void InvitationViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    buildView();
    fill();
    layoutView();
}

void InvitationViewController::viewDidLayoutSubviews() {
    BaseViewController::viewDidLayoutSubviews();
    layoutView();
}

void InvitationViewController::buildView() {
    auto root = view();
    root->setBackgroundColor(palette::background());
    auto me = self();

    closeButton_ = UIButton::create();
    closeButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("btn_clear_2"),
                                                       CGSize(kInviteCloseSide, kInviteCloseSide)),
                           UIControlState::normal);
    closeButton_->addTarget(me, &InvitationViewController::closeAction,
                            UIControlEvents(UIControlEvent::touchUpInside));
    root->addSubview(closeButton_);

    successPicture_ =
        invitePicture(QStringLiteral("share_success"), CGSize(kInvitePictureWidth, kInvitePictureHeight));
    root->addSubview(successPicture_);

    titleLabel_ = UILabel::create();
    titleLabel_->setText(QStringLiteral("提问成功"));
    titleLabel_->setFont(textfont::largeTitle());
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    root->addSubview(titleLabel_);

    roleRow_ = UIView::create();
    roleLine_ = inviteLine();
    roleRow_->addSubview(roleLine_);
    roleHeader_ = invitePicture(QStringLiteral("invation_header"), kInviteHeaderSize);
    // The header, role name and back picture get the page's background so they hide the rule
    // beneath them, leaving it visible only on either side.
    roleHeader_->setBackgroundColor(palette::background());
    roleRow_->addSubview(roleHeader_);
    topLabel_ = UILabel::create();
    textstyle::inkCallout().apply(*topLabel_);
    topLabel_->setBackgroundColor(palette::background());
    roleRow_->addSubview(topLabel_);
    roleBack_ = invitePicture(QStringLiteral("invation_back"), kInviteBackSize);
    roleBack_->setBackgroundColor(palette::background());
    roleRow_->addSubview(roleBack_);
    root->addSubview(roleRow_);

    iconRow_ = UIView::create();
    for (auto& icon : icons_) {
        icon = InvitationIconView::invitationIconView();
        iconRow_->addSubview(icon);
    }
    root->addSubview(iconRow_);

    pointsRow_ = UIView::create();
    pointsLine_ = inviteLine();
    pointsRow_->addSubview(pointsLine_);
    pointsBand_ = UIView::create();
    pointsBand_->setBackgroundColor(palette::background());
    bottomLabel_ = UILabel::create();
    bottomLabel_->setBackgroundColor(palette::background());
    pointsBand_->addSubview(bottomLabel_);
    pointsIcon_ =
        invitePicture(QStringLiteral("likeicon-256-666666"), CGSize(kInviteHeartSide, kInviteHeartSide));
    pointsBand_->addSubview(pointsIcon_);
    pointsRow_->addSubview(pointsBand_);
    root->addSubview(pointsRow_);

    invitationButton_ = UIButton::create();
    invitationButton_->setTitle(QStringLiteral("邀请"), UIControlState::normal);
    textstyle::lightLargeTitle().applyTitle(*invitationButton_);
    // The selected state, set by updateScore, is what turns the title accent-coloured and what the
    // click handler checks.
    invitationButton_->setTitleColor(palette::accent(), UIControlState::selected);
    invitationButton_->layer()->setCornerRadius(5);
    invitationButton_->layer()->setBorderWidth(0.5);
    invitationButton_->layer()->setBorderColor(palette::faint());
    invitationButton_->addTarget(me, &InvitationViewController::invationButtonClick,
                                 UIControlEvents(UIControlEvent::touchUpInside));
    root->addSubview(invitationButton_);
}

void InvitationViewController::layoutView() {
    // viewDidLayoutSubviews can arrive before buildView has run; the button is made last in
    // buildView, so its presence means every view exists.
    if (!invitationButton_) return;
    const CGRect b = view()->bounds();
    const CGFloat w = b.size.width;
    closeButton_->setFrame(CGRect(w - kInviteCloseTrail - kInviteCloseSide, kInviteCloseTop, kInviteCloseSide,
                                  kInviteCloseSide));
    // Bottom up: each row hangs from the one below it.
    invitationButton_->setFrame(CGRect(kInviteButtonSide,
                                       b.size.height - kInviteButtonBottom - kInviteButtonHeight,
                                       w - 2 * kInviteButtonSide, kInviteButtonHeight));
    // In a 600-point view the button spans 540 to 580 and the points row 490 to 520; every row
    // above is placed from the top of the one below, so changing one gap shifts all rows over it.
    pointsRow_->setFrame(CGRect(0, invitationButton_->frame().minY() - kInvitePointsGap - kInvitePointsHeight,
                                w, kInvitePointsHeight));
    iconRow_->setFrame(CGRect(0, pointsRow_->frame().minY() - kInviteIconsGap - InvitationIconView::kHeight,
                              w, InvitationIconView::kHeight));
    roleRow_->setFrame(
        CGRect(0, iconRow_->frame().minY() - kInviteRoleGap - kInviteRoleHeight, w, kInviteRoleHeight));
    titleLabel_->setFrame(CGRect((w - kInviteTitleWidth) / 2,
                                 roleRow_->frame().minY() - kInviteTitleGap - kInviteTitleHeight,
                                 kInviteTitleWidth, kInviteTitleHeight));
    successPicture_->setFrame(CGRect((w - kInvitePictureWidth) / 2,
                                     titleLabel_->frame().minY() - kInvitePictureGap - kInvitePictureHeight,
                                     kInvitePictureWidth, kInvitePictureHeight));

    // Inside the 30-point row the rule sits at y 14.5, and the 20-high header and back pictures
    // sit at y 5, centred on it.
    roleLine_->setFrame(CGRect(0, (kInviteRoleHeight - 1) / 2, w, 1));
    roleHeader_->setFrame(CGRect(kInviteHeaderLeft, (kInviteRoleHeight - kInviteHeaderSize.height) / 2,
                                 kInviteHeaderSize.width, kInviteHeaderSize.height));
    // The role name's width is measured so the back picture starts exactly where the text ends.
    const CGFloat labelWidth = topLabel_->sizeThatFits(CGSize(w, kInviteRoleHeight)).width;
    topLabel_->setFrame(CGRect(roleHeader_->frame().maxX(), 0, labelWidth, kInviteRoleHeight));
    roleBack_->setFrame(CGRect(topLabel_->frame().maxX(), (kInviteRoleHeight - kInviteBackSize.height) / 2,
                               kInviteBackSize.width, kInviteBackSize.height));

    // Icons are laid out from 10 points in, side by side with no gap, each kWidth wide.
    for (int i = 0; i < kPlaces; ++i)
        icons_[i]->setFrame(CGRect(kInviteIconsLeft + i * InvitationIconView::kWidth, 0,
                                   InvitationIconView::kWidth, InvitationIconView::kHeight));

    pointsLine_->setFrame(CGRect(0, (kInvitePointsHeight - 1) / 2, w, 1));
    const CGFloat pointsWidth = bottomLabel_->sizeThatFits(CGSize(w, kInvitePointsHeight)).width;
    // The band is the score text plus the 20-point heart and a 2-point margin, centred as a unit:
    // with text 150 wide the band is 172, starts at 101.5 in a 375-point view, and the heart sits
    // at 150, right after the text.
    const CGFloat bandWidth = pointsWidth + kInviteHeartSide + kInviteHeartTrail;
    pointsBand_->setFrame(CGRect((w - bandWidth) / 2, 0, bandWidth, kInvitePointsHeight));
    bottomLabel_->setFrame(CGRect(0, 0, pointsWidth, kInvitePointsHeight));
    pointsIcon_->setFrame(CGRect(bandWidth - kInviteHeartTrail - kInviteHeartSide,
                                 (kInvitePointsHeight - kInviteHeartSide) / 2, kInviteHeartSide,
                                 kInviteHeartSide));
}

void InvitationViewController::fill() {
    topLabel_->setText(roleName);
    // With no result the budget is zero and every place stays empty and untappable.
    leftTotalScore_ = questionResult ? questionResult->count : 0;
    const auto users =
        questionResult ? questionResult->recommendList : QList<std::shared_ptr<InvitationUserModel>>{};
    for (int i = 0; i < kPlaces; ++i) {
        auto& icon = icons_[i];
        // Places beyond the list's length get no user; users beyond kPlaces are never shown.
        const auto user = i < users.size() ? users.at(i) : nullptr;
        // A place without a user cannot be chosen.
        icon->setUserInteractionEnabled(user != nullptr);
        if (!user) continue;
        icon->setIconUrl(user->icon_url);
        // Names are cut to kNameLength graphemes, so a combined character is never split.
        icon->setName(Strings::graphemePrefix(user->name, kNameLength));
        icon->setDesc(QString::fromUtf8(kInviteDescs[i]));
        icon->setNumberText(Strings::format("-%d亲密值", kPrices[i]));
        const qint64 price = kPrices[i];
        // The block keeps the user alive and sets its selected flag, which the click handler reads
        // later; choosing subtracts the price and unchoosing returns it, so a place priced 4 moves
        // a budget of 10 to 6 and back.
        icon->iconTapBlock = weakGuard(self(), [this, user, price](bool selected) {
            user->selected = selected;
            leftTotalScore_ += selected ? -price : price;
            updateScore();
        });
    }
    updateScore();
}

void InvitationViewController::updateScore() {
    const qint64 count = questionResult ? questionResult->count : 0;
    // Selected only when something was chosen and the choices fit the budget: with a count of 10,
    // choosing nothing leaves 10 and stays unselected, and choices costing 12 leave -2 and also
    // stay unselected.
    invitationButton_->setSelected(leftTotalScore_ != count && leftTotalScore_ >= 0);
    const QString head = Strings::format("我和[%@]亲密度 ", roleName);
    const QString score = Strings::format("%zd ", leftTotalScore_);
    // The head and the score get their own colour and font through matching range lists, with
    // ranges counted in QString units.
    bottomLabel_->setAttributedText(AttributedStringExtension::AttStringTransform(
        head + score, {NSRange(0, head.size()), NSRange(head.size(), score.size())},
        {palette::darkInk(), palette::accent()}, {textfont::callout(), textfont::footnote()},
        {NSRange(0, head.size()), NSRange(head.size(), score.size())}));
    // The score text's width changes, so the band is re-centred right away.
    layoutView();
}

void InvitationViewController::invationButtonClick() {
    // Passing this test implies questionResult exists: the button is only selected after a tap
    // block has run, and tap blocks are made only for users taken from the result.
    if (!invitationButton_->isSelected()) {
        TipLabel::showToastWithMessage(QStringLiteral("请选择邀请人"), 0.5f, TipLabel::locationBottom);
        return;
    }
    QStringList heads;
    QStringList ids;
    // Only the first kPlaces users could have been shown, so only they are checked; a missing or
    // unchosen entry is skipped.
    for (const auto& user : questionResult->recommendList.mid(0, kPlaces)) {
        if (!user || !user->selected) continue;
        heads << user->icon_url;
        ids << user->id;
    }
    auto account = AppDelegate::user();
    // Without a signed-in account the user id and key go out empty; the points sent are those
    // spent, count minus the remaining budget.
    auto param = InviteReplayParam::paramWithUserId(
        account ? account->userid : QString(), account ? account->userKey() : QString(),
        questionResult->virtual_role_id, roleName, questionResult->questionid, ids.join(QStringLiteral(",")),
        questionResult->count - leftTotalScore_);
    // The count and pictures are taken now so the success popup reflects the choices made when the
    // request was sent.
    const int invited = int(ids.size());
    APITools::InviteReplayWithParam(
        param,
        weakGuard(self(),
                  [this, invited, heads](const std::shared_ptr<MessageResult>& result) {
                      if (result && result->success())
                          showSuccess(invited, heads);
                      else
                          TipLabel::showToastWithMessage(QStringLiteral("邀请失败"), 0.5f,
                                                         TipLabel::locationMiddle);
                  }),
        // The screen stays as it was, so the user may tap again.
        APITools::ignoreFailure());
}

void InvitationViewController::showSuccess(int invited, const QStringList& heads) {
    const CGFloat w = UIScreen::mainScreen().bounds().size.width;
    // The popup is sized from the screen width: on a 375-point screen it is 315 by 255.
    auto popup = InvationSuccessView::create(CGRect(0, 0, w - 60, w - 120));
    popup->layer()->setCornerRadius(10);
    popup->setBackgroundColor(palette::background());
    popup->setTipMessage(Strings::format("邀请 %zd 人成功", qint64(invited)));
    popup->setImageUrls(heads);
    auto alert = FDAlertView::create();
    alert->setContentView(popup);
    // Closing the popup is what closes this screen, after which dismissBlock runs; the guard skips
    // both if the screen is already gone.
    alert->setHideBlock(weakGuard(self(), [this] {
        dismiss(true);
        if (dismissBlock) dismissBlock();
    }));
    alert->showWithAnimation(false);
}

void InvitationViewController::closeAction() {
    // Closing here skips dismissBlock, which only the success path calls.
    dismiss(false);
}
