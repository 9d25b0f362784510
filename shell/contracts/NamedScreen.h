#pragma once
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIViewController.h"

#include <QtCore/QString>
#include <memory>

// Another folder's screen (or view, with Base = UIView) made by its
// registered name, together with the face it is reached through:
//
//   auto [screen, picker] = NamedScreen<SelectAnswersScreen>::make();
//   if (!picker) return;
//
// Both are null when no class of that name is registered or the one made
// does not answer the face, so a caller checks one of them.
template <class Face, class Base = UIViewController>
struct NamedScreen {
    std::shared_ptr<Base> object;
    Face* face = nullptr;

    static NamedScreen make(const QString& name) {
        auto made = TypeRegistry::create<Base>(name);
        auto* answering = dynamic_cast<Face*>(made.get());
        if (!answering) return {};
        return {std::move(made), answering};
    }
    // Under the name the face is registered by.
    static NamedScreen make() { return make(Face::typeName()); }
};
