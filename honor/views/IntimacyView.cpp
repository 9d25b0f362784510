/*
 * Builds and drives the intimacy popup: a tinted full-size cover, tapped to dismiss, under a card
 * holding a background picture, the level reward's picture, a round role icon and a collect
 * button. create runs initWithFrame right after construction, and that also builds the hidden
 * relation choice, so every setter and display call can rely on the subviews existing.
 * displayRelation reveals three ready names and a custom one. relButtonClick tracks the chosen
 * button in selectedButton_, and collectButtonClick reads it and hands the name to collectBlock_.
 * displayAuditorTipWithName swaps the collect button for an auditor notice whose link calls
 * tipHandler_.
 */
#include "honor/views/IntimacyView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "widgets/Palette.h"
#include "widgets/PenetrateContainerView.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/RoundRoleIcon.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {

constexpr CGFloat kReadyButtonWidth = 60;
constexpr CGFloat kReadyButtonHeight = 30;

}  // namespace

std::shared_ptr<IntimacyView> IntimacyView::create(const CGRect& frame) {
    auto view = std::shared_ptr<IntimacyView>(new IntimacyView(frame));
    // The build runs once the view is held by the shared pointer and after the constructor has set
    // the frame the cover is sized from.
    view->initWithFrame();
    return view;
}

std::shared_ptr<IntimacyView> IntimacyView::create() {
    // With no frame given, the view covers the main screen.
    return create(UIScreen::mainScreen().bounds());
}

IntimacyView::IntimacyView(const CGRect& frame) {
    setFrame(frame);
}
IntimacyView::~IntimacyView() = default;

std::shared_ptr<UIView> IntimacyView::coverView() {
    // Made once and sized to the bounds at the first call; initWithFrame calls it before adding
    // the card, so it lies beneath the card.
    if (!coverView_) {
        coverView_ = UIView::create(bounds());
        coverView_->setBackgroundColor(palette::black10());
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(self(), [this](UIGestureRecognizer&) { coverTap(); });
        coverView_->addGestureRecognizer(tap);
    }
    return coverView_;
}

UIImage IntimacyView::circledRolePicture(const UIImage& picture) const {
    // The role icon's width is the diameter, so the circled picture fills the round button.
    return RoundRoleIcon::circled(picture, roleIconView_->bounds().width());
}

void IntimacyView::initWithFrame() {
    // The card follows the screen's width only, on every screen.
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    addSubview(coverView());

    // On a 375-wide screen the card is 335 by 275 at (20, 100). The background below takes 335 by
    // 245, and the role icon hangs over its lower edge into the 30 left at the foot.
    card_ = UIView::create(CGRect(20, 100, width - 40, width - 100));
    const CGSize cardSize = card_->bounds().size;

    backgroundImageView_ = UIImageView::create(CGRect(0, 0, cardSize.width, cardSize.height - 30));
    backgroundImageView_->setUserInteractionEnabled(true);
    backgroundImageView_->setImage(UIImageExtension::resizedImage(QStringLiteral("Intimacy_background")));
    card_->addSubview(backgroundImageView_);
    const CGSize backgroundSize = backgroundImageView_->bounds().size;

    // Inset 4 on the left, top and right and 21 from the bottom: 327 by 220 on a 375-wide screen.
    levelBackgroundImageView_ =
        UIImageView::create(CGRect(4, 4, backgroundSize.width - 8, backgroundSize.height - 25));
    levelBackgroundImageView_->setUserInteractionEnabled(true);
    backgroundImageView_->addSubview(levelBackgroundImageView_);

    // Placed 35% across and 41% down the card, about (117, 113) on a 375-wide screen; it stays
    // hidden until setLevelImage gets a name.
    levelImageView_ = UIImageView::create(CGRect(cardSize.width * 0.35, cardSize.height * 0.41, 40, 40));
    levelImageView_->setHidden(true);
    card_->addSubview(levelImageView_);

    roleIconView_ =
        RoundRoleIcon::button(CGRect(20, backgroundSize.height - 10 - kIconSide / 2, kIconSide, kIconSide));
    roleIconView_->layer()->setCornerRadius(kIconSide / 2);
    roleIconView_->setBackgroundColor(palette::background());
    card_->addSubview(roleIconView_);

    collectButton_ = UIButton::create(CGRect(backgroundSize.width - 80, 0, 60, 40));
    // Keeps the x from the frame, 255 on a 375-wide screen, and lines the button's centre up 5
    // above the role icon's centre.
    collectButton_->setCenter(CGPoint(collectButton_->center().x, roleIconView_->center().y - 5));
    collectButton_->setAdjustsImageWhenHighlighted(false);
    collectButton_->setBackgroundImage(
        PictureOrPlaceholder::named(QStringLiteral("collect_btn_background"), CGSize(60, 40)),
        UIControlState::normal);
    collectButton_->setTitle(QStringLiteral("领取"), UIControlState::normal);
    collectButton_->setTitleColor(palette::background(), UIControlState::normal);
    collectButton_->addTarget(self(), &IntimacyView::collectButtonClick,
                              UIControlEvents(UIControlEvent::touchUpInside));
    card_->addSubview(collectButton_);

    addSubview(card_);
    buildRelationChoice();
}

