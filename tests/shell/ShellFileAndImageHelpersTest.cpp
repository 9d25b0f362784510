/*
 * Checks the shell's file and image helpers against real files in a test sandbox and images drawn
 * in memory: the attachment type picked from a file name, folder sizes and their unit texts, the
 * recursive scan that builds file records, watermark placement, round and cut images, and the font
 * and selector lookups. Files are written with a small helper that creates folders as needed. Scan
 * results are compared as sorted "name:type" lists, so the scan's order matters only where one
 * test pins it. Image tests reset the main screen first, read pixels back through cgImage() and
 * save some results as test output.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "shell/NSObjectExtension.h"
#include "shell/SelectorTable.h"
#include "shell/UIFontExtension.h"
#include "shell/UIImageMark.h"
#include "shell/stores/NSFileManagerExtension.h"
#include "shell/stores/PLFileInfoModel.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <algorithm>

namespace {

// Makes the parent folders first so nested paths work; a failed ASSERT here returns from this
// helper only, and the calling test goes on.
void shellHelperWriteBytes(const QString& path, int bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

// Joins each record's name and type as "name:type" and sorts the list, so the comparison does not
// depend on the order the scan returns.
QStringList shellHelperNamesOf(const std::vector<std::shared_ptr<PLFileInfoModel>>& files) {
    QStringList names;
    for (const auto& f : files) names << QStringLiteral("%1:%2").arg(f->fileName).arg(f->type);
    names.sort();
    return names;
}

}  // namespace

// The type follows the text after the last dot, lower-cased and matched by prefix: "a.DOCX" and
// "a.docm" both give 1, and "a.tar.zip" gives the zip type 6. A name with no dot, an empty name, a
// trailing dot or an unlisted extension such as "file" all give 11.
TEST(PLFileInfoModelTest, TheTypeIsTheLowerCasedExtensionByPrefix) {
    const std::vector<std::pair<QString, qint64>> cases = {
        {"a.doc", 1}, {"a.DOCX", 1}, {"a.docm", 1},    {"b.xlsx", 2}, {"slides.PPTX", 3},
        {"p.pdf", 4}, {"t.txt", 5},  {"z.zip", 6},     {"r.rar", 7},  {"x.png", 11},
        {"doc", 11},  {"", 11},      {"a.tar.zip", 6}, {"dot.", 11},  {"zip.file", 11}};
    for (const auto& [name, type] : cases) {
        PLFileInfoModel model;
        model.fileName = name;
        EXPECT_EQ(model.attachFileType(), type) << name.toStdString();
    }
}

// Writes 1536 + 512 + 1024 bytes, one file two folders deep and one hidden, so the folder total of
// 3072 bytes shows both are counted. That total is 3 in KB and 3/1024 in MB. A single-file query
// gives 0 for a missing path and for a folder.
TEST(NSFileManagerExtensionTest, SizesInUnitsAndTheirTexts) {
    TestSandbox sandbox;
    const QString root = sandbox.path(QStringLiteral("sizes"));
    shellHelperWriteBytes(root + QStringLiteral("/a.bin"), 1536);
    shellHelperWriteBytes(root + QStringLiteral("/deep/er/b.bin"), 512);
    shellHelperWriteBytes(root + QStringLiteral("/.hidden"), 1024);
    EXPECT_EQ(NSFileManagerExtension::FileSizeAtPath(root + QStringLiteral("/a.bin")), 1536u);
    EXPECT_EQ(NSFileManagerExtension::FileSizeAtPath(root + QStringLiteral("/missing")), 0u);
    EXPECT_EQ(NSFileManagerExtension::FileSizeAtPath(root), 0u);  // a folder is no file
    EXPECT_DOUBLE_EQ(NSFileManagerExtension::FolderSizeAtPath(root, NSFileManagerExtension::byte), 3072);
    EXPECT_DOUBLE_EQ(NSFileManagerExtension::FolderSizeAtPath(root, NSFileManagerExtension::kb), 3);
    EXPECT_DOUBLE_EQ(NSFileManagerExtension::FolderSizeAtPath(root, NSFileManagerExtension::mb), 3.0 / 1024);
    // A missing folder sums to 0 in any unit.
    EXPECT_DOUBLE_EQ(NSFileManagerExtension::FolderSizeAtPath(root + QStringLiteral("/none"), 1), 0);

    struct Case {
        qint64 bytes;
        const char* text;
    };
    // Texts keep two decimals and switch unit at 1024. 1023 bytes stays "1023.00 Byte", 1536 /
    // 1024 gives "1.50 KB", and 5 × 1024 × 1024 gives "5.00 MB".
    const std::vector<Case> cases = {{0, "0.00 Byte"},
                                     {1023, "1023.00 Byte"},
                                     {1024, "1.00 KB"},
                                     {1536, "1.50 KB"},
                                     {5 * 1024 * 1024, "5.00 MB"}};
    for (const Case& c : cases) {
        // Each case writes its own file and passes that file as the path, so the auto-unit call is
        // expected to size a single file too.
        const QString file = sandbox.path(QStringLiteral("unit-%1").arg(c.bytes));
        shellHelperWriteBytes(file, int(c.bytes));
        EXPECT_EQ(NSFileManagerExtension::FolderSizeAtPathAutoCalculateUnit(file),
                  QString::fromLatin1(c.text));
    }
    // On the folder the auto unit sums all three files: 3072 / 1024 gives "3.00 KB".
    EXPECT_EQ(NSFileManagerExtension::FolderSizeAtPathAutoCalculateUnit(root), QStringLiteral("3.00 KB"));

    // The record's size is read from the file on disk (1536, hence "1.50 KB"), while the suffix
    // and type are the ones passed in. The source and state values are pinned at 2 and 5.
    auto record = NSFileManagerExtension::setFileInfoWith(
        QStringLiteral("a.bin"), root + QStringLiteral("/a.bin"), QStringLiteral("bin"), 11);
    EXPECT_EQ(record->fileSize, 1536u);
    EXPECT_EQ(record->fileSizeDescription, QStringLiteral("1.50 KB"));
    EXPECT_EQ(record->fileSource, 2u);
    EXPECT_EQ(record->fileStateType, 5u);
    EXPECT_EQ(record->type, 11u);
    EXPECT_EQ(record->fileSuffix, QStringLiteral("bin"));
}

// The tree mixes upper-case extensions, nested folders, a zero-byte file, a hidden file and a
// hidden folder, a link from inside back to the top and a link to a folder outside. The cases show
// that no hidden, empty or linked file is listed.
TEST(NSFileManagerExtensionTest, TheScanSkipsHiddenAndEmptyFilesAndNeverFollowsALinkUp) {
    TestSandbox sandbox;
    const QString root = sandbox.path(QStringLiteral("scan"));
    shellHelperWriteBytes(root + QStringLiteral("/notes.TXT"), 3);
    shellHelperWriteBytes(root + QStringLiteral("/report.docx"), 3);
    shellHelperWriteBytes(root + QStringLiteral("/sub/deck.pptx"), 3);
    shellHelperWriteBytes(root + QStringLiteral("/sub/deeper/pack.zip"), 3);
    shellHelperWriteBytes(root + QStringLiteral("/sub/deeper/old.rar"), 3);
    shellHelperWriteBytes(root + QStringLiteral("/sub/photo.png"), 3);
    shellHelperWriteBytes(root + QStringLiteral("/empty.pdf"), 0);
    shellHelperWriteBytes(root + QStringLiteral("/.secret.pdf"), 3);
    shellHelperWriteBytes(root + QStringLiteral("/.git/config.txt"), 3);
    // A link back to the top: followed, it would never end.
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/sub/loop")));
    // Places a PDF outside the scanned folder, reachable only through the "away" link; its absence
    // under selector 4 shows that this link is not followed either.
    shellHelperWriteBytes(sandbox.path(QStringLiteral("outside/far.pdf")), 3);
    ASSERT_TRUE(QFile::link(sandbox.path(QStringLiteral("outside")), root + QStringLiteral("/away")));

    struct Case {
        qint64 selector;
        QStringList expected;
    };
    // Selectors 1, 3 and 5 each pick one extension, 8 joins the document, slide and text files, 9
    // the two archives and 10 all five of these. 11 lists all six visible non-empty files with
    // their type set to 11, and 12 and 0 list nothing. Selector 4 is empty because the only PDFs
    // are the zero-byte one, the hidden one and the one behind the link.
    const std::vector<Case> cases = {
        {1, {"report.docx:1"}},
        {3, {"deck.pptx:3"}},
        {4, {}},
        {5, {"notes.TXT:5"}},
        {8, {"deck.pptx:3", "notes.TXT:5", "report.docx:1"}},
        {9, {"old.rar:7", "pack.zip:6"}},
        {10, {"deck.pptx:3", "notes.TXT:5", "old.rar:7", "pack.zip:6", "report.docx:1"}},
        {11, {"deck.pptx:11", "notes.TXT:11", "old.rar:11", "pack.zip:11", "photo.png:11", "report.docx:11"}},
        {12, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(shellHelperNamesOf(NSFileManagerExtension::FilesAtPath(root, c.selector)), c.expected);
    }
    // A missing folder yields an empty list rather than failing.
    EXPECT_TRUE(NSFileManagerExtension::FilesAtPath(sandbox.path(QStringLiteral("missing")), 11).empty());
    // Here the unsorted result is pinned to start with the deeper rar file, checked with its full
    // path and its suffix without the dot.
    const auto files = NSFileManagerExtension::FilesAtPath(root, 9);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]->filePath, root + QStringLiteral("/sub/deeper/old.rar"));
    EXPECT_EQ(files[0]->fileSuffix, QStringLiteral("rar"));
}

namespace {

class ImageMarkTest : public ::testing::Test {
protected:
    // Resets the main screen so that scale-dependent sizes start from the same default in every
    // test.
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }
    // A 200 x 120 pt grey picture at scale 1 with a black 20 x 20 pt mark.
    static UIImage picture() {
        UIGraphicsImageContext ctx(CGSize(200, 120), false, 1);
        ctx.fillRect(CGRect(0, 0, 200, 120), UIColor::colorWithWhite(0.8));
        return ctx.image();
    }
    static UIImage mark() {
        UIGraphicsImageContext ctx(CGSize(20, 20), false, 1);
        ctx.fillRect(CGRect(0, 0, 20, 20), UIColor::blackColor());
        return ctx.image();
    }
};

}  // namespace

TEST_F(ImageMarkTest, MarksArePlacedInTheFreeSpaceByDirectionThenShiftedByTheMargin) {
    struct Case {
        qint64 direction;
        CGPoint origin;  // with a margin of (3, 4)
    };
    // The free space is the picture minus the mark, 180 x 100, and the margin is added afterwards.
    // Direction 1 gives (180 + 3, 0 + 4), 2 gives (0 + 3, 100 + 4), 3 gives (183, 104) and 4 the
    // middle (90 + 3, 50 + 4). 0, or any other value such as 7, falls back to the top-left (3, 4).
    const std::vector<Case> cases = {{1, {183, 4}}, {2, {3, 104}}, {3, {183, 104}},
                                     {4, {93, 54}}, {0, {3, 4}},   {7, {3, 4}}};
    // A strip four pictures wide that collects the results for directions 1 to 4 side by side in
    // the saved image.
    QImage sheet(4 * 200, 120, QImage::Format_ARGB32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const CGRect r =
            UIImageMark::rectWithRect(CGRect(0, 0, 200, 120), CGSize(20, 20), c.direction, CGPoint(3, 4));
        EXPECT_EQ(r, CGRect(c.origin, CGSize(20, 20)));
        // An empty size keeps the mark at its own 20 x 20, so the drawn mark should land in the
        // rectangle computed above.
        const UIImage marked =
            UIImageMark::waterWithWaterImage(picture(), mark(), c.direction, CGSize(), CGPoint(3, 4));
        const QImage bits = marked.cgImage();
        EXPECT_EQ(bits.size(), QSize(200, 120));
        // The mark's centre must read black, and a point 2 pt left of its edge must show the 0.8
        // grey fill, which reads back as 204 (0.8 × 255).
        EXPECT_EQ(bits.pixelColor(int(c.origin.x) + 10, int(c.origin.y) + 10), QColor(Qt::black));
        EXPECT_EQ(bits.pixelColor(int(c.origin.x) - 2, int(c.origin.y) + 10).red(), 204);
        if (c.direction >= 1 && c.direction <= 4) {
            QPainter p(&sheet);
            p.drawImage(int(c.direction - 1) * 200, 0, bits);
        }
    }
    saveTestImage(sheet, QStringLiteral("watermark-directions.png"));

    // A given size stretches the mark; the text mark sits where its measure says.
    const UIImage big = UIImageMark::waterWithWaterImage(picture(), mark(), 3, CGSize(60, 40), CGPoint());
    EXPECT_EQ(big.cgImage().pixelColor(145, 85), QColor(Qt::black));
    // Direction 4 centres the mixed CJK and Latin text, so the rectangle from calWidth has its
    // midpoint at x 100. More than 40 strongly red pixels inside that rectangle show the text was
    // drawn where the measure says.
    const UIImage texted = UIImageMark::waterWithText(picture(), QStringLiteral("水印 mark"), 4,
                                                      UIColor::redColor(), 20, CGPoint());
    const CGRect textRect = UIImageMark::calWidth(QStringLiteral("水印 mark"), UIFont::systemFontOfSize(20),
                                                  4, CGRect(0, 0, 200, 120), CGPoint());
    EXPECT_NEAR(textRect.midX(), 100, 0.5);
    int reddish = 0;
    const QImage tb = texted.cgImage();
    for (int x = int(textRect.minX()); x < int(textRect.maxX()); ++x)
        for (int y = int(textRect.minY()); y < int(textRect.maxY()); ++y)
            if (tb.pixelColor(x, y).red() > 200 && tb.pixelColor(x, y).green() < 150) ++reddish;
    EXPECT_GT(reddish, 40);
    saveTestImage(tb, QStringLiteral("watermark-text.png"));
    // An empty source picture gives an empty result rather than text drawn on nothing.
    EXPECT_TRUE(
        UIImageMark::waterWithText(UIImage(), QStringLiteral("x"), 1, UIColor::redColor(), 12, {}).isNull());
}

TEST_F(ImageMarkTest, RoundImageSqueezesAWidePictureIntoTheCircleOfItsShortSide) {
    // Left half red, right half blue, 300 x 100 pt at scale 2.
    UIGraphicsImageContext ctx(CGSize(300, 100), false, 2);
    // Each half is 150 x 100 pt, so at scale 2 the source is 600 x 200 pixels. The result is the
    // short side, 100 pt square at 200 x 200 pixels, with red at x 40, blue at x 160 and
    // transparent corners.
    ctx.fillRect(CGRect(0, 0, 150, 100), UIColor::redColor());
    ctx.fillRect(CGRect(150, 0, 150, 100), UIColor::blueColor());
    const UIImage round = UIImageMark::roundImage(ctx.image());
    EXPECT_EQ(round.size(), CGSize(100, 100));
    const QImage bits = round.cgImage();
    saveTestImage(bits, QStringLiteral("round-image.png"));
    EXPECT_EQ(bits.size(), QSize(200, 200));
    EXPECT_EQ(bits.pixelColor(40, 100), QColor(Qt::red));  // both halves squeezed in
    EXPECT_EQ(bits.pixelColor(160, 100), QColor(Qt::blue));
    EXPECT_EQ(bits.pixelColor(4, 4).alpha(), 0);  // outside the circle
    // An empty image gives an empty result.
    EXPECT_TRUE(UIImageMark::roundImage(UIImage()).isNull());
}

TEST_F(ImageMarkTest, CutsStayInsideTheImage) {
    UIGraphicsImageContext ctx(CGSize(50, 40), false, 2);  // 100 x 80 pixels
    ctx.fillRect(CGRect(0, 0, 50, 40), UIColor::greenColor());
    const UIImage image = ctx.image();
    struct Case {
        CGRect frame;
        QSize expected;  // empty: none
    };
    // Frames are in pixels of the 100 x 80 pixel bitmap and are clipped to it. (90, 70, 50, 50)
    // keeps 100 − 90 by 80 − 70, so 10 x 10, and (−20, −20, 30, 30) keeps the part from 0 to 10. A
    // frame wholly outside, or one of zero width, gives an empty image, and each cut keeps the
    // source scale 2.
    const std::vector<Case> cases = {
        {{10, 10, 30, 20}, {30, 20}}, {{90, 70, 50, 50}, {10, 10}}, {{-20, -20, 30, 30}, {10, 10}},
        {{200, 0, 10, 10}, {}},       {{0, 0, 0, 10}, {}},          {{0, 0, 100, 80}, {100, 80}}};
    for (const Case& c : cases) {
        const UIImage cut = UIImageMark::cutWithFrame(image, c.frame);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(cut.isNull());
        } else {
            ASSERT_FALSE(cut.isNull());
            EXPECT_EQ(cut.cgImage().size(), c.expected);
            EXPECT_EQ(cut.scale(), 2);
        }
    }
    // The 30 x 20 pt view is captured at the main screen's scale; the expected 60 x 40 pixels
    // means the reset screen's scale is 2.
    auto view = UIView::create(CGRect(0, 0, 30, 20));
    view->setBackgroundColor(UIColor::redColor());
    const UIImage shot = UIImageMark::cutFromView(*view);
    EXPECT_EQ(shot.cgImage().size(), QSize(60, 40));
    EXPECT_EQ(shot.scale(), UIScreen::mainScreen().scale());
}

namespace {
// Offers exactly two selector names, one with a trailing colon, so the lookup below can be checked
// for exact matches.
class SelectorTableStandIn : public SelectorTable {
public:
    QStringList selectorNames() const override { return {"reloadData", "setTitle:"}; }
};
}  // namespace

TEST(ShellObjectAndFontTest, NamedFontsAreNoneHereAndSelectorsAreOnlyLookedUp) {
    // Each named-font builder is expected to return no value here. The font listing still names
    // the system family and its fonts in the "Family: " and "\tFont: " layout.
    const std::vector<std::pair<const char*, std::optional<UIFont>>> fonts = {
        {"song", UIFontExtension::songTypefaceFontOfSize(14)},
        {"yahei", UIFontExtension::microsoftYaHeiFontOfSize(14)},
        {"yahei bold", UIFontExtension::boldMicrosoftYaHeiFontOfSize(14)},
        {"droid", UIFontExtension::customFontNamedDroidSansFallbackWithFontOfSize(14)}};
    for (const auto& [name, font] : fonts) EXPECT_FALSE(font.has_value()) << name;
    const QString all = UIFontExtension::allFontsText();
    EXPECT_TRUE(all.contains(QStringLiteral("Family: %1 \n").arg(UIFont::systemFontFamily())));
    EXPECT_TRUE(all.contains(QStringLiteral("\tFont: ")));

    SelectorTableStandIn object;
    // A name counts only when it equals one listed by selectorNames as a whole string. "setTitle"
    // without its colon, an empty name, an unlisted name and a listed name with extra text
    // appended all return false, as does a null object.
    const std::vector<std::pair<QString, bool>> selectors = {
        {"reloadData", true}, {"setTitle:", true}, {"setTitle", false},
        {"", false},          {"system", false},   {"reloadData; rm -rf /", false}};
    for (const auto& [name, offered] : selectors)
        EXPECT_EQ(NSObjectExtension::callSelectorWithSelString(&object, name), offered) << name.toStdString();
    EXPECT_FALSE(NSObjectExtension::callSelectorWithSelString(nullptr, QStringLiteral("reloadData")));
    // address() is expected to print the object's pointer exactly as the %p format does.
    EXPECT_EQ(NSObjectExtension::address(&object),
              QString::asprintf("%p", static_cast<const void*>(&object)));
}
