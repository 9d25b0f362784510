/*
 * Builds a followed real user's row in code. create adds a check button, an avatar whose leading
 * constraint is kept, a mutual-follow mark, a title, and two small counter buttons under the
 * title. awakeFromNib styles these views and wires avatar taps, the check button and the mutual
 * mark. Avatar taps and check toggles go to the stored blocks; the mark only shows a toast. Rows
 * are dequeued under "AttentionRealUserCellID" and loaded from the nib named
 * "AttentionRealUserCell", with create as the fallback.
 */
#include "social/cells/AttentionRealUserCell.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "social/views/AttentionEditBar.h"
#include "widgets/AvatarTitleRow.h"
#include "widgets/NibRow.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {

// The named picture, or a placeholder, is redrawn as a side × side square; e.g. 15 × 15 for the
// publish counter.
UIImage realUserPicture(const char* name, CGFloat side) {
    return UIImageExtension::reSizeImage(
        PictureOrPlaceholder::named(QString::fromUtf8(name), CGSize(side, side)), CGSize(side, side));
}

}  // namespace

std::shared_ptr<AttentionRealUserCell> AttentionRealUserCell::create() {
    auto cell = std::shared_ptr<AttentionRealUserCell>(new AttentionRealUserCell());
    UIView* content = cell->contentView();

    auto check = AttentionEditBar::addCheckButton(*content);

    auto icon = UIImageView::create();
    content->addSubview(icon);
    // The avatar's leading constraint is kept in iconLeading_; it starts at kNormalIconLeading and
    // the avatar is kIconSide square.
    cell->iconLeading_ =
        avatar_title_row::placeAvatar(*icon, *content, AttentionEditBar::kNormalIconLeading, kIconSide);

    auto mutual = avatar_title_row::addMutualMark(*content);

    auto title = UILabel::create();
    content->addSubview(title);
    const UIView* iconView = icon.get();
    // The title's right side is bounded by the mutual mark's left edge.
    avatar_title_row::placeTitle(*title, *icon, mutual->leftAnchor(), 10);

    auto publish = UIButton::create();
    content->addSubview(publish);
    const UIView* titleView = title.get();
    // The publish counter lines up with the title's left edge, and its bottom sits 2 pt above the
    // avatar's bottom.
    publish->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(titleView->leftAnchor());
        m.bottom().equalTo(iconView->bottomAnchor()).offset(-2);
        m.height().equalTo(15);
    });
    auto xili = UIButton::create();
    content->addSubview(xili);
    const UIView* publishView = publish.get();
    // The second counter sits 10 pt to the right of the publish counter, centred on the same line.
    xili->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(publishView->rightAnchor()).offset(10);
        m.centerY().equalTo(publishView);
        m.height().equalTo(15);
    });

    // The content view owns these subviews; the cell keeps them weakly.
    cell->checkButton_ = check;
    cell->iconImageView_ = icon;
    cell->titleLabel_ = title;
    cell->publishButton_ = publish;
    cell->xiliButton_ = xili;
    cell->attentionButton_ = mutual;
    return cell;
}

std::shared_ptr<AttentionRealUserCell> AttentionRealUserCell::cellWithTableView(UITableView& table) {
    return nib_row::dequeueOrLoad<AttentionRealUserCell>(table, reuseIdentifierName(), nibName(),
                                                         [] { return create(); });
}

AttentionRealUserCell::AttentionRealUserCell()
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifierName()) {}
AttentionRealUserCell::~AttentionRealUserCell() = default;

QString AttentionRealUserCell::nibName() {
    return QStringLiteral("AttentionRealUserCell");
}
QString AttentionRealUserCell::reuseIdentifierName() {
    return QStringLiteral("AttentionRealUserCellID");
}
QString AttentionRealUserCell::mutualText() {
    return QStringLiteral("相互关注的朋友");
}
QString AttentionRealUserCell::mutualMarkText() {
    return QStringLiteral("互相关注");
}

void AttentionRealUserCell::registerNib() {
    nib_row::registerCreated<AttentionRealUserCell>(nibName());
}

void AttentionRealUserCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();

    // shared_from_this requires the cell to be owned by a shared_ptr already, as create ensures.
    if (auto icon = iconImageView_.lock())
        avatar_title_row::styleAvatar(*icon, kIconSide, shared_from_this(),
                                      weakGuard(shared_from_this(), [this] { iconTap(); }));
    if (auto title = titleLabel_.lock()) avatar_title_row::styleTitle(*title);
    // Each counter is paired with its picture and size: 15 pt for publish and 10 pt for the second
    // counter. A button that no longer exists is skipped.
    const struct {
        std::shared_ptr<UIButton> button;
        const char* image;
        CGFloat side;
    } counters[] = {{publishButton_.lock(), "top_发布_点击", 15}, {xiliButton_.lock(), "praise_sel", 10}};
    for (const auto& c : counters)
        if (c.button) avatar_title_row::styleCounter(*c.button, realUserPicture(c.image, c.side));
    // A tap on the check button flips its selected state and passes the new state to checkBlock_.
    if (auto check = checkButton_.lock())
        check->addTarget(std::static_pointer_cast<AttentionRealUserCell>(shared_from_this()),
                         &AttentionRealUserCell::checkButtonClick,
                         UIControlEvents(UIControlEvent::touchUpInside));
    if (auto mutual = attentionButton_.lock()) {
        avatar_title_row::styleMutualMark(*mutual, mutualMarkText());
        mutual->addTarget(std::static_pointer_cast<AttentionRealUserCell>(shared_from_this()),
                          &AttentionRealUserCell::attentionButtonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
    }
}

void AttentionRealUserCell::iconTap() {
    if (iconClick_) {
        // The cell and the block are copied before the call, so the call still works if the block
        // replaces iconClick_ or releases the cell.
        auto keep = shared_from_this();
        auto block = iconClick_;
        block();
    }
}

void AttentionRealUserCell::checkButtonClick(UIButton& button) {
    button.setSelected(!button.isSelected());
    if (checkBlock_) {
        auto keep = shared_from_this();
        auto block = checkBlock_;
        block(button.isSelected());
    }
}

void AttentionRealUserCell::attentionButtonClick(UIButton&) {
    // Tapping the mutual mark only shows mutualText for 1 s at the bottom of the screen; nothing
    // else changes.
    TipLabel::showToastWithMessage(mutualText(), 1.0, TipLabel::locationBottom);
}
