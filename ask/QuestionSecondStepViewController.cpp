/*
 * Implements the second asking step: the user picks a category, chooses the system picture or one
 * album photo, may invite cosplayers from a horizontal strip, and publishes. viewDidLoad builds
 * the constrained layout and the bar button, then fetches the categories and, when signed in, the
 * cosplayer list; the taps write into one QuestionSaveParam made lazily from the opener's values.
 * sendButtonClick checks category, picture and intimacy, then sendData posts the save; a success
 * announces it, calls HomeCacheTool, returns to the source screen and deletes the cached picture
 * copy. pictureGeneration_ ties each asynchronous cache copy to the pick that started it, sending_
 * blocks a second send, and questionResult_ feeds sharing from the posted screen.
 */
#include "ask/QuestionSecondStepViewController.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/CosplayerModel.h"
#include "api/records/PropertyModel.h"
#include "api/records/UserModel.h"
#include "api/replies/GetUserListByRoleNameResult.h"
#include "api/replies/QuestionCategoryListResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/replies/SysResponse.h"
#include "api/requests/BaseParam.h"
#include "api/requests/GetUserListByRoleNameParam.h"
#include "api/requests/QuestionSaveParam.h"
#include "ask/ALAssetExtension.h"
#include "ask/InviteLogin.h"
#include "ask/NewQuestionShare.h"
#include "ask/PhotoAndVideoBrowserViewController.h"
#include "ask/QuestionPostOutcome.h"
#include "ask/QuestionSuccessViewController.h"
#include "ask/cells/QuestionInviteUserCell.h"
#include "ask/views/CategoryTagButton.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ALAsset.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/ShareClients.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/LJTagView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIViewExtension.h"
#include "widgets/helpers/StringExtension.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {
constexpr CGFloat kStepMarkerLeft = 15;
constexpr CGFloat kStepMarkerWidth = 2;
constexpr CGFloat kStepMarkerHeight = 12;
constexpr CGFloat kStepTitleIndent = 5;
constexpr CGFloat kStepSectionGap = 15;
constexpr CGFloat kStepItemGap = 5;
constexpr CGFloat kStepPicAddSide = 60;
constexpr CGFloat kStepCheckSide = 35;
constexpr CGFloat kStepStripHeight = 120;
constexpr CGFloat kStepStripSpacing = 10;

UIImage stepPicAddImage() {
    // A 60 by 60 placeholder for the add button, shown before any album pick and after every
    // reset.
    return PictureOrPlaceholder::named(QStringLiteral("pic_add"), CGSize(kStepPicAddSide, kStepPicAddSide));
}
}  // namespace

std::shared_ptr<QuestionSecondStepViewController> QuestionSecondStepViewController::create() {
    // Returns the screen in a shared_ptr, which self() and every weakGuard below depend on.
    return std::shared_ptr<QuestionSecondStepViewController>(new QuestionSecondStepViewController());
}

QuestionSecondStepViewController::QuestionSecondStepViewController() = default;
QuestionSecondStepViewController::~QuestionSecondStepViewController() = default;

UIButton* QuestionSecondStepViewController::sysConfigImageButton() const {
    return sysConfigImageButton_.get();
}
UIButton* QuestionSecondStepViewController::customConfigImageButton() const {
    return customConfigImageButton_.get();
}
UIButton* QuestionSecondStepViewController::typeSelectedButton() const {
    return typeSelectedButton_.get();
}

std::shared_ptr<QuestionSaveParam> QuestionSecondStepViewController::questionSaveParam() {
    // Built on first use from questionTitle, question, newsId and webLink, so those must be set
    // before any tap or send; later changes to them do not reach the record.
    if (!questionSaveParam_) {
        questionSaveParam_ = QuestionSaveParam::paramWithTitle(questionTitle, question, QString(), false);
        questionSaveParam_->newsid = newsId;
        questionSaveParam_->webLink = webLink;
    }
    return questionSaveParam_;
}

qint64 QuestionSecondStepViewController::score() const {
    // This is 0 until a readable cosplayer reply is stored.
    return listResult_ ? listResult_->score : 0;
}

void QuestionSecondStepViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("提问"));
    buildContent();
    setNavgationBar();
    // Both requests start after buildContent, so the tag view, count label and strip that their
    // replies fill already exist.
    getQuestionCategoryList();
    getCosplayerList();
}

void QuestionSecondStepViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Unless honorView() is set, each appearance refreshes the send button's dimming.
    if (!honorView()) updateSendButtonState();
}

void QuestionSecondStepViewController::setNavgationBar() {
    sendButton_ = UIButton::create(CGRect(0, 0, 60, 20));
    sendButton_->setContentEdgeInsets(UIEdgeInsets());
    sendButton_->setTitle(QStringLiteral("发布"), UIControlState::normal);
    sendButton_->setTitleColor(palette::background(), UIControlState::normal);
    // While a question is on its way the title reads dimmed.
    sendButton_->setTitleColor(palette::white50(), UIControlState::disabled);
    sendButton_->titleLabel()->setFont(textfont::callout());
    sendButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    sendButton_->addTarget(self(), &QuestionSecondStepViewController::sendButtonClick,
                           UIControlEvent::touchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItemExtension::itemFixedSpaceWith(-10),
                                              UIBarButtonItem::createWithCustomView(sendButton_)});
}

std::shared_ptr<UIView> QuestionSecondStepViewController::makeMarker() {
    // Markers and titles join content_ with no constraints, and each caller pins them, so content_
    // must exist first.
    auto bar = UIView::create();
    bar->setBackgroundColor(palette::accent());
    content_->addSubview(bar);
    return bar;
}

std::shared_ptr<UILabel> QuestionSecondStepViewController::makeTitle(const QString& text) {
    auto label = UILabel::create();
    label->setText(text);
    textstyle::inkBody().apply(*label);
    content_->addSubview(label);
    return label;
}

