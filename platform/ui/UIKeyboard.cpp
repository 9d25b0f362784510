/*
 * Emulates a soft keyboard around one static state: whether the area is up, its final frame, and
 * the responder, input view and accessory it was shown for. update compares the first responder's
 * needs with that state. It either slides a host view off the window's bottom, posting will-hide
 * and later did-hide, or fills it and slides it up, posting will-show and later did-show.
 * Transitions defer update until the outermost one ends, and reload forces an update outside them.
 * Host key and input-method events go to whichever first responder implements UIKeyInput, and the
 * desktop input method is reset when that changes.
 */
#include "platform/ui/UIKeyboard.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIKeyInput.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace {

// Null when nothing is first or the first responder is not a text input, so the event handlers
// below simply decline.
UIKeyInput* keyInput() {
    auto responder = UIResponder::currentFirstResponder();
    return responder ? dynamic_cast<UIKeyInput*>(responder.get()) : nullptr;
}

// The system keyboard stand-in: a drawing of a phone keyboard whose keys can
// be tapped. The return key is labelled for the first responder.
class KeyboardStandIn : public UIView {
public:
    static std::shared_ptr<KeyboardStandIn> create() {
        return std::shared_ptr<KeyboardStandIn>(new KeyboardStandIn());
    }

    enum class Kind { character, shift, backspace, numbers, space, ret };
    struct Key {
        CGRect rect;
        QString label;
        Kind kind = Kind::character;
    };

    // Recomputed on every call from the current width and first responder, so drawing, hit testing
    // and returnKeyFrame agree. Ten keys and eleven gaps span the width: at 375, keyW = (375 − 66)
    // / 10 = 30.9. The second row shifts by half a key pitch, and the third by one and a half to
    // sit between shift and backspace.
    std::vector<Key> keys() const {
        std::vector<Key> out;
        const CGFloat w = bounds().size.width;
        constexpr CGFloat gap = 6, keyH = 42, rowGap = 12, top = 10;
        const CGFloat keyW = (w - gap * 11) / 10;
        auto row = [&](const QString& letters, CGFloat y, CGFloat x0) {
            for (int i = 0; i < letters.size(); ++i)
                out.push_back(
                    {CGRect(x0 + i * (keyW + gap), y, keyW, keyH), letters.mid(i, 1), Kind::character});
        };
        row(QStringLiteral("qwertyuiop"), top, gap);
        row(QStringLiteral("asdfghjkl"), top + keyH + rowGap, gap + (keyW + gap) / 2);
        const CGFloat y3 = top + 2 * (keyH + rowGap);
        const CGFloat wide = keyW * 1.3;
        out.push_back({CGRect(gap, y3, wide, keyH), QStringLiteral("⇧"), Kind::shift});
        row(QStringLiteral("zxcvbnm"), y3, gap + (keyW + gap) * 1.5);
        out.push_back({CGRect(w - gap - wide, y3, wide, keyH), QStringLiteral("⌫"), Kind::backspace});
        const CGFloat y4 = top + 3 * (keyH + rowGap);
        // The 123 and return keys are 2.4 keys wide, and space takes the rest between them after
        // four gaps.
        const CGFloat side = keyW * 2.4;
        out.push_back({CGRect(gap, y4, side, keyH), QStringLiteral("123"), Kind::numbers});
        out.push_back(
            {CGRect(2 * gap + side, y4, w - 4 * gap - 2 * side, keyH), QStringLiteral("空格"), Kind::space});
        const auto* input = keyInput();
        const QString ret = QString::fromUtf16(
            text_input::returnKeyTitle(input ? input->returnKeyType() : UIReturnKeyType::defaultKey));
        out.push_back({CGRect(w - gap - side, y4, side, keyH), ret, Kind::ret});
        return out;
    }

