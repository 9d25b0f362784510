/*
 * Drives one seeded random walk through the running app and records what it did. Each `step` rolls
 * one action (a tap on a view that takes touches, a tap on a random point, a drag, typing, back, a
 * tab switch or a wait), lets the app settle, then updates the screen counters, the trail of the
 * last 50 descriptions and the last 5 screenshots. When 40 steps in a row stay on one screen,
 * `goHomeWhenStuck` replaces the action with `returnHome`. Text typed into inputs is kept as
 * drafts, and after each step `lostDraftAfter` checks them against the step's requests that the
 * fault plan from `setFaults` failed. `checkAfterStep` then reports the first broken rule, and
 * `lastSteps` and `dumpTrail` expose the trail.
 */
#include "tests/walker/RandomWalker.h"

#include "app/AppEntry.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/FaultPlan.h"
#include "sample/server/SampleServer.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace {

// Caps on the trail: descriptions kept by `remember` and screenshots kept by `step`, oldest
// dropped first.
constexpr int kWalkTrailSteps = 50;
constexpr int kWalkTrailShots = 5;

// Type name plus at most 20 characters of the view's text, with "…" after a cut and new lines
// turned into spaces so the label stays on one line. It is also the per-screen key in `tried_`, so
// two views with the same type and the same first 20 characters count as one.
QString walkViewLabel(UIView& view) {
    QString text = view.driverText();
    if (text.size() > 20) text = text.left(20) + QStringLiteral("…");
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1 \"%2\"").arg(view_tree::typeName(view), text);
}

// A view counts as a tap target only when interaction is on. Scroll views are left to
// `dragSomething`, a control counts only while enabled, and any other view needs to be a table or
// collection cell or to carry a gesture recognizer.
bool walkTakesTouches(UIView& view) {
    if (!view.isUserInteractionEnabled()) return false;
    if (dynamic_cast<UIScrollView*>(&view)) return false;  // dragged, not tapped
    if (auto* control = dynamic_cast<UIControl*>(&view)) return control->isEnabled();
    return dynamic_cast<UITableViewCell*>(&view) || dynamic_cast<UICollectionViewCell*>(&view) ||
           !view.gestureRecognizers().empty();
}

// The current text of a text field or text view; any other view gives an empty string.
QString walkInputText(UIView& view) {
    if (auto* field = dynamic_cast<UITextField*>(&view)) return field->text();
    if (auto* textView = dynamic_cast<UITextView*>(&view)) return textView->text();
    return {};
}

// Whether a request carries `text` in one of its form or multipart fields.
bool walkRequestCarries(const LoopbackServer::Request& request, const QString& text) {
    // Blank or whitespace-only text never matches. Otherwise a plain substring test on every field
    // value, so a draft sent with extra text around it still counts.
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return false;
    const auto fields = request.isMultipart() ? request.multipartFields() : request.form();
    for (const QString& value : fields)
        if (value.contains(wanted)) return true;
    return false;
}

// Defined in the second anonymous namespace below, after `checkAfterStep`, and used by
// `goHomeWhenStuck` and `returnHome`.
QString firstTabPlaceReaches(UIWindow& window);
bool tabBarTakesTouches(UIWindow& window);

}  // namespace

// With the same seed and the same app behaviour, the same sequence of rolls and picks comes out.
RandomWalker::RandomWalker(AppHarness& app, UIDriver& driver, quint64 seed)
    : app_(app), driver_(driver), random_(seed) {}

RandomWalker::~RandomWalker() = default;

// Builds the 2,000-character text from a 13-unit piece (five Chinese characters, six ASCII ones,
// one emoji as a surrogate pair). 154 pieces give 2,002 units, cut to 2,000, and the cut ends on
// the "3" of the last piece.
QStringList RandomWalker::awkwardTexts() {
    QString longText;
    const QString piece = QStringLiteral("长文本测试abc123😀");
    while (longText.size() < 2000) longText += piece;
    longText.truncate(2000);
    // Guards against a cut through an emoji leaving a lone high surrogate at the end.
    if (longText.back().isHighSurrogate()) longText.chop(1);
    return {QStringLiteral("你好，这是一个问题吗？"),
            QStringLiteral("😀🎉👍🏽👨‍👩‍👧"),
            QString(""),
            longText,
            QStringLiteral("a&b=c%20d%&=?"),
            QStringLiteral("\"引号\" 'single' “全角”\n第二行\n\n第四行"),
            QStringLiteral("夏日")};
}

