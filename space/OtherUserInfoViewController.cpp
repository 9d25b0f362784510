/*
 * Drives another user's space screen. One GetOtherUserInfo request, sent on each pull to refresh,
 * fills getOtherUserInfoResult_ and the show flags, and every table callback reads from that
 * result through sectionFlag, sectionCount and questionAt. The lazily built header view routes its
 * buttons back here to follow or unfollow, open a chat, pop the page or present a card. Section
 * headers push the full answer, question or essence picture lists. The essence row is drawn by an
 * EssencePictureComposer whose data source and delegate are this controller, fed from the first
 * questionGoods entry, and pressent_ stays set while a card is up so the appearance callbacks
 * leave the navigation bar alone.
 */
#include "space/OtherUserInfoViewController.h"

#include "api/client/APITools.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserInfoModel.h"
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/requests/AttentionUserParam.h"
#include "api/requests/GetOtherQuestionListParam.h"
#include "api/requests/GetOtherUserInfoParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/EssencePictureComposer.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/OtherUserCardScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "space/OtherUserAnserViewController.h"
#include "space/OtherUserQuestionViewController.h"
#include "space/cells/MineLastAnswerCell.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "space/views/UserInfoHeaderView.h"
#include "space/views/UserInfoSectionHeaderView.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

namespace {

// Answer rows are measured under this one key in offscreenCells_, while question rows use keys
// from QuestionsSimpleCell::IdentifierWithQuestion.
const QString kSpaceAnswerCellKey = QStringLiteral("cellKey");
const QString kSpaceQuestionCellIdentifier = QStringLiteral("ID");
constexpr CGFloat kSpaceBottomInset = -37;
// Geometry of the "隐藏" footer: a view 100 points tall with a hairline at y 50 and a 50 by 30 label
// centred on that line.
constexpr CGFloat kSpaceNoticeHeight = 100;
constexpr CGFloat kSpaceNoticeLineY = 50;
constexpr CGFloat kSpaceNoticeLabelWidth = 50;
constexpr CGFloat kSpaceNoticeLabelHeight = 30;
// Passed to the essence picture list as its display type when that list is opened from this page.
constexpr quint64 kSpaceOneUsersPictures = 3;
constexpr float kSpaceFollowToastSeconds = 2.0f;
constexpr float kSpaceShortToastSeconds = 1.0f;

}  // namespace

std::shared_ptr<OtherUserInfoViewController> OtherUserInfoViewController::create() {
    return std::shared_ptr<OtherUserInfoViewController>(new OtherUserInfoViewController());
}

OtherUserInfoViewController::OtherUserInfoViewController() = default;
OtherUserInfoViewController::~OtherUserInfoViewController() = default;

// Any section other than the answer or question section, essence included, gets the essence title.
QString OtherUserInfoViewController::sectionTitle(qint64 section) {
    switch (section) {
        case answerSection:
            return QStringLiteral("最近回复");
        case questionSection:
            return QStringLiteral("最近提问");
        default:
            return QStringLiteral("更多精华图");
    }
}

QString OtherUserInfoViewController::hiddenText() {
    return QStringLiteral("隐藏");
}

// Empty until a successful reply carrying user info has arrived, so list titles built before then
// have an empty name.
QString OtherUserInfoViewController::userName() const {
    return getOtherUserInfoResult_ && getOtherUserInfoResult_->userInfo
               ? getOtherUserInfoResult_->userInfo->user_name
               : QString();
}

// ---- Views.

