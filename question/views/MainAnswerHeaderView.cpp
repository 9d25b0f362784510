/*
 * Lays out and fills the section header over one main answer. build makes every subview once,
 * installConstraints ties them together the first time updateConstraints or setMainAnswer runs,
 * and setMainAnswer fills them from the model, skipping the work when the same answer's content
 * key is unchanged. The header is also the data source and delegate of its bottom tool bar, whose
 * items come from the answer's options. User actions from taps, the option menu and tool bar items
 * go to host Blocks through runBlock, while the boring mark is stored through HomeCacheTool here.
 */
#include "question/views/MainAnswerHeaderView.h"

#include "api/records/AccountContext.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/popups/OptionMenu.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/InlineBadge.h"
#include "widgets/MentionRendering.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

#include <cmath>

namespace {

const QString kAnswerFirstOptionTipKey = QStringLiteral("AnswerFirstOptionTip");
constexpr CGFloat kMainAnswerAvatarSide = 46;
constexpr CGFloat kMainAnswerToolBarHeight = 50;

// Types 1 to 3 carry a group title and pick from kGroupTitles in setMainAnswer; any other type, or
// no answer, means a title row 0 high.
bool mainAnswerHasGroupTitle(const MainAnswerModel* answer) {
    return answer && answer->mainAnswerTopViewType >= 1 && answer->mainAnswerTopViewType <= 3;
}

std::shared_ptr<UIButton> mainAnswerPlainButton() {
    auto button = UIButton::create();
    button->setAdjustsImageWhenHighlighted(false);
    return button;
}

}  // namespace

// ---- Making

std::shared_ptr<MainAnswerHeaderView> MainAnswerHeaderView::create(const QString& reuseIdentifier) {
    auto header = std::shared_ptr<MainAnswerHeaderView>(new MainAnswerHeaderView(reuseIdentifier, true));
    header->build(true);
    return header;
}

std::shared_ptr<MainAnswerHeaderView> MainAnswerHeaderView::createTemplate() {
    // The template skips the white background; it is made for measuring, as the header file
    // describes.
    auto header = std::shared_ptr<MainAnswerHeaderView>(new MainAnswerHeaderView(QString(), false));
    header->build(false);
    return header;
}

MainAnswerHeaderView::MainAnswerHeaderView(const QString& reuseIdentifier, bool)
    : UITableViewHeaderFooterView(reuseIdentifier) {
    // Starts as wide as the screen and 0 high, so constraints resolve before a table sizes it.
    setFrame(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 0));
}

MainAnswerHeaderView::~MainAnswerHeaderView() = default;

// On a miss this overload makes a header directly, neither registering the class nor matching the
// table's width as the other overload does.
std::shared_ptr<MainAnswerHeaderView> MainAnswerHeaderView::headerWithTableView(UITableView& tableView) {
    const QString identifier = QStringLiteral("MainAnswerID");
    if (auto header = std::dynamic_pointer_cast<MainAnswerHeaderView>(
            tableView.dequeueReusableHeaderFooterView(identifier)))
        return header;
    return create(identifier);
}

std::shared_ptr<MainAnswerHeaderView> MainAnswerHeaderView::headerWithTableView(
    UITableView& tableView, const QString& reuseIdentifier) {
    if (auto header = std::dynamic_pointer_cast<MainAnswerHeaderView>(
            tableView.dequeueReusableHeaderFooterView(reuseIdentifier)))
        return header;
    // Registering and dequeuing again lets the table make the header; create covers only a table
    // that still returns nothing or a view of another type.
    tableView.registerHeaderFooterClass<MainAnswerHeaderView>(reuseIdentifier);
    auto header = std::dynamic_pointer_cast<MainAnswerHeaderView>(
        tableView.dequeueReusableHeaderFooterView(reuseIdentifier));
    if (!header) header = create(reuseIdentifier);
    CGRect frame = header->frame();
    // Width follows the table: a 375-wide table gives a 375-wide header, and height is left to the
    // constraints.
    frame.size.width = tableView.bounds().size.width;
    header->setFrame(frame);
    return header;
}

