/*
 * Builds in code the row for a followed user's new question. Under the base class's rule and name,
 * create places a round 50 pt role picture, a one-line title beside it and two lines of text under
 * the title. awakeFromNib styles these views and shows a default picture. No setter fills in data.
 * Registration and dequeuing go through nib_row with create as the fallback, as in the answer row.
 */
#include "social/cells/AttentionOtherUserQuestionCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

std::shared_ptr<AttentionOtherUserQuestionCell> AttentionOtherUserQuestionCell::create() {
    auto cell = std::shared_ptr<AttentionOtherUserQuestionCell>(new AttentionOtherUserQuestionCell());
    UIView* content = cell->contentView();

    auto name = cell->addLineAndName(15);
    auto role = UIImageView::create();
    auto title = UILabel::create();
    auto text = UILabel::create();
    text->setNumberOfLines(2);
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{role, title, text}) content->addSubview(v);

    // Only this row pins the name's right edge; the answer row leaves it open for the state label.
    name->makeConstraints([&](ConstraintMaker& m) { m.trailing().equalTo(content).offset(-kRowInset); });
    role->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(name->bottomAnchor()).offset(10);
        m.leading().equalTo(content).offset(kRowInset);
        m.size().equalTo(CGSize(kRoleSide, kRoleSide));
    });
    title->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(role->topAnchor());
        m.leading().equalTo(role->trailingAnchor()).offset(10);
        m.trailing().equalTo(content).offset(-kRowInset);
        // The title has a fixed height of 22 pt, and the text starts 4 pt below it at y = title
        // top + 26.
        m.height().equalTo(22);
    });
    text->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(4);
        m.leading().equalTo(title->leadingAnchor());
        m.trailing().equalTo(content).offset(-kRowInset);
    });
    content->makeConstraints([&](ConstraintMaker& m) {
        // The row ends 10 pt below whichever is lower, the picture or the text. The picture's
        // bottom is at 7 + 10 + 15 + 10 + 50 = 92, so every row is at least 102 pt tall.
        m.bottom().greaterOrEqual(role->bottomAnchor()).offset(10);
        m.bottom().greaterOrEqual(text->bottomAnchor()).offset(10);
    });

    cell->roleImageView_ = role;
    cell->questionTitleLabel_ = title;
    cell->questionContentLabel_ = text;
    return cell;
}

AttentionOtherUserQuestionCell::AttentionOtherUserQuestionCell() : AttentionOtherUserCell(nibName()) {}
AttentionOtherUserQuestionCell::~AttentionOtherUserQuestionCell() = default;

QString AttentionOtherUserQuestionCell::nibName() {
    return QStringLiteral("AttentionOtherUserQuestionCell");
}

void AttentionOtherUserQuestionCell::registerNib() {
    nib_row::registerCreated<AttentionOtherUserQuestionCell>(nibName());
}

std::shared_ptr<AttentionOtherUserQuestionCell> AttentionOtherUserQuestionCell::CellWithTableView(
    UITableView& table) {
    return nib_row::dequeueOrLoad<AttentionOtherUserQuestionCell>(table, nibName(), nibName(),
                                                                  [] { return create(); });
}

void AttentionOtherUserQuestionCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    // The name uses a 12 pt font, inside the 15 pt height set in create.
    styleLineAndName(12);
    if (auto role = roleImageView_.lock()) {
        // This picture is a default; the owner sets the real one through roleImageView().
        role->setImage(PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                   CGSize(kRoleSide, kRoleSide)));
        // A corner radius of half the side, 25 pt, makes the 50 pt picture a circle.
        role->layer()->setCornerRadius(kRoleSide / 2);
        role->setClipsToBounds(true);
    }
    if (auto title = questionTitleLabel_.lock()) {
        textstyle::softTitle().apply(*title);
    }
    if (auto text = questionContentLabel_.lock()) {
        textstyle::mutedCallout().apply(*text);
    }
}
