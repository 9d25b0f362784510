/*
 * Builds and runs the honor card. build lays out every subview in code and wires the buttons, the
 * badge tap and the data notification to members. setHonorModel switches the card between its
 * to-compose look (stars, task buttons, compose button) and its composed look (badge row, share
 * button). showInview grows the card over a dim cover, then pulses the stars of tasks already
 * done, and hide reverses the show. composeAction spins the stars through a display link while the
 * server composes; composeSuccess or the undo closure ends the spin.
 */
#include "honor/views/HonorView.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MessageResult.h"
#include "api/requests/BadgeSynthesisParam.h"
#include "api/requests/HonourMoneyParam.h"
#include "api/requests/QuestionListParam.h"
#include "honor/views/HonorStarView.h"
#include "honor/views/ShareBonusCaptureView.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/ShareKit.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/SearchResultContentScreen.h"
#include "shell/contracts/ShareBonusSheet.h"
#include "shell/contracts/ShareClients.h"
#include "shell/share/QuestionShare.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {

// Star index of each selectStartType number: 3 and 5 (agree, agree again)
// share a star.
int honorStarIndexOfType(quint64 type) {
    switch (type) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
        case 5:
            return 3;
        case 4:
            return 4;
        // Any other number gives -1, which selectStartType treats as nothing to light.
        default:
            return -1;
    }
}

// Both the done and the twinkling state count as finished here, whereas beginStartsAnimation
// pulses only kDone.
bool honorTaskDone(quint64 state) {
    return state == HonorModel::kDone || state == HonorModel::kTwinkle;
}

// Long names are cut to their first ten characters, without an ellipsis,
// and never inside an emoji.
QString honorShortName(const QString& name) {
    // A name of exactly 10 characters stays whole; at 11 or more, only the first 10 are kept.
    return name.size() >= 11 ? Strings::prefix(name, 10) : name;
}

// The card's lines with one part picked out: all black in the caption
// size, the filled-in part in the accent.
NSAttributedString honorMarkedLine(const QString& format, const QString& fill) {
    // The %1 is located before filling, so the accent range starts where the fill lands. In
    // "本周还剩%1枚徽章可以领取" with "3", at is 4 and the range is (4, 1). Only the first %1 is marked, and
    // a format without one gets no accent.
    const qsizetype at = format.indexOf(QStringLiteral("%1"));
    const QString text = format.arg(fill);
    NSAttributedString line(text);
    line.addFont(textfont::caption(), NSRange(0, text.size()));
    line.addForegroundColor(palette::darkInk(), NSRange(0, text.size()));
    if (at >= 0) line.addForegroundColor(palette::accent(), NSRange(at, fill.size()));
    return line;
}

std::shared_ptr<UILabel> honorLabel(const CGRect& frame, const UIFont& font, const UIColor& color) {
    auto label = UILabel::create(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::center);
    return label;
}

std::shared_ptr<UIButton> honorTaskButton(const CGRect& frame, const QString& title) {
    auto button = UIButton::create(frame);
    button->setTitle(title, UIControlState::normal);
    textstyle::inverseCallout().applyTitle(*button);
    button->setBackgroundColor(palette::honorTaskGreen());
    button->layer()->setCornerRadius(5);
    return button;
}

}  // namespace

// build runs only once the card is owned by the shared_ptr, because every target and observer it
// wires is given sharedView().
std::shared_ptr<HonorView> HonorView::create() {
    auto view = std::shared_ptr<HonorView>(new HonorView());
    view->build();
    return view;
}

// Whatever the base loader returns is cast to HonorView, and a view of any other type gives null.
std::shared_ptr<HonorView> HonorView::honorView() {
    return std::dynamic_pointer_cast<HonorView>(HonorCard::honorView());
}

HonorView::HonorView() : HonorCard(CGRect(0, 0, kWidth, kHeight)) {}

HonorView::~HonorView() {
    // A card that goes while composing takes its frames with it.
    if (link_) link_->invalidate();
}

