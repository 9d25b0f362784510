/*
 * Draws one feed record in a table row. From top to bottom it has a grey band, a poster line when
 * the record's focus is set, and a picture beside the title and question text. When the record has
 * roles it adds a divider, a strip of role heads, and a count with an icon. All subviews are built
 * once in create; setDynamicModel fills them and forces constraints, which are built only once and
 * fixed by the first record's focus and roles. IdentifierWithDynamicModel keys reuse on those same
 * two flags, and heightFor returns the matching height.
 */
#include "feed/LoginDynamicCell.h"

#include "api/records/DynamicModel.h"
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
#include "shell/HomeCacheTool.h"
#include "shell/UserAccountTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/helpers/AttributedStringExtension.h"

namespace {
// Sizes shared by heightFor and buildConstraints; changing one here changes both, keeping the
// reported height and the constraints in step.
constexpr CGFloat kLdcBand = 7;
constexpr CGFloat kLdcLine = 15;
constexpr CGFloat kLdcPictureWidth = 90;
constexpr CGFloat kLdcPictureHeight = 70;
constexpr CGFloat kLdcStrip = 50;
constexpr CGFloat kLdcHeadStep = 56;
// Role names under each head are cut to this many characters.
constexpr int kLdcNameLength = 4;
}  // namespace

LoginDynamicCell::LoginDynamicCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
LoginDynamicCell::~LoginDynamicCell() = default;

std::shared_ptr<LoginDynamicCell> LoginDynamicCell::create(const QString& reuseIdentifier) {
    auto cell = std::shared_ptr<LoginDynamicCell>(new LoginDynamicCell(reuseIdentifier));
    cell->buildSubviews();
    return cell;
}

QString LoginDynamicCell::IdentifierWithDynamicModel(const DynamicModel& model) {
    const bool roles = !model.roles().isEmpty();
    // Four identifiers, one per focus/roles combination. Constraints are fixed once per cell, so a
    // cell reused under one identifier always gets a record with the layout it was built for.
    if (model.focus) return roles ? QStringLiteral("CellWithFocusHeaderIcon") : QStringLiteral("CellWithFocusNoHeaderIcon");
    return roles ? QStringLiteral("CellWithNoFocusHeaderIcon") : QStringLiteral("CellWithNoFocusNoHeaderIcon");
}

// Selection style and interaction are set on every call, for fresh and reused cells alike.
std::shared_ptr<LoginDynamicCell> LoginDynamicCell::cellWithTableView(UITableView& table, const QString& identifier) {
    auto cell = table.dequeueReusableCellAs<LoginDynamicCell>(identifier);
    if (!cell) cell = create(identifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setUserInteractionEnabled(true);
    return cell;
}

// Adds up the vertical parts of buildConstraints. The base is 7+10+70+10 = 97. Focus adds 15+10,
// giving 122; roles add 0.3+10+50+10 = 70.3, so a record with both gives 192.3.
CGFloat LoginDynamicCell::heightFor(bool focus, bool withRoles) {
    CGFloat height = kLdcBand + 10 + kLdcPictureHeight + 10;
    if (focus) height += kLdcLine + 10;
    if (withRoles) height += 0.3 + 10 + kLdcStrip + 10;
    return height;
}

// Returns null outside 0 to kRoleHeadCount-1 instead of indexing heads_ out of range.
RoleIconView* LoginDynamicCell::roleHead(int index) const {
    return index >= 0 && index < kRoleHeadCount ? heads_[size_t(index)].get() : nullptr;
}

// The role strip and every head start hidden; only layoutSubviews reveals them, and only for cells
// built with roles.
void LoginDynamicCell::buildSubviews() {
    const auto content = sharedContentView();

    splitLineView_ = UIView::create();
    splitLineView_->setBackgroundColor(palette::grey237());
    content->addSubview(splitLineView_);

    dynamicLabel_ = UILabel::create();
    content->addSubview(dynamicLabel_);

    headerIconImageView_ = UIImageView::create();
    content->addSubview(headerIconImageView_);

    titleLabel_ = UILabel::create();
    titleLabel_->setFont(UIFont::systemFontOfSize(18));
    titleLabel_->setTextColor(palette::grey51());
    content->addSubview(titleLabel_);

    questionLabel_ = UILabel::create();
    questionLabel_->setFont(UIFont::systemFontOfSize(16));
    questionLabel_->setTextColor(palette::grey155());
    questionLabel_->setNumberOfLines(2);
    content->addSubview(questionLabel_);

    lineView_ = UIView::create();
    lineView_->setBackgroundColor(UIColor::colorWithWhite(195 / 255.0));
    content->addSubview(lineView_);

    headerContentView_ = UIView::create();
    headerContentView_->setHidden(true);
    content->addSubview(headerContentView_);
    for (auto& head : heads_) {
        head = RoleIconView::create();
        head->setHidden(true);
        headerContentView_->addSubview(head);
    }

    commentImageView_ = UIImageView::create();
    commentImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("answerIcon"), CGSize(20, 20)));
    content->addSubview(commentImageView_);

    commentLabel_ = UILabel::create();
    commentLabel_->setFont(UIFont::systemFontOfSize(12));
    commentLabel_->setTextColor(UIColor::lightGrayColor());
    content->addSubview(commentLabel_);
}

