/*
 * Checks where a button puts its image view and title label for given edge insets and horizontal
 * alignment, and how subclasses that override the image and title rects or layoutSubviews take
 * over that placement. It also covers how per-state titles and colours fall back, the intrinsic
 * size, and the title size kept between layouts. Frames are read after layoutIfNeeded. Titles are
 * ideographs, so a title of n characters at font size s measures n × s wide, and the worked
 * numbers below rely on that.
 */
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

namespace {

// Titles are ideographs: each advances exactly one em.
constexpr double kEps = 1e-9;

// Compares each of the four components within kEps, tagging any failure with what so the image and
// title checks can be told apart.
void expectRect(const CGRect& r, const CGRect& e, const char* what) {
    EXPECT_NEAR(r.origin.x, e.origin.x, kEps) << what;
    EXPECT_NEAR(r.origin.y, e.origin.y, kEps) << what;
    EXPECT_NEAR(r.size.width, e.size.width, kEps) << what;
    EXPECT_NEAR(r.size.height, e.size.height, kEps) << what;
}

// A solid image; the expected frames below take w × h as its size.
UIImage blankImage(CGFloat w, CGFloat h) {
    return UIImage::imageWithColor(Qt::black, CGSize(w, h), 2);
}

// A picture on top and a caption under it, whatever the content.
class AvatarButton : public UIButton {
public:
    static std::shared_ptr<AvatarButton> create(const CGRect& f) {
        return std::shared_ptr<AvatarButton>(new AvatarButton(f));
    }
    // Both rects ignore the content rect and use only the button's own size. A 55-wide button
    // therefore gets a 55 × 55 image at the top and a 16-high title 3 below it, at y 58, whatever
    // size the image has.
    CGRect imageRectForContentRect(const CGRect&) const override {
        return CGRect(0, 0, frame().size.width, frame().size.width);
    }
    CGRect titleRectForContentRect(const CGRect&) const override {
        const CGFloat w = frame().size.width;
        return CGRect(0, w + 3, w, 16);
    }

protected:
    using UIButton::UIButton;
};

// Rectangles by share of the height; after the standard layout the image is
// moved to sit on the title, centred over it.
class GroupButton : public UIButton {
public:
    static std::shared_ptr<GroupButton> create(const CGRect& f) {
        return std::shared_ptr<GroupButton>(new GroupButton(f));
    }
    CGRect imageRectForContentRect(const CGRect&) const override {
        const CGFloat h = frame().size.height;
        return CGRect(0, 0, 0.35 * h, 0.35 * h);
    }
    CGRect titleRectForContentRect(const CGRect&) const override {
        const CGFloat w = frame().size.width, h = frame().size.height;
        return CGRect(0, 0.65 * h, w, 0.35 * h);
    }
    // Runs the standard layout first so the title frame is final, then moves only the image. Its
    // bottom goes onto the title's top, y = h − title height − image height, and it is centred
    // over the title. For 120 × 110.5 both heights are 38.675, giving y 33.15 and x (120 − 38.675)
    // / 2 = 40.6625.
    void layoutSubviews() override {
        UIButton::layoutSubviews();
        const CGRect t = titleLabel()->frame();
        CGRect i = imageView()->frame();
        i.origin.y = frame().size.height - t.size.height - i.size.height;
        i.origin.x = t.origin.x + (t.size.width - i.size.width) / 2;
        imageView()->setFrame(i);
    }

protected:
    using UIButton::UIButton;
};

}  // namespace

