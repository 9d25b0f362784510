/*
 * Drives a UIImageView's frame animation on a virtual clock. Seven frames over 0.7 s show one
 * frame per 0.1 s and loop until the view is stopped, after which the still image shows again.
 * With a repeat count of 1 the animation ends by itself once its duration has passed.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIImageView.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {
UIImage solid(Qt::GlobalColor c) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(c);
    return UIImage(image);
}
}  // namespace

TEST(UIImageViewAnimation, FramesTakeTurnsForeverUntilStopped) {
    VirtualTime time;
    auto view = UIImageView::create(CGRect(0, 0, 4, 4));
    const std::vector<UIImage> frames{solid(Qt::red),   solid(Qt::green),  solid(Qt::blue), solid(Qt::black),
                                      solid(Qt::white), solid(Qt::yellow), solid(Qt::cyan)};
    const UIImage still = solid(Qt::gray);
    view->setImage(still);
    view->setAnimationImages(frames);
    view->setAnimationDuration(0.7);
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    // Twenty steps of 0.1 s run past two whole cycles, so the expected frame i % 7 shows that the
    // animation wraps round.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(view->currentImage(), frames[std::size_t(i % 7)]) << i;
        VirtualTime::advance(0.1);
    }
    view->stopAnimating();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->currentImage(), still);

    view->setAnimationRepeatCount(1);
    view->startAnimating();
    VirtualTime::advance(0.71);
    EXPECT_FALSE(view->isAnimating());
}
