#include "social/cells/MineFansCell.h"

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

    cell->addIcon(10);
    auto mutual = avatar_title_row::addMutualMark(*content);
    cell->addTitle(mutual->leftAnchor(), 10);

    auto xili = UIButton::create();
    content->addSubview(xili);
    const UIView* iconView = cell->iconImageView();
    const UIView* titleView = cell->titleLabel();
    xili->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(titleView->leftAnchor());
        m.bottom().equalTo(iconView->bottomAnchor()).offset(-2);
        m.height().equalTo(15);
    });

    cell->xiliButton_ = xili;
    cell->attentionButton_ = mutual;
    return cell;
}

std::shared_ptr<MineFansCell> MineFansCell::cellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<MineFansCell>(table, nibName(), nibName(), [] { return create(); });
}

MineFansCell::MineFansCell() : AvatarTitleCell(nibName()) {}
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
    AvatarTitleCell::awakeFromNib();
    if (auto xili = xiliButton_.lock()) {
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

void MineFansCell::attentionButtonClick(UIButton&) {
    TipLabel::showToastWithMessage(mutualText(), 1.0, TipLabel::locationBottom);
}
