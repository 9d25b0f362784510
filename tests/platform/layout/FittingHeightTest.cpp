// Row, header and card layouts the screens build with constraints, measured by
// their compressed fitting size at the screen widths 320 and 375.
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTenth = 0.05;  // "to the tenth of a point"
constexpr CGFloat kWidths[] = {320, 375};

std::shared_ptr<UILabel> label(const std::shared_ptr<UIView>& parent, CGFloat size, const QString& text,
                               int lines = 1) {
    auto l = UILabel::create();
    l->setFont(UIFont::systemFontOfSize(size));
    l->setText(text);
    l->setNumberOfLines(lines);
    parent->addSubview(l);
    return l;
}

std::shared_ptr<UIView> box(const std::shared_ptr<UIView>& parent) {
    auto v = UIView::create();
    parent->addSubview(v);
    return v;
}

CGFloat lineHeight(CGFloat size, const QString& text = QStringLiteral("字")) {
    auto l = UILabel::create();
    l->setFont(UIFont::systemFontOfSize(size));
    l->setText(text);
    return l->intrinsicContentSize().height;
}

// A feed row: a picture of 85 at high priority beside a title, a text and a
// state line; the picture sets the height unless the texts need more.
struct PictureRow {
    std::shared_ptr<UIView> content = UIView::create();
    std::shared_ptr<UIImageView> picture = UIImageView::create();
    std::shared_ptr<UILabel> title, text, state;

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
            m.bottom().lessOrEqual(state->topAnchor()).offset(-5);
        });
        state->makeConstraints([&](ConstraintMaker& m) {
            m.height().lessOrEqual(10);
            m.leading().equalTo(content).offset(13);
            m.trailing().equalTo(picture->leadingAnchor()).offset(-13);
            m.bottom().equalTo(picture->bottomAnchor());
        });
    }
};

TEST(FittingHeight, PictureRowIs107UnlessTheTextsNeedMore) {
    for (CGFloat w : kWidths) {
        PictureRow one(QStringLiteral("短问题"), 1);
        EXPECT_NEAR(one.content->fittingSizeAtWidth(w).height, 107, kTenth) << w;
        PictureRow two(QStringLiteral("两行的问题两行的问题两行的问题两行的问题"), 2);
        EXPECT_NEAR(two.content->fittingSizeAtWidth(w).height, 107, kTenth) << w;

        // A long text at any number of lines: the picture's height gives way.
        const QString longText = QString(QStringLiteral("很长的问题")).repeated(12);
        PictureRow tall(longText, 0);
        const CGFloat textWidth = w - 13 - 13 - 13 - 124;
        const CGFloat texts = lineHeight(19, tall.title->text()) + 7 +
                              tall.text->sizeThatFits(CGSize(textWidth, 0)).height + 5 + 10;
        ASSERT_GT(texts, 85);
        EXPECT_NEAR(tall.content->fittingSizeAtWidth(w).height, 11 + texts + 11, kTenth) << w;

        // Laid out at that height, the picture is as tall as the texts and
        // the state line keeps its 10.
        tall.content->setFrame(CGRect(0, 0, w, 22 + texts));
        tall.content->layoutIfNeeded();
        EXPECT_NEAR(tall.picture->frame().size.height, texts, kTenth);
        EXPECT_NEAR(tall.state->frame().size.height, 10, 1e-6);
        EXPECT_NEAR(tall.text->frame().size.width, textWidth, 1e-6);
    }
}

