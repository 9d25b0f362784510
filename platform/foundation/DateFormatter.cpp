#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/IcuDates.h"
#include "platform/foundation/Log.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unordered_map>

using namespace icudates;

namespace {

struct FormatKey {
    QString pattern;
    QString locale;
    QString zone;
    bool operator==(const FormatKey&) const = default;
};

struct FormatKeyHash {
    size_t operator()(const FormatKey& k) const noexcept {
        return qHashMulti(0, k.pattern, k.locale, k.zone);
    }
};

// Gregorian and Western digits whatever the locale: the locale names things only.
icu::Locale formatLocale(const QString& name) {
    icu::Locale loc(name.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    loc.setKeywordValue("calendar", "gregorian", status);
    loc.setKeywordValue("numbers", "latn", status);
    return loc;
}

// Creating an ICU formatter costs far more than using one, and lists format
// many dates with the same few patterns, so each thread keeps its own (they
// are not safe to share while parsing). Null when ICU rejects the pattern.
icu::SimpleDateFormat* cachedFormat(const QString& pattern, const QString& localeName,
                                    const QString& zoneId) {
    thread_local std::unordered_map<FormatKey, std::unique_ptr<icu::SimpleDateFormat>, FormatKeyHash> cache;
    FormatKey key{pattern, localeName, zoneId};
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (cache.size() >= 64) cache.clear();

    UErrorCode status = U_ZERO_ERROR;
    auto fmt = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), formatLocale(localeName), status);
    if (U_FAILURE(status)) {
        qCWarning(logFoundation) << "date pattern rejected:" << pattern << u_errorName(status);
        fmt.reset();
    } else {
        std::unique_ptr<icu::TimeZone> zone = createZone(zoneId);
        fmt->adoptTimeZone(zone ? zone.release() : icu::TimeZone::getGMT()->clone());
        fmt->setLenient(false);
        auto* cal = const_cast<icu::Calendar*>(fmt->getCalendar());
        cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        cal->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    }
    auto* raw = fmt.get();
    cache.emplace(std::move(key), std::move(fmt));
    return raw;
}

// The whole text, or nothing.
std::optional<UDate> parseWhole(const icu::DateFormat& fmt, const icu::UnicodeString& text) {
    icu::ParsePosition pos(0);
    const UDate d = fmt.parse(text, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != text.length()) return std::nullopt;
    return d;
}

}  // namespace

DateFormatter::DateFormatter() : DateFormatter(QString(), QString(), QString()) {}

DateFormatter::DateFormatter(const QString& pattern) : DateFormatter(pattern, QString(), QString()) {}

DateFormatter::DateFormatter(const QString& pattern, const QString& localeName, const QString& timeZoneId)
    : pattern_(pattern), locale_(resolveLocale(localeName)), zone_(resolveZone(timeZoneId)) {}

void DateFormatter::setLocale(const QString& localeName) {
    locale_ = resolveLocale(localeName);
}

void DateFormatter::setTimeZone(const QString& timeZoneId) {
    zone_ = resolveZone(timeZoneId);
}

QString DateFormatter::format(const QDateTime& date) const {
    if (!date.isValid()) return {};
    if (pattern_.isEmpty()) return QStringLiteral("");
    icu::SimpleDateFormat* fmt = cachedFormat(pattern_, locale_, zone_);
    if (!fmt) return QStringLiteral("");
    icu::UnicodeString out;
    fmt->format(toUDate(date), out);
    return fromIcu(out);
}

std::optional<QDateTime> DateFormatter::parse(const QString& text) const {
    if (pattern_.isEmpty() || text.isEmpty()) return std::nullopt;
    icu::SimpleDateFormat* fmt = cachedFormat(pattern_, locale_, zone_);
    if (!fmt) return std::nullopt;
    const icu::UnicodeString utext = toIcu(text);
    if (auto d = parseWhole(*fmt, utext)) return fromUDate(*d);

    // A strict calendar also rejects a wall time that a daylight-saving change
    // skips ("2024-03-10 02:30" in New York), though the text is a fine
    // date. When the same text parses in a zone without changes, read it
    // again with a lenient calendar, which moves it forward by the gap.
    std::unique_ptr<icu::SimpleDateFormat> probe(fmt->clone());
    probe->setTimeZone(*icu::TimeZone::getGMT());
    if (!parseWhole(*probe, utext)) return std::nullopt;
    probe->setTimeZone(fmt->getTimeZone());
    probe->setCalendarLenient(true);
    if (auto d = parseWhole(*probe, utext)) return fromUDate(*d);
    return std::nullopt;
}

QString DateFormatter::patternFromTemplate(const QString& skeleton, const QString& localeName) {
    // The generator is slow to build and callers ask per label: keep answers.
    thread_local std::unordered_map<FormatKey, QString, FormatKeyHash> answers;
    FormatKey key{skeleton, resolveLocale(localeName), QString()};
    if (auto it = answers.find(key); it != answers.end()) return it->second;
    if (answers.size() >= 64) answers.clear();

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(
        icu::DateTimePatternGenerator::createInstance(formatLocale(key.locale), status));
    if (U_FAILURE(status) || !gen) return {};
    const icu::UnicodeString best = gen->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status)) return {};
    return answers.emplace(std::move(key), fromIcu(best)).first->second;
}

bool DateFormatter::uses12HourClock(const QString& localeName) {
    const QString pattern = patternFromTemplate(QStringLiteral("j"), localeName);
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('h') || c == QLatin1Char('K')))
            return true;
    }
    return false;
}
