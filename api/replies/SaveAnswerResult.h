#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QString>

class HonorModel;

// The new answer: its id (`aid`), kept by the composer for an anonymous
// answer; the picture and the honor popup are read by no screen.
class SaveAnswerResult : public MessageResult {
    ZEPH_RECORD(SaveAnswerResult)
public:
    QString aid;
    QString photourl;
    bool popup = false;
    std::shared_ptr<HonorModel> data;

    // The honor step the action earned: `data` when the call succeeded and
    // the server asks for the honor popup, else null.
    std::shared_ptr<HonorModel> earnedHonor() const { return success() && popup ? data : nullptr; }
};
