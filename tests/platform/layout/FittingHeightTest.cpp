// Row, header and card layouts the screens build with constraints, measured by
// their compressed fitting size at the screen widths 320 and 375.
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tolerance for heights that rest on text metrics or on sums the solver makes; frames fixed by
// constant offsets are checked against 1e-6 or 1e-9 instead.
constexpr double kTenth = 0.05;  // "to the tenth of a point"
// Every test loops over these two screen widths, so each expected height must hold at both;
// builders whose constants depend on the width take it as a parameter.
constexpr CGFloat kWidths[] = {320, 375};

// Builds a label in the system font of the given size and adds it to the parent before returning,
// so the caller can constrain it against the parent at once. lines defaults to one; the tests pass
// 0 where a text must wrap to as many lines as its width needs, and 2 where it is capped.
std::shared_ptr<UILabel> label(const std::shared_ptr<UIView>& parent, CGFloat size, const QString& text,
                               int lines = 1) {
    auto l = UILabel::create();
    l->setFont(UIFont::systemFontOfSize(size));
    l->setText(text);
    l->setNumberOfLines(lines);
    parent->addSubview(l);
    return l;
}

// A plain view already added to the parent, for bands, strips, separators and boxes whose size
// comes only from constraints.
std::shared_ptr<UIView> box(const std::shared_ptr<UIView>& parent) {
    auto v = UIView::create();
    parent->addSubview(v);
    return v;
}

// Height of one line in the system font of that size, taken from the intrinsic size of a label
// that is never added to a view; the one-character default keeps it to a single line, so expected
// heights can be written as counts of lines times this value.
CGFloat lineHeight(CGFloat size, const QString& text = QStringLiteral("字")) {
    auto l = UILabel::create();
    l->setFont(UIFont::systemFontOfSize(size));
    l->setText(text);
    return l->intrinsicContentSize().height;
}

// A feed row: a picture of 85 at high priority beside a title, a text and a
// state line; the picture sets the height unless the texts need more.
struct PictureRow {
    // The row's root; its fitted height at each width is what the test checks.
    std::shared_ptr<UIView> content = UIView::create();
    std::shared_ptr<UIImageView> picture = UIImageView::create();
    std::shared_ptr<UILabel> title, text, state;

    // The picture is pinned 11 from top and bottom and 13 from the trailing edge; the three labels
    // run from 13 at the leading edge to 13 before the picture. The title's top and the state
    // line's bottom meet the picture's top and bottom, so the label column and the picture span
    // the same height: 85 unless the column needs more. At 320 the column is 320 - 13 - 13 - 13 -
    // 124 = 157 wide.
    explicit PictureRow(const QString& body, int lines) {
        content->addSubview(picture);
        title = label(content, 19, QStringLiteral("Hi，某角色，"));
        text = label(content, 16, body, lines);
        state = label(content, 10, QStringLiteral("某人の脑洞"));
        picture->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content).offset(11);
            m.bottom().equalTo(content).offset(-11);
            m.trailing().equalTo(content).offset(-13);
            m.width().equalTo(124);
            // The picture's only non-required constraint: when title + 7 + text + 5 + 10 exceeds
            // 85, this height yields and the picture stretches with the column, while the 11
            // insets stay required.
            m.height().equalTo(85).priorityHigh();
        });
        title->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(picture->topAnchor());
            m.leading().equalTo(content).offset(13);
            m.trailing().equalTo(picture->leadingAnchor()).offset(-13);
        });
        text->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(7);
            m.leading().equalTo(content).offset(13);
            m.trailing().equalTo(picture->leadingAnchor()).offset(-13);
            // An inequality, so a short text leaves a gap above the state line instead of forcing
            // a height; only a text taller than its room pushes the state line, and with it the
            // picture's bottom, down.
            m.bottom().lessOrEqual(state->topAnchor()).offset(-5);
        });
        state->makeConstraints([&](ConstraintMaker& m) {
            // Caps the state line at 10; the tall-row case counts exactly 10 for this line and
            // checks that value after layout.
            m.height().lessOrEqual(10);
            m.leading().equalTo(content).offset(13);
            m.trailing().equalTo(picture->leadingAnchor()).offset(-13);
            m.bottom().equalTo(picture->bottomAnchor());
        });
    }
};

// The one-line and the two-line text both fit beside the 85 picture, so the row is 11 + 85 + 11 =
// 107 at each width.
TEST(FittingHeight, PictureRowIs107UnlessTheTextsNeedMore) {
    for (CGFloat w : kWidths) {
        PictureRow one(QStringLiteral("短问题"), 1);
        EXPECT_NEAR(one.content->fittingSizeAtWidth(w).height, 107, kTenth) << w;
        PictureRow two(QStringLiteral("两行的问题两行的问题两行的问题两行的问题"), 2);
        EXPECT_NEAR(two.content->fittingSizeAtWidth(w).height, 107, kTenth) << w;

        // A long text at any number of lines: the picture's height gives way.
        const QString longText = QString(QStringLiteral("很长的问题")).repeated(12);
        PictureRow tall(longText, 0);
        // The column's width: three 13 gaps and the 124 picture; 157 at 320 and 212 at 375.
        const CGFloat textWidth = w - 13 - 13 - 13 - 124;
        // The column from the picture's top to its bottom: the title's single line, 7, the text
        // wrapped at the column width, 5, and the state line's 10.
        const CGFloat texts = lineHeight(19, tall.title->text()) + 7 +
                              tall.text->sizeThatFits(CGSize(textWidth, 0)).height + 5 + 10;
        // Guards the premise: a text too short to beat 85 would only re-check 107, not that the
        // picture's high-priority height gives way.
        ASSERT_GT(texts, 85);
        // The two 11 insets around the column that the picture now spans.
        EXPECT_NEAR(tall.content->fittingSizeAtWidth(w).height, 11 + texts + 11, kTenth) << w;

        // Laid out at that height, the picture is as tall as the texts and
        // the state line keeps its 10.
        tall.content->setFrame(CGRect(0, 0, w, 22 + texts));
        // Lays out at exactly the fitted height, so the frames below are the ones that height
        // produces.
        tall.content->layoutIfNeeded();
        // The picture's top and bottom meet the title's top and the state line's bottom, so its
        // height equals the column.
        EXPECT_NEAR(tall.picture->frame().size.height, texts, kTenth);
        EXPECT_NEAR(tall.state->frame().size.height, 10, 1e-6);
        // The text keeps the full column width its leading and trailing constraints give it.
        EXPECT_NEAR(tall.text->frame().size.width, textWidth, 1e-6);
    }
}

