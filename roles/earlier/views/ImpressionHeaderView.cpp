/*
 * Builds the impressions section header. layoutUI makes the title, the add button, an
 * ImpressionTagView and a grey band, and makes this header the tag area's delegate.
 * setImpressionDataList turns impression records into chips for that area. The tag area reports
 * expansion and taps back here, and they are passed on through expandBlock and the weak delegate.
 * The header's height follows the tag area's own height, both in the constraints and in
 * preferredHeight, so any change in the rows shown needs constraints and layout to run again.
 */
#include "roles/earlier/views/ImpressionHeaderView.h"

#include "api/records/ImpressionModel.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "roles/ImpressionColors.h"
#include "roles/earlier/ImpressionTag.h"
#include "roles/earlier/views/ImpressionHeaderViewDelegate.h"
#include "roles/earlier/views/ImpressionTagView.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
// Used as the gap between chips and rows, and as each chip's padding on either side of its text
// and count.
constexpr CGFloat kImpressionChipInsets = 5;
constexpr CGFloat kImpressionAreaMargin = 5;
}  // namespace

ImpressionHeaderView::ImpressionHeaderView(const QString& reuseIdentifier)
    : UITableViewHeaderFooterView(reuseIdentifier) {}
ImpressionHeaderView::~ImpressionHeaderView() = default;

std::shared_ptr<ImpressionHeaderView> ImpressionHeaderView::initWithReuseIdentifier(
    const QString& reuseIdentifier) {
    // Held by a shared_ptr before layoutUI runs, because layoutUI calls shared_from_this to
    // register this header as button target and tag delegate.
    std::shared_ptr<ImpressionHeaderView> header(new ImpressionHeaderView(reuseIdentifier));
    header->layoutUI();
    return header;
}

// A dequeued view is used only if it really is an ImpressionHeaderView; anything else, or nothing,
// gives a new header.
std::shared_ptr<ImpressionHeaderView> ImpressionHeaderView::headerViewWithTableView(UITableView& table) {
    if (auto header = std::dynamic_pointer_cast<ImpressionHeaderView>(
            table.dequeueReusableHeaderFooterView(reuseIdentifierText())))
        return header;
    return initWithReuseIdentifier(reuseIdentifierText());
}

void ImpressionHeaderView::layoutUI() {
    UIView* content = contentView();
    content->setBackgroundColor(palette::background());

    descTitleLabel_ = UILabel::create();
    textstyle::softBody().apply(*descTitleLabel_);
    descTitleLabel_->setText(titleText());
    content->addSubview(descTitleLabel_);

    impressionButton_ = UIButton::create();
    impressionButton_->titleLabel()->setFont(textfont::body());
    impressionButton_->setTitleColor(impression_colors::linkBlue(), UIControlState::normal);
    impressionButton_->setTitle(impressionButtonText(), UIControlState::normal);
    auto self = std::static_pointer_cast<ImpressionHeaderView>(shared_from_this());
    impressionButton_->addTarget(self, &ImpressionHeaderView::impressionButtonClick,
                                 UIControlEvents(UIControlEvent::touchUpInside));
    content->addSubview(impressionButton_);

    // createButtonWithDataSource wraps chips against the tag area's width at that moment, so this
    // screen-wide frame is the wrap width until layout changes it.
    tagView_ = ImpressionTagView::create(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 50));
    tagView_->delegate = std::static_pointer_cast<ImpressionTagViewDelegate>(self);
    tagView_->padding = UIEdgeInsets(kImpressionAreaMargin, kImpressionAreaMargin, kImpressionAreaMargin,
                                     kImpressionAreaMargin);
    tagView_->insets = kImpressionChipInsets;
    content->addSubview(tagView_);

    sepView_ = UIView::create();
    sepView_->setBackgroundColor(palette::groupHeader());
    sepView_->layer()->setBorderColor(palette::cardBorder());
    sepView_->layer()->setBorderWidth(0.26);
    content->addSubview(sepView_);

    setNeedsUpdateConstraints();
}