std::shared_ptr<UserInfoHeaderView> OtherUserInfoViewController::userInfoHeaderView() {
    // Built once and cached. A null from the factory is not cached, so the next call tries again
    // and callers must check for null.
    if (userInfoHeaderView_) return userInfoHeaderView_;
    userInfoHeaderView_ = UserInfoHeaderView::userInfoHeaderView();
    if (!userInfoHeaderView_) return nullptr;
    userInfoHeaderView_->attentionHandler = weakGuard(self(), [this] { attentionTheUser(); });
    userInfoHeaderView_->backHandler = weakGuard(self(), [this] {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    });
    userInfoHeaderView_->privateMessageHandler = weakGuard(self(), [this] {
        // A logged-in user goes straight to the chat. Otherwise the login prompt opens the chat
        // after a successful login and shows a toast when the login fails.
        if (AppDelegate::isLogin()) {
            this->gotoPrivateMessage();
            return;
        }
        loginWithTipText(QStringLiteral("登陆后可以私信"), false,
                         weakGuard(self(), [this](LoginOutcome) { gotoPrivateMessage(); }),
                         [](const Error&) {
                             TipLabel::showToastWithMessage(QStringLiteral("登陆失败"),
                                                            kSpaceShortToastSeconds,
                                                            TipLabel::locationMiddle);
                         },
                         {});
    });
    // Each of the three counters presents a card named by ScreenNames through presentCard.
    userInfoHeaderView_->friendHandler =
        weakGuard(self(), [this] { presentCard(ScreenNames::otherUserIntimacy()); });
    userInfoHeaderView_->honorHandler =
        weakGuard(self(), [this] { presentCard(ScreenNames::otherUserHonor()); });
    userInfoHeaderView_->cosplayHandler =
        weakGuard(self(), [this] { presentCard(ScreenNames::otherUserCosplayRoles()); });
    return userInfoHeaderView_;
}

std::shared_ptr<UIView> OtherUserInfoViewController::tableViewFooterTipView() {
    // Cached after the first build. beginGetOtherUserInfo installs it as the table footer only
    // while both answers and questions are hidden.
    if (tableViewFooterTipView_) return tableViewFooterTipView_;
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    tableViewFooterTipView_ = UIView::create(CGRect(0, 0, width, kSpaceNoticeHeight));
    auto line = UIView::create(CGRect(0, kSpaceNoticeLineY, width, 0.5));
    line->setBackgroundColor(palette::paleText());
    tableViewFooterTipView_->addSubview(line);
    auto label = UILabel::create();
    // Centred on the line both ways. On a screen 375 points wide the label sits at x 162.5, y 35,
    // so its 30 point height spans y 35 to 65 around the line at 50, and its page background
    // covers the line behind the text.
    label->setFrame(CGRect((width - kSpaceNoticeLabelWidth) / 2,
                           kSpaceNoticeLineY - kSpaceNoticeLabelHeight / 2, kSpaceNoticeLabelWidth,
                           kSpaceNoticeLabelHeight));
    label->setBackgroundColor(palette::pageBackground());
    textstyle::paleCallout().apply(*label);
    label->setTextAlignment(NSTextAlignment::center);
    label->setText(hiddenText());
    tableViewFooterTipView_->addSubview(label);
    return tableViewFooterTipView_;
}

// ---- Life cycle.

void OtherUserInfoViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    auto table = tableView();
    table->setContentInset(UIEdgeInsets(0, 0, kSpaceBottomInset, 0));
    table->setEstimatedRowHeight(UITableView::automaticDimension);
    table->setSeparatorColor(palette::background());
    // Asking for the header here builds it and wires its handlers before any reply has arrived.
    table->setTableHeaderView(userInfoHeaderView());
    setHeaderPullRefresh(true, false);
}

void OtherUserInfoViewController::viewWillAppear(bool animated) {
    // A card over the page comes and goes without touching the bar.
    if (pressent_) return;
    BaseTableViewController::viewWillAppear(animated);
    // The navigation controller is remembered weakly so that viewWillDisappear can still show the
    // bar again after this page has been popped off it.
    if (auto* nav = navigationController()) {
        shownIn_ = std::static_pointer_cast<UINavigationController>(nav->shared_from_this());
        nav->setNavigationBarHidden(true, true);
    }
}

void OtherUserInfoViewController::viewWillDisappear(bool animated) {
    if (pressent_) return;
    BaseTableViewController::viewWillDisappear(animated);
    // A pop has already taken the page off its stack: the stack it showed on.
    std::shared_ptr<UINavigationController> nav = shownIn_.lock();
    if (auto* current = navigationController())
        nav = std::static_pointer_cast<UINavigationController>(current->shared_from_this());
    if (nav) nav->setNavigationBarHidden(false, true);
}

// The page number is ignored: every refresh refetches the single user info reply.
void OtherUserInfoViewController::pullRefresh(qint64) {
    beginGetOtherUserInfo();
}

// ---- Server.