// A question row whose height comes from a picture and, optionally, a strip
// of role heads; no label ties the bottom.
std::shared_ptr<UIView> questionListRow(bool roles, CGFloat screenWidth) {
    auto content = UIView::create();
    auto band = box(content);
    auto picture = UIImageView::create();
    content->addSubview(picture);
    auto tag = box(content);
    auto title = label(content, 18, QStringLiteral("Hi,一个名字很长很长很长很长很长很长的角色"));
    auto question = label(content, 16, QString(QStringLiteral("问题")).repeated(40), 2);
    question->setPreferredMaxLayoutWidth(screenWidth);
    band->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        m.height().equalTo(7);
    });
    picture->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(content).offset(12);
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
        m.top().equalTo(picture->topAnchor()).offset(-5);
        m.trailing().equalTo(content).offset(-12).priorityHigh();
        m.height().equalTo(30);
    });
    question->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(title->leadingAnchor());
        m.top().equalTo(title->bottomAnchor());
        m.trailing().equalTo(content).offset(-5);
    });
    if (!roles) {
        content->makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(picture->bottomAnchor()).offset(10); });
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
        m.height().equalTo(0.3);
        m.width().equalTo(screenWidth - 24);
    });
    strip->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(divider->bottomAnchor()).offset(10);
        m.leading().equalTo(divider->leadingAnchor());
        m.height().equalTo(50);
        m.trailing().equalTo(icon->trailingAnchor()).offset(-10);
    });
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
        m.top().equalTo(strip->centerYAnchor());
        m.height().equalTo(15);
    });
    icon->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(count->leadingAnchor()).offset(-8);
        m.centerY().equalTo(count);
        m.size().equalTo(CGSize(20, 20));
    });
    content->makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(strip->bottomAnchor()).offset(10); });
    return content;
}

TEST(FittingHeight, QuestionListRowIs97Or167Point3) {
    for (CGFloat w : kWidths) {
        EXPECT_NEAR(questionListRow(false, w)->fittingSizeAtWidth(w).height, 97, kTenth) << w;
        EXPECT_NEAR(questionListRow(true, w)->fittingSizeAtWidth(w).height, 167.3, kTenth) << w;
    }
}

// A question row with a review tip, a separator and an action button right
// of the tip; heights 85 and 105, and a tip line's height in the plain mode.
struct ReviewRow {
    std::shared_ptr<UIView> content = UIView::create();
    std::shared_ptr<UIView> split = box(content);
    std::shared_ptr<UIImageView> picture = UIImageView::create();
    std::shared_ptr<UILabel> title, question, tip;
    std::shared_ptr<UIView> separator;
    std::shared_ptr<UIButton> button = UIButton::create();
    std::shared_ptr<LayoutConstraint> buttonWidth, separatorWidth;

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
        content->makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(tip->bottomAnchor()).offset(5); });
    }

    // The sizes of one mode and state; heights replace the earlier ones.
    void apply(bool shown, bool collapsed) {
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
        tip->setHidden(!shown);
        separator->setHidden(!shown);
        button->setHidden(!shown);
    }
};

TEST(FittingHeight, ReviewRowIs85Or105) {
    for (CGFloat w : kWidths) {
        ReviewRow row;
        row.tip->setText(QStringLiteral("审核中"));
        row.button->setTitle(QStringLiteral("帮他审核 〉"), UIControlState::normal);
        row.apply(true, false);
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 105, kTenth) << w;
        row.apply(false, false);
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 85, kTenth) << w;

        // Rejected in the invitation mode: button and separator take no width,
        // so the tip ends 15 from the right edge.
        row.tip->setText(QStringLiteral("未审核通过"));
        row.button->setTitle(QString(), UIControlState::normal);
        row.apply(true, true);
        row.content->setFrame(CGRect(0, 0, w, row.content->fittingSizeAtWidth(w).height));
        row.content->layoutIfNeeded();
        EXPECT_NEAR(row.content->frame().size.height, 105, kTenth);
        EXPECT_NEAR(row.tip->frame().origin.x + row.tip->frame().size.width, w - 15, 1e-6);
        EXPECT_NEAR(row.button->frame().size.width, 0, 1e-6);

        // Back under review: the button and separator at their natural widths.
        row.tip->setText(QStringLiteral("审核中"));
        row.button->setTitle(QStringLiteral("帮他审核 〉"), UIControlState::normal);
        row.apply(true, false);
        row.content->layoutIfNeeded();
        EXPECT_NEAR(row.button->frame().size.width, row.button->intrinsicContentSize().width, 1e-6);
        EXPECT_NEAR(row.separator->frame().size.width, 1, 1e-6);
        EXPECT_NEAR(row.tip->frame().origin.x + row.tip->frame().size.width,
                    w - 5 - row.button->intrinsicContentSize().width - 5 - 1 - 5, 1e-6);
    }
}

