/*
 * Builds the main answer row: a hairline across the top, a 46 pt round avatar at the left, and the
 * shared answer column beside it. create makes the row and then runs layOutUI, which adds the
 * hairline and the avatar to the content view, lets the base class build the column, and then
 * routes avatar taps to hederTapBlock through call. makeFixedConstraints places everything on the
 * first constraint pass, and fillAvatar is the base class hook that sets the avatar picture each
 * time an answer is filled.
 */
#include "question/cells/AnswerCell.h"

#include "api/records/AnswerModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

std::shared_ptr<AnswerCell> AnswerCell::create(UITableViewCellStyle style, const QString& reuseIdentifier) {
    std::shared_ptr<AnswerCell> cell(new AnswerCell(style, reuseIdentifier));
    // layOutUI runs only once the shared_ptr exists, because it calls shared_from_this and the
    // overridden virtual, neither of which would work from inside the constructor.
    cell->layOutUI();
    return cell;
}

std::shared_ptr<AnswerCell> AnswerCell::cellWithTableView(UITableView& tableView) {
    // A dequeued row keeps the views it already built; a new row gets the default style and the
    // "AnswerCellID" identifier.
    if (auto cell = tableView.dequeueReusableCellAs<AnswerCell>(reuseIdentifier())) return cell;
    return create();
}

void AnswerCell::layOutUI() {
    topLineView_ = UIView::create();
    topLineView_->setBackgroundColor(palette::pictureBorder());
    topLineView_->setAlpha(0.5);
    contentView()->addSubview(topLineView_);

    leftHeaderView_ = UIImageView::create();
    // The radius of 23 is half the 46 pt side set in makeFixedConstraints, so the clipped picture
    // is a circle.
    leftHeaderView_->layer()->setCornerRadius(23);
    leftHeaderView_->setClipsToBounds(true);
    leftHeaderView_->setUserInteractionEnabled(true);
    contentView()->addSubview(leftHeaderView_);

    // The headline font is set after the base call, so it replaces the name's font from the base.
    AnswerBaseCell::layOutUI();
    nameLabel_->setFont(textfont::headline());

    auto tap = UITapGestureRecognizer::create();
    // The row itself is the target, and call hands the row to the host's block.
    tap->addTarget(shared_from_this(), [this](UIGestureRecognizer&) { call(hederTapBlock); });
    leftHeaderView_->addGestureRecognizer(tap);
}

void AnswerCell::makeFixedConstraints() {
    UIView* content = contentView();
    topLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        m.height().equalTo(0.3);
    });
    leftHeaderView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(topLineView_->bottomAnchor()).offset(9);
        m.leading().equalTo(content->leadingAnchor()).offset(12);
        m.width().equalTo(46);
        m.height().equalTo(46);
    });
    // The column runs from the avatar's trailing edge to 5 pt short of the content view's end, and
    // from the hairline to the bottom, so the row's height follows the column's contents.
    rigthContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(topLineView_->bottomAnchor());
        m.leading().equalTo(leftHeaderView_->trailingAnchor());
        m.bottom().equalTo(content->bottomAnchor());
        m.trailing().equalTo(content->trailingAnchor()).offset(-5);
    });
    UIView* column = rigthContentView_.get();
    nameLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(column->topAnchor()).offset(13);
        m.leading().equalTo(column->leadingAnchor()).offset(8);
        // The name width starts at 0 and is handed to the base, which sets its real value when it
        // fits the name to its line.
        setNameWidthConstraint(m.width().equalTo(0).constraint());
    });
    honorIcon_->makeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(nameLabel_->centerYAnchor());
        m.leading().equalTo(nameLabel_->trailingAnchor()).offset(3);
        m.height().equalTo(25);
        // The badge width also starts at 0; the base owns its value.
        setHonorWidthConstraint(m.width().equalTo(0).constraint());
    });
    makeActionConstraints();
    answerLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(nameLabel_->bottomAnchor()).offset(10);
        m.leading().equalTo(column->leadingAnchor()).offset(8);
        m.trailing().equalTo(column->trailingAnchor()).offset(-8);
        // Pinning the answer to the column's bottom makes the row height 13 + name + 10 + answer +
        // 10 below the hairline.
        m.bottom().equalTo(column->bottomAnchor()).offset(-10);
    });
}

void AnswerCell::fillAvatar() {
    // A null answer is treated like an answer without a photo address.
    const QString photo = answer_ ? answer_->photourl : QString();
    const UIImage placeholder =
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(46, 46));
    if (!photo.isEmpty()) {
        // With an address, the placeholder shows until the loaded picture replaces it.
        ImageLoader::shared()->load(leftHeaderView_, photo, placeholder);
        return;
    }
    // No address: a built-in avatar by the answer's tag, and no late picture
    // from an earlier answer of this reused row.
    ImageLoader::shared()->cancelLoads(leftHeaderView_.get());
    // A null answer passes an empty tag.
    const QString name = UserAccountTool::getHeadImageNameWithTag(answer_ ? answer_->flag : QString());
    leftHeaderView_->setImage(PictureOrPlaceholder::named(name, CGSize(46, 46)));
}