void OtherUserInfoViewController::beginGetOtherUserInfo() {
    // Sends the logged-in user's id together with the viewed user's id.
    APITools::GetOtherUserInfoWithParam(
        GetOtherUserInfoParam::paramWithUserId(AppDelegate::user()->userid, otherUserId_),
        weakGuard(self(),
                  [this](const std::shared_ptr<GetOtherUserInfoResult>& result) {
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      if (result->success()) {
                          // The reply's user settings decide whether answers and questions show,
                          // and a missing userInfo hides both. The essence block is switched on by
                          // every successful reply.
                          const auto& info = result->userInfo;
                          showAnswer_ = info && info->isShowAnswer;
                          showQuestion_ = info && info->isShowQuestion;
                          showQuestionGood_ = true;
                          // Only a successful reply replaces the stored result. A failed one keeps
                          // the previous data, but the table still reloads and the refresh ends.
                          getOtherUserInfoResult_ = result;
                          if (auto header = userInfoHeaderView()) header->setUserInfo(result);
                          // The "隐藏" notice closes the table only when both answers and questions
                          // are hidden; otherwise any footer is removed.
                          tableView()->setTableFooterView(
                              !showQuestion_ && !showAnswer_ ? tableViewFooterTipView() : nullptr);
                      }
                      tableView()->reloadData();
                      endRefresh();
                  }),
        weakGuard(self(), [this](const Error&) { endRefresh(); }));
}

void OtherUserInfoViewController::attentionTheUser() {
    // The state before the request decides both the value sent ("false" to unfollow, "true" to
    // follow) and which toast text is shown. With no reply loaded yet, the user counts as not
    // followed.
    const bool followed = getOtherUserInfoResult_ && getOtherUserInfoResult_->isAttention;
    auto param =
        AttentionUserParam::paramWithUserId(otherUserId_, AppDelegate::user()->userid,
                                            followed ? QStringLiteral("false") : QStringLiteral("true"));
    APITools::AttentionUserWithParam(
        param,
        weakGuard(self(),
                  [this, followed](const std::shared_ptr<AttentionUserResult>& result) {
                      QString text;
                      if (result->success()) {
                          text = followed ? QStringLiteral("取消关注成功") : QStringLiteral("关注成功");
                          // On success the stored flag is flipped locally instead of refetching.
                          // The header is redrawn from the stored result on every outcome, so a
                          // failed request redraws the unchanged state.
                          if (getOtherUserInfoResult_)
                              getOtherUserInfoResult_->isAttention = !getOtherUserInfoResult_->isAttention;
                      } else {
                          text = followed ? QStringLiteral("取消关注失败") : QStringLiteral("关注失败");
                      }
                      TipLabel::showToastWithMessage(text, kSpaceFollowToastSeconds, TipLabel::locationTop);
                      if (auto header = userInfoHeaderView()) header->setUserInfo(getOtherUserInfoResult_);
                  }),
        weakGuard(self(), [this](const Error&) {
            if (auto header = userInfoHeaderView()) header->setUserInfo(getOtherUserInfoResult_);
        }));
}

void OtherUserInfoViewController::gotoPrivateMessage() {
    // Needs both a chat screen and a navigation controller; without either it logs a warning and
    // stays on this page.
    auto [screen, chat] = NamedScreen<ChatScreen>::make();
    auto nav = navigationController();
    if (!chat || !nav) {
        qCWarning(logUi) << "no chat to open for" << otherUserId_;
        return;
    }
    // Before the user info has loaded, the chat opens with an empty name and icon and is keyed
    // only by the id.
    const auto info = getOtherUserInfoResult_ ? getOtherUserInfoResult_->userInfo : nullptr;
    auto user = std::make_shared<UserModel>();
    user->userid = otherUserId_;
    user->user_name = info ? info->user_name : QString();
    user->icon_url = info ? info->icon_url : QString();
    chat->setOtherUserInfo(user);
    chat->setConversationType(ChatScreen::kConversationPrivate);
    chat->setTargetId(otherUserId_);
    chat->setUserName(user->user_name);
    screen->setTitle(user->user_name);
    nav->pushViewController(screen, true);
}

