/*
 * Builds and fills one table row for a question record. layoutUI creates the picture, greeting,
 * question, tip, divider and action button once, and makeFirstConstraints ties them together on
 * the first constraint pass. setQuestion writes the texts, then forces a constraint pass so that
 * applyModeSizes can size the tip line for the record's state and list mode. The read flag from
 * HomeCacheTool greys the texts. Taps on the picture or the button reach the owner through the
 * stored blocks, which receive the row itself.
 */
#include "space/cells/QuestionsSimpleCell.h"

#include "api/records/QuestionModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kQscPictureWidth = 90;
constexpr CGFloat kQscPictureHeight = 70;

// The three display states a record can be in; every text and size choice below branches on them.
enum class QscState { underReview, rejected, approved };

// Under review is checked first, so a record flagged both under review and rejected shows as under
// review; a record flagged as neither counts as approved.
QscState qscStateOf(const QuestionModel& question) {
    if (question.isUnderReview()) return QscState::underReview;
    if (question.isRejected()) return QscState::rejected;
    return QscState::approved;
}
}  // namespace

std::shared_ptr<QuestionsSimpleCell> QuestionsSimpleCell::create() {
    return create(UITableViewCellStyle::defaultStyle, QString());
}

std::shared_ptr<QuestionsSimpleCell> QuestionsSimpleCell::create(UITableViewCellStyle style,
                                                                 const QString& reuseIdentifier) {
    // The constructor is protected, so make_shared cannot reach it. The shared_ptr owns the row
    // before layoutUI runs because layoutUI hands shared_from_this() to its tap and button
    // targets.
    auto cell = std::shared_ptr<QuestionsSimpleCell>(new QuestionsSimpleCell(style, reuseIdentifier));
    cell->layoutUI();
    return cell;
}

QuestionsSimpleCell::QuestionsSimpleCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

QuestionsSimpleCell::~QuestionsSimpleCell() = default;

std::vector<std::shared_ptr<UIView>> QuestionsSimpleCell::makeNibViews() {
    return {create()};
}

QString QuestionsSimpleCell::IdentifierWithQuestion(const QuestionModel& question) {
    return QuestionsSimpleRow::identifierWithQuestion(question);
}

std::shared_ptr<QuestionsSimpleCell> QuestionsSimpleCell::cellWithTableView(UITableView& table,
                                                                            const QString& identifier) {
    // A reused row keeps its subviews and constraints; only a miss builds a new row, and it gets
    // the same identifier so later dequeues can find it.
    auto cell = table.dequeueReusableCellAs<QuestionsSimpleCell>(identifier);
    if (!cell) cell = create(UITableViewCellStyle::defaultStyle, identifier);
    // Set on every return, so reused and new rows alike show no selection look and take touches.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setUserInteractionEnabled(true);
    return cell;
}

std::shared_ptr<QuestionsSimpleCell> QuestionsSimpleCell::cellWithTableView(UITableView& table) {
    return cellWithTableView(table, fixedIdentifier());
}

QString QuestionsSimpleCell::fixedIdentifier() {
    return QStringLiteral("QuestionsSimpleCellID");
}

void QuestionsSimpleCell::setOptionHandler(OptionHandler handler) {
    // An empty handler clears the option block, so optionButtonClick then does nothing.
    if (!handler) {
        optionBlock_ = nullptr;
        return;
    }
    // The handler set here and a block set through setOptionBlock share the same slot; the later
    // call wins.
    optionBlock_ = [handler = std::move(handler)](QuestionsSimpleCell& row) { handler(row); };
}

void QuestionsSimpleCell::layoutUI() {
    const auto content = sharedContentView();

    splitLineView_ = UIView::create();
    splitLineView_->setBackgroundColor(palette::rowDivider());
    content->addSubview(splitLineView_);

    // The picture keeps ignoring touches: a tap on it is a tap on the row.
    headerIconImageView_ = UIImageView::create();
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(std::static_pointer_cast<QuestionsSimpleCell>(shared_from_this()),
                   &QuestionsSimpleCell::headerIconImageViewTap);
    headerIconImageView_->addGestureRecognizer(tap);
    content->addSubview(headerIconImageView_);

    titleLabel_ = UILabel::create();
    textstyle::inkTitle().apply(*titleLabel_);
    content->addSubview(titleLabel_);

    questionLabel_ = UILabel::create();
    textstyle::inkSubhead().apply(*questionLabel_);
    questionLabel_->setNumberOfLines(2);
    // This is a first guess at the wrap width; layoutSubviews replaces it with the label's real
    // width once the constraints have placed it.
    questionLabel_->setPreferredMaxLayoutWidth(UIScreen::mainScreen().bounds().size.width);
    content->addSubview(questionLabel_);
    // Long texts give way sideways: the greeting's place beside the picture
    // (a high, not required, constraint) must win over their own widths.
    titleLabel_->setContentCompressionResistancePriority(UILayoutPriorityDefaultLow,
                                                         UILayoutConstraintAxis::horizontal);
    questionLabel_->setContentCompressionResistancePriority(UILayoutPriorityDefaultLow,
                                                            UILayoutConstraintAxis::horizontal);

    tipLabel_ = UILabel::create();
    // The tip's text colour is chosen per state in setQuestion, not here.
    tipLabel_->setFont(textfont::subhead());
    content->addSubview(tipLabel_);

    bottomSepView_ = UIView::create();
    bottomSepView_->setBackgroundColor(palette::mutedText());
    content->addSubview(bottomSepView_);

    optionButton_ = UIButton::create();
    optionButton_->setAdjustsImageWhenHighlighted(false);
    optionButton_->titleLabel()->setFont(textfont::subhead());
    optionButton_->setTitleColor(palette::optionBlue(), UIControlState::normal);
    // Uses the same shared_from_this() target as the picture's tap; touchUpInside means a press
    // dragged off the button does not fire.
    optionButton_->addTarget(std::static_pointer_cast<QuestionsSimpleCell>(shared_from_this()),
                             &QuestionsSimpleCell::optionButtonClick, UIControlEvent::touchUpInside);
    content->addSubview(optionButton_);

    // On the row itself, so it runs under the content's bottom edge.
    bottomLineView_ = UIView::create();
    bottomLineView_->setBackgroundColor(palette::rowDivider());
    // Nothing in this class shows it again; it is reachable through bottomLineView().
    bottomLineView_->setHidden(true);
    addSubview(bottomLineView_);
}

