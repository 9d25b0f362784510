/*
 * Gates praise taps for each record id with two fields: pulsing_ holds the id whose press
 * animation is running, and handedOn_ holds the last id passed on to praise. tap() opens a pulse
 * and pulseEnded() closes it and hands the id on. tapWithPulse runs these two around the
 * animation, while tapAndHandOn runs them back to back.
 */
#include "widgets/PraiseTapGate.h"

#include "platform/ui/UIButton.h"
#include "widgets/PressAnimation.h"
#include "widgets/TipLabel.h"

QString PraiseTapGate::praisedText() {
    return QStringLiteral("已点赞");
}

void PraiseTapGate::sayPraised() {
    TipLabel::showToastWithMessage(praisedText(), 0.2f, TipLabel::locationBottom);
}

void PraiseTapGate::tapWithPulse(const std::shared_ptr<UIButton>& button, std::weak_ptr<const void> owner,
                                 std::function<QString()> shownId, std::function<void()> praise) {
    const QString tapped = shownId();
    if (!tap(tapped, button->isSelected())) return;
    PressAnimation::scaleWithStartViews(
        {button}, true, 0.8, 0.5,
        [this, owner = std::move(owner), tapped, shownId = std::move(shownId), praise = std::move(praise)] {
            const auto alive = owner.lock();
            // Praise runs only if the owner is still alive and shownId() still gives the tapped id
            // when the pulse ends.
            if (alive && pulseEnded(tapped, shownId())) praise();
        });
}

bool PraiseTapGate::tap(const QString& recordId, bool praised) {
    if (recordId.isEmpty()) return false;
    // An already praised record, or the one last handed on, gets the toast instead of a second
    // praise.
    if (praised || recordId == handedOn_) {
        sayPraised();
        return false;
    }
    if (recordId == pulsing_) return false;
    pulsing_ = recordId;
    return true;
}

bool PraiseTapGate::pulseEnded(const QString& recordId, const QString& shownId) {
    // The pulse is cleared even when hand-on is refused, so a later tap on the record can start
    // again.
    if (recordId == pulsing_) pulsing_.clear();
    if (recordId.isEmpty() || recordId == handedOn_ || recordId != shownId) return false;
    handedOn_ = recordId;
    return true;
}

bool PraiseTapGate::tapAndHandOn(const QString& recordId, bool praised) {
    return tap(recordId, praised) && pulseEnded(recordId, recordId);
}