void QuestionSecondStepViewController::buildContent() {
    auto me = self();
    auto root = view();
    content_ = UIView::create();
    content_->setBackgroundColor(palette::background());
    root->addSubview(content_);
    const UIView* rootView = root.get();
    // content_ fills the root view; every later block hangs from it or from the block above.
    content_->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(rootView); });
    const UIView* c = content_.get();

    auto marker1 = makeMarker();
    auto typeTitle = makeTitle(QStringLiteral("提问类型"));
    // A title and its marker are pinned to each other: the title starts 5 right of the marker's
    // left edge, and the marker, 2 by 12, is centred on the title. Later sections align on
    // marker1's left edge, which is 15 from content_.
    typeTitle->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(c).offset(kStepSectionGap);
        m.left().equalTo(marker1->leftAnchor()).offset(kStepTitleIndent);
    });
    marker1->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(c).offset(kStepMarkerLeft);
        m.size().equalTo(CGSize(kStepMarkerWidth, kStepMarkerHeight));
        m.centerY().equalTo(typeTitle);
    });

    tagView_ = LJTagView::create();
    tagView_->setItemMargin(8);
    tagView_->setItemVerticalMargin(5);
    content_->addSubview(tagView_);
    // The tags sit 5 under the type title and end 15 from the right, and the picture title follows
    // 15 below them.
    tagView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(typeTitle->bottomAnchor()).offset(kStepItemGap);
        m.left().equalTo(marker1->leftAnchor());
        m.right().equalTo(c).offset(-kStepSectionGap);
    });

    auto marker2 = makeMarker();
    auto picTitle = makeTitle(QStringLiteral("配图"));
    picTitle->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(tagView_->bottomAnchor()).offset(kStepSectionGap);
        m.left().equalTo(marker2->leftAnchor()).offset(kStepTitleIndent);
    });
    marker2->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(marker1->leftAnchor());
        m.size().equalTo(CGSize(kStepMarkerWidth, kStepMarkerHeight));
        m.centerY().equalTo(picTitle);
    });

    sysConfigImageButton_ = CategoryTagButton::create(QStringLiteral("系统配图"), 17);
    customConfigImageButton_ = CategoryTagButton::create(QStringLiteral("手机上传"), 17);
    // Both take the size "手机上传" needs.
    const CGSize pictureButtonSize = customConfigImageButton_->UIButton::intrinsicContentSize();
    for (const auto& b : {sysConfigImageButton_, customConfigImageButton_}) {
        b->setFixedSize(pictureButtonSize);
        b->addTarget(me, &QuestionSecondStepViewController::configImageButtonClick,
                     UIControlEvent::touchUpInside);
        content_->addSubview(b);
    }
    sysConfigImageButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(picTitle->bottomAnchor()).offset(kStepItemGap);
        m.left().equalTo(marker1->leftAnchor());
        m.size().equalTo(pictureButtonSize);
    });
    customConfigImageButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(sysConfigImageButton_->topAnchor());
        m.left().equalTo(sysConfigImageButton_->rightAnchor()).offset(8);
        m.size().equalTo(pictureButtonSize);
    });

    picAddButton_ = UIButton::create();
    picAddButton_->setImage(stepPicAddImage(), UIControlState::normal);
    picAddButton_->setAdjustsImageWhenHighlighted(false);
    // Hidden until the album source is chosen.
    picAddButton_->setHidden(true);
    picAddButton_->addTarget(me, &QuestionSecondStepViewController::picAddButtonButtonClick,
                             UIControlEvent::touchUpInside);
    content_->addSubview(picAddButton_);
    picAddButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(sysConfigImageButton_->bottomAnchor()).offset(10);
        m.left().equalTo(sysConfigImageButton_->leftAnchor());
        m.size().equalTo(CGSize(kStepPicAddSide, kStepPicAddSide));
    });

    dotView3_ = makeMarker();
    // This title, like the intimacy title below, is fixed at build time from questionTitle.
    inviteLabel_ = makeTitle(Strings::format("邀请【%@】代言人", questionTitle));
    // Runs only once dotView3_ exists, because the label's left edge hangs from that marker.
    placeInviteLabel();
    dotView3_->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(marker1->leftAnchor());
        m.size().equalTo(CGSize(kStepMarkerWidth, kStepMarkerHeight));
        m.centerY().equalTo(inviteLabel_);
    });

    checkButton_ = UIButton::create();
    checkButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("checkbox_default"), CGSize(19, 19)),
                           UIControlState::normal);
    checkButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("checkbox_selected"), CGSize(19, 19)),
                           UIControlState::selected);
    checkButton_->setImageEdgeInsets(UIEdgeInsets(8, 8, 8, 8));
    checkButton_->setAdjustsImageWhenHighlighted(false);
    // Starts ticked for a signed-in user and unticked otherwise.
    checkButton_->setSelected(AppDelegate::isLogin());
    checkButton_->addTarget(me, &QuestionSecondStepViewController::checkButtonClick,
                            UIControlEvent::touchUpInside);
    content_->addSubview(checkButton_);
    checkButton_->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(inviteLabel_->rightAnchor());
        m.centerY().equalTo(inviteLabel_);
        m.size().equalTo(CGSize(kStepCheckSide, kStepCheckSide));
    });

    auto intimacyTitle = makeTitle(Strings::format("我和【%@】亲密度", questionTitle));
    intimacyTitle->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(inviteLabel_->bottomAnchor()).offset(kStepItemGap);
        m.left().equalTo(dotView3_->leftAnchor());
    });
    // Reads 0 until a cosplayer reply sets the score.
    inviteTipCountLabel_ = makeTitle(QStringLiteral("0"));
    inviteTipCountLabel_->setTextColor(palette::accent());
    inviteTipCountLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(intimacyTitle->rightAnchor());
        m.centerY().equalTo(intimacyTitle);
    });

    auto layout = UICollectionViewFlowLayout::create();
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    layout->setItemSize(CGSize(QuestionInviteUserCell::kSide, QuestionInviteUserCell::kSide));
    layout->setMinimumInteritemSpacing(kStepStripSpacing);
    layout->setMinimumLineSpacing(kStepStripSpacing);
    collectionView_ = UICollectionView::create(CGRect(), layout);
    collectionView_->setBackgroundColor(palette::background());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setDataSource(me);
    collectionView_->setCollectionDelegate(me);
    // The nib name also serves as the reuse identifier that cellForItemAtIndexPath dequeues with.
    collectionView_->registerCellNib(QuestionInviteUserCell::nibName(), QuestionInviteUserCell::nibName());
    content_->addSubview(collectionView_);
    // The vertical chain from the top runs: type title at 15, tags 5 under it, picture title 15
    // under the tags, source buttons 5 under that, add button 10 lower, invite label 15 under
    // whichever anchor placeInviteLabel picks, intimacy title 5 lower, and this 120-high strip 15
    // lower.
    collectionView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(intimacyTitle->bottomAnchor()).offset(kStepSectionGap);
        m.left().right().equalTo(c);
        m.height().equalTo(kStepStripHeight);
    });
}

