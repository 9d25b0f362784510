/*
 * Shows one feed record as a table row: a divider band, an optional "posted" line, a picture
 * beside the title and a two-line question, and an optional strip of role heads. create builds the
 * subviews once; setDynamicModel fills them and then forces updateConstraints, which builds the
 * constraint chain only once, from the first record's focus flag and whether it has roles.
 * layoutSubviews runs after the frames are settled and shows the strip's heads. heightFor has to
 * add up the same gaps and heights as buildConstraints, and IdentifierWithDynamicModel keeps rows
 * of different layouts out of each other's reuse queues.
 */
#include "feed/earlier/cells/LoginDynamicCell.h"

#include "api/records/DynamicModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {
// Height of the divider band at the top of every layout.
constexpr CGFloat kLdcBand = 7;
// Height of the "posted" line, which only focus layouts have.
constexpr CGFloat kLdcLine = 15;
// The picture is 90 by 70; its placeholder is requested at the same size.
constexpr CGFloat kLdcPictureWidth = 90;
constexpr CGFloat kLdcPictureHeight = 70;
}  // namespace

LoginDynamicCell::LoginDynamicCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
LoginDynamicCell::~LoginDynamicCell() = default;

// The constructor is protected, so this is the way rows are made. It fills the row with subviews
// right after constructing it.
std::shared_ptr<LoginDynamicCell> LoginDynamicCell::create(const QString& reuseIdentifier) {
    auto cell = std::shared_ptr<LoginDynamicCell>(new LoginDynamicCell(reuseIdentifier));
    cell->buildSubviews();
    return cell;
}

// The four names stand for the four layouts, because constraints are built only once per row. For
// example, a record with focus set and a non-empty roles() list gets "CellWithFocusHeaderIcon",
// and one with neither gets "CellWithNoFocusNoHeaderIcon".
QString LoginDynamicCell::IdentifierWithDynamicModel(const DynamicModel& model) {
    const bool roles = !model.roles().isEmpty();
    if (model.focus)
        return roles ? QStringLiteral("CellWithFocusHeaderIcon")
                     : QStringLiteral("CellWithFocusNoHeaderIcon");
    return roles ? QStringLiteral("CellWithNoFocusHeaderIcon")
                 : QStringLiteral("CellWithNoFocusNoHeaderIcon");
}

std::shared_ptr<LoginDynamicCell> LoginDynamicCell::cellWithTableView(UITableView& table,
                                                                      const QString& identifier) {
    // A new row is made with the same identifier it was asked under, so it is later dequeued only
    // for records with the same layout.
    return nib_row::dequeueOrMake<LoginDynamicCell>(table, identifier, [&] { return create(identifier); });
}

CGFloat LoginDynamicCell::heightFor(bool focus, bool withRoles) {
    CGFloat height = kLdcBand + 10 + kLdcPictureHeight + 10;
    if (focus) height += kLdcLine + 10;
    if (withRoles) height += 0.3 + 10 + RoleHeadStrip::kHeight + 10;
    return height;
}

void LoginDynamicCell::buildSubviews() {
    const auto content = sharedContentView();

    splitLineView_ = UIView::create();
    splitLineView_->setBackgroundColor(palette::rowDivider());
    content->addSubview(splitLineView_);

    dynamicLabel_ = UILabel::create();
    content->addSubview(dynamicLabel_);

    headerIconImageView_ = UIImageView::create();
    content->addSubview(headerIconImageView_);

    titleLabel_ = UILabel::create();
    // The title's colour is set again for each record in setDynamicModel, depending on whether the
    // record was read.
    textstyle::inkTitle().apply(*titleLabel_);
    content->addSubview(titleLabel_);

    questionLabel_ = UILabel::create();
    questionLabel_->setFont(textfont::subhead());
    questionLabel_->setTextColor(palette::paleText());
    // The question is capped at two lines; layoutSubviews sets the width it wraps at.
    questionLabel_->setNumberOfLines(2);
    content->addSubview(questionLabel_);

    // The strip adds its own views to the content view; it is laid out only by layouts that have
    // roles.
    strip_.build(*content);
}

