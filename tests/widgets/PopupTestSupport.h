#pragma once
// Shared by the toast and modal container tests: an application delegate that
// keeps its window, a drawn screen to lay popups over, and pixel reading.

#include "platform/geometry/CGRect.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "widgets/Palette.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>

// The app delegate's answer to window().
class PopupTestAppDelegate : public UIApplicationDelegate {
public:
    std::shared_ptr<UIWindow> main;
    std::shared_ptr<UIWindow> window() const override { return main; }
};

// Rows of question titles with hairlines, from `top` down.
inline void popupTestDrawRows(UIView& into, CGFloat top, int rows) {
    const CGFloat width = into.bounds().size.width;
    for (int row = 0; row < rows; ++row) {
        auto text = UILabel::create(CGRect(15, top + row * 50 + 15, 150, 20));
        text->setText(QStringLiteral("第%1条问题").arg(row + 1));
        text->setTextColor(palette::text());
        into.addSubview(text);
        auto line = UIView::create(CGRect(15, top + row * 50 + 49, width - 15, 0.5));
        line->setBackgroundColor(palette::pictureGround());
        into.addSubview(line);
    }
}

// A list screen: an accent bar 64 pt high, then a scroll view of rows.
inline std::shared_ptr<UIScrollView> popupTestDrawList(UIView& into) {
    const CGFloat width = into.bounds().size.width;
    auto bar = UIView::create(CGRect(0, 0, width, 64));
    bar->setBackgroundColor(palette::accent());
    auto title = UILabel::create(CGRect(0, 20, width, 44));
    title->setText(QStringLiteral("问答"));
    title->setTextColor(UIColor::whiteColor());
    title->setTextAlignment(NSTextAlignment::center);
    bar->addSubview(title);
    into.addSubview(bar);

    auto list = UIScrollView::create(CGRect(0, 64, width, into.bounds().size.height - 64));
    list->setBackgroundColor(UIColor::whiteColor());
    list->setContentSize(CGSize(width, 2000));
    popupTestDrawRows(*list, 0, 40);
    into.addSubview(list);
    return list;
}

// The pixel under a point of a 2x screenshot.
inline QColor popupTestPixel(const QImage& image, CGPoint point) {
    return image.pixelColor(int(point.x * 2), int(point.y * 2));
}

// Mean grey level (0...255) of a rectangle in points.
inline double popupTestMeanLevel(const QImage& image, const CGRect& rect) {
    double sum = 0;
    int count = 0;
    for (int y = int(rect.minY() * 2); y < int(rect.maxY() * 2); ++y) {
        for (int x = int(rect.minX() * 2); x < int(rect.maxX() * 2); ++x) {
            const QColor c = image.pixelColor(x, y);
            sum += (c.red() + c.green() + c.blue()) / 3.0;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

// Pixels of a rectangle (points) brighter than `level` on every channel.
inline int popupTestBrightPixels(const QImage& image, const CGRect& rect, int level = 200) {
    int count = 0;
    for (int y = int(rect.minY() * 2); y < int(rect.maxY() * 2); ++y) {
        for (int x = int(rect.minX() * 2); x < int(rect.maxX() * 2); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > level && c.green() > level && c.blue() > level) ++count;
        }
    }
    return count;
}
