// The custom role picker: matches of the role table as the user types, a
// picked row flying into the field, confirming a pick or a typed name, an
// empty choice refused, back, and the list making room for the keyboard.
#include "api/records/RoleModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "roles/CustomRoleViewController.h"
#include "roles/RolesRegistration.h"
#include "roles/cells/CustomRoleCell.h"
#include "shell/stores/CacheRoleModel.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

QByteArray rolePng(const QColor& colour) {
    return solidPng(QSize(40, 40), colour);
}

struct CustomRolePicker : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> opener;
    std::shared_ptr<RoleModel> confirmed;
    QStringList calls;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        ImageLoader::setShared(ImageLoader::create(images));
        registerRolesTypes();
        const QList<QPair<QString, QString>> names = {
            {"1", "Saber"},    {"2", "saber alter"}, {"3", "Archer"}, {"4", "星野小葵"},
            {"5", "星空"},     {"6", "100%纯爱"},    {"7", "a_b"},    {"8", "axb"},
            {"9", "星之卡比"}, {"10", "流星"},       {"11", "星野"},
        };
        CacheRoleModel::List roles;
        const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
        for (int i = 0; i < names.size(); ++i) {
            auto r = std::make_shared<CacheRoleModel>();
            r->id = names[i].first;
            r->name = names[i].second;
            r->url = QStringLiteral("http://x/%1.png").arg(r->id);
            images->setReply(r->url, rolePng(colours[i % colours.size()]));
            roles << r;
        }
        ASSERT_TRUE(CacheRoleModel::replaceWithArray(roles));

        window = UIWindow::create();
        opener = UIViewController::create();
        window->setRootViewController(opener);
        window->makeKeyAndVisible();
        // The opener's own colour, to see it through the backdrop.
        opener->view()->setBackgroundColor(UIColor::colorWithRed(0.2, 0.6, 1.0));
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        ImageLoader::setShared(nullptr);
    }

    std::shared_ptr<CustomRoleViewController> present() {
        confirmed.reset();
        calls.clear();
        auto made = TypeRegistry::create<UIViewController>(CustomRoleScreen::typeName());
        auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(made);
        EXPECT_TRUE(picker);
        if (!picker) return picker;
        picker->setConfirmHandler([this](const std::shared_ptr<RoleModel>& r) {
            confirmed = r;
            calls << QStringLiteral("confirm");
        });
        picker->setBackHandler([this] { calls << QStringLiteral("back"); });
        picker->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
        opener->present(picker, true);
        driver.advance(0.5);
        return picker;
    }
    QStringList names(const CustomRoleViewController& picker) const {
        QStringList out;
        for (const auto& r : picker.searchResult()) out << r->name;
        return out;
    }
    std::shared_ptr<CustomRoleCell> row(CustomRoleViewController& picker, int index) {
        return std::dynamic_pointer_cast<CustomRoleCell>(
            picker.tableView()->cellForRowAtIndexPath(IndexPath(0, index)));
    }
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    bool underlineIs(const CustomRoleViewController& picker, const UIImage& image) const {
        return picker.lineView()->image().cgImage().cacheKey() == image.cgImage().cacheKey();
    }
};

}  // namespace