QString MainAnswerHeaderView::reuseIdentifierWithMainAnswer(const MainAnswerModel& mainAnswer) {
    // Answers with and without a group title get separate identifiers because the title's height
    // is fixed at constraint install, so a header may only be reused for answers of its kind.
    return mainAnswerHasGroupTitle(&mainAnswer) ? QStringLiteral("MainAnswerViewHasTopView")
                                                : QStringLiteral("MainAnswerViewNonTopView");
}

void MainAnswerHeaderView::build(bool whiteContent) {
    if (whiteContent) contentView()->setBackgroundColor(palette::background());
    UIView* content = contentView();
    // Name, badges, pin, counts and the praise and option buttons go inside the right area, so its
    // tap gesture covers them; avatar, level badge, title, line and tool bar sit on the content
    // view.
    const auto me = self();

    topTiltleLabel_ = UILabel::create();
    topTiltleLabel_->setTextAlignment(NSTextAlignment::left);
    topTiltleLabel_->setTextColor(palette::accent());
    content->addSubview(topTiltleLabel_);

    topLineView_ = UIView::create();
    topLineView_->setBackgroundColor(palette::accent());
    content->addSubview(topLineView_);

    leftHeaderView_ = UIImageView::create();
    leftHeaderView_->layer()->setCornerRadius(kMainAnswerAvatarSide / 2);
    leftHeaderView_->setClipsToBounds(true);
    leftHeaderView_->setUserInteractionEnabled(true);
    auto avatarTap = UITapGestureRecognizer::create();
    // The avatar's tap runs headerTapBlock, apart from the right area's tapBlock.
    avatarTap->addTarget(me, [this](UIGestureRecognizer&) { runBlock(headerTapBlock); });
    leftHeaderView_->addGestureRecognizer(avatarTap);
    content->addSubview(leftHeaderView_);

    levelImageView_ = UIImageView::create();
    content->addSubview(levelImageView_);

    rigthContentView_ = UIView::create();
    auto areaTap = UITapGestureRecognizer::create();
    areaTap->addTarget(me, &MainAnswerHeaderView::viewTap);
    rigthContentView_->addGestureRecognizer(areaTap);
    content->addSubview(rigthContentView_);
    UIView* right = rigthContentView_.get();

    inviteImageView_ = UIImageView::create();
    inviteImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("invite"), CGSize(60, 60)));
    inviteImageView_->setAlpha(0.5);
    inviteImageView_->setHidden(true);
    right->addSubview(inviteImageView_);

    nameLabel_ = UILabel::create();
    nameLabel_->setTextAlignment(NSTextAlignment::left);
    nameLabel_->setNumberOfLines(0);
    right->addSubview(nameLabel_);

    honorIcon_ = UIButton::create();
    honorIcon_->addTarget(
        me, [this](UIControl&) { runBlock(honorTapBlock); }, UIControlEvents(UIControlEvent::touchUpInside));
    right->addSubview(honorIcon_);

    specialHonor_ = mainAnswerPlainButton();
    right->addSubview(specialHonor_);
    // The badges stand in the name line: pictures no taller than its line.
    const CGFloat nameLine = std::ceil(textfont::headline().lineHeight());
    InlineBadge::fitToLine(*honorIcon_, CGSize(25, 25), nameLine);
    InlineBadge::fitToLine(*specialHonor_, CGSize(40, 30), nameLine);

    setTopButton_ = mainAnswerPlainButton();
    setTopButton_->setBackgroundImage(PictureOrPlaceholder::named(QStringLiteral("isTop_bg"), CGSize(60, 25)),
                                      UIControlState::normal);
    setTopButton_->setTitle(QStringLiteral("题主置顶"), UIControlState::normal);
    setTopButton_->titleLabel()->setFont(textfont::caption());
    right->addSubview(setTopButton_);

    jingCountLabel_ = UILabel::create();
    jingCountLabel_->setTextColor(palette::background());
    jingCountLabel_->setFont(textfont::caption());
    jingCountLabel_->setTextAlignment(NSTextAlignment::center);
    jingCountLabel_->setBackgroundColor(palette::accent());
    jingCountLabel_->layer()->setCornerRadius(3);
    jingCountLabel_->setClipsToBounds(true);
    right->addSubview(jingCountLabel_);

    answerLabel_ = UILabel::create();
    right->addSubview(answerLabel_);

    xiliNumLabel_ = UILabel::create();
    right->addSubview(xiliNumLabel_);

    xiliNumButton_ = UIButton::create();
    xiliNumButton_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("wink-50-unselected"), CGSize(20, 20)),
        UIControlState::normal);
    xiliNumButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("wink-50-selected"), CGSize(20, 20)),
                             UIControlState::selected);
    // The 20-point image sits in a 40-point button, so 10 points of inset on each side keep a
    // touch area larger than the picture.
    xiliNumButton_->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    xiliNumButton_->addTarget(me, &MainAnswerHeaderView::xiliButtonClik,
                              UIControlEvents(UIControlEvent::touchUpInside));
    right->addSubview(xiliNumButton_);

    optionButton_ = UIButton::create();
    optionButton_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("header_menu_default"), CGSize(20, 20)),
        UIControlState::normal);
    optionButton_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("header_menu_selected"), CGSize(20, 20)),
        UIControlState::highlighted);
    optionButton_->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    // Kept hidden: it anchors the praise button and the menu; the menu opens
    // only through its action.
    optionButton_->setHidden(true);
    optionButton_->addTarget(me, &MainAnswerHeaderView::optionButtonClik,
                             UIControlEvents(UIControlEvent::touchUpInside));
    right->addSubview(optionButton_);

    // The header is passed twice, as the tool bar's source and its delegate.
    bottomToolView_ = BottomToolViewCell::makeToolBar(self(), self());
    content->addSubview(bottomToolView_);
    // Constraints wait for the first updateConstraints or setMainAnswer, so an answer set first
    // decides the title height.
    setNeedsUpdateConstraints();
}

