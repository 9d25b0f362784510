/*
 * Turns Han characters into upper-case toneless pinyin with one ICU Han-Latin transliterator
 * shared by the process, caching each character's result. Strings are walked by code point, so a
 * surrogate pair counts as one character. convert, initials and firstLetter all read
 * Syllables::of; matches falls back to convert and initials only for names holding Han when the
 * search text holds none.
 */
#include "platform/kits/Pinyin.h"

#include "platform/foundation/Log.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uscript.h>
#include <QtCore/QHash>
#include <memory>
#include <mutex>

namespace {

bool isHan(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    // A failed script lookup counts as not Han.
    return uscript_getScript(UChar32(c), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

QString fromIcu(const icu::UnicodeString& u) {
    // Both string types hold UTF-16, so the buffer is copied unit for unit.
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

// One ICU transliterator for the process and the syllables it gave, per
// character. ICU's transliterators are not safe to share between threads, so
// a lock guards both.
class Syllables {
public:
    static Syllables& shared() {
        static Syllables s;
        return s;
    }

    // The syllable of a Han character, or the character itself.
    QString of(char32_t c) {
        std::lock_guard lock(mutex_);
        auto it = cache_.constFind(c);
        if (it != cache_.constEnd()) return *it;
        QString out = convert(c);
        cache_.insert(c, out);
        return out;
    }

private:
    Syllables() {
        UErrorCode status = U_ZERO_ERROR;
        han_.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        // A missing transliterator or normalizer leaves its pointer null, and convert then returns
        // every character unchanged instead of failing.
        if (U_FAILURE(status)) {
            qCWarning(logKit) << "pinyin: ICU has no Han-Latin transliterator:" << u_errorName(status);
            han_.reset();
        }
        nfd_ = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status)) nfd_ = nullptr;
    }

    QString convert(char32_t c) const {
        const QString self = QString::fromUcs4(&c, 1);
        // Non-Han characters and a missing ICU service give the character itself.
        if (!isHan(c) || !han_ || !nfd_) return self;
        icu::UnicodeString text{UChar32(c)};
        han_->transliterate(text);
        UErrorCode status = U_ZERO_ERROR;
        // NFD splits accented letters into a base letter followed by combining marks, so tones and
        // the umlaut become separate characters.
        const QString latin = fromIcu(nfd_->normalize(text, status));
        if (U_FAILURE(status)) return self;
        QString out;
        for (qsizetype i = 0; i < latin.size(); ++i) {
            const QChar ch = latin.at(i);
            // A reading such as "lǜ" decomposes into l, u, U+0308 and a tone mark; u plus U+0308
            // becomes V and the mark is skipped, giving "LV".
            const bool umlaut = i + 1 < latin.size() && latin.at(i + 1) == QChar(0x0308);
            if ((ch == u'u' || ch == u'U') && umlaut) {
                out += u'V';
                ++i;
            } else if (ch.unicode() < 0x80 && ch.isLetter()) {
                out += ch.toUpper();
            } else if (ch.category() == QChar::Mark_NonSpacing || ch.isSpace()) {
                continue;  // tone marks
            } else {
                // Any other character discards the whole reading.
                return self;  // not a plain reading (e.g. the character came back as it was)
            }
        }
        // A reading that was only marks or spaces falls back to the character.
        return out.isEmpty() ? self : out;
    }

    std::mutex mutex_;
    QHash<char32_t, QString> cache_;
    std::unique_ptr<icu::Transliterator> han_;
    const icu::Normalizer2* nfd_ = nullptr;
};

template <class F>
void forEachCodePoint(const QString& text, F f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A lone surrogate is passed on as its own code unit.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        f(c);
    }
}

}  // namespace

namespace pinyin {

QString convert(const QString& text) {
    QString out;
    // Room for about four output characters per input unit.
    out.reserve(text.size() * 4);
    forEachCodePoint(text, [&](char32_t c) {
        if (isHan(c))
            out += Syllables::shared().of(c);
        else
            out += QString::fromUcs4(&c, 1);
    });
    return out;
}

QString initials(const QString& text) {
    QString out;
    forEachCodePoint(text, [&](char32_t c) {
        if (isHan(c))
            out += Syllables::shared().of(c).left(1);
        else
            out += QString::fromUcs4(&c, 1);
    });
    return out;
}

bool containsChinese(const QString& text) {
    bool found = false;
    // Visits every code point; there is no early exit.
    forEachCodePoint(text, [&](char32_t c) { found = found || isHan(c); });
    return found;
}

QChar firstLetter(const QString& text) {
    if (text.isEmpty()) return {};
    char32_t c = text.at(0).unicode();
    // Only the first code point is read; a lone high surrogate is used as it stands.
    if (text.at(0).isHighSurrogate() && text.size() > 1) c = QChar::surrogateToUcs4(text.at(0), text.at(1));
    const QString head = isHan(c) ? Syllables::shared().of(c) : QString::fromUcs4(&c, 1);
    if (head.isEmpty()) return {};
    const QChar first = head.at(0).toUpper();
    // A digit, a symbol or a Han character without a reading gives a null QChar, which
    // groupByFirstLetter leaves out.
    if (first >= u'A' && first <= u'Z') return first;
    return {};
}

bool matches(const QString& name, const QString& text) {
    // Direct match first; an empty search text matches every name.
    if (name.contains(text, Qt::CaseInsensitive)) return true;
    if (containsChinese(text) || !containsChinese(name)) return false;
    // "hy" finds "火影" through its initials "HY", "huoying" through its full pinyin.
    return convert(name).contains(text, Qt::CaseInsensitive) ||
           initials(name).contains(text, Qt::CaseInsensitive);
}

}  // namespace pinyin
