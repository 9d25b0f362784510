/*
 * Builds and fills the header at the top of a role's page. create makes the upper views in code
 * and wires their touch targets. awakeFromNib styles those views, then adds the slider;
 * initSliderContainerView gives the slider's track a three-star strip and a tip label.
 * layoutSubviews centres the upper views on the current width. setVirtualRoleInfo renders a record
 * into the views and resets the slider, so it must run after awakeFromNib has made the slider and
 * tip label. Taps and a finished slide go out through the public handlers, and the follow tap
 * carries the state it asks for.
 */
#include "roles/views/VirtualRoleInfoHeaderView.h"

#include "api/records/VirtualRoleInfoModel.h"
#include "api/records/VirtualRoleMoreInfo.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "roles/views/SliderView.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

#include <array>

namespace {
// Our arrangement of the upper part; the help button ends by y 260 so the
// 60-point slider below it ends inside the 360-point header.
constexpr CGRect kVrhBackFrame(5, 20, 40, 40);
// The picture is 80 square from y 40, so awakeFromNib's corner radius of 40 turns it into a
// circle.
constexpr CGFloat kVrhPictureSide = 80;
constexpr CGFloat kVrhPictureTop = 40;
constexpr CGFloat kVrhNameTop = 130;
constexpr CGFloat kVrhNameHeight = 24;
// At 28 points tall, the follow button's corner radius of 14 rounds both ends fully.
constexpr CGSize kVrhFollowSize(80, 28);
constexpr CGFloat kVrhFollowTop = 160;
constexpr CGFloat kVrhRelationTop = 194;
constexpr CGFloat kVrhRelationHeight = 22;
constexpr CGFloat kVrhIntimacyTop = 220;
constexpr CGFloat kVrhHelpSide = 40;  // a 20-point mark inside 10-point insets
constexpr CGFloat kVrhSliderHeight = 60;
constexpr CGFloat kVrhSliderGap = 5;
// The star strip and the tip on the track.
constexpr CGFloat kVrhStripRightInset = 15;
// Three 20-point stars at x 0, 28 and 56 leave 8 points between them and end at 76, the strip's
// width.
constexpr CGSize kVrhStripSize(76, 20);
constexpr CGFloat kVrhStarSide = 20;
constexpr std::array<CGFloat, 3> kVrhStarX{0, 28, 56};
// The tip label runs from x 101 to 10 points short of the strip.
constexpr CGFloat kVrhTipLeft = 101;
constexpr CGFloat kVrhTipGap = 10;
// Each star's tag is 100 plus its index, but starButton finds a star by its subview position, not
// by tag.
constexpr int kVrhStarTagBase = 100;

// The dark and lit images are set as the normal and selected states, so setSelected alone switches
// a star.
const QString kVrhStarOff = QStringLiteral("honour_acquire_large_unselected");
const QString kVrhStarOn = QStringLiteral("honour_acquire_large");

// Maps a streak of 1 to 6 to one of six texts. n = 4 gives texts[3]. Zero, negatives and anything
// above 6 give an empty string. The split after the third text matches the knob image switch at 4
// in setVirtualRoleInfo.
QString vrhStreakText(qint64 n) {
    static const QStringList texts{
        QStringLiteral("已经连续一天么么哒"), QStringLiteral("已经连续两天么么哒"),
        QStringLiteral("已经连续三天么么哒"), QStringLiteral("已经连续一天啪啪啪"),
        QStringLiteral("已经连续两天啪啪啪"), QStringLiteral("已经连续三天啪啪啪")};
    return n >= 1 && n <= 6 ? texts[n - 1] : QString();
}
}  // namespace