void HonorView::build() {
    setBackgroundColor(palette::background());
    layer()->setCornerRadius(10);

    // Positions are absolute within the 290-wide card. (290 - 70) / 2 = 110 centres the 70-point
    // head picture, and the 35 radius together with masking makes it round.
    headerImageView_ = UIImageView::create(CGRect((kWidth - 70) / 2, 24, 70, 70));
    headerImageView_->setBackgroundColor(palette::pictureGround());
    headerImageView_->layer()->setCornerRadius(35);
    headerImageView_->layer()->setMasksToBounds(true);
    addSubview(headerImageView_);

    nameLabel_ = honorLabel(CGRect(0, 104, kWidth, 24), textfont::boldHeadline(), palette::text());
    addSubview(nameLabel_);
    depictLabel_ = honorLabel(CGRect(0, 132, kWidth, 18), textfont::caption(), palette::mutedText());
    addSubview(depictLabel_);

    // The composed badge on its background, where the stars are; a record
    // not composed hides them.
    const CGFloat rowTop = 176;
    // The badge row is 220 wide from x = 35. Its radius of 26, half its 52 height, gives it round
    // ends. The badge icon and composeLabel sit inside the row, 6 and 54 points in.
    honorBackroundImageView_ = UIImageView::create(CGRect((kWidth - 220) / 2, rowTop - 6, 220, 52));
    honorBackroundImageView_->setBackgroundColor(palette::accent());
    honorBackroundImageView_->layer()->setCornerRadius(26);
    addSubview(honorBackroundImageView_);
    honerImageView_ = UIImageView::create(CGRect((kWidth - 220) / 2 + 6, rowTop - 2, 44, 44));
    honerImageView_->setImage(UIImageExtension::imageWithName(QStringLiteral("honour_large")));
    addSubview(honerImageView_);
    composeLabel_ = honorLabel(CGRect((kWidth - 220) / 2 + 54, rowTop - 6, 160, 52), textfont::boldSubhead(),
                               palette::background());
    composeLabel_->setBackgroundColor(palette::clear());
    addSubview(composeLabel_);

    // The stars with the follow and share tasks under theirs: a composed
    // card hides them all at once.
    const CGFloat starSize = 36, gap = 18, taskTop = starSize + 12, taskHeight = 26;
    // The container holds the stars in its top 36 points and the task buttons 48 points down, so
    // hiding it hides both.
    startContainerView_ = UIView::create(CGRect(0, rowTop, kWidth, taskTop + taskHeight));
    addSubview(startContainerView_);
    // Centres the row. Five 36-point stars and four 18-point gaps take 252 points, leaving (290 -
    // 252) / 2 = 19 on each side.
    const CGFloat starsLeft = (kWidth - kStarCount * starSize - (kStarCount - 1) * gap) / 2;
    for (int i = 0; i < kStarCount; ++i) {
        // Star i starts at x = 19 + 54 i, so the stars start at 19, 73, 127, 181 and 235.
        auto star = HonorStarView::create(CGRect(starsLeft + i * (starSize + gap), 0, starSize, starSize));
        stars_.push_back(star);
        startContainerView_->addSubview(star);
    }

    const CGFloat taskWidth = 52;
    // Centres a 52-wide button under a star. Under star 1 it starts at 73 + (36 - 52) / 2 = 65,
    // overhanging the star by 8 on each side.
    const auto underStar = [&](int index) {
        return CGRect(starsLeft + index * (starSize + gap) + (starSize - taskWidth) / 2, taskTop, taskWidth,
                      taskHeight);
    };
    // Only stars 1 and 2 have a task button, and lightStar hides each one when its star lights.
    attentionButton_ = honorTaskButton(underStar(1), QStringLiteral("去关注"));
    shareButton_ = honorTaskButton(underStar(2), QStringLiteral("去分享"));
    startContainerView_->addSubview(attentionButton_);
    startContainerView_->addSubview(shareButton_);

    bottomLabel_ = honorLabel(CGRect(0, 296, kWidth, 28), textfont::caption(), palette::text());
    bottomLabel_->setBackgroundColor(palette::black10());
    addSubview(bottomLabel_);
    // The tip image takes the label's frame and lies beneath it, so the label's text draws over
    // the strip.
    bottomTipView_ = UIImageView::create(bottomLabel_->frame());
    bottomTipView_->setImage(UIImageExtension::imageWithName(QStringLiteral("honor_bottomTip")));
    insertSubviewBelow(bottomTipView_, bottomLabel_.get());

    composeButton_ = UIButton::create(CGRect((kWidth - 150) / 2, 340, 150, 40));
    composeButton_->setTitle(QStringLiteral("合成"), UIControlState::normal);
    textstyle::inverseCallout().applyTitle(*composeButton_);
    composeButton_->setBackgroundColor(palette::accent());
    composeButton_->layer()->setCornerRadius(10);
    composeButton_->setClipsToBounds(true);
    addSubview(composeButton_);
    // In the compose button's place: a composed badge has nothing left to compose.
    bottomShareButton_ = UIButton::create(CGRect((kWidth - 150) / 2, 340, 150, 40));
    bottomShareButton_->setTitle(QStringLiteral("点击分享"), UIControlState::normal);
    textstyle::inverseFootnote().applyTitle(*bottomShareButton_);
    bottomShareButton_->setBackgroundColor(palette::honorTaskGreen());
    bottomShareButton_->layer()->setCornerRadius(5);
    addSubview(bottomShareButton_);
    // Each target is the card's own shared pointer cast to HonorView, so every member handler runs
    // on this card.
    bottomShareButton_->addTarget(std::static_pointer_cast<HonorView>(sharedView()),
                                  &HonorView::shareButtonButtonClick, UIControlEvent::touchUpInside);
    promptButton_ = UIButton::create(CGRect(kWidth - 40, 10, 30, 30));
    promptButton_->setTitle(QStringLiteral("?"), UIControlState::normal);
    promptButton_->setTitleColor(palette::mutedText(), UIControlState::normal);
    promptButton_->titleLabel()->setFont(textfont::boldTitle());
    promptButton_->layer()->setCornerRadius(15);
    promptButton_->layer()->setBorderWidth(1);
    promptButton_->layer()->setBorderColor(palette::outline());
    addSubview(promptButton_);
    promptButton_->addTarget(std::static_pointer_cast<HonorView>(sharedView()), &HonorView::promptAction,
                             UIControlEvent::touchUpInside);
    auto badgeTap = UITapGestureRecognizer::create();
    badgeTap->addTarget(sharedView(), [this](UIGestureRecognizer&) { shareHonorAction(); });
    // Interaction is switched on for the badge image so the tap recognizer receives touches.
    honerImageView_->setUserInteractionEnabled(true);
    honerImageView_->addGestureRecognizer(badgeTap);
    composeButton_->addTarget(std::static_pointer_cast<HonorView>(sharedView()), &HonorView::composeAction,
                              UIControlEvent::touchUpInside);
    attentionButton_->addTarget(std::static_pointer_cast<HonorView>(sharedView()),
                                &HonorView::attentionAction, UIControlEvent::touchUpInside);
    shareButton_->addTarget(std::static_pointer_cast<HonorView>(sharedView()), &HonorView::shareAction,
                            UIControlEvent::touchUpInside);

    // Every posted kPostHonorDataNotification reaches updateHonorData on this card, and the
    // registration is held by lifetime_.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, kPostHonorDataNotification,
        weakGuard(sharedView(), [this](const Notification& note) { updateHonorData(note); }));
}