TEST(UIButtonLayoutTest, BackButtonWithImageAndTitleInsetsRightAligned) {
    // 80 x 40, image 11 x 20 with insets (10, 0, 10, 60), title "修改" at 18
    // with insets (10, -50, 10, 5), right-aligned content.
    auto b = UIButton::create(CGRect(0, 0, 80, 40));
    b->setImage(blankImage(11, 20), UIControlState::normal);
    // An inset moves its view by half of left minus right. That is (0 − 60) / 2 = −30 for the
    // image and (−50 − 5) / 2 = −27.5 for the title. Top and bottom insets of 10 leave 40 − 20 =
    // 20 of height.
    b->setImageEdgeInsets(UIEdgeInsets(10, 0, 10, 60));
    b->setTitle(QStringLiteral("修改"), UIControlState::normal);
    b->setTitleEdgeInsets(UIEdgeInsets(10, -50, 10, 5));
    b->titleLabel()->setFont(UIFont::systemFontOfSize(18));
    b->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    b->layoutIfNeeded();
    // The pair (11 + 36) ends at 80; the image moves left by 30, the title by
    // 27.5; the title's 21.1 pt line is held to the 20 pt its insets leave.
    expectRect(b->imageView()->frame(), CGRect(80 - 47 - 30, 10, 11, 20), "image");
    expectRect(b->titleLabel()->frame(), CGRect(80 - 36 - 27.5, 10, 36, 20), "title");
    // The image ends at 3 + 11 = 14, before the title starts at 16.5, so the two don't overlap.
    EXPECT_LT(b->imageView()->frame().maxX(), b->titleLabel()->frame().minX());
}

