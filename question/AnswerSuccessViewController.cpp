/*
 * Builds the share panel when the view loads and turns the panel's two taps into this screen's own
 * blocks, passing the screen along with each call.
 */
#include "question/AnswerSuccessViewController.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "question/views/AnswerSuccessView.h"

std::shared_ptr<AnswerSuccessViewController> AnswerSuccessViewController::create() {
    return std::shared_ptr<AnswerSuccessViewController>(new AnswerSuccessViewController());
}

AnswerSuccessViewController::AnswerSuccessViewController() = default;

void AnswerSuccessViewController::registerTypes() {
    BaseViewController::registerTypes();
    // A second call finds the name already registered and registers nothing.
    if (!TypeRegistry::contains(QStringLiteral("AnswerSuccessViewController")))
        registerType<AnswerSuccessViewController, BaseViewController>("AnswerSuccessViewController",
                                                                      "BaseViewController");
}

void AnswerSuccessViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The panel takes the view's bounds at load time.
    successView_ = AnswerSuccessView::create(view()->bounds());
    successView_->selectedClitenTypeBlock = weakGuard(self(), [this](quint64 type) {
        if (selectedClitenTypeBlock) selectedClitenTypeBlock(self(), type);
    });
    // On back, the screen asks to close first and only then calls `backBlock`.
    successView_->selectedBackBlock = weakGuard(self(), [this] {
        dismiss(true);
        if (backBlock) backBlock(self());
    });
    successView_->showInView(view());
}
