/*
 * Builds the role page's table header and fills it from a record. layoutUI creates the blurred
 * background, the round picture, the name label and the pie sign button once per header.
 * updateConstraints pins them on the first constraint pass, and setVirtualRoleInfo sets every
 * shown field anew from a record. The record stays in virtualRoleInfo_, so the picture load's
 * callback and signButtonClick both test the latest one. backgroundUrl_ ties the blurred
 * background to the address of the picture it came from, so a reused header drops another role's
 * background before the new load ends.
 */
#include "roles/earlier/views/TopInfoViewHeaderView.h"

#include "api/records/VirtualRoleInfoModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "roles/earlier/views/SignButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {
// Side of the round picture; half of it, 35, is the corner radius that turns the 70 pt square into
// a circle.
constexpr CGFloat kTopInfoPictureSide = 70;
// Keys of the pie's two elements; showRing sets values by these same keys.
constexpr int kTopInfoWhite = 0;
constexpr int kTopInfoOrange = 1;
}  // namespace

TopInfoViewHeaderView::TopInfoViewHeaderView(const QString& reuseIdentifier)
    : UITableViewHeaderFooterView(reuseIdentifier) {}
TopInfoViewHeaderView::~TopInfoViewHeaderView() = default;

// layoutUI runs only after the shared_ptr owns the header, because it registers the button target
// through shared_from_this, which needs an existing owner.
std::shared_ptr<TopInfoViewHeaderView> TopInfoViewHeaderView::initWithReuseIdentifier(
    const QString& reuseIdentifier) {
    std::shared_ptr<TopInfoViewHeaderView> header(new TopInfoViewHeaderView(reuseIdentifier));
    header->layoutUI();
    return header;
}

std::shared_ptr<TopInfoViewHeaderView> TopInfoViewHeaderView::headerViewWithTableView(UITableView& table) {
    // The cast gives null both when the table has no free header and when the one it has is of
    // another type; either way a new header is built.
    if (auto header = std::dynamic_pointer_cast<TopInfoViewHeaderView>(
            table.dequeueReusableHeaderFooterView(reuseIdentifierText())))
        return header;
    return initWithReuseIdentifier(reuseIdentifierText());
}

// Called only from initWithReuseIdentifier, so a dequeued header keeps the views it already has
// and is only refilled by setVirtualRoleInfo.
void TopInfoViewHeaderView::layoutUI() {
    UIView* content = contentView();
    content->setBackgroundColor(palette::background());

    // The blurred default is kept so that setVirtualRoleInfo can restore it without blurring it
    // again.
    defaultBackground_ =
        ImageEffects::applyLightEffect(UIImageExtension::imageWithName(QStringLiteral("bg_role_info")));
    topBackgroundView_ = UIImageView::create();
    topBackgroundView_->setImage(defaultBackground_);
    topBackgroundView_->setClipsToBounds(true);
    content->addSubview(topBackgroundView_);

    centerImageView_ = UIImageView::create();
    centerImageView_->setClipsToBounds(true);
    centerImageView_->layer()->setCornerRadius(kTopInfoPictureSide / 2);
    centerImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                           CGSize(kTopInfoPictureSide, kTopInfoPictureSide)));
    content->addSubview(centerImageView_);

    centerLabel_ = UILabel::create();
    centerLabel_->setTextColor(palette::background());
    centerLabel_->setTextAlignment(NSTextAlignment::center);
    content->addSubview(centerLabel_);

    // Corner radius 25, half of the 50 pt side, makes the button round.
    signButton_ = SignButton::create(CGRect(0, 0, kSignSide, kSignSide));
    signButton_->layer()->setCornerRadius(kSignSide / 2);
    signButton_->setClipsToBounds(true);
    PieChartView* pie = signButton_->pie();
    pie->setOuterRadius(120);
    pie->setInnerRadius(0);
    pie->setAnimationDuration(0.6);
    pie->setShowTitles(false);
    pie->setRenderScale(UIScreen::mainScreen().scale());
    pie->insertElement({1, palette::background()}, kTopInfoWhite, false);
    pie->insertElement({0, palette::highlight()}, kTopInfoOrange, true);
    // A red 40 pt disc inside a 5 pt ring of the pie.
    signButton_->setContentEdgeInsets(UIEdgeInsets(5, 5, 5, 5));
    UILabel* title = signButton_->titleLabel();
    title->setClipsToBounds(true);
    // 50 less two 5 pt insets leaves a 40 pt title, so radius 20 rounds it into the disc.
    title->layer()->setCornerRadius(20);
    title->setTextAlignment(NSTextAlignment::center);
    title->setFont(textfont::tag());
    title->setBackgroundColor(palette::accent());
    signButton_->setTitleColor(palette::background(), UIControlState::normal);
    signButton_->setTitle(QStringLiteral("么么哒"), UIControlState::normal);
    signButton_->addTarget(std::static_pointer_cast<TopInfoViewHeaderView>(shared_from_this()),
                           &TopInfoViewHeaderView::signButtonClick,
                           UIControlEvents(UIControlEvent::touchUpInside));
    content->addSubview(signButton_);

    // The views get their constraints in updateConstraints, on the first pass after this request.
    setNeedsUpdateConstraints();
}

