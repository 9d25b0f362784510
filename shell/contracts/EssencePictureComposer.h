#pragma once
#include "platform/ui/UIView.h"

#include <memory>

class EssenceGenerateViewDataSource;
class EssenceGenerateViewDelegate;
class UIImage;

// The essence picture composer as its hosts see it. The composer itself
// belongs to the essence folder, which registers it under the name
// "EssenceGenerateView"; hosts in other folders make it by that name.
class EssencePictureComposer : public UIView {
public:
    static QString typeName();  // "EssenceGenerateView"
    // A new composer with that frame, or null when none is registered.
    static std::shared_ptr<EssencePictureComposer> create(const CGRect& frame);
    // Makes the interface itself known to the type registry.
    static void registerTypes();

    virtual std::shared_ptr<EssenceGenerateViewDataSource> dataSource() const = 0;
    virtual void setDataSource(std::weak_ptr<EssenceGenerateViewDataSource> dataSource) = 0;
    virtual std::shared_ptr<EssenceGenerateViewDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<EssenceGenerateViewDelegate> delegate) = 0;

    // Asks the source again and recomposes; the height of the composition
    // shown now (its full height when growing, else the composer's own).
    virtual double reloadDataAndReturnHeight() = 0;
    // The whole composition in its capture form as one picture; what shows
    // on screen is restored before it returns.
    virtual UIImage capView() = 0;
    // The height the source's answers need, without composing.
    virtual double calculateViewHeight() = 0;

protected:
    explicit EssencePictureComposer(const CGRect& frame) : UIView(frame) {}
};
