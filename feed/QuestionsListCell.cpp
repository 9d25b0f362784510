/*
 * Builds a question row in code. It has a grey band, the question's picture at the left with an
 * optional tag over its corner, the title and two lines of question text to its right, and
 * optionally a strip of role heads with an answer count under it. create builds every subview
 * once. setQuestion fills them and, on its first call only, makes the constraints for one of two
 * arrangements, with or without the role strip, chosen by whether that question has roles.
 * layoutSubviews then reveals the strip's parts and hides heads beyond the role count, and header
 * taps reach headerTapBlock_ through a weak reference to the row.
 */
#include "feed/QuestionsListCell.h"

#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "feed/RoleIconView.h"
#include "platform/foundation/Strings.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/HomeCacheTool.h"
#include "shell/UserAccountTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/UIImageExtension.h"

namespace {
// Height of the grey band across the top of each row.
constexpr CGFloat kQlcBandHeight = 7;
constexpr CGFloat kQlcPictureWidth = 90;
constexpr CGFloat kQlcPictureHeight = 70;
constexpr CGFloat kQlcTagSide = 40;
// Distance from one role head's leading edge to the next. Heads are 46 wide, so 10 lie between
// them, and head i starts at 56 * i (head 2 at 112).
constexpr CGFloat kQlcHeadStep = 56;
// Characters of a role name kept under its head.
constexpr int kQlcNameLength = 4;

CGFloat qlcScreenWidth() { return UIScreen::mainScreen().bounds().size.width; }
}  // namespace

QString QuestionsListCell::identifierWithHeaderIcon() { return QStringLiteral("CellWithHeaderIcon"); }
QString QuestionsListCell::identifierWithNoHeaderIcon() { return QStringLiteral("CellWithNoHeaderIcon"); }

// A row with no reuse identifier.
std::shared_ptr<QuestionsListCell> QuestionsListCell::create() {
    return create(UITableViewCellStyle::defaultStyle, QString());
}

std::shared_ptr<QuestionsListCell> QuestionsListCell::create(UITableViewCellStyle style,
                                                             const QString& reuseIdentifier) {
    // The constructor is protected, so make_shared cannot reach it. The subviews are built only
    // after the shared_ptr owns the row, because buildSubviews calls shared_from_this for the tap
    // target.
    auto cell = std::shared_ptr<QuestionsListCell>(new QuestionsListCell(style, reuseIdentifier));
    cell->buildSubviews();
    return cell;
}

QuestionsListCell::QuestionsListCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

QuestionsListCell::~QuestionsListCell() = default;

QString QuestionsListCell::IdentifierWithQuestion(const QuestionModel& question) {
    // A question with no roles uses the row without the strip; any role at all picks the row with
    // it.
    return question.roles().isEmpty() ? identifierWithNoHeaderIcon() : identifierWithHeaderIcon();
}

