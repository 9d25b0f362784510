#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <atomic>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <vector>

class AppHarness;
class UIDriver;
class UIView;
class UIWindow;

// One seeded random walk through the running app: taps on whatever takes
// touches, drags and flings on scroll views, text of every awkward kind,
// back, tab switches and time. Targets come from the view tree, so a new
// screen is walked without a change here.
class RandomWalker {
public:
    RandomWalker(AppHarness& app, UIDriver& driver, quint64 seed);
    ~RandomWalker();

    // One step, then the app settles (replies delivered, clock work done).
    // Returns the step's description.
    QString step();
    // Empty when the app still stands after the last step: the window's root
    // is the tab shell, and no text the walk typed was lost by a send that
    // failed.
    QString checkAfterStep() const;
    // The server's fault plan (drawn per request), so that a step knows
    // which of its requests failed.
    void setFaults(quint64 seed, double rate);

    // Back to the first tab's root: presented screens dismissed, every stack
    // popped, the first tab selected. Returns the visible screen's name.
    QString returnHome();

    // Read by the walk's watchdog thread too.
    int stepsTaken() const { return steps_.load(); }
    const std::set<QString>& screensReached() const { return screens_; }
    // The last 50 steps, oldest first, and the one under way if any.
    QStringList lastSteps() const;
    // Writes the last steps and the last 5 screens into `folder`; returns the files.
    QStringList dumpTrail(const QString& folder) const;

    // Steps on one screen after which the walk goes home instead.
    static constexpr int kStuckSteps = 40;

    // The typed texts: Chinese, emoji, empty, 2,000 characters, form
    // separators, quotes and new lines.
    static QStringList awkwardTexts();

private:
    QString tapSomething();
    QString tapRandomPoint();
    QString dragSomething();
    QString typeSomething();
    QString goBack();
    QString switchTab();
    QString advanceClock();
    QString goHomeWhenStuck();
    QString tapSendWord();
    void rememberDraft(UIView& input);
    QString lostDraftAfter(qsizetype firstRequest);
    std::shared_ptr<UIWindow> window() const;
    QString currentScreen() const;
    double uniform(double low, double high);
    int below(int n);
    void remember(const QString& description);

    AppHarness& app_;
    UIDriver& driver_;
    std::mt19937_64 random_;
    std::atomic<int> steps_{0};
    std::set<QString> screens_;
    // Controls tapped so far, by screen, class and text: untried ones come first.
    std::set<QString> tried_;
    QString lastScreen_;
    int stepsOnScreen_ = 0;
    // Set when the way home leaves the tab bar covered: the walk fails.
    QString coveredHome_;
    std::deque<QString> trail_;
    QString inProgress_;
    std::deque<std::pair<QString, QImage>> shots_;
    // Inputs the walk typed into, with what they held after the last step.
    struct Draft {
        std::weak_ptr<UIView> input;
        QString text;
    };
    std::vector<Draft> drafts_;
    bool faultsKnown_ = false;
    quint64 faultSeed_ = 0;
    double faultRate_ = 0;
    QString lostDraft_;
};
