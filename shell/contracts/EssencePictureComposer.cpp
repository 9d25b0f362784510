/*
 * Makes the composer by its registered name and gives it the frame. The interface and its UIView
 * base are entered in the type registry first, each only when absent, so repeated calls register
 * nothing twice.
 */
#include "shell/contracts/EssencePictureComposer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"

QString EssencePictureComposer::typeName() {
    return QStringLiteral("EssenceGenerateView");
}

void EssencePictureComposer::registerTypes() {
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    if (!TypeRegistry::contains(QStringLiteral("EssencePictureComposer")))
        registerType<EssencePictureComposer, UIView>("EssencePictureComposer", "UIView");
}

std::shared_ptr<EssencePictureComposer> EssencePictureComposer::create(const CGRect& frame) {
    registerTypes();
    auto composer = TypeRegistry::create<EssencePictureComposer>(typeName());
    // Null, with a warning, when the registry makes nothing under that name.
    if (!composer) {
        qCWarning(logUi) << "no essence picture composer registered as" << typeName();
        return nullptr;
    }
    composer->setFrame(frame);
    return composer;
}
