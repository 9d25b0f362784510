#include "widgets/PraiseTapGate.h"

#include "widgets/TipLabel.h"

QString PraiseTapGate::praisedText() {
    return QStringLiteral("已点赞");
}

bool PraiseTapGate::tap(const QString& recordId, bool praised) {
    if (recordId.isEmpty()) return false;
    if (praised || recordId == handedOn_) {
        TipLabel::showToastWithMessage(praisedText(), 0.2f, TipLabel::locationBottom);
        return false;
    }
    if (recordId == pulsing_) return false;
    pulsing_ = recordId;
    return true;
}

bool PraiseTapGate::pulseEnded(const QString& recordId, const QString& shownId) {
    if (recordId == pulsing_) pulsing_.clear();
    if (recordId.isEmpty() || recordId == handedOn_ || recordId != shownId) return false;
    handedOn_ = recordId;
    return true;
}

bool PraiseTapGate::tapAndHandOn(const QString& recordId, bool praised) {
    return tap(recordId, praised) && pulseEnded(recordId, recordId);
}