void MainAnswerHeaderView::updateConstraints() {
    // Shares its flag with setMainAnswer, so the set is installed once whichever runs first.
    if (!didSetupConstraints_) {
        installConstraints();
        didSetupConstraints_ = true;
    }
    UITableViewHeaderFooterView::updateConstraints();
}

void MainAnswerHeaderView::installConstraints() {
    const UIView* header = this;
    const UIView* content = contentView();
    const UIView* right = rigthContentView_.get();
    const UIView* option = optionButton_.get();
    const UIView* title = topTiltleLabel_.get();
    const UIView* avatar = leftHeaderView_.get();
    const UIView* name = nameLabel_.get();
    const UIView* honour = honorIcon_.get();
    const UIView* special = specialHonor_.get();
    const UIView* pin = setTopButton_.get();
    const UIView* count = xiliNumLabel_.get();
    const UIView* answer = answerLabel_.get();
    const CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    // Read only at install: a header installed with no answer or a titleless one keeps a 0-high
    // title row for good.
    const CGFloat titleHeight = mainAnswerHasGroupTitle(mainAnswer_.get()) ? 40 : 0;

    contentView()->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(header);
        // The content's bottom follows the right area's, so the right area, not the avatar,
        // decides the header's height.
        m.bottom().equalTo(right->bottomAnchor());
    });
    topTiltleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content->topAnchor());
        m.leading().equalTo(content->leadingAnchor()).offset(10);
        m.height().equalTo(titleHeight);
    });
    topLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(title->centerYAnchor());
        // High rather than required, so a title too wide for the row can break the line's ends
        // without making the layout unsatisfiable.
        m.leading().equalTo(title->trailingAnchor()).offset(5).priorityHigh();
        m.trailing().equalTo(content->trailingAnchor()).offset(-5).priorityHigh();
        m.height().equalTo(0.5);
    });
    leftHeaderView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(10);
        m.leading().equalTo(content->leadingAnchor()).offset(10);
        m.size().equalTo(CGSize(kMainAnswerAvatarSide, kMainAnswerAvatarSide));
    });
    levelImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.centerX().equalTo(avatar->trailingAnchor()).offset(-5);
        // Centred 5 points in from the avatar's bottom-right corner, overlapping it.
        m.centerY().equalTo(avatar->bottomAnchor()).offset(-5);
        m.size().equalTo(CGSize(20, 20));
    });
    rigthContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(5);
        m.leading().equalTo(avatar->trailingAnchor()).offset(2);
        // Uses the same 59 as rightWidth in updateNameWidth; the two must change together.
        m.width().equalTo(screenWidth - 59);
    });
    nameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(right->topAnchor()).offset(4);
        m.leading().equalTo(right->leadingAnchor()).offset(8);
    });
    honorIcon_->makeConstraints([&](ConstraintMaker& m) {
        // Badges centre on the option button, not the name, and chain left to right: honour,
        // special honour, pin, then the jing count label.
        m.centerY().equalTo(option->centerYAnchor());
        m.leading().equalTo(name->trailingAnchor());
        m.height().equalTo(25);
        // Kept so setMainAnswer can set 25 or 0; a badge at 0 takes no room and the next slides
        // left.
        honorWidth_ = m.width().equalTo(0).constraint();
    });
    specialHonor_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(option->centerYAnchor());
        m.leading().equalTo(honour->trailingAnchor());
        m.height().equalTo(30);
        specialWidth_ = m.width().equalTo(0).constraint();
    });
    setTopButton_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(option->centerYAnchor());
        m.leading().equalTo(special->trailingAnchor());
        m.height().equalTo(25);
        setTopWidth_ = m.width().equalTo(0).constraint();
    });
    jingCountLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(option->centerYAnchor());
        m.leading().equalTo(pin->trailingAnchor());
        m.height().equalTo(18);
    });
    inviteImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(right->trailingAnchor()).offset(-70);
        m.top().equalTo(right->topAnchor()).offset(5);
        m.size().equalTo(CGSize(60, 60));
    });
    optionButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(right->topAnchor()).offset(-5);
        // The hidden option button reaches 27 points past the right area's trailing edge; the
        // praise count and button hang off its leading edge, so moving it moves both.
        m.leading().equalTo(right->trailingAnchor()).offset(-13);
        m.size().equalTo(CGSize(40, 40));
    });
    xiliNumLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(option->centerYAnchor());
        m.trailing().equalTo(option->leadingAnchor()).offset(5);
    });
    xiliNumButton_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(option->centerYAnchor());
        m.trailing().equalTo(count->leadingAnchor()).offset(5);
        m.size().equalTo(CGSize(40, 40));
    });
    answerLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(name->bottomAnchor()).offset(10);
        m.leading().equalTo(right->leadingAnchor()).offset(8);
        m.trailing().equalTo(right->trailingAnchor()).offset(-8);
    });
    bottomToolView_->makeConstraints([&](ConstraintMaker& m) {
        // The right area has no height of its own: its bottom is the tool bar's, which sits 10
        // below the answer text, so text height plus toolHeight_ sets the header's height.
        m.top().equalTo(answer->bottomAnchor()).offset(10).priorityHigh();
        m.leading().equalTo(right->leadingAnchor());
        m.bottom().equalTo(right->bottomAnchor());
        m.width().equalTo(right->widthAnchor());
        // 0 until setMainAnswer opens it to 50 for answers with showToolView.
        toolHeight_ = m.height().equalTo(0).constraint();
    });
}