// A question row whose height comes from a picture and, optionally, a strip
// of role heads; no label ties the bottom.
std::shared_ptr<UIView> questionListRow(bool roles, CGFloat screenWidth) {
    // The height comes only from required vertical constants: 7 band + 10 + 70 picture + 10 = 97
    // without roles; with roles, 7 + 10 + 70 + 10 + 0.3 divider + 10 + 50 strip + 10 = 167.3. The
    // title and question hang from the picture's top and never reach the bottom constraint, so
    // their texts leave the height unchanged at either width.
    auto content = UIView::create();
    auto band = box(content);
    auto picture = UIImageView::create();
    content->addSubview(picture);
    auto tag = box(content);
    auto title = label(content, 18, QStringLiteral("Hi,一个名字很长很长很长很长很长很长的角色"));
    auto question = label(content, 16, QString(QStringLiteral("问题")).repeated(40), 2);
    // Wraps the two-line question at the full screen width; the question has no bottom constraint,
    // so this wrap width shapes only its own frame, not the fitted row height.
    question->setPreferredMaxLayoutWidth(screenWidth);
    band->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        m.height().equalTo(7);
    });
    picture->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(content).offset(12);
        // The picture starts 10 below the 7-high band, at y 17.
        m.top().equalTo(band->bottomAnchor()).offset(10);
        m.size().equalTo(CGSize(90, 70));
    });
    tag->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(band->bottomAnchor());
        m.leading().equalTo(content);
        m.size().equalTo(CGSize(40, 40));
    });
    title->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(picture->trailingAnchor()).offset(12).priorityHigh();
        // The title starts 5 above the picture and is fixed at 30 high, so the long name's line
        // count cannot move anything below it.
        m.top().equalTo(picture->topAnchor()).offset(-5);
        m.trailing().equalTo(content).offset(-12).priorityHigh();
        m.height().equalTo(30);
    });
    question->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(title->leadingAnchor());
        m.top().equalTo(title->bottomAnchor());
        m.trailing().equalTo(content).offset(-5);
    });
    // Without roles the row ends 10 below the picture: 7 + 10 + 70 + 10 = 97.
    if (!roles) {
        content->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(picture->bottomAnchor()).offset(10); });
        return content;
    }
    auto divider = box(content);
    auto strip = box(content);
    auto count = label(content, 12, QStringLiteral("12"));
    auto icon = UIImageView::create();
    content->addSubview(icon);
    divider->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(picture->bottomAnchor()).offset(10);
        m.leading().equalTo(picture->leadingAnchor());
        // This 0.3 hairline is the .3 in 167.3.
        m.height().equalTo(0.3);
        // Starts at the picture's leading 12 and is screenWidth - 24 wide, so it ends 12 short of
        // the right edge at that screen width.
        m.width().equalTo(screenWidth - 24);
    });
    strip->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(divider->bottomAnchor()).offset(10);
        m.leading().equalTo(divider->leadingAnchor());
        m.height().equalTo(50);
        // The strip's right end follows the icon, which follows the count pinned 12 from the
        // trailing edge, so the strip's width changes with the count text.
        m.trailing().equalTo(icon->trailingAnchor()).offset(-10);
    });
    // Four heads 46 wide, one every 56 points (46 plus a 10 gap): leadings 0, 56, 112 and 168, the
    // last ending at 214 inside the strip.
    for (int i = 0; i < 4; ++i) {
        auto head = box(strip);
        head->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(strip);
            m.leading().equalTo(strip).offset(56 * i);
            m.size().equalTo(CGSize(46, 50));
        });
    }
    count->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(content).offset(-12);
        // The count's top sits on the strip's vertical centre, 25 below the strip's top; the icon
        // then centres on the count.
        m.top().equalTo(strip->centerYAnchor());
        m.height().equalTo(15);
    });
    icon->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(count->leadingAnchor()).offset(-8);
        m.centerY().equalTo(count);
        m.size().equalTo(CGSize(20, 20));
    });
    // With roles the 10 below the picture runs to the divider instead, and the row ends 10 below
    // the 50 strip: 97 + 0.3 + 10 + 50 + 10 = 167.3.
    content->makeConstraints(
        [&](ConstraintMaker& m) { m.bottom().equalTo(strip->bottomAnchor()).offset(10); });
    return content;
}

// Neither height depends on the width, so each width expects the same two values.
TEST(FittingHeight, QuestionListRowIs97Or167Point3) {
    for (CGFloat w : kWidths) {
        EXPECT_NEAR(questionListRow(false, w)->fittingSizeAtWidth(w).height, 97, kTenth) << w;
        EXPECT_NEAR(questionListRow(true, w)->fittingSizeAtWidth(w).height, 167.3, kTenth) << w;
    }
}

// A question row with a review tip, a separator and an action button right
// of the tip; heights 85 and 105, and a tip line's height in the plain mode.
struct ReviewRow {
    // The row's root; its bottom is tied 5 below the tip in the constructor.
    std::shared_ptr<UIView> content = UIView::create();
    std::shared_ptr<UIView> split = box(content);
    std::shared_ptr<UIImageView> picture = UIImageView::create();
    std::shared_ptr<UILabel> title, question, tip;
    std::shared_ptr<UIView> separator;
    std::shared_ptr<UIButton> button = UIButton::create();
    // The zero widths added by a collapsed apply, kept so a later uncollapsed apply can switch
    // them off; both are null while the row is not collapsed.
    std::shared_ptr<LayoutConstraint> buttonWidth, separatorWidth;