std::shared_ptr<QuestionsListCell> QuestionsListCell::cellWithTableView(UITableView& table,
                                                                        const QString& identifier) {
    // A row of that identifier is reused when the table has one, else a new one is built under it.
    // Either way selection highlighting is off and touches stay on for the picture's tap.
    auto cell = table.dequeueReusableCellAs<QuestionsListCell>(identifier);
    if (!cell) cell = create(UITableViewCellStyle::defaultStyle, identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setUserInteractionEnabled(true);
    return cell;
}

RoleIconView* QuestionsListCell::roleHead(int index) const {
    // An index outside 0 to kRoleHeadCount - 1 yields null instead of reading past the array.
    return index >= 0 && index < kRoleHeadCount ? heads_[size_t(index)].get() : nullptr;
}

void QuestionsListCell::buildSubviews() {
    const auto content = sharedContentView();

    splitLineView_ = UIView::create();
    splitLineView_->setBackgroundColor(palette::grey237());
    content->addSubview(splitLineView_);

    // The picture doubles as a button. Its tap reaches headerTapped through a weak reference, so
    // the recognizer does not keep the row alive.
    headerIconImageView_ = UIImageView::create();
    headerIconImageView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    std::weak_ptr<QuestionsListCell> weak = std::static_pointer_cast<QuestionsListCell>(shared_from_this());
    tap->addTarget(weak, [weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->headerTapped();
    });
    headerIconImageView_->addGestureRecognizer(tap);
    content->addSubview(headerIconImageView_);

    // The tag starts hidden; setQuestion decides per question whether it shows.
    tagIconView_ = UIImageView::create();
    tagIconView_->setImage(PictureOrPlaceholder::named(QStringLiteral("flag_jinghua_1"),
                                                       CGSize(kQlcTagSide, kQlcTagSide)));
    tagIconView_->setHidden(true);
    content->addSubview(tagIconView_);

    titleLabel_ = UILabel::create();
    titleLabel_->setFont(UIFont::systemFontOfSize(18));
    content->addSubview(titleLabel_);

    questionLabel_ = UILabel::create();
    questionLabel_->setFont(UIFont::systemFontOfSize(16));
    questionLabel_->setNumberOfLines(2);
    // Until a layout pass supplies the label's real width, its wrapping is bounded by the screen
    // width.
    questionLabel_->setPreferredMaxLayoutWidth(qlcScreenWidth());
    content->addSubview(questionLabel_);

    lineView_ = UIView::create();
    lineView_->setBackgroundColor(palette::grey195());
    content->addSubview(lineView_);

    // The strip container and every head start hidden; layoutSubviews reveals them once the
    // strip's constraints exist and a question is set.
    headerContentView_ = UIView::create();
    headerContentView_->setHidden(true);
    content->addSubview(headerContentView_);
    for (auto& head : heads_) {
        head = RoleIconView::create();
        head->setHidden(true);
        headerContentView_->addSubview(head);
    }

    // The answer icon and count start visible; buildConstraints hides them for rows without the
    // strip.
    commentImageView_ = UIImageView::create();
    commentImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("answerIcon"), CGSize(20, 20)));
    content->addSubview(commentImageView_);

    commentLabel_ = UILabel::create();
    commentLabel_->setFont(UIFont::systemFontOfSize(12));
    commentLabel_->setTextColor(UIColor::lightGrayColor());
    content->addSubview(commentLabel_);
}

void QuestionsListCell::headerTapped() {
    // With no block set, a tap does nothing.
    if (!headerTapBlock_) return;
    // The block may drop the row; keep it alive until the call returns.
    auto keep = shared_from_this();
    headerTapBlock_(*this);
}

void QuestionsListCell::setQuestion(const std::shared_ptr<QuestionModel>& question) {
    // Stored even when null. A null question then only clears question_, leaving the previous
    // contents on screen and keeping layoutSubviews away from the strip.
    question_ = question;
    if (!question) return;

    // Questions recorded as read draw title and text in the lighter grey155, and unread ones in
    // grey51.
    const UIColor textColor =
        HomeCacheTool::isReadWithId(question->id) ? palette::grey155() : palette::grey51();
    titleLabel_->setTextColor(textColor);
    questionLabel_->setTextColor(textColor);

    // Exactly flag 1 shows the tag, so a reused row never keeps the last one's.
    tagIconView_->setHidden(question->flag != 1);

    // The loader callback holds the picture weakly, so a row freed before the image arrives is
    // left alone. A failed or null image leaves the picture as the loader left it; a fetched one
    // is set again as a resized copy.
    std::weak_ptr<UIImageView> weakPicture = headerIconImageView_;
    ImageLoader::shared()->load(
        headerIconImageView_, question->photo_url,
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                    CGSize(kQlcPictureWidth, kQlcPictureHeight)),
        [weakPicture](const UIImage& image, const std::optional<Error>& error, const QString&) {
            auto picture = weakPicture.lock();
            if (!picture || error || image.isNull()) return;
            picture->setImage(UIImageExtension::reSizeImage(image, CGSize(kQlcPictureWidth, kQlcPictureWidth)));
        });

    // The title is shown as "Hi," followed directly by the question's title.
    titleLabel_->setText(QStringLiteral("Hi,%1").arg(question->title));
    questionLabel_->setText(question->question);

    const auto& roles = question->roles();
    // Only the first kRoleHeadCount roles, and no more than there are, fill heads. Heads past the
    // role count keep their earlier text and are hidden in layoutSubviews.
    for (int i = 0; i < kRoleHeadCount && i < roles.size(); ++i) {
        const auto& role = roles[i];
        RoleIconView& head = *heads_[size_t(i)];
        ImageLoader::shared()->load(head.sharedIconImageView(), role->photoUrl(), UserAccountTool::getHeadImage());
        // Cut by characters that stay whole: an emoji is never split in two.
        head.textLabel()->setText(Strings::prefix(role->rolename(), kQlcNameLength));
    }

    // The count text is the question's number field as text.
    commentLabel_->setText(question->number.toString());

    // Constraints are built once, from the first non-null question. Whether it had roles fixes the
    // row's arrangement for good, so a row fits only questions that match that first one in having
    // roles or not, the split IdentifierWithQuestion makes.
    if (!didSetupConstraints_) buildConstraints(!roles.isEmpty());
    setNeedsLayout();
}