    // Each key is a rounded rect filled once a point lower as a shadow, then as its face. Its
    // one-line label is centred horizontally and centred vertically using the layout's used
    // height.
    void drawRect(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing, true);
        const UIFont letterFont = UIFont::systemFontOfSize(20);
        const UIFont wordFont = UIFont::systemFontOfSize(15);
        for (const auto& key : keys()) {
            const bool special = key.kind != Kind::character && key.kind != Kind::space;
            QPainterPath shadow;
            shadow.addRoundedRect(
                QRectF(key.rect.origin.x, key.rect.origin.y + 1, key.rect.size.width, key.rect.size.height),
                5, 5);
            painter.fillPath(shadow, QColor(136, 138, 142));
            QPainterPath face;
            face.addRoundedRect(
                QRectF(key.rect.origin.x, key.rect.origin.y, key.rect.size.width, key.rect.size.height), 5,
                5);
            const bool accent = key.kind == Kind::ret;
            painter.fillPath(face, accent    ? QColor(0, 122, 255)
                                   : special ? QColor(172, 179, 188)
                                             : Qt::white);
            NSTextAttributes attrs;
            attrs.font = key.kind == Kind::character ? letterFont : wordFont;
            attrs.foregroundColor = accent ? UIColor::whiteColor() : UIColor::blackColor();
            TextLayout::Params params;
            params.size = CGSize(key.rect.size.width, 0);
            params.alignment = NSTextAlignment::center;
            params.numberOfLines = 1;
            TextLayout layout(NSAttributedString(key.label, attrs), params);
            const CGFloat y = key.rect.origin.y + (key.rect.size.height - layout.usedSize().height) / 2;
            layout.draw(painter, CGPoint(key.rect.origin.x, y));
        }
    }

    // Acts on the first touch's release only, and only on the first key containing it. Shift and
    // 123 are drawn but do nothing, so only lowercase letters reach the input. Return is sent as
    // "\n", as UIKeyInput expects.
    void touchesEnded(const UITouches& touches, UIEvent*) override {
        if (touches.empty()) return;
        const CGPoint p = touches.front()->locationInView(this);
        for (const auto& key : keys()) {
            if (!key.rect.contains(p)) continue;
            auto* input = keyInput();
            if (!input) return;
            switch (key.kind) {
                case Kind::character:
                    input->insertText(key.label);
                    break;
                case Kind::space:
                    input->insertText(QStringLiteral(" "));
                    break;
                case Kind::backspace:
                    input->deleteBackward();
                    break;
                case Kind::ret:
                    input->insertText(QStringLiteral("\n"));
                    break;
                case Kind::shift:
                case Kind::numbers:
                    break;
            }
            return;
        }
    }
    void touchesBegan(const UITouches&, UIEvent*) override {}
    void touchesMoved(const UITouches&, UIEvent*) override {}
    void touchesCancelled(const UITouches&, UIEvent*) override {}

private:
    KeyboardStandIn() : UIView(CGRect(0, 0, 375, UIKeyboard::standardHeight)) {
        setBackgroundColor(UIColor::colorWithRed(209 / 255.0, 213 / 255.0, 219 / 255.0));
    }
};

// visible and frame describe the target, not the animated position. The weak pointers keep no
// responder's views alive, while host and standIn are owned and reused. finish is the pending
// did-show or did-hide call and is cancelled whenever a new change starts.
struct KeyboardState {
    int depth = 0;
    bool visible = false;
    CGRect frame;  // final frame while visible
    std::weak_ptr<UIResponder> shownFor;
    std::weak_ptr<UIView> input;
    std::weak_ptr<UIView> accessory;
    std::shared_ptr<UIView> host;
    std::shared_ptr<KeyboardStandIn> standIn;
    PerformHandle finish;
};

KeyboardState& state() {
    static KeyboardState s;
    return s;
}

// Builds the user info every notification carries, storing frames as QRectF; rectOf reverses it,
// and a missing key reads back as an empty rect.
QVariantMap info(const CGRect& begin, const CGRect& end) {
    auto rect = [](const CGRect& r) { return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height); };
    return {{UIKeyboardFrameBeginUserInfoKey, rect(begin)},
            {UIKeyboardFrameEndUserInfoKey, rect(end)},
            {UIKeyboardAnimationDurationUserInfoKey, UIKeyboard::animationDuration},
            {UIKeyboardAnimationCurveUserInfoKey, UIKeyboard::animationCurve}};
}