void OtherUserInfoViewController::presentCard(const QString& name) {
    auto [card, face] = NamedScreen<OtherUserCardScreen>::make(name);
    auto nav = navigationController();
    if (!face || !nav) {
        qCWarning(logUi) << "no card to present as" << name;
        return;
    }
    // Set before presenting so the appearance callbacks fired around the card leave the navigation
    // bar untouched. The dismiss handler clears it and drops the animator; the early return above
    // leaves it false.
    pressent_ = true;
    face->setOtherUserId(otherUserId_);
    face->setUserInfo(getOtherUserInfoResult_);
    face->setDismissHandler(weakGuard(self(), [this] {
        pressent_ = false;
        animator_.reset();
    }));
    card->setModalPresentationStyle(UIModalPresentationStyle::custom);
    // animator_ holds the animator while the card is up and is set as the card's transitioning
    // delegate. The card comes in from the bottom over 0.7 seconds without dragging, and the page
    // behind keeps full alpha and scale.
    animator_ = DraggableModalTransitionAnimator::create(card);
    animator_->setDragable(false);
    animator_->setBounces(true);
    animator_->setBehindViewAlpha(1.0);
    animator_->setBehindViewScale(1.0);
    animator_->setTransitionDuration(0.7);
    animator_->setDirection(ModalTransitionDirection::bottom);
    animator_->setContentScrollView(face->scrollView());
    card->setTransitioningDelegate(animator_);
    nav->present(card, true);
}

// ---- Sections.

bool OtherUserInfoViewController::sectionFlag(qint64 section) const {
    // The essence flag is only set by a successful reply, so before the first reply all three
    // sections are off.
    switch (section) {
        case answerSection:
            return showAnswer_;
        case questionSection:
            return showQuestion_;
        case essenceSection:
            return showQuestionGood_;
        default:
            return false;
    }
}

qint64 OtherUserInfoViewController::sectionCount(qint64 section) const {
    // With no reply yet, every section counts zero rows.
    if (!getOtherUserInfoResult_) return 0;
    switch (section) {
        case answerSection:
            return getOtherUserInfoResult_->aList.size();
        case questionSection:
            return getOtherUserInfoResult_->qList.size();
        case essenceSection:
            return getOtherUserInfoResult_->questionGoods.size();
        default:
            return 0;
    }
}

std::shared_ptr<QuestionModel> OtherUserInfoViewController::questionAt(const IndexPath& indexPath) const {
    if (!getOtherUserInfoResult_) return nullptr;
    // Any section other than answerSection reads the question list. Every caller handles the
    // essence section before reaching here.
    const auto& list = indexPath.section() == answerSection ? getOtherUserInfoResult_->aList
                                                            : getOtherUserInfoResult_->qList;
    // An out-of-range row yields null, which the height and tap callbacks treat as an empty row.
    if (indexPath.row() < 0 || indexPath.row() >= list.size()) return nullptr;
    return list[indexPath.row()];
}

DelegateAnswer<qint64> OtherUserInfoViewController::numberOfSectionsInTableView(UITableView&) {
    return 3;
}

qint64 OtherUserInfoViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    // A hidden section has no rows. Otherwise the count is capped: 5 answers give min(5, 2) = 2
    // rows, and 3 pictures give min(3, 1) = 1.
    if (!sectionFlag(section)) return 0;
    // The space shows one picture; "更多..." opens the rest.
    const qint64 limit = section == essenceSection ? 1 : kRowsPerBlock;
    return std::min(sectionCount(section), limit);
}

DelegateAnswer<CGFloat> OtherUserInfoViewController::heightForHeaderInSection(UITableView&, qint64 section) {
    // The header is 50 points only when the section is shown and has rows; otherwise it gets the
    // near-zero height.
    return sectionFlag(section) && sectionCount(section) > 0 ? kHeaderHeight : kEmptyHeight;
}