TEST(FittingHeight, ReviewRowPlainModeGrowsByOneTipLine) {
    for (CGFloat w : kWidths) {
        ReviewRow row;  // no tip heights set at all
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 85, kTenth) << "empty tip, no line";
        row.tip->setText(QStringLiteral("审核中"));
        EXPECT_NEAR(row.content->fittingSizeAtWidth(w).height, 85 + lineHeight(16), kTenth) << w;
    }
}

// A related-question row: icon and count, then a title and a text of any
// number of lines: 5 + title + 5 + text + 5.
TEST(FittingHeight, RelatedQuestionRowGrowsWithItsTexts) {
    const QString titleText = QStringLiteral("Hi，一个角色");
    const QString bodyText = QString(QStringLiteral("这是一个相当长的问题，")).repeated(8);
    for (CGFloat w : kWidths) {
        auto content = UIView::create();
        auto icon = UIImageView::create();
        content->addSubview(icon);
        auto count = label(content, 12, QStringLiteral("12"));
        auto title = label(content, 14, titleText, 0);
        auto body = label(content, 16, bodyText, 0);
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
            m.trailing().lessOrEqual(content).offset(-5);
        });
        body->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(5);
            m.leading().equalTo(count->trailingAnchor()).offset(5);
            m.trailing().lessOrEqual(content).offset(-5);
            m.bottom().equalTo(content).offset(-5);
        });
        const CGFloat room = w - 5 - 20 - 2 - count->intrinsicContentSize().width - 5 - 5;
        const CGFloat titleH = title->sizeThatFits(CGSize(room, 0)).height;
        const CGFloat bodyH = body->sizeThatFits(CGSize(room, 0)).height;
        ASSERT_GT(bodyH, 2 * lineHeight(16));  // wraps
        EXPECT_NEAR(content->fittingSizeAtWidth(w).height, 5 + titleH + 5 + bodyH + 5, kTenth) << w;

        // Laid out: the short title hugs its text, the long one takes the room.
        content->setFrame(CGRect(0, 0, w, 5 + titleH + 5 + bodyH + 5));
        content->layoutIfNeeded();
        EXPECT_NEAR(title->frame().size.width, title->intrinsicContentSize().width, 1e-6);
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
        auto header = UIView::create(CGRect(0, 0, c.width, 270));
        std::shared_ptr<UIView> boxes[3];
        for (auto& b : boxes) b = box(header);
        for (int i = 0; i < 3; ++i) {
            boxes[i]->makeConstraints([&](ConstraintMaker& m) {
                m.bottom().equalTo(header).offset(-20);
                m.height().equalTo(60);
                if (i == 0) {
                    m.leading().equalTo(header).offset(20);
                } else {
                    m.leading().equalTo(boxes[i - 1]->trailingAnchor()).offset(20);
                    m.width().equalTo(boxes[0]);
                }
                if (i == 2) m.trailing().equalTo(header).offset(-20);
            });
        }
        header->layoutIfNeeded();
        for (auto& b : boxes) EXPECT_NEAR(b->frame().size.width, c.box, 0.005) << c.width;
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
                m.top().equalTo(reply->bottomAnchor()).offset(10).priorityHigh();
                m.leading().equalTo(column);
                m.width().equalTo(column);
                m.bottom().equalTo(column);
                barHeight = m.height().equalTo(50).constraint();
            });
            more->makeConstraints([&](ConstraintMaker& m) {
                m.top().equalTo(column->bottomAnchor());
                m.leading().trailing().equalTo(column);
                m.height().equalTo(c.strip ? 20 : 0);
            });
            content->makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(more->bottomAnchor()); });
            barHeight->setConstant(c.bar ? 50 : 0);
            const CGFloat expected = 21 + lineHeight(15) + lineHeight(15) + c.extra;
            EXPECT_NEAR(content->fittingSizeAtWidth(w).height, expected, kTenth) << w << " " << c.extra;
        }
    }
}

}  // namespace