// ---- Filling

QString MainAnswerHeaderView::contentKey(const MainAnswerModel& a) {
    // Ownership and admin rights depend on the signed-in account, so the same answer shown to
    // another account gives a different key.
    const auto user = AppDelegate::user();
    const bool own = user && UserModel::isSameUserId(a.mainFkUnitUserId, user->userid);
    const bool ownerOrAdmin = AccountContext::current()->isOwnerOrAdministrator(a.mainFkUnitUserId);
    // Flags first, then the texts, each closed by a separator no text holds.
    QString key;
    key.reserve(a.mainAnswer.size() + a.mainUserName.size() + a.mainPhotoUrl.size() + a.specialHonor.size() +
                64);
    // Each flag adds one character in this fixed order: an own, read answer with every other flag
    // off gives 10000000001.
    const bool flags[] = {own,
                          ownerOrAdmin,
                          a.mainInvite,
                          a.xilied(),
                          a.mainHonorAcquire,
                          a.isTop,
                          a.showToolView,
                          a.showSettingTop,
                          a.couldSettingTop,
                          a.mainPhotoUrl.isNull(),
                          HomeCacheTool::isReadWithId(a.mainId)};
    for (bool flag : flags) key += flag ? QLatin1Char('1') : QLatin1Char('0');
    const QChar separator(0x1f);
    // With top view type 2, level 3, honour type 0 and jing count 1, this appends 2, 3, 0 and 1,
    // each followed by the separator.
    key += QString::number(a.mainAnswerTopViewType) + separator + QString::number(a.mainLevel) + separator +
           QString::number(a.mainHonourType) + separator + QString::number(a.jingCount) + separator;
    for (const QString* text :
         {&a.mainId, &a.mainUserName, &a.mainAnswer, &a.mainPhotoUrl, &a.mainFlag, &a.specialHonor})
        key += *text + separator;
    // The praise count closes the key without a separator, as nothing follows it.
    key += a.mainXiliNum.toString();
    return key;
}

