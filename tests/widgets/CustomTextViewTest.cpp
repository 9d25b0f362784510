/*
 * Checks CustomTextView, a text view with a placeholder label. The label must be hidden exactly
 * while there is text, however the text changes: typed, deleted, set as plain or attributed text,
 * or set through the base UITextView setter. The label is sized from the placeholder's measured
 * height and restyled by the view's setters. The view registers with the default
 * NotificationCenter for text-change notifications and must unregister when released.
 */
#include "widgets/CustomTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"

#include <functional>

using namespace widget_pixels;

namespace {

class CustomTextViewTest : public WidgetScreen {
protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        view = CustomTextView::create(CGRect(20, 80, 335, 120));
        // The view is added and laid out before each test, so the label already has a frame.
        view->setPlacehoder(QStringLiteral("说点什么吧..."));
        window->addSubview(view);
        driver.settle();
    }
    std::shared_ptr<CustomTextView> view;
};

TEST_F(CustomTextViewTest, PlaceholderShowsExactlyWhileThereIsNoText) {
    // Each step acts on the state the step before it left, so order matters: two characters are
    // typed, then deleted one at a time. The last step calls setText through a UITextView pointer,
    // so the placeholder must follow the base class's setter as well.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool hidden;
    } steps[] = {
        {"at first", [] {}, false},
        {"typed",
         [&] {
             view->becomeFirstResponder();
             driver.typeText(QStringLiteral("你好"));
         },
         true},
        {"one deleted", [&] { driver.pressDelete(); }, true},
        {"all deleted", [&] { driver.pressDelete(); }, false},
        {"set from code", [&] { view->setText(QStringLiteral("角色")); }, true},
        {"cleared from code", [&] { view->setText(QString()); }, false},
        {"attributed", [&] { view->setAttributedText(NSAttributedString(QStringLiteral("图"))); }, true},
        {"set through the base", [&] { std::static_pointer_cast<UITextView>(view)->setText(""); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(view->placehoderLabel()->isHidden(), step.hidden);
    }
}

TEST_F(CustomTextViewTest, PlaceholderLabelGeometryAndLooks) {
    EXPECT_EQ(view->backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(view->font().pointSize(), 14);
    UILabel* label = view->placehoderLabel();
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->textColor(), UIColor::lightGrayColor());

    const QString longText =
        QStringLiteral("请输入你的问题，描述越详细越容易得到角色们的回答，也可以附上一张图片");
    view->setPlacehoder(longText);
    view->layoutIfNeeded();
    NSTextAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(14);
    // The expected height of the long placeholder wrapped at 323 points, the label's width: 335 −
    // 2 × 6.
    const CGFloat twoLines =
        TextMeasure::boundingRect(longText, CGSize(323, 0), TextMeasure::usesLineFragmentOrigin, attributes)
            .size.height;
    EXPECT_EQ(label->frame(), CGRect(6, 8, 323, twoLines));
    // More than 1.5 lines, so the text wraps and the label must grow to fit it.
    EXPECT_GT(twoLines, UIFont::systemFontOfSize(14).lineHeight() * 1.5);

    // An attributed placeholder decides the height, even when set first.
    NSTextAttributes big;
    big.font = UIFont::systemFontOfSize(20);
    const NSAttributedString attributed(QStringLiteral("写下回答"), big);
    view->setAttributePlacehoder(attributed);
    view->setPlacehoder(longText);
    view->layoutIfNeeded();
    // The attributed text's own height, measured without a width limit, still decides the frame
    // after the plain placeholder was set.
    EXPECT_NEAR(label->frame().size.height, TextMeasure::boundingRect(attributed, CGSize(), 0).size.height,
                1e-9);

    view->setPlacehoderColor(UIColor::redColor());
    EXPECT_EQ(label->textColor(), UIColor::redColor());
    view->setPlacehodertextAlignment(qint64(NSTextAlignment::center));
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::center);
    EXPECT_EQ(view->placehodertextAlignment(), 0);
    view->setFont(UIFont::systemFontOfSize(16));
    EXPECT_EQ(label->font().pointSize(), 16);
}

TEST_F(CustomTextViewTest, AReleasedViewStopsObserving) {
    const auto name = QString::fromLatin1(UITextViewTextDidChangeNotification);
    const std::size_t before = NotificationCenter::defaultCenter().observerCount(name);
    auto other = CustomTextView::create(CGRect(0, 0, 100, 40));
    // Making a view adds one observer for the change notification; releasing it removes that one.
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(name), before + 1);
    other.reset();
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(name), before);
}

TEST_F(CustomTextViewTest, DrawsThePlaceholderThenTheText) {
    // A border so the view's edges show in the saved picture.
    view->layer()->setBorderWidth(0.5);
    view->layer()->setBorderColor(UIColor::lightGrayColor());
    // The label's area on screen: the view's origin plus the label's 6, 8 offset.
    const CGRect labelArea(20 + 6, 80 + 8, 200, 16);
    const QImage empty = shoot(QStringLiteral("text_view_empty.png"));
    // Light grey ink, nothing black.
    EXPECT_GT(ink(empty, labelArea, 230), 40);
    EXPECT_EQ(ink(empty, labelArea, 100), 0);

    view->becomeFirstResponder();
    driver.typeText(QStringLiteral("路飞会怎么回答？"));
    view->resignFirstResponder();
    const QImage filled = shoot(QStringLiteral("text_view_filled.png"));
    // Typed text puts dark pixels where the placeholder was.
    EXPECT_GT(ink(filled, labelArea, 100), 40);
}

}  // namespace