void HonorView::updateHonorData(const Notification& notification) {
    if (auto model = notification.record<HonorModel>(BaseViewController::postHonorDataKey()))
        setHonorModel(model);
}

HonorStarView* HonorView::star(int index) const {
    // Any index out of range, negative ones included, gives null instead of reading stars_.
    return index >= 0 && index < int(stars_.size()) ? stars_[index].get() : nullptr;
}

void HonorView::setHonorModel(const std::shared_ptr<HonorModel>& model) {
    // The model is stored before the null check. A null record therefore clears model_ and stops
    // every action guarded on it, while the labels keep their old text.
    model_ = model;
    if (!model) return;
    ImageLoader::shared()->load(headerImageView_, model->photourl, UserAccountTool::getHeadImage());

    // The role name wins, and user_name is used only when rolename is empty; every share and guide
    // method below repeats this choice.
    const QString name = !model->rolename.isEmpty() ? model->rolename : model->user_name;
    nameLabel_->setText(honorShortName(name));
    // A badge_number below 1 shows 已领完. Otherwise the line shows badge_remanant in the accent: 5
    // gives 本周还剩5枚徽章可以领取 with the 5 coloured.
    if (model->badge_number.toInt64() < 1)
        depictLabel_->setText(QStringLiteral("已领完"));
    else
        depictLabel_->setAttributedText(honorMarkedLine(QStringLiteral("本周还剩%1枚徽章可以领取"),
                                                        QString::number(model->badge_remanant.toInt64())));
    // An empty name leaves bottomLabel_ with its previous text.
    if (!name.isEmpty())
        bottomLabel_->setAttributedText(
            honorMarkedLine(QStringLiteral("集齐合体星,合成【%1】徽章"), honorShortName(name)));
    // A composed record overrides both lines set above and swaps the to-compose controls for the
    // composed ones. It returns before any star is touched.
    if (model->honor_acquire) {
        depictLabel_->setText(QStringLiteral("已领取"));
        bottomLabel_->setAttributedText(
            honorMarkedLine(QStringLiteral("合成成功,获得【%1】徽章"), honorShortName(name)));
        composeLabel_->setText(honorShortName(name));
        startContainerView_->setHidden(true);
        composeLabel_->setHidden(false);
        bottomShareButton_->setHidden(false);
        composeButton_->setHidden(true);
        bottomTipView_->setHidden(true);
        return;
    }
    // Only hidden here: the composed look comes back through composeSuccess.
    bottomShareButton_->setHidden(true);
    composeButton_->setHidden(false);
    honerImageView_->setHidden(true);
    honorBackroundImageView_->setHidden(true);
    composeLabel_->setHidden(true);
    bottomTipView_->setHidden(false);

    // A record only lights stars; it never puts one out.
    const bool done[kStarCount] = {
        honorTaskDone(model->replyOneState()),
        honorTaskDone(model->attentionState()),
        honorTaskDone(model->shareState()),
        honorTaskDone(model->praiseState()) || honorTaskDone(model->questionState()),
        honorTaskDone(model->replyTwoState()),
    };
    // Stars light here without a pulse, which comes later from beginStartsAnimation. Star 3 lights
    // when either praise or question is done.
    for (int i = 0; i < kStarCount; ++i)
        if (done[i]) lightStar(i, false);
}

