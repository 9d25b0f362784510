// A link label as a list row uses it: one sentence per line with two links
// each, lines exactly one font line high, text at the top. Touches go through
// the UI driver and the window, as a finger's would.
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtGui/QImage>

namespace {

const UIColor kLinkBlue = UIColor::colorWithRed(47 / 255.0, 172 / 255.0, 230 / 255.0);
const UIColor kPressed = UIColor::colorWithRed(1, 0.5, 0);

struct Recorder : LinkLabelDelegate {
    std::vector<QVariant> taps, longPresses;
    std::function<void()> onTap;
    void linkLabelDidSelectLink(LinkLabel&, const QVariant& payload) override {
        taps.push_back(payload);
        if (onTap) onTap();
    }
    void linkLabelDidLongPressLink(LinkLabel&, const QVariant& payload) override {
        longPresses.push_back(payload);
    }
};

// Whether any pixel of a rectangle (points, at scale 2) is within `tolerance`
// of a colour in every channel.
bool hasColor(const QImage& image, const CGRect& r, const QColor& c, int tolerance = 12) {
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2) && y < image.height(); ++y)
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2) && x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
                std::abs(p.blue() - c.blue()) <= tolerance)
                return true;
        }
    return false;
}

class LinkLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();

        label = LinkLabel::create(CGRect(10, 100, 355, 200));
        const UIFont font = UIFont::systemFontOfSize(14);
        lineHeight = font.lineHeight();
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextColor(UIColor::colorWithWhite(0.4));
        label->setHighlightedTextColor(UIColor::colorWithWhite(0.4));
        label->setHighlightedLinkColor(kPressed);
        label->setHighlightedShadowColor(UIColor::colorWithWhite(0, 0.25));
        label->setVerticalAlignment(LinkLabel::VerticalAlignment::top);

        // Each line: a name link, a role link, the rest plain. The third
        // name lies outside the basic plane: its range counts two units for
        // the one character.
        const QString names[] = {QStringLiteral("小明"), QStringLiteral("阿花"),
                                 QStringLiteral("\U0002000B子")};
        const QString roles[] = {QStringLiteral("孙悟空"), QStringLiteral("哪吒"), QStringLiteral("白骨精")};
        QString text;
        std::vector<std::pair<NSRange, QVariant>> links;
        for (int i = 0; i < 3; ++i) {
            links.push_back({NSRange(text.size(), names[i].size()),
                             QVariantMap{{QStringLiteral("ClickUserNameKey"), i}}});
            text += names[i] + QStringLiteral("认可了我是");
            links.push_back({NSRange(text.size(), roles[i].size()),
                             QVariantMap{{QStringLiteral("ClickRoleNameKey"), i}}});
            text += roles[i] + QStringLiteral("的带盐人(第1个赞)\n");
        }
        NSAttributedString s(text);
        NSParagraphStyle style;
        style.minimumLineHeight = lineHeight;
        style.maximumLineHeight = lineHeight;
        s.addParagraphStyle(style, NSRange(0, s.length()));
        label->setAttributedText(s);
        for (const auto& [range, payload] : links) label->addLink(range, payload);
        label->setDelegate(recorder);
        window->addSubview(label);
        driver.settle();
    }

    // A point in window coordinates on line `line`, `x` points into the text.
    CGPoint at(int line, CGFloat x) const {
        return CGPoint(10 + x, 100 + line * lineHeight + lineHeight / 2);
    }

    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<LinkLabel> label;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    UIDriver driver;
    CGFloat lineHeight = 0;
};

QString key(const QVariant& payload) {
    return payload.toMap().firstKey();
}
int value(const QVariant& payload) {
    return payload.toMap().first().toInt();
}

}  // namespace

TEST_F(LinkLabelTest, TextSitsAtTheTopOneFontLinePerLine) {
    EXPECT_NEAR(label->sizeThatFits(CGSize(355, 0)).height, 3 * lineHeight, 1e-9);
    // Each ideograph is one em (14 pt): the role link of line 0 starts at
    // 2 + 5 = 7 ems; lines are 21 and 20 units long; the name of line 2
    // covers 2 characters, 3 units.
    const struct {
        int line;
        CGFloat x;
        const char* key;
        int value;
        NSRange range;
    } cases[] = {
        {0, 5, "ClickUserNameKey", 0, NSRange(0, 2)},
        {0, 7 * 14 + 3, "ClickRoleNameKey", 0, NSRange(7, 3)},
        {1, 7 * 14 + 3, "ClickRoleNameKey", 1, NSRange(28, 2)},
        {2, 5, "ClickUserNameKey", 2, NSRange(41, 3)},
    };
    for (const auto& c : cases) {
        NSRange range;
        const CGPoint p(at(c.line, c.x).x - 10, at(c.line, c.x).y - 100);
        const auto link = label->linkAtPoint(p, &range);
        ASSERT_TRUE(link.has_value()) << c.line << " " << c.x;
        EXPECT_EQ(key(*link), QString::fromLatin1(c.key));
        EXPECT_EQ(value(*link), c.value);
        EXPECT_EQ(range, c.range);
    }
    // Plain text and the empty space under the text are no links.
    EXPECT_FALSE(label->linkAtPoint(CGPoint(3 * 14 + 3, lineHeight / 2)).has_value());
    EXPECT_FALSE(label->linkAtPoint(CGPoint(5, 3 * lineHeight + 20)).has_value());
}