void QuestionsSimpleCell::headerIconImageViewTap() {
    // Without a block the tap is ignored.
    if (!headerTapBlock_) return;
    // The block may drop the row; keep it alive until the call returns.
    auto keep = shared_from_this();
    headerTapBlock_(*this);
}

void QuestionsSimpleCell::optionButtonClick() {
    if (!optionBlock_) return;
    // Keeps the row alive for the same reason as the picture tap: the block may release the row
    // while it runs.
    auto keep = shared_from_this();
    optionBlock_(*this);
}

void QuestionsSimpleCell::setQuestion(const std::shared_ptr<QuestionModel>& question) {
    // Stored even when null; a null question then changes nothing shown, and the labels keep
    // whatever they held before.
    question_ = question;
    if (!question) return;

    // Colours and the button title come first; they read question_, which is set just above.
    updateAttrbute();

    // Until the picture arrives, the 90 by 70 placeholder fills the frame, matching the size its
    // constraint gives it.
    ImageLoader::shared()->load(headerIconImageView_, question->photo_url,
                                PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kQscPictureWidth, kQscPictureHeight)));

    // Example: a title of "teacher" shows as "Hi,teacher", with no space after the comma.
    titleLabel_->setText(QStringLiteral("Hi,%1").arg(question->title));
    questionLabel_->setText(question->question);

    switch (qscStateOf(*question)) {
        case QscState::underReview:
            tipLabel_->setTextColor(palette::reviewGreen());
            tipLabel_->setText(QStringLiteral("审核中"));
            break;
        case QscState::rejected:
            tipLabel_->setTextColor(palette::paleText());
            tipLabel_->setText(QStringLiteral("未审核通过"));
            break;
        case QscState::approved:
            // A reused row (one identifier for every state on the space page)
            // must not keep the last question's tip.
            tipLabel_->setText(QString());
            break;
    }

    // Runs updateConstraints now rather than at the next pass, so applyModeSizes has sized the tip
    // line for this record before the table measures the row.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
}

void QuestionsSimpleCell::updateAttrbute() {
    // Called only from setQuestion after its null check, so question_ is set here.
    const QuestionModel& question = *question_;
    const UIColor textColor =
        HomeCacheTool::isReadWithId(question.id) ? palette::paleText() : palette::text();
    titleLabel_->setTextColor(textColor);
    questionLabel_->setTextColor(textColor);

    const QscState state = qscStateOf(question);
    // Approved rows keep whatever button title they had; in modes 1 and 2, applyModeSizes hides
    // the button for them.
    if (state == QscState::approved) return;
    // Mode 1 offers delete in both review states.
    if (question.currentShowOptionType == 1) {
        optionButton_->setTitle(QStringLiteral("删除"), UIControlState::normal);
    } else if (question.currentShowOptionType == 2) {
        // Mode 2 offers the review action only while under review; a rejected record gets an empty
        // title, and applyModeSizes also gives that button zero width. Any other mode leaves the
        // title untouched.
        optionButton_->setTitle(state == QscState::underReview ? QStringLiteral("帮他审核 〉") : QString(),
                                UIControlState::normal);
    }
}

void QuestionsSimpleCell::updateConstraints() {
    // The base constraints are made once per row, reused rows included; only the mode-dependent
    // sizes are redone on every pass.
    if (!didSetupConstraints_) {
        makeFirstConstraints();
        didSetupConstraints_ = true;
    }
    applyModeSizes();
    // The base class call comes last, after all of this row's own constraints are in place.
    UITableViewCell::updateConstraints();
}

