#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(UIApplicationDelegateTest, WindowIsNoneUnlessTheDelegateKeepsOne) {
    struct Plain : UIApplicationDelegate {};
    struct Keeping : UIApplicationDelegate {
        std::shared_ptr<UIWindow> main = UIWindow::create(CGRect(0, 0, 375, 667));
        std::shared_ptr<UIWindow> window() const override { return main; }
    };
    auto& app = UIApplication::sharedApplication();
    app.setDelegate(std::make_shared<Plain>());
    EXPECT_EQ(app.delegate()->window(), nullptr);
    auto keeping = std::make_shared<Keeping>();
    app.setDelegate(keeping);
    EXPECT_EQ(app.delegate()->window(), keeping->main);
    app.resetForTesting();
}

}  // namespace