CGRect rectOf(const QVariant& v) {
    const QRectF r = v.toRectF();
    return CGRect(r.x(), r.y(), r.width(), r.height());
}

// Moves the area to `to` with the keyboard's duration and curve, on the
// animation clock every view shares: from `from` when it has just come on
// screen, else from wherever it is shown (a slide under way turns smoothly).
void slideHost(const CGRect* from, const CGRect& to) {
    // Precondition: host exists. The jump to `from` is made without animation so the slide really
    // starts there, and the block keeps its own copy of the host alive.
    auto host = state().host;
    if (from) UIView::performWithoutAnimation([&] { host->setFrame(*from); });
    UIView::animate(UIKeyboard::animationDuration, 0,
                    UIViewAnimationOptions::fromCurve(UIKeyboard::animationCurve),
                    [host, to] { host->setFrame(to); });
}

// What a desktop host's input method was last told, while a host routes its
// input here (the headless runs never do).
struct HostInputMethod {
    QPointer<QWindow> host;
    std::weak_ptr<UIResponder> input;
};

HostInputMethod& hostInputMethod() {
    static HostInputMethod s;
    return s;
}

// A new text input (or none) is first: the input method drops what it was
// composing for the old one and asks again whether to compose, and where.
void followFirstResponderInHost() {
    auto& im = hostInputMethod();
    // No-op until install has recorded a window, or without an application. Non-text responders
    // count as none, so moving between two of them, or ending on the same input, triggers no
    // reset.
    if (!im.host || !qGuiApp) return;
    auto now = UIResponder::currentFirstResponder();
    if (now && !dynamic_cast<UIKeyInput*>(now.get())) now = nullptr;
    if (now == im.input.lock()) return;
    im.input = now;
    QGuiApplication::inputMethod()->reset();
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

// Falls back to the key window, which may be null; update then uses the main screen's bounds.
UIWindow* windowFor(const UIResponder& responder) {
    if (auto* view = dynamic_cast<const UIView*>(&responder); view && view->window()) return view->window();
    return UIWindow::keyWindow().get();
}

}  // namespace

CGRect UIKeyboard::frameBegin(const Notification& note) {
    return rectOf(note.userInfo.value(UIKeyboardFrameBeginUserInfoKey));
}
CGRect UIKeyboard::frameEnd(const Notification& note) {
    return rectOf(note.userInfo.value(UIKeyboardFrameEndUserInfoKey));
}
double UIKeyboard::duration(const Notification& note) {
    return note.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
}
int UIKeyboard::curve(const Notification& note) {
    return note.userInfo.value(UIKeyboardAnimationCurveUserInfoKey).toInt();
}

bool UIKeyboard::isVisible() {
    return state().visible;
}
CGRect UIKeyboard::frame() {
    return state().visible ? state().frame : CGRect();
}
std::shared_ptr<UIView> UIKeyboard::view() {
    return state().host && state().host->superview() ? state().host : nullptr;
}

CGRect UIKeyboard::returnKeyFrame() {
    const auto& s = state();
    if (!s.visible || !s.standIn || !s.standIn->window() || s.input.lock() != s.standIn)
        return CGRect::null();
    for (const auto& key : s.standIn->keys())
        if (key.kind == KeyboardStandIn::Kind::ret) return s.standIn->convertRectToView(key.rect, nullptr);
    return CGRect::null();
}

UIKeyboard::Transition::Transition() {
    ++state().depth;
}

UIKeyboard::Transition::~Transition() {
    // Only the outermost transition updates, without forcing, so focus that bounces back to the
    // same responder, views and frame posts nothing.
    if (--state().depth != 0) return;
    UIKeyboard::update(false);
    followFirstResponderInHost();
}

void UIKeyboard::reload() {
    // Inside a transition its end will update anyway; forcing reposts will-show even when nothing
    // compared has changed.
    if (state().depth != 0) return;
    update(true);
    followFirstResponderInHost();
}

