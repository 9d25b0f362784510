/*
 * Wraps ICU calendars behind a small value type. A Calendar holds only a system, a resolved zone
 * id and a resolved locale name. Each query fetches a per-thread cached ICU calendar for that
 * triple, sets its time, reads or moves fields, and converts the result back to QDateTime. Unknown
 * zones and locales fall back to the device's, taken from settings first and from the host second.
 * The kFields table drives components, date, adding and difference in one fixed order. Since each
 * cached calendar is reused, every method sets the time or clears the calendar before reading it.
 */
#include "platform/foundation/Calendar.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/IcuDates.h"
#include "platform/foundation/Log.h"
#include "platform/persistence/Settings.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <QtCore/QDebug>
#include <unordered_map>
#include <vector>

namespace icudates {

// An empty id gives null. ICU hands back its unknown zone instead of failing for an id it does not
// know, so that case also gives null.
std::unique_ptr<icu::TimeZone> createZone(const QString& id) {
    if (id.isEmpty()) return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toIcu(id)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
    return zone;
}

// The name is trimmed and canonicalised. A blank, bogus or empty result gives a null QString,
// which callers test with isNull.
QString canonicalLocale(const QString& name) {
    if (name.trimmed().isEmpty()) return {};
    const icu::Locale loc = icu::Locale::createCanonical(name.trimmed().toUtf8().constData());
    if (loc.isBogus() || !*loc.getName()) return {};
    return QString::fromUtf8(loc.getName());
}

namespace {

const QString& systemZone() {
    // Detected once per process. If the host zone cannot be detected, "UTC" is used.
    static const QString id = [] {
        std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        icu::UnicodeString s;
        if (host && *host != icu::TimeZone::getUnknown()) host->getID(s);
        return s.isEmpty() ? QStringLiteral("UTC") : fromIcu(s);
    }();
    return id;
}

const QString& systemLocale() {
    static const QString name = [] {
        const QString n = QString::fromUtf8(icu::Locale::getDefault().getName());
        return n.isEmpty() ? QStringLiteral("en_US_POSIX") : n;
    }();
    return name;
}

}  // namespace

// A non-empty unknown id is logged before falling back; an empty id falls back silently.
QString resolveZone(const QString& id) {
    if (!id.isEmpty()) {
        if (createZone(id)) return id;
        qCWarning(logFoundation) << "unknown time zone, using the device's:" << id;
    }
    return Calendar::deviceTimeZoneId();
}

QString resolveLocale(const QString& name) {
    const QString canonical = canonicalLocale(name);
    // canonicalLocale returns a null string on failure, so isNull tells failure apart from a real
    // name.
    if (!canonical.isNull()) return canonical;
    if (!name.isEmpty()) qCWarning(logFoundation) << "unknown locale, using the device's:" << name;
    return Calendar::deviceLocaleName();
}

}  // namespace icudates

using namespace icudates;

