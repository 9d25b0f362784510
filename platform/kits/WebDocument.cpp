/*
 * Wraps an HTML engine so a page can be parsed, laid out, drawn with a QPainter and hit-tested for
 * links and anchors. WebDocument's constructor hands the markup, with oversized table spans
 * clamped first, to the engine through Container, which answers every engine callback: fonts in
 * the pinned system family, text widths, drawing, images and stylesheets. Container looks
 * resources up in the shared WebResources and records every http or https stylesheet or picture it
 * lacks in the missing lists. layout() sets the viewport and renders at a width; draw(), linkAt()
 * and anchorTop() then work on that placement, and Container's painter and clip state live only
 * for one draw() call.
 */
#include "platform/kits/WebDocument.h"

#include "platform/ui/UIFont.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cmath>

namespace {

// The engine ships no default styles: these are ours, the usual look of HTML
// elements in a browser.
const char* const kUserAgentStyles = R"css(
html, body, div, p, section, article, header, footer, nav, aside, main, figure,
figcaption, address, blockquote, dl, dt, dd, form, fieldset, hr, h1, h2, h3, h4,
h5, h6, pre, ul, ol, center, details, summary { display: block; }
head, script, style, title, meta, link, base, template, noscript { display: none; }
body { margin: 8px; }
p, dl, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin: 1em 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
ul, ol { margin: 1em 0; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { margin-left: 40px; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a[href] { color: #0645ad; text-decoration: underline; }
pre { white-space: pre; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
hr { height: 0; border-top: 1px solid #c8c8c8; margin: 0.5em 0; }
center { text-align: center; }
table { display: table; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
th { text-align: center; }
colgroup { display: table-column-group; }
col { display: table-column; }
img, input, button, select, textarea { display: inline-block; }
)css";

// One context, built on the first call with the user-agent sheet above as its master stylesheet
// and never deleted, so it outlives every document that points at it.
litehtml::context& engineContext() {
    static litehtml::context* context = [] {
        auto* c = new litehtml::context;
        c->load_master_stylesheet(kUserAgentStyles);
        return c;
    }();
    return *context;
}

// A null engine string becomes a null QString; anything else is read as UTF-8.
QString text(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

QColor toQColor(const litehtml::web_color& c) {
    return QColor(c.red, c.green, c.blue, c.alpha);
}

QRectF toRect(const litehtml::position& p) {
    return QRectF(p.x, p.y, p.width, p.height);
}

// Only ASCII whitespace counts, so a no-break space stays inside its word and never becomes a
// break point.
bool isBreakingSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The handle the engine holds for each font it asks for: the Qt font, its metrics on the metrics
// device, the CSS decoration bits and the ascent rounded to the whole pixels the engine was told.
struct Font {
    QFont font;
    QFontMetricsF metrics;
    unsigned decoration = 0;
    int ascent = 0;
    // Pages repeat their words and, in Chinese, their characters.
    QHash<QString, int> widths;
};

// Decodes "data:[type][;base64],payload"; a null image when it is no picture.
UIImage decodeDataUrl(const QString& url) {
    // Everything before the first comma is the media type and flags, and everything after it is
    // the payload; an address with no comma gives a null image.
    const qsizetype comma = url.indexOf(u',');
    if (comma < 0) return {};
    // Offset 5 skips the "data:" prefix, which imageFor checks before calling this.
    const QString meta = url.mid(5, comma - 5);
    const QByteArray payload = url.mid(comma + 1).toLatin1();
    // The payload is always percent-decoded, and then base64-decoded only when the type ends in
    // ";base64"; for example "data:image/png;base64,AAAA" decodes "AAAA" as base64.
    const QByteArray bytes = meta.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
                                 ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload))
                                 : QByteArray::fromPercentEncoding(payload);
    return UIImage::imageWithData(bytes);
}

}  // namespace

// The engine's side of a document. It owns the parsed document and the per-page state that
// WebDocument's methods read and set directly.
class WebDocument::Container final : public litehtml::document_container {
public:
    // A null resource set becomes an empty one, so later lookups never need a null check.
    Container(const QUrl& url, std::shared_ptr<const WebResources> resources)
        : url_(url), base_(url), resources_(std::move(resources)) {
        if (!resources_) resources_ = std::make_shared<WebResources>();
    }
    // The document goes first because, while it is destroyed, it frees its fonts through
    // delete_font on this container.
    ~Container() { doc_.reset(); }

    // Spans are clamped before the engine sees the markup, because the engine builds every cell a
    // span asks for while it parses.
    void parse(const QString& html) {
        const QByteArray utf8 = WebDocument::clampTableSpans(html).toUtf8();
        doc_ = litehtml::document::createFromUTF8(utf8.constData(), this, &engineContext());
    }

    // ---- The engine's callbacks.
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override {
        // Every page is set in the pinned family, so a page looks and
        // measures the same on every machine.
        const CGFloat points = std::max(size, 1);
        // Weights of 600 and up take the bold system font and all lighter weights the regular one;
        // the family name the engine passes is ignored.
        UIFont base = weight >= 600 ? UIFont::boldSystemFontOfSize(points) : UIFont::systemFontOfSize(points);
        QFont font = base.qfont();
        if (italic == litehtml::fontStyleItalic) font.setItalic(true);
        // Ownership passes to the engine as an integer handle and returns through delete_font.
        auto* f = new Font{font, QFontMetricsF(font, UIFont::metricsDevice()), decoration, 0, {}};
        // Ascent and descent are rounded separately, so the height can differ from the rounded
        // font height; for example 14.6 and 3.4 give 15 + 3 = 18.
        f->ascent = qRound(f->metrics.ascent());
        if (fm) {
            fm->ascent = f->ascent;
            fm->descent = qRound(f->metrics.descent());
            fm->height = fm->ascent + fm->descent;
            fm->x_height = qRound(f->metrics.xHeight());
            // Spaces are drawn for italic or decorated text so that underlines and strikes run on
            // across the gaps between words.
            fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
        }
        return reinterpret_cast<litehtml::uint_ptr>(f);
    }

    void delete_font(litehtml::uint_ptr hFont) override { delete reinterpret_cast<Font*>(hFont); }

    // Widths are cached per exact string and rounded to whole pixels, the unit the engine lays out
    // in; a null font or string measures 0.
    int text_width(const litehtml::tchar_t* str, litehtml::uint_ptr hFont) override {
        auto* f = reinterpret_cast<Font*>(hFont);
        if (!f || !str) return 0;
        const QString s = QString::fromUtf8(str);
        auto it = f->widths.constFind(s);
        if (it == f->widths.constEnd()) it = f->widths.insert(s, qRound(f->metrics.horizontalAdvance(s)));
        return *it;
    }

    // The engine hands over the painter as its drawing context; a null painter, font or string
    // draws nothing.
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* str, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override {
        auto* painter = reinterpret_cast<QPainter*>(hdc);
        const auto* f = reinterpret_cast<const Font*>(hFont);
        if (!painter || !f || !str) return;
        const QString s = QString::fromUtf8(str);
        const QColor c = toQColor(color);
        // Laid out against the metrics device, as labels are, so the glyphs
        // sit where the widths above put them whatever the target's dpi.
        QTextLayout layout(s, f->font, UIFont::metricsDevice());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (line.isValid()) {
            // The line's own ascent is swapped for the rounded one the engine was given, so the
            // baseline lands at pos.y plus that ascent, where the layout expects it.
            const QPointF origin(pos.x, pos.y + f->ascent - line.ascent());
            painter->setPen(c);
            for (const QGlyphRun& run : layout.glyphRuns()) painter->drawGlyphRun(origin, run);
        }
        // Decorations are filled bars across the full box width, at least one unit thick: the
        // underline sits at the font's underline offset below the baseline, the strike half an
        // x-height above it, and the overline at the top of the box.
        if (f->decoration) {
            const qreal thickness = std::max<qreal>(f->metrics.lineWidth(), 1);
            const qreal baseline = pos.y + f->ascent;
            auto bar = [&](qreal y) { painter->fillRect(QRectF(pos.x, y, pos.width, thickness), c); };
            if (f->decoration & litehtml::font_decoration_underline)
                bar(baseline + f->metrics.underlinePos());
            if (f->decoration & litehtml::font_decoration_linethrough)
                bar(baseline - f->metrics.xHeight() / 2);
            if (f->decoration & litehtml::font_decoration_overline) bar(pos.y);
        }
    }

    // Points to pixels at 96 per 72; for example 12pt gives 16px, the default font size below.
    int pt_to_px(int pt) const override { return int(std::lround(pt * 4.0 / 3.0)); }
    int get_default_font_size() const override { return 16; }
    // The name reported here never picks a font, because create_font ignores the family it is
    // given.
    const litehtml::tchar_t* get_default_font_name() const override { return "WenQuanYi Micro Hei"; }

    // An image marker is drawn when its picture is known; otherwise, or when the image is empty,
    // the marker falls back to a drawn shape.
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        auto* painter = reinterpret_cast<QPainter*>(hdc);
        if (!painter) return;
        const QRectF r = toRect(marker.pos);
        if (!marker.image.empty()) {
            const UIImage image = imageFor(marker.image.c_str(), marker.baseurl);
            if (image) {
                painter->drawImage(r, image.displayImage());
                return;
            }
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor c = toQColor(marker.color);
        switch (marker.marker_type) {
            case litehtml::list_style_type_none:
                break;
            case litehtml::list_style_type_circle:
                painter->setPen(QPen(c, 1));
                painter->setBrush(Qt::NoBrush);
                // Half a unit in from each edge, so the one-unit stroke stays inside the marker
                // box.
                painter->drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
                break;
            case litehtml::list_style_type_square:
                painter->fillRect(r, c);
                break;
            // Every other list style, disc included, becomes a filled circle.
            default:
                painter->setPen(Qt::NoPen);
                painter->setBrush(c);
                painter->drawEllipse(r);
                break;
        }
        painter->restore();
    }

    // Only http and https pictures are listed as missing; data addresses are decoded when drawn,
    // and others are dropped. An address already in the resources or already listed is not added
    // again.
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
        const QUrl url = resolve(src, baseurl);
        if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return;
        const QString key = url.toString();
        if (!resources_->images.contains(key) && !missingImages_.contains(key)) missingImages_.append(key);
    }

    // A picture that is not loaded yet measures 0 by 0, so the layout has no space for it until it
    // is in the resources.
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override {
        const UIImage image = imageFor(src, baseurl);
        sz.width = image ? int(std::lround(image.size().width)) : 0;
        sz.height = image ? int(std::lround(image.size().height)) : 0;
    }

    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto* painter = reinterpret_cast<QPainter*>(hdc);
        if (!painter) return;
        painter->save();
        const QRectF clip = toRect(bg.clip_box);
        const auto& br = bg.border_radius;
        // Only the horizontal radii are looked at to decide whether a box is rounded.
        const bool rounded = br.top_left_x || br.top_right_x || br.bottom_left_x || br.bottom_right_x;
        if (rounded) {
            // One radius for all corners is enough for the rounded boxes pages use.
            const qreal radius =
                std::max({br.top_left_x, br.top_right_x, br.bottom_left_x, br.bottom_right_x});
            QPainterPath path;
            path.addRoundedRect(toRect(bg.border_box), radius, radius);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setClipPath(path, Qt::IntersectClip);
        }
        // The clip is intersected with the painter's current clip, and the save and restore around
        // it keep it from reaching later drawing.
        painter->setClipRect(clip, Qt::IntersectClip);
        if (bg.color.alpha > 0) painter->fillRect(clip, toQColor(bg.color));
        if (!bg.image.empty()) drawBackgroundImage(*painter, bg, clip);
        painter->restore();
    }

    // A rounded box with a visible top side is drawn as one stroke in the top side's width and
    // colour, inset by half that width so the stroke stays inside the box.
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& pos,
                      bool) override {
        auto* painter = reinterpret_cast<QPainter*>(hdc);
        if (!painter) return;
        auto visible = [](const litehtml::border& side) {
            return side.width > 0 && side.style != litehtml::border_style_none &&
                   side.style != litehtml::border_style_hidden && side.color.alpha > 0;
        };
        const QRectF r = toRect(pos);
        const auto& rad = b.radius;
        const int radius = std::max({rad.top_left_x, rad.top_right_x, rad.bottom_left_x, rad.bottom_right_x});
        painter->save();
        if (radius > 0 && visible(b.top)) {
            // A rounded box: one stroke in the top side's width and colour.
            const qreal w = b.top.width;
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(toQColor(b.top.color), w));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2), radius, radius);
            painter->restore();
            return;
        }
        // Each other side is painted on its own strip: dotted and dashed sides as one line down
        // the middle of the strip, every other style as a filled strip.
        auto side = [&](const litehtml::border& s, const QRectF& area) {
            if (!visible(s)) return;
            const QColor c = toQColor(s.color);
            if (s.style == litehtml::border_style_dotted || s.style == litehtml::border_style_dashed) {
                QPen pen(c, s.width, s.style == litehtml::border_style_dotted ? Qt::DotLine : Qt::DashLine);
                pen.setCapStyle(Qt::FlatCap);
                painter->setPen(pen);
                if (area.width() >= area.height())
                    painter->drawLine(QPointF(area.left(), area.center().y()),
                                      QPointF(area.right(), area.center().y()));
                else
                    painter->drawLine(QPointF(area.center().x(), area.top()),
                                      QPointF(area.center().x(), area.bottom()));
            } else {
                painter->fillRect(area, c);
            }
        };
        // The top and bottom strips span the full width and the left and right strips the full
        // height, so each corner is covered by two strips.
        side(b.top, QRectF(r.left(), r.top(), r.width(), b.top.width));
        side(b.bottom, QRectF(r.left(), r.bottom() - b.bottom.width, r.width(), b.bottom.width));
        side(b.left, QRectF(r.left(), r.top(), b.left.width, r.height()));
        side(b.right, QRectF(r.right() - b.right.width, r.top(), b.right.width, r.height()));
        painter->restore();
    }

    // Runs of whitespace in the title collapse to single spaces, and the ends are trimmed.
    void set_caption(const litehtml::tchar_t* caption) override { title_ = text(caption).simplified(); }

    // A relative base resolves against the page address; a base that does not resolve to a valid
    // address leaves the current one in place.
    void set_base_url(const litehtml::tchar_t* base) override {
        const QUrl b = url_.resolved(QUrl(text(base).trimmed()));
        if (b.isValid()) base_ = b;
    }

    // Nothing is done here for linked elements.
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}

    // Records where a tapped link leads, resolved against the document base, for linkAt to
    // collect; an empty href records nothing.
    void on_anchor_click(const litehtml::tchar_t* href, const litehtml::element::ptr&) override {
        const QString h = text(href).trimmed();
        if (!h.isEmpty()) clicked_ = base_.resolved(QUrl(h));
    }

    void set_cursor(const litehtml::tchar_t*) override {}

    // The text comes in and goes back as UTF-8. For capitalize, the first letter at the start or
    // after whitespace is raised: "hello world" gives "Hello World", while "o'neil" stays as it is
    // after the apostrophe.
    void transform_text(litehtml::tstring& str, litehtml::text_transform tt) override {
        QString s = QString::fromStdString(str);
        switch (tt) {
            case litehtml::text_transform_uppercase:
                s = s.toUpper();
                break;
            case litehtml::text_transform_lowercase:
                s = s.toLower();
                break;
            case litehtml::text_transform_capitalize: {
                bool start = true;
                for (qsizetype i = 0; i < s.size(); ++i) {
                    if (start && s[i].isLetter()) s[i] = s[i].toUpper();
                    start = s[i].isSpace();
                }
                break;
            }
            case litehtml::text_transform_none:
                break;
        }
        str = s.toStdString();
    }

    // A known sheet returns its text and makes its own address the base, so the sheet's relative
    // references resolve against it. An unknown http or https sheet is listed once as missing and
    // left empty; other schemes are dropped.
    void import_css(litehtml::tstring& css, const litehtml::tstring& href,
                    litehtml::tstring& baseurl) override {
        const QUrl url = resolve(href.c_str(), baseurl.c_str());
        if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return;
        const QString key = url.toString();
        const auto it = resources_->styleSheets.constFind(key);
        if (it == resources_->styleSheets.constEnd()) {
            if (!missingStyleSheets_.contains(key)) missingStyleSheets_.append(key);
            return;
        }
        css = it->toStdString();
        baseurl = key.toStdString();
    }

    // Each clip saves the painter and is counted, so del_clip and draw() can unwind exactly what
    // was pushed. An axis marked not valid is left practically unbounded, and corner radii are
    // ignored.
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                  bool valid_y) override {
        if (!painter_) return;
        QRectF r = toRect(pos);
        if (!valid_x) r.setLeft(-1e7), r.setRight(1e7);
        if (!valid_y) r.setTop(-1e7), r.setBottom(1e7);
        painter_->save();
        painter_->setClipRect(r, Qt::IntersectClip);
        ++clipDepth_;
    }

    void del_clip() override {
        // An unmatched del_clip, or one outside draw(), does nothing.
        if (!painter_ || clipDepth_ == 0) return;
        painter_->restore();
        --clipDepth_;
    }

    // The viewport from the last layout(), or 375 by 667 before the first one.
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, viewport_.width(), viewport_.height());
    }

    // No custom elements, so the engine builds every element itself.
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }

    // Media queries see a colour screen the size of the viewport, at 96 dpi.
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = viewport_.width();
        media.height = viewport_.height();
        media.device_width = viewport_.width();
        media.device_height = viewport_.height();
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = 96;
    }

    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "zh-CN";
    }

    // Words end where a line may break (so Chinese text wraps between
    // characters); each space is its own piece, as the engine expects.
    void split_text(const char* str, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override {
        const QString s = QString::fromUtf8(str);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, s);
        QString word;
        auto flush = [&] {
            if (word.isEmpty()) return;
            on_word(word.toUtf8().constData());
            word.clear();
        };
        qsizetype from = 0;
        while (from < s.size()) {
            qsizetype to = finder.toNextBoundary();
            // A failed boundary search, or one that makes no progress, takes the rest of the
            // string. For example, "你好 world" gives the words "你" and "好", one space, then
            // "world".
            if (to < 0 || to <= from) to = s.size();
            for (qsizetype i = from; i < to; ++i) {
                if (isBreakingSpace(s[i])) {
                    flush();
                    on_space(QString(s[i]).toUtf8().constData());
                } else {
                    word.append(s[i]);
                }
            }
            flush();
            from = to;
        }
    }

    // ---- Ours.
    QUrl resolve(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
        QUrl base = base_;
        if (baseurl && *baseurl) base = base_.resolved(QUrl(text(baseurl)));
        return base.resolved(QUrl(text(src).trimmed()));
    }

    // Data addresses are decoded once per exact string, with failures cached as null images too.
    // Any other address is looked up in the resources by its resolved text, and one that is
    // missing gives a null image.
    UIImage imageFor(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) {
        const QString s = text(src).trimmed();
        if (s.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
            auto it = dataImages_.find(s);
            if (it == dataImages_.end()) it = dataImages_.insert(s, decodeDataUrl(s));
            return *it;
        }
        return resources_->images.value(resolve(src, baseurl).toString());
    }

    // Tiles are drawn at the engine's image size. On a repeated axis the start steps back whole
    // tiles to the clip edge: with position 30, clip left 0 and width 20 it becomes 30 - 2 × 20 =
    // -10, and tiles follow until the clip's far edge.
    void drawBackgroundImage(QPainter& painter, const litehtml::background_paint& bg, const QRectF& clip) {
        const UIImage image = imageFor(bg.image.c_str(), bg.baseurl.c_str());
        const qreal w = bg.image_size.width, h = bg.image_size.height;
        if (!image || w < 1 || h < 1) return;
        const QImage pixels = image.displayImage();
        const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_x;
        const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_y;
        qreal x0 = bg.position_x, y0 = bg.position_y;
        if (repeatX) x0 -= std::ceil((x0 - clip.left()) / w) * w;
        if (repeatY) y0 -= std::ceil((y0 - clip.top()) / h) * h;
        // On an axis that does not repeat, the end is one unit past the start, so the loop draws
        // exactly one tile there.
        const qreal x1 = repeatX ? clip.right() : x0 + 1;
        const qreal y1 = repeatY ? clip.bottom() : y0 + 1;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (qreal y = y0; y < y1; y += h)
            for (qreal x = x0; x < x1; x += w) painter.drawImage(QRectF(x, y, w, h), pixels);
    }

    QUrl url_;
    QUrl base_;
    // Never null after construction; the resource set is shared and only read here.
    std::shared_ptr<const WebResources> resources_;
    QHash<QString, UIImage> dataImages_;
    QStringList missingStyleSheets_;
    QStringList missingImages_;
    QString title_;
    // The size given to the engine for media queries and the client rect; it changes only in
    // layout().
    QSize viewport_{375, 667};
    int laidOutWidth_ = 0;
    CGSize contentSize_;
    // Set only while draw() runs; clip callbacks at any other time do nothing.
    QPainter* painter_ = nullptr;
    int clipDepth_ = 0;
    // Filled by on_anchor_click during linkAt() and emptied again before linkAt() returns.
    std::optional<QUrl> clicked_;
    litehtml::document::ptr doc_;
};

