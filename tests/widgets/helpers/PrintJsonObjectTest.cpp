/*
 * Tests PrintJsonObject, which turns records into JSON. A record lists only its own properties by
 * calling a Visitor from forEachOwnProperty, and PrintJsonObject::object and objects wrap shared
 * pointers so the writer can descend into nested records. The test records mirror a nested
 * document of a question and answers that hold replies. The tests read the text back with
 * QJsonDocument and cover escapes, null for absent values, plain variant trees, lists of records,
 * compact output, cycles, and printing to the "zeph.ui" debug log.
 */
#include "widgets/helpers/PrintJsonObject.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QLoggingCategory>

#include <cmath>
#include <limits>

using PrintJsonObject::PropertySource;
using PrintJsonObject::Visitor;

namespace {

// Records shaped like the essence document's: a base class whose properties
// are not written, answers holding replies, a question, the document.
struct BaseRecord : PropertySource {
    // No forEachOwnProperty visits this base field, so it must never appear in the output.
    QString inheritedOnly = QStringLiteral("not written");
};

struct Reply : BaseRecord {
    QString secondaryId;
    QString secondaryAnswer;
    // Set to 2^53 + 1 in essence(), to show the value is kept as an integer and not rounded
    // through double.
    qint64 secondaryXiliNum = 0;
    // False here but true in Answer, so the read-back can tell a reply's flag from its answer's
    // flag.
    bool checked = false;
    void forEachOwnProperty(const Visitor& visit) const override {
        visit(QStringLiteral("secondaryId"), secondaryId);
        visit(QStringLiteral("secondaryAnswer"), secondaryAnswer);
        visit(QStringLiteral("secondaryXiliNum"), secondaryXiliNum);
        visit(QStringLiteral("checked"), checked);
    }
};

struct Answer : BaseRecord {
    QString mainId;
    QString mainAnswer;
    QString mainPhotoUrl;
    double viewHeight = -1;
    bool checked = true;
    QList<std::shared_ptr<Reply>> answerSecondaryVos;
    QVariantList options;
    void forEachOwnProperty(const Visitor& visit) const override {
        visit(QStringLiteral("mainId"), mainId);
        visit(QStringLiteral("mainAnswer"), mainAnswer);
        visit(QStringLiteral("mainPhotoUrl"), mainPhotoUrl);
        visit(QStringLiteral("viewHeight"), viewHeight);
        visit(QStringLiteral("checked"), checked);
        // An empty list still goes through objects and is read back as [] (see the second answer).
        visit(QStringLiteral("answerSecondaryVos"), PrintJsonObject::objects(answerSecondaryVos));
        // A list of QVariantMap becomes an array of JSON objects.
        visit(QStringLiteral("options"), options);
    }
};

struct Question : BaseRecord {
    QString id;
    QString title;
    qint64 number = 0;
    void forEachOwnProperty(const Visitor& visit) const override {
        visit(QStringLiteral("id"), id);
        visit(QStringLiteral("title"), title);
        visit(QStringLiteral("number"), number);
    }
};

struct Document : PropertySource {
    std::shared_ptr<Question> question;
    QList<std::shared_ptr<Answer>> data;
    void forEachOwnProperty(const Visitor& visit) const override {
        // An empty question pointer becomes JSON null; the empty Document test checks this.
        visit(QStringLiteral("question"), PrintJsonObject::object(question));
        visit(QStringLiteral("data"), PrintJsonObject::objects(data));
    }
};

// Texts that a stripping pass or a careless writer would break.
const QString kQuoted = QStringLiteral("He said \"hi\"\nand left");
// Holds a literal backslash followed by n, not a line break, so a writer that unescapes it would
// change the text.
const QString kBackslash = QStringLiteral("C:\\path\\to \\n not a break");
// Mixes a tab, a "</script>" slash, a character outside the BMP (a surrogate pair in UTF-16), CJK
// text and the control character U+0001.
const QString kMixed = QStringLiteral("tab\there / slash </script> 😀 中文 \u0001 end");

Document essence() {
    auto reply = std::make_shared<Reply>();
    reply->secondaryId = QStringLiteral("r1");
    reply->secondaryAnswer = kBackslash;
    reply->secondaryXiliNum = 9007199254740993LL;  // 2^53 + 1: exact as an integer
    auto answer = std::make_shared<Answer>();
    answer->mainId = QStringLiteral("a1");
    answer->mainAnswer = kQuoted;
    answer->mainPhotoUrl = QStringLiteral("http://img.example.com/a/b.jpg");
    answer->viewHeight = 120.5;
    answer->answerSecondaryVos = {reply};
    answer->options = {QVariantMap{{"optionType", 1}, {"disabled", false}, {"optioned", true}}};
    // The second answer leaves mainPhotoUrl null and has no replies.
    auto second = std::make_shared<Answer>();
    second->mainId = QStringLiteral("a2");
    second->mainAnswer = kMixed;
    Document doc;
    doc.question = std::make_shared<Question>();
    doc.question->id = QStringLiteral("q1");
    // The title combines quotes, a backslash, a plain slash and a CR LF ending.
    doc.question->title = QStringLiteral("\"Who\" \\ are / you?\r\n");
    doc.question->number = 3;
    doc.data = {answer, second};
    return doc;
}

// A parse error is recorded as a test failure, with the error text and the whole input. The
// function still returns doc.object(), which is then empty.
QJsonObject parse(const QString& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString()) << "\n"
                                                     << qPrintable(text);
    return doc.object();
}

}  // namespace

