/*
 * Exercises UIView's hit testing, subview tree, geometry, drawing, layout and simple setters, each
 * test building a small tree of views in memory and checking the answers. Two helper views change
 * behaviour through overrides: one lets a test replace its hit area or stop answering touches for
 * itself, the other leaves its painter changed after drawing. The geometry tests follow one rule
 * throughout: a layer's position and anchor point fix where the bounds sit, the transform turns or
 * scales them about the anchor, and frame is the bounding box of the result. The drawing tests
 * paint a tree into a QImage with paintTree and then probe single pixels.
 */
#include "platform/ui/UIView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// A view whose hit area is customised by a function.
class CustomHitView : public UIView {
public:
    // The constructor is protected, so create calls new itself; std::make_shared could not reach
    // that constructor.
    static std::shared_ptr<CustomHitView> create(const CGRect& frame) {
        return std::shared_ptr<CustomHitView>(new CustomHitView(frame));
    }
    // When set, replaces the inherited rectangle test in pointInside, so the view can claim points
    // outside its bounds or refuse points inside them.
    std::function<bool(CGPoint)> inside;
    bool passThrough = false;
    bool pointInside(CGPoint p, UIEvent* e) const override {
        return inside ? inside(p) : UIView::pointInside(p, e);
    }
    // The inherited hit test runs first, so subviews still win. With passThrough set, a hit on the
    // view itself becomes nullptr, and the superview goes on to the views behind it.
    std::shared_ptr<UIView> hitTest(CGPoint p, UIEvent* e) override {
        auto hit = UIView::hitTest(p, e);
        if (passThrough && hit.get() == this) return nullptr;
        return hit;
    }

protected:
    using UIView::UIView;
};

// Draws a red square in its corner, then leaves its painter moved, clipped
// and with a wide pen, as a careless drawRect may.
class UntidyView : public UIView {
public:
    static std::shared_ptr<UntidyView> create(const CGRect& frame) {
        return std::shared_ptr<UntidyView>(new UntidyView(frame));
    }
    // Fills a 4 by 4 square at its own origin before changing translation, clip and pen. The
    // painting test checks that paintTree undoes all three before anything else is drawn.
    void drawRect(QPainter& painter) override {
        painter.fillRect(QRectF(0, 0, 4, 4), Qt::red);
        painter.translate(30, 30);
        painter.setClipRect(QRectF(0, 0, 1, 1));
        painter.setPen(QPen(Qt::blue, 9));
    }

protected:
    using UIView::UIView;
};

// One row of the hit-test table: setup changes the front view, then the root is asked about the
// point.
struct HitCase {
    const char* name;
    std::function<void(UIView& front)> setup;
    CGPoint point;         // in the root's coordinates
    const char* expected;  // "front", "back" or "root"
};

}  // namespace

