/*
 * Tests the delegate-answer helpers. A Pager holds its delegate weakly. On a tab change it sends
 * three message forms through sendFirstImplemented, and on reload it copies optional answers into
 * its own fields. Screen decides which forms it implements from a string of form digits and
 * records each message it accepts, while Answers returns whatever optional values the test
 * assigns. The tests check that only the first implemented form arrives, that a missing answer
 * keeps the old value while an empty list or zero replaces it, and that an expired delegate is not
 * asked.
 */
#include "platform/foundation/DelegateAnswer.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

namespace {

// A delegate interface in the house style: every message optional.
class PagerDelegate {
public:
    virtual ~PagerDelegate() = default;
    // Defaults of no and nullopt mean "not implemented", so a delegate overrides only the messages
    // it handles.
    virtual Implemented didChangeTab(qint64) { return Implemented::no; }
    virtual Implemented didChangeTabFrom(qint64, qint64) { return Implemented::no; }
    virtual Implemented didChangeTabSwiped(qint64, qint64, bool) { return Implemented::no; }
    virtual DelegateAnswer<QStringList> itemsForBanner() { return std::nullopt; }
    virtual DelegateAnswer<qint64> maxItemCount() { return std::nullopt; }
};

// The caller side: holds its delegate weakly and sends only the first form
// the delegate implements.
struct Pager {
    std::weak_ptr<PagerDelegate> delegate;
    QStringList items{"old"};
    qint64 maxCount = 5;

    void tabChanged(qint64 index, qint64 from, bool swiped) {
        // Locking gives a strong reference for the whole call; if the delegate is gone the change
        // is dropped.
        auto d = delegate.lock();
        if (!d) return;
        // Forms are tried in order 1, 2, 3, and a form answering yes stops the rest: with forms
        // "13" only "1:2" arrives.
        delegate_answer::sendFirstImplemented([&] { return d->didChangeTab(index); },
                                              [&] { return d->didChangeTabFrom(index, from); },
                                              [&] { return d->didChangeTabSwiped(index, from, swiped); });
    }
    void reload() {
        auto d = delegate.lock();
        if (!d) return;
        // An answer tests true only when present, so nullopt leaves items and maxCount at their
        // previous values, while an empty list or 0 still replaces them.
        if (auto answer = d->itemsForBanner()) items = *answer;
        if (auto answer = d->maxItemCount()) maxCount = *answer;
    }
};

// A screen implementing the forms named in `forms` ("1", "13", ...).
class Screen : public PagerDelegate {
public:
    explicit Screen(QString forms) : forms_(std::move(forms)) {}
    QString received;

    Implemented didChangeTab(qint64 i) override { return take('1', QString("1:%1").arg(i)); }
    Implemented didChangeTabFrom(qint64 i, qint64 f) override {
        return take('2', QString("2:%1<%2").arg(i).arg(f));
    }
    Implemented didChangeTabSwiped(qint64 i, qint64 f, bool s) override {
        return take('3', QString("3:%1<%2%3").arg(i).arg(f).arg(s ? " swiped" : ""));
    }

private:
    // Answers yes and appends the message only if the form's digit is in forms_; otherwise it
    // answers no, which lets sendFirstImplemented try the next form.
    Implemented take(QChar form, const QString& message) {
        if (!forms_.contains(form)) return Implemented::no;
        received += message;
        return Implemented::yes;
    }
    QString forms_;
};

struct Answers : PagerDelegate {
    std::optional<QStringList> items;
    std::optional<qint64> count;
    // Returns the optionals as set: nullopt by default, so reload sees "not implemented" until the
    // test assigns a value.
    DelegateAnswer<QStringList> itemsForBanner() override { return items; }
    DelegateAnswer<qint64> maxItemCount() override { return count; }
};

}  // namespace

TEST(DelegateAnswer, ExactlyTheFirstImplementedOfThreeChangeMessagesIsSent) {
    struct Case {
        QString implemented;
        QString received;
    };
    // With "23", form 1 says no, so form 2 sends "2:2<1" and form 3 is skipped; with "" nothing is
    // received at all.
    const Case cases[] = {
        {"", ""}, {"1", "1:2"}, {"123", "1:2"}, {"13", "1:2"}, {"23", "2:2<1"}, {"3", "3:2<1 swiped"},
    };
    for (const auto& c : cases) {
        auto screen = std::make_shared<Screen>(c.implemented);
        Pager pager;
        pager.delegate = screen;
        pager.tabChanged(2, 1, true);
        EXPECT_EQ(screen->received, c.received) << c.implemented.toStdString();
    }
}

TEST(DelegateAnswer, NotImplementedKeepsThePreviousValueWhileAnAnswerOfZeroCounts) {
    auto screen = std::make_shared<Answers>();
    Pager pager;
    pager.delegate = screen;

    pager.reload();
    EXPECT_EQ(pager.items, QStringList{"old"});
    EXPECT_EQ(pager.maxCount, 5);

    screen->items = QStringList{};
    // Zero and an empty list are real answers, unlike nullopt, so they overwrite 5 and {"old"}.
    screen->count = 0;
    pager.reload();
    EXPECT_TRUE(pager.items.isEmpty());
    EXPECT_EQ(pager.maxCount, 0);
}

TEST(DelegateAnswer, AGoneDelegateIsNotAsked) {
    Pager pager;
    {
        auto screen = std::make_shared<Answers>();
        screen->count = 1;
        pager.delegate = screen;
    }
    // The shared_ptr left scope, so lock() fails and both calls return early; maxCount stays at
    // its initial 5, not the 1 set on the gone delegate.
    pager.reload();
    pager.tabChanged(1, 0, false);
    EXPECT_EQ(pager.maxCount, 5);
}