void QuestionSecondStepViewController::placeInviteLabel() {
    // The invite label goes 15 under the add button when the album source is chosen, since the
    // button is then visible, and otherwise 15 under the source buttons. Remaking replaces the old
    // top constraint instead of adding a conflicting one.
    const bool belowPicture = customConfigImageButton_->isSelected();
    const UIView* above = belowPicture ? static_cast<const UIView*>(picAddButton_.get())
                                       : static_cast<const UIView*>(sysConfigImageButton_.get());
    const UIView* marker = dotView3_.get();
    inviteLabel_->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(above->bottomAnchor()).offset(kStepSectionGap);
        m.left().equalTo(marker->leftAnchor()).offset(kStepTitleIndent);
    });
}

// ---- Categories.

void QuestionSecondStepViewController::getQuestionCategoryList() {
    // Failures are ignored, so without a reply no tag exists and sendButtonClick keeps showing
    // "请选择类别".
    APITools::QuestionCategoryListWithParam(
        BaseParam::param(),
        weakGuard(self(),
                  [this](const std::shared_ptr<QuestionCategoryListResult>& result) {
                      if (!result || !result->success()) return;
                      for (const auto& model : result->data) {
                          if (!model) continue;
                          auto tag = CategoryTagButton::create(model->category);
                          // Each tag carries its category model, which sendData reads back to fill
                          // the record's property id.
                          UIViewExtension::setObject(*tag, model);
                          tag->addTarget(self(), &QuestionSecondStepViewController::typeButtonClick,
                                         UIControlEvent::touchUpInside);
                          tagView_->addSubview(tag);
                      }
                      // setNeedsLayout lets the tag view and the sections below it make room for
                      // the new tags.
                      view()->setNeedsLayout();
                  }),
        APITools::ignoreFailure());
}

void QuestionSecondStepViewController::typeButtonClick(UIControl& sender) {
    auto tapped = std::dynamic_pointer_cast<CategoryTagButton>(sender.shared_from_this());
    // A second tap on the chosen tag does nothing, so a chosen category can be changed but not
    // cleared.
    if (!tapped || tapped == typeSelectedButton_) return;
    // The previous tag flips off and the tapped one flips on, so at most one stays chosen.
    if (typeSelectedButton_) typeSelectedButton_->setChosen(!typeSelectedButton_->isSelected());
    tapped->setChosen(!tapped->isSelected());
    typeSelectedButton_ = tapped;
    updateSendButtonState();
}

void QuestionSecondStepViewController::updateSendButtonState() {
    if (!sendButton_) return;
    // Only the look changes, between full and half opacity; the button stays tappable, and
    // sendButtonClick repeats the category check with a toast.
    sendButton_->setAlpha(typeSelectedButton_ && typeSelectedButton_->isSelected() ? 1.0 : 0.5);
}

// ---- Picture.

void QuestionSecondStepViewController::resetPicture() {
    // Bumping the generation marks any cache copy still being written for the old pick as stale.
    // Because the pick list is now empty, that copy's file is removed when it lands.
    ++pictureGeneration_;
    seltectedAssets_.clear();
    picAddButton_->setImage(stepPicAddImage(), UIControlState::normal);
    imageFilePaths_.clear();
}