namespace {

// ICU calendars are costly to create and mutable while used, so each thread
// keeps its own, one per (system, zone, locale).
struct CalendarKey {
    Calendar::System system;
    QString zone;
    QString locale;
    bool operator==(const CalendarKey&) const = default;
};

struct CalendarKeyHash {
    size_t operator()(const CalendarKey& k) const noexcept {
        return qHashMulti(0, int(k.system), k.zone, k.locale);
    }
};

// Each thread has its own cache, so no locking is needed. A key made of system, zone and locale
// maps to one calendar.
icu::Calendar* icuCalendar(Calendar::System system, const QString& zoneId, const QString& localeName) {
    thread_local std::unordered_map<CalendarKey, std::unique_ptr<icu::Calendar>, CalendarKeyHash> cache;
    CalendarKey key{system, zoneId, localeName};
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    // When 32 entries are held and a new key arrives, the whole cache is emptied, so it never
    // exceeds 32.
    if (cache.size() >= 32) cache.clear();

    std::unique_ptr<icu::TimeZone> zone = createZone(zoneId);
    // A zone ICU cannot build falls back to GMT.
    if (!zone) zone.reset(icu::TimeZone::getGMT()->clone());
    const icu::Locale locale(localeName.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal;
    // Gregorian forces the Gregorian calendar; the locale-default system lets ICU choose from the
    // locale.
    if (system == Calendar::System::Gregorian)
        cal = std::make_unique<icu::GregorianCalendar>(zone.release(), locale, status);
    else
        cal.reset(icu::Calendar::createInstance(zone.release(), locale, status));
    if (U_FAILURE(status) || !cal) {
        qCWarning(logFoundation) << "ICU calendar unavailable:" << u_errorName(status);
        status = U_ZERO_ERROR;
        // If construction fails, a GregorianCalendar with ICU's default zone and locale stands in,
        // so callers always get a calendar.
        cal = std::make_unique<icu::GregorianCalendar>(status);
    }
    // Leniency lets out-of-range fields roll over, so month 13 becomes month 1 of the next year. A
    // wall time repeated when clocks go back takes its first occurrence. A time skipped when
    // clocks go forward resolves to after the gap.
    cal->setLenient(true);
    cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    cal->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    auto* raw = cal.get();
    cache.emplace(std::move(key), std::move(cal));
    return raw;
}

// Units in the order arithmetic and differences take them.
struct UnitField {
    Calendar::Unit unit;
    UCalendarDateFields field;
    std::optional<int> DateComponents::*member;
};

// Order matters. adding applies years before months and days, and difference counts the largest
// units first, so a later unit counts only what the earlier ones left.
constexpr UnitField kFields[] = {
    {Calendar::Year, UCAL_YEAR, &DateComponents::year},
    {Calendar::Month, UCAL_MONTH, &DateComponents::month},
    {Calendar::WeekOfYear, UCAL_WEEK_OF_YEAR, &DateComponents::weekOfYear},
    {Calendar::Day, UCAL_DATE, &DateComponents::day},
    {Calendar::Hour, UCAL_HOUR_OF_DAY, &DateComponents::hour},
    {Calendar::Minute, UCAL_MINUTE, &DateComponents::minute},
    {Calendar::Second, UCAL_SECOND, &DateComponents::second},
    {Calendar::Weekday, UCAL_DAY_OF_WEEK, &DateComponents::weekday},
    {Calendar::WeekdayOrdinal, UCAL_DAY_OF_WEEK_IN_MONTH, &DateComponents::weekdayOrdinal},
};

// ICU months count from 0.
int fromIcuField(UCalendarDateFields f, int v) {
    // ICU month 0 is month 1 here, and 11 is 12; toIcuField reverses this.
    return f == UCAL_MONTH ? v + 1 : v;
}
int toIcuField(UCalendarDateFields f, int v) {
    return f == UCAL_MONTH ? v - 1 : v;
}

// Weekday and its ordinal are positions, not amounts, so adding and difference skip them.
bool isAmount(Calendar::Unit u) {
    return u != Calendar::Weekday && u != Calendar::WeekdayOrdinal;
}

}  // namespace

Calendar::Units Calendar::standardUnits() {
    // All nine units that kFields knows.
    return Units(Year | Month | Day | Hour | Minute | Second | WeekOfYear | Weekday | WeekdayOrdinal);
}

Calendar Calendar::current() {
    // Empty zone and locale resolve to the device's.
    return Calendar(System::LocaleDefault, {}, {});
}

Calendar Calendar::gregorian() {
    return Calendar(System::Gregorian, {}, {});
}

Calendar::Calendar(System system, const QString& timeZoneId, const QString& localeName)
    : system_(system), zone_(resolveZone(timeZoneId)), locale_(resolveLocale(localeName)) {}

QString Calendar::deviceLocaleName() {
    // The settings value is used if it canonicalises; otherwise the locale ICU starts with is
    // used.
    const QString canonical = canonicalLocale(Settings::string(QStringLiteral("device.locale")));
    return canonical.isNull() ? systemLocale() : canonical;
}

QString Calendar::deviceTimeZoneId() {
    const QString id = Settings::string(QStringLiteral("device.timeZone")).trimmed();
    // The settings zone is used when ICU knows it; otherwise the host zone is used.
    return createZone(id) ? id : systemZone();
}

QString Calendar::identifier() const {
    return QString::fromLatin1(icuCalendar(system_, zone_, locale_)->getType());
}

int Calendar::firstWeekday() const {
    UErrorCode status = U_ZERO_ERROR;
    const int d = icuCalendar(system_, zone_, locale_)->getFirstDayOfWeek(status);
    // Falls back to 1 if ICU reports a failure.
    return U_SUCCESS(status) ? d : 1;
}

int Calendar::minimumDaysInFirstWeek() const {
    return icuCalendar(system_, zone_, locale_)->getMinimalDaysInFirstWeek();
}

DateComponents Calendar::components(Units units, const QDateTime& date) const {
    DateComponents out;
    // An invalid date gives components with every field empty.
    if (!date.isValid()) return out;
    icu::Calendar* cal = icuCalendar(system_, zone_, locale_);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    for (const auto& f : kFields) {
        if (!units.testFlag(f.unit)) continue;
        const int v = cal->get(f.field, status);
        // Any ICU failure drops every field read so far, not only the failing one.
        if (U_FAILURE(status)) return {};
        out.*f.member = fromIcuField(f.field, v);
    }
    return out;
}

int Calendar::component(Unit unit, const QDateTime& date) const {
    const DateComponents c = components(Units(unit), date);
    for (const auto& f : kFields)
        if (f.unit == unit) return (c.*f.member).value_or(0);
    return 0;
}

QDateTime Calendar::date(const DateComponents& components) const {
    icu::Calendar* cal = icuCalendar(system_, zone_, locale_);
    // Clearing first keeps fields from an earlier use out of this date, so unset components take
    // ICU's defaults. Clearing afterwards leaves the cached calendar blank for the next caller.
    cal->clear();
    for (const auto& f : kFields)
        if (const auto& v = components.*f.member) cal->set(f.field, toIcuField(f.field, *v));
    UErrorCode status = U_ZERO_ERROR;
    const UDate d = cal->getTime(status);
    cal->clear();
    return U_SUCCESS(status) ? fromUDate(d) : QDateTime();
}

QDateTime Calendar::adding(const DateComponents& amounts, const QDateTime& date) const {
    if (!date.isValid()) return {};
    icu::Calendar* cal = icuCalendar(system_, zone_, locale_);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    for (const auto& f : kFields) {
        if (!isAmount(f.unit)) continue;
        // Missing and zero amounts are skipped.
        if (const auto& v = amounts.*f.member; v && *v) cal->add(f.field, *v, status);
    }
    const UDate d = cal->getTime(status);
    return U_SUCCESS(status) ? fromUDate(d) : QDateTime();
}

DateComponents Calendar::difference(Units units, const QDateTime& from, const QDateTime& to) const {
    DateComponents out;
    if (!from.isValid() || !to.isValid()) return out;
    icu::Calendar* cal = icuCalendar(system_, zone_, locale_);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(from), status);
    const UDate target = toUDate(to);
    for (const auto& f : kFields) {
        if (!isAmount(f.unit) || !units.testFlag(f.unit)) continue;
        // fieldDifference also moves the calendar on by the whole units it counted.
        const int n = cal->fieldDifference(target, f.field, status);
        if (U_FAILURE(status)) return {};
        // For a time 14 months later, asking for Year and Month gives year 1 and month 2, because
        // the year count moved the calendar on first.
        out.*f.member = n;
    }
    return out;
}

