/*
 * Builds and fills the table row of one question. create builds every subview once. setQuestion
 * then sets the colours, the essence tag, the picture, the texts and the role strip. On its first
 * call with a question it also lays down constraints, choosing the layout with or without the role
 * strip from whether the question has roles. layoutSubviews lays out the content before showing
 * one head per role, so the strip works with real frames. A tap on the picture is forwarded
 * through headerTapBlock.
 */
#include "feed/cells/QuestionsListCell.h"

#include "api/records/QuestionModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

namespace {
constexpr CGFloat kQlcBandHeight = 7;
constexpr CGFloat kQlcPictureWidth = 90;
constexpr CGFloat kQlcPictureHeight = 70;
constexpr CGFloat kQlcTagSide = 40;

CGFloat qlcScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}
}  // namespace

QString QuestionsListCell::identifierWithHeaderIcon() {
    return QStringLiteral("CellWithHeaderIcon");
}
QString QuestionsListCell::identifierWithNoHeaderIcon() {
    return QStringLiteral("CellWithNoHeaderIcon");
}

std::shared_ptr<QuestionsListCell> QuestionsListCell::create() {
    return create(UITableViewCellStyle::defaultStyle, QString());
}

std::shared_ptr<QuestionsListCell> QuestionsListCell::create(UITableViewCellStyle style,
                                                             const QString& reuseIdentifier) {
    // buildSubviews runs only after the shared_ptr owns the row, because it calls shared_from_this
    // for the tap target, and a constructor would find no owner yet.
    auto cell = std::shared_ptr<QuestionsListCell>(new QuestionsListCell(style, reuseIdentifier));
    cell->buildSubviews();
    return cell;
}

QuestionsListCell::QuestionsListCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

QuestionsListCell::~QuestionsListCell() = default;

// Any role at all selects the header-icon identifier. This mirrors the choice buildConstraints
// makes from the same roles, so each reuse pool holds rows of one layout only.
QString QuestionsListCell::IdentifierWithQuestion(const QuestionModel& question) {
    return question.roles().isEmpty() ? identifierWithNoHeaderIcon() : identifierWithHeaderIcon();
}

std::shared_ptr<QuestionsListCell> QuestionsListCell::cellWithTableView(UITableView& table,
                                                                        const QString& identifier) {
    // The maker runs only when no free row of that identifier exists. The new row carries the same
    // identifier, so it returns to the same pool.
    return nib_row::dequeueOrMake<QuestionsListCell>(
        table, identifier, [&] { return create(UITableViewCellStyle::defaultStyle, identifier); });
}

void QuestionsListCell::buildSubviews() {
    const auto content = sharedContentView();

    splitLineView_ = UIView::create();
    splitLineView_->setBackgroundColor(palette::rowDivider());
    content->addSubview(splitLineView_);

    headerIconImageView_ = UIImageView::create();
    headerIconImageView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(std::static_pointer_cast<QuestionsListCell>(shared_from_this()),
                   &QuestionsListCell::headerTapped);
    headerIconImageView_->addGestureRecognizer(tap);
    content->addSubview(headerIconImageView_);

    tagIconView_ = UIImageView::create();
    tagIconView_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("flag_jinghua_1"), CGSize(kQlcTagSide, kQlcTagSide)));
    tagIconView_->setHidden(true);
    content->addSubview(tagIconView_);

    titleLabel_ = UILabel::create();
    titleLabel_->setFont(textfont::title());
    content->addSubview(titleLabel_);

    questionLabel_ = UILabel::create();
    questionLabel_->setFont(textfont::subhead());
    questionLabel_->setNumberOfLines(2);
    // The screen width is only a first guess for wrapping; layoutSubviews replaces it with the
    // label's real width.
    questionLabel_->setPreferredMaxLayoutWidth(qlcScreenWidth());
    content->addSubview(questionLabel_);
    // The texts give way to the picture: a line wider than the room beside it
    // wraps or is cut instead of pulling the greeting left over the picture.
    for (const auto& label : {titleLabel_, questionLabel_})
        label->setContentCompressionResistancePriority(UILayoutPriorityDefaultHigh - 1,
                                                       UILayoutConstraintAxis::horizontal);

    strip_.build(*content);
}

void QuestionsListCell::headerTapped() {
    // With no block set, a tap on the picture does nothing.
    if (!headerTapBlock_) return;
    // The block may drop the row; keep it alive until the call returns.
    auto keep = shared_from_this();
    headerTapBlock_(*this);
}