void QuestionSecondStepViewController::configImageButtonClick(UIControl& sender) {
    const bool system = &sender == sysConfigImageButton_.get();
    sysConfigImageButton_->setChosen(system);
    customConfigImageButton_->setChosen(!system);
    // The system picture forgets the album's, thumbnail included, so a later
    // switch back never shows a picture that cannot be sent.
    if (system) resetPicture();
    picAddButton_->setHidden(system);
    placeInviteLabel();
    // Laying out at once moves the invite section under its new anchor without waiting for the
    // next pass.
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

void QuestionSecondStepViewController::picAddButtonButtonClick() {
    // The album picker is limited to one photo, and this screen receives the result through the
    // weak delegate.
    auto picker = PhotoAndVideoBrowserViewController::create();
    picker->isPhotoLimitedMaxSelectedCount = true;
    picker->maxPhotoSelectedLimitedCount = 1;
    picker->setDelegate(self());
    if (UINavigationController* nav = navigationController()) nav->pushViewController(picker, true);
}

void QuestionSecondStepViewController::photoAndVideoBrowserViewControllerSelectedComplete(
    const QList<std::shared_ptr<ALAsset>>& assets) {
    // An empty hand-back or a null first asset clears the picture entirely.
    if (assets.isEmpty() || !assets.first()) {
        resetPicture();
        return;
    }
    ++pictureGeneration_;
    const quint64 generation = pictureGeneration_;
    const auto asset = assets.first();
    seltectedAssets_ = {asset};
    // The thumbnail shows at once, but imageFilePaths_ stays empty until the cache copy lands, so
    // a send in between gets "请选择配图".
    picAddButton_->setImage(asset->thumbnail(), UIControlState::normal);
    imageFilePaths_.clear();
    const QString url = asset->url();
    // The copy is removed even when the screen has gone.
    auto keep = weakGuard(self(), [this, generation, url](const QString& path) {
        // Example: the user picks A (generation 5), then B (generation 6) before A's copy lands.
        // A's callback sees 6 ≠ 5 and B's url ≠ A's, so A's copy is removed. Had A been picked
        // again instead, the url would match and the copy would be kept.
        if (pictureGeneration_ == generation) {
            imageFilePaths_ = path;
            return true;
        }
        // A newer choice (or none) replaced this picture: its copy is not
        // needed, unless the newer choice is the same asset (same file).
        return !seltectedAssets_.isEmpty() && seltectedAssets_.first()->url() == url;
    });
    ALAssetExtension::writeToCache(asset, [keep](const QString& path) {
        // An empty path from the cache write leaves nothing to remove.
        if (!keep(path) && !path.isEmpty()) atomic_file::remove(path);
    });
}

// ---- Cosplayers.

void QuestionSecondStepViewController::getCosplayerList() {
    // When signed out, the strip stays empty and the count stays at 0; a later fetch can come
    // through checkButtonClick's login offer.
    if (!AppDelegate::isLogin()) return;
    auto user = AppDelegate::user();
    // A null user sends an empty user id.
    auto param = GetUserListByRoleNameParam::paramWithUserId(user ? user->userid : QString(), questionTitle,
                                                             kCosplayerListSize);
    APITools::getUserListByRoleNameWithParam(
        param,
        weakGuard(self(),
                  [this](const std::shared_ptr<GetUserListByRoleNameResult>& result) {
                      // The cosplayers shown stay unless a readable reply replaces them.
                      if (!result || !result->success() || !result->readable()) return;
                      listResult_ = result;
                      // The count starts at the full score, because the record's picks are cleared
                      // just below.
                      inviteTipCountLabel_->setText(Strings::format("%zd", result->score));
                      cosplayers_.clear();
                      for (const auto& row : result->data)
                          if (row) cosplayers_.append(row);
                      // Fresh rows are unchosen: the old picks must not travel.
                      if (questionSaveParam_) {
                          questionSaveParam_->inviteIds = QString();
                          questionSaveParam_->scoreCount = 0;
                      }
                      collectionView_->reloadData();
                  }),
        APITools::ignoreFailure());
}

DelegateAnswer<qint64> QuestionSecondStepViewController::numberOfSectionsInCollectionView(UICollectionView&) {
    return 1;
}

qint64 QuestionSecondStepViewController::numberOfItemsInSection(UICollectionView&, qint64) {
    return cosplayers_.size();
}

std::shared_ptr<UICollectionViewCell> QuestionSecondStepViewController::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellAs<QuestionInviteUserCell>(
        QuestionInviteUserCell::nibName(), indexPath);
    // An index outside cosplayers_ returns the cell unfilled rather than reading past the list.
    if (cell && indexPath.item() >= 0 && indexPath.item() < cosplayers_.size())
        cell->setCosplayerModel(cosplayers_.at(indexPath.item()));
    return cell;
}