DelegateAnswer<CGFloat> OtherUserInfoViewController::heightForFooterInSection(UITableView&, qint64 section) {
    // The footer depends on the flag alone, so a shown but empty section still leaves its 10.1
    // point gap.
    return sectionFlag(section) ? kFlaggedFooterHeight : kEmptyHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> OtherUserInfoViewController::viewForHeaderInSection(
    UITableView& table, qint64 section) {
    auto header = UserInfoSectionHeaderView::HeaderWithTableView(table);
    header->contentView()->setBackgroundColor(palette::background());
    // Headers come from the table's reuse path, so hidden is set on every call, in both
    // directions.
    header->setHidden(!(sectionFlag(section) && sectionCount(section) > 0));
    header->titleLabel()->setText(sectionTitle(section));
    // The section is captured by value, so each header opens its own list.
    header->tapHandler = weakGuard(self(), [this, section] { openSectionList(section); });
    return std::static_pointer_cast<UIView>(header);
}

void OtherUserInfoViewController::openSectionList(qint64 section) {
    auto nav = navigationController();
    if (!nav) return;
    const QString name = userName();
    if (section == answerSection) {
        auto list = OtherUserAnserViewController::create();
        // Both list pages need the user id set on their param before they are pushed. The titles
        // fill the loaded user name into the format.
        list->setTitle(OtherUserAnserViewController::titleFormat().arg(name));
        list->otherUserQuestionListParam()->userid = otherUserId_;
        nav->pushViewController(list, true);
    } else if (section == questionSection) {
        auto list = OtherUserQuestionViewController::create();
        list->setTitle(QStringLiteral("%1的提问").arg(name));
        list->otherUserQuestionListParam()->userid = otherUserId_;
        nav->pushViewController(list, true);
    } else {
        auto [screen, pictures] = NamedScreen<EssencePictureListScreen>::make();
        if (!pictures) {
            qCWarning(logUi) << "no essence picture list to open for" << otherUserId_;
            return;
        }
        pictures->setUserId(otherUserId_);
        // The user id and the display type are set on the list before its screen is pushed.
        pictures->setDisplayEssencePictureListType(kSpaceOneUsersPictures);
        screen->setTitle(QStringLiteral("%1的精华图").arg(name));
        nav->pushViewController(screen, true);
    }
}

// ---- Rows.

std::shared_ptr<EssencePictureComposer> OtherUserInfoViewController::makeComposer(UITableView& table) {
    // Creates a new composer on every call; the caller keeps it.
    auto composer = EssencePictureComposer::create(table.bounds());
    if (!composer) return nullptr;
    // self() is cast to the composer's data source and delegate interfaces, so the composer reads
    // the essenceGenerateView callbacks further down.
    composer->setDataSource(std::static_pointer_cast<EssenceGenerateViewDataSource>(self()));
    composer->setDelegate(std::static_pointer_cast<EssenceGenerateViewDelegate>(self()));
    return composer;
}

DelegateAnswer<CGFloat> OtherUserInfoViewController::heightForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    if (indexPath.section() == essenceSection) {
        // The essence row is measured by composing it afresh and taking the height the composer
        // reports.
        auto composer = makeComposer(table);
        return composer ? composer->reloadDataAndReturnHeight() : 0.0;
    }
    const auto question = questionAt(indexPath);
    if (!question) return 0.0;
    if (indexPath.section() == answerSection) {
        // Answer rows share one offscreen MineLastAnswerCell. The dynamic cast is needed because
        // the cache holds base cells, and a cell of another type under this key measures as 0.
        auto& cell = offscreenCells_[kSpaceAnswerCellKey];
        if (!cell) cell = MineLastAnswerCell::loadFromNib();
        auto row = std::dynamic_pointer_cast<MineLastAnswerCell>(cell);
        if (!row) return 0.0;
        row->setQuestionModel(question);
        return UIViewExtension::getFittingCompressedSizeWithBounds(*row, table.bounds()).height;
    }
    // Question rows are measured in a cell cached per identifier derived from the question. Only
    // the content view is fitted, not the whole cell.
    const QString identifier = QuestionsSimpleCell::IdentifierWithQuestion(*question);
    auto& cell = offscreenCells_[identifier];
    if (!cell) cell = QuestionsSimpleCell::create();
    auto row = std::dynamic_pointer_cast<QuestionsSimpleCell>(cell);
    if (!row) return 0.0;
    row->setQuestion(question);
    return UIViewExtension::getFittingCompressedSizeWithBounds(*row->contentView(), table.bounds()).height;
}

