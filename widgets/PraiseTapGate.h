#pragma once
#include <QtCore/QString>

// One praise per record from a praise button, however quickly it is tapped.
// A row or header keeps one gate for its button. Between the tap and the
// host's redraw (the button's pulse, a reply on its way) the button still
// looks unpraised, so it cannot rely on its selected state alone: the gate
// remembers the record whose praise is running or was handed on. It goes by
// record id, so a row reused for another record carries neither over, and a
// praise running on one row never holds back another.
class PraiseTapGate {
public:
    static QString praisedText();  // "已点赞"

    // A tap on the button of the record `recordId`, drawn praised when
    // `praised`. True: praise it (after the pulse, where there is one).
    // Refused with the toast "已点赞" when the record is praised or its praise
    // was handed on from here; refused quietly while its pulse still runs
    // (the pulse already answers the tap) and when there is no record.
    bool tap(const QString& recordId, bool praised);

    // The pulse a tap began for `recordId` has ended and the button now shows
    // `shownId`. True, once per record, when the praise goes to the host;
    // false when the button was given another record meanwhile, which must
    // not receive a praise meant for the one tapped.
    bool pulseEnded(const QString& recordId, const QString& shownId);

    // A button without a pulse: the tap hands the praise on at once.
    bool tapAndHandOn(const QString& recordId, bool praised);

private:
    QString pulsing_;
    QString handedOn_;
};
