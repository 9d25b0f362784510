/*
 * Builds the bottom share sheet and slides it in and out. create sets up the heading and the back
 * button, then calls reloadWithDataSource with an empty source. reloadWithDataSource rebuilds the
 * grid buttons, and layoutItems places them in rows of kColumns under the heading. showInView lays
 * a dimmed cover over the host, parks the sheet just below the host's bottom edge and animates it
 * up. close is reached from the back button or a tap on the cover; it drops the cover and animates
 * the sheet down, removing it only when the animation ends. All handlers hold the view weakly, so
 * a tap or animation that fires after the sheet is gone does nothing.
 */
#include "social/ShareView.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "social/ShareClientTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

namespace {

// layoutItems depends on these sizes: the grid starts 44 pt down, the back button fills the bottom
// 44 pt of the sheet, and icons are 48 pt squares.
constexpr CGFloat kShareSheetHeading = 44;
constexpr CGFloat kShareSheetBack = 44;
constexpr CGFloat kShareSheetIcon = 48;

}  // namespace

std::shared_ptr<ShareView> ShareView::create(const CGRect& frame) {
    // The constructor is protected, so make_shared cannot reach it and the object is created with
    // new instead.
    auto view = std::shared_ptr<ShareView>(new ShareView(frame));
    view->setBackgroundColor(palette::grey241());
    view->headingLabel_ = UILabel::create();
    view->headingLabel_->setText(QStringLiteral("邀请好友"));
    view->headingLabel_->setFont(UIFont::systemFontOfSize(15));
    view->headingLabel_->setTextColor(palette::grey51());
    view->headingLabel_->setTextAlignment(NSTextAlignment::center);
    view->addSubview(view->headingLabel_);
    view->backButton_ = UIButton::create();
    view->backButton_->setBackgroundColor(UIColor::whiteColor());
    view->backButton_->setTitle(QStringLiteral("返回"), UIControlState::normal);
    view->backButton_->setTitleColor(palette::grey51(), UIControlState::normal);
    // The view owns the button, so the handler captures the view weakly and does not keep it
    // alive.
    std::weak_ptr<ShareView> weak = view;
    view->backButton_->addTarget(
        weak, [weak](UIControl&) {
            if (auto v = weak.lock()) v->close();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    view->addSubview(view->backButton_);
    // An empty weak pointer makes the extra-items lock fail, so the first build shows only the
    // installed platforms.
    view->reloadWithDataSource({});
    return view;
}

ShareView::ShareView(const CGRect& frame) : UIView(frame) {}

std::shared_ptr<UIButton> ShareView::makeItem(const QString& title, const QString& pictureName,
                                              const QString& pictureUrl) {
    auto button = UIButton::create();
    auto icon = UIImageView::create(CGRect(0, 0, kShareSheetIcon, kShareSheetIcon));
    icon->layer()->setCornerRadius(kShareSheetIcon / 2);
    icon->setClipsToBounds(true);
    const UIImage placeholder = PictureOrPlaceholder::named(pictureName, CGSize(kShareSheetIcon, kShareSheetIcon));
    icon->setImage(placeholder);
    if (!pictureUrl.isEmpty()) ImageLoader::shared()->load(icon, pictureUrl, placeholder);
    button->addSubview(icon);
    auto name = UILabel::create();
    name->setFont(UIFont::systemFontOfSize(11));
    name->setTextColor(palette::grey102());
    name->setTextAlignment(NSTextAlignment::center);
    name->setNumberOfLines(2);
    name->setText(title);
    button->addSubview(name);
    addSubview(button);
    return button;
}

void ShareView::reloadWithDataSource(std::weak_ptr<ShareSheetDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // Old buttons are removed from the view before the list is cleared; otherwise each reload
    // would stack a new grid over the old one.
    for (auto& item : items_) item->removeFromSuperview();
    items_.clear();
    std::weak_ptr<ShareView> weak = std::static_pointer_cast<ShareView>(sharedView());
    for (const QString& title : ShareClientTool::clientTitlesForShare()) {
        const quint64 type = ShareClientTool::clientTypeWithTitle(title);
        // The empty URL means makeItem skips the loader and the item keeps its named placeholder
        // picture.
        auto item = makeItem(title, ShareClientTool::iconNameForClientType(type), {});
        item->addTarget(
            weak, [weak, type](UIControl&) {
                auto v = weak.lock();
                // The client type was captured by value, so a tap reports that item's own number,
                // e.g. 4 for "QQ好友".
                if (v && v->selectedClientTypeBlock) v->selectedClientTypeBlock(type);
            },
            UIControlEvents(UIControlEvent::touchUpInside));
        items_.push_back(item);
    }
    // Extra items appear only while the data source still exists.
    if (auto source = dataSource_.lock()) {
        const qint64 extra = source->moreItemCountForShareView();
        for (qint64 i = 0; i < extra; ++i) {
            const QString title = source->titleForShareView(i);
            // A null title skips its index, but later items keep their own i. With three extras
            // where index 1 is null, the two buttons report 0 and 2, which are data-source indices
            // and not grid positions.
            if (title.isNull()) continue;
            auto item = makeItem(title, QStringLiteral("PlaceHolderImage"), source->imageForShareView(i));
            item->addTarget(
                weak, [weak, i](UIControl&) {
                    auto v = weak.lock();
                    if (v && v->selectedNonClientTypeBlock) v->selectedNonClientTypeBlock(*v, i);
                },
                UIControlEvents(UIControlEvent::touchUpInside));
            items_.push_back(item);
        }
    }
    layoutItems();
}

void ShareView::layoutItems() {
    const CGFloat width = bounds().size.width;
    const CGFloat height = bounds().size.height;
    headingLabel_->setFrame(CGRect(0, 0, width, kShareSheetHeading));
    backButton_->setFrame(CGRect(0, height - kShareSheetBack, width, kShareSheetBack));
    // With a width of 320, each cell is 80 wide. Item 5 lands in column 1, row 1, at (80, 44 + 90
    // = 134).
    const CGFloat cell = width / kColumns;
    for (size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        item->setFrame(CGRect(cell * CGFloat(i % kColumns), kShareSheetHeading + kCellHeight * CGFloat(i / kColumns),
                              cell, kCellHeight));
        // makeItem adds the icon and then the label last, so the final two subviews are taken as
        // those. Buttons with fewer than two subviews keep their own layout.
        const auto& parts = item->subviews();
        const size_t n = parts.size();
        if (n < 2) continue;
        // The icon is centred in the cell 6 pt from the top, at x = 16 for an 80 pt cell. The
        // label sits 2 pt below it, inset 2 pt on each side, with 30 pt of height for its two
        // lines.
        parts[n - 2]->setFrame(CGRect((cell - kShareSheetIcon) / 2, 6, kShareSheetIcon, kShareSheetIcon));
        parts[n - 1]->setFrame(CGRect(2, 6 + kShareSheetIcon + 2, cell - 4, 30));
    }
}

void ShareView::showInView(const std::shared_ptr<UIView>& host) {
    // A null host is ignored and nothing is shown.
    if (!host) return;
    const CGRect hostBounds = host->bounds();
    // The cover is built once and reused on later shows; tapping it closes the sheet.
    if (!cover_) {
        cover_ = UIView::create();
        cover_->setBackgroundColor(palette::tipCover());
        auto tap = UITapGestureRecognizer::create();
        std::weak_ptr<ShareView> weak = std::static_pointer_cast<ShareView>(sharedView());
        tap->addAction([weak](UIGestureRecognizer&) {
            if (auto v = weak.lock()) v->close();
        });
        cover_->addGestureRecognizer(tap);
    }
    // The cover is resized on every show, so it follows the current host's size.
    cover_->setFrame(hostBounds);
    host->addSubview(cover_);
    CGRect frame = this->frame();
    // The sheet starts just past the host's bottom edge, so the animation brings it in from
    // off-screen.
    frame.origin.y = hostBounds.size.height;
    setFrame(frame);
    // The sheet is added after the cover, so it sits above the dimmed area.
    host->addSubview(sharedView());
    layoutItems();
    std::weak_ptr<UIView> weak = sharedView();
    // Final top edge = host height − sheet height; e.g. 667 − 300 = 367.
    const CGFloat top = hostBounds.size.height - frame.size.height;
    UIView::animate(kSlideDuration, [weak, top] {
        if (auto v = weak.lock()) {
            CGRect f = v->frame();
            f.origin.y = top;
            v->setFrame(f);
        }
    });
}

void ShareView::close() {
    UIView* host = superview();
    // A sheet with no superview isn't showing, so there is nothing to close.
    if (!host) return;
    // The cover goes at once, without animation; the sheet itself stays in the host until the
    // slide finishes.
    if (cover_) cover_->removeFromSuperview();
    const CGFloat bottom = host->bounds().size.height;
    std::weak_ptr<UIView> weak = sharedView();
    UIView::animate(
        kSlideDuration,
        [weak, bottom] {
            if (auto v = weak.lock()) {
                CGRect f = v->frame();
                f.origin.y = bottom;
                v->setFrame(f);
            }
        },
        [weak](bool) {
            // The sheet is removed in the completion handler, and the finished flag is ignored.
            if (auto v = weak.lock()) v->removeFromSuperview();
        });
}
