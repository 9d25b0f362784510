/*
 * Builds in code the row for a followed user's new answer. The base class supplies the top rule
 * and the name. create adds a state label beside the name, then stacks two wrapping labels, the
 * question line and the answer line, under it. The content's bottom is tied to the answer, so row
 * height follows the text. awakeFromNib styles the views. setDynamic fills the text from the model
 * and asks for layout, and layoutSubviews then sets each label's wrap width from the frame the
 * layout gave it. registerNib and CellWithTableView go through nib_row, with create as the
 * fallback loader.
 */
#include "social/cells/AttentionOtherUserAnswerCell.h"

#include "api/records/DynamicModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
// This separator splits an answer group into the writer and the answer.
const QString kAnswerGroupSeparator = QStringLiteral("#$#");
}  // namespace

std::shared_ptr<AttentionOtherUserAnswerCell> AttentionOtherUserAnswerCell::create() {
    auto cell = std::shared_ptr<AttentionOtherUserAnswerCell>(new AttentionOtherUserAnswerCell());
    UIView* content = cell->contentView();

    auto name = cell->addLineAndName(16);
    auto state = UILabel::create();
    auto title = UILabel::create();
    title->setNumberOfLines(0);
    auto answer = UILabel::create();
    answer->setNumberOfLines(0);
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{state, title, answer}) content->addSubview(v);

    state->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(name->trailingAnchor()).offset(6);
        m.centerY().equalTo(name.get());
        // The state label ends at or before the right inset, so a long name squeezes it rather
        // than pushing it past the edge.
        m.trailing().lessOrEqual(content->trailingAnchor()).offset(-kRowInset);
    });
    title->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(name->bottomAnchor()).offset(8);
        m.leading().equalTo(content).offset(kRowInset);
        m.trailing().equalTo(content).offset(-kRowInset);
    });
    answer->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(8);
        m.leading().equalTo(content).offset(kRowInset);
        m.trailing().equalTo(content).offset(-kRowInset);
    });
    // The content bottom sits 12 pt below the answer, so wrapped text makes the row taller.
    content->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(answer->bottomAnchor()).offset(12); });

    // The content view owns these labels; the cell keeps them weakly.
    cell->stateLabel_ = state;
    cell->answerQuestionTitleLabel_ = title;
    cell->answerContentLabel_ = answer;
    return cell;
}

AttentionOtherUserAnswerCell::AttentionOtherUserAnswerCell() : AttentionOtherUserCell(nibName()) {}
AttentionOtherUserAnswerCell::~AttentionOtherUserAnswerCell() = default;

QString AttentionOtherUserAnswerCell::nibName() {
    return QStringLiteral("AttentionOtherUserAnswerCell");
}

void AttentionOtherUserAnswerCell::registerNib() {
    nib_row::registerCreated<AttentionOtherUserAnswerCell>(nibName());
}

std::shared_ptr<AttentionOtherUserAnswerCell> AttentionOtherUserAnswerCell::CellWithTableView(
    UITableView& table) {
    return nib_row::dequeueOrLoad<AttentionOtherUserAnswerCell>(table, nibName(), nibName(),
                                                                [] { return create(); });
}

void AttentionOtherUserAnswerCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // The name is styled at 13 pt inside the 16 pt height that create gave it.
    styleLineAndName(13);
    if (auto state = stateLabel_.lock()) {
        state->setText(stateText());
        state->setTextColor(palette::mutedText());
        state->setFont(textfont::footnote());
    }
    if (auto title = answerQuestionTitleLabel_.lock()) {
        textstyle::mutedCallout().apply(*title);
    }
    if (auto answer = answerContentLabel_.lock()) {
        textstyle::softTitle().apply(*answer);
    }
}

QString AttentionOtherUserAnswerCell::answerLine(const QString& answerGroup) {
    const QStringList pieces = answerGroup.split(kAnswerGroupSeparator);
    // "who#$#ok" gives "who: ok". "a#$#b#$#c" gives "a: b" and drops later pieces. A group without
    // the separator, including an empty one, splits into a single piece, which is returned as it
    // stands.
    if (pieces.size() >= 2) return QStringLiteral("%1: %2").arg(pieces[0], pieces[1]);
    return pieces.value(0);
}

void AttentionOtherUserAnswerCell::setDynamic(const std::shared_ptr<DynamicModel>& dynamic) {
    dynamic_ = dynamic;
    // A null model fills the labels from a default-constructed model, so a reused row doesn't keep
    // the previous entry's text.
    const DynamicModel empty;
    const DynamicModel& d = dynamic ? *dynamic : empty;
    if (UILabel* name = otherUserNameLabel()) name->setText(d.userName);
    if (auto title = answerQuestionTitleLabel_.lock())
        title->setText(QStringLiteral("Hi,%1，%2").arg(d.title, d.question));
    if (auto answer = answerContentLabel_.lock()) answer->setText(answerLine(d.answerGroup));
    // This asks for layout so layoutSubviews runs again and resets the wrap widths for the new
    // text.
    setNeedsLayout();
}

void AttentionOtherUserAnswerCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Wrap within the widths the layout gave them.
    if (auto title = answerQuestionTitleLabel_.lock())
        title->setPreferredMaxLayoutWidth(title->frame().width());
    if (auto answer = answerContentLabel_.lock()) answer->setPreferredMaxLayoutWidth(answer->frame().width());
}