// Only the back button keeps the frame set here; the other views are placed in layoutSubviews. The
// view keeps weak outlets, and the subviews stay alive as long as the view tree holds them. Use
// this instead of the protected constructor, because shared_from_this in awakeFromNib needs a
// shared_ptr owner.
std::shared_ptr<VirtualRoleInfoHeaderView> VirtualRoleInfoHeaderView::create() {
    auto view = std::shared_ptr<VirtualRoleInfoHeaderView>(new VirtualRoleInfoHeaderView());
    auto back = UIButton::create(kVrhBackFrame);
    auto picture = UIImageView::create(CGRect(0, kVrhPictureTop, kVrhPictureSide, kVrhPictureSide));
    auto name = UILabel::create();
    name->setTextAlignment(NSTextAlignment::center);
    auto follow = UIButton::create(CGRect(CGPoint(), kVrhFollowSize));
    follow->titleLabel()->setFont(textfont::body());
    follow->layer()->setCornerRadius(kVrhFollowSize.height / 2);
    follow->layer()->setBorderWidth(1);
    follow->layer()->setBorderColor(palette::background());
    auto relation = UILabel::create();
    relation->setTextAlignment(NSTextAlignment::center);
    relation->setFont(textfont::callout());
    auto intimacy = UILabel::create();
    intimacy->setFont(textfont::callout());
    intimacy->setTextAlignment(NSTextAlignment::right);
    auto help = UIButton::create(CGRect(0, kVrhIntimacyTop, kVrhHelpSide, kVrhHelpSide));
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{back, picture, name, follow, relation,
                                                                        intimacy, help})
        view->addSubview(v);
    view->backButton_ = back;
    view->roleImageView_ = picture;
    view->roleLabel_ = name;
    view->attentionButton_ = follow;
    view->relationLabel_ = relation;
    view->intimatyLabel_ = intimacy;
    view->intimatyTipButton_ = help;
    // Targets are bound to the view itself; each click method forwards only when its handler is
    // set.
    back->addTarget(view, &VirtualRoleInfoHeaderView::backButtonClick, UIControlEvent::touchUpInside);
    follow->addTarget(view, &VirtualRoleInfoHeaderView::attentionButtonClick, UIControlEvent::touchUpInside);
    help->addTarget(view, &VirtualRoleInfoHeaderView::intimatyTipButtonClick, UIControlEvent::touchUpInside);
    return view;
}

// Starts as wide as the main screen and kHeight (360) tall.
VirtualRoleInfoHeaderView::VirtualRoleInfoHeaderView()
    : UICollectionReusableView(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), kHeight)) {}
VirtualRoleInfoHeaderView::~VirtualRoleInfoHeaderView() = default;

QString VirtualRoleInfoHeaderView::nibName() {
    return QStringLiteral("VirtualRoleInfoHeaderView");
}

void VirtualRoleInfoHeaderView::registerNib() {
    nib_row::registerCreated<VirtualRoleInfoHeaderView>(nibName());
}

void VirtualRoleInfoHeaderView::awakeFromNib() {
    UICollectionReusableView::awakeFromNib();
    // Each outlet is styled only if its view still exists; a gone view is skipped.
    if (auto back = backButton_.lock()) {
        back->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_back"), 0.3f),
                       UIControlState::normal);
        back->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_back_pressed"), 0.3f),
                       UIControlState::highlighted);
    }
    if (auto picture = roleImageView_.lock()) {
        picture->layer()->setCornerRadius(picture->bounds().width() / 2);
        picture->setClipsToBounds(true);
    }
    if (auto follow = attentionButton_.lock())
        follow->setTitleColor(palette::background(), UIControlState::normal);
    if (auto name = roleLabel_.lock()) {
        textstyle::inverseLargeTitle().apply(*name);
    }
    if (auto relation = relationLabel_.lock()) relation->setTextColor(palette::background());
    if (auto intimacy = intimatyLabel_.lock()) intimacy->setTextColor(palette::background());
    // Falls back to 220 + 40 = 260 when the help button is gone, so the slider starts at y 265
    // either way.
    CGFloat helpBottom = kVrhIntimacyTop + kVrhHelpSide;
    if (auto help = intimatyTipButton_.lock()) {
        help->setImage(UIImageExtension::imageWithName(QStringLiteral("wenhao")), UIControlState::normal);
        help->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
        helpBottom = help->frame().maxY();
    }
    // The slider spans the screen less 10 on each side: at width 375 it covers x 10 to 365 and y
    // 265 to 325.
    sliderView_ = SliderView::create(CGRect(10, helpBottom + kVrhSliderGap,
                                            UIScreen::mainScreen().bounds().width() - 20, kVrhSliderHeight));
    // The slider's completion goes to this view's own slideCompleteHandler, which is read at call
    // time. The page may therefore set or change that handler after awakeFromNib.
    sliderView_->slideCompleteHandler = weakGuard(shared_from_this(), [this](bool completed) {
        if (slideCompleteHandler) slideCompleteHandler(completed);
    });
    addSubview(sliderView_);
    // Must follow creating the slider, since the strip and tip label go into its track.
    initSliderContainerView();
    setNeedsLayout();
}