void IntimacyView::buildRelationChoice() {
    const CGRect level = levelBackgroundImageView_->frame();
    // The choice lies over the foot of the reward's picture, where the
    // auditor link sits: its empty area lets taps through to the link.
    auto choice =
        PenetrateContainerView::create(CGRect(level.minX(), 60, level.width(), level.height() - 65));
    choice->setCanPenetrate(true);
    relationContainerView_ = choice;
    relationContainerView_->setHidden(true);
    card_->addSubview(relationContainerView_);
    const CGSize container = relationContainerView_->bounds().size;

    // Sits 50 up from the container's foot, so y = 105 in a 155-high container. The custom button
    // takes the same origin, so the field appears exactly where that button hides.
    textFiled_ = UITextField::create(CGRect(30, container.height - 50, 100, 30));
    textFiled_->layer()->setBorderWidth(0.5);
    textFiled_->layer()->setBorderColor(palette::accent());
    textFiled_->setPlaceholder(QStringLiteral("自定义关系"));
    textFiled_->setHidden(true);
    relationContainerView_->addSubview(textFiled_);

    auto wire = [&](const std::shared_ptr<UIButton>& button) {
        // The closure holds the button weakly, so no button keeps itself alive through its own
        // target.
        std::weak_ptr<UIButton> weakButton = button;
        button->addTarget(
            self(),
            [this, weakButton](UIControl&) {
                auto tapped = weakButton.lock();
                if (tapped) relButtonClick(*tapped);
            },
            UIControlEvents(UIControlEvent::touchUpInside));
        relationContainerView_->addSubview(button);
        relationButtons_.push_back(button);
    };
    // Splits the room left by three buttons into four equal gaps. For a 327-wide container, (327 −
    // 180) / 4 = 36.75, so the buttons start at 36.75, 133.5 and 230.25.
    const CGFloat gap = (container.width - 3 * kReadyButtonWidth) * 0.25;
    const QStringList names{QStringLiteral("基友"), QStringLiteral("闺蜜"), QStringLiteral("床友")};
    for (int i = 0; i < names.size(); ++i) {
        auto button = UIButton::create(
            CGRect(gap + (gap + kReadyButtonWidth) * i, 10, kReadyButtonWidth, kReadyButtonHeight));
        button->setTitle(names[i], UIControlState::normal);
        button->setTitleColor(palette::intimacyTitle(), UIControlState::normal);
        button->setTitleColor(palette::background(), UIControlState::selected);
        button->setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::cardBorder()),
                                   UIControlState::normal);
        button->setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::accent()),
                                   UIControlState::selected);
        // All ready names share tag 0; only kCustomTag is tested later, so the title is what tells
        // them apart.
        button->setTag(0);
        wire(button);
    }
    const CGPoint fieldOrigin = textFiled_->frame().origin;
    auto own = UIButton::create(CGRect(fieldOrigin.x, fieldOrigin.y, 110, 30));
    own->setTitle(QStringLiteral("自定义+关系"), UIControlState::normal);
    own->setTitleColor(palette::intimacyTitle(), UIControlState::normal);
    own->setTag(kCustomTag);
    wire(own);

    // Starts at the custom button's right edge, x = 140, beside the field that takes that button's
    // place.
    customLabel_ = UILabel::create(CGRect(own->frame().maxX(), own->frame().minY(), 100, 30));
    customLabel_->setText(QStringLiteral("自定义5字以内"));
    customLabel_->setFont(textfont::callout());
    customLabel_->setTextColor(palette::intimacyTitle());
    customLabel_->setHidden(true);
    relationContainerView_->addSubview(customLabel_);
}

void IntimacyView::setRoleImageUrl(const QString& url) {
    roleImageUrl_ = url;
    // The default picture stays until the role's arrives, and when none does.
    ImageLoader::shared()->load(
        roleIconView_, UIControlState::normal, ImageLoader::ButtonImage::image, url,
        roleIconView_->imageForState(UIControlState::normal),
        weakGuard(self(), [this](const UIImage& image, const std::optional<Error>&, const QString&) {
            if (image.isNull()) return;
            // Circled to the icon's width before it replaces the normal-state image.
            roleIconView_->setImage(circledRolePicture(image), UIControlState::normal);
        }));
}

void IntimacyView::setLevelBackgroundImage(const QString& name) {
    levelBackgroundImage_ = name;
    // An empty name clears the picture; any other name is fetched through PictureOrPlaceholder at
    // the view's size.
    levelBackgroundImageView_->setImage(
        name.isEmpty() ? UIImage()
                       : PictureOrPlaceholder::named(name, levelBackgroundImageView_->bounds().size));
}

