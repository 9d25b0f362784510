// The approval-letter row: sentences and link ranges per letter kind, its
// measured height, and link taps through a small host list.
#include "space/cells/ApproveLetterCell.h"

#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/ApproveLetterModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtCore/QVariantMap>
#include <QtGui/QImage>

namespace {

// The sender id is "u-" plus the name, and roleId defaults to "r1". The "no role ids" case passes
// an empty roleId to show that such letters produce no sentence.
std::shared_ptr<ApproveLetterModel> approveLetter(const QString& user, const QString& role, quint64 kind,
                                                  qint64 num = 1,
                                                  const QString& roleId = QStringLiteral("r1")) {
    auto letter = std::make_shared<ApproveLetterModel>();
    letter->sendUserId = QStringLiteral("u-") + user;
    letter->sendUserName = user;
    letter->roleName = role;
    letter->roleId = roleId;
    letter->activeType = kind;
    letter->activeNum = num;
    return letter;
}

// Date and weekday are fixed, so every cell title must read "2016-03-01 星期二", the two joined by
// one space.
std::shared_ptr<ApproveLetterGroupModel> approveGroup(QList<std::shared_ptr<ApproveLetterModel>> letters) {
    auto group = std::make_shared<ApproveLetterGroupModel>();
    group->approveTime = QStringLiteral("2016-03-01");
    group->week = QStringLiteral("星期二");
    group->approveList = std::move(letters);
    return group;
}

// One link run: the text range it covers, the single key of its payload map, and the letter stored
// under that key.
struct ApproveLink {
    NSRange range;
    QString key;
    std::shared_ptr<ApproveLetterModel> letter;
};

// Link runs are gathered in text order. Each payload is a map whose first key names the link kind
// and whose value is the letter. A label without attributed text yields no links.
std::vector<ApproveLink> approveLinksOf(const LinkLabel& label) {
    std::vector<ApproveLink> links;
    if (!label.attributedText()) return links;
    for (const auto& run : label.attributedText()->runs()) {
        if (!run.attributes.link) continue;
        const QVariantMap map = run.attributes.link->toMap();
        links.push_back(
            {run.range, map.firstKey(), map.first().value<std::shared_ptr<ApproveLetterModel>>()});
    }
    return links;
}

TEST(ApproveLetterCellTest, SentencesAndLinkRangesPerLetter) {
    // U+1F600 and U+20000 take two UTF-16 units each.
    const QString emojiName = QStringLiteral("小") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("明");
    const QString rareRole = QString::fromUcs4(U"\U00020000") + QStringLiteral("姬");
    // Kinds 1, 2 and 3 each give their own sentence and suffix (赞, 粉丝, 置顶). Kind 4 is dropped, as
    // is each letter without a roleId. Every kept sentence ends in a newline.
    auto a = approveLetter("甲", "初音", 1);
    auto b = approveLetter("乙", "鸣人", 2);
    auto c = approveLetter("丙", "路飞", 3);
    auto bad = approveLetter("丁", "佐助", 4);
    // The name and the role each hold a character outside the basic plane. text.mid below counts
    // UTF-16 units, so the link ranges must count them too; twelve also checks a two-digit number.
    auto e = approveLetter(emojiName, rareRole, 1, 12);
    struct Case {
        const char* name;
        QList<std::shared_ptr<ApproveLetterModel>> letters;
        QString text;
        std::vector<std::shared_ptr<ApproveLetterModel>> linked;  // in line order
    };
    const std::vector<Case> cases = {
        {"three kinds",
         {a, b, c},
         "甲认可了我是初音的带盐人(第1个赞)\n乙愿效忠我cos的鸣人,誓死追随(第1个粉丝)\n丙被我cos的路飞跪了("
         "第1次置顶)\n",
         {a, b, c}},
        {"kind 4 left out",
         {a, bad, c},
         "甲认可了我是初音的带盐人(第1个赞)\n丙被我cos的路飞跪了(第1次置顶)\n",
         {a, c}},
        {"no role ids",
         {approveLetter("甲", "初音", 1, 1, QString()), approveLetter("乙", "鸣人", 2, 1, QString())},
         "",
         {}},
        {"outside the basic plane",
         {e, a},
         emojiName + "认可了我是" + rareRole + "的带盐人(第12个赞)\n甲认可了我是初音的带盐人(第1个赞)\n",
         {e, a}},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        auto cell = ApproveLetterCell::create();
        cell->setApproveLetterGroupModel(approveGroup(cs.letters));
        EXPECT_EQ(cell->tilteLabel()->text(), QStringLiteral("2016-03-01 星期二"));
        const QString text = cell->descriptionLabel()->text();
        EXPECT_EQ(text, cs.text);
        const auto links = approveLinksOf(*cell->descriptionLabel());
        // Each kept letter gives exactly two links, its user name first and then its role name. So
        // i / 2 picks the letter and i % 2 picks the key.
        ASSERT_EQ(links.size(), cs.linked.size() * 2);
        // Every link covers exactly its name and carries its letter.
        for (size_t i = 0; i < links.size(); ++i) {
            const auto& link = cs.linked[i / 2];
            const bool user = links[i].key == QLatin1String(ClickUserNameKey);
            EXPECT_EQ(links[i].key, QLatin1String(i % 2 == 0 ? ClickUserNameKey : ClickRoleNameKey));
            EXPECT_EQ(links[i].letter, link);
            EXPECT_EQ(text.mid(links[i].range.location, links[i].range.length),
                      user ? link->sendUserName : link->roleName);
        }
    }
}

// The title sits at (10, 10), the sentences start 10 below it, and 10 more follow them: 10 + title
// + 10 + text + 10 gives title + text + 30. The text is w - 20 wide.
TEST(ApproveLetterCellTest, HeightIsTitleAndSentencesAndThirty) {
    auto group = approveGroup({approveLetter("一个名字很长很长的用户", "一个名字也很长的角色", 1),
                               approveLetter("乙", "鸣人", 2, 20), approveLetter("丙", "路飞", 3, 300)});
    for (const CGFloat w : {CGFloat(320), CGFloat(375)}) {
        SCOPED_TRACE(w);
        auto cell = ApproveLetterCell::create();
        cell->setApproveLetterGroupModel(group);
        const CGSize size = cell->sizeThatFits(CGSize(w, 0));
        cell->setFrame(CGRect(0, 0, w, size.height));
        cell->layoutIfNeeded();
        const CGRect title = cell->tilteLabel()->frame();
        const CGRect text = cell->descriptionLabel()->frame();
        EXPECT_EQ(title.origin, CGPoint(10, 10));
        EXPECT_EQ(text.origin.x, 10);
        EXPECT_EQ(text.size.width, w - 20);
        EXPECT_DOUBLE_EQ(text.origin.y, title.maxY() + 10);
        // Three sentences need at least three lines. The -1 allows for rounding of the font's line
        // height.
        EXPECT_GT(text.size.height, 3 * cell->descriptionLabel()->font().lineHeight() - 1);
        EXPECT_DOUBLE_EQ(size.height, title.size.height + text.size.height + 30);
        EXPECT_DOUBLE_EQ(size.height, text.maxY() + 10);

        // The list's height cache asks the row in frame mode.
        auto table = UITableView::create(CGRect(0, 0, w, 600));
        table->registerCellClass<ApproveLetterCell>(ApproveLetterCell::reuseIdentifier());
        table->setTemplateUsesFrameLayout(ApproveLetterCell::reuseIdentifier(), true);
        // The table's template row, filled with the same group, must come out at exactly the
        // height sizeThatFits gave.
        const CGFloat cached = table->heightForCellWithIdentifier(
            ApproveLetterCell::reuseIdentifier(), [&](UITableViewCell& row) {
                static_cast<ApproveLetterCell&>(row).setApproveLetterGroupModel(group);
            });
        EXPECT_DOUBLE_EQ(cached, size.height);
    }
}

// A list of approval rows that records what its links report.
class ApproveHostList : public UITableViewDataSource, public UITableViewDelegate, public LinkLabelDelegate {
public:
    // One row per group.
    std::vector<std::shared_ptr<ApproveLetterGroupModel>> groups;
    // Payload maps of selected links, in tap order.
    std::vector<QVariantMap> taps;
    int longPresses = 0;

