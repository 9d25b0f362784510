/*
 * Builds the footer of a collection: a separator, two side-by-side rows whose taps go to
 * descriptionHandler and questionHandler, and three round achievement buttons with titles under
 * them. create makes the subviews and keeps weak pointers to them, awakeFromNib styles them, and
 * layoutSubviews places them from the current width. setVirtualRoleInfo stores the record and
 * picks each achievement picture from its flags. The tap handlers read the same stored record to
 * show a guide, a message bar or a toast.
 */
#include "roles/views/VirtualRoleInfoFooterView.h"

#include "api/records/AnswerModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/records/VirtualRoleMoreInfo.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"
#include "widgets/ViewToast.h"

namespace {
// Our arrangement: a separator, the two rows side by side under it, the
// three achievement buttons evenly spaced below.
constexpr CGFloat kVrfSide = 15;
constexpr CGFloat kVrfSepTop = 10;
constexpr CGFloat kVrfRowTop = 20;
constexpr CGFloat kVrfRowHeight = 44;
constexpr CGFloat kVrfRowImageSide = 30;
constexpr CGFloat kVrfButtonsTop = 110;
// Each achievement's name under its round button.
constexpr CGFloat kVrfTitleGap = 6;
constexpr CGFloat kVrfTitleHeight = 18;
// Passed as the position argument of every toast here.
constexpr qint64 kVrfBottom = 2;

// Unachieved pictures, shown at awakeFromNib and used as the starting choice in
// setVirtualRoleInfo.
const QString kVrfHonorStart = QStringLiteral("honour_large-star_gray");
const QString kVrfLevelStart = QStringLiteral("daiyan_chuji_unselected");
const QString kVrfRedNameStart = QStringLiteral("honor_redName_unselected");

// A row is a button titled in the callout font; awakeFromNib adds its picture and colour.
std::shared_ptr<UIButton> vrfMakeRow(const QString& title) {
    auto row = UIButton::create();
    row->setTitle(title, UIControlState::normal);
    row->titleLabel()->setFont(textfont::callout());
    return row;
}
}  // namespace

// An index outside 0 to 2, such as 3 or -1, gets the static empty string. Both results are static,
// so the returned reference stays valid.
const QString& VirtualRoleInfoFooterView::achievementTitle(int index) {
    static const QString titles[] = {QStringLiteral("角色徽章"), QStringLiteral("带盐认证"),
                                     QStringLiteral("红名认证")};
    static const QString none;
    return index >= 0 && index < 3 ? titles[index] : none;
}

UIImage VirtualRoleInfoFooterView::achievementImage(const QString& name, CGFloat side) {
    return UIImageExtension::reSizeWithImageName(name, CGSize(side, side));
}

std::shared_ptr<VirtualRoleInfoFooterView> VirtualRoleInfoFooterView::create() {
    auto view = std::shared_ptr<VirtualRoleInfoFooterView>(new VirtualRoleInfoFooterView());
    auto sep = UIView::create();
    auto description = vrfMakeRow(QStringLiteral("角色简介"));
    auto question = vrfMakeRow(QStringLiteral("TA的话题"));
    // All three start at x 0; layoutSubviews spreads them across the width.
    auto honor = UIButton::create(CGRect(0, kVrfButtonsTop, kButtonSide, kButtonSide));
    auto level = UIButton::create(CGRect(0, kVrfButtonsTop, kButtonSide, kButtonSide));
    auto redName = UIButton::create(CGRect(0, kVrfButtonsTop, kButtonSide, kButtonSide));
    for (const auto& v :
         std::initializer_list<std::shared_ptr<UIView>>{sep, description, question, honor, level, redName})
        view->addSubview(v);
    view->sepView_ = sep;
    view->descriptionButton_ = description;
    view->questionButton_ = question;
    view->honorButton_ = honor;
    view->levelButton_ = level;
    view->redNameButton_ = redName;
    // Titles are kept in achievementLabels_ in the same order as the buttons.
    for (int i = 0; i < 3; ++i) {
        auto title = UILabel::create();
        textstyle::inverseCaption().apply(*title);
        title->setTextAlignment(NSTextAlignment::center);
        title->setText(achievementTitle(i));
        view->addSubview(title);
        view->achievementLabels_[i] = title;
    }
    // Each button reports to this view only when a touch is lifted inside it.
    const auto up = UIControlEvents(UIControlEvent::touchUpInside);
    description->addTarget(view, &VirtualRoleInfoFooterView::descriptionButtonClick, up);
    question->addTarget(view, &VirtualRoleInfoFooterView::questionButtonClick, up);
    honor->addTarget(view, &VirtualRoleInfoFooterView::honorButtonClick, up);
    level->addTarget(view, &VirtualRoleInfoFooterView::levelButtonClick, up);
    redName->addTarget(view, &VirtualRoleInfoFooterView::redNameButtonClick, up);
    return view;
}

