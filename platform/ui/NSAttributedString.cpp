/*
 * Keeps a string together with an ordered list of spans, each a range plus attributes. Spans may
 * overlap, and later spans are merged over earlier ones. runs() flattens the spans into
 * consecutive ranges of combined attributes. Lookups and equality go through runs(). The editing
 * methods rewrite the span list so that positions track the text.
 */
#include "platform/ui/NSAttributedString.h"

#include <algorithm>

namespace {

// Resets only the optional field named by the key and leaves the other fields set.
void clearKey(NSTextAttributes& a, NSAttributedString::Key key) {
    using K = NSAttributedString::Key;
    switch (key) {
        case K::font:
            a.font.reset();
            break;
        case K::foregroundColor:
            a.foregroundColor.reset();
            break;
        case K::backgroundColor:
            a.backgroundColor.reset();
            break;
        case K::paragraphStyle:
            a.paragraphStyle.reset();
            break;
        case K::underlineStyle:
            a.underlineStyle.reset();
            break;
        case K::underlineColor:
            a.underlineColor.reset();
            break;
        case K::shadow:
            a.shadow.reset();
            break;
        case K::link:
            a.link.reset();
            break;
        case K::attachment:
            a.attachment.reset();
            break;
    }
}

}  // namespace

NSAttributedString::NSAttributedString(const QString& text, const NSTextAttributes& attributes)
    : text_(text) {
    // Empty attributes or empty text produce no span, so the string starts with none.
    if (!attributes.isEmpty() && !text_.isEmpty()) spans_.push_back({NSRange(0, text_.size()), attributes});
}

NSAttributedString NSAttributedString::withAttachment(const NSTextAttachment& attachment) {
    NSTextAttributes a;
    a.attachment = attachment;
    // The single object replacement character carries the attachment.
    return NSAttributedString(QString(QChar(0xFFFC)), a);
}

// Collects 0, the text length and both edges of every span, then sorts and deduplicates them. For
// example, length 10 with spans [2,5) and [4,8) gives 0, 2, 4, 5, 8 and 10.
std::vector<qsizetype> NSAttributedString::boundaries() const {
    std::vector<qsizetype> b{0, text_.size()};
    for (const Span& s : spans_) {
        b.push_back(s.range.location);
        b.push_back(s.range.end());
    }
    std::sort(b.begin(), b.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return b;
}

std::vector<NSAttributedString::Run> NSAttributedString::runs() const {
    std::vector<Run> out;
    if (text_.isEmpty()) return out;
    const auto b = boundaries();
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        const NSRange seg(b[i], b[i + 1] - b[i]);
        if (seg.length <= 0) continue;
        NSTextAttributes a;
        for (const Span& s : spans_)
            if (s.range.location <= seg.location && s.range.end() >= seg.end()) a.merge(s.attributes);
        // Neighbouring segments with equal attributes join into one run.
        if (!out.empty() && out.back().attributes == a) {
            out.back().range.length += seg.length;
        } else {
            out.push_back({seg, std::move(a)});
        }
    }
    return out;
}

NSTextAttributes NSAttributedString::attributesAtIndex(qsizetype index, NSRange* effectiveRange) const {
    if (index < 0 || index >= text_.size()) {
        // An index outside the text reports an empty range at the clamped index. For example,
        // index 15 on length 10 gives (10, 0).
        if (effectiveRange) *effectiveRange = NSRange(qBound<qsizetype>(0, index, text_.size()), 0);
        return {};
    }
    // runs() is rebuilt on every call, so each lookup costs a full flatten.
    for (const Run& r : runs()) {
        if (r.range.contains(index)) {
            if (effectiveRange) *effectiveRange = r.range;
            return r.attributes;
        }
    }
    return {};
}

NSAttributedString NSAttributedString::attributedSubstring(NSRange range) const {
    const NSRange r = range.clampedTo(text_.size());
    NSAttributedString out;
    out.text_ = text_.mid(r.location, r.length);
    // The substring stays non-null even when the range is empty.
    if (out.text_.isNull()) out.text_ = QStringLiteral("");
    for (const Span& s : spans_) {
        const qsizetype a = std::max(s.range.location, r.location);
        const qsizetype b = std::min(s.range.end(), r.end());
        // Spans are clipped to the range and shifted to its start. For example, span [2,8) within
        // range [4,10) becomes [0,4).
        if (b > a) out.spans_.push_back({NSRange(a - r.location, b - a), s.attributes});
    }
    return out;
}

void NSAttributedString::addAttributes(const NSTextAttributes& attributes, NSRange range) {
    const NSRange r = range.clampedTo(text_.size());
    if (r.length == 0 || attributes.isEmpty()) return;
    // The span is appended at the end, so it takes precedence over earlier spans where they
    // overlap.
    spans_.push_back({r, attributes});
}

void NSAttributedString::setAttributes(const NSTextAttributes& attributes, NSRange range) {
    const NSRange r = range.clampedTo(text_.size());
    if (r.length == 0) return;
    // Every key is stripped over the range first, so the new attributes replace the old ones
    // instead of merging with them.
    for (Key k : {Key::font, Key::foregroundColor, Key::backgroundColor, Key::paragraphStyle,
                  Key::underlineStyle, Key::underlineColor, Key::shadow, Key::link, Key::attachment})
        removeAttribute(k, r);
    addAttributes(attributes, r);
}