TEST(PrintJsonObject, NestedRecordsReadBackWithQuotesNewlinesAndBackslashes) {
    const QString text = PrintJsonObject::jsonWithObject(essence());
    const QJsonObject doc = parse(text);

    // QJsonObject keeps its keys sorted, so this also proves no other key was written.
    EXPECT_EQ(doc.keys(), (QStringList{"data", "question"}));
    const QJsonObject question = doc.value("question").toObject();
    EXPECT_EQ(question.value("title").toString(), "\"Who\" \\ are / you?\r\n");
    EXPECT_EQ(question.value("number").toInteger(), 3);

    const QJsonArray data = doc.value("data").toArray();
    ASSERT_EQ(data.size(), 2);
    const QJsonObject first = data.at(0).toObject();
    EXPECT_EQ(first.value("mainAnswer").toString(), kQuoted);
    EXPECT_EQ(first.value("mainPhotoUrl").toString(), "http://img.example.com/a/b.jpg");
    EXPECT_EQ(first.value("viewHeight").toDouble(), 120.5);
    EXPECT_EQ(first.value("checked"), QJsonValue(true));
    EXPECT_EQ(first.value("options").toArray().at(0).toObject(),
              (QJsonObject{{"optionType", 1}, {"disabled", false}, {"optioned", true}}));
    const QJsonObject reply = first.value("answerSecondaryVos").toArray().at(0).toObject();
    EXPECT_EQ(reply.value("secondaryAnswer").toString(), kBackslash);
    EXPECT_EQ(reply.value("checked"), QJsonValue(false));
    // As a double, 2^53 + 1 would round to 2^53, so an exact match means the digits went out as an
    // integer.
    EXPECT_EQ(reply.value("secondaryXiliNum").toInteger(), 9007199254740993LL);
    EXPECT_EQ(data.at(1).toObject().value("mainAnswer").toString(), kMixed);
    EXPECT_EQ(data.at(1).toObject().value("answerSecondaryVos").toArray(), QJsonArray());

    // Escapes stay in the text; slashes are written plain; pretty-printed.
    EXPECT_TRUE(text.contains(QStringLiteral("He said \\\"hi\\\"\\nand left")));
    // Each backslash of kBackslash is doubled in the text.
    EXPECT_TRUE(text.contains(QStringLiteral("C:\\\\path\\\\to \\\\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("9007199254740993")));
    // Slashes in the URL and in "</script>" are never written as "\/".
    EXPECT_FALSE(text.contains(QStringLiteral("\\/")));
    // String content has its line breaks escaped, so a raw newline can only come from
    // pretty-printing.
    EXPECT_TRUE(text.contains(QLatin1Char('\n')));
}

TEST(PrintJsonObject, OwnPropertiesOnlyWithNullForAbsentValues) {
    Answer answer;
    answer.mainId = QStringLiteral("");  // empty, not absent
    const QJsonObject object = PrintJsonObject::getObjectData(answer);
    // Only the seven visited names appear, in sorted order; inheritedOnly is left out.
    EXPECT_EQ(object.keys(), (QStringList{"answerSecondaryVos", "checked", "mainAnswer", "mainId",
                                          "mainPhotoUrl", "options", "viewHeight"}));
    // mainAnswer was never set: a null QString is written as JSON null, unlike the empty mainId.
    EXPECT_TRUE(object.value("mainAnswer").isNull());
    EXPECT_EQ(object.value("mainId"), QJsonValue(QStringLiteral("")));
    EXPECT_FALSE(object.contains("inheritedOnly"));

    Document empty;  // no question: null, no answers: []
    const QJsonObject doc = parse(PrintJsonObject::jsonWithObject(empty));
    EXPECT_TRUE(doc.value("question").isNull());
    EXPECT_EQ(doc.value("data"), QJsonValue(QJsonArray()));
}

TEST(PrintJsonObject, PlainValuesAndTrees) {
    using PrintJsonObject::getObjectInternal;
    // A null variant, a nullptr variant and a null QString all map to JSON null.
    EXPECT_TRUE(getObjectInternal(QVariant()).isNull());
    EXPECT_TRUE(getObjectInternal(QVariant::fromValue(nullptr)).isNull());
    EXPECT_TRUE(getObjectInternal(QString()).isNull());
    EXPECT_EQ(getObjectInternal(7), QJsonValue(7));
    // The largest quint64 does not fit a JSON integer and comes back as the nearest double, 2^64.
    EXPECT_EQ(getObjectInternal(quint64(std::numeric_limits<quint64>::max())).toDouble(),
              18446744073709551615.0);
    // NaN and infinity have no JSON form and become null.
    EXPECT_TRUE(getObjectInternal(std::nan("")).isNull());
    EXPECT_TRUE(getObjectInternal(std::numeric_limits<double>::infinity()).isNull());
    // A null string inside a list becomes a null element, not "".
    EXPECT_EQ(getObjectInternal(QStringList{"a", QString()}), (QJsonArray{"a", QJsonValue()}));
    EXPECT_EQ(getObjectInternal(QVariantHash{{"k", QVariantList{1, true, "x"}}}),
              (QJsonObject{{"k", QJsonArray{1, true, "x"}}}));
    // An empty SourceRef wrapped in a QVariant gives a null QJsonValue.
    EXPECT_EQ(getObjectInternal(QVariant::fromValue(PrintJsonObject::SourceRef())), QJsonValue());

    // One value is written as JSON text: the quote is escaped and the slash stays plain.
    EXPECT_EQ(PrintJsonObject::jsonWithKeyValue(QStringLiteral("a\"b/c")), "\"a\\\"b/c\"");
    EXPECT_EQ(PrintJsonObject::jsonWithKeyValue(12), "12");
    EXPECT_EQ(PrintJsonObject::jsonWithKeyValue(QVariant()), "null");
    const QJsonDocument tree = QJsonDocument::fromJson(
        PrintJsonObject::jsonWithKeyValue(QVariantMap{{"ids", QStringList{"1", "2"}}}).toUtf8());
    EXPECT_EQ(tree.object(), (QJsonObject{{"ids", QJsonArray{"1", "2"}}}));
}

TEST(PrintJsonObject, ListsOfRecordsAndCompactData) {
    auto q = std::make_shared<Question>();
    q->id = QStringLiteral("q/1");
    // The null pointer in the list is written as a null array element, keeping the positions of
    // the others.
    const QString list = PrintJsonObject::jsonWithOjects({q, nullptr});
    const QJsonArray array = QJsonDocument::fromJson(list.toUtf8()).array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array.at(0).toObject().value("id").toString(), "q/1");
    EXPECT_TRUE(array.at(1).isNull());
    // The compact format writes the same object with no line breaks.
    const QByteArray compact = PrintJsonObject::getJSON(*q, PrintJsonObject::Format::Compact);
    EXPECT_FALSE(compact.contains('\n'));
    EXPECT_EQ(QJsonDocument::fromJson(compact).object().value("id").toString(), "q/1");
}

namespace {

// A record that holds itself, directly or through a list.
struct Loop : PropertySource {
    std::shared_ptr<Loop> next;
    QString name;
    // next is visited twice, once directly and once inside a list, so the cycle check is exercised
    // on both paths.
    void forEachOwnProperty(const Visitor& visit) const override {
        visit(QStringLiteral("name"), name);
        visit(QStringLiteral("next"), PrintJsonObject::object(next));
        visit(QStringLiteral("all"), QVariantList{PrintJsonObject::object(next)});
    }
};

}  // namespace

// a holds b and b holds a. Inside b, both paths back to a, the direct field and the list entry,
// are already on the path being written, so both become null.
TEST(PrintJsonObject, ACycleEndsInNull) {
    auto a = std::make_shared<Loop>();
    auto b = std::make_shared<Loop>();
    a->name = QStringLiteral("a");
    b->name = QStringLiteral("b");
    a->next = b;
    b->next = a;
    const QJsonObject object = PrintJsonObject::getObjectData(*a);
    const QJsonObject inner = object.value("next").toObject();
    EXPECT_EQ(inner.value("name").toString(), "b");
    EXPECT_TRUE(inner.value("next").isNull());
    EXPECT_TRUE(inner.value("all").toArray().at(0).isNull());
    // The same record twice side by side is not a cycle.
    EXPECT_EQ(object.value("all").toArray().at(0).toObject().value("name").toString(), "b");
    a->next.reset();  // break the loop for the leak checker
}

namespace {

// A function-local static list that gathers the captured messages across calls to the handler.
QStringList& printed() {
    static QStringList lines;
    return lines;
}

// Keeps only messages from the "zeph.ui" category, whatever their level.
void capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QByteArray(context.category) == "zeph.ui") printed().append(message);
}

}  // namespace

TEST(PrintJsonObject, PrintWritesToTheDebugLogOnlyWhenItIsOn) {
    Question question;
    question.id = QStringLiteral("q1");
    question.number = 3;
    printed().clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    // With the default filter rules the debug message is not emitted, so nothing is captured.
    PrintJsonObject::print(question);
    EXPECT_TRUE(printed().isEmpty());
    QLoggingCategory::setFilterRules(QStringLiteral("zeph.ui.debug=true"));
    PrintJsonObject::print(question);
    // The filter rules and the previous handler are restored before the ASSERT below, which could
    // return early and leave capture installed.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    ASSERT_EQ(printed().size(), 1);
    // Printed compact, with keys in sorted order rather than visit order; the title was never set
    // and reads null.
    EXPECT_EQ(printed().front(), R"({"id":"q1","number":3,"title":null})");
}