// Starts as wide as the main screen and kHeight (240) high.
VirtualRoleInfoFooterView::VirtualRoleInfoFooterView()
    : UICollectionReusableView(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), kHeight)) {}
VirtualRoleInfoFooterView::~VirtualRoleInfoFooterView() = default;

QString VirtualRoleInfoFooterView::nibName() {
    return QStringLiteral("VirtualRoleInfoFooterView");
}

void VirtualRoleInfoFooterView::registerNib() {
    nib_row::registerCreated<VirtualRoleInfoFooterView>(nibName());
}

void VirtualRoleInfoFooterView::awakeFromNib() {
    UICollectionReusableView::awakeFromNib();
    if (auto sep = sepView_.lock()) sep->setBackgroundColor(palette::background());
    const std::pair<std::weak_ptr<UIButton>, QString> rows[] = {
        {descriptionButton_, QStringLiteral("contact_card")}, {questionButton_, QStringLiteral("document")}};
    // A row whose weak pointer has expired is skipped.
    for (const auto& [weakRow, picture] : rows) {
        auto row = weakRow.lock();
        if (!row) continue;
        row->setAdjustsImageWhenHighlighted(false);
        row->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
        row->setTitleColor(palette::background(), UIControlState::normal);
        row->setImage(
            UIImageExtension::reSizeWithImageName(picture, CGSize(kVrfRowImageSide, kVrfRowImageSide)),
            UIControlState::normal);
    }
    const std::tuple<std::weak_ptr<UIButton>, CGFloat, QString> buttons[] = {
        {honorButton_, kHonorImageSide, kVrfHonorStart},
        {levelButton_, kLevelImageSide, kVrfLevelStart},
        {redNameButton_, kLevelImageSide, kVrfRedNameStart}};
    for (const auto& [weakButton, side, picture] : buttons) {
        auto button = weakButton.lock();
        if (!button) continue;
        button->setAdjustsImageWhenHighlighted(false);
        // Half the width from create's 60 pt frame, so a radius of 30 makes the button a circle.
        button->layer()->setCornerRadius(button->bounds().width() / 2);
        button->setClipsToBounds(true);
        button->setBackgroundColor(palette::white50());
        button->imageView()->setClipsToBounds(true);
        // The picture is smaller than the button (32 or 40 pt against 60), so the white background
        // shows as a ring around it.
        button->setImage(achievementImage(picture, side), UIControlState::normal);
    }
}

