#pragma once

#include "platform/geometry/CGRect.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <memory>
#include <optional>

class QPainter;

// What a page pulls in besides its HTML, keyed by absolute URL. A URL that
// was fetched and failed is kept too (an empty sheet, a null image), so it is
// not asked for again.
struct WebResources {
    QHash<QString, QString> styleSheets;
    QHash<QString, UIImage> images;
};

// One parsed HTML page, laid out and drawn by the HTML engine with the pinned
// system font family. Sizes are CSS pixels, which are points.
//
// Stylesheets and images are taken from the resources given at creation;
// those it refers to but which are missing are listed by missingStyleSheets()
// and missingImages() (http and https only), so a loader can fetch them and
// build the page again. "data:" images are decoded in place.
//
// Main thread only (fonts and painting). The engine's headers stay inside
// the source file.
class WebDocument {
public:
    // `html` is the page's text; `url` its address, against which links and
    // resources resolve (a <base> element may move that).
    WebDocument(const QString& html, const QUrl& url, std::shared_ptr<const WebResources> resources);
    ~WebDocument();
    WebDocument(const WebDocument&) = delete;
    WebDocument& operator=(const WebDocument&) = delete;

    // The page's text with every colspan above 1000 and rowspan above 65534
    // of a td or th start tag set to those limits, as browsers read them.
    // Pages are parsed through it.
    static QString clampTableSpans(const QString& html);

    QUrl url() const;
    QString title() const;
    QStringList missingStyleSheets() const;
    QStringList missingImages() const;

    // Lays the page out at `width` (a viewport of width x viewportHeight) and
    // gives the content size: at least `width` wide, wider when content does
    // not fit.
    CGSize layout(int width, int viewportHeight);
    CGSize contentSize() const;
    int laidOutWidth() const;

    // Draws the laid-out page with its top-left at the painter's origin; only
    // what meets `clip` (page coordinates) is drawn.
    void draw(QPainter& painter, const CGRect& clip);

    // A click at a page point: the absolute address of the link under it.
    std::optional<QUrl> linkAt(CGPoint point);
    // Where the element named by a fragment ("#id" or <a name>) starts.
    std::optional<CGFloat> anchorTop(const QString& fragment);

private:
    class Container;
    std::unique_ptr<Container> container_;
};
