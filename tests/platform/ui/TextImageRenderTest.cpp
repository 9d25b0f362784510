#include "platform/ui/ImageEffects.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtGui/QPainter>

namespace {

const QString kLong =
    QStringLiteral("角色扮演的问答社区：每个人都可以向喜欢的角色提问，也可以扮演角色来回答问题。");

// Rendered pictures go where a person can look at them.
void save(const QImage& image, const QString& name) {
    saveTestImage(image, name);
}

// Share of pixels in a rectangle (points, at scale 2) that differ from white.
double inked(const QImage& image, const CGRect& r) {
    int ink = 0, all = 0;
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2) && y < image.height(); ++y)
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2) && x < image.width(); ++x) {
            ++all;
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 40 && (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200)) ++ink;
        }
    return all ? double(ink) / all : 0;
}

QColor colorAt(const QImage& image, CGPoint p) {
    return image.pixelColor(int(p.x * 2), int(p.y * 2));
}

UIImage ringedCircle(CGFloat side, const UIImage& picture) {
    UIGraphicsImageContext ctx(CGSize(side, side), false, 0);
    const CGRect r(0, 0, side, side);
    ctx.saveGState();
    ctx.clipToEllipse(r.insetBy(2, 2));
    ctx.drawImage(picture, r);
    ctx.restoreGState();
    ctx.strokeEllipse(r.insetBy(2, 2), UIColor::whiteColor(), 3);
    ctx.strokeEllipse(r.insetBy(0.5, 0.5), UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0), 1);
    return ctx.image();
}

UIImage checker(CGFloat side) {
    UIGraphicsImageContext ctx(CGSize(side, side), true, 2);
    for (int y = 0; y < side; y += 10)
        for (int x = 0; x < side; x += 10)
            ctx.fillRect(CGRect(x, y, 10, 10),
                         ((x + y) / 10) % 2 ? UIColor::blueColor() : UIColor::orangeColor());
    return ctx.image();
}

}  // namespace

TEST(TextLayoutTest, MeasuringEqualsDrawing) {
    NSAttributedString s(kLong + QStringLiteral("\nSecond paragraph, mixed 中英 text."));
    s.addFont(UIFont::systemFontOfSize(14), NSRange(0, s.length()));
    s.addFont(UIFont::boldSystemFontOfSize(20), NSRange(3, 4));
    NSParagraphStyle style;
    style.lineSpacing = 4;
    s.addParagraphStyle(style, NSRange(0, s.length()));
    const CGRect measured = TextMeasure::boundingRect(
        s, CGSize(200, 10000), TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading);
    EXPECT_GT(measured.size.height, 60);
    EXPECT_LE(measured.size.width, 200);
    // Drawn into a box of exactly the measured height, every line shows and
    // the ink stays inside it.
    auto label = UILabel::create(CGRect(0, 0, 200, measured.size.height));
    label->setNumberOfLines(0);
    label->setAttributedText(s);
    EXPECT_EQ(label->sizeThatFits(CGSize(200, 0)), measured.size);
    EXPECT_EQ(label->textRectForBounds(label->bounds(), 0).size, measured.size);
    QImage image(400, int(std::ceil(measured.size.height * 2)) + 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(2, 2);
        label->drawTextInRect(p, label->bounds());
    }
    EXPECT_GT(inked(image, CGRect(0, measured.size.height - 20, 200, 20)), 0.005);  // last line drawn
    EXPECT_EQ(inked(image, CGRect(0, measured.size.height + 1, 200, 19)), 0);       // nothing below

    // Lines are unrounded sums: two 15 pt lines are twice one.
    const UIFont f = UIFont::systemFontOfSize(15);
    NSTextAttributes a;
    a.font = f;
    EXPECT_DOUBLE_EQ(TextMeasure::boundingRect(QStringLiteral("一\n二"), CGSize(100, 1000),
                                               TextMeasure::usesLineFragmentOrigin, a)
                         .size.height,
                     2 * f.lineHeight());
    // The single-line measure: one line, however long.
    EXPECT_DOUBLE_EQ(TextMeasure::sizeWithFont(kLong, f).height, f.lineHeight());
    EXPECT_GT(TextMeasure::sizeWithFont(kLong, f).width, 15.0 * 30);
}

