#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class MainAnswerModel;
class QuestionGoodModelCustomData;

// An essence picture. Its content travels as a JSON document in `text`
// ({"data": [main answers], "question": {...}}), read into customData().
class QuestionGoodModel : public Record {
    ZEPH_RECORD(QuestionGoodModel)
public:
    QuestionGoodModel();
    ~QuestionGoodModel() override;

    QString id;
    QString userId;  // maker
    QString roleId;
    QString roleTypeId;
    QString roleTypeName;
    QString questionId;
    QString question_name;
    QString question_content;
    QString createTime;  // kept, not read
    QString updateTime;
    QString user_name;
    bool status = false;    // kept, not read
    double viewHeight = 0;  // local: cached cell height

    // Paired keys: the own value when set (an empty string counts as set),
    // else the other key's.
    QString user_id() const { return m_user_id.isNull() ? userId : m_user_id; }
    void setUser_id(const QString& v) { m_user_id = v; }
    QString userName() const { return m_userName.isNull() ? user_name : m_userName; }
    void setUserName(const QString& v) { m_userName = v; }
    QString questionName() const { return m_questionName.isNull() ? question_name : m_questionName; }
    void setQuestionName(const QString& v) { m_questionName = v; }
    QString categoryId() const { return m_categoryId.isNull() ? roleTypeId : m_categoryId; }
    void setCategoryId(const QString& v) { m_categoryId = v; }
    QString questionContent() const {
        return m_questionContent.isNull() ? question_content : m_questionContent;
    }
    void setQuestionContent(const QString& v) { m_questionContent = v; }

    const QString& text() const { return m_text; }
    // Stores the document and reads it into customData() and showAnswerList();
    // a text that is no JSON object leaves both empty. The answers' and
    // replies' heights read back as -1 (not measured on this screen).
    void setText(const QString& text);
    const std::shared_ptr<QuestionGoodModelCustomData>& customData() const { return m_customData; }
    // The picture's answers: customData()->data.
    const QList<std::shared_ptr<MainAnswerModel>>& showAnswerList() const { return m_showAnswerList; }
    void setShowAnswerList(QList<std::shared_ptr<MainAnswerModel>> list) {
        m_showAnswerList = std::move(list);
    }

private:
    QString m_user_id;
    QString m_userName;
    QString m_questionName;
    QString m_categoryId;
    QString m_questionContent;
    QString m_text;
    std::shared_ptr<QuestionGoodModelCustomData> m_customData;
    QList<std::shared_ptr<MainAnswerModel>> m_showAnswerList;
};