void HonorView::lightStar(int index, bool pulse) {
    // Precondition: index is 0 to 4. It comes either from the loop above or from a non-negative
    // result of honorStarIndexOfType, and it is not checked here.
    HonorStarView* star = stars_[index].get();
    star->setLit(true);
    if (index == 1) attentionButton_->setHidden(true);
    if (index == 2) shareButton_->setHidden(true);
    if (!pulse) return;
    // The pulse runs after setLit, so the star shrinks and grows back already in its lit colour.
    scaleWithStartViews({star->sharedView()}, true);
}

void HonorView::scaleWithStartViews(const std::vector<std::shared_ptr<UIView>>& views, bool keepForwards) {
    for (const auto& keep : views) {
        // Each view animates on its own. The completion ignores its finished flag, so the
        // grow-back also runs after an interrupted shrink.
        UIView::animate(
            kPulseDuration, [keep] { keep->setTransform(CGAffineTransform::makeScale(0.2, 0.2)); },
            [keep, keepForwards](bool) {
                if (!keepForwards) return;
                UIView::animate(kPulseDuration,
                                [keep] { keep->setTransform(CGAffineTransform::identity()); });
            });
    }
}

void HonorView::rotationWithStartViews(const std::vector<std::shared_ptr<UIView>>& views, bool keepForwards) {
    for (const auto& keep : views) {
        UIView::animate(
            kPulseDuration, [keep] { keep->setTransform(keep->transform().rotated(kStarSpinRadians)); },
            [keep, keepForwards](bool) {
                if (!keepForwards) return;
                UIView::animate(kPulseDuration,
                                [keep] { keep->setTransform(CGAffineTransform::identity()); });
            });
    }
}

void HonorView::startRotating() {
    // At most one link exists, so repeated starts never stack two spins. stopRotating drops the
    // link so the next start makes a new one.
    if (link_) return;
    link_ =
        CADisplayLink::create(sharedView(), weakGuard(sharedView(), [this](CADisplayLink&) { update(); }));
    link_->addToRunLoop();
}

void HonorView::stopRotating() {
    if (!link_) return;
    link_->invalidate();
    link_.reset();
    // Putting every star back to identity cancels the turns the spin has added up.
    for (const auto& star : stars_) star->setTransform(CGAffineTransform::identity());
}