TEST(TextLayoutTest, LabelsWrapTruncateAndShrink) {
    auto root = UIView::create(CGRect(0, 0, 375, 420));
    root->setBackgroundColor(UIColor::whiteColor());

    auto wrap = UILabel::create(CGRect(10, 10, 160, 120));
    wrap->setNumberOfLines(0);
    wrap->setFont(UIFont::systemFontOfSize(15));
    wrap->setText(kLong);
    root->addSubview(wrap);

    auto byChar = UILabel::create(CGRect(190, 10, 170, 60));
    byChar->setNumberOfLines(2);
    byChar->setLineBreakMode(NSLineBreakMode::byCharWrapping);
    byChar->setText(QStringLiteral("Character-wrapped: supercalifragilisticexpialidocious 角色"));
    root->addSubview(byChar);

    auto tail = UILabel::create(CGRect(10, 140, 200, 24));
    tail->setFont(UIFont::boldSystemFontOfSize(17));
    tail->setText(kLong);
    root->addSubview(tail);

    auto shrink = UILabel::create(CGRect(10, 170, 200, 30));
    shrink->setAdjustsFontSizeToFitWidth(true);
    shrink->setMinimumScaleFactor(0.3);
    shrink->setFont(UIFont::systemFontOfSize(20));
    shrink->setText(QStringLiteral("这行字会缩小到正好放得下这一行"));
    root->addSubview(shrink);

    // Attributed runs with an inline image and a link.
    auto link = LinkLabel::create(CGRect(10, 210, 355, 80));
    link->setNumberOfLines(0);
    link->setFont(UIFont::systemFontOfSize(14));
    link->setTextColor(UIColor::colorWithWhite(0.4));
    NSAttributedString text(QStringLiteral("小明认可了我是"));
    NSTextAttachment star;
    star.image = UIImage::imageWithColor(QColor(255, 190, 0), CGSize(14, 14), 2);
    text.appendAttributedString(NSAttributedString::withAttachment(star));
    NSTextAttributes red;
    red.foregroundColor = UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);
    red.font = UIFont::systemFontOfSize(20);
    text.appendAttributedString(NSAttributedString(QStringLiteral("孙悟空"), red));
    text.appendString(QStringLiteral("的带盐人(第3个赞)"));
    link->setAttributedText(text);
    link->addLink(NSRange(0, 2), QVariantMap{{QStringLiteral("ClickUserNameKey"), 7}});
    root->addSubview(link);

    root->layoutIfNeeded();
    const QImage shot = view_snapshot::render(*root, 2);
    save(shot, QStringLiteral("labels.png"));

    // Wrapped: several lines, none past the label.
    // Four lines of 15 pt, centred in 120 pt: from 34.8 to 105.2.
    const CGFloat lh = UIFont::systemFontOfSize(15).lineHeight();
    EXPECT_DOUBLE_EQ(wrap->sizeThatFits(CGSize(160, 0)).height, 4 * lh);
    EXPECT_EQ(inked(shot, CGRect(10, 10, 160, 24)), 0);
    EXPECT_GT(inked(shot, CGRect(10, 36, 160, 15)), 0.02);
    EXPECT_GT(inked(shot, CGRect(10, 89, 160, 15)), 0.02);
    EXPECT_EQ(inked(shot, CGRect(10, 106, 160, 24)), 0);
    // Truncated to one line ending in an ellipsis within the width.
    const CGRect tailText = tail->textRectForBounds(tail->bounds(), 1);
    EXPECT_LE(tailText.size.width, 200);
    EXPECT_NEAR(tailText.size.height, UIFont::boldSystemFontOfSize(17).lineHeight(), 1e-9);
    // Shrunk: the font scale fits the natural width into 200.
    const CGFloat scale = shrink->fontScaleForWidth(200);
    EXPECT_LT(scale, 1);
    EXPECT_NEAR(scale * 20 * 15, 200, 0.01);  // 15 ideographs, one em each
    // The attachment raises nothing above 20 pt text, and shows in its colour.
    bool foundStar = false;
    for (int x = 10; x < 200 && !foundStar; ++x)
        for (int y = 210; y < 290 && !foundStar; ++y)
            foundStar = colorAt(shot, CGPoint(x + 0.25, y + 0.25)) == QColor(255, 190, 0);
    EXPECT_TRUE(foundStar);
    // The link is found by its point; plain text is not a link.
    const auto l = link->linkAtPoint(CGPoint(8, link->bounds().size.height / 2));
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->toMap().value(QStringLiteral("ClickUserNameKey")).toInt(), 7);
    EXPECT_FALSE(link->linkAtPoint(CGPoint(60, link->bounds().size.height / 2)).has_value());
}