void QuestionsListCell::buildConstraints(bool withRoles) {
    // Marked first, so this runs once per row.
    didSetupConstraints_ = true;
    hasRoleStrip_ = withRoles;
    UIView* content = contentView();
    const CGFloat screenWidth = qlcScreenWidth();

    // The content view is pinned to the row's top and sides only. Its bottom is set at the end by
    // whichever arrangement applies, and that bottom gives the row its height.
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    splitLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        m.height().equalTo(kQlcBandHeight);
    });
    // Picture 12 in from the left, 10 under the 7-high band, 90 x 70.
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
        // The title starts 12 right of the picture and ends 12 from the right edge, both at high
        // priority. It sits 5 above the picture's top and is 30 high.
        m.leading().equalTo(headerIconImageView_->trailingAnchor()).offset(12).priorityHigh();
        m.top().equalTo(headerIconImageView_->topAnchor()).offset(-5);
        m.trailing().equalTo(content).offset(-12).priorityHigh();
        m.height().equalTo(30);
    });
    // The question text hangs under the title, ends 5 from the right, and takes its height from
    // its two lines.
    questionLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(titleLabel_->leadingAnchor());
        m.top().equalTo(titleLabel_->bottomAnchor());
        m.trailing().equalTo(content).offset(-5);
    });

    // Without roles, the strip's line, icon and count are hidden and the row ends 10 under the
    // picture: 7 + 10 + 70 + 10 = 97 high.
    if (!withRoles) {
        commentLabel_->setHidden(true);
        commentImageView_->setHidden(true);
        lineView_->setHidden(true);
        content->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(headerIconImageView_->bottomAnchor()).offset(10); });
        return;
    }

    lineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(headerIconImageView_->bottomAnchor()).offset(10);
        m.leading().equalTo(headerIconImageView_->leadingAnchor());
        m.height().equalTo(0.3);
        // The line runs from the picture's left edge (12 in) to 12 short of the right edge.
        m.width().equalTo(screenWidth - 24);
    });
    // The strip holds the heads in 50 of height, 10 under the line, and ends 10 short of the
    // answer icon's trailing edge.
    headerContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(lineView_->bottomAnchor()).offset(10);
        m.leading().equalTo(lineView_->leadingAnchor());
        m.height().equalTo(50);
        m.trailing().equalTo(commentImageView_->trailingAnchor()).offset(-10);
    });
    for (int i = 0; i < kRoleHeadCount; ++i) {
        heads_[size_t(i)]->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(headerContentView_.get());
            m.leading().equalTo(headerContentView_.get()).offset(kQlcHeadStep * i);
            m.size().equalTo(CGSize(46, 50));
        });
    }
    // The count sits 12 from the right with its top at the strip's middle. The 20 x 20 icon sits 8
    // to its left, on the same centre line.
    commentLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(content).offset(-12);
        m.top().equalTo(headerContentView_->centerYAnchor());
        m.height().equalTo(15);
    });
    commentImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(commentLabel_->leadingAnchor()).offset(-8);
        m.centerY().equalTo(commentLabel_.get());
        m.size().equalTo(CGSize(20, 20));
    });
    // With the strip the row is 7 + 10 + 70 + 10 + 0.3 + 10 + 50 + 10 = 167.3 high.
    content->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(headerContentView_->bottomAnchor()).offset(10); });
}

void QuestionsListCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Constraints are resolved first, so the frame read at the end is this pass's.
    contentView()->layoutIfNeeded();
    // Only rows built with the strip reveal it. For example, two roles show heads 0 and 1 and hide
    // the rest.
    if (hasRoleStrip_ && question_) {
        const qsizetype count = question_->roles().size();
        headerContentView_->setHidden(false);
        for (int i = 0; i < kRoleHeadCount; ++i) heads_[size_t(i)]->setHidden(i >= count);
        commentLabel_->setHidden(false);
        commentImageView_->setHidden(false);
    }
    // The question text now wraps at its laid-out width, in place of the screen-width bound set at
    // build time.
    questionLabel_->setPreferredMaxLayoutWidth(questionLabel_->frame().size.width);
}

// Lets code that holds only the base row type get a row of this class from a table.
std::shared_ptr<UITableViewCell> QuestionsListCell::cellForTableView(UITableView& table,
                                                                     const QString& identifier) const {
    return QuestionsListCell::cellWithTableView(table, identifier);
}