void QuestionsSimpleCell::makeFirstConstraints() {
    UIView* content = contentView();
    // Worked height: 10 above the picture, plus the 70-high picture, plus a 0-high tip, plus 5
    // gives 85; a 20-high tip gives 105, the two heights the header names.
    content->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(this);
        // Just under required: measured over a whole table's bounds, or shown
        // before its height is set, the row gives way here instead of
        // breaking a placement.
        m.bottom().equalTo(tipLabel_->bottomAnchor()).offset(5).priority(UILayoutPriorityRequired - 1);
    });
    splitLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        // The line is zero high, so the picture starts 10 below the content's top.
        m.height().equalTo(0);
    });
    headerIconImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(content).offset(12);
        m.top().equalTo(splitLineView_->bottomAnchor()).offset(10);
        m.size().equalTo(CGSize(kQscPictureWidth, kQscPictureHeight));
    });
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(headerIconImageView_->trailingAnchor()).offset(12).priorityHigh();
        m.trailing().equalTo(content).offset(-12).priorityHigh();
        // The greeting starts 5 above the picture and is fixed at 30 high, so the question below
        // it begins 25 under the picture's top.
        m.top().equalTo(headerIconImageView_->topAnchor()).offset(-5);
        m.height().equalTo(30);
    });
    questionLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(titleLabel_->leadingAnchor());
        m.top().equalTo(titleLabel_->bottomAnchor());
        // The question ends 5 from the right edge, 7 further right than the greeting.
        m.trailing().equalTo(content).offset(-5);
    });
    // The button, divider and tip are chained leftwards from the right edge, 5 apart and centred
    // on the tip's line. The tip has no left edge, so it is as wide as its text and sits
    // right-aligned.
    optionButton_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(content).offset(-5);
        m.centerY().equalTo(tipLabel_->centerYAnchor());
    });
    bottomSepView_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(optionButton_->leadingAnchor()).offset(-5);
        m.width().equalTo(1);
        m.centerY().equalTo(tipLabel_->centerYAnchor());
    });
    tipLabel_->makeConstraints([&](ConstraintMaker& m) {
        // The tip line starts right under the picture; applyModeSizes sets its height.
        m.top().equalTo(headerIconImageView_->bottomAnchor());
        m.trailing().equalTo(bottomSepView_->leadingAnchor()).offset(-5);
    });
    bottomLineView_->makeConstraints([&](ConstraintMaker& m) {
        // Tied to the row, not the content: 10 in from each side, half a point high and 1 above
        // the row's bottom.
        m.leading().equalTo(this).offset(10);
        m.trailing().equalTo(this).offset(-10);
        m.height().equalTo(0.5);
        m.bottom().equalTo(this).offset(-1);
    });
}

void QuestionsSimpleCell::applyModeSizes() {
    // Without a record there is nothing to size, and the constraints from the first pass stay as
    // they are.
    if (!question_) return;
    const quint64 mode = question_->currentShowOptionType;
    if (mode != 1 && mode != 2) return;  // plain rows: the tip sizes itself

    const QscState state = qscStateOf(*question_);
    // Collapsed means mode 2 and rejected, the one case in which updateAttrbute leaves the button
    // without a title.
    const bool collapsed = mode == 2 && state == QscState::rejected;
    // The stored zero width is removed as soon as the row shows anything else, so a reused row
    // gets its button width back.
    if (!collapsed && collapsedButtonWidth_) {
        optionButton_->removeConstraint(collapsedButtonWidth_);
        collapsedButtonWidth_.reset();
    }

    if (state == QscState::approved) {
        // For an approved record, zero heights shrink the tip line to nothing, so the row is 85
        // high; the three views are also hidden.
        tipLabel_->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(0); });
        bottomSepView_->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(0); });
        optionButton_->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(0); });
        tipLabel_->setHidden(true);
        bottomSepView_->setHidden(true);
        optionButton_->setHidden(true);
        return;
    }

    tipLabel_->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(20); });
    bottomSepView_->updateConstraintsWith([&](ConstraintMaker& m) {
        m.height().equalTo(15);
        // Example: in mode 2 with a rejected record, the divider and button are 0 wide, so the tip
        // ends 15 from the right edge (three gaps of 5).
        m.width().equalTo(collapsed ? 0 : 1);
    });
    optionButton_->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(40); });
    if (collapsed && !collapsedButtonWidth_) {
        // Made only once while collapsed and kept in collapsedButtonWidth_ so it can be removed
        // later; the first constraint returned is taken as that width.
        const auto made = optionButton_->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(0); });
        if (!made.empty()) collapsedButtonWidth_ = made.front();
    }
    tipLabel_->setHidden(false);
    bottomSepView_->setHidden(false);
    optionButton_->setHidden(false);
}

void QuestionsSimpleCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // The content's subviews get their frames from the constraints first, so the question label's
    // width is known.
    contentView()->layoutIfNeeded();
    // The question wraps at its real width, also in the measuring rows.
    questionLabel_->setPreferredMaxLayoutWidth(questionLabel_->frame().size.width);
    // A second pass lets the label's new wrap width change its height and the layout that depends
    // on it.
    UITableViewCell::layoutSubviews();
}
