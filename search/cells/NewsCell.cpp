/*
 * Builds a news row entirely in code: a two-line title, two pictures of equal width side by side,
 * a tip label with the count beside it, and a thin divider at the bottom. The cell keeps only weak
 * references to these subviews, so every later step checks that a view still exists before using
 * it. awakeFromNib sets the fonts, colours and picture borders. setNewsModel fills the title,
 * pictures and count, then calls updateAttrbute last so the title colour follows the item's read
 * mark. registerNib registers the cell under its nib name once.
 */
#include "search/cells/NewsCell.h"

#include "api/records/NewsModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
const QString kNewsPlaceholder = QStringLiteral("ic_answer_photo_default");
constexpr CGFloat kNewsTipGap = 8;
constexpr CGFloat kNewsCountGap = 4;
constexpr CGFloat kNewsLineHeight = 0.5;
}  // namespace

std::shared_ptr<NewsCell> NewsCell::create() {
    auto cell = std::shared_ptr<NewsCell>(new NewsCell());
    UIView* content = cell->contentView();
    // The constraint lambdas below capture by reference, so they read these plain pointers rather
    // than copying shared pointers.
    const UIView* contentView = content;

    auto title = UILabel::create();
    title->setNumberOfLines(2);
    auto first = UIImageView::create();
    auto second = UIImageView::create();
    // Aspect fill with clipping fills the whole frame and crops any overflow instead of letting
    // the picture spill out of its bounds.
    for (const auto& picture : {first, second}) {
        picture->setContentMode(UIViewContentMode::scaleAspectFill);
        picture->setClipsToBounds(true);
    }
    auto tip = UILabel::create();
    tip->setText(tipText());
    auto count = UILabel::create();
    auto line = UIView::create();
    line->setBackgroundColor(palette::rowDivider());
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{title, first, second, tip, count, line})
        content->addSubview(view);

    // The vertical chain runs: margin, title, margin, pictures (80 high), 8, tip, 8, line (0.5),
    // content bottom. The row height is therefore 106.5 plus the title and tip heights.
    title->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().equalTo(contentView).offset(kMargin);
        m.trailing().equalTo(contentView).offset(-kMargin);
    });
    const UIView* titleView = title.get();
    const UIView* firstView = first.get();
    first->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(titleView->bottomAnchor()).offset(kMargin);
        m.leading().equalTo(contentView).offset(kMargin);
        m.height().equalTo(kPictureHeight);
    });
    // Both pictures have the same width, and there are three 10-point margins across the row. On a
    // 320-wide content view each picture is (320 - 30) / 2 = 145 wide.
    second->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(firstView->topAnchor());
        m.leading().equalTo(firstView->trailingAnchor()).offset(kMargin);
        m.trailing().equalTo(contentView).offset(-kMargin);
        m.width().equalTo(firstView->widthAnchor());
        m.height().equalTo(kPictureHeight);
    });
    tip->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(firstView->bottomAnchor()).offset(kNewsTipGap);
        m.leading().equalTo(contentView).offset(kMargin);
    });
    const UIView* tipView = tip.get();
    count->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(tipView->trailingAnchor()).offset(kNewsCountGap);
        m.centerY().equalTo(tipView->centerYAnchor());
        // The count's trailing edge may not pass the right margin, but the label is not forced to
        // reach it, so it stays at its text width next to the tip.
        m.trailing().lessOrEqual(contentView->trailingAnchor()).offset(-kMargin);
    });
    line->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(tipView->bottomAnchor()).offset(kNewsTipGap);
        m.leading().trailing().bottom().equalTo(contentView);
        m.height().equalTo(kNewsLineHeight);
    });

    // These fields are weak references, so the accessors return null once a view is gone. This is
    // why awakeFromNib and setNewsModel guard every view they touch.
    cell->titleLabel_ = title;
    cell->firstImageView_ = first;
    cell->secondImageView_ = second;
    cell->tipLabel_ = tip;
    cell->countLabel_ = count;
    cell->bottomLineView_ = line;
    return cell;
}

NewsCell::NewsCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
NewsCell::~NewsCell() = default;

QString NewsCell::nibName() {
    return QStringLiteral("NewsCell");
}
QString NewsCell::tipText() {
    return QStringLiteral("脑洞数");
}

void NewsCell::registerNib() {
    // Registration is skipped when the name is already known, so repeated calls register only
    // once.
    if (UINib::contains(nibName())) return;
    nib_row::registerCreated<NewsCell>(nibName());
}

void NewsCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    if (auto* title = titleLabel()) {
        title->setFont(textfont::headline());
        title->setTextColor(palette::newsText());
    }
    // The loop skips a picture whose view is gone rather than stopping, so the other picture still
    // gets its border.
    for (UIImageView* picture : {firstImageView(), secondImageView()}) {
        if (!picture) continue;
        picture->layer()->setBorderWidth(1);
        picture->layer()->setBorderColor(palette::rowDivider());
    }
    if (auto* tip = tipLabel()) {
        tip->setFont(textfont::caption());
        tip->setTextColor(palette::newsText());
    }
    if (auto* count = countLabel()) {
        textstyle::accentCaption().apply(*count);
    }
}

void NewsCell::setNewsModel(const std::shared_ptr<NewsModel>& model) {
    newsModel_ = model;
    // A null model clears the title, loads both pictures with empty addresses so only the
    // placeholder shows, and sets the count to 0.
    if (auto title = titleLabel_.lock()) title->setText(model ? model->title : QString());
    auto loadPicture = [](const std::weak_ptr<UIImageView>& slot, const QString& url) {
        auto view = slot.lock();
        if (!view) return;
        // The placeholder is always an 80 by 80 square, whatever width the picture ends up with.
        const CGSize side(kPictureHeight, kPictureHeight);
        ImageLoader::shared()->load(view, url, PictureOrPlaceholder::named(kNewsPlaceholder, side));
    };
    loadPicture(firstImageView_, model ? model->image_one_url : QString());
    loadPicture(secondImageView_, model ? model->image_two_url : QString());
    if (auto count = countLabel_.lock()) count->setText(QString::number(model ? model->questionnum : 0));
    updateAttrbute();
}

void NewsCell::updateAttrbute() {
    auto title = titleLabel_.lock();
    if (!title) return;
    // A missing model counts as unread, so its title gets the unread colour.
    const bool read = newsModel_ && HomeCacheTool::isReadWithId(newsModel_->id);
    title->setTextColor(read ? palette::paleText() : palette::unreadTitle());
    // Opacity is set back to full on every update, so the read state shows by colour alone.
    title->setAlpha(1);
}

void NewsCell::setSelected(bool selected, bool animated) {
    UITableViewCell::setSelected(selected, animated);
}