void VirtualRoleInfoFooterView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat w = bounds().width();
    if (auto sep = sepView_.lock()) sep->setFrame(CGRect(kVrfSide, kVrfSepTop, w - 2 * kVrfSide, 0.5));
    // Example: w = 375 gives rowWidth 172.5, so the description row sits at x 15 and the questions
    // row at x 187.5.
    const CGFloat rowWidth = (w - 2 * kVrfSide) / 2;
    if (auto row = descriptionButton_.lock())
        row->setFrame(CGRect(kVrfSide, kVrfRowTop, rowWidth, kVrfRowHeight));
    if (auto row = questionButton_.lock())
        row->setFrame(CGRect(kVrfSide + rowWidth, kVrfRowTop, rowWidth, kVrfRowHeight));
    // Four equal gaps around three buttons. With w = 375, gap = 48.75 and the buttons sit at x
    // 48.75, 157.5 and 266.25.
    const CGFloat gap = (w - 3 * kButtonSide) / 4;
    const std::weak_ptr<UIButton> buttons[] = {honorButton_, levelButton_, redNameButton_};
    for (int i = 0; i < 3; ++i)
        if (auto button = buttons[i].lock())
            button->setFrame(CGRect(gap + i * (gap + kButtonSide), kVrfButtonsTop, kButtonSide, kButtonSide));
    // The names may be wider than the buttons: centred under them, within the gaps.
    const CGFloat titleWidth = kButtonSide + gap * 0.8;
    // Example: with gap 48.75, titleWidth is 99 and the first title starts at 48.75 - 19.5 =
    // 29.25, at y 110 + 60 + 6 = 176.
    for (int i = 0; i < 3; ++i)
        if (auto title = achievementLabels_[i].lock())
            title->setFrame(CGRect(gap + i * (gap + kButtonSide) + (kButtonSide - titleWidth) / 2,
                                   kVrfButtonsTop + kButtonSide + kVrfTitleGap, titleWidth, kVrfTitleHeight));
}

void VirtualRoleInfoFooterView::setAchievement(UIButton* button, const QString& name) {
    if (!button) return;
    // Matched by pointer: the badge button gets 32 pt pictures and the other two 40 pt, the same
    // sizes awakeFromNib uses.
    const CGFloat side = button == honorButton() ? kHonorImageSide : kLevelImageSide;
    button->setImage(achievementImage(name, side), UIControlState::normal);
}

void VirtualRoleInfoFooterView::setVirtualRoleInfo(const std::shared_ptr<VirtualRoleInfoModel>& info) {
    virtualRoleInfo_ = info;
    const VirtualRoleMoreInfo* sc = info ? info->sc.get() : nullptr;
    // Later checks win: hasMonkey overrides honor_acquire and level_3 overrides level_2. A null
    // record or null sc leaves every picture unachieved.
    QString honor = kVrfHonorStart;
    if (info && info->honor_acquire) honor = QStringLiteral("honour_large-star");
    if (info && info->hasMonkey) honor = QStringLiteral("honour_large_monkey");
    QString level = kVrfLevelStart;
    if (sc && sc->level_2) level = QStringLiteral("daiyan_chuji_selected");
    if (sc && sc->level_3) level = QStringLiteral("daiyan_gaoji_selected");
    const QString redName = sc && sc->level_4 ? QStringLiteral("honor_redName_selected") : kVrfRedNameStart;
    setAchievement(honorButton(), honor);
    setAchievement(levelButton(), level);
    setAchievement(redNameButton(), redName);
}

void VirtualRoleInfoFooterView::descriptionButtonClick() {
    if (descriptionHandler) descriptionHandler();
}

void VirtualRoleInfoFooterView::questionButtonClick() {
    if (questionHandler) questionHandler();
}

void VirtualRoleInfoFooterView::honorButtonClick() {
    // Not acquired shows guide type 0 with the role's name, or an empty name without a record.
    // Acquired without the monkey shows type 1, and the monkey shows a toast.
    const auto info = virtualRoleInfo_;
    const bool acquired = info && info->honor_acquire;
    const bool monkey = info && info->hasMonkey;
    // Three separate checks: a monkey without the badge gets both outcomes.
    if (!acquired) {
        AnswerModel answer;
        answer.userName = info ? info->rolename : QString();
        answer.honour_type = 0;
        alertGuideViewWithAnswer(answer);
    }
    if (acquired && !monkey) {
        AnswerModel answer;
        answer.userName = info->rolename;
        answer.honour_type = 1;
        alertGuideViewWithAnswer(answer);
    }
    if (monkey) TipLabel::showToastWithMessage(QStringLiteral("徽章已领取"), kToastTime, kVrfBottom);
}

void VirtualRoleInfoFooterView::levelButtonClick() {
    const VirtualRoleMoreInfo* sc = virtualRoleInfo_ ? virtualRoleInfo_->sc.get() : nullptr;
    // A missing record or sc counts as nothing reached, so the first step's message shows.
    if (!sc || !sc->level_2)
        showMessageWithHeaderStr(QStringLiteral("亲密值到200可领取"), QStringLiteral("daiyan_chuji_selected"),
                                 QStringLiteral("成就"));
    else if (!sc->level_3)
        showMessageWithHeaderStr(QStringLiteral("亲密值到400可领取"), QStringLiteral("daiyan_gaoji_selected"),
                                 QStringLiteral("成就"));
    else
        TipLabel::showToastWithMessage(QStringLiteral("徽章已领取"), kToastTime, kVrfBottom);
}