void HonorView::update() {
    // Every frame adds another turn, so the stars keep going.
    rotationWithStartViews(std::vector<std::shared_ptr<UIView>>(stars_.begin(), stars_.end()), false);
}

void HonorView::composeAction() {
    // Nothing happens, and no message is shown, until all five stars are lit and a record is
    // present.
    for (const auto& star : stars_)
        if (!star->isLit()) return;
    if (!model_) return;
    // The button is disabled before the request so a second tap cannot start another composition.
    // Either undo or success turns it back on.
    composeButton_->setUserInteractionEnabled(false);
    startRotating();
    // Shrinks the badge icon and composeLabel without growing them back; composeSuccess grows them
    // once the server agrees.
    scaleWithStartViews({honerImageView_, composeLabel_}, false);
    auto user = AppDelegate::user();
    // With no signed-in user, both ids go as empty strings; role_id comes from the record.
    auto param = BadgeSynthesisParam::paramWithUserId(user ? user->userid : QString(),
                                                      user ? user->userKey() : QString(), model_->role_id);
    // A refusal or a failure puts the card back as it was before the tap.
    auto undo = weakGuard(sharedView(), [this] {
        stopRotating();
        honerImageView_->setTransform(CGAffineTransform::identity());
        composeLabel_->setTransform(CGAffineTransform::identity());
        composeButton_->setUserInteractionEnabled(true);
    });
    APITools::BadgeSynthesisWithParam(param,
                                      weakGuard(sharedView(),
                                                [this, undo](const std::shared_ptr<MessageResult>& result) {
                                                    // A null result is handled the same way as a
                                                    // refusal.
                                                    if (!result || !result->success()) {
                                                        undo();
                                                        return;
                                                    }
                                                    // composeBlock_ is copied before it runs, so a block
                                                    // that replaces it during its own call still runs
                                                    // intact.
                                                    if (composeBlock_) {
                                                        auto block = composeBlock_;
                                                        block();
                                                    }
                                                    // composeSuccess marks the record composed, so
                                                    // running the owner's block first means it still
                                                    // sees honor_acquire unset.
                                                    composeSuccess();
                                                    composeButton_->setUserInteractionEnabled(true);
                                                }),
                                      [undo](const Error&) { undo(); });
}

std::shared_ptr<UIViewController> HonorView::viewController() const {
    // Walks the superviews from the parent upward and takes the first whose nextResponder is a
    // controller; the card's own responder is not checked.
    for (auto view = superview(); view; view = view->superview())
        if (auto controller = std::dynamic_pointer_cast<UIViewController>(view->nextResponder()))
            return controller;
    return nullptr;
}

void HonorView::shareButtonButtonClick() {
    if (!model_) return;
    captureView_ = ShareBonusCaptureView::shareBonusCaptureView();
    const QString name = !model_->rolename.isEmpty() ? model_->rolename : model_->user_name;
    if (auto* label = captureView_->roleName()) label->setText(name);
    if (auto* label = captureView_->moneyLabel())
        label->setText(QString::asprintf("%.2f", model_->honour_money));
    // Laid out now so that the capture in shareToPlatformType draws the filled labels at their
    // final size.
    captureView_->layoutIfNeeded();

    // The sheet is made once and kept, and later taps only show it again. If make yields no sheet,
    // nothing is kept and the next tap tries again.
    if (!shareView_) {
        const ShareBonusSheet::Made made =
            ShareBonusSheet::make(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 300));
        if (!made.sheet) return;
        shareView_ = made.view;
        shareSheet_ = made.sheet;
        shareSheet_->selectedClientTypeBlock = weakGuard(sharedView(), [this](quint64 clientType) {
            const QString platform = ShareClients::platformOfClientType(clientType);
            // A client type with no platform name gives a null string and posts nothing.
            if (!platform.isNull()) shareToPlatformType(platform);
        });
    }
    // The sheet shows in the card's parent, not in the card itself; a card with no parent shows
    // nothing.
    if (auto host = superview()) shareSheet_->showInView(host->sharedView());
}