void ImpressionHeaderView::updateConstraints() {
    UIView* content = contentView();
    // Constraints are made once; on reuse only the tag area's height is updated below.
    if (!didSetupConstraints_) {
        didSetupConstraints_ = true;
        // The content is not pinned at the bottom; its height is the title, the tag area and the
        // band stacked down to its bottom.
        content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
        descTitleLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content);
            m.leading().equalTo(content).offset(5);
            m.width().equalTo(160);
            m.height().equalTo(kTitleHeight);
        });
        impressionButton_->makeConstraints([&](ConstraintMaker& m) {
            m.top().trailing().equalTo(content);
            m.width().equalTo(80);
            m.height().equalTo(kTitleHeight);
        });
        sepView_->makeConstraints([&](ConstraintMaker& m) {
            m.height().equalTo(kSepHeight);
            m.leading().trailing().bottom().equalTo(content);
        });
        tagView_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(descTitleLabel_->bottomAnchor());
            m.leading().trailing().equalTo(content);
            m.bottom().equalTo(sepView_->topAnchor());
        });
    }
    // Whatever `expand` says: the tag area knows what it shows.
    tagView_->updateConstraintsWith(
        [&](ConstraintMaker& m) { m.height().equalTo(tagView_->heightForView()); });
    UITableViewHeaderFooterView::updateConstraints();
}

CGFloat ImpressionHeaderView::preferredHeight() const {
    // Example: a collapsed tag area with 40 pt of content and the more button showing gives 20 +
    // (40 + 30) + 10 = 100.
    return kTitleHeight + tagView_->heightForView() + kSepHeight;
}

void ImpressionHeaderView::setImpressionDataList(const QList<std::shared_ptr<ImpressionModel>>& list) {
    // Positions reported by taps index this list, so it holds no gaps.
    impressionDataList_.clear();
    for (const auto& impression : list)
        if (impression) impressionDataList_.append(impression);
    const QStringList supportedIds = HomeCacheTool::supportedImpresses();
    QList<std::shared_ptr<ImpressionTag>> tags;
    for (const auto& impression : impressionDataList_) {
        auto tag = std::make_shared<ImpressionTag>();
        tag->object = impression;
        tag->padding = UIEdgeInsets(10, 10, 10, 10);
        tag->insets = kImpressionChipInsets;
        tag->text = impression->name;
        tag->number = impression->supportCount;
        tag->textColor = palette::background();
        tag->numberColor = palette::background();
        tag->font = textfont::footnote();
        // Only ever set here, never cleared.
        if (supportedIds.contains(impression->id)) impression->supported = true;
        // The colours read the supported flag after the line above may have set it, so a supported
        // impression is coloured as such on first display.
        const auto colours =
            impression_colors::forImpression(impression->supportCount, impression->supported);
        tag->textBackgroundColor = colours.text;
        tag->numberBackgroundColor = colours.number;
        tags.append(tag);
    }
    // Replacing the data source re-places every chip and may change the tag area's height; hence
    // the constraint and layout requests below.
    tagView_->setDataSource(tags);
    // An empty list leaves the title text unchanged, so a reused header keeps whatever count it
    // showed before.
    if (!impressionDataList_.isEmpty())
        descTitleLabel_->setText(QStringLiteral("印象(%1)").arg(impressionDataList_.size()));
    setNeedsUpdateConstraints();
    setNeedsLayout();
}

// Called after the tag area toggled and reloaded. Re-running updateConstraints picks up its new
// height, and expandBlock passes the new state on.
void ImpressionHeaderView::impressionTagViewExpand(bool expand) {
    expand_ = expand;
    setNeedsUpdateConstraints();
    setNeedsLayout();
    if (expandBlock) expandBlock(expand);
}

void ImpressionHeaderView::impressionTagView(ImpressionTagView&, qint64 selectIndex) {
    if (auto target = delegate.lock()) target->impressionHeaderView(*this, selectIndex);
}

void ImpressionHeaderView::impressionButtonClick() {
    if (addImpressionBlock) addImpressionBlock();
}