void NSAttributedString::addFont(const UIFont& font, NSRange range) {
    NSTextAttributes a;
    a.font = font;
    addAttributes(a, range);
}

void NSAttributedString::addForegroundColor(const UIColor& color, NSRange range) {
    NSTextAttributes a;
    a.foregroundColor = color;
    addAttributes(a, range);
}

void NSAttributedString::addParagraphStyle(const NSParagraphStyle& style, NSRange range) {
    NSTextAttributes a;
    a.paragraphStyle = style;
    addAttributes(a, range);
}

void NSAttributedString::addUnderline(NSUnderlineStyle style, NSRange range) {
    NSTextAttributes a;
    a.underlineStyle = style;
    addAttributes(a, range);
}

void NSAttributedString::addShadow(const NSShadow& shadow, NSRange range) {
    NSTextAttributes a;
    a.shadow = shadow;
    addAttributes(a, range);
}

void NSAttributedString::addLink(const QVariant& payload, NSRange range) {
    NSTextAttributes a;
    a.link = payload;
    addAttributes(a, range);
}

void NSAttributedString::removeAttribute(Key key, NSRange range) {
    const NSRange r = range.clampedTo(text_.size());
    if (r.length == 0) return;
    std::vector<Span> out;
    out.reserve(spans_.size() + 2);
    // Each span keeps its place in the order, so precedence is unchanged.
    for (const Span& s : spans_) {
        const qsizetype a = std::max(s.range.location, r.location);
        const qsizetype b = std::min(s.range.end(), r.end());
        if (b <= a) {
            out.push_back(s);
            continue;
        }
        // A span crossing the range can split into up to three pieces. For example, removing font
        // over [3,5) from [0,10) leaves [0,3) unchanged, [3,5) without the font (dropped if
        // nothing remains), and [5,10) unchanged.
        if (s.range.location < a)
            out.push_back({NSRange(s.range.location, a - s.range.location), s.attributes});
        Span mid{NSRange(a, b - a), s.attributes};
        clearKey(mid.attributes, key);
        if (!mid.attributes.isEmpty()) out.push_back(std::move(mid));
        if (s.range.end() > b) out.push_back({NSRange(b, s.range.end() - b), s.attributes});
    }
    spans_ = std::move(out);
}

void NSAttributedString::replaceCharacters(NSRange range, const NSAttributedString& text) {
    const NSRange r = range.clampedTo(text_.size());
    const qsizetype a = r.location, b = r.end(), n = text.length();
    // For example, replacing [3,5) in a text of length 10 with 4 characters gives delta 2. A span
    // [2,7) becomes [2,3) and [7,9), and [6,9) becomes [8,11). A span lying wholly inside the
    // replaced range is dropped.
    const qsizetype delta = n - (b - a);
    std::vector<Span> out;
    out.reserve(spans_.size() + text.spans_.size() + 2);
    for (const Span& s : spans_) {
        const qsizetype s0 = s.range.location, s1 = s.range.end();
        // The part before the replaced range and the part after it, shifted;
        // a span across the range becomes two pieces around the new text.
        if (s0 < a) out.push_back({NSRange(s0, std::min(s1, a) - s0), s.attributes});
        if (s1 > b) {
            const qsizetype from = std::max(s0, b);
            out.push_back({NSRange(from + delta, s1 - from), s.attributes});
        }
    }
    // The inserted text's spans come last, so they win over older spans on merge.
    for (const Span& s : text.spans_)
        out.push_back({NSRange(s.range.location + a, s.range.length), s.attributes});
    // The text is replaced only after every span was computed from the old positions.
    text_.replace(a, b - a, text.text_);
    spans_ = std::move(out);
}

void NSAttributedString::replaceCharacters(NSRange range, const QString& text) {
    const NSRange r = range.clampedTo(text_.size());
    NSTextAttributes inherited;
    if (!text.isEmpty() && !text_.isEmpty()) {
        // The inherited attributes come from the first replaced character, or from the character
        // before the insertion point, or from index 0 when inserting at the start. For example,
        // inserting at 5 copies the attributes at 4.
        const qsizetype from = r.length > 0 ? r.location : (r.location > 0 ? r.location - 1 : 0);
        inherited = attributesAtIndex(from);
    }
    replaceCharacters(r, NSAttributedString(text, inherited));
}

void NSAttributedString::appendAttributedString(const NSAttributedString& other) {
    replaceCharacters(NSRange(text_.size(), 0), other);
}

void NSAttributedString::appendString(const QString& text) {
    replaceCharacters(NSRange(text_.size(), 0), text);
}

void NSAttributedString::insertAttributedString(const NSAttributedString& text, qsizetype index) {
    replaceCharacters(NSRange(index, 0), text);
}

void NSAttributedString::deleteCharacters(NSRange range) {
    // Deleting is a replacement with an empty string, so later spans shift left by the range's
    // length.
    replaceCharacters(range, NSAttributedString());
}

bool operator==(const NSAttributedString& a, const NSAttributedString& b) {
    if (a.text_ != b.text_) return false;
    // Equality compares the flattened runs, so different span lists that draw the same way are
    // equal.
    const auto ra = a.runs();
    const auto rb = b.runs();
    if (ra.size() != rb.size()) return false;
    for (std::size_t i = 0; i < ra.size(); ++i)
        if (ra[i].range != rb[i].range || !(ra[i].attributes == rb[i].attributes)) return false;
    return true;
}