TEST_F(LinkLabelTest, TapsReachTheDelegateWithThePayload) {
    driver.tapPoint(at(0, 5));
    driver.tapPoint(at(1, 7 * 14 + 3));
    driver.tapPoint(at(0, 3 * 14 + 3));  // plain text
    driver.tapPoint(at(5, 5));           // under the text
    ASSERT_EQ(recorder->taps.size(), 2u);
    EXPECT_EQ(key(recorder->taps[0]), QStringLiteral("ClickUserNameKey"));
    EXPECT_EQ(value(recorder->taps[0]), 0);
    EXPECT_EQ(key(recorder->taps[1]), QStringLiteral("ClickRoleNameKey"));
    EXPECT_EQ(value(recorder->taps[1]), 1);
    EXPECT_TRUE(recorder->longPresses.empty());

    // A finger that slides off the link before lifting sends nothing.
    driver.drag({{at(0, 5), 0}, {at(0, 60), 0.05}, {at(0, 60), 0.1}});
    EXPECT_EQ(recorder->taps.size(), 2u);
    EXPECT_FALSE(label->pressedLink().has_value());
}

TEST_F(LinkLabelTest, AHalfSecondPressIsALongPressNotATap) {
    const struct {
        double hold;
        bool longPress;
    } cases[] = {{0.3, false}, {0.49, false}, {0.5, true}, {1.2, true}};
    for (const auto& c : cases) {
        recorder->taps.clear();
        recorder->longPresses.clear();
        driver.longPressPoint(at(2, 7 * 14 + 3), c.hold);
        EXPECT_EQ(recorder->longPresses.size(), c.longPress ? 1u : 0u) << c.hold;
        EXPECT_EQ(recorder->taps.size(), c.longPress ? 0u : 1u) << c.hold;
        const auto& got = c.longPress ? recorder->longPresses : recorder->taps;
        if (!got.empty()) {
            EXPECT_EQ(key(got[0]), QStringLiteral("ClickRoleNameKey"));
            EXPECT_EQ(value(got[0]), 2);
        }
    }
    // A long press on plain text reports nothing.
    recorder->longPresses.clear();
    driver.longPressPoint(at(2, 3 * 14 + 3), 1.0);
    EXPECT_TRUE(recorder->longPresses.empty());
}

TEST_F(LinkLabelTest, APressedLinkDrawsHighlightedUntilReleased) {
    // The name link of line 1 spans x 0 ... 28 of the label.
    const CGRect name(10, 100 + lineHeight, 28, lineHeight);
    const CGRect role(10 + 7 * 14, 100 + lineHeight, 28, lineHeight);
    const QColor blue = kLinkBlue.toQColor(), orange = kPressed.toQColor();

    QImage shot = driver.screenshot();
    EXPECT_TRUE(hasColor(shot, name, blue));
    EXPECT_FALSE(hasColor(shot, name, orange));

    window->sendTouch(7, UITouchPhase::began, at(1, 5), VirtualTime::now());
    driver.advance(0.1);
    shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("link-pressed.png"));
    EXPECT_TRUE(hasColor(shot, name, orange));
    EXPECT_FALSE(hasColor(shot, name, blue));
    EXPECT_TRUE(hasColor(shot, role, blue));  // only the pressed link changes
    EXPECT_EQ(label->pressedLink(), NSRange(21, 2));

    window->sendTouch(7, UITouchPhase::ended, at(1, 5), VirtualTime::now());
    driver.settle();
    shot = driver.screenshot();
    EXPECT_TRUE(hasColor(shot, name, blue));
    EXPECT_FALSE(hasColor(shot, name, orange));
    EXPECT_EQ(recorder->taps.size(), 1u);
}

TEST_F(LinkLabelTest, ADelegateThatDropsTheLabelOnTapIsSafe) {
    recorder->onTap = [this] {
        label->removeFromSuperview();
        label.reset();
    };
    driver.tapPoint(at(0, 5));
    EXPECT_EQ(recorder->taps.size(), 1u);
    EXPECT_EQ(label, nullptr);
    driver.tapPoint(at(0, 5));  // nothing there now
    EXPECT_EQ(recorder->taps.size(), 1u);
}