// Parsing happens at once, so the missing lists describe this markup as soon as the constructor
// returns.
WebDocument::WebDocument(const QString& html, const QUrl& url, std::shared_ptr<const WebResources> resources)
    : container_(std::make_unique<Container>(url, std::move(resources))) {
    container_->parse(html);
}

WebDocument::~WebDocument() = default;

QUrl WebDocument::url() const {
    return container_->url_;
}

// The engine builds as many grid cells as a page asks for while it parses:
// one cell with colspan=1000000 held the view for many seconds.
QString WebDocument::clampTableSpans(const QString& html) {
    // Markup without "span" anywhere is returned as it is, without running the patterns.
    if (!html.contains(QLatin1String("span"), Qt::CaseInsensitive)) return html;
    static const QRegularExpression cellTag(QStringLiteral("<t[dh]\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Matches a colspan or rowspan that follows whitespace, with the value quoted or not, and
    // captures only its digits.
    static const QRegularExpression spanValue(QStringLiteral("\\s(col|row)span\\s*=\\s*[\"']?\\s*(\\d+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype copied = 0;
    for (auto cells = cellTag.globalMatch(html); cells.hasNext();) {
        const QRegularExpressionMatch cell = cells.next();
        QString tag = cell.captured();
        bool changed = false;
        // Right to left, so that a replacement leaves the earlier offsets as they are.
        QList<QRegularExpressionMatch> spans;
        for (auto it = spanValue.globalMatch(tag); it.hasNext();) spans.append(it.next());
        for (qsizetype i = spans.size() - 1; i >= 0; --i) {
            const QRegularExpressionMatch& span = spans[i];
            // Column spans are held to 1000 and row spans to 65534.
            const int most =
                span.captured(1).compare(QLatin1String("col"), Qt::CaseInsensitive) == 0 ? 1000 : 65534;
            QStringView digits = span.capturedView(2);
            while (digits.size() > 1 && digits.front() == u'0') digits = digits.mid(1);
            if (digits.size() <= 5 && digits.toInt() <= most) continue;
            // Replaces the whole digit run, leading zeros included; for example colspan=1000000
            // becomes 1000, and rowspan=70000 becomes 65534.
            tag.replace(span.capturedStart(2), span.capturedLength(2), QString::number(most));
            changed = true;
        }
        if (!changed) continue;
        // The text between changed tags is copied unchanged, and unchanged tags are carried over
        // inside that text.
        out += QStringView(html).mid(copied, cell.capturedStart() - copied);
        out += tag;
        copied = cell.capturedEnd();
    }
    // When no tag needed a change, the input is returned as it is.
    if (copied == 0) return html;
    out += QStringView(html).mid(copied);
    return out;
}

QString WebDocument::title() const {
    return container_->title_;
}

QStringList WebDocument::missingStyleSheets() const {
    return container_->missingStyleSheets_;
}

QStringList WebDocument::missingImages() const {
    return container_->missingImages_;
}

// Width and height are held to at least 1. Media features are sent again only when the viewport
// changes, so media queries are re-checked. The content is at least as wide as the layout width
// and wider when fixed widths overflow; with no document the size is that width by 0.
CGSize WebDocument::layout(int width, int viewportHeight) {
    Container& c = *container_;
    width = std::max(width, 1);
    const QSize viewport(width, std::max(viewportHeight, 1));
    const bool mediaChanged = viewport != c.viewport_;
    c.viewport_ = viewport;
    c.laidOutWidth_ = width;
    if (!c.doc_) {
        c.contentSize_ = CGSize(width, 0);
        return c.contentSize_;
    }
    if (mediaChanged) c.doc_->media_changed();
    c.doc_->render(width);
    c.contentSize_ = CGSize(std::max(width, c.doc_->width()), std::max(0, c.doc_->height()));
    return c.contentSize_;
}

CGSize WebDocument::contentSize() const {
    return container_->contentSize_;
}

int WebDocument::laidOutWidth() const {
    return container_->laidOutWidth_;
}

// Draws the document at the page origin, limited to the clip area.
void WebDocument::draw(QPainter& painter, const CGRect& clip) {
    Container& c = *container_;
    if (!c.doc_) return;
    // The clip is widened outward to whole pixels plus one, so partly covered edge pixels are
    // painted too; for example x 10.5 and width 20.2 give x 10 and width 22.
    const litehtml::position area(int(std::floor(clip.origin.x)), int(std::floor(clip.origin.y)),
                                  int(std::ceil(clip.size.width)) + 1, int(std::ceil(clip.size.height)) + 1);
    painter.save();
    c.painter_ = &painter;
    c.clipDepth_ = 0;
    c.doc_->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), 0, 0, &area);
    // Clips the engine pushed but never removed are undone here, so the painter leaves in the
    // state it came in.
    while (c.clipDepth_ > 0) {
        painter.restore();
        --c.clipDepth_;
    }
    c.painter_ = nullptr;
    painter.restore();
}

// Plays a hover, a press, a release and a leave at the point, using the placement from the last
// layout(); a link the engine reports through on_anchor_click is returned and cleared. The redraw
// areas are ignored.
std::optional<QUrl> WebDocument::linkAt(CGPoint point) {
    Container& c = *container_;
    if (!c.doc_) return std::nullopt;
    const int x = int(std::floor(point.x)), y = int(std::floor(point.y));
    litehtml::position::vector redraw;
    c.clicked_.reset();
    c.doc_->on_mouse_over(x, y, x, y, redraw);
    c.doc_->on_lbutton_down(x, y, x, y, redraw);
    c.doc_->on_lbutton_up(x, y, x, y, redraw);
    c.doc_->on_mouse_leave(redraw);
    return std::exchange(c.clicked_, std::nullopt);
}

// Looks for an element with that id first, then for an anchor with that name, and answers its
// placement's y from the last layout; an empty fragment or no document gives none.
std::optional<CGFloat> WebDocument::anchorTop(const QString& fragment) {
    Container& c = *container_;
    if (!c.doc_ || !c.doc_->root() || fragment.isEmpty()) return std::nullopt;
    // Only plain names reach the selector parser.
    for (QChar ch : fragment)
        if (!(ch.isLetterOrNumber() || ch == u'-' || ch == u'_')) return std::nullopt;
    // Only letters, digits, hyphens and underscores get here, so the name goes into the selectors
    // without quoting.
    const std::string name = fragment.toStdString();
    litehtml::element::ptr el = c.doc_->root()->select_one("#" + name);
    if (!el) el = c.doc_->root()->select_one("a[name=\"" + name + "\"]");
    if (!el) return std::nullopt;
    return CGFloat(el->get_placement().y);
}