void HonorView::shareAction() {
    // shareBlock_ is copied so it survives being reset during its own call. When it is set, it
    // replaces the default navigation entirely.
    if (shareBlock_) {
        auto block = shareBlock_;
        block();
        return;
    }
    if (!model_) return;
    auto [screen, list] = NamedScreen<SearchResultContentScreen>::make();
    auto owner = viewController();
    auto nav = owner ? owner->navigationController() : nullptr;
    // Without a list from make, or without a navigation controller up the chain, the tap does
    // nothing.
    if (!list || !nav) return;
    list->param()->searchTitle = !model_->rolename.isEmpty() ? model_->rolename : model_->user_name;
    list->param()->tag = 1;
    nav->pushViewController(screen, true);
    // Transparency is switched off after the push, and only for screens based on
    // BaseViewController.
    if (auto* base = dynamic_cast<BaseViewController*>(screen.get())) base->setTransparency(false);
}

void HonorView::shareToPlatformType(const QString& platform) {
    auto kit = ShareKit::shared();
    // Without a share kit or a record, nothing is posted.
    if (!kit || !model_) return;
    const QString name = !model_->rolename.isEmpty() ? model_->rolename : model_->user_name;
    const QString title = QStringLiteral("发红包啦");
    const int channel = QuestionShare::fromCode(platform);
    // The link is the configured share.siteUrl with the platform's fromCode appended as a query
    // parameter.
    const QString url =
        Settings::string(QStringLiteral("share.siteUrl")) + QStringLiteral("?fromCode=%1").arg(channel);
    // Weibo gets the text and the picture alone.
    if (platform != share_platform::sina)
        QuestionShare::setPlatformLink(kit->shareData(), platform, url, title);
    // Before any 点击分享 there is no capture view, and the post carries an empty image.
    const UIImage picture = captureView_ ? UIImageExtension::captureView(*captureView_) : UIImage();
    kit->post(platform, QStringLiteral("【%1】在问趣岛给我发红包了").arg(name), picture, ShareUrlResource(),
              viewController(),
              [credit = weakGuard(sharedView(), [this] { creditShare(); })](const ShareResponse& response) {
                  if (response.responseCode == share_code::cancelled) return;
                  if (response.responseCode != share_code::success) {
                      TipLabel::showToastWithMessage(QStringLiteral("分享失败"), 0.4f,
                                                     TipLabel::locationMiddle);
                      return;
                  }
                  credit();
              });
}

void HonorView::creditShare() {
    if (!model_) return;
    auto user = AppDelegate::user();
    auto param = HonourMoneyParam::paramWithUserId(user ? user->userid : QString(),
                                                   user ? user->userKey() : QString(), model_->role_id);
    // Credited or not, the share went out: say so and close.
    APITools::ShareHonourMoneyWithParam(
        param,
        [close = weakGuard(sharedView(),
                           [this] {
                               if (shareSheet_) shareSheet_->closeView();
                               hide();
                           })](const std::shared_ptr<MessageResult>&) {
            TipLabel::showToastWithMessage(QStringLiteral("分享成功"), 0.4f, TipLabel::locationMiddle);
            // The success toast, the kUpdateHonorDataNotification post and the close happen
            // whatever the reply holds, because the reply is never read.
            NotificationCenter::defaultCenter().post(QString(kUpdateHonorDataNotification));
            close();
        },
        APITools::ignoreFailure());
}

void HonorView::attentionAction() {
    // With no block set, nothing happens; unlike shareAction, there is no default.
    if (attentionBlock_) attentionBlock_();
}

void HonorView::promptAction() {
    alertGuide();
}

void HonorView::alertGuide() {
    // With no record, the guide's title has an empty name between the brackets.
    const QString name = !model_                       ? QString()
                         : !model_->rolename.isEmpty() ? model_->rolename
                                                       : model_->user_name;
    HonourGuideScreen::alertGuide(QStringLiteral("honour_about"),
                                  QStringLiteral("获得【%1】徽章指南").arg(name), palette::darkInk(),
                                  palette::background());
}

void HonorView::shareHonorAction() {
    // Copied before running, for the same reason as shareBlock_ and composeBlock_.
    if (shareHonorBlock_) {
        auto block = shareHonorBlock_;
        block();
    }
}

