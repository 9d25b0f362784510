/*
 * RAII guards for the static providers behind AccountContext::setCurrent and
 * AnswerMarksStore::setCurrent. Copying is deleted so each installation is reset exactly once.
 * Because the destructor sets nullptr, two guards of one kind must not nest.
 */
#pragma once

#include "api/records/AccountContext.h"
#include "api/records/AnswerMarksStore.h"

// Installs an account or a set of answer marks for one test and restores the
// empty defaults afterwards.
class ScopedAccount {
public:
    // userName and the admin list default to empty when a test only needs an id.
    explicit ScopedAccount(QString userId, QString userName = {}, QStringList admins = {}) {
        AccountContext::setCurrent(
            std::make_shared<AccountContext::Fixed>(std::move(userId), std::move(userName), std::move(admins)));
    }
    ~ScopedAccount() { AccountContext::setCurrent(nullptr); }
    ScopedAccount(const ScopedAccount&) = delete;
    ScopedAccount& operator=(const ScopedAccount&) = delete;
};

class ScopedMarks {
public:
    // Tests build each mark entry from an id and a bool flag.
    ScopedMarks(QList<AnswerMarksStore::Fixed::Xili> xilis, QStringList borings) {
        AnswerMarksStore::setCurrent(std::make_shared<AnswerMarksStore::Fixed>(std::move(xilis), std::move(borings)));
    }
    ~ScopedMarks() { AnswerMarksStore::setCurrent(nullptr); }
    ScopedMarks(const ScopedMarks&) = delete;
    ScopedMarks& operator=(const ScopedMarks&) = delete;
};
