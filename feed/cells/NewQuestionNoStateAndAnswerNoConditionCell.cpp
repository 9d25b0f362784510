/*
 * The answered row: under the picture it adds a rule, a sideways strip of role avatars, and the
 * answer count with its icon, and it serves as the strip's data source. buildAnswerParts() builds
 * those parts without ending the row, so variants can add a line below; buildBottom() ends it 10
 * under the strip, 11 + 85 + 10 + 64 + 10 = 180 high with the picture at 85. setQuestionModel()
 * fills the shared parts, sets the count, reloads the strip and recolours the texts by read state.
 * The strip then reads questionModel_ back through numberOfItemsInSection() and
 * cellForItemAtIndexPath().
 */
#include "feed/cells/NewQuestionNoStateAndAnswerNoConditionCell.h"

#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "feed/cells/RoleHeaderCollectionViewCell.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

#include <algorithm>

std::shared_ptr<NewQuestionNoStateAndAnswerNoConditionCell>
NewQuestionNoStateAndAnswerNoConditionCell::create() {
    auto cell = std::shared_ptr<NewQuestionNoStateAndAnswerNoConditionCell>(
        new NewQuestionNoStateAndAnswerNoConditionCell());
    cell->buildViews();
    return cell;
}

NewQuestionNoStateAndAnswerNoConditionCell::NewQuestionNoStateAndAnswerNoConditionCell(
    const QString& reuseIdentifier)
    : NewQuestionCell(reuseIdentifier) {}
NewQuestionNoStateAndAnswerNoConditionCell::~NewQuestionNoStateAndAnswerNoConditionCell() = default;

QString NewQuestionNoStateAndAnswerNoConditionCell::nibName() {
    return QStringLiteral("NewQuestionNoStateAndAnswerNoConditionCell");
}

void NewQuestionNoStateAndAnswerNoConditionCell::registerNib() {
    // Same once-only guard as the base's registerNib(), under this class's name.
    if (UINib::contains(nibName())) return;
    nib_row::registerCreated<NewQuestionNoStateAndAnswerNoConditionCell>(nibName());
}

std::shared_ptr<NewQuestionNoStateAndAnswerNoConditionCell>
NewQuestionNoStateAndAnswerNoConditionCell::cellWithTableView(UITableView& table) {
    return table.dequeueReusableCellAs<NewQuestionNoStateAndAnswerNoConditionCell>(nibName());
}

void NewQuestionNoStateAndAnswerNoConditionCell::buildBottom() {
    buildAnswerParts();
    contentView()->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(headerContainerView_->bottomAnchor()).offset(10); });
}

// Items of 50 x 64, 6 apart, in one row that scrolls sideways.
void NewQuestionNoStateAndAnswerNoConditionCell::buildAnswerParts() {
    UIView* content = contentView();
    sepLineView_ = UIView::create();
    content->addSubview(sepLineView_);

    auto layout = UICollectionViewFlowLayout::create();
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    // The item is as tall as the strip (64), so the horizontal flow holds a single row of items.
    layout->setItemSize(CGSize(kItemWidth, kStripHeight));
    layout->setMinimumLineSpacing(6);
    layout->setMinimumInteritemSpacing(6);
    headerContainerView_ = UICollectionView::create(CGRect(), layout);
    content->addSubview(headerContainerView_);

    answerCountLabel_ = UILabel::create();
    content->addSubview(answerCountLabel_);
    answerCountIcon_ = UIImageView::create();
    content->addSubview(answerCountIcon_);

    headerContainerView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(figureImageView_->bottomAnchor()).offset(10);
        m.leading().equalTo(content).offset(kSideMargin);
        m.height().equalTo(kStripHeight);
        // The strip's trailing edge follows the icon, which follows the count label at the margin,
        // so a wider count narrows the strip: 13 margin, the label, 5, the 20-wide icon, then 10.
        m.trailing().equalTo(answerCountIcon_->leadingAnchor()).offset(-10);
    });
    answerCountLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(content).offset(-kSideMargin);
        m.centerY().equalTo(headerContainerView_.get());
    });
    answerCountIcon_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(answerCountLabel_->leadingAnchor()).offset(-5);
        m.centerY().equalTo(answerCountLabel_.get());
        m.size().equalTo(CGSize(20, 20));
    });
}