double RandomWalker::uniform(double low, double high) {
    // Keeps the top 53 bits of a 64-bit draw and scales them by 2^-53 into [0, 1) before
    // stretching to [low, high). For example, uniform(0, 3) returns values from 0 up to just under
    // 3.
    return low + (high - low) * (double(random_() >> 11) * 0x1.0p-53);
}

int RandomWalker::below(int n) {
    // For n of 0 or 1 it returns 0 without drawing, so an empty or single-item pool does not
    // consume a random number.
    return n <= 1 ? 0 : int(random_() % quint64(n));
}

std::shared_ptr<UIWindow> RandomWalker::window() const {
    // Prefers the key window, which may be a window shown over the app's own, and falls back to
    // the app window.
    auto key = UIWindow::keyWindow();
    return key ? key : app_.window();
}

QString RandomWalker::currentScreen() const {
    // Unlike `window()`, this always names the visible screen of the app's own window.
    auto w = app_.window();
    if (!w) return QStringLiteral("(no window)");
    auto screen = view_tree::visibleScreen(*w);
    return screen ? view_tree::screenName(*screen) : QStringLiteral("(none)");
}

void RandomWalker::setFaults(quint64 seed, double rate) {
    // Until this is called, `lostDraftAfter` skips its request check and only refreshes drafts.
    faultsKnown_ = true;
    faultSeed_ = seed;
    faultRate_ = rate;
}

QString RandomWalker::step() {
    ++steps_;
    // The loopback request count before acting marks where this step's requests begin for
    // `lostDraftAfter`.
    const qsizetype firstRequest = app_.server().loopback().requestCount();
    // Roll ranges give the chances: tap 38%, tap point 4%, drag 16%, type 10%, back 9%, tab 8%,
    // wait 15%. For example, a roll of 40 falls under 42, so it taps a point.
    const int roll = below(100);
    // What the step is about to do, for a trail cut short by a crash.
    static const struct {
        int below;
        const char* kind;
    } kinds[] = {{38, "tap"},  {42, "tap point"}, {58, "drag"}, {68, "type"},
                 {77, "back"}, {85, "tab"},       {100, "wait"}};
    // Set before acting, so a crash inside the action still leaves this line at the end of
    // `lastSteps`.
    for (const auto& k : kinds)
        if (roll < k.below) {
            inProgress_ = QStringLiteral("%1 %2 ... (did not finish) [%3]")
                              .arg(steps_.load())
                              .arg(k.kind, currentScreen());
            break;
        }
    // A stuck walk's trip home takes the place of the rolled action, and the empty branch keeps
    // any other action from running in the same step.
    QString done = goHomeWhenStuck();
    if (!done.isEmpty()) {
    } else if (roll < 38) {
        done = tapSomething();
    } else if (roll < 42) {
        done = tapRandomPoint();
    } else if (roll < 58) {
        done = dragSomething();
    } else if (roll < 68) {
        done = typeSomething();
    } else if (roll < 77) {
        done = goBack();
    } else if (roll < 85) {
        done = switchTab();
    }
    // A step that finds nothing to act on moves the clock instead.
    if (done.isEmpty()) done = advanceClock();
    // Settling first lets this step's replies arrive before drafts and the screen are read.
    app_.settle(driver_);
    lostDraft_ = lostDraftAfter(firstRequest);
    const QString screen = currentScreen();
    screens_.insert(screen);
    // `stepsOnScreen_` counts consecutive steps on one screen and feeds `goHomeWhenStuck`.
    if (screen == lastScreen_) {
        ++stepsOnScreen_;
    } else {
        lastScreen_ = screen;
        stepsOnScreen_ = 0;
    }
    const QString description = QStringLiteral("%1 %2 [%3]").arg(steps_.load()).arg(done, screen);
    inProgress_.clear();
    remember(description);
    if (window()) {
        // Names are zero-padded to five digits, for example step 12 gives "step-00012", so the
        // files sort in step order.
        shots_.emplace_back(QStringLiteral("step-%1").arg(steps_.load(), 5, 10, QLatin1Char('0')),
                            driver_.screenshot());
        while (int(shots_.size()) > kWalkTrailShots) shots_.pop_front();
    }
    return description;
}