void UIKeyboard::reset() {
    auto& s = state();
    // Cancelled first so a pending did-show or did-hide cannot fire into the cleared state.
    // Children are removed from a copied list because removal edits subviews.
    s.finish.cancel();
    if (s.host) {
        for (const auto& child : std::vector(s.host->subviews())) child->removeFromSuperview();
        s.host->removeFromSuperview();
    }
    // A fresh area next time: this one may still carry a slide under way,
    // which would go on counting as a moving animation on the next clock.
    s.host.reset();
    s.standIn.reset();
    s.visible = false;
    s.frame = CGRect();
    s.shownFor.reset();
    s.input.reset();
    s.accessory.reset();
}

void UIKeyboard::update(bool force) {
    auto& s = state();
    auto responder = UIResponder::currentFirstResponder();
    if (responder && !responder->showsKeyboard()) responder = nullptr;
    auto& center = NotificationCenter::defaultCenter();

    if (!responder) {
        // Already hidden: repeated resigns post a single hide.
        if (!s.visible) return;
        const CGRect from = s.frame;
        // Same size, moved just below its final place: a 216-high frame at y 451 in a 667-high
        // window ends at y 667.
        const CGRect to(from.origin.x, from.maxY(), from.size.width, from.size.height);
        // Marked hidden before posting, so observers see isVisible false. A pending did-show is
        // cancelled so it cannot follow this will-hide.
        s.visible = false;
        s.shownFor.reset();
        s.finish.cancel();
        center.post(UIKeyboardWillHideNotification, {}, info(from, to));
        if (s.host && s.host->superview()) slideHost(nullptr, to);
        // Removes the area and clears the weak input and accessory, so a later show compares as
        // changed. A show starting before this fires cancels it.
        s.finish = MainQueue::after(animationDuration, [from, to] {
            auto& st = state();
            if (st.host) {
                for (const auto& child : std::vector(st.host->subviews())) child->removeFromSuperview();
                st.host->removeFromSuperview();
            }
            st.input.reset();
            st.accessory.reset();
            NotificationCenter::defaultCenter().post(UIKeyboardDidHideNotification, {}, info(from, to));
        });
        return;
    }

    if (!s.standIn) s.standIn = KeyboardStandIn::create();
    std::shared_ptr<UIView> input = responder->inputView();
    if (!input) input = s.standIn;
    auto accessory = responder->inputAccessoryView();
    UIWindow* window = windowFor(*responder);
    const CGRect area = window ? window->bounds() : UIScreen::mainScreen().bounds();
    const CGFloat inputH =
        input == s.standIn || input->frame().size.height <= 0 ? standardHeight : input->frame().size.height;
    const CGFloat accessoryH = accessory ? std::max<CGFloat>(0, accessory->frame().size.height) : 0;
    const CGRect end(0, area.size.height - inputH - accessoryH, area.size.width, inputH + accessoryH);

    const bool same = s.visible && s.shownFor.lock() == responder && s.input.lock() == input &&
                      s.accessory.lock() == accessory && s.frame == end;
    if (same && !force) return;

    // Already visible: it moves from the current target with no hide in between. Otherwise it
    // rises from just below the window, e.g. (0, 667, 375, 260).
    const CGRect begin = s.visible ? s.frame : CGRect(0, area.size.height, end.size.width, end.size.height);
    s.finish.cancel();
    s.visible = true;
    s.frame = end;
    s.shownFor = responder;
    s.input = input;
    s.accessory = accessory;
    // State is committed before posting, so observers reading frame() see the end frame.
    center.post(UIKeyboardWillShowNotification, {}, info(begin, end));

    // The posting may have moved the first responder on; the later transition
    // has shown its own keyboard then.
    if (s.shownFor.lock() != responder || !s.visible) return;

    if (!s.host) {
        s.host = UIView::create();
        s.host->setBackgroundColor(UIColor::colorWithRed(209 / 255.0, 213 / 255.0, 219 / 255.0));
    }
    // Drops leftovers from an earlier show but keeps the views about to be reused; the list is
    // copied because removal edits it.
    for (const auto& child : std::vector(s.host->subviews())) {
        if (child != input && child != accessory) child->removeFromSuperview();
    }
    if (accessory) {
        accessory->setFrame(CGRect(0, 0, end.size.width, accessoryH));
        s.host->addSubview(accessory);
    }
    input->setFrame(CGRect(0, accessoryH, end.size.width, inputH));
    s.host->addSubview(input);
    input->setNeedsDisplay();
    if (window) {
        // A newly added area slides from begin; one already there is raised and slides from where
        // it is shown now, so an ongoing slide turns smoothly.
        const bool arriving = s.host->superview() != window;
        if (arriving) {
            window->addSubview(s.host);
        } else {
            window->bringSubviewToFront(s.host.get());
        }
        slideHost(arriving ? &begin : nullptr, end);
    } else if (s.host->superview()) {
        s.host->removeFromSuperview();
    }
    s.finish = MainQueue::after(animationDuration, [begin, end] {
        NotificationCenter::defaultCenter().post(UIKeyboardDidShowNotification, {}, info(begin, end));
    });
}