void QuestionsListCell::setQuestion(const std::shared_ptr<QuestionModel>& question) {
    question_ = question;
    // A null question is stored, but the row keeps its previous texts, colours and picture, and no
    // layout is fixed.
    if (!question) return;

    // Questions already read are drawn in the pale colour in both labels.
    const UIColor textColor =
        HomeCacheTool::isReadWithId(question->id) ? palette::paleText() : palette::text();
    titleLabel_->setTextColor(textColor);
    questionLabel_->setTextColor(textColor);

    // Exactly flag 1 shows the tag, so a reused row never keeps the last one's.
    tagIconView_->setHidden(question->flag != 1);

    // The completion holds the picture view weakly. It stops if the view is gone, on an error, or
    // on an empty image; otherwise it replaces the loaded image with a resized copy.
    std::weak_ptr<UIImageView> weakPicture = headerIconImageView_;
    ImageLoader::shared()->load(
        headerIconImageView_, question->photo_url,
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                    CGSize(kQlcPictureWidth, kQlcPictureHeight)),
        [weakPicture](const UIImage& image, const std::optional<Error>& error, const QString&) {
            auto picture = weakPicture.lock();
            if (!picture || error || image.isNull()) return;
            picture->setImage(
                UIImageExtension::reSizeImage(image, CGSize(kQlcPictureWidth, kQlcPictureWidth)));
        });

    titleLabel_->setText(QStringLiteral("Hi,%1").arg(question->title));
    questionLabel_->setText(question->question);

    const auto& roles = question->roles();
    // The question's number is turned into text for the strip's count label.
    strip_.fill(roles, question->number.toString());

    // Only the first question fixes the layout. A later question with or without roles keeps the
    // first one's constraints, which is why rows must be dequeued by IdentifierWithQuestion.
    if (!didSetupConstraints_) buildConstraints(!roles.isEmpty());
    setNeedsLayout();
}

void QuestionsListCell::buildConstraints(bool withRoles) {
    // Set before any constraint is made, so a second question can never rebuild them.
    didSetupConstraints_ = true;
    hasRoleStrip_ = withRoles;
    UIView* content = contentView();

    // The content view is pinned on three sides only; its height comes from the bottom constraint
    // added below or by the strip.
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    splitLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        m.height().equalTo(kQlcBandHeight);
    });
    headerIconImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(content).offset(12);
        m.top().equalTo(splitLineView_->bottomAnchor()).offset(10);
        m.size().equalTo(CGSize(kQlcPictureWidth, kQlcPictureHeight));
    });
    tagIconView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(splitLineView_->bottomAnchor());
        m.leading().equalTo(content);
        m.size().equalTo(CGSize(kQlcTagSide, kQlcTagSide));
    });
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        // The sides are high rather than required. Together with the lowered compression
        // resistance, a long title is cut instead of breaking the layout.
        m.leading().equalTo(headerIconImageView_->trailingAnchor()).offset(12).priorityHigh();
        m.top().equalTo(headerIconImageView_->topAnchor()).offset(-5);
        m.trailing().equalTo(content).offset(-12).priorityHigh();
        m.height().equalTo(30);
    });
    questionLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(titleLabel_->leadingAnchor());
        m.top().equalTo(titleLabel_->bottomAnchor());
        m.trailing().equalTo(content).offset(-5);
    });

    // Without roles, the content ends 10 pt under the picture: 7 band + 10 gap + 70 picture + 10 =
    // 97 pt, matching kHeightWithoutRoles.
    if (!withRoles) {
        strip_.hideFoot();
        // Just under required, as the strip's: see RoleHeadStrip.
        content->makeConstraints([&](ConstraintMaker& m) {
            m.bottom()
                .equalTo(headerIconImageView_->bottomAnchor())
                .offset(10)
                .priority(UILayoutPriorityRequired - 1);
        });
        return;
    }
    // With roles, the strip adds its own constraints against the content view and the picture.
    strip_.makeConstraints(*content, *headerIconImageView_, strip_.commentImageView()->trailingAnchor());
}

void QuestionsListCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Lays the content out first, so the strip and the question label's width below read real
    // frames.
    contentView()->layoutIfNeeded();
    // hasRoleStrip_ stays false until the first question. A row fixed without roles never shows
    // heads, even for a later question that has them.
    if (hasRoleStrip_ && question_) strip_.show(question_->roles().size());
    // Wrapping at the laid-out width lets the two-line question break where the room beside the
    // picture actually ends.
    questionLabel_->setPreferredMaxLayoutWidth(questionLabel_->frame().size.width);
}
