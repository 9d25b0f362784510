/*
 * Stores the time-filter choice of each participation list in the shared key-value cache, and
 * holds no state in the class itself. attendKeysOf picks the five cache keys of a group, and the
 * anonymous read and write helpers turn cache values into bools or optional dates and back. The
 * by-group methods join these two, and the macro stamps out the per-list named accessors as
 * one-line forwards to them. timeFilter then reads all five entries of a group to build what a
 * list shows and sends.
 */
#include "space/MineAttendOption.h"

#include "platform/persistence/KeyValueCache.h"
#include "widgets/helpers/DateFormatterCategory.h"

namespace {

// Cache key names of one group: the three filter flags and the two ends of the custom range. Each
// group has its own set, so a choice in one list never touches another.
struct AttendGroupKeys {
    const char* all;
    const char* seven;
    const char* custom;
    const char* begin;
    const char* end;
};

// Function-local statics, so each key set is built once on the first call and the returned
// reference stays valid for the rest of the program.
const AttendGroupKeys& attendKeysOf(MineAttendOption::Group group) {
    static const AttendGroupKeys answerMe{"KAnswerMeTimeAllChecked", "KAnswerMeTimeSevenChecked",
                                          "KAnswerMeCustomTimeChecked", "KAnswerMeTimeBeginDate",
                                          "KAnswerMeTimeEndDate"};
    static const AttendGroupKeys mineQuestion{"KMineQuestionTimeAllChecked", "KMineQuestionTimeSevenChecked",
                                              "KMineQuestionCustomTimeChecked", "KMineQuestionTimeBeginDate",
                                              "KMineQuestionTimeEndDate"};
    static const AttendGroupKeys mineAnswer{"KMineAnswerTimeAllChecked", "KMineAnswerTimeSevenChecked",
                                            "KMineAnswerCustomTimeChecked", "KMineAnswerTimeBeginDate",
                                            "KMineAnswerTimeEndDate"};
    switch (group) {
        case MineAttendOption::Group::answerMe:
            return answerMe;
        case MineAttendOption::Group::mineQuestion:
            return mineQuestion;
        case MineAttendOption::Group::mineAnswer:
            return mineAnswer;
    }
    // Reached only for a value outside the three enumerators; it falls back to the answers-to-me
    // keys rather than returning nothing.
    return answerMe;
}

bool readAttendFlag(const char* key) {
    // The false passed to toBool is the default, so an entry never written reads as false and a
    // fresh install starts with every flag off.
    return KeyValueCache::shared()->get(QString::fromLatin1(key)).toBool(false);
}

void writeAttendFlag(const char* key, bool value) {
    // The largest float as lifetime: the cache reads it as "never".
    KeyValueCache::shared()->set(QString::fromLatin1(key), ArchiveValue(value), KeyValueCache::kNeverSeconds);
}

MineAttendOption::Date readAttendDate(const char* key) {
    // Any date that is not valid comes back as no date, so callers test the optional instead of
    // calling isValid themselves.
    const QDateTime date = KeyValueCache::shared()->get(QString::fromLatin1(key)).toDate();
    if (!date.isValid()) return std::nullopt;
    return date;
}

void writeAttendDate(const char* key, const MineAttendOption::Date& date) {
    // No date writes nothing, which leaves the entry unset.
    KeyValueCache::shared()->set(QString::fromLatin1(key), date ? ArchiveValue(*date) : ArchiveValue(),
                                 KeyValueCache::kNeverSeconds);
}

}  // namespace

bool MineAttendOption::timeAllChecked(Group group) {
    // Example: custom off and seven on falls through and reads the stored all flag, which is false
    // if it was never written, so all and seven are not both reported on by default.
    if (!customTimeChecked(group) && !timeSevenChecked(group)) return true;
    return readAttendFlag(attendKeysOf(group).all);
}
void MineAttendOption::setTimeAllChecked(Group group, bool checked) {
    writeAttendFlag(attendKeysOf(group).all, checked);
}
bool MineAttendOption::timeSevenChecked(Group group) {
    return readAttendFlag(attendKeysOf(group).seven);
}
void MineAttendOption::setTimeSevenChecked(Group group, bool checked) {
    writeAttendFlag(attendKeysOf(group).seven, checked);
}
bool MineAttendOption::customTimeChecked(Group group) {
    return readAttendFlag(attendKeysOf(group).custom);
}
void MineAttendOption::setCustomTimeChecked(Group group, bool checked) {
    writeAttendFlag(attendKeysOf(group).custom, checked);
}
MineAttendOption::Date MineAttendOption::timeBeginDate(Group group) {
    return readAttendDate(attendKeysOf(group).begin);
}
void MineAttendOption::setTimeBeginDate(Group group, const Date& date) {
    writeAttendDate(attendKeysOf(group).begin, date);
}
MineAttendOption::Date MineAttendOption::timeEndDate(Group group) {
    return readAttendDate(attendKeysOf(group).end);
}
void MineAttendOption::setTimeEndDate(Group group, const Date& date) {
    writeAttendDate(attendKeysOf(group).end, date);
}

