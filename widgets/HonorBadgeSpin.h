#pragma once
#include <memory>

class CADisplayLink;
class UIImageView;

// The spin of a badge whose five stars are all earned: every screen frame
// turns it a further 5° over 0.5 s. The link holds the badge weakly, and
// stopping (or destroying the spin) ends it and puts the badge upright.
class HonorBadgeSpin {
public:
    static constexpr double kStepSeconds = 0.5;
    static constexpr double kStepRadians = 0.0873;  // 5°

    HonorBadgeSpin() = default;
    HonorBadgeSpin(const HonorBadgeSpin&) = delete;
    HonorBadgeSpin& operator=(const HonorBadgeSpin&) = delete;
    ~HonorBadgeSpin();

    // Nothing when already turning.
    void start(const std::shared_ptr<UIImageView>& badge);
    void stop();
    bool isRunning() const { return link_ != nullptr; }
    std::shared_ptr<CADisplayLink> link() const { return link_; }
    // One frame's step.
    static void step(const std::shared_ptr<UIImageView>& badge);

private:
    std::shared_ptr<CADisplayLink> link_;
    std::weak_ptr<UIImageView> badge_;
};