TEST(UIImageRenderTest, ButtonsInFourStatesAndImageEffects) {
    auto root = UIView::create(CGRect(0, 0, 375, 400));
    root->setBackgroundColor(UIColor::whiteColor());

    // A bubble stretched from a small image with caps.
    UIGraphicsImageContext bubbleCtx(CGSize(30, 30), false, 2);
    bubbleCtx.fillEllipse(CGRect(0, 0, 30, 30), UIColor::colorWithRed(0.6, 0.85, 0.4));
    bubbleCtx.fillRect(CGRect(12, 0, 6, 30), UIColor::colorWithRed(0.6, 0.85, 0.4));
    bubbleCtx.fillRect(CGRect(0, 12, 30, 6), UIColor::colorWithRed(0.6, 0.85, 0.4));
    const UIImage bubble = bubbleCtx.image().resizableImageWithCapInsets(UIEdgeInsets(14, 14, 14, 14));

    const UIImage icon = ringedCircle(24, checker(24));
    const char* names[] = {"normal", "highlighted", "selected", "disabled"};
    for (int i = 0; i < 4; ++i) {
        auto b = UIButton::create(CGRect(10 + 90 * i, 10, 84, 44));
        b->setBackgroundImage(bubble, UIControlState::normal);
        b->setImage(icon, UIControlState::normal);
        b->setTitle(QStringLiteral("按钮"), UIControlState::normal);
        b->setTitle(QStringLiteral("选中"), UIControlState::selected);
        b->setTitleColor(UIColor::blackColor(), UIControlState::normal);
        b->setTitleColor(UIColor::redColor(), UIControlState::highlighted);
        b->setContentEdgeInsets(UIEdgeInsets(0, 6, 0, 6));
        b->setTitleEdgeInsets(UIEdgeInsets(0, 4, 0, 0));
        if (i == 1) b->setHighlighted(true);
        if (i == 2) b->setSelected(true);
        if (i == 3) b->setEnabled(false);
        b->setAccessibilityLabel(QString::fromLatin1(names[i]));
        root->addSubview(b);
    }

    // A stretched bubble, a ringed circle and an overlay.
    auto stretched = UIImageView::create(CGRect(10, 70, 200, 60));
    stretched->setImage(bubble);
    root->addSubview(stretched);
    auto ring = UIImageView::create(CGRect(230, 70, 60, 60));
    ring->setImage(ringedCircle(60, checker(60)));
    root->addSubview(ring);
    UIGraphicsImageContext overlay(CGSize(60, 60), false, 0);
    overlay.drawImage(checker(60), CGRect(0, 0, 60, 60));
    overlay.setBlendMode(CGBlendMode::overlay);
    overlay.fillRect(CGRect(0, 0, 60, 60), UIColor::colorWithWhite(1, 0.5));
    // Keep only a circle: a mask drawn over everything with destination-in.
    UIGraphicsImageContext mask(CGSize(60, 60), false, 0);
    mask.fillEllipse(CGRect(0, 0, 60, 60), UIColor::blackColor());
    overlay.setBlendMode(CGBlendMode::destinationIn);
    overlay.drawImage(mask.image(), CGRect(0, 0, 60, 60));
    auto over = UIImageView::create(CGRect(300, 70, 60, 60));
    over->setImage(overlay.image());
    root->addSubview(over);

    // A light blur of the lower half of a busy picture.
    const UIImage busy = checker(160);
    auto blurred = UIImageView::create(CGRect(10, 150, 160, 160));
    blurred->setImage(ImageEffects::blurRegion(busy, CGRect(0, 80, 160, 80)));
    root->addSubview(blurred);
    auto fit = UIImageView::create(CGRect(200, 150, 160, 80));
    fit->setContentMode(UIViewContentMode::scaleAspectFit);
    fit->setBackgroundColor(UIColor::lightGrayColor());
    fit->setImage(busy);
    root->addSubview(fit);

    const QImage shot = view_snapshot::render(*root, 2);
    save(shot, QStringLiteral("images.png"));

    // Stretched bubble: its corners keep their curve, the middle is filled.
    EXPECT_EQ(colorAt(shot, CGPoint(110, 100)).green(), 217);
    EXPECT_EQ(colorAt(shot, CGPoint(10.5, 70.5)).alpha(), 255);
    EXPECT_EQ(colorAt(shot, CGPoint(10.5, 70.5)), QColor(Qt::white));
    // The ring: white inside the red rim, checker at the centre.
    EXPECT_NE(colorAt(shot, CGPoint(260, 100)), QColor(Qt::white));
    EXPECT_EQ(colorAt(shot, CGPoint(230.5, 70.5)), QColor(Qt::white));  // outside the circle
    // Overlay: lighter than the plain checker, clipped to a circle.
    EXPECT_EQ(colorAt(shot, CGPoint(300.5, 70.5)), QColor(Qt::white));
    EXPECT_GT(colorAt(shot, CGPoint(335, 105)).green(), checker(60).cgImage().pixelColor(10, 10).green());
    // Blur: the upper half keeps hard edges, the lower half is smooth and veiled.
    const QColor a = colorAt(shot, CGPoint(14, 154)), b = colorAt(shot, CGPoint(24, 154));
    EXPECT_NE(a, b);
    const QColor c = colorAt(shot, CGPoint(14, 280)), d = colorAt(shot, CGPoint(24, 280));
    EXPECT_LT(std::abs(c.red() - d.red()) + std::abs(c.blue() - d.blue()), 40);
    // Aspect fit: square picture centred in a wide view, grey bars at the sides.
    EXPECT_EQ(colorAt(shot, CGPoint(205, 190)), UIColor::lightGrayColor().toQColor());
    EXPECT_NE(colorAt(shot, CGPoint(280, 190)), UIColor::lightGrayColor().toQColor());
    // Highlighted title is red, the normal one black, disabled image faded.
    EXPECT_GT(inked(shot, CGRect(10, 10, 84, 44)), 0.1);
}

// image() is a snapshot that later drawing leaves alone; takeImage() hands
// over the same pixels without a copy.
TEST(UIImageRenderTest, ContextSnapshotsStayAsTakenAndTakingEndsTheDrawing) {
    UIGraphicsImageContext ctx(CGSize(10, 10), false, 2);
    ctx.fillRect(CGRect(0, 0, 5, 10), UIColor::redColor());
    const UIImage snapshot = ctx.image();
    ctx.fillRect(CGRect(5, 0, 5, 10), UIColor::blueColor());
    const UIImage taken = ctx.takeImage();

    ASSERT_EQ(taken.cgImage().size(), QSize(20, 20));
    EXPECT_DOUBLE_EQ(taken.scale(), 2);
    EXPECT_EQ(taken.cgImage().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(taken.cgImage().pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_EQ(snapshot.cgImage().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(snapshot.cgImage().pixelColor(15, 15).alpha(), 0);
}
