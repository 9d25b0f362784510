/*
 * Builds the title bar above a role's impressions, with a count label on the left and an add
 * button on the right. create makes both views and wires the button, and awakeFromNib styles them.
 * layoutSubviews places them from the bounds, and setVirtualRoleInfo rewrites the count from the
 * record's impression labels. A button tap goes out through impressHandler.
 */
#include "roles/views/VirtualRoleInfoImpressHeaderView.h"

#include "api/records/VirtualRoleInfoModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kImpressHeaderSide = 15;
constexpr CGFloat kImpressAddWidth = 80;
}  // namespace

std::shared_ptr<VirtualRoleInfoImpressHeaderView> VirtualRoleInfoImpressHeaderView::create() {
    auto view = std::shared_ptr<VirtualRoleInfoImpressHeaderView>(new VirtualRoleInfoImpressHeaderView());
    auto count = UILabel::create();
    auto add = UIButton::create();
    add->setTitle(QStringLiteral("+贴印象"), UIControlState::normal);
    add->titleLabel()->setFont(textfont::body());
    view->addSubview(count);
    view->addSubview(add);
    view->impressCountLabel_ = count;
    view->impressButton_ = add;
    // The button's only target is impressButtonClick, which calls impressHandler if it is set.
    add->addTarget(view, &VirtualRoleInfoImpressHeaderView::impressButtonClick,
                   UIControlEvents(UIControlEvent::touchUpInside));
    return view;
}

VirtualRoleInfoImpressHeaderView::VirtualRoleInfoImpressHeaderView()
    : UICollectionReusableView(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), kHeight)) {}
VirtualRoleInfoImpressHeaderView::~VirtualRoleInfoImpressHeaderView() = default;

QString VirtualRoleInfoImpressHeaderView::nibName() {
    return QStringLiteral("VirtualRoleInfoImpressHeaderView");
}

void VirtualRoleInfoImpressHeaderView::registerNib() {
    nib_row::registerCreated<VirtualRoleInfoImpressHeaderView>(nibName());
}

void VirtualRoleInfoImpressHeaderView::awakeFromNib() {
    UICollectionReusableView::awakeFromNib();
    setBackgroundColor(palette::black25());
    if (auto count = impressCountLabel_.lock()) {
        textstyle::inverseBody().apply(*count);
    }
    if (auto add = impressButton_.lock()) {
        add->setAdjustsImageWhenHighlighted(false);
        add->setTitleColor(palette::background(), UIControlState::normal);
    }
}

// At width 375, the count label spans x 15 to 202.5 and the button spans 280 to 360; both fill the
// bar's height.
void VirtualRoleInfoImpressHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGRect b = bounds();
    if (auto count = impressCountLabel_.lock())
        count->setFrame(CGRect(kImpressHeaderSide, 0, b.width() / 2, b.height()));
    if (auto add = impressButton_.lock())
        add->setFrame(
            CGRect(b.width() - kImpressHeaderSide - kImpressAddWidth, 0, kImpressAddWidth, b.height()));
}

// The record is kept for virtualRoleInfo(), and a null record shows a count of 0.
void VirtualRoleInfoImpressHeaderView::setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info) {
    virtualRoleInfo_ = info;
    if (auto count = impressCountLabel_.lock())
        count->setText(QStringLiteral("印象(%1)").arg(info ? info->impression_labels.size() : 0));
}

void VirtualRoleInfoImpressHeaderView::impressButtonClick() {
    if (impressHandler) impressHandler();
}
