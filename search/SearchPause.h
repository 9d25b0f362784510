#pragma once
#include <functional>
#include <memory>

class Timer;

// The typing pause of the search screens: a repeating 0.1 s timer (ticking
// through drags too) adds up the time since the last edit, and one search
// is due when it reaches 0.5 s after a change. The timer holds its owner
// weakly and stops when the pause goes.
class SearchPause {
public:
    static constexpr double kTick = 0.1;
    static constexpr double kPause = 0.5;

    SearchPause() = default;
    SearchPause(const SearchPause&) = delete;
    SearchPause& operator=(const SearchPause&) = delete;
    ~SearchPause();

    double delayTime() const { return delayTime_; }
    bool canSearch() const { return canSearch_; }
    const std::shared_ptr<Timer>& timer() const { return timer_; }

    // A change to a non-empty text: a search waits for the pause.
    void edited() {
        canSearch_ = true;
        delayTime_ = 0;
    }
    void clearTimer() { delayTime_ = 0; }
    // One tick: true when the search is due now (and the wait is over).
    bool tick(bool hasText);

    // A new repeating timer (the old one stopped); `onTick` runs while
    // `owner` lives, and a tick that finds it gone stops the timer.
    void start(std::weak_ptr<const void> owner, std::function<void()> onTick);
    void stop();

private:
    std::shared_ptr<Timer> timer_;
    double delayTime_ = 0;
    bool canSearch_ = false;
};