void VirtualRoleInfoHeaderView::initSliderContainerView() {
    // The strip and tip label are added to the track, so their frames are in track coordinates.
    UIView* track = sliderView_->containerView();
    const CGRect trackFrame = track->frame();
    // The strip's right edge sits 15 inside the slider's, in track coordinates.
    const CGFloat stripX =
        sliderView_->bounds().width() - trackFrame.minX() - kVrhStripRightInset - kVrhStripSize.width;
    // Centred vertically in the track: a 40-tall track puts the strip at y 10.
    sliderViewImageContainerView_ = UIView::create(CGRect(
        stripX, (trackFrame.height() - kVrhStripSize.height) / 2, kVrhStripSize.width, kVrhStripSize.height));
    // The stars are the strip's only subviews and are added in index order, which starButton
    // relies on.
    for (int i = 0; i < kStarCount; ++i) {
        auto star = UIButton::create(
            CGRect(kVrhStarX[i], (kVrhStripSize.height - kVrhStarSide) / 2, kVrhStarSide, kVrhStarSide));
        star->setTag(kVrhStarTagBase + i);
        star->setImage(UIImageExtension::imageWithName(kVrhStarOff), UIControlState::normal);
        star->setImage(UIImageExtension::imageWithName(kVrhStarOn), UIControlState::selected);
        sliderViewImageContainerView_->addSubview(star);
    }
    track->addSubview(sliderViewImageContainerView_);
    // Fills the space from x 101 to 10 short of the strip: with stripX 259 it is 259 - 10 - 101 =
    // 148 wide and as tall as the track.
    tipLabel_ =
        UILabel::create(CGRect(kVrhTipLeft, 0, stripX - kVrhTipGap - kVrhTipLeft, trackFrame.height()));
    tipLabel_->setTextAlignment(NSTextAlignment::center);
    tipLabel_->setBackgroundColor(palette::clear());
    textstyle::inverseFootnote().apply(*tipLabel_);
    track->addSubview(tipLabel_);
}

// Returns null when the index is outside 0 to 2 or the strip does not exist yet, as before
// awakeFromNib.
UIButton* VirtualRoleInfoHeaderView::starButton(int index) const {
    if (index < 0 || index >= kStarCount || !sliderViewImageContainerView_) return nullptr;
    return dynamic_cast<UIButton*>(sliderViewImageContainerView_->subviews()[index].get());
}

// Recomputes the centred frames from the current width on every pass.
void VirtualRoleInfoHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat w = bounds().width();
    if (auto picture = roleImageView_.lock())
        picture->setFrame(
            CGRect((w - kVrhPictureSide) / 2, kVrhPictureTop, kVrhPictureSide, kVrhPictureSide));
    if (auto name = roleLabel_.lock()) name->setFrame(CGRect(10, kVrhNameTop, w - 20, kVrhNameHeight));
    if (auto follow = attentionButton_.lock())
        follow->setFrame(CGRect((w - kVrhFollowSize.width) / 2, kVrhFollowTop, kVrhFollowSize.width,
                                kVrhFollowSize.height));
    if (auto relation = relationLabel_.lock())
        relation->setFrame(CGRect(10, kVrhRelationTop, w - 20, kVrhRelationHeight));
    // "亲密值 n" and the help mark side by side, centred as a pair.
    auto intimacy = intimatyLabel_.lock();
    auto help = intimatyTipButton_.lock();
    // Both views are needed; if either one is gone, neither is moved.
    if (intimacy && help) {
        // At width 375 with text 60 wide, x = (375 - 60 - 40) / 2 = 137.5. The label then covers
        // 137.5 to 197.5 and the help mark 197.5 to 237.5.
        const CGFloat textWidth = intimacy->sizeThatFits(CGSize(w, kVrhHelpSide)).width;
        const CGFloat x = (w - textWidth - kVrhHelpSide) / 2;
        intimacy->setFrame(CGRect(x, kVrhIntimacyTop, textWidth, kVrhHelpSide));
        help->setFrame(CGRect(x + textWidth, kVrhIntimacyTop, kVrhHelpSide, kVrhHelpSide));
    }
}

void VirtualRoleInfoHeaderView::setAttentionStateText(const QString& text) {
    if (auto follow = attentionButton_.lock()) follow->setTitle(text, UIControlState::normal);
}