void MainAnswerHeaderView::setMainAnswer(const std::shared_ptr<MainAnswerModel>& mainAnswer) {
    const QString key = mainAnswer ? contentKey(*mainAnswer) : QString();
    // Skipped only when constraints exist, the same answer object is passed again and its key
    // matches; an equal but distinct object, or a null answer, always refills.
    if (didSetupConstraints_ && mainAnswer && mainAnswer == mainAnswer_ && key == filledKey_) return;
    // Stored before filling, because the helpers below read the answer through mainAnswer_.
    filledKey_ = key;
    mainAnswer_ = mainAnswer;
    // The first answer decides the group title's height (one kind per header).
    if (!didSetupConstraints_) {
        installConstraints();
        didSetupConstraints_ = true;
    }
    static const MainAnswerModel kNoAnswer;
    // A null answer fills from a default-constructed model, so every view is still reset.
    const MainAnswerModel& a = mainAnswer_ ? *mainAnswer_ : kNoAnswer;

    // Group title; a hidden title keeps its old text.
    static const QStringList kGroupTitles = {QStringLiteral("最新"), QStringLiteral("关注"),
                                             QStringLiteral("最热")};
    if (mainAnswerHasGroupTitle(&a)) {
        // Type 1 picks the first title and type 3 the third; mainAnswerHasGroupTitle has already
        // kept the index within 0 to 2.
        topTiltleLabel_->setText(kGroupTitles.at(qsizetype(a.mainAnswerTopViewType) - 1));
        topTiltleLabel_->setHidden(false);
        topLineView_->setHidden(false);
    } else {
        topTiltleLabel_->setHidden(true);
        topLineView_->setHidden(true);
    }

    updateAttrbute();
    showAvatar();

    nameLabel_->setText(a.mainUserName);
    xiliNumLabel_->setText(a.mainXiliNum.toString());

    NSAttributedString text =
        MentionRendering::convertAttributedStringWithString(a.mainAnswer, palette::paleText());
    // The suffix uses the accent colour, while the answer text keeps the pale colour
    // MentionRendering gave it.
    if (isOwnAnswer()) {
        NSTextAttributes mine;
        mine.foregroundColor = palette::accent();
        text.appendAttributedString(NSAttributedString(QStringLiteral(" (我的)"), mine));
    }
    answerLabel_->setAttributedText(text);

    inviteImageView_->setHidden(true);
    if (a.mainInvite) inviteImageView_->setHidden(false);
    xiliNumButton_->setSelected(a.xilied());

    // Every badge is set on each fill, so a reused header never keeps another
    // answer's: unknown levels and honour types show none.
    QString level;
    switch (a.mainLevel) {
        case 2:
            level = QStringLiteral("daiyan_chuji_selected");
            break;
        case 3:
            level = QStringLiteral("daiyan_gaoji_selected");
            break;
        case 4:
            level = QStringLiteral("honor_redName_selected");
            break;
        default:
            break;
    }
    // An empty UIImage clears a level badge left by an earlier answer.
    levelImageView_->setImage(level.isEmpty() ? UIImage()
                                              : PictureOrPlaceholder::named(level, CGSize(20, 20)));
    // Only level 4 recolours the name; other levels keep the read-state colour updateAttrbute set
    // above, so that call must come first.
    if (a.mainLevel == 4) nameLabel_->setTextColor(palette::accent());

    // Honour types 0 and 1 have pictures; any other type keeps the 25-point slot open with no
    // image.
    if (a.mainHonorAcquire) {
        honorWidth_->setConstant(25);
        QString honour;
        if (a.mainHonourType == 1) honour = QStringLiteral("honour_large_monkey");
        if (a.mainHonourType == 0) honour = QStringLiteral("honour_large-star");
        honorIcon_->setImage(
            honour.isEmpty() ? UIImage() : PictureOrPlaceholder::named(honour, CGSize(25, 25)),
            UIControlState::normal);
    } else {
        honorWidth_->setConstant(0);
    }

    if (!a.specialHonor.isEmpty()) {
        ImageLoader::shared()->load(specialHonor_, UIControlState::normal, ImageLoader::ButtonImage::image,
                                    a.specialHonor);
        specialHonor_->setHidden(false);
        specialWidth_->setConstant(40);
    } else {
        // A load started for an earlier answer is cancelled before the image is emptied.
        ImageLoader::shared()->cancelLoads(specialHonor_.get());
        specialHonor_->setImage(UIImage(), UIControlState::normal);
        specialHonor_->setHidden(true);
        specialWidth_->setConstant(0);
    }

    setTopButton_->setHidden(!a.isTop);
    setTopWidth_->setConstant(a.isTop ? 60 : 0);

    // A zero count gives empty text, shrinking the intrinsic width that updateNameWidth subtracts.
    jingCountLabel_->setText(a.jingCount != 0 ? QStringLiteral(" 入精 %1 ").arg(a.jingCount) : QString());

    toolHeight_->setConstant(a.showToolView ? kMainAnswerToolBarHeight : 0);
    // Reloaded here, so the item count follows the new answer's options.
    bottomToolView_->reloadData();
    // Runs after every badge width and the count text are set, since it is reckoned from them.
    updateNameWidth();

    // Constraints are applied at once, so a template measured right after the fill sees the new
    // constants.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
    setNeedsLayout();
}