TEST(UIViewHitTest, Table) {
    // Each row starts from the same tree: a 300 by 300 root holding a 200 by 200 back view and, on
    // top, an 80 by 80 front view at (20, 20), so any point inside the front is also inside the
    // back. The alpha rows show that 0.01 already counts as invisible to touches while 0.02 does
    // not.
    const HitCase cases[] = {
        {"plain", [](UIView&) {}, {50, 50}, "front"},
        {"hidden", [](UIView& v) { v.setHidden(true); }, {50, 50}, "back"},
        {"alpha at 0.01", [](UIView& v) { v.setAlpha(0.01); }, {50, 50}, "back"},
        {"alpha just above 0.01", [](UIView& v) { v.setAlpha(0.02); }, {50, 50}, "front"},
        {"interaction off", [](UIView& v) { v.setUserInteractionEnabled(false); }, {50, 50}, "back"},
        {"outside the front, inside the back", [](UIView&) {}, {110, 110}, "back"},
        {"claims outside its bounds",
         [](UIView& v) {
             // The root's (15, 50) is (-5, 30) for the front: left of its bounds, but inside this
             // range, so the front answers.
             static_cast<CustomHitView&>(v).inside = [](CGPoint p) {
                 return p.x >= -20 && p.x < 120 && p.y >= 0 && p.y < 100;
             };
         },
         {15, 50},
         "front"},
        {"pass-through answers none",
         [](UIView& v) { static_cast<CustomHitView&>(v).passThrough = true; },
         {50, 50},
         "back"},
        {"translated by a transform",
         [](UIView& v) { v.setTransform(CGAffineTransform::makeTranslation(100, 0)); },
         {140, 50},
         "front"},
        {"translated away: the old place falls through",
         [](UIView& v) { v.setTransform(CGAffineTransform::makeTranslation(100, 0)); },
         {50, 50},
         "back"},
        {"scaled about the centre",
         [](UIView& v) { v.setTransform(CGAffineTransform::makeScale(0.5, 0.5)); },
         {33, 50},
         "back"},
        {"scaled about the centre, inside",
         [](UIView& v) { v.setTransform(CGAffineTransform::makeScale(0.5, 0.5)); },
         {50, 50},
         "front"},
        {"outside everything", [](UIView&) {}, {500, 500}, "none"},
    };
    // The transform rows turn about the front's centre (60, 60). At scale 0.5 the front covers
    // 40..80 on each axis, so x = 33 falls through to the back. A 100-point translation moves it
    // to 120..200, which leaves (50, 50) to the back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for each row, so one row's setup never reaches the next.
        auto root = UIView::create(CGRect(0, 0, 300, 300));
        auto back = UIView::create(CGRect(0, 0, 200, 200));
        auto front = CustomHitView::create(CGRect(20, 20, 80, 80));
        root->addSubview(back);
        // Added last, the front is the topmost subview and is asked before the back.
        root->addSubview(front);
        c.setup(*front);
        auto hit = root->hitTest(c.point, nullptr);
        const std::string expected = c.expected;
        if (expected == "front") {
            EXPECT_EQ(hit.get(), front.get());
        } else if (expected == "back") {
            EXPECT_EQ(hit.get(), back.get());
        } else if (expected == "root") {
            EXPECT_EQ(hit.get(), root.get());
        } else {
            // Any other expectation, here "none", means no view at all, since (500, 500) lies
            // outside even the root.
            EXPECT_EQ(hit, nullptr);
        }
    }
}

TEST(UIViewHitTest, HiddenParentHidesItsSubtree) {
    auto root = UIView::create(CGRect(0, 0, 100, 100));
    auto parent = UIView::create(CGRect(0, 0, 100, 100));
    auto child = UIView::create(CGRect(0, 0, 50, 50));
    root->addSubview(parent);
    parent->addSubview(child);
    // Turning off interaction on the parent also keeps its child from being hit, though the child
    // covers (10, 10); the root then answers for itself.
    parent->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({10, 10}, nullptr).get(), root.get());
}

TEST(UIViewTree, ReparentAndOrder) {
    auto a = UIView::create();
    auto b = UIView::create();
    auto c1 = UIView::create();
    auto c2 = UIView::create();
    auto c3 = UIView::create();
    a->addSubview(c1);
    a->addSubview(c2);
    // c1 is at index 0, so c3 goes in front of it: c3, c1, c2. Bringing c3 to the front gives c1,
    // c2, c3, and sending c2 to the back gives c2, c1, c3.
    a->insertSubviewBelow(c3, c1.get());
    ASSERT_EQ(a->subviews().size(), 3u);
    EXPECT_EQ(a->subviews()[0], c3);
    a->bringSubviewToFront(c3.get());
    EXPECT_EQ(a->subviews()[2], c3);
    a->sendSubviewToBack(c2.get());
    EXPECT_EQ(a->subviews()[0], c2);
    b->addSubview(c2);  // moves
    EXPECT_EQ(a->subviews().size(), 2u);
    EXPECT_EQ(c2->superview(), b.get());
    a->addSubview(a);  // refused
    b->addSubview(a);
    a->addSubview(b);  // would make a cycle: refused
    EXPECT_EQ(b->superview(), nullptr);
    c1->removeFromSuperview();
    EXPECT_EQ(c1->superview(), nullptr);
    // superview hands out a plain pointer while subviews holds shared pointers, so once the test
    // drops its own references the whole tree is freed, c3 included.
    std::weak_ptr<UIView> weakChild = c3;
    c3.reset();
    a.reset();
    b.reset();
    EXPECT_TRUE(weakChild.expired());
}

