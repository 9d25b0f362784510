#include "question/views/InviteRoleAnswerView.h"

#include "api/records/QuestionModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIPasteboard.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"

#include <QtCore/QUrl>

namespace {

constexpr CGFloat kInviteMargin = 15;
constexpr CGFloat kInviteButtonTop = 318;
constexpr CGFloat kInviteButtonHeight = 44;

}  // namespace

std::vector<std::shared_ptr<UIView>> InviteRoleAnswerView::buildFromResource() {
    using V = InviteRoleAnswerView;
    // The panel is 280×380 with a 180-tall picture; the band and greeting start near the picture's
    // bottom and are re-placed in layoutSubviews.
    std::shared_ptr<V> panel(new V(CGRect(0, 0, panelWidth, panelHeight)));
    panel->setBackgroundColor(palette::background());
    panel->setClipsToBounds(true);

    auto picture = UIImageView::create(CGRect(0, 0, panelWidth, pictureHeight));
    picture->setContentMode(UIViewContentMode::scaleAspectFill);
    picture->setClipsToBounds(true);
    panel->addSubview(picture);
    auto band = UIImageView::create(CGRect(0, pictureHeight - 60, panelWidth, 60));
    panel->addSubview(band);
    auto greeting =
        UILabel::create(CGRect(kInviteMargin, pictureHeight - 45, panelWidth - 2 * kInviteMargin, 30));
    panel->addSubview(greeting);
    auto heading =
        UILabel::create(CGRect(kInviteMargin, pictureHeight + 16, panelWidth - 2 * kInviteMargin, 24));
    heading->setText(QStringLiteral("邀请本人来回答"));
    heading->setTextAlignment(NSTextAlignment::center);
    panel->addSubview(heading);
    // The count line fills from 48 below the picture to 8 above the buttons: 318 − 180 − 56 = 82
    // points tall.
    auto count = UILabel::create(CGRect(kInviteMargin, pictureHeight + 48, panelWidth - 2 * kInviteMargin,
                                        kInviteButtonTop - pictureHeight - 56));
    panel->addSubview(count);
    // Two buttons with three margins: (280 − 45) / 2 = 117.5 wide, at x = 15 and 147.5, running
    // from y = 318 down to 362.
    const CGFloat buttonWidth = (panelWidth - 3 * kInviteMargin) / 2;
    auto copy = UIButton::create(CGRect(kInviteMargin, kInviteButtonTop, buttonWidth, kInviteButtonHeight));
    copy->setTitle(QStringLiteral("复制邀请"), UIControlState::normal);
    copy->setTitleColor(palette::text(), UIControlState::normal);
    panel->addSubview(copy);
    auto weibo = UIButton::create(
        CGRect(2 * kInviteMargin + buttonWidth, kInviteButtonTop, buttonWidth, kInviteButtonHeight));
    weibo->setTitle(QStringLiteral("去微博粘贴"), UIControlState::normal);
    panel->addSubview(weibo);

    panel->backgroundImageView_ = picture;
    panel->blurBackgroundImageView_ = band;
    panel->contentLabel_ = greeting;
    panel->tipLabel_ = heading;
    panel->bottomTipLabel_ = count;
    panel->copButton_ = copy;
    panel->weiboButton_ = weibo;
    copy->addTarget(panel, &V::copButtonClik, UIControlEvent::touchUpInside);
    weibo->addTarget(panel, &V::weiboButtonClick, UIControlEvent::touchUpInside);
    // The panel is the only top-level view, which is why inviteRoleAnswerView takes the last one.
    return {panel};
}

void InviteRoleAnswerView::registerNib() {
    UINib::registerNib(nibName(), &InviteRoleAnswerView::buildFromResource);
}

std::shared_ptr<InviteRoleAnswerView> InviteRoleAnswerView::inviteRoleAnswerView() {
    if (!UINib::contains(nibName())) registerNib();
    const auto views = UINib::loadNibNamed(nibName());
    // Null when the resource yields nothing or its last view is not this type.
    return views.empty() ? nullptr : std::dynamic_pointer_cast<InviteRoleAnswerView>(views.back());
}

InviteRoleAnswerView::InviteRoleAnswerView(const CGRect& frame) : UIView(frame) {}

InviteRoleAnswerView::~InviteRoleAnswerView() = default;

