#include "platform/foundation/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

struct Animal {
    virtual ~Animal() = default;
    virtual QString sound() const { return QStringLiteral("..."); }
};
struct Tag {
    virtual ~Tag() = default;
    int tag = 7;
};
struct Dog : Tag, Animal {
    QString sound() const override { return QStringLiteral("woof"); }
};
struct Puppy : Dog {
    QString sound() const override { return QStringLiteral("yip"); }
};
struct Stone {};
struct RegistryNamedCat : Animal {
    QString sound() const override { return QStringLiteral("meow"); }
};

// Abstract root and a screen-like class built only through its factory.
struct Screen {
    virtual ~Screen() = default;
    virtual QString title() const = 0;
};
class HonorScreen : public Screen {
public:
    static std::shared_ptr<HonorScreen> create() {
        auto s = std::shared_ptr<HonorScreen>(new HonorScreen);
        s->built = true;
        return s;
    }
    QString title() const override { return QStringLiteral("honor"); }
    bool built = false;

protected:
    HonorScreen() = default;
};
// Inherits create() but it makes the base class: not usable for this one.
class LatestHonorScreen : public HonorScreen {
protected:
    LatestHonorScreen() = default;
};

ZEPH_REGISTER_TYPE(Animal, Animal);
ZEPH_REGISTER_TYPE(Dog, Animal);
ZEPH_REGISTER_TYPE(Puppy, Dog);
ZEPH_REGISTER_TYPE(Stone, Stone);
ZEPH_REGISTER_TYPE(Screen, Screen);
ZEPH_REGISTER_TYPE(HonorScreen, Screen);
ZEPH_REGISTER_TYPE(LatestHonorScreen, HonorScreen);

}  // namespace

TEST(TypeRegistry, KindChecksFollowRegisteredBases) {
    EXPECT_TRUE(TypeRegistry::isKindOf("Puppy", "Animal"));
    EXPECT_TRUE(TypeRegistry::isKindOf("Puppy", "Dog"));
    EXPECT_TRUE(TypeRegistry::isKindOf("Dog", "Dog"));
    EXPECT_FALSE(TypeRegistry::isKindOf("Dog", "Puppy"));
    EXPECT_FALSE(TypeRegistry::isKindOf("Stone", "Animal"));
    EXPECT_FALSE(TypeRegistry::isKindOf("Unicorn", "Animal"));
}

TEST(TypeRegistry, CreatesByNameThroughABaseWithAdjustedPointer) {
    // Animal is not Dog's first base, so the pointer must be adjusted.
    auto a = TypeRegistry::create<Animal>("Puppy");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sound(), "yip");
    auto d = TypeRegistry::create<Dog>("Puppy");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->tag, 7);
    EXPECT_EQ(TypeRegistry::nameOfObject(*a), "Puppy");
}

TEST(TypeRegistry, UnknownOrForeignNamesGiveNothing) {
    EXPECT_EQ(TypeRegistry::create<Animal>("Unicorn"), nullptr);
    EXPECT_EQ(TypeRegistry::create<Animal>("Stone"), nullptr);
    EXPECT_EQ(TypeRegistry::create<Puppy>("Dog"), nullptr);
    EXPECT_TRUE(TypeRegistry::nameOf(typeid(int)).isNull());
}

TEST(TypeRegistry, UsesTheClassFactoryAndKnowsAbstractOrUnbuildableClassesForKindOnly) {
    auto screen = TypeRegistry::create<Screen>("HonorScreen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "honor");
    EXPECT_TRUE(std::static_pointer_cast<HonorScreen>(screen)->built);

    EXPECT_EQ(TypeRegistry::create<Screen>("Screen"), nullptr);
    EXPECT_EQ(TypeRegistry::create<Screen>("LatestHonorScreen"), nullptr);
    EXPECT_TRUE(TypeRegistry::isKindOf("LatestHonorScreen", "Screen"));
}

TEST(TypeRegistry, RegistersUnderANameHeldAsAStringUnchanged) {
    // Not read as Latin-1 on the way in: the name comes back as given.
    const QString name = QStringLiteral("猫Screen");
    registerType<RegistryNamedCat, Animal>(name, "Animal");
    auto a = TypeRegistry::create<Animal>(name);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sound(), "meow");
    EXPECT_EQ(TypeRegistry::nameOfObject(*a), name);
    EXPECT_TRUE(TypeRegistry::isKindOf(name, "Animal"));
}

// Registering again is how every launch starts: it keeps what is there, yet a
// stand-in put under the name in between is replaced by the class again.
TEST(TypeRegistry, RegisteringAgainKeepsTheClassAndReplacesAStandIn) {
    struct StandIn {};
    const QString name = QStringLiteral("TwiceRegisteredCat");
    registerType<RegistryNamedCat, Animal>(name, "Animal");
    registerType<RegistryNamedCat, Animal>(name, "Animal");
    ASSERT_TRUE(TypeRegistry::create<Animal>(name));
    EXPECT_EQ(TypeRegistry::nameOf(typeid(RegistryNamedCat)), name);

    TypeRegistry::add(
        name, QStringLiteral("Animal"), [] { return std::shared_ptr<void>(); }, [](void* p) { return p; },
        std::type_index(typeid(StandIn)));
    EXPECT_EQ(TypeRegistry::create<Animal>(name), nullptr);

    registerType<RegistryNamedCat, Animal>("TwiceRegisteredCat", "Animal");
    auto cat = TypeRegistry::create<Animal>(name);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->sound(), "meow");
    EXPECT_EQ(TypeRegistry::nameOfObject(*cat), name);

    // The class under a second name: it is known by the newer one.
    registerType<RegistryNamedCat, Animal>(QStringLiteral("OtherCat"), "Animal");
    EXPECT_EQ(TypeRegistry::nameOf(typeid(RegistryNamedCat)), QStringLiteral("OtherCat"));
    registerType<RegistryNamedCat, Animal>(name, "Animal");
    EXPECT_EQ(TypeRegistry::nameOf(typeid(RegistryNamedCat)), name);
}