void MainAnswerHeaderView::updateAttrbute() {
    // The name dims for an answer already read; no answer counts as unread.
    const bool read = mainAnswer_ && HomeCacheTool::isReadWithId(mainAnswer_->mainId);
    nameLabel_->setTextColor(read ? palette::paleText() : palette::text());
    answerLabel_->setTextColor(palette::paleText());
    nameLabel_->setFont(textfont::headline());
    xiliNumLabel_->setFont(textfont::body());
    xiliNumLabel_->setTextColor(palette::paleText());
    xiliNumLabel_->setTextAlignment(NSTextAlignment::right);
    answerLabel_->setNumberOfLines(0);
    answerLabel_->setFont(textfont::callout());
}

void MainAnswerHeaderView::showAvatar() {
    const CGSize side(kMainAnswerAvatarSide, kMainAnswerAvatarSide);
    // A null URL means no photo: the avatar takes a picture chosen by mainFlag, and any pending
    // load is cancelled first.
    if (!mainAnswer_ || mainAnswer_->mainPhotoUrl.isNull()) {
        ImageLoader::shared()->cancelLoads(leftHeaderView_.get());
        leftHeaderView_->setImage(
            UserAccountTool::getHeadImageWithTag(mainAnswer_ ? mainAnswer_->mainFlag : QString()));
        return;
    }
    // Held weakly, so a completion after the image view is gone does nothing; a loaded image is
    // resized to 46 by 46.
    std::weak_ptr<UIImageView> avatar = leftHeaderView_;
    ImageLoader::shared()->load(
        leftHeaderView_, mainAnswer_->mainPhotoUrl,
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), side),
        [avatar, side](const UIImage& image, const std::optional<Error>&, const QString&) {
            auto view = avatar.lock();
            if (view && !image.isNull()) view->setImage(UIImageExtension::reSizeImage(image, side));
        });
}