TEST(UIButtonLayoutTest, NegativeRightTitleInsetMovesTheTitleRight) {
    auto b = UIButton::create(CGRect(0, 0, 70, 40));
    b->setTitle(QStringLiteral("完成"), UIControlState::normal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    b->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    // The title, 2 × 13 = 26 wide, would sit right-aligned at 44. The right inset of −40 moves it
    // by (0 + 40) / 2 = 20, to 64, past the button's edge. It stays one line high, centred
    // vertically.
    b->setTitleEdgeInsets(UIEdgeInsets(0, 0, 0, -40));
    b->layoutIfNeeded();
    const CGFloat th = UIFont::systemFontOfSize(13).lineHeight();
    expectRect(b->titleLabel()->frame(), CGRect(70 - 26 + 20, (40 - th) / 2, 26, th), "title");
}

TEST(UIButtonLayoutTest, CentredPairAndInsetTable) {
    struct Case {
        const char* name;
        UIEdgeInsets content, image, title;
        UIControlContentHorizontalAlignment align;
        CGFloat imageX, titleX;
    } cases[] = {
        // 100 wide: image 20 + title 30 = 50, centred from 25.
        {"centred", {}, {}, {}, UIControlContentHorizontalAlignment::center, 25, 45},
        {"content left 10", {0, 10, 0, 0}, {}, {}, UIControlContentHorizontalAlignment::center, 30, 50},
        {"image left 10", {}, {0, 10, 0, 0}, {}, UIControlContentHorizontalAlignment::center, 30, 45},
        {"image right 10", {}, {0, 0, 0, 10}, {}, UIControlContentHorizontalAlignment::center, 20, 45},
        {"title -10 left", {}, {}, {0, -10, 0, 0}, UIControlContentHorizontalAlignment::center, 25, 40},
        {"left aligned", {}, {}, {}, UIControlContentHorizontalAlignment::left, 0, 20},
        {"left + content 5", {0, 5, 0, 0}, {}, {}, UIControlContentHorizontalAlignment::left, 5, 25},
        {"right aligned", {}, {}, {}, UIControlContentHorizontalAlignment::right, 50, 70},
    };
    // With centre alignment, an image or title inset moves only that view, by half of left minus
    // right. Image left 10 gives 25 + 5 = 30, and title left −10 gives 45 − 5 = 40. A content
    // inset instead narrows the box the pair is centred in: 90 wide from 10, so 10 + 20 = 30.
    for (const Case& c : cases) {
        auto b = UIButton::create(CGRect(0, 0, 100, 44));
        b->setImage(blankImage(20, 20), UIControlState::normal);
        b->setTitle(QStringLiteral("标题"), UIControlState::normal);  // 2 x 15
        b->setContentEdgeInsets(c.content);
        b->setImageEdgeInsets(c.image);
        b->setTitleEdgeInsets(c.title);
        b->setContentHorizontalAlignment(c.align);
        b->layoutIfNeeded();
        EXPECT_NEAR(b->imageView()->frame().minX(), c.imageX, kEps) << c.name;
        EXPECT_NEAR(b->titleLabel()->frame().minX(), c.titleX, kEps) << c.name;
    }
}

TEST(UIButtonLayoutTest, OverriddenRectsPlaceTheSubviews) {
    // The origin (10, 10) doesn't reach the subviews, because the overrides use only the size; the
    // 40 × 40 image is stretched to 55 × 55.
    auto avatar = AvatarButton::create(CGRect(10, 10, 55, 90));
    avatar->setImage(blankImage(40, 40), UIControlState::normal);
    avatar->setTitle(QStringLiteral("微博"), UIControlState::normal);
    avatar->layoutIfNeeded();
    expectRect(avatar->imageView()->frame(), CGRect(0, 0, 55, 55), "avatar image");
    expectRect(avatar->titleLabel()->frame(), CGRect(0, 58, 55, 16), "avatar title");

    auto group = GroupButton::create(CGRect(0, 0, 120, 110.5));
    group->setImage(blankImage(30, 30), UIControlState::normal);
    group->setTitle(QStringLiteral("参与"), UIControlState::normal);
    group->layoutIfNeeded();
    const CGFloat h = 110.5;
    expectRect(group->titleLabel()->frame(), CGRect(0, 0.65 * h, 120, 0.35 * h), "group title");
    expectRect(group->imageView()->frame(),
               CGRect((120 - 0.35 * h) / 2, h - 0.35 * h - 0.35 * h, 0.35 * h, 0.35 * h), "group image");
}

TEST(UIButtonLayoutTest, StatesFallBackToNormal) {
    auto b = UIButton::create(CGRect(0, 0, 100, 44));
    b->setTitle(QStringLiteral("关注"), UIControlState::normal);
    b->setTitle(QStringLiteral("已关注"), UIControlState::selected);
    b->setTitleColor(UIColor::redColor(), UIControlState::normal);
    b->setTitleColor(UIColor::grayColor(), UIControlState::highlighted);
    EXPECT_EQ(b->currentTitle(), QStringLiteral("关注"));
    EXPECT_EQ(b->driverText(), QStringLiteral("关注"));
    // A state without its own value falls back to normal. Highlighted keeps the normal title but
    // has its own gray colour, while selected has its own title but the normal red.
    b->setHighlighted(true);
    EXPECT_EQ(b->currentTitle(), QStringLiteral("关注"));
    EXPECT_EQ(b->currentTitleColor(), UIColor::grayColor());
    EXPECT_EQ(b->titleLabel()->textColor(), UIColor::grayColor());
    b->setHighlighted(false);
    b->setSelected(true);
    EXPECT_EQ(b->currentTitle(), QStringLiteral("已关注"));
    EXPECT_EQ(b->currentTitleColor(), UIColor::redColor());
    b->setEnabled(false);
    EXPECT_EQ(b->currentTitle(), QStringLiteral("关注"));  // disabled|selected unset: normal

    NSAttributedString a(QStringLiteral("匿名回复"));
    a.addUnderline(NSUnderlineStyle::single, NSRange(0, 3));
    // An attributed title takes over: currentTitle gives its plain string and the label gets the
    // attributed text.
    b->setAttributedTitle(a, UIControlState::normal);
    EXPECT_EQ(b->currentTitle(), QStringLiteral("匿名回复"));
    ASSERT_TRUE(b->titleLabel()->attributedText().has_value());
}

TEST(UIButtonLayoutTest, IntrinsicSizeIsContentPlusContentInsets) {
    auto b = UIButton::create();
    // The default title font is the 15 pt system font, so this two-character title is 30 wide.
    EXPECT_EQ(b->titleLabel()->font(), UIFont::systemFontOfSize(15));
    b->setTitle(QStringLiteral("发送"), UIControlState::normal);
    b->setImage(blankImage(20, 24), UIControlState::normal);
    b->setContentEdgeInsets(UIEdgeInsets(2, 4, 6, 8));
    b->setImageEdgeInsets(UIEdgeInsets(0, 100, 0, 0));  // not counted
    // Width is image 20 + title 30 + content left and right 4 + 8. Height is the taller image, 24,
    // plus top and bottom 2 + 6.
    const CGSize s = b->intrinsicContentSize();
    EXPECT_NEAR(s.width, 20 + 30 + 12, kEps);
    EXPECT_NEAR(s.height, 24 + 8, kEps);
}

TEST(UIButtonLayoutTest, AMultiLineTitleKeepsItsOwnLineBreaks) {
    struct Case {
        const char* label;
        int lines;           // the label's line limit
        double titleHeight;  // in lines of the font
    };
    // With no line limit, the title's own newline gives two lines, as wide as the longer
    // seven-character line: 7 × 15 = 105. A limit of one keeps it to a single line. Heights are
    // allowed half a line of slack.
    for (const Case& c : {Case{"any number of lines", 0, 2}, Case{"one line", 1, 1}}) {
        SCOPED_TRACE(c.label);
        auto b = UIButton::create(CGRect(0, 0, 200, 100));
        b->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        b->titleLabel()->setNumberOfLines(c.lines);
        // Each line fits the room alone.
        b->setTitle(QStringLiteral("上一行\n下一行字多一些"), UIControlState::normal);
        b->layoutIfNeeded();
        const CGRect title = b->titleLabel()->frame();
        const double line = UIFont::systemFontOfSize(15).lineHeight();
        EXPECT_NEAR(title.size.height, c.titleHeight * line, line * 0.5);
        if (c.lines == 0) {
            EXPECT_NEAR(title.size.width, 7 * 15, 1);  // the longer line
        }
    }
}

// The title's measured size is kept between layouts: every change of what
// the title shows, or of its font, is measured anew.
TEST(UIButtonLayoutTest, TheKeptTitleSizeFollowsEveryChangeOfTextFontAndState) {
    auto b = UIButton::create();
    // With no image and no insets, the intrinsic width is just the kept title width.
    const auto width = [&] { return b->intrinsicContentSize().width; };
    b->setTitle(QStringLiteral("发送"), UIControlState::normal);
    EXPECT_NEAR(width(), 30, kEps);
    // A second read must give the same kept value.
    EXPECT_NEAR(width(), 30, kEps);

    b->setTitle(QStringLiteral("发送消息"), UIControlState::normal);
    EXPECT_NEAR(width(), 60, kEps) << "new text";
    b->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    EXPECT_NEAR(width(), 80, kEps) << "new font";
    b->setTitle(QStringLiteral("选"), UIControlState::selected);
    // Selected has its own one-character title, so entering that state gives 1 × 20 = 20.
    b->setSelected(true);
    EXPECT_NEAR(width(), 20, kEps) << "another state's title";
    b->setSelected(false);
    EXPECT_NEAR(width(), 80, kEps) << "back to the normal title";

    NSAttributedString big(QStringLiteral("发送消息"));
    NSTextAttributes larger;
    larger.font = UIFont::systemFontOfSize(10);
    // Only the first two characters get the 10 pt font; the last two keep the label's 20, which is
    // why the width drops from the plain title's 80.
    big.addAttributes(larger, NSRange(0, 2));
    b->setAttributedTitle(big, UIControlState::normal);
    EXPECT_NEAR(width(), 10 + 10 + 20 + 20, kEps) << "same text, other attributes";
    b->setTitle(QString(), UIControlState::normal);
    // With both normal titles cleared and the normal state shown, there is nothing to measure and
    // the width is 0.
    b->setAttributedTitle(std::nullopt, UIControlState::normal);
    EXPECT_NEAR(width(), 0, kEps) << "no title";
}
