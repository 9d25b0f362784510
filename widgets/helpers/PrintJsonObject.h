#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class QJsonObject;
class QJsonValue;

// Any record, with its nested records and lists, as a JSON object of its
// properties and as JSON text (the essence picture's stored document).
//
// The text is valid JSON that reads back as the same values: quotes,
// backslashes, line breaks and control characters inside strings are escaped,
// "/" is not, and nothing may be stripped from it afterwards. Key order
// within an object is not defined (it is sorted).
namespace PrintJsonObject {

class PropertySource;
using Visitor = std::function<void(const QString& name, const QVariant& value)>;

// What a record shows of itself: the properties its own class declares (not
// inherited ones), each as a value. Records implement it, or an adapter over
// their field tables does (visiting the class's own fields and wrapping each
// nested record in another adapter whose identity() is that record). Values
// may be:
//   - invalid QVariant, null QString, empty source: JSON null;
//   - QString, bool, integers, double: as they are (non-finite doubles: null);
//   - QVariantList / QStringList: arrays; QVariantMap / QVariantHash: objects;
//   - QJsonValue / QJsonArray / QJsonObject: as they are;
//   - a nested record: object(source), by the same rule;
//   - anything else: its string form when it has one, else null.
class PropertySource {
public:
    virtual ~PropertySource();
    // Calls `visit` once per declared property, in declaration order.
    virtual void forEachOwnProperty(const Visitor& visit) const = 0;
    // What makes two sources the same object (for cycles): an adapter returns
    // the record it wraps.
    virtual const void* identity() const { return this; }
};

// A nested record as a property value.
using SourceRef = std::shared_ptr<const PropertySource>;
QVariant object(SourceRef source);
// A list of nested records as a property value.
template <class T>
QVariant objects(const QList<std::shared_ptr<T>>& list) {
    QVariantList out;
    out.reserve(list.size());
    for (const auto& item : list) out.append(object(item));
    return out;
}

// The record's properties as a JSON object. A record met again inside itself
// (a cycle) is written as null.
QJsonObject getObjectData(const PropertySource& source);
// A value made JSON-ready by the rules above.
QJsonValue getObjectInternal(const QVariant& value);

enum class Format { Compact, Indented };
// UTF-8 JSON of getObjectData().
QByteArray getJSON(const PropertySource& source, Format format = Format::Indented);
// Pretty-printed text of the record, of a list of records, of a plain value.
QString jsonWithObject(const PropertySource& source);
QString jsonWithOjects(const QList<SourceRef>& sources);
QString jsonWithKeyValue(const QVariant& value);

// getObjectData() as compact JSON to the debug log ("zeph.ui", off unless
// turned on). For looking at a record while developing; records that hold
// keys or tokens are not passed here.
void print(const PropertySource& source);

}  // namespace PrintJsonObject

Q_DECLARE_METATYPE(PrintJsonObject::SourceRef)
