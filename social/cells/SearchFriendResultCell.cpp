/*
 * Builds a found-user cell for a collection view entirely in code and positions its pieces by hand
 * in layoutSubviews rather than with constraints. setFriendModel fills the picture, name, praise
 * count and follow button from a FriendInfoModel and keeps the model. attentionButtonClick later
 * checks that model before calling attentionHandler, and a tap on the picture calls
 * tapHeaderHandler. Both handlers are public fields set by the owner and may be empty.
 */
#include "social/cells/SearchFriendResultCell.h"

#include "api/records/FriendInfoModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kFoundUserPicture = 50;
constexpr CGFloat kFoundUserButtonWidth = 70;
}  // namespace

std::shared_ptr<SearchFriendResultCell> SearchFriendResultCell::create(const CGRect& frame) {
    auto cell = std::shared_ptr<SearchFriendResultCell>(new SearchFriendResultCell(frame));
    // build runs only after the cell is owned by a shared_ptr; it passes sharedView() to the tap
    // and the button as their target.
    cell->build();
    return cell;
}

SearchFriendResultCell::SearchFriendResultCell(const CGRect& frame) : UICollectionViewCell(frame) {}

QString SearchFriendResultCell::nibName() {
    return QStringLiteral("SearchFriendResultCell");
}

void SearchFriendResultCell::registerNib() {
    // The registered resource yields one freshly built cell of 375 x 75.
    UINib::registerNib(nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{create(CGRect(0, 0, 375, 75))}; });
}

void SearchFriendResultCell::build() {
    auto picture = UIImageView::create();
    // A radius of half the 50 side makes the picture a circle.
    picture->layer()->setCornerRadius(kFoundUserPicture / 2);
    picture->layer()->setBorderWidth(0.5);
    picture->layer()->setBorderColor(palette::mutedText());
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(sharedView(), [this](UIGestureRecognizer&) { headerTap(); });
    picture->addGestureRecognizer(tap);
    contentView()->addSubview(picture);
    headerImageView_ = picture;

    auto name = UILabel::create();
    textstyle::softHeadline().apply(*name);
    contentView()->addSubview(name);
    userNameLabel_ = name;

    auto praise = UILabel::create();
    textstyle::mutedCaption().apply(*praise);
    contentView()->addSubview(praise);
    praiseLabel_ = praise;

    auto button = UIButton::create();
    button->titleLabel()->setFont(textfont::body());
    button->layer()->setCornerRadius(4);
    button->layer()->setBorderWidth(0.5);
    button->addTarget(std::static_pointer_cast<SearchFriendResultCell>(sharedView()),
                      &SearchFriendResultCell::attentionButtonClick,
                      UIControlEvents(UIControlEvent::touchUpInside));
    contentView()->addSubview(button);
    attentionButton_ = button;

    auto line = UIView::create();
    line->setBackgroundColor(palette::outline());
    contentView()->addSubview(line);
    bottomLineView_ = line;
}

void SearchFriendResultCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGFloat h = bounds().size.height;
    if (auto v = headerImageView_.lock())
        v->setFrame(CGRect(15, (h - kFoundUserPicture) / 2, kFoundUserPicture, kFoundUserPicture));
    // Text runs from x 75 to 25 short of the button; on a cell 375 wide that is 375 - 75 - 70 - 25
    // = 205.
    const CGFloat textWidth = w - 75 - kFoundUserButtonWidth - 25;
    if (auto v = userNameLabel_.lock()) v->setFrame(CGRect(75, 15, textWidth, 22));
    if (auto v = praiseLabel_.lock()) v->setFrame(CGRect(75, 42, textWidth, 16));
    // The button keeps 15 from the right edge and is centred in height; on a 375 x 75 cell it
    // lands at (290, 22.5).
    if (auto v = attentionButton_.lock())
        v->setFrame(CGRect(w - 15 - kFoundUserButtonWidth, (h - 30) / 2, 70, 30));
    if (auto v = bottomLineView_.lock()) v->setFrame(CGRect(0, h - 0.5, w, 0.5));
}

void SearchFriendResultCell::setFriendModel(const std::shared_ptr<FriendInfoModel>& model) {
    friendModel_ = model;
    auto picture = headerImageView_.lock();
    const UIImage placeholder = PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kFoundUserPicture, kFoundUserPicture));
    if (picture) {
        // The placeholder is set first so that a reused cell drops the previous user's picture,
        // and the loader is asked only when there is a URL.
        picture->setImage(placeholder);
        if (model && !model->iconUrl.isEmpty())
            ImageLoader::shared()->load(picture, model->iconUrl, placeholder);
    }
    // A null model clears the name, shows 0 praise and gives the button its unfollowed look.
    if (auto name = userNameLabel_.lock()) name->setText(model ? model->userName : QString());
    if (auto praise = praiseLabel_.lock()) {
        const QString count = QString::number(model ? model->praiseNum : 0);
        NSTextAttributes rest;
        rest.font = textfont::caption();
        rest.foregroundColor = praise->textColor();
        NSAttributedString text(count + QStringLiteral(" 赞"), rest);
        NSTextAttributes number;
        number.foregroundColor = palette::accent();
        // Only the number is recoloured: for 128 the text is "128 赞" and characters 0 to 2 take
        // the accent colour.
        text.addAttributes(number, NSRange{0, count.size()});
        praise->setAttributedText(text);
    }
    if (auto button = attentionButton_.lock()) {
        // A followed user gets the outline colour and "已关注", any other the accent colour and "+
        // 关注"; the colour goes on both the title and the border.
        const bool followed = model && model->attention;
        const UIColor colour = followed ? palette::outline() : palette::accent();
        button->setTitle(followed ? QStringLiteral("已关注") : QStringLiteral("+ 关注"),
                         UIControlState::normal);
        button->setTitleColor(colour, UIControlState::normal);
        button->layer()->setBorderColor(colour);
    }
}

void SearchFriendResultCell::headerTap() {
    if (tapHeaderHandler) tapHeaderHandler();
}

void SearchFriendResultCell::attentionButtonClick(UIButton&) {
    // The handler is not called without a model or for a user already followed, so tapping "已关注"
    // does nothing.
    if (!attentionHandler || !friendModel_ || friendModel_->attention) return;
    attentionHandler();
}