void RandomWalker::remember(const QString& description) {
    trail_.push_back(description);
    while (int(trail_.size()) > kWalkTrailSteps) trail_.pop_front();
}

QString RandomWalker::tapSomething() {
    auto w = window();
    if (!w) return {};
    std::vector<std::shared_ptr<UIView>> targets;
    // The window itself is never a target. Only visible, hittable views that pass
    // `walkTakesTouches` count.
    view_tree::forEach(*w, [&](UIView& view) {
        if (&view != w.get() && walkTakesTouches(view) && driver_.isVisible(view) && driver_.isHittable(view))
            targets.push_back(view.sharedView());
    });
    if (targets.empty()) return {};
    // Mostly a control not tried yet on this screen: the walk then spreads
    // out instead of tapping the same tabs and rows again.
    const QString screen = currentScreen();
    auto keyOf = [&screen](UIView& view) { return screen + QLatin1Char('|') + walkViewLabel(view); };
    std::vector<std::shared_ptr<UIView>> untried;
    for (const auto& t : targets)
        if (!tried_.count(keyOf(*t))) untried.push_back(t);
    // Eight times in ten, while any untried view exists, the pick comes from the untried ones;
    // otherwise it comes from all targets.
    const auto& pool = !untried.empty() && below(10) < 8 ? untried : targets;
    auto target = pool[size_t(below(int(pool.size())))];
    // Recorded before the tap, because the tap may change the screen that the key is built from.
    tried_.insert(keyOf(*target));
    // The centre and label are read before the tap, while the target is still in place.
    const CGPoint at = driver_.centerOf(*target);
    const QString label = walkViewLabel(*target);
    driver_.tapView(*target);
    return QStringLiteral("tap %1 at (%2,%3)").arg(label).arg(at.x, 0, 'f', 0).arg(at.y, 0, 'f', 0);
}

QString RandomWalker::tapRandomPoint() {
    const CGSize size = UIScreen::mainScreen().bounds().size;
    // Any point on the screen, including places that take no touches, to hit gaps and backdrops.
    const CGPoint at(uniform(0, size.width), uniform(0, size.height));
    driver_.tapPoint(at);
    return QStringLiteral("tap point (%1,%2)").arg(at.x, 0, 'f', 0).arg(at.y, 0, 'f', 0);
}

QString RandomWalker::dragSomething() {
    auto w = window();
    if (!w) return {};
    std::vector<std::shared_ptr<UIScrollView>> scrollers;
    // Only scroll views with interaction on that the driver sees as visible are candidates.
    for (const auto& scroller : view_tree::findAll<UIScrollView>(*w))
        if (scroller->isUserInteractionEnabled() && driver_.isVisible(*scroller))
            scrollers.push_back(scroller);
    if (scrollers.empty()) return {};
    auto scroller = scrollers[size_t(below(int(scrollers.size())))];
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // The scroll view's bounds are converted with a null target view and clipped to the screen, so
    // drags start on the part that shows.
    CGRect area = scroller->convertRectToView(scroller->bounds(), nullptr)
                      .intersection(CGRect(0, 0, screen.width, screen.height));
    // Less than 20 points either way leaves no room inside the 8-point inset.
    if (area.width() < 20 || area.height() < 20) return {};
    const CGFloat inset = 8;
    const CGFloat left = area.origin.x + inset, right = area.origin.x + area.width() - inset;
    const CGFloat top = area.origin.y + inset, bottom = area.origin.y + area.height() - inset;
    const CGFloat midX = area.origin.x + area.width() / 2, midY = area.origin.y + area.height() / 2;
    CGPoint from, to;
    QString kind;
    double duration = 0.5;
    switch (below(6)) {
        case 0:
            from = CGPoint(midX, top);
            // For example, with an area at y 100 and 400 high, top is 108 and bottom 492, so the
            // pull goes from 108 to min(492, 288) = 288.
            to = CGPoint(midX, std::min(bottom, top + 180));
            kind = QStringLiteral("pull down");
            duration = 0.8;
            break;
        case 1:
            from = CGPoint(midX, bottom);
            to = CGPoint(midX, top);
            kind = QStringLiteral("pull up");
            duration = 0.8;
            break;
        case 2:
            from = CGPoint(midX, bottom);
            to = CGPoint(midX, top);
            kind = QStringLiteral("fling up");
            // The short duration makes these flings, while the same path at 0.8 s is a slow pull.
            duration = 0.12;
            break;
        case 3:
            from = CGPoint(midX, top);
            to = CGPoint(midX, bottom);
            kind = QStringLiteral("fling down");
            duration = 0.12;
            break;
        case 4:
            from = CGPoint(right, midY);
            to = CGPoint(left, midY);
            kind = QStringLiteral("drag left");
            duration = uniform(0.1, 0.6);
            break;
        default:
            from = CGPoint(left, midY);
            to = CGPoint(right, midY);
            kind = QStringLiteral("drag right");
            duration = uniform(0.1, 0.6);
            break;
    }
    // Nine evenly spaced points from start to end, timed from 0 to the full duration. For example,
    // with 0.12 s each point comes 0.015 s after the last.
    std::vector<UIDriver::TimedPoint> path;
    const int points = 8;
    for (int i = 0; i <= points; ++i) {
        const double f = double(i) / points;
        path.push_back({CGPoint(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f), duration * f});
    }
    driver_.drag(path);
    return QStringLiteral("%1 on %2").arg(kind, view_tree::typeName(*scroller));
}

