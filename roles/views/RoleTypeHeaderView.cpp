/*
 * Builds the role-type header in code. build adds the logo, the name, the subscribe button and the
 * bottom rule. setRoleType fills them from a record, and layoutSubviews places them from the
 * bounds. The view keeps its subviews as weak pointers, so each method locks them and skips any
 * that is gone. A tap hands the button's selected state to attentionHandler_ and shows the state
 * it returns.
 */
#include "roles/views/RoleTypeHeaderView.h"

#include "api/records/RoleTypeModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

#include <algorithm>

namespace {
constexpr CGFloat kRoleTypeHeaderInset = 10;
}  // namespace

std::shared_ptr<RoleTypeHeaderView> RoleTypeHeaderView::create(const CGRect& frame) {
    auto view = std::shared_ptr<RoleTypeHeaderView>(new RoleTypeHeaderView());
    view->setFrame(frame);
    // build runs after the shared_ptr owns the view, since the button target is registered through
    // shared_from_this.
    view->build();
    return view;
}

RoleTypeHeaderView::RoleTypeHeaderView() = default;
RoleTypeHeaderView::~RoleTypeHeaderView() = default;

QString RoleTypeHeaderView::subscribeText() {
    return QStringLiteral("+订阅");
}
QString RoleTypeHeaderView::subscribedText() {
    return QStringLiteral("已订阅");
}
QString RoleTypeHeaderView::placeholderName() {
    return QStringLiteral("ic_answer_photo_default");
}

void RoleTypeHeaderView::build() {
    auto logo = UIImageView::create();
    logo->setClipsToBounds(true);
    addSubview(logo);
    roleTypeImageView_ = logo;

    auto name = UILabel::create();
    textstyle::inkTitle().apply(*name);
    addSubview(name);
    roleTypeNameLabel_ = name;

    auto button = UIButton::create();
    textstyle::accentCallout().applyTitle(*button);
    button->setContentEdgeInsets(UIEdgeInsets(5, 8, 5, 8));
    button->setTitle(subscribeText(), UIControlState::normal);
    // The selected state carries the subscribed title and the muted colour, so setSelected alone
    // switches the look.
    button->setTitle(subscribedText(), UIControlState::selected);
    button->setTitleColor(palette::mutedText(), UIControlState::selected);
    button->addTarget(std::static_pointer_cast<RoleTypeHeaderView>(shared_from_this()),
                      &RoleTypeHeaderView::attentionButtonClick,
                      UIControlEvents(UIControlEvent::touchUpInside));
    addSubview(button);
    attentionButton_ = button;

    auto line = UIView::create();
    line->setBackgroundColor(palette::rowRule());
    addSubview(line);
    bottomLineView_ = line;
}

void RoleTypeHeaderView::setRoleType(const std::shared_ptr<RoleTypeModel>& roleType) {
    roleType_ = roleType;
    auto logo = roleTypeImageView_.lock();
    const UIImage placeholder = PictureOrPlaceholder::named(placeholderName(), CGSize(kLogoSide, kLogoSide));
    // A null record loads an empty address, which leaves the placeholder.
    if (logo) ImageLoader::shared()->load(logo, roleType ? roleType->logo : QString(), placeholder);
    // Replies name the type "roleTypeName"; a record that only has "name" still shows it.
    if (auto name = roleTypeNameLabel_.lock())
        name->setText(!roleType                         ? QString()
                      : roleType->roleTypeName.isNull() ? roleType->name()
                                                        : roleType->roleTypeName);
    // A null record leaves the button unselected.
    if (auto button = attentionButton_.lock()) button->setSelected(roleType && roleType->selected);
    // The name's width changes, so layoutSubviews must size it again.
    setNeedsLayout();
}

void RoleTypeHeaderView::attentionButtonClick() {
    auto button = attentionButton_.lock();
    if (!button || !attentionHandler_) return;
    // The handler may rebuild the table and drop this header; keep it for the answer.
    auto keep = shared_from_this();
    // The copy keeps the handler alive through the call even if the call replaces
    // attentionHandler_.
    const AttentionHandler handler = attentionHandler_;
    // The button shows the handler's answer, not a plain toggle: returning the state it was given
    // leaves the button unchanged.
    button->setSelected(handler(button->isSelected()));
}

void RoleTypeHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    auto logo = roleTypeImageView_.lock();
    auto name = roleTypeNameLabel_.lock();
    auto button = attentionButton_.lock();
    // The 0.5 pt rule is placed even when the other subviews are gone.
    if (auto line = bottomLineView_.lock()) line->setFrame(CGRect(0, b.height() - 0.5, b.width(), 0.5));
    if (!logo || !name || !button) return;
    // The logo is centred vertically: a 75 pt height gives (75 − 55) / 2 = 10.
    const CGFloat logoY = (b.height() - kLogoSide) / 2;
    logo->setFrame(CGRect(kRoleTypeHeaderInset, logoY, kLogoSide, kLogoSide));
    const CGSize buttonSize = button->sizeThatFits(CGSize(b.width(), b.height()));
    button->setFrame(CGRect(b.width() - kRoleTypeHeaderInset - buttonSize.width,
                            (b.height() - buttonSize.height) / 2, buttonSize.width, buttonSize.height));
    const CGFloat nameX = logo->frame().maxX() + kRoleTypeHeaderInset;
    // The name gets what lies between the logo plus 10 and the button less 10; a negative space
    // becomes 0.
    const CGFloat nameMax = std::max<CGFloat>(0, button->frame().minX() - kRoleTypeHeaderInset - nameX);
    const CGSize nameSize = name->sizeThatFits(CGSize(nameMax, b.height()));
    // The name starts 10 below the logo's top, and is never wider than the space found above.
    name->setFrame(CGRect(nameX, logoY + 10, std::min(nameSize.width, nameMax), nameSize.height));
}