void LoginDynamicCell::setDynamicModel(const std::shared_ptr<DynamicModel>& model) {
    dynamicModel_ = model;
    // A null record is still stored, but the views keep whatever the previous record put in them.
    if (!model) return;

    // Records that HomeCacheTool reports as read get the pale title colour.
    titleLabel_->setTextColor(HomeCacheTool::isReadWithId(model->id) ? palette::paleText() : palette::text());

    if (!model->userName.isEmpty()) {
        const QString name = model->userName;
        const QString text = name + postedText();
        const UIFont font = textfont::footnote();
        // For a name "Ann", the first range is (0,3) in option blue and the second starts at 3 and
        // runs for postedText().size() in muted text. The same ranges are passed for the colours
        // and for the footnote font.
        dynamicLabel_->setAttributedText(AttributedStringExtension::AttStringTransform(
            text, {NSRange(0, name.size()), NSRange(name.size(), postedText().size())},
            {palette::optionBlue(), palette::mutedText()}, {font, font},
            {NSRange(0, name.size()), NSRange(name.size(), postedText().size())}));
    } else {
        // A reused row must not keep the last record's poster.
        dynamicLabel_->setText(QString());
    }
    // Layouts without focus give this label no constraints, so it is also hidden there.
    dynamicLabel_->setHidden(!model->focus);

    ImageLoader::shared()->load(headerIconImageView_, model->photo_url,
                                PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kLdcPictureWidth, kLdcPictureHeight)));
    titleLabel_->setText(model->title);
    questionLabel_->setText(model->question);

    // The strip gets the roles and the record's number as text.
    strip_.fill(model->roles(), model->number.toString());

    // Asking for constraints here means the first record builds the layout before the first layout
    // pass. Later records only run the base update.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
    setNeedsLayout();
}

void LoginDynamicCell::updateConstraints() {
    // Constraints are built once, and only once a record is present. Every later record on this
    // row therefore shares the first one's focus and roles layout.
    if (!didSetupConstraints_ && dynamicModel_)
        buildConstraints(dynamicModel_->focus, !dynamicModel_->roles().isEmpty());
    UITableViewCell::updateConstraints();
}

void LoginDynamicCell::buildConstraints(bool focus, bool withRoles) {
    // Set first so that no later updateConstraints can add a second set of constraints.
    didSetupConstraints_ = true;
    // Kept so that layoutSubviews knows whether the strip has constraints to show its heads
    // against.
    hasRoleStrip_ = withRoles;
    UIView* content = contentView();

    // The content view gets no bottom here. Its bottom is pinned further down, to the picture or
    // to the strip, so its height follows from the subviews.
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    splitLineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        m.height().equalTo(kLdcBand);
    });
    if (focus) {
        dynamicLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(splitLineView_->bottomAnchor()).offset(10);
            m.leading().equalTo(content).offset(12);
            m.trailing().equalTo(content).offset(-12);
            m.height().equalTo(kLdcLine);
        });
    }
    // With focus, the picture hangs 10 below the "posted" line; without it, 10 below the band.
    UIView* above = focus ? static_cast<UIView*>(dynamicLabel_.get()) : splitLineView_.get();
    headerIconImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(above->bottomAnchor()).offset(10);
        m.leading().equalTo(content).offset(12);
        m.size().equalTo(CGSize(kLdcPictureWidth, kLdcPictureHeight));
    });
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(headerIconImageView_->trailingAnchor()).offset(12);
        m.top().equalTo(headerIconImageView_->topAnchor());
        m.trailing().equalTo(content).offset(-12);
        // Fixed title height; the question starts 1 below it.
        m.height().equalTo(30);
    });
    questionLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(titleLabel_->leadingAnchor());
        m.top().equalTo(titleLabel_->bottomAnchor()).offset(1);
        m.trailing().equalTo(content).offset(-12);
    });

    // Without roles, the strip's foot is hidden, and the content ends 10 below the picture,
    // matching the 97 or 122 from heightFor.
    if (!withRoles) {
        strip_.hideFoot();
        content->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(headerIconImageView_->bottomAnchor()).offset(10); });
        return;
    }
    // With roles, the strip is chained below the picture and gives the content view its bottom.
    strip_.makeConstraints(*content, *headerIconImageView_, strip_.commentImageView()->leadingAnchor());
}

void LoginDynamicCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Laying out the content view first gives the strip and the question their final frames before
    // they are read.
    contentView()->layoutIfNeeded();
    // The heads are shown by the record's role count, and only in layouts built with a strip.
    if (hasRoleStrip_ && dynamicModel_) strip_.show(dynamicModel_->roles().size());
    // The question wraps at its laid-out width, so its two lines fit the space it actually has.
    questionLabel_->setPreferredMaxLayoutWidth(questionLabel_->frame().size.width);
}
