#pragma once
#include <QtCore/QString>

class QuestionDetailResult;
class SaveAnswerParam;

// An answer sent without a word back: the connection failed or timed out
// after the request went out, so the server may or may not have saved it.
// The server takes no key that would make a second save harmless; before the
// same answer goes out again, the question's answers are read back and
// looked through for it.
class UnconfirmedAnswer {
public:
    UnconfirmedAnswer() = default;
    // What `param` sends now.
    explicit UnconfirmedAnswer(const SaveAnswerParam& param);

    // `param` would send this same answer again: the same text, in the same
    // role, by the same user, to the same question and parent.
    bool isSameAs(const SaveAnswerParam& param) const;
    // The id of a saved answer on the question page that is this one, empty
    // when there is none. A main answer for a question, a reply (under its
    // parent, or naming it as its parent) for an answer. An anonymous answer
    // (no user id) is one the page shows without an author.
    QString foundIn(const QuestionDetailResult& page) const;

    const QString& questionId() const { return qid_; }

private:
    bool isMainAnswer() const;

    QString text_;
    QString qid_;
    QString parentId_;
    QString roleName_;
    QString userId_;
};