void TopInfoViewHeaderView::updateConstraints() {
    // The flag makes the constraints once; making them on every pass would add duplicates of each.
    if (!didSetupConstraints_) {
        didSetupConstraints_ = true;
        UIView* content = contentView();
        content->makeConstraints([&](ConstraintMaker& m) {
            m.top().leading().trailing().equalTo(this);
            // The content ends 30 below the 180 pt background, 210 in all, which is kHeight.
            m.bottom().equalTo(topBackgroundView_->bottomAnchor()).offset(30);
        });
        topBackgroundView_->makeConstraints([&](ConstraintMaker& m) {
            m.top().leading().trailing().equalTo(content);
            m.height().equalTo(kBackgroundHeight);
        });
        centerImageView_->makeConstraints([&](ConstraintMaker& m) {
            m.size().equalTo(CGSize(kTopInfoPictureSide, kTopInfoPictureSide));
            // The picture runs from 40 to 110, and the name label from 120 to 140, all on the
            // background.
            m.top().equalTo(content).offset(40);
            m.centerX().equalTo(content);
        });
        centerLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(centerImageView_->bottomAnchor()).offset(10);
            m.centerX().equalTo(content);
            m.size().equalTo(CGSize(200, 20));
        });
        signButton_->makeConstraints([&](ConstraintMaker& m) {
            m.size().equalTo(CGSize(kSignSide, kSignSide));
            m.centerX().equalTo(content);
            // Offset −25 centres the 50 pt button on the background's lower edge: it spans 155 to
            // 205, inside the 210 pt header.
            m.top().equalTo(topBackgroundView_->bottomAnchor()).offset(-kSignSide / 2);
        });
    }
    UITableViewHeaderFooterView::updateConstraints();
}

// white and orange are the pie's two shares; each caller passes a pair that adds up to 1.
void TopInfoViewHeaderView::showRing(const QString& title, CGFloat white, CGFloat orange) {
    signButton_->setTitle(title, UIControlState::normal);
    signButton_->pie()->setElementValue(kTopInfoWhite, white);
    signButton_->pie()->setElementValue(kTopInfoOrange, orange);
}

void TopInfoViewHeaderView::setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info) {
    virtualRoleInfo_ = info;
    // A null record leaves an empty name, an empty address and the empty ring below.
    centerLabel_->setText(info ? info->rolename : QString());

    const QString url = info ? info->photourl : QString();
    // Another role's picture never stays behind this one's.
    if (url != backgroundUrl_) {
        // A new address clears the record of the background's source and restores the default. The
        // same address keeps the blurred picture, and the callback then returns on loaded ==
        // backgroundUrl_.
        backgroundUrl_.clear();
        topBackgroundView_->setImage(defaultBackground_);
    }
    ImageLoader::shared()->load(
        centerImageView_, url,
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                    CGSize(kTopInfoPictureSide, kTopInfoPictureSide)),
        weakGuard(shared_from_this(),
                  [this](const UIImage& image, const std::optional<Error>& error, const QString& loaded) {
                      // A failure keeps the background; so does a picture already behind.
                      if (error || image.isNull() || loaded == backgroundUrl_) return;
                      // The record may have changed while loading: a late picture whose address is
                      // not the current record's is dropped.
                      if (!virtualRoleInfo_ || virtualRoleInfo_->photourl != loaded) return;
                      // Recording the address first makes a second callback for the same address
                      // return early.
                      backgroundUrl_ = loaded;
                      topBackgroundView_->setImage(ImageEffects::applyLightEffect(image));
                  }));

    // The run of three days: a third of the ring per day, full from the
    // third on. No run at all is the empty ring of a new header, also on a
    // header that showed a longer run before.
    const qint64 days = info ? info->sign_num.toInt64() : 0;
    // Four days or more keep the full ring and change only the title.
    if (days >= 4)
        showRing(QStringLiteral("啪啪啪"), 0, 1);
    else if (days == 3)
        showRing(QStringLiteral("么么哒"), 0, 1);
    else if (days == 2)
        showRing(QStringLiteral("么么哒"), 0.34, 0.66);
    else if (days == 1)
        showRing(QStringLiteral("么么哒"), 0.67, 0.33);
    else
        showRing(QStringLiteral("么么哒"), 1, 0);
}

void TopInfoViewHeaderView::signButtonClick() {
    // sign_state set in the record means today's sign-in is done: a one-second toast in the middle
    // replaces the block.
    if (virtualRoleInfo_ && virtualRoleInfo_->sign_state) {
        TipLabel::showToastWithMessage(QStringLiteral("已经签到过了"), 1.0f, TipLabel::locationMiddle);
        return;
    }
    if (signBlock) {
        // The copy keeps the function alive through the call even if the block reassigns
        // signBlock.
        auto block = signBlock;
        block(*this);
    }
}