QString RandomWalker::typeSomething() {
    auto w = window();
    if (!w) return {};
    QString how;
    auto responder = UIResponder::currentFirstResponder();
    auto* field = dynamic_cast<UITextField*>(responder.get());
    auto* textView = dynamic_cast<UITextView*>(responder.get());
    // Only a text field or text view as first responder counts as ready for keys.
    if (!field && !textView) {
        // Nothing takes keys: tap a visible text field or text view first.
        std::vector<std::shared_ptr<UIView>> inputs;
        view_tree::forEach(*w, [&](UIView& view) {
            if ((dynamic_cast<UITextField*>(&view) || dynamic_cast<UITextView*>(&view)) &&
                driver_.isVisible(view) && driver_.isHittable(view))
                inputs.push_back(view.sharedView());
        });
        if (inputs.empty()) return {};
        auto input = inputs[size_t(below(int(inputs.size())))];
        how = QStringLiteral("tap %1, ").arg(walkViewLabel(*input));
        driver_.tapView(*input);
    }
    const QStringList texts = awkwardTexts();
    const int which = below(int(texts.size()));
    const QString& text = texts[which];
    // The first responder is read again here, after any tap above, so the text before typing comes
    // from the input that gets the keys.
    const auto target = std::dynamic_pointer_cast<UIView>(UIResponder::currentFirstResponder());
    const QString before = target ? walkInputText(*target) : QString();
    // The long text comes as one input-method commit (a paste), the rest key by key.
    const bool typed = text.size() > 100 ? driver_.commitText(text) : driver_.typeText(text);
    // A new line in a one-line field is its return: it may send what the field
    // holds and let go of the keys, and the keys after it go nowhere. What
    // the field holds then is the draft that went out.
    if (target) rememberDraft(*target);
    auto typedInto = std::dynamic_pointer_cast<UIView>(UIResponder::currentFirstResponder());
    // Typing may move focus, so the new first responder's text is kept as a draft as well.
    if (typedInto && typedInto != target) rememberDraft(*typedInto);
    if (!typed) {
        // If the text did not change, nothing was typed. Without a tap to report the step returns
        // empty, and `step` waits instead.
        if (!target || walkInputText(*target) == before)
            return how.isEmpty() ? QString() : how + QStringLiteral("no keys taken");
        return how + QStringLiteral("type text #%1 (%2 chars) until the input let go of the keys")
                         .arg(which)
                         .arg(text.size());
    }
    // What was typed is mostly sent: by return, or by the screen's own send button.
    QString then;
    // Half of the time return is pressed, a quarter of the time a send-like button is tapped, and
    // a quarter of the time the text is left as typed.
    switch (below(4)) {
        case 0:
        case 1:
            driver_.pressReturn();
            then = QStringLiteral(", return");
            break;
        case 2:
            then = tapSendWord();
            if (!then.isEmpty()) then.prepend(QStringLiteral(", "));
            break;
        default:
            break;
    }
    return how + QStringLiteral("type text #%1 (%2 chars)%3").arg(which).arg(text.size()).arg(then);
}