TEST(UIViewTree, ViewWithTagIsDepthFirstSelfFirst) {
    auto root = UIView::create();
    auto a = UIView::create();
    auto a1 = UIView::create();
    auto b = UIView::create();
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    a1->setTag(7);
    b->setTag(7);
    // a1 is found before b although b is shallower: the search finishes the first subview's
    // subtree before it looks at the second.
    EXPECT_EQ(root->viewWithTag(7), a1.get());
    root->setTag(7);
    // The receiver is checked before any of its subviews.
    EXPECT_EQ(root->viewWithTag(7), root.get());
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST(UIViewGeometry, FrameUnderTransformIsTheBoundingBox) {
    auto v = UIView::create(CGRect(10, 20, 100, 50));
    EXPECT_EQ(v->center(), CGPoint(60, 45));
    v->setTransform(CGAffineTransform::makeScale(2, 2));
    // Scaling by 2 about the centre (60, 45) doubles 100 by 50 to 200 by 100 and keeps the centre,
    // so the origin is (60 - 100, 45 - 50) = (-40, -5).
    EXPECT_EQ(v->frame(), CGRect(-40, -5, 200, 100));
    EXPECT_EQ(v->bounds(), CGRect(0, 0, 100, 50));  // layout is untouched
    // A quarter turn swaps the box's width and height; the near-equality allows for rounding in
    // the sine and cosine of pi/2.
    v->setTransform(CGAffineTransform::makeRotation(M_PI / 2));
    const CGRect f = v->frame();
    EXPECT_NEAR(f.size.width, 50, 1e-9);
    EXPECT_NEAR(f.size.height, 100, 1e-9);
}

TEST(UIViewGeometry, AnchorPointPlacesFrameAndTurnsTheTransform) {
    // Every row keeps the position (30, 35), the centre of the frame (10, 20, 40, 30), and moves
    // only the anchor, so the frame slides. Anchor (0, 0) puts the bounds' top-left at the
    // position; anchor (1, 1) puts the bottom-right there, giving an origin of (30 - 40, 35 - 30)
    // = (-10, 5).
    struct Case {
        const char* name;
        CGAffineTransform transform;
        CGPoint anchor;
        CGRect frame;      // after the anchor moved, the position kept
        CGPoint origin;    // where the bounds' (0, 0) lies in the superview
        CGPoint topRight;  // and the bounds' (40, 0)
    } cases[] = {
        {"the default: the middle", CGAffineTransform::identity(), CGPoint(0.5, 0.5), CGRect(10, 20, 40, 30),
         CGPoint(10, 20), CGPoint(50, 20)},
        {"top-left anchor: the frame starts at the position", CGAffineTransform::identity(), CGPoint(0, 0),
         CGRect(30, 35, 40, 30), CGPoint(30, 35), CGPoint(70, 35)},
        {"bottom-right anchor: the frame ends there", CGAffineTransform::identity(), CGPoint(1, 1),
         CGRect(-10, 5, 40, 30), CGPoint(-10, 5), CGPoint(30, 5)},
        {"a quarter turn about the top-left corner", CGAffineTransform::makeRotation(M_PI / 2), CGPoint(0, 0),
         CGRect(0, 35, 30, 40), CGPoint(30, 35), CGPoint(30, 75)},
        {"doubled about the bottom-right corner", CGAffineTransform::makeScale(2, 2), CGPoint(1, 1),
         CGRect(-50, -25, 80, 60), CGPoint(-50, -25), CGPoint(30, -25)},
    };
    // With the anchor at the top-left, a quarter turn maps local (40, 0) to (0, 40) about it,
    // which lands at (30, 75), and the box spans x 0..30 and y 35..75. Doubling about the
    // bottom-right (40, 30) sends (0, 0) to (30 - 80, 35 - 60) = (-50, -25).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = UIView::create(CGRect(10, 20, 40, 30));
        EXPECT_EQ(v->layer()->anchorPoint(), CGPoint(0.5, 0.5));
        v->layer()->setAnchorPoint(c.anchor);
        v->setTransform(c.transform);
        // Neither anchor nor transform changes center, position or bounds; only frame and the
        // point conversions follow them.
        EXPECT_EQ(v->center(), CGPoint(30, 35));
        EXPECT_EQ(v->layer()->position(), CGPoint(30, 35));
        EXPECT_EQ(v->bounds(), CGRect(0, 0, 40, 30));
        const CGRect f = v->frame();
        EXPECT_NEAR(f.origin.x, c.frame.origin.x, 1e-9);
        EXPECT_NEAR(f.origin.y, c.frame.origin.y, 1e-9);
        EXPECT_NEAR(f.size.width, c.frame.size.width, 1e-9);
        EXPECT_NEAR(f.size.height, c.frame.size.height, 1e-9);
        for (const auto& [local, expected] :
             {std::pair{CGPoint(0, 0), c.origin}, std::pair{CGPoint(40, 0), c.topRight}}) {
            const CGPoint p = v->pointToSuperview(local);
            EXPECT_NEAR(p.x, expected.x, 1e-9);
            EXPECT_NEAR(p.y, expected.y, 1e-9);
            // Converting back must return the local point, so the two maps stay inverses under
            // every anchor and transform.
            const CGPoint back = v->pointFromSuperview(p);
            EXPECT_NEAR(back.x, local.x, 1e-9);
            EXPECT_NEAR(back.y, local.y, 1e-9);
        }
        // Setting the frame back places it exactly, whatever the anchor.
        v->setFrame(c.frame.offsetBy(7, -3));
        EXPECT_NEAR(v->frame().origin.x, c.frame.origin.x + 7, 1e-9);
        EXPECT_NEAR(v->frame().origin.y, c.frame.origin.y - 3, 1e-9);
        EXPECT_NEAR(v->frame().size.width, c.frame.size.width, 1e-9);
    }
}

