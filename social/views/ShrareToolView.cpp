/*
 * Lays share buttons out in a fixed number of columns with equal gaps between them, one button per
 * picture entry, and fits its own height to the last row. initWithFrame packs its arguments into a
 * Layout, and fill stores it and rebuilds. Each rebuild removes the previous buttons first.
 * Pictures that are web addresses load through ImageLoader and get a round image; any other entry
 * is a local image name, scaled down. Taps go through buttonClick, which hands the button's stored
 * title to selectedBlockWithTitle.
 */
#include "social/views/ShrareToolView.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/UILabel.h"
#include "widgets/HeaderButton.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

#include <algorithm>

namespace {
constexpr int kShareGridFirstTag = 2000;
constexpr float kShareGridPictureScale = 0.3f;
}  // namespace

std::shared_ptr<ShrareToolView> ShrareToolView::create(const CGRect& frame) {
    return std::shared_ptr<ShrareToolView>(new ShrareToolView(frame));
}

ShrareToolView::ShrareToolView(const CGRect& frame) : UIView(frame) {}

std::shared_ptr<ShrareToolView> ShrareToolView::initWithFrame(
    const CGRect& frame, qint64 toltalColum, const UIEdgeInsets& insets, const QStringList& images,
    const QStringList& titles, const UIFont& titleFont, double itemViewHeight, double itemViewWith) {
    auto grid = create(frame);
    grid->fill({toltalColum, insets, images, titles, titleFont, itemViewHeight, itemViewWith});
    return grid;
}

void ShrareToolView::fill(const Layout& layout) {
    layout_ = layout;
    layoutUI();
}

bool ShrareToolView::isWebAddress(const QString& entry) {
    // Server pictures come as secure addresses as well as plain ones.
    return entry.startsWith(QStringLiteral("http:")) || entry.startsWith(QStringLiteral("https:"));
}

void ShrareToolView::layoutUI() {
    for (auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    // At least two columns are used, so the divisor n - 1 below is never zero; asking for 0 or 1
    // column still lays out two.
    const qint64 n = std::max<qint64>(2, layout_.toltalColum);
    const CGFloat width = frame().size.width;
    const CGFloat w = layout_.itemViewWith;
    const CGFloat h = layout_.itemViewHeight;
    const UIEdgeInsets& in = layout_.insets;
    // Worked example: width 320, 3 columns, w 45, left and right insets 30 gives gap
    // (320-135-60)/2 = 62.5, so the columns start at x 30, 137.5 and 245, and the last one ends at
    // 290 = 320-30.
    const CGFloat gap = (width - CGFloat(n) * w - in.left - in.right) / CGFloat(n - 1);
    // With no pictures at all, the height comes out as just the bottom inset.
    CGFloat bottom = in.bottom;
    for (qsizetype i = 0; i < layout_.images.size(); ++i) {
        const QString title = layout_.titles.value(i);
        const QString picture = layout_.images.at(i);
        const CGFloat x = in.left + CGFloat(i % n) * (gap + w);
        // The distance between rows is the top inset, not the bottom one: with top 10 and h 60,
        // rows start at 10, 80 and 150.
        const CGFloat y = in.top + CGFloat(i / n) * (in.top + h);
        auto button = HeaderButton::create(CGRect(x, y, w, h));
        button->setImageViewCornerRadius(0);
        // Tags run from 2000 upward in item order.
        button->setTag(kShareGridFirstTag + int(i));
        button->setAdjustsImageWhenHighlighted(false);
        // buttonClick prefers this stored title and falls back to the normal-state title only when
        // no object is set.
        button->setObject(std::make_shared<QString>(title));
        button->setTitleColor(palette::secondaryText(), UIControlState::normal);
        button->setTitle(title, UIControlState::normal);
        button->titleLabel()->setFont(layout_.titleFont);
        if (isWebAddress(picture)) {
            ImageLoader::shared()->load(button, UIControlState::normal, ImageLoader::ButtonImage::image,
                                        picture);
            button->setImageViewCornerRadius(w * 0.5);
        } else {
            button->setImage(UIImageExtension::scaleWithImageName(picture, kShareGridPictureScale),
                             UIControlState::normal);
        }
        // The handler holds the button weakly, so it never keeps its own button alive.
        std::weak_ptr<HeaderButton> weakButton = button;
        button->addTarget(
            sharedView(),
            [this, weakButton](UIControl&) {
                auto tapped = weakButton.lock();
                if (tapped) buttonClick(*tapped);
            },
            UIControlEvents(UIControlEvent::touchUpInside));
        addSubview(button);
        buttons_.push_back(button);
        // Overwritten for each item, so the last item's row decides it. For example, 4 items in 3
        // columns end with row 1 at y 80, giving a bottom of 80+60+10 = 150.
        bottom = y + h + in.bottom;
    }
    CGRect f = frame();
    f.size.height = bottom;
    setFrame(f);
}

void ShrareToolView::buttonClick(HeaderButton& button) {
    // With no handler set, taps are ignored.
    if (!selectedBlockWithTitle) return;
    auto title = std::static_pointer_cast<QString>(button.object());
    selectedBlockWithTitle(title ? *title : button.titleForState(UIControlState::normal));
}