// Every role whose name holds the typed text, case aside for Latin letters;
// "%" and "_" match only themselves. The list follows every keystroke.
TEST_F(CustomRolePicker, SearchAsYouType) {
    struct Case {
        QString typed;
        QStringList found;
    };
    const QList<Case> cases = {
        {QStringLiteral("sab"), {QStringLiteral("Saber"), QStringLiteral("saber alter")}},
        {QStringLiteral("野小"), {QStringLiteral("星野小葵")}},
        {QStringLiteral("zzz"), {}},
        {QStringLiteral("%"), {QStringLiteral("100%纯爱")}},
        {QStringLiteral("_"), {QStringLiteral("a_b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto picker = present();
        ASSERT_TRUE(picker);
        // Opening had the rows read: the first keystroke scans them in memory.
        EXPECT_TRUE(CacheRoleModel::prepareSearch());
        EXPECT_TRUE(picker->searchTextFiled()->isFirstResponder());
        EXPECT_TRUE(picker->searchResult().isEmpty());
        EXPECT_TRUE(underlineIs(*picker, picker->redLineImage()));
        driver.typeText(c.typed);
        EXPECT_EQ(names(*picker), c.found);
        EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), c.found.size());
        EXPECT_TRUE(underlineIs(*picker, picker->whiteLineImage()));
        if (c.found.isEmpty()) {
            // No match: the typed name goes out as it stands.
            driver.tapView(*picker->confirmButton());
            driver.advance(0.5);
            ASSERT_TRUE(confirmed);
            EXPECT_EQ(confirmed->roleName(), c.typed);
            EXPECT_TRUE(confirmed->photoUrl().isEmpty());
            EXPECT_TRUE(confirmed->id.isEmpty());
            continue;
        }
        // Cleared: no list, the red underline.
        driver.pressDelete(int(c.typed.size()));
        EXPECT_TRUE(picker->searchResult().isEmpty());
        EXPECT_EQ(picker->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(underlineIs(*picker, picker->redLineImage()));
        picker->backAction();
        driver.advance(0.5);
    }

    // Blanks count as a name and go out unchanged.
    auto picker = present();
    driver.typeText(QStringLiteral("  "));
    driver.tapView(*picker->confirmButton());
    driver.advance(0.5);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->roleName(), QStringLiteral("  "));
}

// A pick flies into the field; confirming gives its name and picture, never
// an id, once the picker is gone. Editing again drops the pick.
TEST_F(CustomRolePicker, PickTypeAndConfirm) {
    auto picker = present();
    driver.typeText(QStringLiteral("sab"));
    driver.advance(0.1);
    driver.tapView(*row(*picker, 1));
    driver.advance(0.3);
    EXPECT_EQ(picker->role()->name, QStringLiteral("saber alter"));
    EXPECT_FALSE(picker->searchTextFiled()->isFirstResponder());
    EXPECT_EQ(picker->searchTextFiled()->text(), QString());
    EXPECT_EQ(names(*picker).size(), 2);  // the list keeps its matches
    driver.tapView(*picker->confirmButton());
    EXPECT_TRUE(calls.isEmpty());  // not before the dismissal ends
    driver.advance(0.5);
    EXPECT_EQ(calls, QStringList{QStringLiteral("confirm")});
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->roleName(), QStringLiteral("saber alter"));
    EXPECT_EQ(confirmed->photoUrl(), QStringLiteral("http://x/2.png"));
    EXPECT_TRUE(confirmed->id.isEmpty());
    EXPECT_FALSE(opener->presentedViewController());

    // Pick, then type: the typed text wins.
    picker = present();
    driver.typeText(QStringLiteral("星"));
    driver.tapView(*row(*picker, 0));
    driver.advance(0.3);
    driver.tapView(*picker->searchTextFiled());
    EXPECT_FALSE(picker->role());
    EXPECT_FALSE(picker->carbonCell());
    driver.typeText(QStringLiteral("原创"));
    driver.tapView(*picker->confirmButton());
    driver.advance(0.5);
    EXPECT_EQ(confirmed->roleName(), QStringLiteral("原创"));
    EXPECT_TRUE(confirmed->photoUrl().isEmpty());

    // Pick, then tap the field and confirm: nothing chosen any more.
    picker = present();
    driver.typeText(QStringLiteral("星"));
    driver.tapView(*row(*picker, 0));
    driver.advance(0.3);
    driver.tapView(*picker->searchTextFiled());
    driver.tapView(*picker->confirmButton());
    driver.advance(0.1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("请输入角色名称")});
    EXPECT_EQ(opener->presentedViewController(), picker);
    EXPECT_TRUE(calls.isEmpty());
    driver.advance(1.5);

    // Back after a pick: back at once, never confirm.
    driver.typeText(QStringLiteral("星"));
    driver.tapView(*row(*picker, 1));
    driver.advance(0.3);
    driver.tapView(*picker->backButton());
    EXPECT_EQ(calls, QStringList{QStringLiteral("back")});
    driver.advance(0.5);
    EXPECT_EQ(calls, QStringList{QStringLiteral("back")});
    EXPECT_FALSE(opener->presentedViewController());
}

// A typed name of any length goes back exactly as typed: the picker holds no
// limit of its own (the question editor keeps its own counter and check).
TEST_F(CustomRolePicker, ATypedNameOfAnyLengthGoesBackAsTyped) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const auto repeated = [](const QString& piece, int times) {
        QString out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    struct Case {
        const char* label;
        QString typed;
        const char* shot;
    };
    const Case cases[] = {
        {"15 characters", QStringLiteral("一二三四五六七八九十一二三四五"), nullptr},
        {"16 characters", QStringLiteral("一二三四五六七八九十一二三四五六"), "name-sixteen.png"},
        {"16 Latin letters", QStringLiteral("abcdefghijklmnop"), nullptr},
        {"eight emoji: 16 units in 8 characters", repeated(emoji, 8), nullptr},
        {"60 characters, blanks at both ends",
         QStringLiteral(" ") + repeated(QStringLiteral("长名字"), 20).left(58) + QStringLiteral(" "),
         "name-sixty.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto picker = present();
        ASSERT_TRUE(driver.typeText(c.typed));
        EXPECT_EQ(picker->searchTextFiled()->text(), c.typed);
        if (c.shot)
            saveTestImage(driver.screenshot(), QStringLiteral("custom-role/") + QString::fromLatin1(c.shot));
        driver.tapView(*picker->confirmButton());
        driver.advance(0.1);
        EXPECT_TRUE(toasts().isEmpty()) << toasts().join(QStringLiteral(" | ")).toStdString();
        driver.advance(0.5);
        EXPECT_EQ(calls, QStringList{QStringLiteral("confirm")});
        ASSERT_TRUE(confirmed);
        EXPECT_EQ(confirmed->roleName(), c.typed);
        EXPECT_TRUE(confirmed->photoUrl().isEmpty());
        EXPECT_FALSE(opener->presentedViewController());
        driver.advance(1.5);
    }
}

// Two picks move one carbon cell: from the second row at once, onto the
// field after the flight.
TEST_F(CustomRolePicker, OneCarbonCellFlies) {
    auto picker = present();
    driver.typeText(QStringLiteral("星"));
    driver.advance(0.1);
    ASSERT_GE(names(*picker).size(), 3);
    driver.tapView(*row(*picker, 0));
    driver.advance(0.3);
    auto* first = picker->carbonCell();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->roleName()->text(), names(*picker)[0]);
    EXPECT_EQ(first->frame(), picker->searchTextFiled()->frame());

    auto second = row(*picker, 2);
    const CGRect rowFrame = second->convertRectToView(second->bounds(), picker->view().get());
    driver.tapView(*second);
    EXPECT_EQ(picker->carbonCell(), first);
    EXPECT_EQ(first->roleName()->text(), names(*picker)[2]);
    EXPECT_EQ(first->layer()->presentation().frame(), rowFrame) << "shown at the row when the flight starts";
    driver.advance(0.125);
    saveTestImage(driver.screenshot(), QStringLiteral("custom-role/flight.png"));
    driver.advance(0.2);
    EXPECT_EQ(first->frame(), picker->searchTextFiled()->frame());
    int carbons = 0;
    for (const auto& v : picker->view()->subviews())
        if (dynamic_cast<CustomRoleCell*>(v.get())) ++carbons;
    EXPECT_EQ(carbons, 1);
    EXPECT_FALSE(first->isUserInteractionEnabled());
}

