#pragma once
#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QList>

#include <memory>

class EssencePictureComposer;
class MainAnswerModel;
class QuestionModel;

// What the essence picture composer asks its host at every reload, in this
// order. The composer holds its source weakly: a source that is gone reads
// as no question, no answers, type 0.
class EssenceGenerateViewDataSource {
public:
    virtual ~EssenceGenerateViewDataSource() = default;

    virtual std::shared_ptr<QuestionModel> essenceGenerateViewQuestion(EssencePictureComposer& view) = 0;
    // The main answers to show, each holding its chosen replies.
    virtual QList<std::shared_ptr<MainAnswerModel>> essenceGenerateViewAnswerList(
        EssencePictureComposer& view) = 0;
    // 1 shows the author bar under the card (and adds 50 pt to the estimate).
    virtual quint64 essenceGenerateViewDisplayType(EssencePictureComposer& view) = 0;
    // 0 grows to the full height and takes no touches; any other value keeps
    // the composer's height and scrolls from the top. Unanswered: neither.
    virtual DelegateAnswer<quint64> essenceGenerateViewDirection(EssencePictureComposer&) {
        return std::nullopt;
    }
};
