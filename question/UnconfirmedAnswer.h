#pragma once
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QuestionDetailResult;
class SaveAnswerParam;

// An answer sent without a word back: the connection failed or timed out
// after the request went out, so the server may or may not have saved it.
// The server takes no key that would make a second save harmless, and an
// earlier answer of the same words looks just like it (every anonymous
// answer has the same empty author). So the question page is read just
// before the answer goes out; afterwards only an answer that was not on it
// then can be this one.
class UnconfirmedAnswer {
public:
    UnconfirmedAnswer() = default;
    // What `param` sends now; what the page held before it went out is not
    // known.
    explicit UnconfirmedAnswer(const SaveAnswerParam& param);
    // The same answer, with `page` as read just before it goes out.
    UnconfirmedAnswer seenBeforeOn(const QuestionDetailResult& page) const;

    // `param` would send this same answer again: the same text, in the same
    // role, by the same user, to the same question and parent.
    bool isSameAs(const SaveAnswerParam& param) const;
    // The id of a saved answer on the question page that is this one, empty
    // when there is none. A main answer for a question, a reply (under its
    // parent, or naming it as its parent) for an answer. An anonymous answer
    // (no user id) is one the page shows without an author. An answer that
    // was already on the page read before this one went out is not it, and
    // without that page none can be told from an earlier one: empty then.
    QString foundIn(const QuestionDetailResult& page) const;

    const QString& questionId() const { return qid_; }

private:
    bool isMainAnswer() const;
    // Every answer on the page that looks like this one, in page order.
    QStringList lookalikesIn(const QuestionDetailResult& page) const;

    QString text_;
    QString qid_;
    QString parentId_;
    QString roleName_;
    QString userId_;
    // The lookalikes on the page before this one went out; none when that
    // page was not read.
    std::optional<QSet<QString>> before_;
};
