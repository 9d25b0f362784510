/*
 * Builds the impression card either in code through create or from the view resource through
 * impressAlertView. awakeFromNib then styles its round picture, its text field and its button, and
 * a tap on the button passes the typed text to completeHandler. The view keeps only weak pointers
 * to its three subviews, so every use locks one and skips it if it is gone.
 */
#include "roles/popups/ImpressAlertView.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITextField.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

namespace {
constexpr CGFloat kImpressAlertPhoto = 60;
// Margin on the sides and top, and between the button and the card's bottom.
constexpr CGFloat kImpressAlertInset = 20;
constexpr CGFloat kImpressAlertField = 45;
constexpr CGFloat kImpressAlertButton = 40;
}  // namespace

std::shared_ptr<ImpressAlertView> ImpressAlertView::create() {
    auto view = std::shared_ptr<ImpressAlertView>(new ImpressAlertView());
    view->setFrame(CGRect(0, 0, kWidth, kHeight));
    view->setBackgroundColor(palette::background());
    // x = (270 − 60) / 2 = 105 centres the 60 pt picture, which ends at y 80.
    auto photo = UIImageView::create(CGRect((kWidth - kImpressAlertPhoto) / 2, kImpressAlertInset,
                                            kImpressAlertPhoto, kImpressAlertPhoto));
    auto field = UITextField::create(
        CGRect(kImpressAlertInset, 95, kWidth - 2 * kImpressAlertInset, kImpressAlertField));
    auto complete =
        UIButton::create(CGRect(kImpressAlertInset, kHeight - kImpressAlertInset - kImpressAlertButton,
                                kWidth - 2 * kImpressAlertInset, kImpressAlertButton));
    // The picture has no placeholder: its round well shows until it loads.
    photo->setBackgroundColor(palette::pictureGround());
    field->setBackgroundColor(palette::pageBackground());
    // Keeps the text off the field's rounded edge.
    field->setLeftView(UIView::create(CGRect(0, 0, 10, kImpressAlertField)));
    field->setLeftViewMode(UITextFieldViewMode::always);
    view->addSubview(photo);
    view->addSubview(field);
    view->addSubview(complete);
    complete->addTarget(view, &ImpressAlertView::completeClick,
                        UIControlEvents(UIControlEvent::touchUpInside));
    view->roleHeaderImageView_ = photo;
    view->textFiled_ = field;
    view->completeButton_ = complete;
    return view;
}

ImpressAlertView::ImpressAlertView() = default;
ImpressAlertView::~ImpressAlertView() = default;

QString ImpressAlertView::nibName() {
    return QStringLiteral("ImpressAlertView");
}

void ImpressAlertView::registerNib() {
    nib_row::registerCreated<ImpressAlertView>(nibName());
}

std::shared_ptr<ImpressAlertView> ImpressAlertView::impressAlertView() {
    auto view = nib_row::loadOrMake<ImpressAlertView>(nibName(), [] { return create(); });
    // The corner rounding is applied to the view the resource or create returns, on every call.
    view->layer()->setCornerRadius(10);
    return view;
}

void ImpressAlertView::awakeFromNib() {
    UIView::awakeFromNib();
    if (auto photo = roleHeaderImageView_.lock()) {
        // Half the width as radius: a 60 pt picture gets 30, a circle.
        photo->layer()->setCornerRadius(photo->bounds().width() / 2);
        photo->setClipsToBounds(true);
    }
    if (auto field = textFiled_.lock()) {
        CGRect frame = field->frame();
        // The height is forced to 45 whatever the resource gave; only the height of the frame
        // changes.
        frame.size.height = kImpressAlertField;
        field->setFrame(frame);
        field->layer()->setCornerRadius(5);
        field->setClipsToBounds(true);
        field->setFont(textfont::callout());
        field->setTextColor(palette::optionBlue());
        field->setPlaceholder(placeholderText());
    }
    if (auto complete = completeButton_.lock()) {
        complete->setBackgroundImage(
            PictureOrPlaceholder::named(QStringLiteral("alert_btn_bg"), complete->bounds().size),
            UIControlState::normal);
        complete->setTitleColor(palette::background(), UIControlState::normal);
        complete->setTitle(completeText(), UIControlState::normal);
    }
}

void ImpressAlertView::setRoleHeaderUrl(const QString& url) {
    roleHeaderUrl_ = url;
    // No placeholder is passed, so the well colour set in create shows until the picture arrives.
    if (auto photo = roleHeaderImageView_.lock()) ImageLoader::shared()->load(photo, url);
}

void ImpressAlertView::completeClick() {
    // With no handler set, a tap does nothing.
    if (!completeHandler) return;
    auto field = textFiled_.lock();
    // An empty field hands over an empty text, never an absent one.
    const QString text = field ? field->text() : QString();
    // A null QString becomes the empty literal, so the handler can tell no text apart from no
    // field only by length.
    completeHandler(text.isNull() ? QStringLiteral("") : text);
}