    // Lays the tip line out from the right: button 5 from the trailing edge, separator 5 before
    // it, tip ending 5 before the separator, button and separator centred on the tip. The tip's
    // top meets the picture's bottom and the row ends 5 below the tip, so the row is 10 + 70 + tip
    // height + 5. No heights are set here for tip, separator or button; apply adds them.
    ReviewRow() {
        content->addSubview(picture);
        title = label(content, 18, QStringLiteral("Hi,角色"));
        question = label(content, 16, QStringLiteral("问题的文字"), 2);
        tip = label(content, 16, QString());
        separator = box(content);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
        content->addSubview(button);
        split->makeConstraints([&](ConstraintMaker& m) {
            m.top().leading().trailing().equalTo(content);
            // Zero high, so the picture starts 10 from the top.
            m.height().equalTo(0);
        });
        picture->makeConstraints([&](ConstraintMaker& m) {
            m.leading().equalTo(content).offset(12);
            m.top().equalTo(split->bottomAnchor()).offset(10);
            m.width().equalTo(90);
            m.height().equalTo(70);
        });
        title->makeConstraints([&](ConstraintMaker& m) {
            m.leading().equalTo(picture->trailingAnchor()).offset(12).priorityHigh();
            m.trailing().equalTo(content).offset(-12).priorityHigh();
            m.top().equalTo(picture->topAnchor()).offset(-5);
            m.height().equalTo(30);
        });
        question->makeConstraints([&](ConstraintMaker& m) {
            m.leading().equalTo(title->leadingAnchor());
            m.top().equalTo(title->bottomAnchor());
            m.trailing().equalTo(content).offset(-5);
        });
        // No width constraint here, so the button takes its intrinsic width unless a collapsed
        // apply adds a zero width.
        button->makeConstraints([&](ConstraintMaker& m) {
            m.trailing().equalTo(content).offset(-5);
            m.centerY().equalTo(tip);
        });
        separator->makeConstraints([&](ConstraintMaker& m) {
            m.trailing().equalTo(button->leadingAnchor()).offset(-5);
            m.width().equalTo(1);
            m.centerY().equalTo(tip);
        });
        tip->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(picture->bottomAnchor());
            m.trailing().equalTo(separator->leadingAnchor()).offset(-5);
        });
        content->makeConstraints(
            [&](ConstraintMaker& m) { m.bottom().equalTo(tip->bottomAnchor()).offset(5); });
    }

    // The sizes of one mode and state; heights replace the earlier ones.
    void apply(bool shown, bool collapsed) {
        // k is 1 when shown and 0 when hidden, so the tip, separator and button heights become 20,
        // 15 and 40, or all 0. The button's 40 is centred on the tip's 20 and overhangs it by 10
        // each way, but only the tip's bottom reaches the row's bottom, so the row stays at 105.
        const CGFloat k = shown ? 1 : 0;
        tip->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(20 * k); });
        separator->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(15 * k); });
        button->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(40 * k); });
        if (collapsed) {
            separatorWidth = separator->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(0); })[0];
            buttonWidth = button->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(0); })[0];
            separator->constraints()[1]->setActive(false);  // the width of 1 gives way to 0
        } else if (buttonWidth) {
            buttonWidth->setActive(false);
            separatorWidth->setActive(false);
            separator->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(1); });
            buttonWidth = separatorWidth = nullptr;
        }
        // The height change comes from the k-scaled heights above; these flags are set to match
        // the mode.
        tip->setHidden(!shown);
        separator->setHidden(!shown);
        button->setHidden(!shown);
    }
};

TEST(FittingHeight, ReviewRowIs85Or105) {
    for (CGFloat w : kWidths) {
        // A fresh row per width; it then goes through four mode changes, each apply replacing the
        // previous heights.
        ReviewRow row;
        row.tip->setText(QStringLiteral("审核中"));
        row.button->setTitle(QStringLiteral("帮他审核 〉"), UIControlState::normal);
        row.apply(true, false);
        // Shown: 10 + 70 + 20 + 5 = 105.
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 105, kTenth) << w;
        row.apply(false, false);
        // Hidden: all three heights are 0, so 10 + 70 + 0 + 5 = 85.
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 85, kTenth) << w;

        // Rejected in the invitation mode: button and separator take no width,
        // so the tip ends 15 from the right edge.
        row.tip->setText(QStringLiteral("未审核通过"));
        row.button->setTitle(QString(), UIControlState::normal);
        // Shown and collapsed: the heights are back to 20, 15 and 40, and the separator and button
        // widths are 0.
        row.apply(true, true);
        row.content->setFrame(CGRect(0, 0, w, row.content->fittingSizeAtWidth(w).height));
        row.content->layoutIfNeeded();
        EXPECT_NEAR(row.content->frame().size.height, 105, kTenth);
        // From the right edge: 5, the button's 0, 5, the separator's 0, 5, so the tip ends at w -
        // 15.
        EXPECT_NEAR(row.tip->frame().origin.x + row.tip->frame().size.width, w - 15, 1e-6);
        EXPECT_NEAR(row.button->frame().size.width, 0, 1e-6);

        // Back under review: the button and separator at their natural widths.
        row.tip->setText(QStringLiteral("审核中"));
        row.button->setTitle(QStringLiteral("帮他审核 〉"), UIControlState::normal);
        row.apply(true, false);
        row.content->layoutIfNeeded();
        // The zero width is off again, so the button is as wide as its intrinsic width.
        EXPECT_NEAR(row.button->frame().size.width, row.button->intrinsicContentSize().width, 1e-6);
        EXPECT_NEAR(row.separator->frame().size.width, 1, 1e-6);
        // The tip now ends after 5, the button, 5, the separator's 1 and 5 from the right edge.
        EXPECT_NEAR(row.tip->frame().origin.x + row.tip->frame().size.width,
                    w - 5 - row.button->intrinsicContentSize().width - 5 - 1 - 5, 1e-6);
    }
}

TEST(FittingHeight, ReviewRowPlainModeGrowsByOneTipLine) {
    for (CGFloat w : kWidths) {
        ReviewRow row;  // no tip heights set at all
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 85, kTenth) << "empty tip, no line";
        row.tip->setText(QStringLiteral("审核中"));
        // With no height constraint the tip takes its text's intrinsic height, one 16 pt line, so
        // the row grows by exactly that line.
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 85 + lineHeight(16), kTenth) << w;
    }
}