void VirtualRoleInfoFooterView::redNameButtonClick() {
    // As with the level button, a missing record or sc shows the message for the unreached step.
    const VirtualRoleMoreInfo* sc = virtualRoleInfo_ ? virtualRoleInfo_->sc.get() : nullptr;
    if (!sc || !sc->level_4)
        showMessageWithHeaderStr(QStringLiteral("亲密值到1000可领取"),
                                 QStringLiteral("honor_redName_selected"), QStringLiteral("成就"));
    else
        TipLabel::showToastWithMessage(QStringLiteral("成就已领取"), kToastTime, kVrfBottom);
}

void VirtualRoleInfoFooterView::alertGuideViewWithAnswer(const AnswerModel& answer) {
    // An honour_type other than 0 or 1 shows nothing. The two guides swap the ink and background
    // colours.
    if (answer.honour_type == 0)
        HonourGuideScreen::alertGuide(QStringLiteral("honour_about"),
                                      QStringLiteral("获得【%1】徽章指南").arg(answer.userName),
                                      palette::darkInk(), palette::background());
    else if (answer.honour_type == 1)
        HonourGuideScreen::alertGuide(QStringLiteral("honour_about02"),
                                      QStringLiteral("获得【%1】特殊徽章指南").arg(answer.userName),
                                      palette::background(), palette::darkInk());
}

void VirtualRoleInfoFooterView::showMessageWithHeaderStr(const QString& header,
                                                         const QString& attchmentImageName,
                                                         const QString& tail) {
    // Builds a dark bar holding, in a row, the header, the picture scaled to 0.3 and the tail,
    // then shows it as a toast.
    auto bar = UIView::create();
    bar->setBackgroundColor(palette::black80());
    auto headerLabel = UILabel::create();
    textstyle::inverseSubhead().apply(*headerLabel);
    headerLabel->setText(header);
    auto picture = UIImageView::create();
    picture->setImage(UIImageExtension::scaleWithImageName(attchmentImageName, 0.3f));
    auto tailLabel = UILabel::create();
    textstyle::inverseSubhead().apply(*tailLabel);
    tailLabel->setText(tail);
    bar->addSubview(headerLabel);
    bar->addSubview(picture);
    bar->addSubview(tailLabel);
    UIView* b = bar.get();
    // The two labels fill the bar's height, and the picture is inset 5 pt top and bottom, so the
    // labels set the bar's height.
    headerLabel->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(b->leadingAnchor()).offset(10);
        m.top().equalTo(b);
        m.bottom().equalTo(b);
    });
    picture->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(headerLabel->trailingAnchor());
        m.top().equalTo(b).offset(5);
        m.bottom().equalTo(b).offset(-5);
    });
    tailLabel->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(picture->trailingAnchor());
        m.trailing().equalTo(b->trailingAnchor()).offset(-10);
        m.top().equalTo(b);
        m.bottom().equalTo(b);
    });
    // Measured against bounds of 200 by 100.
    const CGSize size = UIViewExtension::getFittingCompressedSizeWithBounds(*bar, CGRect(0, 0, 200, 100));
    // As wide as its three parts, so a long header never cuts the tail.
    const CGFloat width = std::max(size.width, 20 + headerLabel->intrinsicContentSize().width +
                                                   picture->intrinsicContentSize().width +
                                                   tailLabel->intrinsicContentSize().width);
    // The 20 added when taking the wider result covers the two 10 pt insets. Example: parts 120,
    // 20 and 30 wide give 190 unless the fitted width is larger.
    bar->setFrame(CGRect(0, 0, width, size.height));
    bar->layoutIfNeeded();
    // Shown for kMessageTime, two seconds.
    ViewToast::showToastWithTipView(bar, kMessageTime, kVrfBottom, false, false);
}
