#include "platform/kits/WebDocument.h"
#include "tests/support/Fixtures.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

// A cell's span is read as browsers read it: colspan at most 1000, rowspan at
// most 65534. The engine built every cell a page asked for, and a page with
// colspan=1000000 held the view for many seconds.
TEST(WebDocument, TableSpansAreClampedAsBrowsersReadThem) {
    const struct {
        const char* html;
        const char* read;
    } cases[] = {
        {"<td colspan=1000000>a</td>", "<td colspan=1000>a</td>"},
        {"<TH ROWSPAN=\"70000\" colspan='1001'>", "<TH ROWSPAN=\"65534\" colspan='1000'>"},
        {"<td colspan = 99999999999999999999999>", "<td colspan = 1000>"},
        {"<td rowspan=65534 colspan=1000>", "<td rowspan=65534 colspan=1000>"},
        {"<td colspan=0000000000000000000002>", "<td colspan=0000000000000000000002>"},
        // Only the attributes of cells: text, other tags and other attributes stay.
        {"<p>colspan=1000000</p><div colspan=5000>", "<p>colspan=1000000</p><div colspan=5000>"},
        {"<td data-colspan=5000 title=\" colspan=2\">", "<td data-colspan=5000 title=\" colspan=2\">"},
        {"<thead colspan=5000><td>x</td>", "<thead colspan=5000><td>x</td>"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebDocument::clampTableSpans(QString::fromUtf8(c.html)), QString::fromUtf8(c.read))
            << c.html;
}

TEST(WebDocument, APageWithAHugeColspanLaysOutAThousandColumns) {
    QFile file(fixturePath(QStringLiteral("fuzz/html/huge-colspan.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    WebDocument page(QString::fromUtf8(file.readAll()),
                     QUrl(QStringLiteral("https://news.example.com/1.html")),
                     std::make_shared<WebResources>());
    // A thousand columns with their spacing, as in a browser; unclamped the
    // page was two million points wide.
    const CGSize size = page.layout(375, 667);
    EXPECT_GE(size.width, 375);
    EXPECT_LT(size.width, 5000);
    EXPECT_GT(size.height, 0);
}