// A related-question row: icon and count, then a title and a text of any
// number of lines: 5 + title + 5 + text + 5.
TEST(FittingHeight, RelatedQuestionRowGrowsWithItsTexts) {
    const QString titleText = QStringLiteral("Hi，一个角色");
    // Repeated until the body wraps past two lines at both widths, which the assertion below
    // checks.
    const QString bodyText = QString(QStringLiteral("这是一个相当长的问题，")).repeated(8);
    for (CGFloat w : kWidths) {
        auto content = UIView::create();
        auto icon = UIImageView::create();
        content->addSubview(icon);
        auto count = label(content, 12, QStringLiteral("12"));
        auto title = label(content, 14, titleText, 0);
        auto body = label(content, 16, bodyText, 0);
        // Icon 5 from top and leading; the count sits 2 right of it, centred on it; title and body
        // start 5 after the count, the title's top also 5 from the row's top.
        icon->makeConstraints([&](ConstraintMaker& m) {
            m.top().leading().equalTo(content).offset(5);
            m.size().equalTo(CGSize(20, 20));
        });
        count->makeConstraints([&](ConstraintMaker& m) {
            m.leading().equalTo(icon->trailingAnchor()).offset(2);
            m.centerY().equalTo(icon);
        });
        title->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(content).offset(5);
            m.leading().equalTo(count->trailingAnchor()).offset(5);
            // An inequality, so a short title keeps its intrinsic width and a long one is capped
            // at the room.
            m.trailing().lessOrEqual(content).offset(-5);
        });
        body->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(5);
            m.leading().equalTo(count->trailingAnchor()).offset(5);
            m.trailing().lessOrEqual(content).offset(-5);
            // Only the body's bottom ties to the row, so the height is 5 + title + 5 + body + 5.
            m.bottom().equalTo(content).offset(-5);
        });
        // The width left for title and body: 5 inset, 20 icon, 2 gap, the count's intrinsic width,
        // 5 gap and 5 at the right.
        const CGFloat room = w - 5 - 20 - 2 - count->intrinsicContentSize().width - 5 - 5;
        const CGFloat titleH = title->sizeThatFits(CGSize(room, 0)).height;
        const CGFloat bodyH = body->sizeThatFits(CGSize(room, 0)).height;
        // Makes sure the body wraps past two lines, so the expected height depends on wrapping at
        // exactly room.
        ASSERT_GT(bodyH, 2 * lineHeight(16));  // wraps
        EXPECT_NEAR(content->fittingSizeAtWidth(w).height, 5 + titleH + 5 + bodyH + 5, kTenth) << w;

        // Laid out: the short title hugs its text, the long one takes the room.
        content->setFrame(CGRect(0, 0, w, 5 + titleH + 5 + bodyH + 5));
        content->layoutIfNeeded();
        // The short title under its inequality keeps its intrinsic width.
        EXPECT_NEAR(title->frame().size.width, title->intrinsicContentSize().width, 1e-6);
        // The wrapped body reaches its trailing bound, so it is as wide as the room it was
        // measured in, and as tall as that measurement.
        EXPECT_NEAR(body->frame().size.width, room, 1e-6);
        EXPECT_NEAR(body->frame().size.height, bodyH, 1e-6);
    }
}

// Three counter boxes across a header, 20 apart and from the edges, of equal
// width: (W - 80) / 3.
TEST(FittingHeight, CounterBoxesShareTheWidth) {
    const struct {
        CGFloat width;
        CGFloat box;
    } cases[] = {{320, 80}, {375, 98.33}};
    for (const auto& c : cases) {
        // A frame-built header; the boxes are placed by layoutIfNeeded, not measured by fitting.
        auto header = UIView::create(CGRect(0, 0, c.width, 270));
        std::shared_ptr<UIView> boxes[3];
        for (auto& b : boxes) b = box(header);
        // Box 0 is pinned 20 from the leading edge and box 2 20 from the trailing edge, with 20
        // between neighbours; boxes 1 and 2 equal box 0's width, so the four 20 gaps leave W - 80
        // shared three ways.
        for (int i = 0; i < 3; ++i) {
            boxes[i]->makeConstraints([&](ConstraintMaker& m) {
                m.bottom().equalTo(header).offset(-20);
                m.height().equalTo(60);
                if (i == 0) {
                    m.leading().equalTo(header).offset(20);
                } else {
                    m.leading().equalTo(boxes[i - 1]->trailingAnchor()).offset(20);
                    // Box 0 has no width of its own; it gets one only through these equal widths
                    // and the chain across the header.
                    m.width().equalTo(boxes[0]);
                }
                if (i == 2) m.trailing().equalTo(header).offset(-20);
            });
        }
        header->layoutIfNeeded();
        for (auto& b : boxes) EXPECT_NEAR(b->frame().size.width, c.box, 0.005) << c.width;
        // Box 1 starts after 20, box 0's width and 20: at 320 that is 40 + 80 = 120.
        EXPECT_NEAR(boxes[1]->frame().origin.x, 40 + (c.width - 80) / 3, 1e-6);
    }
}

// A secondary answer: a hairline, then a column with the name line, the reply
// text, a tool bar (50 or 0) and a load-more strip (20 or 0):
// 21 + the two line heights + bar + strip.
TEST(FittingHeight, SecondaryAnswerRow) {
    const struct {
        bool bar;
        bool strip;
        CGFloat extra;
    } cases[] = {{false, false, 0}, {true, false, 50}, {false, true, 20}, {true, true, 70}};
    for (CGFloat w : kWidths) {
        for (const auto& c : cases) {
            auto content = UIView::create();
            // The hairline is 1 high at the top; the column hangs under it and ends where the bar
            // ends.
            auto line = box(content);
            auto column = box(content);
            auto more = box(content);
            auto name = label(column, 15, QStringLiteral("回答者"));
            auto reply = label(column, 15, QStringLiteral("一行回复"), 0);
            auto bar = box(column);
            line->makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(content);
                m.leading().equalTo(content).offset(58);
                m.trailing().equalTo(content).offset(-5);
                m.height().equalTo(1);
            });
            column->makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(line->bottomAnchor());
                m.leading().equalTo(content).offset(58);
                m.trailing().equalTo(content).offset(-5);
                // The column's bottom equals the bar's bottom and the bar's bottom equals the
                // column's, so the column is as tall as the chain down through the bar.
                m.bottom().equalTo(bar->bottomAnchor());
            });
            name->makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(column).offset(4);
                m.leading().equalTo(column).offset(8);
            });
            reply->makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(name->bottomAnchor()).offset(6);
                m.leading().equalTo(column).offset(8);
                m.trailing().equalTo(column).offset(-8);
            });
            std::shared_ptr<LayoutConstraint> barHeight;
            bar->makeConstraints([&](ConstraintMaker& m) {
                // Not required; in all four cases it still holds, since every expected height
                // counts this 10 between the reply and the bar.
                m.top().equalTo(reply->bottomAnchor()).offset(10).priorityHigh();
                m.leading().equalTo(column);
                m.width().equalTo(column);
                m.bottom().equalTo(column);
                // Kept so each case can set the bar's height after the rest is built.
                barHeight = m.height().equalTo(50).constraint();
            });
            more->makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(column->bottomAnchor());
                m.leading().trailing().equalTo(column);
                // Unlike the bar, the strip's height is fixed when it is built.
                m.height().equalTo(c.strip ? 20 : 0);
            });
            content->makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(more->bottomAnchor()); });
            // Changes the built height in place: 50 stays 50, 0 collapses the bar.
            barHeight->setConstant(c.bar ? 50 : 0);
            // 21 is the 1 hairline + 4 above the name + 6 between name and reply + 10 above the
            // bar; the short reply is one 15 pt line at both widths, like the name. With bar and
            // strip both on: 21 + two lines + 70.
            const CGFloat expected = 21 + lineHeight(15) + lineHeight(15) + c.extra;
            EXPECT_NEAR(content->fittingSizeAtWidth(w).height, expected, kTenth) << w << " " << c.extra;
        }
    }
}

}  // namespace