QString RandomWalker::tapSendWord() {
    auto w = window();
    if (!w) return {};
    static const QStringList words = {
        QStringLiteral("发送"), QStringLiteral("发布"),   QStringLiteral("提交"), QStringLiteral("确定"),
        QStringLiteral("确认"), QStringLiteral("下一步"), QStringLiteral("完成"), QStringLiteral("保存"),
        QStringLiteral("搜索"), QStringLiteral("登录")};
    std::vector<std::shared_ptr<UIView>> sends;
    view_tree::forEach(*w, [&](UIView& view) {
        // Matching is exact on the trimmed text, so a button whose text only contains one of the
        // words is not chosen.
        if (words.contains(view.driverText().trimmed()) && walkTakesTouches(view) &&
            driver_.isVisible(view) && driver_.isHittable(view))
            sends.push_back(view.sharedView());
    });
    if (sends.empty()) return {};
    auto send = sends[size_t(below(int(sends.size())))];
    const QString label = walkViewLabel(*send);
    driver_.tapView(*send);
    return QStringLiteral("tap %1").arg(label);
}

void RandomWalker::rememberDraft(UIView& input) {
    const QString text = walkInputText(input);
    auto shared = input.sharedView();
    // Each input has at most one draft, found through its weak pointer; a later call only replaces
    // the text.
    for (auto& draft : drafts_)
        if (draft.input.lock() == shared) {
            draft.text = text;
            return;
        }
    drafts_.push_back({shared, text});
}

// A draft the walk typed must still be there after a send that failed: a
// request of this step that carried the text and got a fault that fails it
// (a wrong-typed reply still claims success).
QString RandomWalker::lostDraftAfter(qsizetype firstRequest) {
    QString lost;
    // The request scan runs only with a fault plan and at least one live input holding non-blank
    // text.
    const bool anyDraft = std::any_of(drafts_.begin(), drafts_.end(), [](const Draft& d) {
        return !d.input.expired() && !d.text.trimmed().isEmpty();
    });
    if (faultsKnown_ && anyDraft) {
        const auto requests = app_.server().loopback().requests();
        QMap<QByteArray, int> seen;
        for (qsizetype i = 0; i < requests.size(); ++i) {
            const auto& request = requests[i];
            // The per-path index counts every request from the start of the log, including those
            // before this step, so "path#n" names the same request on every step.
            const int index = seen[request.path]++;
            if (i < firstRequest) continue;
            const auto fault =
                FaultPlan::forRequest(faultSeed_, faultRate_, request.path + '#' + QByteArray::number(index));
            // Requests with no fault or with wrong-typed replies are skipped, because the app sees
            // them as success.
            if (fault == FaultPlan::Fault::None || fault == FaultPlan::Fault::WrongTypes) continue;
            for (const auto& draft : drafts_) {
                auto input = draft.input.lock();
                if (!input || !walkRequestCarries(request, draft.text)) continue;
                // A draft is lost when its input no longer holds the text a failed request
                // carried. If several match, the last one found is reported.
                if (walkInputText(*input) != draft.text)
                    lost = QStringLiteral("the draft \"%1\" was lost after a failed send to %2 (%3)")
                               .arg(draft.text.left(20), QString::fromUtf8(request.path),
                                    FaultPlan::name(fault));
            }
        }
    }
    // What the inputs hold now is the draft for the next step.
    std::erase_if(drafts_, [](const Draft& d) { return d.input.expired(); });
    for (auto& draft : drafts_) draft.text = walkInputText(*draft.input.lock());
    return lost;
}