bool MineAttendOption::answerMeQuestionChecked() {
    return readAttendFlag("KAnswerMeQuestionChecked");
}
void MineAttendOption::setAnswerMeQuestionChecked(bool checked) {
    writeAttendFlag("KAnswerMeQuestionChecked", checked);
}
bool MineAttendOption::answerMeAnswerChecked() {
    return readAttendFlag("KAnswerMeAnswerChecked");
}
void MineAttendOption::setAnswerMeAnswerChecked(bool checked) {
    writeAttendFlag("KAnswerMeAnswerChecked", checked);
}

#define ZEPH_ATTEND_GROUP(prefix, Prefix, group)                          \
    bool MineAttendOption::prefix##TimeAllChecked() {                     \
        return timeAllChecked(group);                                     \
    }                                                                     \
    void MineAttendOption::set##Prefix##TimeAllChecked(bool checked) {    \
        setTimeAllChecked(group, checked);                                \
    }                                                                     \
    bool MineAttendOption::prefix##TimeSevenChecked() {                   \
        return timeSevenChecked(group);                                   \
    }                                                                     \
    void MineAttendOption::set##Prefix##TimeSevenChecked(bool checked) {  \
        setTimeSevenChecked(group, checked);                              \
    }                                                                     \
    bool MineAttendOption::prefix##CustomTimeChecked() {                  \
        return customTimeChecked(group);                                  \
    }                                                                     \
    void MineAttendOption::set##Prefix##CustomTimeChecked(bool checked) { \
        setCustomTimeChecked(group, checked);                             \
    }                                                                     \
    MineAttendOption::Date MineAttendOption::prefix##TimeBeginDate() {    \
        return timeBeginDate(group);                                      \
    }                                                                     \
    void MineAttendOption::set##Prefix##TimeBeginDate(const Date& date) { \
        setTimeBeginDate(group, date);                                    \
    }                                                                     \
    MineAttendOption::Date MineAttendOption::prefix##TimeEndDate() {      \
        return timeEndDate(group);                                        \
    }                                                                     \
    void MineAttendOption::set##Prefix##TimeEndDate(const Date& date) {   \
        setTimeEndDate(group, date);                                      \
    }

// Each expansion defines the ten named accessors of one list; the second argument is the
// capitalised form that follows "set".
ZEPH_ATTEND_GROUP(answerMe, AnswerMe, Group::answerMe)
ZEPH_ATTEND_GROUP(mineQuestion, MineQuestion, Group::mineQuestion)
ZEPH_ATTEND_GROUP(mineAnswer, MineAnswer, Group::mineAnswer)
#undef ZEPH_ATTEND_GROUP

MineAttendOption::TimeFilter MineAttendOption::timeFilter(Group group) {
    // All flags start false and all strings null; a group with nothing checked still ends with
    // allTime true through timeAllChecked.
    TimeFilter filter;
    if (timeAllChecked(group)) {
        filter.allTime = true;
        filter.title = QStringLiteral("全部");
    }
    if (timeSevenChecked(group)) {
        filter.sevenDays = true;
        filter.title = QStringLiteral("近7日");
    }
    if (customTimeChecked(group)) {
        filter.custom = true;
        const Date begin = timeBeginDate(group);
        const Date end = timeEndDate(group);
        // Two formatters: the dash form goes into the request fields, the dotted form only into
        // the title.
        const DateFormatter wire =
            DateFormatterCategory::dateFormatterWithFormat(QStringLiteral("yyyy-MM-dd"));
        const DateFormatter shortDay =
            DateFormatterCategory::dateFormatterWithFormat(QStringLiteral("MM.dd"));
        // An unset begin or end yields a null QString here, which callers can tell apart from a
        // formatted date.
        filter.startTime = begin ? wire.format(*begin) : QString();
        filter.terminalTime = end ? wire.format(*end) : QString();
        // A missing side leaves that half empty, so with neither date set the title is just " ~ ".
        // The flags are not exclusive: if the cache has both all and custom on, both fields come
        // back true.
        filter.title = QStringLiteral("%1 ~ %2").arg(begin ? shortDay.format(*begin) : QString(),
                                                     end ? shortDay.format(*end) : QString());
    }
    return filter;
}
