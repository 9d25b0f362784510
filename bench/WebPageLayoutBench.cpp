// Layout of a 20 KB news article (headings, paragraphs of Chinese and Latin
// text, lists, a quote and a table) at a phone's width: parsing and laying
// out a fresh page, laying out a parsed one again, and drawing it at 2x.
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/kits/WebDocument.h"

#include <benchmark/benchmark.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 667;

// Built once in a function-local static and returned by copy, so every benchmark gets the same
// text and building it is never timed.
QString article() {
    static const QString html = [] {
        QString body = QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>新闻</title><style>"
            "body { margin: 0; color: #333; } .head { padding: 12px 15px; border-bottom: 1px solid #e5e5e5; }"
            "h1 { font-size: 22px; margin: 0 0 8px; } .meta { font-size: 12px; color: #999; }"
            ".body { padding: 4px 15px 20px; line-height: 1.6; } blockquote { background: #f4f6f8; "
            "border-left: 3px solid #f39800; margin: 10px 0; padding: 6px 10px; } td { border: 1px solid "
            "#ddd; }"
            "</style></head><body><div class=\"head\"><h1>《星穹之约》动画续作定档，原班声优全员回归</h1>"
            "<div class=\"meta\">动漫资讯 · 2024-03-01 08:00</div></div><div class=\"body\">");
        int section = 0;
        // Whole sections are appended until the UTF-8 size reaches 20 KB, so the body is at least
        // 20480 bytes and goes past that by less than one section; toUtf8 re-encodes the whole
        // body on each test.
        while (body.toUtf8().size() < 20 * 1024) {
            ++section;
            body += QStringLiteral("<h2>第%1部分：制作与角色</h2>").arg(section);
            body += QStringLiteral(
                "<p>"
                "官方今日公布，人气动画《星穹之约》第二季将于四月播出。制作组表示，续作将延续第一季的世界观，"
                "并加入三位全新角色。主角<b>林夜</b>的扮演者在发布会上透露，新一季剧情“更加热血”，"
                "角色之间的羁绊也会有更多描写。</p>");
            body += QStringLiteral(
                "<p>The studio said the new season keeps the original cast and adds three characters; "
                "<a href=\"/more\">read the full announcement</a> for the schedule and the staff list.</p>");
            body += QStringLiteral("<blockquote>“能再次为这个角色配音，我非常开心。”</blockquote>");
            body += QStringLiteral(
                "<ul><li>播出时间：四月每周六 22:00</li><li>集数：共 12 "
                "集</li><li>制作：星海动画工作室</li></ul>");
            body += QStringLiteral(
                "<table><tr><th>角色</th><th>声优</th></tr><tr><td>林夜</td><td>王小明</td></tr>"
                "<tr><td>苏晴</td><td>李红</td></tr></table>");
        }
        // The closing tags are added after the loop, so they are not counted in the 20 KB test.
        return body + QStringLiteral("</div></body></html>");
    }();
    return html;
}

void BM_ParseAndLayoutArticle(benchmark::State& state) {
    const QString html = article();
    for (auto _ : state) {
        // A new document on each pass, so parsing is timed together with layout.
        WebDocument page(html, QUrl(QStringLiteral("http://news.example/1")), nullptr);
        benchmark::DoNotOptimize(page.layout(kWidth, kHeight));
    }
    // Set after the loop, outside the timing: the article's UTF-8 size, so the time can be read
    // per byte.
    state.counters["bytes"] = double(html.toUtf8().size());
}
BENCHMARK(BM_ParseAndLayoutArticle)->Unit(benchmark::kMillisecond);

void BM_RelayoutArticle(benchmark::State& state) {
    // Parsed once, outside the loop; only layout is timed here.
    WebDocument page(article(), QUrl(QStringLiteral("http://news.example/1")), nullptr);
    int width = kWidth;
    for (auto _ : state) {
        // Alternate widths so every pass really lays out.
        width = width == kWidth ? kWidth - 1 : kWidth;
        // The first pass asks for 374, the next for 375, and so on, so no two passes in a row ask
        // for the same width.
        benchmark::DoNotOptimize(page.layout(width, kHeight));
    }
    // Taken after the loop at 375 wide, so the counter is the article's height at the phone width,
    // not a timed value.
    state.counters["height"] = page.layout(kWidth, kHeight).height;
}
BENCHMARK(BM_RelayoutArticle)->Unit(benchmark::kMillisecond);

void BM_DrawArticleScreen(benchmark::State& state) {
    WebDocument page(article(), QUrl(QStringLiteral("http://news.example/1")), nullptr);
    // Laid out once beforehand; the loop times only the fill and the drawing of the first screen,
    // the rect 0, 0, 375 x 667.
    page.layout(kWidth, kHeight);
    QImage image(kWidth * 2, kHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        // Cleared to white on each pass, so every draw starts from the same pixels; the painter
        // ends as it leaves scope at the end of the pass.
        image.fill(Qt::white);
        QPainter p(&image);
        page.draw(p, CGRect(0, 0, kWidth, kHeight));
    }
}
BENCHMARK(BM_DrawArticleScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
