/*
 * Builds the invite sheet: a header label, then one grid of the installed platforms followed by
 * extra items from an optional data source, then the back button. reloadWithDataSource keeps the
 * source weakly and rebuilds everything. A tap on a title with a nonzero client type goes to
 * selectedClientTypeBlock; any other tap goes to selectedNonClientTypeBlock with the extra titles
 * and the tapped index.
 */
#include "social/views/ShareView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "social/ShareClientTool.h"
#include "social/views/ShrareToolView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
constexpr int kShareViewColumns = 4;
constexpr CGFloat kShareViewItemWidth = 45;
constexpr CGFloat kShareViewItemHeightWithExtras = 90;
constexpr CGFloat kShareViewItemHeight = 70;
}  // namespace

std::shared_ptr<ShareView> ShareView::create(const CGRect& frame) {
    return initWithFrame(frame);
}

std::shared_ptr<ShareView> ShareView::initWithFrame(const CGRect& frame,
                                                    std::weak_ptr<ShareSheetDataSource> dataSource) {
    auto view = std::shared_ptr<ShareView>(new ShareView(frame));
    view->reloadWithDataSource(std::move(dataSource));
    return view;
}

ShareView::ShareView(const CGRect& frame) : ShareSlideSheet(frame) {}

void ShareView::reloadWithDataSource(std::weak_ptr<ShareSheetDataSource> dataSource) {
    dateSource_ = std::move(dataSource);
    layoutUI();
}

void ShareView::layoutUI() {
    setBackgroundColor(palette::rowDivider());
    const CGFloat width = frame().size.width;
    if (!header_) {
        header_ = UILabel::create();
        textstyle::inkSubhead().apply(*header_);
        header_->setText(QStringLiteral("邀请好友"));
        addSubview(header_);
    }
    header_->setFrame(CGRect(30, 20, width, 20));

    QStringList titles = ShareClientTool::clientTitlesForShare();
    QStringList pictures = titles;
    // moreItems_ is rebuilt on every layout, so the indexes handed out on a tap match the source
    // as it was last read.
    moreItems_.clear();
    auto source = dateSource_.lock();
    // An expired or absent source adds no extras and selects the shorter 70-high items.
    if (source) {
        const qint64 count = source->moreItemCountForShareView();
        for (qint64 i = 0; i < count; ++i) {
            const QString title = source->titleForShareView(i);
            // Null titles and null pictures are skipped independently, so the two lists can differ
            // in length. The grid makes one button per picture and shows an empty title where the
            // titles run short.
            if (!title.isNull()) {
                titles << title;
                moreItems_ << title;
            }
            const QString picture = source->imageForShareView(i);
            if (!picture.isNull()) pictures << picture;
        }
    }
    if (grid_) grid_->removeFromSuperview();
    // Four columns of items 45 wide; rows are 90 high while a source is live, otherwise 70.
    grid_ = ShrareToolView::initWithFrame(
        CGRect(0, header_->frame().maxY() + 10, width, 0), kShareViewColumns, UIEdgeInsets(10, 30, 10, 30),
        pictures, titles, textfont::body(), source ? kShareViewItemHeightWithExtras : kShareViewItemHeight,
        kShareViewItemWidth);
    grid_->selectedBlockWithTitle =
        weakGuard(sharedView(), [this](const QString& title) { itemTapped(title); });
    addSubview(grid_);
    placeBackButton(grid_->frame().maxY() + 10);
}

const std::vector<std::shared_ptr<HeaderButton>>& ShareView::itemButtons() const {
    return grid_->buttons();
}

void ShareView::itemTapped(const QString& title) {
    const quint64 type = ShareClientTool::clientTypeWithTitle(title);
    // A type of 0 is treated as "not a platform". For example, an extra item at moreItems_ index 1
    // reaches the block as (moreItems_, 1). A title missing from moreItems_ gives indexOf -1,
    // which becomes the largest quint64 after the cast.
    if (type != 0) {
        if (selectedClientTypeBlock) selectedClientTypeBlock(type);
        return;
    }
    if (selectedNonClientTypeBlock)
        selectedNonClientTypeBlock(moreItems_, quint64(moreItems_.indexOf(title)));
}