// ---- Rows measured the way list screens measure them: a cell built apart
// from the table, given the table's bounds and laid out, then its content
// view's compressed fitting height at the width it got.

namespace {

// Mirrors a list screen: first applies pending constraint updates, so cells that build their
// constraints in updateConstraints have them; then gives the cell the table's width with a
// placeholder height (600 by default) and lays it out, which runs the cells' layoutSubviews
// overrides; only then measures the content view at the width layout gave it. For a card inset 10
// on each side at 320, that width is 300.
CGFloat measureCell(UITableViewCell& cell, CGFloat width, CGFloat tableHeight = 600) {
    cell.updateConstraintsIfNeeded();
    cell.setBounds(CGRect(0, 0, width, tableHeight));
    cell.layoutIfNeeded();
    return cell.contentView()->fittingSizeAtWidth(cell.contentView()->bounds().size.width).height;
}

// Tags in rows of three, 30 high and 10 apart, placed by the view itself; it
// reports the grid's height for its constraint.
class TagGrid : public UIView {
public:
    static std::shared_ptr<TagGrid> create() { return std::shared_ptr<TagGrid>(new TagGrid); }
    // Replaces all tags: walks a copy of the subview list, since each removeFromSuperview takes a
    // view out of the list being walked, then adds count new buttons and asks for layout.
    void setTags(int count) {
        for (const auto& b : std::vector<std::shared_ptr<UIView>>(subviews())) b->removeFromSuperview();
        for (int i = 0; i < count; ++i) addSubview(UIButton::create());
        setNeedsLayout();
    }
    // Rows of three, rounded up: (n + 2) / 3 gives 0 for no tags, 1 for one to three, 2 for four
    // to six. The height is 30 per row plus 10 above, between and below: 10, 50 or 90. trunc drops
    // any fraction; these values are whole already.
    CGFloat heightForView() const {
        const int rows = (int(subviews().size()) + 2) / 3;
        return std::trunc(rows * 30 + (rows + 1) * 10);
    }
    void layoutSubviews() override {
        UIView::layoutSubviews();
        // Tag width: the grid's width less four 10 gaps, in thirds; at 320 with no right index,
        // (320 - 40) / 3 = 93.33.
        const CGFloat w = (bounds().size.width - 40) / 3;
        for (std::size_t i = 0; i < subviews().size(); ++i) {
            // Tag i sits in column i % 3 and row i / 3, rows 40 apart: tag 3 is at y 50 and ends
            // at 80, 10 above the grid's 90 bottom.
            subviews()[i]->setFrame(CGRect(10 + CGFloat(i % 3) * (w + 10), 10 + CGFloat(i / 3) * 40, w, 30));
        }
        // Sets its own height to the computed grid height, the same value TagRowCell puts in the
        // height constraint.
        CGRect f = frame();
        f.size.height = heightForView();
        setFrame(f);
    }

private:
    TagGrid() = default;
};

class TagRowCell : public UITableViewCell {
public:
    // Marks constraints as needing an update, so measureCell's first updateConstraintsIfNeeded
    // runs updateConstraints and builds them.
    static std::shared_ptr<TagRowCell> create(bool rightIndex) {
        auto cell = std::shared_ptr<TagRowCell>(new TagRowCell);
        cell->grid = TagGrid::create();
        cell->contentView()->addSubview(cell->grid);
        cell->rightIndex = rightIndex;
        cell->setNeedsUpdateConstraints();
        return cell;
    }
    // Replaces the tags and rewrites the grid's height constraint with the new grid height, so one
    // cell serves lists of any length.
    void setTags(int count) {
        grid->setTags(count);
        grid->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(grid->heightForView()); });
    }
    void updateConstraints() override {
        // Builds the constraints on the first pass only; later passes go straight to the base
        // class.
        if (!didSetupConstraints) {
            didSetupConstraints = true;
            grid->makeConstraints([&](ConstraintMaker& m) {
                m.top().leading().equalTo(contentView());
                // With the right index the grid stops 10 short of the trailing edge and so is 10
                // narrower.
                m.trailing().equalTo(contentView()).offset(rightIndex ? -10 : 0);
                m.height().equalTo(grid->heightForView());
            });
            contentView()->makeConstraints([&](ConstraintMaker& m) {
                m.top().leading().trailing().equalTo(this);
                // The content view ends at the grid's bottom, so its fitted height is the grid
                // height: 10, 50 or 90.
                m.bottom().equalTo(grid->bottomAnchor());
            });
        }
        UITableViewCell::updateConstraints();
    }

    std::shared_ptr<TagGrid> grid;
    bool rightIndex = false;
    bool didSetupConstraints = false;

private:
    TagRowCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("CategoryCell")) {}
};

}  // namespace

TEST(FittingHeight, TagRowIsTheGridPlusOne) {
    const struct {
        int tags;
        CGFloat row;
    } cases[] = {{0, 11}, {1, 51}, {3, 51}, {4, 91}, {6, 91}};
    for (CGFloat w : kWidths) {
        for (bool rightIndex : {false, true}) {
            auto cell = TagRowCell::create(rightIndex);
            for (const auto& c : cases) {  // one cell, its list replaced each time
                cell->setTags(c.tags);
                // The 1 is added to the measured content height to compare with the row values.
                EXPECT_NEAR(measureCell(*cell, w) + 1, c.row, kTenth) << w << " " << c.tags;
                // The grid keeps the width the constraints give it, its tags a
                // third of it each.
                const CGFloat gridWidth = w - (rightIndex ? 10 : 0);
                EXPECT_NEAR(cell->grid->frame().size.width, gridWidth, 1e-9);
                EXPECT_NEAR(cell->contentView()->frame().size.width, w, 1e-9);
                if (c.tags > 0) {
                    const CGRect last = cell->grid->subviews().back()->frame();
                    EXPECT_NEAR(last.size.width, (gridWidth - 40) / 3, 1e-9);
                    // The last tag's bottom plus the 10 below it is the grid height, one less than
                    // the row.
                    EXPECT_NEAR(last.maxY() + 10, c.row - 1, 1e-9);
                }
            }
        }
    }
}

