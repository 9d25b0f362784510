/*
 * Builds the base question row: a picture pinned at the right, a one-line title and a three-line
 * text at its left, and a tag over the picture's top-leading corner. create() constructs the cell
 * and only then calls buildViews(), so the virtual buildBottom() reaches a subclass's override,
 * which decides what lies under the picture and where the row ends. awakeFromNib() then styles the
 * views that buildViews() made, and setQuestionModel() fills them through fillCommon(), which the
 * subclasses share. The protected helpers addLineLabel, endRowUnder, styleAccentLine and
 * hangRuleUnderPicture give the variants their lines under the picture.
 */
#include "feed/cells/NewQuestionCell.h"

#include "api/records/QuestionModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutTypes.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<NewQuestionCell> NewQuestionCell::create() {
    // buildViews() runs here rather than in the constructor because a virtual call made during
    // construction resolves to the class being built, which would skip a subclass's buildBottom().
    auto cell = std::shared_ptr<NewQuestionCell>(new NewQuestionCell());
    cell->buildViews();
    return cell;
}

NewQuestionCell::NewQuestionCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
NewQuestionCell::~NewQuestionCell() = default;

QString NewQuestionCell::nibName() {
    return QStringLiteral("NewQuestionCell");
}

void NewQuestionCell::registerNib() {
    // Returns at once when a resource of this name is already known, so calling this for every
    // list registers it only once.
    if (UINib::contains(nibName())) return;
    nib_row::registerCreated<NewQuestionCell>(nibName());
}

std::shared_ptr<NewQuestionCell> NewQuestionCell::cellWithTableView(UITableView& table) {
    // Dequeued under nibName(), the same string the constructor passes by default as the reuse
    // identifier.
    return table.dequeueReusableCellAs<NewQuestionCell>(nibName());
}

// The resource: the picture 124 x 85 at the right, 11 from the top and the
// bottom and 13 from the side; the title (one line) and the text (up to
// three lines) at the left, 13 from the side and the picture. The picture's
// height gives way when the texts need more; the tag lies on its corner.
void NewQuestionCell::buildViews() {
    const auto content = sharedContentView();
    figureImageView_ = UIImageView::create();
    figureImageView_->setClipsToBounds(true);
    figureImageView_->setContentMode(UIViewContentMode::scaleAspectFill);
    content->addSubview(figureImageView_);
    // The frame below sets the picture's size, never the image's own: a large
    // cached picture would otherwise outweigh the height and stretch the row.
    figureImageView_->setContentCompressionResistancePriority(UILayoutPriorityDefaultLow,
                                                              UILayoutConstraintAxis::vertical);
    tagIconView_ = UIImageView::create();
    tagIconView_->setHidden(true);
    content->addSubview(tagIconView_);
    titleLabel_ = UILabel::create();
    content->addSubview(titleLabel_);
    contentLabel_ = UILabel::create();
    contentLabel_->setNumberOfLines(3);
    content->addSubview(contentLabel_);

    // The content view's top and sides follow the cell, but its bottom is left to buildBottom(),
    // so each variant decides the row's height.
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    figureImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(content).offset(kMargin);
        m.trailing().equalTo(content).offset(-kSideMargin);
        m.width().equalTo(kPictureWidth);
        // The height has high, not required, priority: when title plus text run taller than 85,
        // the text's bottom must still stay at or above the picture's bottom, so the picture
        // stretches and the row grows with it.
        m.height().equalTo(kPictureHeight).priorityHigh();
    });
    tagIconView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(figureImageView_->topAnchor());
        m.leading().equalTo(figureImageView_->leadingAnchor());
        m.size().equalTo(CGSize(kTagSide, kTagSide));
    });
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(figureImageView_->topAnchor());
        m.leading().equalTo(content).offset(kSideMargin);
        m.trailing().equalTo(figureImageView_->leadingAnchor()).offset(-kSideMargin);
    });
    contentLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(titleLabel_->bottomAnchor()).offset(7);
        m.leading().equalTo(content).offset(kSideMargin);
        m.trailing().equalTo(figureImageView_->leadingAnchor()).offset(-kSideMargin);
        // This bound, together with the picture's yielding height, is what lets long texts push
        // the row taller instead of overflowing it.
        m.bottom().lessOrEqual(figureImageView_->bottomAnchor());
    });
    buildBottom();
}

void NewQuestionCell::buildBottom() {
    // Base ending: 11 under the picture, so with the picture at its 85 the row is 11 + 85 + 11 =
    // 107 high.
    contentView()->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(figureImageView_->bottomAnchor()).offset(kMargin); });
}

void NewQuestionCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    // Dereferences the views that buildViews() made, so create() must have run first.
    titleLabel_->setFont(textfont::rowTitle());
    titleLabel_->setTextColor(palette::unreadTitle());
    contentLabel_->setFont(textfont::subhead());
    contentLabel_->setTextColor(palette::unreadTitle());
    figureImageView_->layer()->setBorderWidth(0.5);
    figureImageView_->layer()->setBorderColor(palette::pictureBorder());
    tagIconView_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("flag_jinghua_1"), CGSize(kTagSide, kTagSide)));
}

void NewQuestionCell::fillCommon(const QuestionModel& question) {
    ImageLoader::shared()->load(figureImageView_, question.photoUrl(),
                                PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kPictureWidth, kPictureHeight)));
    // Exactly flag 1 shows the tag, so a reused row never keeps the last one's.
    tagIconView_->setHidden(question.flag != 1);
    contentLabel_->setText(question.questionContent());
}

std::shared_ptr<UILabel> NewQuestionCell::addLineLabel(const UIView& above, CGFloat gap, bool atTrailing) {
    auto label = UILabel::create();
    UIView* content = contentView();
    content->addSubview(label);
    // Only one horizontal edge is pinned, so the width follows the text; the fixed 14 height keeps
    // an empty line's space, so the row height does not depend on whether the line has text.
    label->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(above.bottomAnchor()).offset(gap);
        if (atTrailing)
            m.trailing().equalTo(content).offset(-kSideMargin);
        else
            m.leading().equalTo(content).offset(kSideMargin);
        m.height().equalTo(kLineHeight);
    });
    return label;
}

void NewQuestionCell::endRowUnder(const UIView& view, CGFloat gap) {
    // Adds a bottom constraint to the content view; each buildBottom() shown reaches this at most
    // once, in place of the base ending.
    contentView()->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(view.bottomAnchor()).offset(gap); });
}

void NewQuestionCell::styleAccentLine(UILabel& label) {
    textstyle::accentBadge().apply(label);
}

void NewQuestionCell::hangRuleUnderPicture(UIView& rule) {
    rule.setBackgroundColor(palette::rowRule());
    // Only the top and height are set vertically, so the rule adds no height; the variants add the
    // rule as a subview in buildBottom() and call this later, from awakeFromNib().
    rule.makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(figureImageView_->bottomAnchor()).offset(5);
        m.leading().equalTo(titleLabel_->leadingAnchor());
        m.trailing().equalTo(figureImageView_->trailingAnchor());
        m.height().equalTo(0.5);
    });
}

void NewQuestionCell::setQuestionModel(const std::shared_ptr<QuestionModel>& question) {
    // The question is stored even when null; a null one then leaves the labels with whatever a
    // previous question put there.
    questionModel_ = question;
    if (!question) return;
    titleLabel_->setText(question->title);
    fillCommon(*question);
}

void NewQuestionCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Lays the content view out at once after the cell's own pass, so its subviews have their
    // frames when this returns.
    contentView()->layoutIfNeeded();
}
