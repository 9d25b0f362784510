#pragma once

#include "api/records/Record.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class IntimacyModel;

// One role type's group on the intimacy page: the user's rows, one per role,
// the countdown of the group's privilege and the rewards waiting.
class IntimacyGroupModel : public Record {
    ZEPH_RECORD(IntimacyGroupModel)
public:
    QString typeId;
    QString typeName;  // group heading
    QString failureTime;
    QList<std::shared_ptr<IntimacyModel>> rotalScores;
    bool expand = false;  // local: the group is open

    // End of the privilege, "yyyy-MM-dd HH:mm:ss" in the device's zone.
    // Setting it parses prerogativeDate (invalid when it does not parse) and
    // the time left.
    const QString& prerogativeTime() const { return prerogativeTime_; }
    void setPrerogativeTime(const QString& text);
    const QDateTime& prerogativeDate() const { return prerogativeDate_; }
    const QString& presentTime() const { return presentTime_; }
    void setPresentTime(const QString& text);
    const QDateTime& presentDate() const { return presentDate_; }

    // Privilege time left now as "HH:mm:ss" (hours modulo 24); "00:00:00"
    // once it has run out, or when the end time did not parse. Counted from
    // the end time itself rather than from a base kept at creation
    // (startCountDate, date1970, timeToCountOff), which gives the same time
    // left as the record is filled when it is made.
    QString countDownTimeString() const;
    // Rows with at least one reward waiting to be claimed.
    qint64 collectionCount() const;
    qint64 childCount() const { return rotalScores.size(); }

    // The group heading's count: "c/n" with c claimable of n rows, or just
    // "n" when nothing is claimable. The first accentLength units (the c) are
    // drawn large in the accent colour, the rest small and grey. The heading
    // view turns it into that attributed text (countAttributeString): colours
    // and fonts live with the views.
    struct CountText {
        QString text;
        qsizetype accentLength = 0;
    };
    CountText countAttributeString() const;

    // Intimacy page order: more claimable rewards first, then more rows.
    static bool pageOrder(const IntimacyGroupModel& a, const IntimacyGroupModel& b);

private:
    QString prerogativeTime_;
    QDateTime prerogativeDate_;
    QString presentTime_;
    QDateTime presentDate_;
};
