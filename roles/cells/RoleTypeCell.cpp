/*
 * Builds and fills a role type row with a round logo and a name, marking the selected type.
 * setRoleType picks the name's colour and font from the model's selected flag and loads the logo.
 * For a selected type, the load's completion calls ringLogo, which redraws the logo inside an
 * accent ring and sets logoRinged_. layoutSubviews centres the logo vertically and fits the name
 * to its right.
 */
#include "roles/cells/RoleTypeCell.h"

#include "api/records/RoleTypeModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

#include <algorithm>

namespace {
constexpr CGFloat kRoleTypeCellInset = 15;
}  // namespace

std::shared_ptr<RoleTypeCell> RoleTypeCell::create() {
    auto cell = std::shared_ptr<RoleTypeCell>(new RoleTypeCell());
    UIView* content = cell->contentView();
    // The logo starts at y 10; layoutSubviews re-centres it in the row's real height.
    auto logo = UIImageView::create(CGRect(kRoleTypeCellInset, 10, kLogoSide, kLogoSide));
    auto name = UILabel::create();
    content->addSubview(logo);
    content->addSubview(name);
    cell->roleHeaderImageView_ = logo;
    cell->roleNameLabel_ = name;
    return cell;
}

std::shared_ptr<RoleTypeCell> RoleTypeCell::CellWithTableView(UITableView& table) {
    if (auto cell = table.dequeueReusableCellAs<RoleTypeCell>(nibName())) return cell;
    auto cell = nib_row::loadOrMake<RoleTypeCell>(nibName(), [] { return create(); });
    return cell;
}

RoleTypeCell::RoleTypeCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
RoleTypeCell::~RoleTypeCell() = default;

QString RoleTypeCell::nibName() {
    return QStringLiteral("RoleTypeCell");
}

void RoleTypeCell::registerNib() {
    nib_row::registerCreated<RoleTypeCell>(nibName());
}

void RoleTypeCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    if (auto logo = roleHeaderImageView_.lock()) {
        // A radius of half the current width gives a circle when the view is square, as the
        // kLogoSide square from create is.
        logo->layer()->setCornerRadius(logo->bounds().width() / 2);
        logo->setClipsToBounds(true);
    }
}

void RoleTypeCell::setRoleType(const std::shared_ptr<RoleTypeModel>& roleType) {
    roleType_ = roleType;
    auto name = roleNameLabel_.lock();
    auto logo = roleHeaderImageView_.lock();
    // A null type counts as not selected: plain colour, headline font, an empty name and an empty
    // URL.
    const bool selected = roleType && roleType->selected;
    if (name) {
        name->setText(roleType ? roleType->name() : QString());
        name->setTextColor(selected ? palette::accent() : palette::text());
        name->setFont(selected ? textfont::largeTitle() : textfont::headline());
    }
    // This is cleared on every call; only a completed ring on the selected path sets it again.
    logoRinged_ = false;
    if (logo) {
        const UIImage placeholder = PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kLogoSide, kLogoSide));
        const QString url = roleType ? roleType->logo : QString();
        if (selected) {
            // The loader hands the completion to the latest load only, so a
            // reused row never rings a picture of the type it showed before.
            ImageLoader::shared()->load(
                logo, url, placeholder,
                weakGuard(shared_from_this(), [this](const UIImage& image, const std::optional<Error>&,
                                                     const QString&) { ringLogo(image); }));
        } else {
            ImageLoader::shared()->load(logo, url, placeholder);
        }
    }
    setNeedsLayout();
}

void RoleTypeCell::ringLogo(const UIImage& loaded) {
    auto logo = roleHeaderImageView_.lock();
    if (!logo) return;
    // A failed load rings the picture shown, the placeholder.
    const UIImage source = loaded.isNull() ? logo->image() : loaded;
    // There is nothing to ring when both the loaded image and the shown one are null.
    if (source.isNull()) return;
    const CGFloat w = logo->bounds().width();
    // The picture is shrunk to leave kRingWidth on each side, so a 50-wide view with a ring of 2
    // resizes it to 46 square. The floor of 1 keeps the size positive when the view is narrower
    // than two rings, such as a width of 0 before layout.
    const CGFloat inner = std::max<CGFloat>(1, w - 2 * kRingWidth);
    const UIImage resized = UIImageExtension::reSizeImage(source, CGSize(inner, inner));
    logo->setImage(UIImageExtension::circleImageWithImage(resized, kRingWidth, palette::accent()));
    logoRinged_ = true;
}

void RoleTypeCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    auto logo = roleHeaderImageView_.lock();
    auto name = roleNameLabel_.lock();
    if (!logo || !name) return;
    logo->setFrame(CGRect(kRoleTypeCellInset, (b.height() - kLogoSide) / 2, kLogoSide, kLogoSide));
    const CGFloat nameX = logo->frame().maxX() + 12;
    // The name gets the width between the logo plus 12 and an inset of 15. For example, with the
    // logo ending at 65 in a 320-wide row, it starts at 77 with 228 points; in a row too narrow,
    // the width is clamped to 0.
    const CGFloat room = std::max<CGFloat>(0, b.width() - nameX - kRoleTypeCellInset);
    const CGSize fit = name->sizeThatFits(CGSize(room, b.height()));
    name->setFrame(CGRect(nameX, (b.height() - fit.height) / 2, std::min(fit.width, room), fit.height));
}