    qint64 numberOfRowsInSection(UITableView&, qint64) override { return qint64(groups.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& path) override {
        auto cell = table.dequeueReusableCellAs<ApproveLetterCell>(ApproveLetterCell::reuseIdentifier());
        cell->setApproveLetterGroupModel(groups[size_t(path.row())]);
        // Passes self, the weak pointer SetUp assigns right after creating the host. Rows built
        // before that assignment would get an empty delegate.
        cell->descriptionLabel()->setDelegate(self);
        return cell;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& path) override {
        // The template row is filled with the same group as the row shown at this path, so the
        // measured height matches what is displayed.
        return table.heightForCellWithIdentifier(
            ApproveLetterCell::reuseIdentifier(), path, [&](UITableViewCell& row) {
                static_cast<ApproveLetterCell&>(row).setApproveLetterGroupModel(groups[size_t(path.row())]);
            });
    }
    void linkLabelDidSelectLink(LinkLabel&, const QVariant& payload) override {
        taps.push_back(payload.toMap());
    }
    void linkLabelDidLongPressLink(LinkLabel&, const QVariant&) override { ++longPresses; }
    std::weak_ptr<ApproveHostList> self;
};

class ApproveLetterListTest : public ::testing::Test {
protected:
    // Shared screen and application state is reset, so earlier tests cannot leak into this one.
    // host->self is set before the table gets its data source, and settle() loads and lays out the
    // row before it is fetched.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        host = std::make_shared<ApproveHostList>();
        host->self = host;
        a = approveLetter("甲", "初音", 1);
        b = approveLetter("乙乙乙", "鸣人", 2, 2);
        c = approveLetter("丙", "路飞", 3, 3);
        // a, b and c share one group, so the single row shows all three sentences, one line each.
        host->groups = {approveGroup({a, b, c})};
        table = UITableView::create(CGRect(0, 0, 375, 667));
        table->registerCellClass<ApproveLetterCell>(ApproveLetterCell::reuseIdentifier());
        table->setTemplateUsesFrameLayout(ApproveLetterCell::reuseIdentifier(), true);
        table->setDataSource(host);
        table->setTableDelegate(host);
        window->addSubview(table);
        driver.settle();
        row = std::dynamic_pointer_cast<ApproveLetterCell>(table->cellForRowAtIndexPath(IndexPath(0, 0)));
        ASSERT_TRUE(row);
    }
    // A window point over the link with this range, found by asking the label.
    CGPoint pointOnLink(NSRange wanted) {
        LinkLabel& label = *row->descriptionLabel();
        // Scans the label every 2 points, starting at 1, and returns the first point whose link
        // range equals the wanted one. Converting to a null view gives window coordinates; on
        // failure it adds a non-fatal failure and returns the origin.
        for (CGFloat y = 1; y < label.bounds().size.height; y += 2)
            for (CGFloat x = 1; x < label.bounds().size.width; x += 2) {
                NSRange range;
                if (label.linkAtPoint(CGPoint(x, y), &range) && range == wanted)
                    return label.convertPointToView(CGPoint(x, y), nullptr);
            }
        ADD_FAILURE() << "no point on the link";
        return {};
    }
    NSRange rangeOf(const QString& name) {
        // indexOf takes the first occurrence and gives -1 if the name is absent. Each name used
        // here appears once in this row's text.
        return NSRange(row->descriptionLabel()->text().indexOf(name), name.size());
    }