// An advertisement row: a white card inset 10 from the row's sides, holding a
// 50 pt picture and two 20 pt lines; 60 high whatever the texts.
TEST(FittingHeight, AdvertisementRowIs60AndInsetFromTheSides) {
    for (CGFloat w : kWidths) {
        auto cell =
            UITableViewCell::create(UITableViewCellStyle::defaultStyle, QStringLiteral("AdvertiseCellID"));
        // The labels take the cell's shared content view instead, so the label helper can add them
        // to it.
        UIView* content = cell->contentView();
        auto picture = UIImageView::create();
        content->addSubview(picture);
        auto title = label(cell->sharedContentView(), 15, QString(QStringLiteral("广告标题")).repeated(20));
        auto detail = label(cell->sharedContentView(), 14, QString(QStringLiteral("广告描述")).repeated(20));
        // The content view is the card: pinned to the cell's top and inset 10 on each side, with
        // no bottom, so its height comes from the picture.
        content->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(cell.get());
            m.leading().equalTo(cell.get()).offset(10);
            m.trailing().equalTo(cell.get()).offset(-10);
        });
        picture->makeConstraints([&](ConstraintMaker& m) {
            m.top().leading().equalTo(content).offset(5);
            m.size().equalTo(CGSize(50, 50));
            // 5 + 50 + 5 holds the card at 60 high whatever the texts.
            m.bottom().equalTo(content).offset(-5);
        });
        title->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(picture->topAnchor()).offset(3);
            m.leading().equalTo(picture->trailingAnchor()).offset(5);
            m.trailing().equalTo(content).offset(-5);
            // Fixed at 20 high, so the long single-line title cannot add height.
            m.height().equalTo(20);
        });
        detail->makeConstraints([&](ConstraintMaker& m) {
            // 5 below the title: 8 + 20 + 5 = 33 from the card's top.
            m.top().equalTo(title->bottomAnchor()).offset(5);
            m.leading().equalTo(title->leadingAnchor());
            m.trailing().equalTo(content).offset(-5);
            m.height().equalTo(20);
        });
        // Measured at the table's width, and at the card's.
        EXPECT_NEAR(content->fittingSizeAtWidth(w).height, 60, kTenth) << w;
        EXPECT_NEAR(cell->fittingSizeAtWidth(w).height, 60, kTenth) << w;
        // Measured the way a list does, with a 60 placeholder height; after layout the content
        // view is w - 20 wide.
        EXPECT_NEAR(measureCell(*cell, w, 60), 60, kTenth) << w;

        // The row keeps the card where its constraints put it.
        EXPECT_EQ(content->frame(), CGRect(10, 0, w - 20, 60));
        EXPECT_EQ(picture->frame(), CGRect(5, 5, 50, 50));
        EXPECT_EQ(title->frame(), CGRect(60, 8, w - 20 - 65, 20));
        EXPECT_EQ(detail->frame(), CGRect(60, 33, w - 20 - 65, 20));
        EXPECT_EQ(title->numberOfLines(), 1);  // long texts stay on their line
    }
}

// The picture composer's footers and author bar, built from images whose
// sizes set the heights.
TEST(FittingHeight, ComposerFootersFollowTheirImages) {
    const UIImage dotted = UIImage::imageWithColor(Qt::gray, CGSize(300, 1), 2);
    const UIImage qr = UIImage::imageWithColor(Qt::black, CGSize(56, 56), 3);
    const UIImage logo1 = UIImage::imageWithColor(Qt::red, CGSize(90, 56), 2);
    const UIImage logo2 = UIImage::imageWithColor(Qt::blue, CGSize(345, 80), 2);
    const UIImage logo3 = UIImage::imageWithColor(Qt::green, CGSize(375, 120), 2);
    auto image = [](const std::shared_ptr<UIView>& parent, const UIImage& img) {
        auto v = UIImageView::createWithImage(img);
        parent->addSubview(v);
        return v;
    };
    for (CGFloat screen : kWidths) {
        const CGFloat t = screen - 10;  // the card's width
        // The composer lays a footer out at height 10 before measuring it.
        auto fit = [&](const std::shared_ptr<UIView>& footer) {
            // The bounds height of 10 is a placeholder; the fitted height that follows must not
            // depend on it.
            footer->setBounds(CGRect(0, 0, t, 10));
            footer->layoutIfNeeded();
            return footer->fittingSizeAtWidth(t).height;
        };

        auto qrFooter = UIView::create();
        auto line1 = image(qrFooter, dotted);
        auto code = image(qrFooter, qr);
        auto logo = image(qrFooter, logo1);
        line1->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(qrFooter).offset(5);
            m.left().equalTo(qrFooter).offset(25);
            m.right().equalTo(qrFooter).offset(-25);
            m.height().equalTo(1);
        });
        code->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(qrFooter).offset(17);
            m.left().equalTo(qrFooter).offset(32);
            m.size().equalTo(CGSize(56, 56));
            // The code image sets the footer's height: 17 + 56 + 5 = 78.
            m.bottom().equalTo(qrFooter).offset(-5);
        });
        logo->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(code->rightAnchor()).offset(15);
            m.height().equalTo(56);
            // Keeps the logo image's aspect: 56 high and 56 × 90 / 56 = 90 wide.
            m.width().equalTo(56 * logo1.size().width / logo1.size().height);
            // Ends 5 above the code's bottom, so its top is 17 + 56 - 5 - 56 = 12.
            m.bottom().equalTo(code->bottomAnchor()).offset(-5);
        });
        EXPECT_NEAR(fit(qrFooter), 78, kTenth) << screen;
        qrFooter->setBounds(CGRect(0, 0, t, 78));
        qrFooter->layoutIfNeeded();
        // x is 32 + 56 + 15 = 103; the frame matches the one the constraints gave at height 78.
        EXPECT_EQ(logo->frame(), CGRect(32 + 56 + 15, 12, 90, 56));
        EXPECT_EQ(line1->frame(), CGRect(25, 5, t - 50, 1));

        auto logoFooter = UIView::create();
        auto line2 = image(logoFooter, dotted);
        auto wide = image(logoFooter, logo2);
        line2->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(logoFooter).offset(5);
            m.left().equalTo(logoFooter).offset(25);
            m.right().equalTo(logoFooter).offset(-25);
            m.height().equalTo(1);
        });
        wide->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(logoFooter).offset(15);
            m.left().equalTo(logoFooter).offset(10);
            m.right().equalTo(logoFooter).offset(-10);
            // Scales by the screen width, not the card's: at 320 the image is 320 × 80 / 345 ≈
            // 74.2 high, so the footer is about 89.2.
            m.height().equalTo(screen * logo2.size().height / logo2.size().width);
            m.bottom().equalTo(logoFooter);
        });
        EXPECT_NEAR(fit(logoFooter), 15 + screen * 80 / 345, kTenth) << screen;

        auto plainFooter = UIView::create();
        auto full = image(plainFooter, logo3);
        full->makeConstraints([&](ConstraintMaker& m) {
            m.edges().equalTo(plainFooter);
            // At 320 the image is 320 × 120 / 375 = 102.4 high; at 375 its own 120.
            m.height().equalTo(screen * logo3.size().height / logo3.size().width);
        });
        EXPECT_NEAR(fit(plainFooter), screen * 120 / 375, kTenth) << screen;

        // The author bar: a frame-built box 40 high; its button keeps the
        // bar's height, hugs its title and ends 5 inside the right edge.
        auto bar = UIView::create(CGRect(5, 300, t, 40));
        auto author = UIButton::create();
        author->setTitle(QStringLiteral("作者: 佚名"), UIControlState::normal);
        bar->addSubview(author);
        author->makeConstraints([&](ConstraintMaker& m) {
            m.top().bottom().equalTo(bar);
            m.right().equalTo(bar).offset(-5);
            // Agrees with the required top and bottom to the 40-high bar; with no width
            // constraint, the button takes its intrinsic width.
            m.height().equalTo(40).priorityHigh();
        });
        bar->layoutIfNeeded();
        const CGRect a = author->frame();
        EXPECT_NEAR(a.size.height, 40, 1e-9);
        EXPECT_NEAR(a.maxX(), t - 5, 1e-9);
        EXPECT_NEAR(a.size.width, author->intrinsicContentSize().width, 1e-9);
    }
}

