/*
 * Builds the intimacy-level popup from its nib or in code, keeps its subviews as weak references,
 * and styles them in awakeFromNib. setLevelNumber fills the title, gift line and badge picture
 * from kIntimacyLevels: it takes the first row whose from the number reaches. The table is ordered
 * highest first, so the first match is the highest level reached. Each setter stores its value
 * even when the subviews are gone, and each button tap only calls its optional handler.
 */
#include "honor/views/IntimacyLevelView.h"

#include "honor/IntimacyPopupStyle.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {

constexpr CGFloat kIntimacyLevelPhoto = 60;
constexpr CGFloat kIntimacyLevelGift = 60;

// from is the lowest number for the row, threshold is the text shown after the lead, gift is the
// gift line, and picture is the badge image name.
struct IntimacyLevelRow {
    qint64 from;
    const char* threshold;
    const char* gift;
    const char* picture;
};

// Highest first: a number shows the first row it reaches.
const IntimacyLevelRow kIntimacyLevels[] = {
    {1000, "1000+", "赐予你我的红名", "honor_redName_selected"},
    {400, "400", "送你我的高级带盐", "daiyan_gaoji_selected"},
    {200, "200", "送你我的初级带盐", "daiyan_chuji_selected"},
};

}  // namespace

std::shared_ptr<IntimacyLevelView> IntimacyLevelView::create() {
    auto view = std::shared_ptr<IntimacyLevelView>(new IntimacyLevelView());
    view->setFrame(CGRect(0, 0, kWidth, kHeight));
    view->setBackgroundColor(palette::background());
    // The photo is centred at x (280 - 60) / 2 = 110.
    auto photo = UIImageView::create(
        CGRect((kWidth - kIntimacyLevelPhoto) / 2, 24, kIntimacyLevelPhoto, kIntimacyLevelPhoto));
    auto title = UILabel::create(CGRect(10, 100, kWidth - 20, 22));
    title->setTextAlignment(NSTextAlignment::center);
    auto gift = UILabel::create(CGRect(10, 136, kWidth - 20, 40));
    gift->setTextAlignment(NSTextAlignment::center);
    // The badge ends 4 pt left of centre and the tip starts 4 pt right of it: the badge at x 140 -
    // 60 - 4 = 76 and the tip at x 144.
    auto picture = UIImageView::create(
        CGRect(kWidth / 2 - kIntimacyLevelGift - 4, 194, kIntimacyLevelGift, kIntimacyLevelGift));
    auto tip = UILabel::create(CGRect(kWidth / 2 + 4, 204, 80, 40));
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{photo, title, gift, picture, tip})
        view->addSubview(v);
    // The shared cancel and confirm buttons are added with a 20 pt inset and a 40 pt height.
    const auto buttons = IntimacyPopupStyle::addButtons(view, 20, 40);
    view->roleHeaderImageView_ = photo;
    view->titleOneLabel_ = title;
    // timeTwoLabel_ holds the gift line, which setLevelNumber fills from the row's gift.
    view->timeTwoLabel_ = gift;
    view->tipLabel_ = tip;
    view->levelImageView_ = picture;
    view->cancelButton_ = buttons.cancel;
    view->confirmButton_ = buttons.confirm;
    return view;
}

IntimacyLevelView::IntimacyLevelView() = default;
IntimacyLevelView::~IntimacyLevelView() = default;

QString IntimacyLevelView::nibName() {
    return QStringLiteral("IntimacyLevelView");
}

QString IntimacyLevelView::titleLead() {
    return QStringLiteral("很高兴和你的亲密值到达 ");
}

void IntimacyLevelView::registerNib() {
    nib_row::registerCreated<IntimacyLevelView>(nibName());
}

std::shared_ptr<IntimacyLevelView> IntimacyLevelView::intimacyLevelView() {
    // Without the resource the popup is made in code, awake all the same.
    auto view = nib_row::loadOrMake<IntimacyLevelView>(nibName(), [] { return create(); });
    view->layer()->setCornerRadius(10);
    return view;
}

void IntimacyLevelView::awakeFromNib() {
    UIView::awakeFromNib();
    IntimacyPopupStyle::roundPhoto(roleHeaderImageView_.lock().get());
    if (auto gift = timeTwoLabel_.lock()) {
        textstyle::inkDisplayTitle().apply(*gift);
    }
    if (auto tip = tipLabel_.lock()) {
        textstyle::inkDisplayTitle().apply(*tip);
        // The tip beside the badge always reads "徽章"; setLevelNumber leaves it alone.
        tip->setText(QStringLiteral("徽章"));
    }
    IntimacyPopupStyle::styleButtons(cancelButton_.lock().get(), confirmButton_.lock().get());
}

void IntimacyLevelView::setRoleIconUrl(const QString& url) {
    // The URL is kept even when the photo has gone.
    roleIconUrl_ = url;
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(
            photo, url,
            PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                        CGSize(kIntimacyLevelPhoto, kIntimacyLevelPhoto)));
}

void IntimacyLevelView::setLevelNumber(qint64 levelNumber) {
    levelNumber_ = levelNumber;
    const IntimacyLevelRow* row = nullptr;
    // For 450, the 1000 row is skipped and the 400 row matches. The title ends "400", the gift is
    // "送你我的高级带盐", and the picture is daiyan_gaoji_selected. 1000 and above show "1000+".
    for (const auto& level : kIntimacyLevels)
        if (levelNumber >= level.from) {
            row = &level;
            break;
        }
    // Below the first level nobody opens this popup: the lead alone, no gift.
    const QString lead = titleLead();
    // For 150 no row matches, so the number and gift are empty and the picture is cleared with an
    // empty UIImage. The threshold is read as Latin-1 and the gift as UTF-8, because the gift
    // holds Chinese text.
    const QString number = row ? QString::fromLatin1(row->threshold) : QString();
    const QString text = lead + number;
    if (auto title = titleOneLabel_.lock()) {
        const UIFont font = textfont::callout();
        // Both ranges use the same callout font and differ only in colour: the lead in text colour
        // and the number in accent. An empty number gives the second range length 0.
        title->setAttributedText(AttributedStringExtension::AttStringTransform(
            text, {NSRange(0, lead.size()), NSRange(lead.size(), number.size())},
            {palette::text(), palette::accent()}, {font, font},
            {NSRange(0, lead.size()), NSRange(lead.size(), number.size())}));
    }
    if (auto gift = timeTwoLabel_.lock()) gift->setText(row ? QString::fromUtf8(row->gift) : QString());
    if (auto picture = levelImageView_.lock())
        picture->setImage(row ? PictureOrPlaceholder::named(QString::fromLatin1(row->picture),
                                                            CGSize(kIntimacyLevelGift, kIntimacyLevelGift))
                              : UIImage());
}

// Without a handler, a tap does nothing.
void IntimacyLevelView::cancelClick() {
    if (cancelHandler_) cancelHandler_();
}

void IntimacyLevelView::confirmClick() {
    if (confirmHandler_) confirmHandler_();
}