void LoginDynamicCell::setDynamicModel(const std::shared_ptr<DynamicModel>& model) {
    dynamicModel_ = model;
    if (!model) return;

    // The title color follows HomeCacheTool's read state for this id and is set on every fill, so
    // a reused cell does not keep the last record's color.
    titleLabel_->setTextColor(HomeCacheTool::isReadWithId(model->id) ? palette::grey155() : palette::grey51());

    if (!model->userName.isEmpty()) {
        const QString name = model->userName;
        const QString text = name + postedText();
        const UIFont font = UIFont::systemFontOfSize(13);
        // The text is split at the end of the name. A 3-character name gives range (0,3) for the
        // name and (3, length of postedText) for the suffix, each with its own color and the same
        // 13-point font.
        dynamicLabel_->setAttributedText(AttributedStringExtension::AttStringTransform(
            text, {NSRange(0, name.size()), NSRange(name.size(), postedText().size())},
            {UIColor::colorWithRed(0, 153 / 255.0, 1), palette::grey153()}, {font, font},
            {NSRange(0, name.size()), NSRange(name.size(), postedText().size())}));
    } else {
        // A reused row must not keep the last record's poster.
        dynamicLabel_->setText(QString());
    }
    // Shown only for focus records; buildConstraints positions it only in that case.
    dynamicLabel_->setHidden(!model->focus);

    ImageLoader::shared()->load(headerIconImageView_, model->photo_url,
                                PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                            CGSize(kLdcPictureWidth, kLdcPictureHeight)));
    titleLabel_->setText(model->title);
    questionLabel_->setText(model->question);

    const auto& roles = model->roles();
    // Fills at most kRoleHeadCount heads. Heads past the role count keep old text and images, but
    // layoutSubviews hides them.
    for (int i = 0; i < kRoleHeadCount && i < roles.size(); ++i) {
        const auto& role = roles[i];
        RoleIconView& head = *heads_[size_t(i)];
        ImageLoader::shared()->load(head.sharedIconImageView(), role->photourl(), UserAccountTool::getHeadImage());
        head.textLabel()->setText(Strings::prefix(role->rolename(), kLdcNameLength));
    }
    commentLabel_->setText(model->number.toString());

    // Forces constraints now, so the first record builds them before layout; later records leave
    // them as they are.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
    setNeedsLayout();
}

void LoginDynamicCell::updateConstraints() {
    // Built once per cell, from the record present at that time; didSetupConstraints_ stops later
    // records from adding duplicates. With no record, nothing is built yet.
    if (!didSetupConstraints_ && dynamicModel_)
        buildConstraints(dynamicModel_->focus, !dynamicModel_->roles().isEmpty());
    UITableViewCell::updateConstraints();
}

void LoginDynamicCell::buildConstraints(bool focus, bool withRoles) {
    didSetupConstraints_ = true;
    hasRoleStrip_ = withRoles;
    UIView* content = contentView();

    // The bottom edge is left open here; each branch below ties it to its last view.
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
    // The picture hangs under the poster label for focus records, and directly under the band
    // otherwise.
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
        m.height().equalTo(30);
    });
    questionLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(titleLabel_->leadingAnchor());
        m.top().equalTo(titleLabel_->bottomAnchor()).offset(1);
        m.trailing().equalTo(content).offset(-12);
    });

    // Without roles, the role views are hidden and the content ends 10 points below the picture,
    // matching heightFor's base height.
    if (!withRoles) {
        commentImageView_->setHidden(true);
        commentLabel_->setHidden(true);
        lineView_->setHidden(true);
        content->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(headerIconImageView_->bottomAnchor()).offset(10); });
        return;
    }

    lineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(headerIconImageView_->bottomAnchor()).offset(10);
        m.leading().equalTo(headerIconImageView_->leadingAnchor());
        m.height().equalTo(0.3);
        // The width is the screen width minus 24, matching the 12-point insets on both sides
        // rather than the cell's own width.
        m.width().equalTo(UIScreen::mainScreen().bounds().width() - 24);
    });
    headerContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(lineView_->bottomAnchor()).offset(10);
        m.leading().equalTo(lineView_->leadingAnchor());
        m.height().equalTo(kLdcStrip);
        m.trailing().equalTo(commentImageView_->leadingAnchor()).offset(-10);
    });
    for (int i = 0; i < kRoleHeadCount; ++i) {
        heads_[size_t(i)]->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(headerContentView_.get());
            // Heads step 56 points: head 2 starts at 112 with width 46, leaving a 10-point gap
            // between heads.
            m.leading().equalTo(headerContentView_.get()).offset(kLdcHeadStep * i);
            m.size().equalTo(CGSize(46, 50));
        });
    }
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
    content->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(headerContentView_->bottomAnchor()).offset(10); });
}

void LoginDynamicCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    contentView()->layoutIfNeeded();
    // Reveals the strip only for cells built with roles. A head shows only while its index is
    // below the role count; with 2 roles, heads 0 and 1 show.
    if (hasRoleStrip_ && dynamicModel_) {
        const qsizetype count = dynamicModel_->roles().size();
        headerContentView_->setHidden(false);
        for (int i = 0; i < kRoleHeadCount; ++i) heads_[size_t(i)]->setHidden(i >= count);
        commentLabel_->setHidden(false);
        commentImageView_->setHidden(false);
    }
    // Wraps the question at the width the label actually got in this layout pass.
    questionLabel_->setPreferredMaxLayoutWidth(questionLabel_->frame().size.width);
}