namespace {

// Two wrapping labels 5 apart and 5 from the content view's edges; the row
// lays its content out, then wraps each label at the width it got.
class TwoLabelCell : public UITableViewCell {
public:
    // Both labels wrap to any number of lines; the cell builds its constraints later, in
    // updateConstraints.
    static std::shared_ptr<TwoLabelCell> create() {
        auto cell = std::shared_ptr<TwoLabelCell>(new TwoLabelCell);
        const auto content = cell->sharedContentView();
        cell->title = label(content, 15, QString(), 0);
        cell->title->setTextColor(UIColor::colorWithWhite(0.6));
        cell->answer = label(content, 18, QString(), 0);
        cell->answer->setTextColor(UIColor::colorWithWhite(0.4));
        cell->setNeedsUpdateConstraints();
        return cell;
    }
    // Built once: title 5 from top and sides, answer 5 below it and 5 from sides and bottom,
    // content view on the cell's edges; so the height is 5 + title + 5 + answer + 5.
    void updateConstraints() override {
        if (!didSetupConstraints) {
            didSetupConstraints = true;
            title->makeConstraints([&](ConstraintMaker& m) {
                m.top().leading().equalTo(contentView()).offset(5);
                m.trailing().equalTo(contentView()).offset(-5);
            });
            answer->makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(title->bottomAnchor()).offset(5);
                m.leading().equalTo(contentView()).offset(5);
                m.trailing().equalTo(contentView()).offset(-5);
                m.bottom().equalTo(contentView()).offset(-5);
            });
            contentView()->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(this); });
        }
        UITableViewCell::updateConstraints();
    }
    // The first pass lays the content out so each label has a width; the labels then wrap at those
    // widths, and the second base-class pass lays out again with them. At 320 both labels get 310.
    void layoutSubviews() override {
        UITableViewCell::layoutSubviews();
        contentView()->layoutIfNeeded();
        title->setPreferredMaxLayoutWidth(title->frame().size.width);
        answer->setPreferredMaxLayoutWidth(answer->frame().size.width);
        UITableViewCell::layoutSubviews();
    }

    std::shared_ptr<UILabel> title, answer;
    bool didSetupConstraints = false;

private:
    TwoLabelCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("MineAnswerCell")) {}
};

}  // namespace

// My answers and answers to me: the two labels plus 15, with or without an
// inline marker picture in either label; one measuring cell for every record.
TEST(FittingHeight, TwoLabelRowsAreTheirLabelsPlus15) {
    const UIImage marker = UIImage::imageWithColor(QColor(227, 88, 80), CGSize(24, 24), 2);
    // Builds the text, then the marker image as an inline attachment, then the text after it, each
    // text run in the given size and grey.
    auto withMarker = [&](const QString& before, const QString& after, CGFloat size, CGFloat grey) {
        NSTextAttributes a;
        a.font = UIFont::systemFontOfSize(size);
        a.foregroundColor = UIColor::colorWithWhite(grey);
        NSAttributedString s(before, a);
        NSTextAttachment icon;
        icon.image = marker;
        s.appendAttributedString(NSAttributedString::withAttachment(icon));
        s.appendAttributedString(NSAttributedString(after, a));
        return s;
    };
    const QString question =
        QStringLiteral("Hi，某角色,") + QString(QStringLiteral("一个很长的问题")).repeated(6);
    const QString answer = QString(QStringLiteral("回答的内容")).repeated(10);
    const QString shortQuestion = QStringLiteral("Hi，角色,问题");

    for (CGFloat w : kWidths) {
        auto cell = TwoLabelCell::create();
        const CGFloat room = w - 10;
        // Heights of both labels wrapped at the room, plus 15 for the three 5 gaps; also checks
        // that layoutSubviews gave the title the room as its wrap width.
        auto expectRow = [&](const char* what) {
            const CGFloat t = cell->title->sizeThatFits(CGSize(room, 0)).height;
            const CGFloat b = cell->answer->sizeThatFits(CGSize(room, 0)).height;
            EXPECT_NEAR(measureCell(*cell, w), t + b + 15, kTenth) << what << " " << w;
            EXPECT_NEAR(cell->title->preferredMaxLayoutWidth(), room, 1e-9) << what;
            return t + b + 15;
        };
        // Plain texts, long enough to wrap in both labels.
        cell->title->setText(question);
        cell->answer->setText(QStringLiteral("小明 @ 小红：") + answer);
        const CGFloat plain = expectRow("plain");
        // The sum exceeds two lines in each label, so wrapping shows in the measured height.
        EXPECT_GT(plain, 15 + 2 * lineHeight(15) + 2 * lineHeight(18));
        // A main answer: the marker after the question.
        cell->title->setAttributedText(withMarker(question, QString(), 15, 0.6));
        cell->answer->setText(QStringLiteral("小明：") + answer);
        expectRow("marker in the title");
        // A reply: the marker between the names and the text.
        cell->title->setText(question);
        cell->answer->setAttributedText(
            withMarker(QStringLiteral("小明 @ 小红"), QStringLiteral("：") + answer, 18, 0.4));
        expectRow("marker in the answer");
        // The same cell given a short record again: it shrinks.
        cell->title->setAttributedText(withMarker(shortQuestion, QString(), 15, 0.6));
        cell->answer->setText(QStringLiteral("小明：好"));
        // The same cell, measured again after three long records; the value below expects one line
        // in each label.
        const CGFloat small = expectRow("short");
        // The 24 pt marker stands on the baseline, taller than the text: the
        // title line is the marker plus the font's part below the baseline.
        const UIFont f15 = UIFont::systemFontOfSize(15);
        EXPECT_NEAR(small, 15 + 24 + f15.lineHeight() - f15.ascender() + lineHeight(18), kTenth);
    }
}