// The list ends at the keyboard's top while it shows; a drag of the list and
// a touch on the backdrop put the keyboard away.
TEST_F(CustomRolePicker, KeyboardAndDismissal) {
    auto picker = present();
    const CGFloat bottom = picker->view()->bounds().size.height;
    ASSERT_TRUE(UIKeyboard::isVisible());
    EXPECT_DOUBLE_EQ(picker->tableView()->frame().maxY(), bottom - UIKeyboard::standardHeight);
    saveTestImage(driver.screenshot(), QStringLiteral("custom-role/empty.png"));

    driver.typeText(QStringLiteral("星"));
    driver.tapPoint(CGPoint(160, 40));  // the backdrop between the buttons
    driver.advance(0.5);
    EXPECT_FALSE(picker->searchTextFiled()->isFirstResponder());
    EXPECT_DOUBLE_EQ(picker->tableView()->frame().maxY(), bottom);
    EXPECT_EQ(names(*picker).size(), 5);
    saveTestImage(driver.screenshot(), QStringLiteral("custom-role/matches.png"));

    driver.tapView(*picker->searchTextFiled());
    driver.advance(0.5);
    EXPECT_DOUBLE_EQ(picker->tableView()->frame().maxY(), bottom - UIKeyboard::standardHeight);
    const CGPoint start = picker->tableView()->convertPointToView(CGPoint(100, 100), nullptr);
    driver.drag({{start, 0}, {CGPoint(start.x, start.y - 30), 0.1}, {CGPoint(start.x, start.y - 80), 0.3}});
    driver.advance(0.5);
    EXPECT_FALSE(picker->searchTextFiled()->isFirstResponder());
    EXPECT_DOUBLE_EQ(picker->tableView()->frame().maxY(), bottom);
}

// Over its opener: the opener shows through the dark backdrop; five matches
// under the white underline; the empty picker's red underline.
TEST_F(CustomRolePicker, Render) {
    auto picker = present();
    const QImage empty = driver.screenshot();
    driver.typeText(QStringLiteral("星"));
    picker->view()->endEditing(true);
    driver.advance(0.6);
    driver.advance(0.2);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("custom-role/over-opener.png"));
    const qreal scale = qreal(shot.width()) / window->bounds().size.width;
    auto at = [&](const QImage& image, CGPoint p) {
        return image.pixelColor(int(p.x * scale), int(p.y * scale));
    };

    // The opener's blue, darkened, behind the backdrop.
    const QColor behind = at(shot, CGPoint(10, 400));
    EXPECT_GT(behind.blue(), behind.red());
    EXPECT_LT(behind.blue(), 120);
    // The underline: white with text, red when empty.
    const CGRect line = picker->lineView()->frame();
    const CGPoint mid(line.midX(), line.origin.y + 3.5);
    EXPECT_GT(at(shot, mid).lightness(), 200);
    const QColor red = at(empty, mid);
    EXPECT_GT(red.red(), 180);
    EXPECT_LT(red.green(), 120);
    // Five rows, each with its picture and a light name.
    ASSERT_EQ(picker->tableView()->numberOfRowsInSection(0), 5);
    for (int i = 0; i < 5; ++i) {
        auto cell = row(*picker, i);
        ASSERT_TRUE(cell);
        const CGRect photo =
            cell->headerImageView()->convertRectToView(cell->headerImageView()->bounds(), nullptr);
        const QColor c = at(shot, CGPoint(photo.midX(), photo.midY()));
        EXPECT_GT(std::max({c.red(), c.green(), c.blue()}), 200) << i;
    }
}
