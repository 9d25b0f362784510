#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class UIButton;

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
    // The toast of a praise refused because it was given already.
    static void sayPraised();

    // A tap on a praise button with a pulse: the gate's whole round. The
    // button shows `shownId()` now; a tap refused by tap() ends here, else
    // the button pulses and, when pulseEnded() agrees, `praise` runs. The
    // gate and both callbacks are `owner`'s: once it is gone nothing runs.
    void tapWithPulse(const std::shared_ptr<UIButton>& button, std::weak_ptr<const void> owner,
                      std::function<QString()> shownId, std::function<void()> praise);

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
