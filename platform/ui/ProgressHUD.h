#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIView.h"

class ProgressHUD;
class Timer;
class UILabel;

class ProgressHUDDelegate {
public:
    virtual ~ProgressHUDDelegate() = default;
    // The hide (animated or not) has finished.
    virtual Implemented hudWasHidden(ProgressHUD&) { return Implemented::no; }
};

// How a HUD shows itself: a spinner over its label, or the label alone.
enum class ProgressHUDMode { indeterminate, text };

// A progress overlay for a container view: a dark rounded box in the middle
// with an indeterminate spinner and a label. It covers the container (and
// takes its touches) while shown. In text mode it is a short message instead:
// the label alone, touches passing through to the container. show and hide fade over 0.3 s when
// animated; once hidden, the delegate's hudWasHidden runs (and the HUD leaves
// its superview when removeFromSuperViewOnHide is set).
class ProgressHUD : public UIView {
public:
    // Sized to the container's bounds; the caller adds it to the container.
    static std::shared_ptr<ProgressHUD> create(const UIView& container);
    ~ProgressHUD() override;

    QString labelText() const;
    void setLabelText(const QString& text);
    std::shared_ptr<ProgressHUDDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ProgressHUDDelegate> delegate) { delegate_ = std::move(delegate); }
    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

    void show(bool animated);
    void hide(bool animated);
    // Hides (animated) after `seconds`, unless it is shown or hidden again first.
    void hideAfterDelay(double seconds);

    // A message over the container: text mode, faded in, gone (and removed)
    // after `seconds`.
    static std::shared_ptr<ProgressHUD> showMessage(UIView& container, const QString& text, double seconds);
    // Shown, or on its way in.
    bool isShown() const { return shown_; }

    static constexpr double fadeDuration = 0.3;

    UIView* box() const { return box_.get(); }
    // The spinner's step (0...11), moved on the clock while shown.
    int spinnerStep() const { return step_; }
    void layoutSubviews() override;

protected:
    explicit ProgressHUD(const CGRect& frame);

private:
    class Spinner;
    void finishHide();

    std::shared_ptr<UIView> box_;
    std::shared_ptr<Spinner> spinner_;
    std::shared_ptr<UILabel> label_;
    std::weak_ptr<ProgressHUDDelegate> delegate_;
    std::shared_ptr<Timer> ticker_;
    bool shown_ = false;
    bool removeOnHide_ = false;
    ProgressHUDMode mode_ = ProgressHUDMode::indeterminate;
    int step_ = 0;
    int generation_ = 0;
};