    // Members are built in declaration order, so time exists before the window and driver, and
    // touches are stamped with VirtualTime::now().
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    UIDriver driver{nullptr};
    std::shared_ptr<ApproveHostList> host;
    std::shared_ptr<UITableView> table;
    std::shared_ptr<ApproveLetterCell> row;
    std::shared_ptr<ApproveLetterModel> a, b, c;
};

TEST_F(ApproveLetterListTest, LinkTapsReportTheirLetterAndNothingElseDoes) {
    // Taps on b's user name and c's role name must each report a one-key map, holding that key and
    // its letter.
    driver.tapPoint(pointOnLink(rangeOf("乙乙乙")));
    driver.tapPoint(pointOnLink(rangeOf("路飞")));
    ASSERT_EQ(host->taps.size(), 2u);
    EXPECT_EQ(host->taps[0].keys(), QStringList{ClickUserNameKey});
    EXPECT_EQ(host->taps[0].value(ClickUserNameKey).value<std::shared_ptr<ApproveLetterModel>>(), b);
    EXPECT_EQ(host->taps[1].keys(), QStringList{ClickRoleNameKey});
    EXPECT_EQ(host->taps[1].value(ClickRoleNameKey).value<std::shared_ptr<ApproveLetterModel>>(), c);

    // Between the links, on the title, and a long press on a link: nothing.
    const CGPoint between = pointOnLink(rangeOf("初音"));
    driver.tapPoint(CGPoint(between.x + 60, between.y));  // over "的带盐人"
    driver.tapView(*row->tilteLabel());
    driver.longPressPoint(pointOnLink(rangeOf("甲")), 1.0);
    EXPECT_EQ(host->taps.size(), 2u);
    EXPECT_EQ(host->longPresses, 1);  // reported to the list, which does nothing with it
}

TEST_F(ApproveLetterListTest, RendersTheRowAndAPressedLink) {
    const QImage plainShot = view_snapshot::render(*row, 2);
    saveTestImage(plainShot, "approve-letter/row.png");
    // A began touch with id 3 on the 鸣人 link makes that range the pressed link while the touch
    // stays down. The ended touch at the same point then releases it.
    const CGPoint on = pointOnLink(rangeOf("鸣人"));
    window->sendTouch(3, UITouchPhase::began, on, VirtualTime::now());
    EXPECT_EQ(row->descriptionLabel()->pressedLink(), rangeOf("鸣人"));
    const QImage pressedShot = view_snapshot::render(*row, 2);
    saveTestImage(pressedShot, "approve-letter/pressed.png");
    window->sendTouch(3, UITouchPhase::ended, on, VirtualTime::now());

    // Title dark at (10, 10); names blue; the sentences grey; pressed adds a shadow.
    auto countNear = [](const QImage& img, const CGRect& r, QColor c, int tol = 30) {
        int n = 0;
        for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y)
            for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (std::abs(p.red() - c.red()) <= tol && std::abs(p.green() - c.green()) <= tol &&
                    std::abs(p.blue() - c.blue()) <= tol)
                    ++n;
            }
        return n;
    };
    const CGRect title = row->tilteLabel()->frame();
    // Each colour itself: the palette's other blues and greys lie within the old tolerances.
    EXPECT_GT(countNear(plainShot, title, QColor(0, 0, 0), 0), 20);
    const CGRect text = row->descriptionLabel()->frame();
    EXPECT_GT(countNear(plainShot, text, palette::linkBlue().toQColor(), 0), 40);
    EXPECT_GT(countNear(plainShot, text, palette::secondaryText().toQColor(), 0), 40);
    // The pressed state must change at least one pixel of the rendering.
    EXPECT_NE(plainShot, pressedShot);
}

}  // namespace