bool MainAnswerHeaderView::isOwnAnswer() const {
    const auto user = AppDelegate::user();
    return mainAnswer_ && user && UserModel::isSameUserId(mainAnswer_->mainFkUnitUserId, user->userid);
}

// ---- Layout

void MainAnswerHeaderView::updateNameWidth() {
    // The name wraps in what the badges, the praise button and its count
    // leave of the right area. Reckoned from the sizes the constraints give
    // them, so a template measures the name as a laid-out header draws it.
    const CGFloat rightWidth = UIScreen::mainScreen().bounds().size.width - 59;
    // On a 375-wide screen the right area is 316; with honour 25, no special honour or pin, an
    // empty jing label and a count 20 wide, taken is 25 + 40 + 20 + 40 = 125, so the name gets 316
    // - 125 + 20 = 211.
    const CGFloat taken = honorWidth_->constant() + specialWidth_->constant() + setTopWidth_->constant() +
                          jingCountLabel_->intrinsicContentSize().width + 40 +
                          xiliNumLabel_->intrinsicContentSize().width + 40;
    // Never below 1, even when the badges take more than the right area.
    nameLabel_->setPreferredMaxLayoutWidth(std::max<CGFloat>(1, rightWidth - taken + 20));
}

void MainAnswerHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    // The right area and content view are laid out first, so answerLabel_'s bounds below hold
    // their final width.
    rigthContentView_->layoutIfNeeded();
    contentView()->layoutIfNeeded();
    updateNameWidth();
    answerLabel_->setPreferredMaxLayoutWidth(answerLabel_->bounds().size.width);
    // The tool bar is reloaded by setMainAnswer only: a reload here would
    // drop a touch in flight whenever a pressed item's icon asks for layout.
    UITableViewHeaderFooterView::layoutSubviews();
}

// ---- Tool bar

qint64 MainAnswerHeaderView::numberOfItemsInSection(UICollectionView&, qint64) {
    // Zero items before the first fill or without an answer, so the tool bar stays empty.
    return mainAnswer_ ? qint64(mainAnswer_->options().size()) : 0;
}

std::shared_ptr<UICollectionViewCell> MainAnswerHeaderView::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    return BottomToolViewCell::itemForOption(
        collectionView, indexPath, mainAnswer_ ? mainAnswer_->options() : BottomToolViewCell::Options());
}

