// The web view's HTML container: a page parsed, laid out at phone width and
// drawn, its links and anchors asked for, as the news detail does.

#include "fuzz/FuzzSupport.h"
#include "platform/kits/WebDocument.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString html = QString::fromUtf8(fuzz_support::bytesOf(data, size));
    auto resources = std::make_shared<WebResources>();
    WebDocument page(html, QUrl(QStringLiteral("https://news.example.com/detail/1.html")), resources);
    (void)page.title();
    (void)page.missingStyleSheets();
    (void)page.missingImages();
    const CGSize size1 = page.layout(375, 667);
    if (!(size1.width >= 375)) fuzz_support::fail("a page narrower than its width", html.left(200).toUtf8());
    QImage image(375, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        page.draw(painter, CGRect(0, 0, 375, 240));
    }
    (void)page.linkAt(CGPoint(20, 20));
    (void)page.anchorTop(QStringLiteral("#top"));
    // The phone turned: laid out again at its other width.
    (void)page.layout(667, 375);
    return 0;
}