// Only state 0 acts. Each star's two images are set again, then stars with index below count are
// selected; for example, count 2 selects stars 0 and 1. Stars at or above count keep their current
// selection.
void VirtualRoleInfoHeaderView::selectedCount(qint64 count, qint64 state) {
    if (state != 0) return;
    for (int i = 0; i < kStarCount; ++i) {
        UIButton* star = starButton(i);
        if (!star) continue;
        star->setImage(UIImageExtension::imageWithName(kVrhStarOff), UIControlState::normal);
        star->setImage(UIImageExtension::imageWithName(kVrhStarOn), UIControlState::selected);
        if (i < count) star->setSelected(true);
    }
}

// Keeps the record so attentionButtonClick can read its state.
void VirtualRoleInfoHeaderView::setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info) {
    virtualRoleInfo_ = info;
    // sc supplies the relation and the score. A null record or null sc falls back to the defaults
    // below.
    const VirtualRoleMoreInfo* sc = info ? info->sc.get() : nullptr;
    // A nonzero state means the role is already followed, so the button offers the opposite
    // action.
    setAttentionStateText(info && info->state ? QStringLiteral("取消关注") : QStringLiteral("+关注"));
    if (auto relation = relationLabel_.lock()) {
        // Nothing of an earlier record stays: no relation empties the line.
        if (sc && !sc->relation.isEmpty()) {
            // The line is the fixed text, then the image at half scale, then the relation in
            // brackets, all in callout font and the background colour.
            NSTextAttributes white;
            white.font = textfont::callout();
            white.foregroundColor = palette::background();
            NSTextAttachment mark;
            mark.image = UIImageExtension::scaleWithImageName(QStringLiteral("の"), 0.5f);
            NSAttributedString text(QStringLiteral("我是Ta "), white);
            text.appendAttributedString(NSAttributedString::withAttachment(mark));
            text.appendAttributedString(NSAttributedString(QStringLiteral(" [%1]").arg(sc->relation), white));
            relation->setAttributedText(text);
        } else {
            relation->setText(QString());
        }
    }
    // Passes an empty URL when there is no record, with the default picture sized to the 80-point
    // frame as the placeholder.
    if (auto picture = roleImageView_.lock())
        ImageLoader::shared()->load(picture, info ? info->photourl : QString(),
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kVrhPictureSide, kVrhPictureSide)));
    if (auto name = roleLabel_.lock()) name->setText(info ? info->rolename : QString());
    if (auto intimacy = intimatyLabel_.lock())
        intimacy->setText(QStringLiteral("亲密值 %1").arg(sc ? sc->totalScore : 0));

    // The streak: a shorter one than the last record's lights fewer stars.
    const qint64 n = info ? info->sign_num.toInt64() : 0;
    // All stars are cleared first, because selectedCount only turns stars on.
    for (int i = 0; i < kStarCount; ++i)
        if (UIButton* star = starButton(i)) star->setSelected(false);
    // Streaks of 4 or more switch the knob to the second image.
    const QString knob = n >= 4 ? QStringLiteral("sigin_papapa") : QStringLiteral("sigin_memeda");
    sliderView_->circleButton()->setBackgroundImage(UIImageExtension::imageWithName(knob),
                                                    UIControlState::normal);
    // n = 5 selects min(5, 3) = 3 stars; n = 2 selects two; zero or less leaves all three dark.
    if (n > 0) selectedCount(std::min<qint64>(n, kStarCount), 0);
    tipLabel_->setText(vrhStreakText(n));
    // With no record, or a zero sign_state, the fixed text replaces the streak text just set.
    if (!info || !info->sign_state) tipLabel_->setText(QStringLiteral(">>滑动签到>>"));
    // The knob goes back to the start for every record.
    sliderView_->setValue(0);
    // The intimacy text may have changed width, so the label and help pair is re-centred on the
    // next layout.
    setNeedsLayout();
}

void VirtualRoleInfoHeaderView::backButtonClick() {
    if (backHandler) backHandler();
}

void VirtualRoleInfoHeaderView::attentionButtonClick() {
    // Passes the state being asked for. It is true when the record is missing or its state is
    // zero, and false when the role is already followed.
    if (attentionHandler) attentionHandler(!(virtualRoleInfo_ && virtualRoleInfo_->state));
}

void VirtualRoleInfoHeaderView::intimatyTipButtonClick() {
    if (intimatyTipHandler) intimatyTipHandler();
}