Implemented QuestionSecondStepViewController::didSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                       const IndexPath& indexPath) {
    const qint64 i = indexPath.item();
    if (i < 0 || i >= cosplayers_.size()) return Implemented::yes;
    const auto& row = cosplayers_.at(i);
    // A user without an id cannot be invited, so cannot be chosen.
    if (!row->selected && row->userid.isEmpty()) return Implemented::yes;
    row->selected = !row->selected;
    // The visible cell is refreshed in place rather than by reloading the whole strip.
    if (auto cell = std::dynamic_pointer_cast<QuestionInviteUserCell>(
            collectionView.cellForItemAtIndexPath(indexPath)))
        cell->setCosplayerModel(row);
    applyStripChoice();
    return Implemented::yes;
}

void QuestionSecondStepViewController::applyStripChoice() {
    QStringList ids;
    // Ids follow strip order; rows are non-null because the reply's nulls were filtered out when
    // the list was filled.
    for (const auto& c : cosplayers_)
        if (c->selected && !c->userid.isEmpty()) ids << c->userid;
    auto param = questionSaveParam();
    param->setInvitedUsers(ids);
    // Shows what is left of the score after the invites: a score of 100 with a scoreCount of 30 in
    // the record reads 70.
    inviteTipCountLabel_->setText(Strings::format("%zd", score() - param->scoreCount));
}

// ---- The checkbox: a signed-out user may sign in from it.

void QuestionSecondStepViewController::checkButtonClick() {
    // When signed in, the tap does nothing. When signed out, InviteLogin::offer gets two guarded
    // callbacks: one fetches the cosplayer strip again, the other flips the checkbox.
    if (AppDelegate::isLogin()) return;
    InviteLogin::offer(self(), weakGuard(self(), [this] { getCosplayerList(); }),
                       weakGuard(self(), [this] { checkButton_->setSelected(!checkButton_->isSelected()); }));
}

// ---- Publishing.

void QuestionSecondStepViewController::sendButtonClick() {
    // The checks run in order, and the first failure shows a toast: a send already on its way, no
    // category chosen, the album source without a cached copy, then, for signed-in users only, a
    // score below the invites' scoreCount, such as 20 against 30.
    if (sending_) return;
    if (!typeSelectedButton_ || !typeSelectedButton_->isSelected()) {
        TipLabel::showToastWithMessage(QStringLiteral("请选择类别"), 0.2f, TipLabel::locationMiddle);
        return;
    }
    if (customConfigImageButton_->isSelected() && imageFilePaths_.isEmpty()) {
        TipLabel::showToastWithMessage(QStringLiteral("请选择配图"), 0.2f, TipLabel::locationMiddle);
        return;
    }
    if (AppDelegate::isLogin() && score() < questionSaveParam()->scoreCount) {
        TipLabel::showToastWithMessage(QStringLiteral("亲密度不够"), 0.5f, TipLabel::locationMiddle);
        return;
    }
    sendData();
}

void QuestionSecondStepViewController::restoreSendButton() {
    // Undoes what sendData set on the button, so another attempt can start.
    sending_ = false;
    sendButton_->setTitle(QStringLiteral("发布"), UIControlState::normal);
    sendButton_->setEnabled(true);
}

void QuestionSecondStepViewController::returnToSource() {
    QuestionPostOutcome::popToSourceOrRoot(*this);
}