QString RandomWalker::goHomeWhenStuck() {
    // Below 40 consecutive steps on one screen nothing happens. Reaching 40 resets the counter
    // whichever way this goes.
    if (stepsOnScreen_ < kStuckSteps) return {};
    auto w = app_.window();
    if (!w) return {};
    auto root = view_tree::firstTabRoot(*w);
    const QString stuckOn = lastScreen_;
    stepsOnScreen_ = 0;
    if (root && stuckOn == view_tree::screenName(*root)) {
        // Home itself is left by the taps and tabs, unless something covers
        // its tab bar for good.
        if (tabBarTakesTouches(*w)) return {};
        returnHome();
        if (!tabBarTakesTouches(*w))
            coveredHome_ = QStringLiteral("the tab bar at home stays covered: a touch there reaches ") +
                           firstTabPlaceReaches(*w);
        return QStringLiteral("home again, its tab bar covered");
    }
    return QStringLiteral("home after %1 steps on %2 (now %3)").arg(kStuckSteps).arg(stuckOn, returnHome());
}

QString RandomWalker::goBack() {
    if (driver_.goBack()) return QStringLiteral("back");
    return {};
}

QString RandomWalker::switchTab() {
    auto w = window();
    if (!w) return {};
    const auto bars = view_tree::findAll<UITabBar>(*w);
    // Only the first tab bar found is checked for visibility. The tab is then tapped by its title,
    // with no check that the title is on that bar.
    if (bars.empty() || !driver_.isVisible(*bars.front())) return {};
    const QStringList titles = AppEntry::tabTitles();
    const int tab = below(int(titles.size()));
    if (!driver_.tap(titles[tab])) return {};
    return QStringLiteral("tab %1").arg(titles[tab]);
}

QString RandomWalker::advanceClock() {
    // A wait of 0 to 3 virtual seconds, for example 1.234 shown as "wait 1.23 s".
    const double seconds = uniform(0, 3);
    driver_.advance(seconds);
    return QStringLiteral("wait %1 s").arg(seconds, 0, 'f', 2);
}

QString RandomWalker::checkAfterStep() const {
    auto w = app_.window();
    // Checks run in order and the first failure is returned. An empty result means the app still
    // stands.
    if (!w) return QStringLiteral("the window is gone");
    if (!std::dynamic_pointer_cast<BaseTabBarViewController>(w->rootViewController()))
        return QStringLiteral("the window's root is no longer the tab shell");
    if (!lostDraft_.isEmpty()) return lostDraft_;
    // The main queue drains: work queued now runs at the next idle point.
    bool ran = false;
    // The block only sets a local flag, and `runUntilIdle` runs the queue before the flag is read,
    // so `ran` stays false only if the queue never reached the block.
    MainQueue::async([&ran] { ran = true; });
    VirtualTime::runUntilIdle();
    if (!ran) return QStringLiteral("the main queue did not drain");
    // Empty unless a trip home left the tab bar covered.
    return coveredHome_;
}

namespace {
// What a touch on the first tab's place reaches, front to back, and how many
// windows are up: why a tap on the tab found nothing.
QString firstTabPlaceReaches(UIWindow& window) {
    auto shell = std::dynamic_pointer_cast<UITabBarController>(window.rootViewController());
    if (!shell || !shell->tabBar()) return QStringLiteral("(no tab bar)");
    const CGRect bar = shell->tabBar()->convertRectToView(shell->tabBar()->bounds(), nullptr);
    // A point one eighth across the bar at mid height. For example, a bar at x 0 and 400 wide
    // gives x 50.
    const CGPoint place(bar.minX() + bar.width() / 8, bar.midY());
    QStringList hit;
    // Walks from the hit view up through its superviews, so the list reads front to back, joined
    // with " < ".
    for (auto v = window.hitTest(place, nullptr); v;
         v = v->superview() ? v->superview()->sharedView() : nullptr)
        hit << view_tree::typeName(*v);
    hit << QStringLiteral("| windows %1").arg(UIWindow::visibleWindows().size());
    return hit.join(QStringLiteral(" < "));
}

// A touch on the first tab's place reaches the tab bar (or a tab on it).
bool tabBarTakesTouches(UIWindow& window) {
    auto shell = std::dynamic_pointer_cast<UITabBarController>(window.rootViewController());
    if (!shell || !shell->tabBar()) return false;
    const CGRect bar = shell->tabBar()->convertRectToView(shell->tabBar()->bounds(), nullptr);
    const CGPoint place(bar.minX() + bar.width() / 8, bar.midY());
    // True when the hit view is the tab bar itself or sits inside it.
    for (auto v = window.hitTest(place, nullptr); v;
         v = v->superview() ? v->superview()->sharedView() : nullptr)
        if (v.get() == shell->tabBar()) return true;
    return false;
}
}  // namespace