void HonorView::composeSuccess() {
    if (!model_) return;
    // The record is marked composed in place, so any owner holding the same record sees it too,
    // and setHonorModel then takes its composed branch.
    model_->honor_acquire = true;
    setHonorModel(model_);
    // The composed branch of setHonorModel does not show the badge icon or its background, so they
    // are shown here.
    honorBackroundImageView_->setHidden(false);
    honerImageView_->setHidden(false);
    composeLabel_->setHidden(false);
    // The spin stops and the stars return upright before the badge and its label grow back to full
    // size.
    stopRotating();
    scaleWithStartViews({honerImageView_, composeLabel_}, true);
}

void HonorView::beginStartsAnimation() {
    // A composed card, or one with no record, pulses nothing.
    if (!model_ || model_->honor_acquire) return;
    // Only kDone pulses; stars in kTwinkle were lit by setHonorModel without a pulse. The agree
    // star is reached through type 5, which maps to index 3 just as 3 does.
    if (model_->replyOneState() == HonorModel::kDone) selectStartType(0);
    if (model_->attentionState() == HonorModel::kDone) selectStartType(1);
    if (model_->shareState() == HonorModel::kDone) selectStartType(2);
    if (model_->praiseState() == HonorModel::kDone || model_->questionState() == HonorModel::kDone)
        selectStartType(5);
    if (model_->replyTwoState() == HonorModel::kDone) selectStartType(4);
}

void HonorView::selectStartType(quint64 type) {
    const int index = honorStarIndexOfType(type);
    // Unknown types are ignored.
    if (index < 0) return;
    lightStar(index, true);
}

void HonorView::showInview(const std::shared_ptr<UIView>& host, Block completion) {
    if (!host) return;
    auto self = std::static_pointer_cast<HonorView>(sharedView());
    // A cover is made only when none exists. hide resets it, so the next show makes a fresh one
    // sized to the screen.
    if (!cover_) {
        cover_ = UIView::create(UIScreen::mainScreen().bounds());
        cover_->setBackgroundColor(palette::dim());
        cover_->setAlpha(0.3);
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(self, &HonorView::coverViewTap);
        cover_->addGestureRecognizer(tap);
    }
    // Clearing hiding_ lets the next hide run.
    hiding_ = false;
    // The cover is added before the card, so the card sits above it.
    host->addSubview(cover_);
    host->setBackgroundColor(palette::background());
    const CGRect b = host->bounds();
    // The card is centred and added at identity, and only then shrunk to 0.01, which is the start
    // of the grow.
    setTransform(CGAffineTransform::identity());
    setCenter(CGPoint(b.size.width / 2, b.size.height / 2));
    host->addSubview(self);
    setTransform(CGAffineTransform::makeScale(0.01, 0.01));
    // Three chained steps: grow to 1.1 over 0.5 s, settle to 1 over 0.2 s, then run
    // beginStartsAnimation inside a 0.5 s animation block, after which completion runs. Each step
    // ignores its finished flag.
    UIView::animate(
        kGrowDuration, [self] { self->setTransform(CGAffineTransform::makeScale(1.1, 1.1)); },
        [self, completion = std::move(completion)](bool) {
            UIView::animate(
                kSettleDuration, [self] { self->setTransform(CGAffineTransform::identity()); },
                [self, completion](bool) {
                    UIView::animate(
                        kPulseDuration, [self] { self->beginStartsAnimation(); },
                        [completion](bool) {
                            if (completion) completion();
                        });
                });
        });
}

void HonorView::coverViewTap() {
    hide();
}

void HonorView::hide() {
    // hiding_ makes repeated calls during the 0.5 s shrink do nothing, and it is cleared once the
    // card has been removed.
    if (hiding_) return;
    hiding_ = true;
    stopRotating();
    if (shareSheet_) shareSheet_->closeView();
    auto self = std::static_pointer_cast<HonorView>(sharedView());
    // The captured self keeps the card alive until its completion has removed it.
    UIView::animate(
        kHideDuration, [self] { self->setTransform(CGAffineTransform::makeScale(0.01, 0.01)); },
        [self](bool) {
            if (self->cover_) {
                self->cover_->removeFromSuperview();
                self->cover_.reset();
            }
            self->removeFromSuperview();
            // Left unscaled once off screen.
            self->setTransform(CGAffineTransform::identity());
            self->hiding_ = false;
            // dimissBlock runs last, after both the card and the cover are off screen.
            if (auto block = self->dimissBlock()) block();
        });
}