Implemented MainAnswerHeaderView::didSelectItemAtIndexPath(UICollectionView&, const IndexPath& indexPath) {
    // Every path reports the selection as handled, even with no answer or no option at the index.
    if (!mainAnswer_) return Implemented::yes;
    const auto option = BottomToolViewCell::optionAt(mainAnswer_->options(), indexPath);
    if (!option) return Implemented::yes;
    switch (option->optionType) {
        case QuestionDetailOptionModel::WrongHeadPicture:
            runBlock(headerErrorBlock);
            break;
        case QuestionDetailOptionModel::Delete:
            runBlock(deleteBlock);
            break;
        case QuestionDetailOptionModel::Boring:
            // One mark per answer, as the menu keeps it: a repeat is refused here.
            if (mainAnswer_->boringed()) {
                TipLabel::showToastWithMessage(QStringLiteral("已踩过"), 2.0f, TipLabel::locationBottom);
                break;
            }
            // The mark is stored here, before the host's block runs.
            HomeCacheTool::saveBoringWithId(mainAnswer_->mainId);
            runBlock(boringBlock);
            break;
        case QuestionDetailOptionModel::ViewAuthor:
            runBlock(seeAuthorBlock);
            break;
        case QuestionDetailOptionModel::Reply:
            runBlock(toAnswerBlock);
            break;
        case QuestionDetailOptionModel::Pin:
            // Pinning needs at least 5 replies and an unpinned answer; otherwise only a toast
            // shows and no block runs.
            if (mainAnswer_->answerSecondaryVos.size() < 5)
                TipLabel::showToastWithMessage(QStringLiteral("主回复满5条后可设置置顶"), 0.5f,
                                               TipLabel::locationMiddle);
            else if (mainAnswer_->isTop)
                TipLabel::showToastWithMessage(QStringLiteral("已经置顶"), 0.5f, TipLabel::locationMiddle);
            else
                runBlock(toSetTopBlock);
            break;
        default:
            break;
    }
    return Implemented::yes;
}

void MainAnswerHeaderView::runBlock(const Block& block) {
    if (!block) return;
    // Holds the header through self() for the call, so a block that drops its last owner does not
    // free it mid-call.
    auto keep = self();
    const Block copy = block;  // the block may replace itself
    copy(*this);
}

// ---- Actions

void MainAnswerHeaderView::viewTap() {
    runBlock(tapBlock);
    // Our platform has no shared edit menu (UIMenuController) to hide.
    resignFirstResponder();
}

void MainAnswerHeaderView::xiliButtonClik() {
    // The gate gets the button, the header, a getter that reads the answer id at tap time (empty
    // without an answer) and the host callback.
    praiseGate_.tapWithPulse(
        xiliNumButton_, self(), [this] { return mainAnswer_ ? mainAnswer_->mainId : QString(); },
        [this] { runBlock(xiliBlock); });
}

void MainAnswerHeaderView::optionButtonClik() {
    auto bind = [this](void (MainAnswerHeaderView::*action)(UIView&)) {
        // Each menu item gets its action wrapped by weakGuard with self(), rather than a bare
        // this.
        return weakGuard(self(), [this, action](UIView& item) { (this->*action)(item); });
    };
    // Kept in menu_ so each item handler can pass it to OptionMenu::itemPressed; items are delete,
    // report and boring, in that order.
    menu_ = OptionMenu::show(
        kAnswerFirstOptionTipKey, QStringLiteral("answer_second_boring"), isOwnAnswer(), *rigthContentView_,
        optionButton_->frame(),
        {bind(&MainAnswerHeaderView::deleteButtonClick), bind(&MainAnswerHeaderView::reportButtonClick),
         bind(&MainAnswerHeaderView::boringButtonClick)});
}

void MainAnswerHeaderView::reportButtonClick(UIView& button) {
    // The host's block runs before the menu is told of the press.
    runBlock(reportBlock);
    OptionMenu::itemPressed(button, menu_);
}

void MainAnswerHeaderView::deleteButtonClick(UIView& button) {
    runBlock(deleteBlock);
    OptionMenu::itemPressed(button, menu_);
}

void MainAnswerHeaderView::boringButtonClick(UIView& button) {
    // Tested before saving, so a first tap is not taken for a repeat.
    const bool already = mainAnswer_ && mainAnswer_->boringed();
    // Marked at the tap, after the test: a header released or reused before
    // the press ends must not lose or misplace the mark.
    if (mainAnswer_ && !already) HomeCacheTool::saveBoringWithId(mainAnswer_->mainId);
    OptionMenu::itemPressed(button, menu_);
    if (already) {
        TipLabel::showToastWithMessage(QStringLiteral("已踩过"), 2.0f, TipLabel::locationBottom);
    } else {
        TipLabel::showToastWithMessage(QStringLiteral("3天内5个没劲的回复将被删除"), 2.0f,
                                       TipLabel::locationBottom);
        runBlock(boringBlock);
    }
}
