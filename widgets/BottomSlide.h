#pragma once
#include <functional>
#include <memory>

class UIView;

// The slide of the success panels: in from below the host's bottom edge until
// the bottoms meet, and out again until the top reaches that edge.
class BottomSlide {
public:
    BottomSlide() = delete;

    static constexpr double kDuration = 0.26;

    // Places `view` with its top at the host's bottom edge, adds it and
    // slides it up.
    static void showInView(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& host);
    // Slides `view` down out of its superview, then removes it and calls
    // `done`; a view without a superview stays as it is (`done` runs at once).
    static void close(const std::shared_ptr<UIView>& view, std::function<void()> done = {});
};