void InviteRoleAnswerView::awakeFromNib() {
    UIView::awakeFromNib();
    if (auto l = tipLabel()) {
        textstyle::inkTitle().apply(*l);
    }
    if (auto l = contentLabel()) {
        textstyle::inverseCallout().apply(*l);
        l->setNumberOfLines(0);
    }
    if (auto band = blurBackgroundImageView())
        band->setImage(PictureOrPlaceholder::named(QStringLiteral("gradually_background_fore_ssence"),
                                                   CGSize(panelWidth, 60)));
    if (auto l = bottomTipLabel()) {
        textstyle::softCallout().apply(*l);
        l->setNumberOfLines(0);
    }
    for (const auto& button : {copButton(), weiboButton()}) {
        if (!button) continue;
        // Half the 44-point height as radius gives pill-shaped ends.
        button->layer()->setCornerRadius(button->frame().size.height / 2);
        button->setClipsToBounds(true);
        button->layer()->setBorderWidth(0.5);
        button->layer()->setBorderColor(palette::faint());
        button->titleLabel()->setFont(textfont::largeTitle());
    }
    if (auto b = copButton()) b->setBackgroundColor(palette::background());
    if (auto b = weiboButton()) {
        b->setBackgroundColor(palette::accent());
        b->setTitleColor(palette::background(), UIControlState::normal);
    }
}

void InviteRoleAnswerView::setQuestion(const std::shared_ptr<QuestionModel>& question) {
    question_ = question;
    const QuestionModel empty;
    // A missing question is shown through a default model, so the labels still get text with empty
    // parts rather than keeping old text.
    const QuestionModel& q = question ? *question : empty;
    if (auto l = contentLabel())
        l->setText(QStringLiteral("Hi,%1：%2").arg(q.questionName(), q.questionContent()));
    if (auto l = bottomTipLabel())
        l->setText(QStringLiteral("本宝宝在 “问趣岛APP” 看到这个脑洞已有%1个回答，哪条是你本人回答的啊")
                       .arg(q.replyNumber().toInt64()));
    if (auto picture = backgroundImageView()) {
        const UIImage placeholder = PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(panelWidth, pictureHeight));
        if (q.photoUrl().isEmpty()) {
            // Cancels any load still pending for the picture before the placeholder goes in, so an
            // earlier question's photo cannot replace it afterwards.
            ImageLoader::shared()->cancelLoads(picture.get());
            picture->setImage(placeholder);
        } else {
            ImageLoader::shared()->load(picture, q.photoUrl(), placeholder);
        }
    }
    // The greeting's new text changes its height, and layoutSubviews refits the band to it.
    setNeedsLayout();
}

void InviteRoleAnswerView::layoutSubviews() {
    UIView::layoutSubviews();
    auto greeting = contentLabel();
    auto band = blurBackgroundImageView();
    auto picture = backgroundImageView();
    if (!greeting || !band || !picture) return;
    const CGFloat width = bounds().size.width - 2 * kInviteMargin;
    // Only the height is used: the greeting wraps within the 250-point width (280 − 2 × 15).
    const CGSize fit = greeting->sizeThatFits(CGSize(width, 0));
    // The band grows upwards from the picture's bottom edge.
    const CGFloat bandHeight = fit.height + 30;
    const CGFloat bottom = picture->frame().maxY();
    band->setFrame(CGRect(0, bottom - bandHeight, bounds().size.width, bandHeight));
    // With a 40-point greeting, the band is 70 tall from y = 110 to 180, and the greeting is
    // centred on y = 145, so its top is at y = 125.
    greeting->setFrame(CGRect(kInviteMargin, band->frame().midY() - fit.height / 2, width, fit.height));
}

void InviteRoleAnswerView::copButtonClik() {
    // Without a question, or with an empty question name, nothing is copied and no toast appears.
    if (!question_ || question_->questionName().isEmpty()) return;
    const QString greeting = contentLabel() ? contentLabel()->text() : QString();
    const QString count = bottomTipLabel() ? bottomTipLabel()->text() : QString();
    // The copied text is 7 spaces, the greeting, 3 spaces and a new line, then 6 spaces and the
    // count line, read from the labels as they are now.
    UIPasteboard::generalPasteboard().setString(QString(7, u' ') + greeting + QString(3, u' ') + u'\n' +
                                                QString(6, u' ') + count);
    TipLabel::showToastWithMessage(QStringLiteral("已复制到剪贴版，快粘贴到微博里吧"), 1.0f,
                                   TipLabel::locationBottom);
}

void InviteRoleAnswerView::weiboButtonClick() {
    // Nothing here handles the scheme unless Weibo is installed.
    UIApplication::sharedApplication().openURL(QUrl(QStringLiteral("weibo://")));
}
