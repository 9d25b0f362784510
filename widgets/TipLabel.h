#pragma once

#include "platform/foundation/PerformHandle.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UILabel.h"

#include <functional>
#include <memory>

class UIWindow;

// The app's transient message: a black, rounded label with white centred text
// laid over every screen on the application delegate's window (modal screens
// included) for a while, then faded out over 0.4 s and removed.
//
// Each class operation shows a fresh label. Nothing queues, merges or
// suppresses: toasts shown in a row overlap, the later one on top, and each
// leaves after its own time. The removal is a delayed perform in the default
// run-loop mode, so it waits while a list is dragged.
//
// A label may also be kept and shown again (the instance operations). A show
// cancels the label's own pending or running removal and starts at alpha
// 0.7 again, so one show gives exactly one removal and one completeBlock.
class TipLabel : public UILabel, public SharedSelf<TipLabel> {
public:
    // Where the toast goes (other values keep the frame it has).
    static constexpr qint64 locationTop = 0;     // top edge at y 70
    static constexpr qint64 locationMiddle = 1;  // top edge at half the screen height
    static constexpr qint64 locationBottom = 2;  // centre 80 pt above the bottom

    // The initial frame (x at the screen's middle, 100 pt above the bottom,
    // 100 x 35), 8 lines, alpha 0.7 for the whole toast, background included.
    static std::shared_ptr<TipLabel> create();

    // A fresh label showing the message; returned for callers that want it,
    // which most ignore.
    static std::shared_ptr<TipLabel> showToastWithMessage(const QString& message, float showTime,
                                                          qint64 locationStyle);
    // The block runs once, after the label has left the window.
    static std::shared_ptr<TipLabel> showToastWithMessage(const QString& message, float showTime,
                                                          qint64 locationStyle,
                                                          std::function<void()> completeBlock);
    static std::shared_ptr<TipLabel> showToastWithAttrbuteMessage(const NSAttributedString& message,
                                                                  float showTime, qint64 locationStyle);

    // ---- The same on this label (a kept label shown again).
    // Plain text: system font 16, white, at most 8 lines.
    void showMessage(const QString& message, float showTime, qint64 locationStyle);
    // Attributed text: any number of lines; colours come from the string
    // (runs without a font take system 16).
    void showAttributedMessage(const NSAttributedString& message, float showTime, qint64 locationStyle);

    // The size of `str` in `font` laid out within a width of 300 and any height.
    CGSize getSizeOfStr(const QString& str, const UIFont& font) const;
    // The toast's height for text `textHeight` tall: steps of 30 (30, 45, 75,
    // 105...) but never less than the text and 4 pt.
    static CGFloat toastHeight(CGFloat textHeight);

    // Fades out over 0.4 s; then, whether or not the fade finished, removes
    // the label, sets its alpha back to 1 and runs completeBlock.
    void removeTipMessageLabel();

    const std::function<void()>& completeBlock() const { return completeBlock_; }
    void setCompleteBlock(std::function<void()> block) { completeBlock_ = std::move(block); }

protected:
    explicit TipLabel(const CGRect& frame);

private:
    // Width, height and place for text of `textSize`.
    void place(CGSize textSize, qint64 locationStyle);
    void present(float showTime);
    static std::shared_ptr<UIWindow> hostWindow();

    std::function<void()> completeBlock_;
    PerformHandle pendingRemoval_;
    // Counts shows: a removal belongs to the show it was scheduled by and
    // gives way when the label has been shown again since.
    quint64 shows_ = 0;
    bool fading_ = false;
};