QString RandomWalker::returnHome() {
    auto w = app_.window();
    if (!w) return {};
    // Replies still on their way (a stalled one ends by the app's time-out,
    // in real time) come in first: one that opens a screen after the way
    // home would leave the walk elsewhere.
    app_.settle(driver_);
    // At most three rounds; each ends early once the first tab's root is the visible screen.
    for (int round = 0; round < 3; ++round) {
        bool tapped = false;
        // A photo browser lies over the whole window, tab bar included.
        const auto browsers = PhotoBrowser::visibleBrowsers();
        for (const auto& browser : browsers) browser->dismiss();
        w->endEditing(true);  // a keyboard lies over the tab bar too
        // The browsers fade before leaving, so the clock moves past that animation before anything
        // else is tapped.
        if (!browsers.empty()) driver_.advance(PhotoBrowser::animationDuration + 0.1);  // it fades first
        // Each dismiss may uncover another presented controller, so this repeats up to 20 times
        // until the root presents nothing.
        for (int attempt = 0; attempt < 20; ++attempt) {
            auto root = w->rootViewController();
            if (!root || !root->presentedViewController()) break;
            root->dismiss(false);
            app_.settle(driver_);
        }
        if (auto shell = std::dynamic_pointer_cast<UITabBarController>(w->rootViewController())) {
            // Every navigation stack in the tabs is popped without animation, not only the first
            // tab's.
            for (const auto& tab : shell->viewControllers())
                if (auto nav = std::dynamic_pointer_cast<UINavigationController>(tab))
                    nav->popToRootViewControllerAnimated(false);
            app_.settle(driver_);
            tapped = driver_.tap(AppEntry::tabTitles().front());
            // A cover over the tab bar (a card, a sheet): a person taps its
            // backdrop there, which puts it away; the next round finds the tab.
            if (!tapped && shell->tabBar()) {
                const CGRect bar = shell->tabBar()->convertRectToView(shell->tabBar()->bounds(), nullptr);
                driver_.tapPoint(CGPoint(bar.minX() + bar.width() / 8, bar.midY()));
            }
        }
        // Toasts, HUDs and animations run out.
        driver_.advance(5);
        app_.settle(driver_);
        auto root = view_tree::firstTabRoot(*w);
        // A round that ends off the first tab's root is only logged with a screenshot and a
        // printed line, and the next round tries again.
        if (root && view_tree::visibleScreen(*w) == root) break;
        // Worth knowing, not a fault: a late reply's screen, or a cover
        // that outlived the tap.
        const QString shot =
            testOutputPath(QStringLiteral("way-home-step-%1-round-%2.png").arg(steps_.load()).arg(round));
        driver_.saveScreenshot(shot);
        std::printf(
            "walk: the way home took another round (at %s, the tab %s; %s; the tab's place reaches %s)\n",
            qPrintable(currentScreen()), tapped ? "tapped" : "not found", qPrintable(shot),
            qPrintable(firstTabPlaceReaches(*w)));
    }
    // Names the screen that shows after the last round, even if the trip home did not reach the
    // first tab.
    return currentScreen();
}

QStringList RandomWalker::lastSteps() const {
    // Oldest first. The step under way, if any, comes last, after the finished steps.
    QStringList steps(trail_.begin(), trail_.end());
    if (!inProgress_.isEmpty()) steps << inProgress_;
    return steps;
}

QStringList RandomWalker::dumpTrail(const QString& folder) const {
    QStringList files;
    // The folder is created if missing. The step log is truncated and rewritten on each call.
    QDir().mkpath(folder);
    QFile log(QDir(folder).filePath(QStringLiteral("last-steps.txt")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&log);
        for (const QString& line : lastSteps()) out << line << '\n';
        files << log.fileName();
    }
    for (const auto& [name, image] : shots_) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        // Null screenshots and failed saves are left out of the returned file list.
        if (!image.isNull() && image.save(path)) files << path;
    }
    return files;
}