std::shared_ptr<UITableViewCell> OtherUserInfoViewController::cellForRowAtIndexPath(
    UITableView& table, const IndexPath& indexPath) {
    if (indexPath.section() == answerSection) {
        auto cell = MineLastAnswerCell::CellWithTableView(table);
        cell->setQuestionModel(questionAt(indexPath));
        // Only the first row of each block shows its separator line.
        if (cell->lineView()) cell->lineView()->setHidden(indexPath.row() != 0);
        return cell;
    }
    if (indexPath.section() == questionSection) {
        auto cell = QuestionsSimpleCell::cellWithTableView(table, kSpaceQuestionCellIdentifier);
        cell->setQuestion(questionAt(indexPath));
        if (cell->bottomLineView()) cell->bottomLineView()->setHidden(indexPath.row() != 0);
        return cell;
    }
    // The picture row is never reused: each draw composes afresh.
    auto cell = UITableViewCell::create();
    cell->contentView()->setBackgroundColor(palette::background());
    if (auto composer = makeComposer(table)) {
        // The composer is sized to the table's width and its own computed height before it is
        // added, matching what heightForRowAtIndexPath returned.
        const double height = composer->reloadDataAndReturnHeight();
        composer->setFrame(CGRect(0, 0, table.bounds().width(), height));
        cell->contentView()->addSubview(composer);
    }
    return cell;
}

void OtherUserInfoViewController::openQuestion(const std::shared_ptr<QuestionModel>& question) {
    // Opens the question detail with the logged-in user's id and the question's id, title and
    // type.
    const auto param = QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, question->id,
                                                            question->title, question->questionType);
    QuestionDetailOpener::openQuestion(navigationController(), question, param, true);
}

Implemented OtherUserInfoViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    // A tap on the essence row does nothing and is reported as handled.
    if (indexPath.section() == essenceSection) return Implemented::yes;
    const auto question = questionAt(indexPath);
    if (!question) return Implemented::yes;
    // Only the question section checks review state, showing a toast instead of opening for a
    // question under review or rejected. Answer rows always open.
    if (indexPath.section() == questionSection && question->isUnderReview()) {
        TipLabel::showToastWithMessage(QStringLiteral("问题正在审核中"), kSpaceShortToastSeconds,
                                       TipLabel::locationMiddle);
    } else if (indexPath.section() == questionSection && question->isRejected()) {
        TipLabel::showToastWithMessage(QStringLiteral("问题未审核通过"), kSpaceShortToastSeconds,
                                       TipLabel::locationMiddle);
    } else {
        openQuestion(question);
    }
    return Implemented::yes;
}

// ---- Composer source.

std::shared_ptr<QuestionModel> OtherUserInfoViewController::essenceGenerateViewQuestion(
    EssencePictureComposer&) {
    // Builds a fresh QuestionModel from the first questionGoods entry, matching the single essence
    // row. It returns null when there is no entry.
    if (!getOtherUserInfoResult_ || getOtherUserInfoResult_->questionGoods.isEmpty()) return nullptr;
    const auto& good = getOtherUserInfoResult_->questionGoods.first();
    if (!good) return nullptr;
    auto question = std::make_shared<QuestionModel>();
    question->setQuestionName(good->questionName());
    question->setQuestionContent(good->questionContent());
    question->userName = good->userName();
    // The photo comes from the custom data's question when both exist; otherwise it stays unset.
    if (good->customData() && good->customData()->question)
        question->setPhotoUrl(good->customData()->question->photoUrl());
    return question;
}

QList<std::shared_ptr<MainAnswerModel>> OtherUserInfoViewController::essenceGenerateViewAnswerList(
    EssencePictureComposer&) {
    // Empty when there is no first entry or the entry has no custom data.
    if (!getOtherUserInfoResult_ || getOtherUserInfoResult_->questionGoods.isEmpty()) return {};
    const auto& good = getOtherUserInfoResult_->questionGoods.first();
    if (!good || !good->customData()) return {};
    return good->customData()->data;
}

// A fixed value handed to the composer on every call.
quint64 OtherUserInfoViewController::essenceGenerateViewDisplayType(EssencePictureComposer&) {
    return 1;
}

DelegateAnswer<quint64> OtherUserInfoViewController::essenceGenerateViewDirection(EssencePictureComposer&) {
    return quint64(0);
}
