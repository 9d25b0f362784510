/*
 * Shows a picker whose components each keep a row count and a selected row, both read from the
 * data source on reload. The delegate supplies titles and hears selections made by the user.
 * Components split the width equally, and rectForRow places each component's selected row in the
 * vertical middle, with other rows stacked above and below. Drawing and tap hit-testing both go
 * through rectForRow, so what is drawn and what a tap hits always agree.
 */
#include "platform/ui/UIPickerView.h"

#include "platform/ui/TextLayout.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

std::shared_ptr<UIPickerView> UIPickerView::create(const CGRect& frame) {
    CGRect f = frame;
    // A zero or negative height becomes defaultHeight.
    if (f.size.height <= 0) f.size.height = defaultHeight;
    return std::shared_ptr<UIPickerView>(new UIPickerView(f));
}

UIPickerView::UIPickerView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
}

void UIPickerView::setDataSource(std::weak_ptr<UIPickerViewDataSource> source) {
    dataSource_ = std::move(source);
    reloadAllComponents();
}

void UIPickerView::setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    setNeedsDisplay();
}

void UIPickerView::setShowsSelectionIndicator(bool shows) {
    indicator_ = shows;
    setNeedsDisplay();
}

int UIPickerView::numberOfRowsInComponent(int component) const {
    // An out-of-range component reports 0 rows instead of failing.
    return component >= 0 && component < int(rows_.size()) ? rows_[component] : 0;
}

int UIPickerView::selectedRowInComponent(int component) const {
    return component >= 0 && component < int(selected_.size()) ? selected_[component] : -1;
}

void UIPickerView::reloadAllComponents() {
    auto source = dataSource_.lock();
    // With no data source, or with a negative component count, the picker has no components.
    const int n = source ? std::max(0, source->numberOfComponents(*this)) : 0;
    // rows_ is refilled from zero, while selected_ keeps the selections of surviving components
    // for reloadComponent to clamp.
    rows_.assign(n, 0);
    selected_.resize(n, 0);
    for (int c = 0; c < n; ++c) reloadComponent(c);
    setNeedsDisplay();
}

void UIPickerView::reloadComponent(int component) {
    if (component < 0 || component >= int(rows_.size())) return;
    auto source = dataSource_.lock();
    rows_[component] = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
    // An empty component gets -1; otherwise the kept selection is clamped into range, so a
    // selection of 7 with 5 rows becomes 4.
    selected_[component] =
        rows_[component] == 0 ? -1 : std::clamp(selected_[component], 0, rows_[component] - 1);
    setNeedsDisplay();
}

void UIPickerView::selectRow(int row, int component, bool) {
    // A row or component out of range is ignored without any redraw.
    if (component < 0 || component >= int(rows_.size()) || row < 0 || row >= rows_[component]) return;
    selected_[component] = row;
    setNeedsDisplay();
}

bool UIPickerView::userSelectRow(int row, int component) {
    if (component < 0 || component >= int(rows_.size()) || row < 0 || row >= rows_[component]) return false;
    // Holds a strong reference to this view while the delegate runs, in case the delegate releases
    // it.
    auto self = sharedView();
    selectRow(row, component);
    if (auto d = delegate_.lock()) d->didSelectRow(*this, row, component);
    return true;
}

QString UIPickerView::title(int row, int component) const {
    auto d = delegate_.lock();
    // The delegate takes a non-const picker, hence the const_cast; no delegate or no answer gives
    // an empty title.
    auto answer = d ? d->titleForRow(const_cast<UIPickerView&>(*this), row, component) : std::nullopt;
    return answer ? *answer : QString();
}

CGRect UIPickerView::rectForRow(int row, int component) const {
    const CGRect b = bounds();
    // At least 1 so the width division never divides by zero; 3 components in 375 points are 125
    // wide each.
    const int n = std::max(1, numberOfComponents());
    const CGFloat w = b.size.width / n;
    // With no selection (-1), row 0 is placed in the middle.
    const int sel = std::max(0, selectedRowInComponent(component));
    // With height 216 and rowHeight 36, midTop is 90, so the selected row spans 90 to 126, the
    // next row 126 to 162, and the row two above 18 to 54.
    const CGFloat midTop = (b.size.height - rowHeight) / 2;
    return CGRect(component * w, midTop + (row - sel) * rowHeight, w, rowHeight);
}

void UIPickerView::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    for (int c = 0; c < numberOfComponents(); ++c) {
        for (int r = 0; r < rows_[c]; ++r) {
            const CGRect rect = rectForRow(r, c);
            // Rows lying wholly above or below the bounds are not laid out or drawn.
            if (rect.maxY() < 0 || rect.origin.y > b.size.height) continue;
            const int distance = std::abs(r - selected_[c]);
            NSTextAttributes attrs;
            // The selected row is drawn larger and solid black; every other row uses a smaller,
            // translucent grey.
            attrs.font = UIFont::systemFontOfSize(distance == 0 ? 21 : 18);
            attrs.foregroundColor = distance == 0 ? UIColor::blackColor() : UIColor::colorWithWhite(0, 0.35);
            TextLayout::Params params;
            params.size = CGSize(rect.size.width, 0);
            params.numberOfLines = 1;
            params.alignment = NSTextAlignment::center;
            TextLayout layout(NSAttributedString(title(r, c), attrs), params);
            layout.draw(painter,
                        CGPoint(rect.origin.x, rect.origin.y + (rowHeight - layout.usedSize().height) / 2));
        }
    }
    if (indicator_) {
        // The two lines frame the top and bottom edges of the centred selected row.
        const CGFloat top = (b.size.height - rowHeight) / 2;
        painter.fillRect(QRectF(0, top, b.size.width, 0.5), QColor(200, 199, 204));
        painter.fillRect(QRectF(0, top + rowHeight, b.size.width, 0.5), QColor(200, 199, 204));
    }
}

void UIPickerView::touchesEnded(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    const CGPoint p = touches.front()->locationInView(this);
    for (int c = 0; c < numberOfComponents(); ++c) {
        for (int r = 0; r < rows_[c]; ++r) {
            // The first row whose rect holds the point decides; a tap on the already selected row
            // changes nothing and calls no delegate.
            if (rectForRow(r, c).contains(p)) {
                if (r != selected_[c]) userSelectRow(r, c);
                return;
            }
        }
    }
}
