/*
 * Builds the fans row in code: the avatar 10 in, the mutual-follow mark on the right, the name
 * between them and a praise counter under the name. awakeFromNib styles each piece, wires the
 * avatar tap to iconTap and wires the mark's tap to attentionButtonClick, which shows a toast. The
 * views are kept as weak pointers, so each later use first checks that the view still exists.
 */
#include "social/cells/MineFansCell.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/AvatarTitleRow.h"
#include "widgets/NibRow.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {
constexpr CGFloat kFansPraiseSide = 10;
}  // namespace

std::shared_ptr<MineFansCell> MineFansCell::create() {
    auto cell = std::shared_ptr<MineFansCell>(new MineFansCell());
    UIView* content = cell->contentView();

    auto icon = UIImageView::create();
    content->addSubview(icon);
    avatar_title_row::placeAvatar(*icon, *content, 10, kIconSide);

    // The mark is added before the title because the title's right end is tied to the mark's left
    // edge, 10 before it.
    auto mutual = avatar_title_row::addMutualMark(*content);

    auto title = UILabel::create();
    content->addSubview(title);
    const UIView* iconView = icon.get();
    avatar_title_row::placeTitle(*title, *icon, mutual->leftAnchor(), 10);

    auto xili = UIButton::create();
    content->addSubview(xili);
    const UIView* titleView = title.get();
    // The counter starts at the name's left edge, is 15 high, and its bottom sits 2 above the
    // avatar's bottom, so it lines up with the avatar's lower edge.
    xili->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(titleView->leftAnchor());
        m.bottom().equalTo(iconView->bottomAnchor()).offset(-2);
        m.height().equalTo(15);
    });

    cell->iconImageView_ = icon;
    cell->titleLabel_ = title;
    cell->xiliButton_ = xili;
    cell->attentionButton_ = mutual;
    return cell;
}

std::shared_ptr<MineFansCell> MineFansCell::cellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<MineFansCell>(table, nibName(), nibName(), [] { return create(); });
}

MineFansCell::MineFansCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
MineFansCell::~MineFansCell() = default;

QString MineFansCell::nibName() {
    return QStringLiteral("MineFansCell");
}
QString MineFansCell::mutualText() {
    return QStringLiteral("相互关注的朋友");
}
QString MineFansCell::mutualMarkText() {
    return QStringLiteral("互相关注");
}

void MineFansCell::registerNib() {
    nib_row::registerCreated<MineFansCell>(nibName());
}

void MineFansCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    if (auto icon = iconImageView_.lock())
        avatar_title_row::styleAvatar(*icon, kIconSide, shared_from_this(),
                                      weakGuard(shared_from_this(), [this] { iconTap(); }));
    if (auto title = titleLabel_.lock()) avatar_title_row::styleTitle(*title);
    if (auto xili = xiliButton_.lock()) {
        // The praise picture is asked for at 10 x 10 and then resized to 10 x 10, so the counter's
        // icon has that size whatever the asset's own size.
        const CGSize side(kFansPraiseSide, kFansPraiseSide);
        avatar_title_row::styleCounter(
            *xili, UIImageExtension::reSizeImage(
                       PictureOrPlaceholder::named(QStringLiteral("详情-已赞"), side), side));
    }
    // The mark looks the same on every row.
    if (auto mutual = attentionButton_.lock()) {
        avatar_title_row::styleMutualMark(*mutual, mutualMarkText());
        mutual->addTarget(std::static_pointer_cast<MineFansCell>(shared_from_this()),
                          &MineFansCell::attentionButtonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
    }
}

void MineFansCell::iconTap() {
    if (iconClick_) {
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}

void MineFansCell::attentionButtonClick(UIButton&) {
    // Each tap only shows the mutual-follow text as a toast for 1.0 at the bottom; it changes no
    // follow state.
    TipLabel::showToastWithMessage(mutualText(), 1.0, TipLabel::locationBottom);
}
