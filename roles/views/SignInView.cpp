/*
 * Builds a full-screen sign-in panel in code. A tinted cover closes the panel on tap; above it sit
 * a card with a background picture, a top picture, a round role icon and a hidden collect button,
 * and a hidden bottom strip for a number. setPapaNumber sets the top picture from a random value,
 * shows the number and reveals the strip. setRoleIconUrl loads the icon, and coverTap removes the
 * panel and then runs dismissBlock_.
 */
#include "roles/views/SignInView.h"

#include "platform/foundation/Random.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/RoundRoleIcon.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<SignInView> SignInView::create(const CGRect& frame) {
    std::shared_ptr<SignInView> view(new SignInView(frame));
    view->initWithFrame();
    return view;
}

std::shared_ptr<SignInView> SignInView::create() {
    // With no frame given, the panel covers the screen's bounds.
    return create(UIScreen::mainScreen().bounds());
}

SignInView::SignInView(const CGRect& frame) : UIView(frame) {}
SignInView::~SignInView() = default;

std::shared_ptr<UIView> SignInView::coverView() {
    // The cover is made once, the size of the bounds at that moment; later calls return the same
    // view.
    if (!coverView_) {
        coverView_ = UIView::create(bounds());
        coverView_->setBackgroundColor(palette::black10());
        auto tap = UITapGestureRecognizer::create();
        // shared_from_this needs an owner; the first call comes from initWithFrame, after create
        // owns the view.
        tap->addTarget(shared_from_this(), [this](UIGestureRecognizer&) { coverTap(); });
        coverView_->addGestureRecognizer(tap);
    }
    return coverView_;
}

void SignInView::initWithFrame() {
    // The card and strip are placed from the screen's size, not from the frame passed to create.
    const CGRect screen = UIScreen::mainScreen().bounds();
    const CGFloat width = screen.width();
    const CGFloat height = screen.height();
    addSubview(coverView());

    // On a 375 pt wide screen, the card is 335 × 275 at (20, 100).
    auto card = UIView::create(CGRect(20, 100, width - 40, width - 100));
    const CGSize cardSize = card->bounds().size;
    // The background is 30 shorter than the card (245), and the top picture sits 4 inside it, 327
    // × 215.
    backgroundImageView_ = UIImageView::create(CGRect(0, 0, cardSize.width, cardSize.height - 30));
    backgroundImageView_->setImage(UIImageExtension::resizedImage(QStringLiteral("papa_topbackgound")));
    card->addSubview(backgroundImageView_);
    const CGSize backgroundSize = backgroundImageView_->bounds().size;

    topImageView_ = UIImageView::create(CGRect(4, 4, backgroundSize.width - 8, backgroundSize.height - 30));
    topImageView_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("papa_no_honor"), topImageView_->bounds().size));
    backgroundImageView_->addSubview(topImageView_);

    roleIconView_ = RoundRoleIcon::button(CGRect(20, 0, kIconSide, kIconSide));
    // The icon's centre is at 15 above the background's bottom, so it straddles the lower part of
    // the background.
    roleIconView_->setCenter(CGPoint(roleIconView_->center().x, backgroundSize.height - 15));
    card->addSubview(roleIconView_);

    // Placed 20 from the background's right edge (x 255 on the worked card), and centred on the
    // icon's height.
    collectButton_ = UIButton::create(CGRect(backgroundSize.width - 60 - 20, 0, 60, 40));
    collectButton_->setCenter(CGPoint(collectButton_->center().x, roleIconView_->center().y));
    collectButton_->setAdjustsImageWhenHighlighted(false);
    collectButton_->setBackgroundImage(
        PictureOrPlaceholder::named(QStringLiteral("collect_btn_background"), CGSize(60, 40)),
        UIControlState::normal);
    collectButton_->setTitleColor(palette::background(), UIControlState::normal);
    collectButton_->setTitle(QStringLiteral("领取"), UIControlState::normal);
    collectButton_->setHidden(true);
    card->addSubview(collectButton_);
    addSubview(card);

    // The strip is 30 high, 110 above the screen's bottom.
    bottomView_ = UIView::create(CGRect(10, height - 110, width - 20, 30));
    bottomView_->setHidden(true);
    const CGFloat strip = bottomView_->bounds().height();
    auto already = UIImageView::create(CGRect(0, 0, 60, strip));
    already->setImage(PictureOrPlaceholder::named(QStringLiteral("yihe"), already->bounds().size));
    numberLabel_ = UILabel::create();
    numberLabel_->setTextColor(palette::background());
    numberLabel_->setTextAlignment(NSTextAlignment::center);
    numberLabel_->setFont(textfont::figure());
    auto stars = UIImageView::create();
    stars->setImage(UIImageExtension::imageWithName(QStringLiteral("mingxingpapa")));
    for (const auto& sub : std::vector<std::shared_ptr<UIView>>{already, numberLabel_, stars})
        bottomView_->addSubview(sub);
    // The number starts where the 60 pt picture ends, and the stars fill the rest of the strip up
    // to its trailing edge.
    numberLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(bottomView_);
        m.leading().equalTo(already->trailingAnchor());
        m.height().equalTo(30);
    });
    stars->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(numberLabel_->trailingAnchor());
        m.top().bottom().trailing().equalTo(bottomView_);
    });
    addSubview(bottomView_);
}

void SignInView::setPapaNumber(qint64 number) {
    papaNumber_ = number;
    // The picture's name is formed from the value that Random::uniform(2) returns on each call.
    const QString picture = QStringLiteral("papa%1").arg(Random::shared().uniform(2));
    topImageView_->setImage(PictureOrPlaceholder::named(picture, topImageView_->bounds().size));
    numberLabel_->setText(QString::number(number));
    bottomView_->setHidden(false);
    // The strip is shown only once a number is set, and is laid out again for the new text.
    bottomView_->setNeedsLayout();
}

void SignInView::setRoleIconUrl(const QString& url) {
    roleIconUrl_ = url;
    // No placeholder: while loading, and after a failure, only the white disc.
    ImageLoader::shared()->load(
        roleIconView_, UIControlState::normal, ImageLoader::ButtonImage::image, url, UIImage(),
        weakGuard(shared_from_this(),
                  [this](const UIImage& image, const std::optional<Error>&, const QString&) {
                      // Errors are not checked; any null image leaves the button as it is.
                      if (image.isNull()) return;
                      // The picture is circled to the button's width.
                      roleIconView_->setImage(RoundRoleIcon::circled(image, roleIconView_->bounds().width()),
                                              UIControlState::normal);
                  }));
}

void SignInView::coverTap() {
    // The block may release the last owner of the panel.
    auto keep = shared_from_this();
    // The panel leaves the screen before the block runs.
    removeFromSuperview();
    if (dismissBlock_) {
        // The copy keeps the block alive even if running it resets dismissBlock_.
        auto block = dismissBlock_;
        block();
    }
}