TEST(UIViewGeometry, AnchoredTurnIsDrawnAboutTheAnchor) {
    auto parent = UIView::create(CGRect(0, 0, 100, 100));
    parent->setBackgroundColor(UIColor::whiteColor());
    auto child = UIView::create(CGRect(40, 40, 20, 10));
    child->setBackgroundColor(UIColor::redColor());
    parent->addSubview(child);
    child->layer()->setAnchorPoint(CGPoint(0, 0));  // frame now (50, 45, 20, 10)
    // The turn is about the anchor (50, 45): local (x, y) lands at (50 - y, 45 + x), so the red
    // box covers x 40..50 and y 45..65.
    child->setTransform(CGAffineTransform::makeRotation(M_PI / 2));
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        parent->paintTree(painter);
    }
    // With the default anchor, the box would turn about (50, 45) and cover x 45..55 and y 35..55,
    // which holds (52, 40).
    struct Case {
        const char* where;
        QPoint at;
        bool red;
    } cases[] = {
        {"below and left of the anchor: covered", QPoint(45, 60), true},
        {"just left of the anchor", QPoint(42, 47), true},
        {"a turn about the middle would cover this", QPoint(52, 40), false},
        {"right of the anchor", QPoint(55, 50), false},
    };
    for (const auto& c : cases) EXPECT_EQ(canvas.pixelColor(c.at) == QColor(Qt::red), c.red) << c.where;
}

// What one view's drawing leaves in the painter reaches neither the views
// drawn after it, nor its own subviews, nor the caller of paintTree.
TEST(UIViewGeometry, ADrawingsLeftoverPainterStateStaysWithIt) {
    auto root = UIView::create(CGRect(0, 0, 40, 40));
    auto leaf = UntidyView::create(CGRect(0, 0, 10, 10));
    auto parent = UntidyView::create(CGRect(20, 0, 10, 10));
    auto child = UIView::create(CGRect(0, 5, 5, 5));
    child->setBackgroundColor(UIColor::greenColor());
    auto sibling = UIView::create(CGRect(0, 20, 10, 10));
    sibling->setBackgroundColor(UIColor::greenColor());
    sibling->layer()->setBorderWidth(1);
    sibling->layer()->setBorderColor(UIColor::blackColor());
    parent->addSubview(child);
    root->addSubview(leaf);
    root->addSubview(parent);
    root->addSubview(sibling);

    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // The painter is opened outside any scope so that its state can still be read after paintTree
    // returns.
    QPainter painter(&canvas);
    const QTransform before = painter.worldTransform();
    root->paintTree(painter);
    // paintTree hands the painter back with the caller's transform, no clip, and a pen 1 wide
    // rather than the 9-wide pen UntidyView left.
    EXPECT_EQ(painter.worldTransform(), before);
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.pen().width(), 1);
    painter.end();

    EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::red));     // the leaf
    EXPECT_EQ(canvas.pixelColor(21, 1), QColor(Qt::red));    // the parent
    // The child's frame (0, 5, 5, 5) inside the parent at (20, 0) covers 20..25 by 5..10. A
    // translation carried over from the parent's drawRect would have moved the green off this
    // pixel.
    EXPECT_EQ(canvas.pixelColor(22, 7), QColor(Qt::green));  // its child, where it belongs
    EXPECT_EQ(canvas.pixelColor(5, 25), QColor(Qt::green));  // the sibling, inside its border
    EXPECT_EQ(canvas.pixelColor(0, 25), QColor(Qt::black));  // a one-point border, not a wide blue pen
    // Nothing covers (35, 35), and the root has no background colour, so it keeps the canvas's
    // transparent fill.
    EXPECT_EQ(canvas.pixelColor(35, 35), QColor(Qt::transparent));
}