void QuestionSecondStepViewController::sendData() {
    TipLabel::showToastWithMessage(QStringLiteral("正在发布中"), 0.26f, TipLabel::locationMiddle);
    // sending_ and the disabled button keep a second tap from starting another save while this one
    // is pending.
    sending_ = true;
    sendButton_->setTitle(QStringLiteral("发布中..."), UIControlState::normal);
    sendButton_->setEnabled(false);

    // Whether this attempt is anonymous is decided now, not at the first try.
    anonymity_ = !AppDelegate::isLogin();
    auto param = questionSaveParam();
    const QString userid = AppDelegate::user()->userid;
    param->userid = userid.isEmpty() ? QString() : userid;
    // The chosen tag's stored category model gives the property id; a tag without one sends an
    // empty id.
    auto category = std::static_pointer_cast<PropertyModel>(UIViewExtension::object(*typeSelectedButton_));
    param->property = category ? category->id : QString();
    param->invitation = false;
    // The upload clears it in the record, so every attempt sets it again.
    param->filePath = imageFilePaths_;

    // These are copied by value because the reply handler itself is not guarded: it still caches
    // the id and removes the copy after the screen is gone, while only the pieces that touch the
    // screen go through weakGuard.
    const bool anonymous = anonymity_;
    const QString copy = imageFilePaths_;
    auto refused = weakGuard(self(), [this](const std::shared_ptr<QuestionSaveResult>& result) {
        restoreSendButton();
        // The copy stays for a retry.
        QuestionPostOutcome::toastRefusal(result);
    });
    auto sent = weakGuard(
        self(), [this](const std::shared_ptr<QuestionSaveResult>& result) { questionResult_ = result; });
    auto back = weakGuard(self(), [this] { returnToSource(); });
    auto done = weakGuard(self(), [this] { restoreSendButton(); });
    APITools::QuestionSaveWithParam(
        param,
        [refused, sent, back, done, anonymous, copy](const std::shared_ptr<QuestionSaveResult>& result) {
            if (!result || !result->success()) {
                refused(result);
                return;
            }
            sent(result);
            // Stored whatever became of the screen, so a later login merges it.
            if (anonymous) HomeCacheTool::saveQuestionId(result->questionid);
            QuestionPostOutcome::announceSent();
            // Both callbacks handed to HomeCacheTool lead back to returnToSource, one of them
            // through the main queue.
            HomeCacheTool::addQuestCountWithDefaultBlock([back] { MainQueue::async(back); }, back);
            done();
            // Only a successful save deletes the cached picture copy.
            if (!copy.isEmpty()) atomic_file::remove(copy);
        },
        {}, weakGuard(self(), [this](const Error&) {
            // The copy stays, so a retry can attach it.
            restoreSendButton();
            TipLabel::showToastWithMessage(QStringLiteral("发布失败"), 1.0f, TipLabel::locationMiddle);
        }));
}

// ---- The question-posted screen and sharing the new question.

void QuestionSecondStepViewController::setSuccessVC(
    const std::shared_ptr<QuestionSuccessViewController>& screen) {
    // Sharing reads successVC_ back through lock(), which gives null once the posted screen is
    // gone.
    successVC_ = screen;
    if (!screen) return;
    // Asking again only dismisses the posted screen and captures nothing of this one.
    screen->againBlock = [](const std::shared_ptr<QuestionSuccessViewController>& posted) {
        if (posted) posted->dismiss(true);
    };
    screen->lookQuestionBlock =
        weakGuard(self(), [this](const std::shared_ptr<QuestionSuccessViewController>&) {
            if (navigationController()) navigationController()->popToRootViewControllerAnimated(true);
        });
    screen->selectedClitenTypeBlock =
        weakGuard(self(), [this](const std::shared_ptr<QuestionSuccessViewController>&, quint64 clientType) {
            // A client type with no platform is ignored; without a stored reply, the id, photo url
            // and role id go out empty.
            const QString platform = ShareClients::platformOfClientType(clientType);
            if (platform.isEmpty()) return;
            const auto& reply = questionResult_;
            shareToPlatformType(platform, questionTitle, question, reply ? reply->questionid : QString(),
                                reply ? reply->photourl() : QString(),
                                reply ? reply->virtual_role_id : QString());
        });
}

void QuestionSecondStepViewController::shareToPlatformType(const QString& platformType,
                                                           const QString& shareTilte,
                                                           const QString& shareContent,
                                                           const QString& questionId, const QString& photourl,
                                                           const QString& virtualRoleId) {
    NewQuestionShare::share(self(), successVC_.lock(),
                            {platformType, shareTilte, shareContent, questionId, photourl, virtualRoleId});
}