bool UIKeyboard::handleKey(QKeyEvent& event) {
    auto* input = keyInput();
    if (!input) return false;
    // Holds the responder alive while its raw UIKeyInput pointer is used, even if an edit moves
    // the first responder.
    auto keep = UIResponder::currentFirstResponder();
    if (event.matches(QKeySequence::Paste)) {
        // Tries the system clipboard, then the app pasteboard; the paste key counts as handled
        // even when both are empty.
        QString text = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
        if (text.isEmpty()) text = UIPasteboard::generalPasteboard().string();
        if (!text.isEmpty()) input->insertText(text);
        return true;
    }
    switch (event.key()) {
        case Qt::Key_Backspace:
            input->deleteBackward();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            input->insertText(QStringLiteral("\n"));
            return true;
        case Qt::Key_Left:
            return input->moveCaret(-1);
        case Qt::Key_Right:
            return input->moveCaret(1);
        default:
            break;
    }
    // Keys whose text is empty or starts with a non-printable character, such as modifiers or
    // function keys, are left for the host.
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    input->insertText(text);
    return true;
}

bool UIKeyboard::handleInputMethod(QInputMethodEvent& event) {
    auto* input = keyInput();
    if (!input) return false;
    auto keep = UIResponder::currentFirstResponder();
    // A commit replaces the marked text. An event with no commit sets the preedit as is, so an
    // empty preedit clears it.
    if (!event.commitString().isEmpty()) {
        input->insertText(event.commitString());
        // The method may start the next preedit with the same event.
        if (!event.preeditString().isEmpty()) input->setMarkedText(event.preeditString());
    } else {
        input->setMarkedText(event.preeditString());
    }
    return true;
}

void UIKeyboard::install(WindowHost& host) {
    host.onKey = [](QKeyEvent& e) { handleKey(e); };
    host.onInputMethod = [](QInputMethodEvent& e) { handleInputMethod(e); };
    host.onInputMethodQuery = [](Qt::InputMethodQuery query) { return inputMethodQuery(query); };
    // The host is kept in a QPointer, which becomes null if that window is destroyed; following
    // the first responder then stops.
    hostInputMethod().host = &host;
}

QVariant UIKeyboard::inputMethodQuery(Qt::InputMethodQuery query) {
    auto* input = keyInput();
    switch (query) {
        // The desktop's input method composes only while a text input is first.
        case Qt::ImEnabled:
            return input != nullptr;
        // This is the first responder's whole bounds in window coordinates, not a caret position,
        // and it is empty when the view is not in a window.
        case Qt::ImCursorRectangle: {
            // Its candidates go below the input.
            auto* view = dynamic_cast<UIView*>(UIResponder::currentFirstResponder().get());
            if (!input || !view || !view->window()) return QRectF();
            const CGRect r = view->convertRectToView(view->bounds(), nullptr);
            return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height);
        }
        default:
            return QVariant();
    }
}