void IntimacyView::setLevelImage(const QString& name) {
    levelImage_ = name;
    // Hidden for an empty name, so no empty square shows on the card.
    levelImageView_->setHidden(name.isEmpty());
    levelImageView_->setImage(
        name.isEmpty() ? UIImage() : PictureOrPlaceholder::named(name, levelImageView_->bounds().size));
}

void IntimacyView::displayRelation() {
    relationContainerView_->setHidden(false);
    // The level picture, at about y 113 on the card, falls inside the choice area that spans 60 to
    // 215, so it is hidden while the choice shows.
    levelImageView_->setHidden(true);
}

void IntimacyView::displayAuditorTipWithName(const QString& name) {
    // No code here shows the collect button again once a notice appears.
    collectButton_->setHidden(true);
    // A second notice replaces the first instead of lying over it.
    for (const auto& view : auditorViews_) view->removeFromSuperview();
    auditorViews_.clear();

    auto header = UIImageView::createWithImage(
        PictureOrPlaceholder::named(QStringLiteral("iv_relation_audit_header"), CGSize(60, 20)));
    // Header, name and tail form one row 50 down the reward picture, each 20 high and each
    // starting at the right edge of the one before; the name is as wide as its text.
    header->setFrame(CGRect(0, 50, 60, 20));
    auditorNameLabel_ = UILabel::create();
    auditorNameLabel_->setText(name);
    auditorNameLabel_->setTextColor(palette::moreBlue());
    auditorNameLabel_->sizeToFit();
    auditorNameLabel_->setFrame(CGRect(header->frame().maxX(), header->frame().minY(),
                                       auditorNameLabel_->frame().width(), header->frame().height()));
    auto tail = UIImageView::createWithImage(
        PictureOrPlaceholder::named(QStringLiteral("iv_relation_audit_tail"), CGSize(90, 20)));
    tail->setFrame(CGRect(auditorNameLabel_->frame().maxX(), header->frame().minY(), 90, 20));

    tipButton_ = UIButton::create();
    tipButton_->setTitle(QStringLiteral(" ? 什么是监察员 ? "), UIControlState::normal);
    textstyle::linkCallout().applyTitle(*tipButton_);
    tipButton_->sizeToFit();
    const CGSize host = levelBackgroundImageView_->bounds().size;
    const CGFloat tipWidth = tipButton_->frame().width();
    // Right-aligned at the foot of the reward picture and 40 high: y = 180 in a 220-high picture.
    tipButton_->setFrame(CGRect(host.width - tipWidth, host.height - 40, tipWidth, 40));
    tipButton_->addTarget(self(), &IntimacyView::tipButtonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));

    // Kept so that the next call can remove this set of views.
    auditorViews_ = {header, auditorNameLabel_, tail, tipButton_};
    for (const auto& view : auditorViews_) levelBackgroundImageView_->addSubview(view);
}

void IntimacyView::coverTap() {
    // The popup is removed before the handler runs, so the handler finds it already gone.
    removeFromSuperview();
    if (dismissBlock_) dismissBlock_();
}

void IntimacyView::relButtonClick(UIButton& button) {
    // The button chosen before is shown again, in case it was the hidden custom button, and its
    // selection flips off. Tapping the same button twice flips it off here and on again below, so
    // it stays chosen.
    if (selectedButton_) {
        selectedButton_->setHidden(false);
        selectedButton_->setSelected(!selectedButton_->isSelected());
    }
    button.setSelected(!button.isSelected());
    selectedButton_ = std::static_pointer_cast<UIButton>(button.shared_from_this());
    if (button.tag() == kCustomTag) {
        button.setHidden(true);
        textFiled_->setHidden(false);
        customLabel_->setHidden(false);
        // Opens the keyboard on the field that now stands where the custom button was.
        textFiled_->becomeFirstResponder();
    } else {
        textFiled_->setHidden(true);
        customLabel_->setHidden(true);
        textFiled_->resignFirstResponder();
        button.setHidden(false);
    }
}

void IntimacyView::collectButtonClick() {
    QString value;
    // Custom text is passed on as typed and refused only when empty. With no button chosen, the
    // handler still runs, with a null name.
    if (selectedButton_ && selectedButton_->tag() == kCustomTag) {
        if (textFiled_->text().isEmpty()) {
            TipLabel::showToastWithMessage(QStringLiteral("请输入关系"), 0.5f, TipLabel::locationTop);
            return;
        }
        value = textFiled_->text();
    } else if (selectedButton_) {
        value = selectedButton_->titleForState(UIControlState::normal);
    }
    if (collectBlock_) collectBlock_(value);
}

void IntimacyView::tipButtonClick() {
    if (tipHandler_) tipHandler_();
}

void IntimacyView::touchesBegan(const UITouches& touches, UIEvent* event) {
    // Any touch on the popup closes the keyboard, and then normal touch handling goes on.
    endEditing(true);
    UIView::touchesBegan(touches, event);
}