void NewQuestionNoStateAndAnswerNoConditionCell::awakeFromNib() {
    NewQuestionCell::awakeFromNib();
    // The rule hangs 5 under the picture, in the gap above the strip.
    hangRuleUnderPicture(*sepLineView_);
    answerCountIcon_->setImage(PictureOrPlaceholder::named(QStringLiteral("answerIcon"), CGSize(20, 20)));
    textstyle::inkCaption().apply(*answerCountLabel_);
    headerContainerView_->setBackgroundColor(palette::background());
    // Registered under the identifier that cellForItemAtIndexPath() dequeues with.
    headerContainerView_->registerCellClass<RoleHeaderCollectionViewCell>(
        RoleHeaderCollectionViewCell::identifier());
    // shared_from_this() yields the base's pointer type, hence the cast; the cell must already be
    // held by a shared_ptr, as create() arranges.
    headerContainerView_->setDataSource(
        std::static_pointer_cast<NewQuestionNoStateAndAnswerNoConditionCell>(shared_from_this()));
}

void NewQuestionNoStateAndAnswerNoConditionCell::setQuestionModel(
    const std::shared_ptr<QuestionModel>& question) {
    questionModel_ = question;
    if (!question) return;
    // The greeting goes before the title; updateAttrbute() runs last, so the read greys override
    // the colours awakeFromNib() set.
    titleLabel_->setText(QStringLiteral("Hi，%1").arg(question->title));
    fillCommon(*question);
    fillAnswers(*question);
    updateAttrbute();
}

void NewQuestionNoStateAndAnswerNoConditionCell::fillAnswers(const QuestionModel& question) {
    answerCountLabel_->setText(QString::number(question.replyNumber().toInt64()));
    // Makes the strip ask for its items again, now from the question just stored in
    // questionModel_; callers store the question before calling this.
    headerContainerView_->reloadData();
}

void NewQuestionNoStateAndAnswerNoConditionCell::updateAttrbute() {
    if (!questionModel_) return;
    const bool read = HomeCacheTool::isReadWithId(questionModel_->id);
    // Read rows grey both texts alike; unread ones use the title and body colours, so the text
    // leaves the title colour that awakeFromNib() gave it.
    titleLabel_->setTextColor(read ? palette::paleText() : palette::unreadTitle());
    contentLabel_->setTextColor(read ? palette::paleText() : palette::unreadBody());
}

qint64 NewQuestionNoStateAndAnswerNoConditionCell::numberOfItemsInSection(UICollectionView&, qint64) {
    if (!questionModel_) return 0;
    // Caps the strip: 6 roles give 4 items, 2 give 2, and no question gives 0.
    return std::min<qint64>(questionModel_->roles().size(), kMaxRoles);
}

std::shared_ptr<UICollectionViewCell> NewQuestionNoStateAndAnswerNoConditionCell::cellForItemAtIndexPath(
    UICollectionView& collectionView, const IndexPath& indexPath) {
    auto item = collectionView.dequeueReusableCellAs<RoleHeaderCollectionViewCell>(
        RoleHeaderCollectionViewCell::identifier(), indexPath);
    // A null item, a missing question or an index past the roles is returned unfilled.
    if (!item || !questionModel_ || indexPath.item() >= questionModel_->roles().size()) return item;
    const auto& role = questionModel_->roles()[indexPath.item()];
    item->setRoleUrl(role->photoUrl());
    item->setRoleName(role->rolename());
    return item;
}
