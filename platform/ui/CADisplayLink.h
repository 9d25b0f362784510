#pragma once
#include <functional>
#include <memory>

class Timer;

// A per-frame callback at 60 Hz of the clock, in the common modes: it keeps
// firing while a list is dragged. The run loop keeps it until invalidate();
// it holds its target weakly and invalidates itself on the first frame that
// finds the target gone, so a closed screen stops getting frames.
class CADisplayLink : public std::enable_shared_from_this<CADisplayLink> {
public:
    using Frame = std::function<void(CADisplayLink&)>;
    static constexpr double frameDuration = 1.0 / 60;

    // `frame` runs only while `target` lives; pass the owner.
    static std::shared_ptr<CADisplayLink> create(std::weak_ptr<const void> target, Frame frame);
    ~CADisplayLink();

    // Starts the frames (the main run loop, common modes). Again is a no-op.
    void addToRunLoop();
    void invalidate();
    bool isValid() const { return valid_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    // Clock time of the frame being delivered.
    double timestamp() const { return timestamp_; }
    double duration() const { return frameDuration; }

    CADisplayLink(const CADisplayLink&) = delete;
    CADisplayLink& operator=(const CADisplayLink&) = delete;

private:
    CADisplayLink(std::weak_ptr<const void> target, Frame frame);
    std::weak_ptr<const void> target_;
    Frame frame_;
    std::shared_ptr<Timer> timer_;
    bool valid_ = true;
    bool paused_ = false;
    double timestamp_ = 0;
};
