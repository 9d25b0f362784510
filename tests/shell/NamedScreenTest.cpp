/*
 * Checks NamedScreen<Face, Base>::make, which builds an object from TypeRegistry by name and
 * returns the object together with its face pointer, or two nulls. NamedPicker is a view
 * controller with the face, NamedPlain a controller without it, and NamedBadge a view with it.
 * registerNamedDoubles runs first in each test. A result comes back only when the name is
 * registered, the made type has the face and it derives from the requested base.
 */
#include "shell/contracts/NamedScreen.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

namespace {

// A face as the contracts declare them, and screens that do and do not answer it.
class NamedPickerFace {
public:
    // NamedPicker is registered under this name, so make() with no name finds it.
    static QString typeName() { return QStringLiteral("NamedScreenTestPicker"); }
    virtual ~NamedPickerFace() = default;
    virtual int pick() = 0;
};

class NamedPicker : public UIViewController, public NamedPickerFace {
public:
    static std::shared_ptr<NamedPicker> create() { return std::shared_ptr<NamedPicker>(new NamedPicker()); }
    int pick() override { return 7; }
};

class NamedPlain : public UIViewController {
public:
    static std::shared_ptr<NamedPlain> create() { return std::shared_ptr<NamedPlain>(new NamedPlain()); }
};

class NamedBadge : public UIView, public NamedPickerFace {
public:
    static std::shared_ptr<NamedBadge> create() { return std::shared_ptr<NamedBadge>(new NamedBadge()); }
    int pick() override { return 9; }
};

void registerNamedDoubles() {
    // Both tests call this, so the base types are registered only when absent.
    if (!TypeRegistry::contains(QStringLiteral("UIViewController")))
        registerType<UIViewController, UIViewController>("UIViewController", "UIViewController");
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    registerType<NamedPicker, UIViewController>(NamedPickerFace::typeName(), "UIViewController");
    registerType<NamedPlain, UIViewController>("NamedScreenTestPlain", "UIViewController");
    registerType<NamedBadge, UIView>("NamedScreenTestBadge", "UIView");
}

}  // namespace

TEST(NamedScreen, MakesTheScreenWithItsFaceOrNothing) {
    registerNamedDoubles();
    struct Case {
        const char* name;  // null: the face's own name
        bool made;
    };
    const Case cases[] = {
        {nullptr, true},
        {"NamedScreenTestPicker", true},
        {"NamedScreenTestNobody", false},
        {"NamedScreenTestPlain", false},  // registered, but not a picker
        {"NamedScreenTestBadge", false},  // a picker, but a view
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(the face's name)");
        // A null name calls make() with no argument, which looks up the face's own name.
        auto made = c.name ? NamedScreen<NamedPickerFace>::make(QString::fromLatin1(c.name))
                           : NamedScreen<NamedPickerFace>::make();
        EXPECT_EQ(made.object != nullptr, c.made);
        EXPECT_EQ(made.face != nullptr, c.made);
        if (!made.face) continue;
        EXPECT_EQ(made.face->pick(), 7);
        // The face points into the returned object itself.
        EXPECT_EQ(dynamic_cast<NamedPickerFace*>(made.object.get()), made.face);
        // The returned pointer is the object's only owner.
        EXPECT_EQ(made.object.use_count(), 1);
    }
}

TEST(NamedScreen, MakesViewsByNameToo) {
    registerNamedDoubles();
    auto [view, face] = NamedScreen<NamedPickerFace, UIView>::make(QStringLiteral("NamedScreenTestBadge"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pick(), 9);
    EXPECT_EQ(dynamic_cast<NamedBadge*>(view.get()), face);

    // The picker is registered as a view controller, so asking for a UIView by its name gives
    // nothing.
    auto wrongBase = NamedScreen<NamedPickerFace, UIView>::make(NamedPickerFace::typeName());
    EXPECT_EQ(wrongBase.object, nullptr);
    EXPECT_EQ(wrongBase.face, nullptr);
}
