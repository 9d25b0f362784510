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
    QString user_id() const { return user_id_.isNull() ? userId : user_id_; }
    void setUser_id(const QString& v) { user_id_ = v; }
    QString userName() const { return userName_.isNull() ? user_name : userName_; }
    void setUserName(const QString& v) { userName_ = v; }
    QString questionName() const { return questionName_.isNull() ? question_name : questionName_; }
    void setQuestionName(const QString& v) { questionName_ = v; }
    QString categoryId() const { return categoryId_.isNull() ? roleTypeId : categoryId_; }
    void setCategoryId(const QString& v) { categoryId_ = v; }
    QString questionContent() const {
        return questionContent_.isNull() ? question_content : questionContent_;
    }
    void setQuestionContent(const QString& v) { questionContent_ = v; }

    const QString& text() const { return text_; }
    // Stores the document and reads it into customData() and showAnswerList();
    // a text that is no JSON object leaves both empty. The answers' and
    // replies' heights read back as -1 (not measured on this screen).
    void setText(const QString& text);
    const std::shared_ptr<QuestionGoodModelCustomData>& customData() const { return customData_; }
    // The picture's answers: customData()->data.
    const QList<std::shared_ptr<MainAnswerModel>>& showAnswerList() const { return showAnswerList_; }
    void setShowAnswerList(QList<std::shared_ptr<MainAnswerModel>> list) {
        showAnswerList_ = std::move(list);
    }

private:
    QString user_id_;
    QString userName_;
    QString questionName_;
    QString categoryId_;
    QString questionContent_;
    QString text_;
    std::shared_ptr<QuestionGoodModelCustomData> customData_;
    QList<std::shared_ptr<MainAnswerModel>> showAnswerList_;
};
