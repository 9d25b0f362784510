/*
 * Builds the code screen in viewDidLoad from fixed frames stacked top to bottom. Each piece is
 * placed 20 below the one before and centred across the view's width as it is at load.
 */
#include "social/earlier/QRCodeViewController.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

std::shared_ptr<QRCodeViewController> QRCodeViewController::create() {
    return std::shared_ptr<QRCodeViewController>(new QRCodeViewController());
}

QRCodeViewController::QRCodeViewController() = default;
QRCodeViewController::~QRCodeViewController() = default;

void QRCodeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(palette::background());
    setTitle(QStringLiteral("二维码"));
    // All frames below are computed from this width as read once here.
    const CGFloat width = view()->frame().size.width;

    sloganLabel_ = UILabel::create(CGRect(0, 20, width, 20));
    sloganLabel_->setText(QStringLiteral("逗比变明星，抖出神回复"));
    sloganLabel_->setTextColor(palette::secondaryText());
    sloganLabel_->setTextAlignment(NSTextAlignment::center);
    view()->addSubview(sloganLabel_);

    // On a view 375 wide, the 200 square picture starts at x 87.5 and y 60, after the slogan's
    // band from 20 to 40 and a gap of 20.
    qrImageView_ = UIImageView::create(
        CGRect((width - kQRSide) / 2, sloganLabel_->frame().maxY() + 20, kQRSide, kQRSide));
    qrImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("QR.png"), CGSize(kQRSide, kQRSide)));
    view()->addSubview(qrImageView_);

    // The picture's bottom is at 260, so the hint sits at y 280.
    hintLabel_ = UILabel::create(CGRect(0, qrImageView_->frame().maxY() + 20, width, 20));
    hintLabel_->setText(QStringLiteral("扫一扫上面的二维码图案，下载APP"));
    textstyle::softCallout().apply(*hintLabel_);
    hintLabel_->setTextAlignment(NSTextAlignment::center);
    view()->addSubview(hintLabel_);

    // Kept for a bar of its own that never came: the shell's back button
    // serves instead, so this one stays off screen.
    backButton_ = UIButton::create(CGRect(0, 0, 40, 36));
    backButton_->setImage(UIImage::imageNamed(QStringLiteral("top_back")), UIControlState::normal);
    backButton_->addTarget(std::static_pointer_cast<QRCodeViewController>(shared_from_this()),
                           &QRCodeViewController::backAction, UIControlEvents(UIControlEvent::touchUpInside));
}

void QRCodeViewController::backAction(UIButton&) {
    // Does nothing when the screen is not inside a navigation controller.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
