#pragma once

#include "platform/ui/NSRange.h"
#include "platform/ui/NSTextAttributes.h"

#include <QtCore/QString>

#include <vector>

// Text with attributes over UTF-16 ranges. A value: copies are independent
// (the mutable copy of the phone is a plain copy here).
//
// Attributes are kept as spans in the order they were added; where spans
// overlap, the one added later wins for the attributes it sets. Ranges
// reaching past the text are cut to it and empty ones are ignored, so a
// caller's stale range never throws.
class NSAttributedString {
public:
    NSAttributedString() = default;
    explicit NSAttributedString(const QString& text, const NSTextAttributes& attributes = {});
    // An attachment alone: one U+FFFC carrying it.
    static NSAttributedString withAttachment(const NSTextAttachment& attachment);

    const QString& string() const { return text_; }
    qsizetype length() const { return text_.size(); }
    bool isEmpty() const { return text_.isEmpty(); }

    // The attributes in force at a unit (empty outside the text). When
    // `effectiveRange` is given it receives the run around the index over
    // which they stay the same.
    NSTextAttributes attributesAtIndex(qsizetype index, NSRange* effectiveRange = nullptr) const;

    struct Run {
        NSRange range;
        NSTextAttributes attributes;
    };
    // The text cut into runs of equal attributes, in order, covering it all.
    std::vector<Run> runs() const;
    NSAttributedString attributedSubstring(NSRange range) const;

    NSAttributedString mutableCopy() const { return *this; }

    // ---- Editing.
    void addAttributes(const NSTextAttributes& attributes, NSRange range);
    // Drops every attribute in the range, then adds these.
    void setAttributes(const NSTextAttributes& attributes, NSRange range);
    void addFont(const UIFont& font, NSRange range);
    void addForegroundColor(const UIColor& color, NSRange range);
    void addParagraphStyle(const NSParagraphStyle& style, NSRange range);
    void addUnderline(NSUnderlineStyle style, NSRange range);
    void addShadow(const NSShadow& shadow, NSRange range);
    void addLink(const QVariant& payload, NSRange range);

    enum class Key {
        font,
        foregroundColor,
        backgroundColor,
        paragraphStyle,
        underlineStyle,
        underlineColor,
        shadow,
        link,
        attachment
    };
    void removeAttribute(Key key, NSRange range);

    void appendAttributedString(const NSAttributedString& other);
    void appendString(const QString& text);
    // Plain text takes the attributes of the first replaced unit, or for an
    // insertion those of the unit before (after, at the start).
    void replaceCharacters(NSRange range, const QString& text);
    // Attributed text keeps its own attributes only.
    void replaceCharacters(NSRange range, const NSAttributedString& text);
    void insertAttributedString(const NSAttributedString& text, qsizetype index);
    void deleteCharacters(NSRange range);

    friend bool operator==(const NSAttributedString& a, const NSAttributedString& b);

private:
    struct Span {
        NSRange range;
        NSTextAttributes attributes;
    };
    // Span edges inside (start, end) of the text, sorted, with 0 and length.
    std::vector<qsizetype> boundaries() const;
    void splitAt(qsizetype index);

    QString text_;
    std::vector<Span> spans_;
};

using NSMutableAttributedString = NSAttributedString;
