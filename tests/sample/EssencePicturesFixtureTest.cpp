/*
 * Loads the sample server's essence-pictures list from the data directory the build defines and
 * decodes each entry of its "data" array as a QuestionGoodModel. Each entry must carry custom data
 * with a question photo, a user name, a question name and a non-empty list of shown answers. Each
 * shown answer must be checked, have a view height of -1 and hold replies, none of which is
 * checked.
 */
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/SecondaryAnswerModel.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

// The sample server's published pictures read back as the essence lists
// read them: every document parses, with answers, replies and a photo.
TEST(SampleEssencePictures, EveryDocumentReadsBack) {
    QFile file(QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR) + QStringLiteral("/lists/essencePictures.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray pictures = QJsonDocument::fromJson(file.readAll()).object().value("data").toArray();
    // Requiring ten or more entries makes an empty or truncated file fail here, instead of passing
    // the loop below with nothing to check.
    ASSERT_GE(pictures.size(), 10);
    for (const QJsonValue& value : pictures) {
        auto g = RecordMapper::decode<QuestionGoodModel>(value);
        SCOPED_TRACE(g->id.toStdString());
        ASSERT_TRUE(g->customData());
        ASSERT_FALSE(g->showAnswerList().isEmpty());
        EXPECT_FALSE(g->userName().isEmpty());
        EXPECT_FALSE(g->questionName().isEmpty());
        ASSERT_TRUE(g->customData()->question);
        EXPECT_FALSE(g->customData()->question->photoUrl().isEmpty());
        for (const auto& m : g->showAnswerList()) {
            EXPECT_FALSE(m->mainAnswer.isEmpty());
            EXPECT_TRUE(m->checked);
            EXPECT_DOUBLE_EQ(m->viewHeight, -1);
            EXPECT_FALSE(m->answerSecondaryVos.isEmpty());
            for (const auto& r : m->answerSecondaryVos) EXPECT_FALSE(r->checked);
        }
    }
}