namespace {

// A chat row: a name line 20 high and a bubble button sized to its measured
// text plus 20 on every side, on the right for this device's messages.
class BubbleCell : public UITableViewCell {
public:
    // Constraints are built in setMessage, so a message must be set before the cell is measured.
    static std::shared_ptr<BubbleCell> create(bool mine) {
        auto cell = std::shared_ptr<BubbleCell>(new BubbleCell);
        cell->mine = mine;
        cell->name = label(cell->sharedContentView(), 15, QStringLiteral("客服"));
        cell->bubble = UIButton::create();
        cell->bubble->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        cell->bubble->titleLabel()->setNumberOfLines(0);
        cell->bubble->setContentEdgeInsets(UIEdgeInsets(20, 20, 20, 20));
        cell->bubble->setTitleColor(mine ? UIColor::whiteColor() : UIColor::lightGrayColor(),
                                    UIControlState::normal);
        cell->contentView()->addSubview(cell->bubble);
        cell->setUserInteractionEnabled(false);
        return cell;
    }
    // Measures the text at 13 pt within screenWidth - 100 (260 at 320), then rebuilds every
    // constraint with remake so a new message replaces the old sizes, and applies the updates at
    // once.
    void setMessage(const QString& text, CGFloat screenWidth) {
        bubble->setTitle(text, UIControlState::normal);
        NSTextAttributes a;
        a.font = UIFont::systemFontOfSize(13);
        textSize =
            TextMeasure::boundingRect(text, CGSize(screenWidth - 100, 10000),
                                      TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading, a)
                .size;
        name->remakeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(contentView());
            m.height().equalTo(20);
            // The name line is 20 high; inset 100 on the leading side and 15 on the trailing for
            // mine, mirrored for others.
            m.leading().equalTo(contentView()).offset(mine ? 100 : 15);
            m.trailing().equalTo(contentView()).offset(mine ? -15 : -100);
        });
        bubble->remakeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(name->bottomAnchor());
            // 40 is the 20 inset on each side; at 320 the widest bubble is 260 + 40 = 300, the w -
            // 60 the test checks.
            m.width().equalTo(textSize.width + 40);
            m.height().equalTo(textSize.height + 40);
            if (mine) {
                m.trailing().equalTo(contentView()).offset(-10);
            } else {
                m.leading().equalTo(contentView()).offset(10);
            }
        });
        contentView()->remakeConstraints([&](ConstraintMaker& m) {
            m.top().leading().trailing().equalTo(this);
            // The content ends at the bubble: 20 name + text + 40 = text height + 60.
            m.bottom().equalTo(bubble->bottomAnchor());
        });
        setNeedsUpdateConstraints();
        updateConstraintsIfNeeded();
    }
    void layoutSubviews() override {
        UITableViewCell::layoutSubviews();
        // Lays out the content view within the cell's layout, so the bubble's frame is current
        // after measureCell.
        contentView()->layoutIfNeeded();
    }

    bool mine = false;
    std::shared_ptr<UILabel> name;
    std::shared_ptr<UIButton> bubble;
    // The size from the last setMessage; the test compares bubble and title frames to it.
    CGSize textSize;

private:
    BubbleCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("MineCellID")) {}
};

}  // namespace

TEST(FittingHeight, BubbleRowIsTheTextPlus60) {
    const QString one = QStringLiteral("你好");
    const QString longText = QString(QStringLiteral("这是一条很长的反馈消息，")).repeated(8);
    for (CGFloat w : kWidths) {
        for (bool mine : {true, false}) {
            auto cell = BubbleCell::create(mine);
            // Short, long, then short again on one cell: it must shrink back after the long
            // message, as the final check on textSize shows.
            for (const QString& text : {one, longText, one}) {
                cell->setMessage(text, w);
                const CGSize ts = cell->textSize;
                EXPECT_NEAR(measureCell(*cell, w, 44), ts.height + 60, kTenth)
                    << w << " " << text.toStdString();
                const CGRect b = cell->bubble->frame();
                EXPECT_NEAR(b.size.width, ts.width + 40, 1e-9);
                EXPECT_LE(b.size.width, w - 60 + 1e-9);
                // 10 from the right edge for mine, from the left for others.
                EXPECT_NEAR(mine ? w - b.maxX() : b.minX(), 10, 1e-9);
                // Directly under the 20-high name line.
                EXPECT_NEAR(b.minY(), 20, 1e-9);
                // The title is drawn in the rectangle it was measured in: all
                // its lines show, none cut.
                cell->bubble->layoutIfNeeded();
                const UILabel* title = cell->bubble->titleLabel();
                const CGRect tr = title->frame();
                // The title is within half a point of the width it was measured at.
                EXPECT_NEAR(tr.size.width, ts.width, 0.5) << text.toStdString();
                // At that width the title wraps to the same height the measurement gave, so no
                // line is lost.
                EXPECT_EQ(title->sizeThatFits(CGSize(tr.size.width, 0)).height, ts.height)
                    << text.toStdString();
                EXPECT_GE(tr.size.height + 1e-9, ts.height) << text.toStdString();
            }
            EXPECT_NEAR(cell->textSize.height, lineHeight(13), 1e-9);
        }
    }
}