QDateTime Calendar::startOfDay(const QDateTime& date) const {
    if (!date.isValid()) return {};
    icu::Calendar* cal = icuCalendar(system_, zone_, locale_);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    // The era is read and set back so that years counted within an era land in the same one.
    const int era = cal->get(UCAL_ERA, status);
    const int year = cal->get(UCAL_YEAR, status);
    const int month = cal->get(UCAL_MONTH, status);
    const int day = cal->get(UCAL_DATE, status);
    if (U_FAILURE(status)) return {};
    cal->clear();
    cal->set(UCAL_ERA, era);
    // Midnight local time. If midnight is skipped by a clock change, the skipped-time option moves
    // the result to the first time after the gap.
    cal->set(year, month, day, 0, 0, 0);
    const UDate d = cal->getTime(status);
    return U_SUCCESS(status) ? fromUDate(d) : QDateTime();
}

QDateTime Calendar::startOfToday() const {
    return startOfDay(Clock::wallNow());
}

bool Calendar::isSame(Unit granularity, const QDateTime& a, const QDateTime& b) const {
    if (!a.isValid() || !b.isValid()) return false;
    // Weekday granularities compare the calendar day.
    if (granularity == Weekday || granularity == WeekdayOrdinal) granularity = Day;
    std::vector<UCalendarDateFields> fields;
    if (granularity == WeekOfYear) {
        // Weeks compare by week-year, so days of one week that spans the new year count as the
        // same week.
        fields = {UCAL_YEAR_WOY, UCAL_WEEK_OF_YEAR};
    } else {
        fields = {UCAL_ERA, UCAL_YEAR};
        if (granularity != Year) fields.push_back(UCAL_MONTH);
        if (granularity != Year && granularity != Month) fields.push_back(UCAL_DATE);
        // Fields accumulate: Hour compares era, year, month, day and hour; Minute adds the minute
        // on top of those.
        if (granularity == Hour || granularity == Minute || granularity == Second)
            fields.push_back(UCAL_HOUR_OF_DAY);
        if (granularity == Minute || granularity == Second) fields.push_back(UCAL_MINUTE);
        if (granularity == Second) fields.push_back(UCAL_SECOND);
    }
    icu::Calendar* cal = icuCalendar(system_, zone_, locale_);
    UErrorCode status = U_ZERO_ERROR;
    std::vector<int> first;
    cal->setTime(toUDate(a), status);
    for (auto f : fields) first.push_back(cal->get(f, status));
    cal->setTime(toUDate(b), status);
    for (size_t i = 0; i < fields.size(); ++i)
        if (cal->get(fields[i], status) != first[i]) return false;
    // Returns false if any ICU read failed, even when every value matched.
    return U_SUCCESS(status);
}

// Prints only the fields that are set, in a fixed order and comma-separated, such as
// DateComponents(month=3, day=5). The state saver undoes nospace when it leaves scope.
QDebug operator<<(QDebug dbg, const DateComponents& c) {
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "DateComponents(";
    const char* sep = "";
    auto put = [&](const char* name, const std::optional<int>& v) {
        if (!v) return;
        dbg << sep << name << '=' << *v;
        sep = ", ";
    };
    put("year", c.year);
    put("month", c.month);
    put("day", c.day);
    put("hour", c.hour);
    put("minute", c.minute);
    put("second", c.second);
    put("weekOfYear", c.weekOfYear);
    put("weekday", c.weekday);
    put("weekdayOrdinal", c.weekdayOrdinal);
    dbg << ')';
    return dbg;
}