TEST(UIViewGeometry, ConversionThroughBoundsOriginAndTransform) {
    auto root = UIView::create(CGRect(0, 0, 400, 400));
    auto scroller = UIView::create(CGRect(0, 100, 400, 300));
    auto item = UIView::create(CGRect(10, 200, 50, 50));
    root->addSubview(scroller);
    scroller->addSubview(item);
    scroller->setBounds(CGRect(0, 150, 400, 300));  // scrolled down by 150
    // The item's (0, 0) is (10, 200) in the scroller. The bounds origin subtracts 150 and the
    // scroller's frame adds 100, giving y = 150.
    EXPECT_EQ(item->convertPointToView(CGPoint(0, 0), root.get()), CGPoint(10, 150));
    EXPECT_EQ(root->convertPointToView(CGPoint(10, 150), item.get()), CGPoint(0, 0));
    // A null view is answered here in the root's coordinates, matching the conversion from the
    // root just above.
    EXPECT_EQ(item->convertPointFromView(CGPoint(10, 150), nullptr), CGPoint(0, 0));
    item->setTransform(CGAffineTransform::makeScale(2, 2));
    const CGPoint p = item->convertPointToView(CGPoint(0, 0), root.get());
    // Scaling 50 by 50 about the item's centre (35, 225) moves its corner to (-15, 175) in the
    // scroller, which is (-15, 125) in the root.
    EXPECT_EQ(p, CGPoint(-15, 125));
    EXPECT_EQ(item->convertPointFromView(p, root.get()), CGPoint(0, 0));
    EXPECT_EQ(item->convertRectToView(item->bounds(), root.get()), CGRect(-15, 125, 100, 100));
}

TEST(UIViewLayout, AutoresizingAndLayoutOrder) {
    std::vector<std::string> order;
    // Appends its name to the shared log on each layout, so the test sees both order and count.
    class Logged : public UIView {
    public:
        static std::shared_ptr<Logged> make(std::vector<std::string>* log, std::string name,
                                            const CGRect& f) {
            auto v = std::shared_ptr<Logged>(new Logged(f));
            v->log = log;
            v->name = std::move(name);
            return v;
        }
        void layoutSubviews() override {
            log->push_back(name);
            // Changing its own frame inside layout must not loop.
            if (name == "parent") setFrame(CGRect(frame().origin, CGSize(frame().size.width, 120)));
        }
        std::vector<std::string>* log = nullptr;
        std::string name;

    protected:
        using UIView::UIView;
    };
    auto parent = Logged::make(&order, "parent", CGRect(0, 0, 100, 100));
    auto child = Logged::make(&order, "child", CGRect(10, 10, 80, 20));
    child->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleTopMargin);
    parent->addSubview(child);
    parent->layoutIfNeeded();
    // Exactly one entry each: the parent's own frame change inside its layout scheduled no further
    // pass, and the parent is laid out before its child.
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}));
    // The parent grew by 20: the top margin took it all, the width none.
    EXPECT_EQ(child->frame(), CGRect(10, 30, 80, 20));
    parent->setFrame(CGRect(0, 0, 200, 120));
    // With a flexible width, the child takes the whole 100 points of new width, 80 to 180, and
    // keeps its 10-point side margins.
    EXPECT_EQ(child->frame(), CGRect(10, 30, 180, 20));
}

TEST(UIViewLook, SettersReturnEarlyAndClamp) {
    auto v = UIView::create();
    // Alpha is clamped into 0..1 rather than rejected: 3 becomes 1 and -1 becomes 0.
    v->setAlpha(3);
    EXPECT_EQ(v->alpha(), 1);
    v->setAlpha(-1);
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_TRUE(v->backgroundColor().isNil());
    // clipsToBounds reports the layer's masksToBounds.
    v->layer()->setMasksToBounds(true);
    EXPECT_TRUE(v->clipsToBounds());
    v->setAssociatedValue("k", 3);
    EXPECT_EQ(v->associatedValue("k").toInt(), 3);
    // Storing an invalid QVariant removes the key, so reading it back gives an invalid value.
    v->setAssociatedValue("k", QVariant());
    EXPECT_FALSE(v->associatedValue("k").isValid());
}
