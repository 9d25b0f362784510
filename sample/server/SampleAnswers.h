#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <mutex>

// The answers and replies sent during the server's run. Each shows in its
// question's pages and in its sender's lists (one sent without an account in
// the lists of the device that names its question, until a login claims it);
// the router leaves out those deleted.
class SampleAnswers {
public:
    struct Entry {
        QString aid, qid, parentid, userName, hfUserName, answer, userid, time;
        QString mainId;             // the main answer of its thread; its own id for a main answer
        QString answeredName;       // the name shown on what it answers (the role asked, for a main answer)
        QString roleId, rolePhoto;  // the role answered in, when its name is a known role's
        QString nick;               // the sender's own name
        QJsonObject question;       // the question, as its page shows it
        bool isMain() const { return parentid.isEmpty() || parentid == QLatin1String("0"); }
        // The name it answers: the one sent, else the one shown on what it answers.
        QString answers() const { return hfUserName.isEmpty() ? answeredName : hfUserName; }
        // A row of the sender's answer list.
        QJsonObject listRow() const;
        // The question with this as its one answer, as a space lists what a user answered.
        QJsonObject questionRow() const;
    };

    // Keeps the entry under a new id, stamped now, and answers it as kept.
    Entry add(Entry entry);
    // Oldest first.
    QList<Entry> all() const;
    QList<Entry> forQuestion(const QString& qid) const;
    // Newest first: what `userid` sent, and what was sent without an account
    // on the questions of `localQids`.
    QList<Entry> sentBy(const QString& userid, const QStringList& localQids) const;
    // The answers of `aids` sent without an account become `userid`'s.
    void claim(const QString& userid, const QStringList& aids, const QString& nick);

private:
    mutable std::mutex mutex_;
    QList<Entry> entries_;
    int next_ = 0;
};
