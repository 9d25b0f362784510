#pragma once

// The field table of a record class. Include this header in a record's .cpp
// only; record headers include Record.h.
//
// Declaring a record's fields (in its .cpp, once per class):
//
//     #include "api/records/RecordSchema.h"
//     #include "api/records/AnswerModel.h"    // classes named by nested fields
//     #include "api/records/RoleModel.h"
//
//     ZEPH_RECORD_FIELDS(QuestionModel, Record,
//         ZF(id),
//         ZF(pass),
//         ZF(newsTitle).key("newTitle"),                  // JSON key differs
//         ZF(aList),                                      // elements: AnswerModel
//         ZF_AS("rolenames", rolenames_).set<&Self::setRolenames>(),
//     )
//
// - The second argument is the direct base whose table this one extends
//   (Record for a root). Fields of every base travel too, base fields first.
// - ZF(member) names the field after the member; ZF_AS("name", member) names it
//   explicitly (private members, names that are C++ keywords). The name is the
//   form key of a request record and the JSON key of a reply record.
// - The kind comes from the member's type: bool, qint64, quint64, double,
//   Number, QString, std::shared_ptr<R> (nested record), QList<std::shared_ptr<R>>
//   (array of records), QJsonValue / QJsonArray / QJsonObject (kept as decoded).
//   Anything else does not compile.
// - .key("a.b") reads the field from another key; dots descend into nested
//   objects ("baseObj.answerNew"). Keys must be string literals.
// - .elements<E>() decodes a nested record or array elements as class E (a
//   kind of the member's element class); by default the member's own class.
// - .set<&Self::setX>() decodes into a temporary of the member's type and hands
//   it to the setter (computed fields); .get<&Self::x>() reads the value to
//   send through a getter (defaults). Both must take/return the member's type.
// - .secret() marks a field (a password) that goes into the request body and
//   nowhere else: toJson and any dump leave it out.
// - To change the key, element class or hooks of an inherited field, list it
//   again with ZF_INHERITED("name") (no access to the member needed) followed
//   by .key(...) and/or .elements<E>(); the entry keeps its place and hooks.
//   ZF/ZF_AS on an inherited member also replace it in place, keeping the
//   inherited hooks unless new ones are named. A wrong inherited name or an
//   element class that does not fit the member stops the program at the
//   table's first use.
//
// The table is built on first use (thread-safe) and is constant afterwards.

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <initializer_list>
#include <type_traits>
#include <vector>

enum class FieldKind : quint8 {
    Bool,
    Int64,
    UInt64,
    Double,
    Number,
    String,
    Record,      // std::shared_ptr<R>
    RecordList,  // QList<std::shared_ptr<R>>
    JsonValue,
    JsonArray,
    JsonObject,
};

namespace record_schema {

// A pointer to a data member of a record, its type erased; cast back to
// `M Record::*` with the field's own member type before use.
using ErasedMember = char Record::*;

// Reads and writes nested-record members of one element class.
struct RecordOps {
    void (*assign)(Record& owner, ErasedMember member, std::shared_ptr<Record> value);
    std::shared_ptr<Record> (*read)(const Record& owner, ErasedMember member);
    void (*assignList)(Record& owner, ErasedMember member, QList<std::shared_ptr<Record>>&& value);
    QList<std::shared_ptr<Record>> (*readList)(const Record& owner, ErasedMember member);
};

template <class M>
struct KindOf {
    static constexpr bool supported = false;
};
#define ZEPH_RECORD_KIND(Type, Kind)                       \
    template <>                                            \
    struct KindOf<Type> {                                  \
        static constexpr bool supported = true;            \
        static constexpr FieldKind kind = FieldKind::Kind; \
        using Element = void;                              \
    };
ZEPH_RECORD_KIND(bool, Bool)
ZEPH_RECORD_KIND(qint64, Int64)
ZEPH_RECORD_KIND(quint64, UInt64)
ZEPH_RECORD_KIND(double, Double)
ZEPH_RECORD_KIND(::Number, Number)
ZEPH_RECORD_KIND(QString, String)
ZEPH_RECORD_KIND(QJsonValue, JsonValue)
ZEPH_RECORD_KIND(QJsonArray, JsonArray)
ZEPH_RECORD_KIND(QJsonObject, JsonObject)
#undef ZEPH_RECORD_KIND
template <class T>
struct KindOf<std::shared_ptr<T>> {
    static constexpr bool supported = std::is_base_of_v<::Record, T>;
    static constexpr FieldKind kind = FieldKind::Record;
    using Element = T;
};
template <class T>
struct KindOf<QList<std::shared_ptr<T>>> {
    static constexpr bool supported = std::is_base_of_v<::Record, T>;
    static constexpr FieldKind kind = FieldKind::RecordList;
    using Element = T;
};

template <class T>
struct Ops {
    using Ptr = std::shared_ptr<T>;
    using List = QList<Ptr>;
    static void assign(Record& owner, ErasedMember m, std::shared_ptr<Record> value) {
        owner.*reinterpret_cast<Ptr Record::*>(m) = std::static_pointer_cast<T>(std::move(value));
    }
    static std::shared_ptr<Record> read(const Record& owner, ErasedMember m) {
        return owner.*reinterpret_cast<Ptr Record::*>(m);
    }
    static void assignList(Record& owner, ErasedMember m, QList<std::shared_ptr<Record>>&& value) {
        List& list = owner.*reinterpret_cast<List Record::*>(m);
        list.clear();
        list.reserve(value.size());
        for (auto& r : value) list.append(std::static_pointer_cast<T>(std::move(r)));
    }
    static QList<std::shared_ptr<Record>> readList(const Record& owner, ErasedMember m) {
        const List& list = owner.*reinterpret_cast<const List Record::*>(m);
        return QList<std::shared_ptr<Record>>(list.begin(), list.end());
    }
    static constexpr RecordOps table{&assign, &read, &assignList, &readList};
};

template <class F>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) const> {
    using Class = C;
};

}  // namespace record_schema

class RecordSchema;

// One entry of a field table.
struct FieldDef {
    const char* name = nullptr;  // property name: form key, and JSON key unless renamed
    const char* key = nullptr;   // JSON key or dotted key path
    FieldKind kind = FieldKind::Bool;
    record_schema::ErasedMember member = nullptr;
    const RecordSchema& (*elementSchema)() = nullptr;        // Record and RecordList kinds
    const RecordSchema& (*memberElementSchema)() = nullptr;  // the member's own element class
    const record_schema::RecordOps* ops = nullptr;           // Record and RecordList kinds
    // Hooks: the value is of the member's type, except that nested records
    // travel as std::shared_ptr<Record> and record arrays as
    // QList<std::shared_ptr<Record>>.
    void (*setter)(Record& owner, void* value) = nullptr;
    void (*getter)(const Record& owner, void* out) = nullptr;
    // Travels in the request body only: never written to JSON, archives or logs.
    bool secret = false;
};

namespace record_schema {

template <class C, class M>
class FieldBuilder {
public:
    using K = KindOf<M>;

    FieldBuilder(const char* name, M C::*member) {
        static_assert(K::supported,
                      "record field type must be bool, qint64, quint64, double, Number, QString, "
                      "QJsonValue, QJsonArray, QJsonObject, std::shared_ptr<R> or "
                      "QList<std::shared_ptr<R>> with R a Record");
        static_assert(std::is_base_of_v<::Record, C>, "fields belong to a Record class");
        def_.name = name;
        def_.key = name;
        def_.kind = K::kind;
        def_.member = reinterpret_cast<ErasedMember>(static_cast<M Record::*>(member));
        if constexpr (K::kind == FieldKind::Record || K::kind == FieldKind::RecordList) {
            def_.elementSchema = &K::Element::staticSchema;
            def_.memberElementSchema = &K::Element::staticSchema;
            def_.ops = &Ops<typename K::Element>::table;
        }
    }

    FieldBuilder key(const char* keyOrPath) const {
        FieldBuilder b = *this;
        b.def_.key = keyOrPath;
        return b;
    }

    FieldBuilder secret() const {
        FieldBuilder b = *this;
        b.def_.secret = true;
        return b;
    }

    template <class E>
    FieldBuilder elements() const {
        static_assert(K::kind == FieldKind::Record || K::kind == FieldKind::RecordList,
                      "elements<>() applies to nested records and record arrays");
        static_assert(std::is_base_of_v<typename K::Element, E>,
                      "the element class must be a kind of the member's element class");
        FieldBuilder b = *this;
        b.def_.elementSchema = &E::staticSchema;
        return b;
    }

    template <auto Setter>
    FieldBuilder set() const {
        using Owner = typename MemberFunction<decltype(Setter)>::Class;
        static_assert(std::is_invocable_v<decltype(Setter), Owner&, M&&>,
                      "the setter must take the member's type");
        FieldBuilder b = *this;
        b.def_.setter = [](::Record& r, void* v) { (static_cast<Owner&>(r).*Setter)(fromErased(v)); };
        return b;
    }

    template <auto Getter>
    FieldBuilder get() const {
        using Owner = typename MemberFunction<decltype(Getter)>::Class;
        static_assert(std::is_convertible_v<std::invoke_result_t<decltype(Getter), const Owner&>, M>,
                      "the getter must return the member's type");
        FieldBuilder b = *this;
        b.def_.getter = [](const ::Record& r, void* out) {
            toErased((static_cast<const Owner&>(r).*Getter)(), out);
        };
        return b;
    }

private:
    // Hooks pass nested records as std::shared_ptr<Record> and record arrays as
    // QList<std::shared_ptr<Record>>, other values as the member's own type.
    static M fromErased(void* v) {
        if constexpr (K::kind == FieldKind::Record) {
            return std::static_pointer_cast<typename K::Element>(
                std::move(*static_cast<std::shared_ptr<::Record>*>(v)));
        } else if constexpr (K::kind == FieldKind::RecordList) {
            M list;
            for (auto& r : *static_cast<QList<std::shared_ptr<::Record>>*>(v))
                list.append(std::static_pointer_cast<typename K::Element>(std::move(r)));
            return list;
        } else {
            return std::move(*static_cast<M*>(v));
        }
    }
    static void toErased(const M& value, void* out) {
        if constexpr (K::kind == FieldKind::Record) {
            *static_cast<std::shared_ptr<::Record>*>(out) = value;
        } else if constexpr (K::kind == FieldKind::RecordList) {
            *static_cast<QList<std::shared_ptr<::Record>>*>(out) =
                QList<std::shared_ptr<::Record>>(value.begin(), value.end());
        } else {
            *static_cast<M*>(out) = value;
        }
    }

public:
    operator FieldDef() const { return def_; }

private:
    FieldDef def_;
};

template <class C, class M>
FieldBuilder<C, M> field(const char* name, M C::*member) {
    return FieldBuilder<C, M>(name, member);
}

// Changes an inherited field's key or element class; the member is null
// until the table resolves the name against its base.
class InheritedField {
public:
    explicit InheritedField(const char* name) {
        def_.name = name;
        def_.key = nullptr;
    }
    InheritedField key(const char* keyOrPath) const {
        InheritedField b = *this;
        b.def_.key = keyOrPath;
        return b;
    }
    template <class E>
    InheritedField elements() const {
        static_assert(std::is_base_of_v<::Record, E>, "elements are records");
        InheritedField b = *this;
        b.def_.elementSchema = &E::staticSchema;
        return b;
    }
    operator FieldDef() const { return def_; }

private:
    FieldDef def_;
};

inline InheritedField inherited(const char* name) {
    return InheritedField(name);
}

}  // namespace record_schema

// The fields of one record class, its base's first.
class RecordSchema {
public:
    using Factory = std::shared_ptr<Record> (*)();

    // A table entry with its JSON key split into path steps.
    struct Field {
        FieldDef def;
        std::vector<QLatin1StringView> path;  // the key split at '.'
    };

    RecordSchema(const char* className, const RecordSchema* base, Factory factory,
                 std::initializer_list<FieldDef> ownFields);
    RecordSchema(const RecordSchema&) = delete;
    RecordSchema& operator=(const RecordSchema&) = delete;

    const char* className() const { return className_; }
    const RecordSchema* base() const { return base_; }
    // A new record of this class, every field at its default.
    std::shared_ptr<Record> create() const { return factory_(); }
    const std::vector<Field>& fields() const { return fields_; }
    const Field* field(QLatin1StringView name) const;
    // True when this class is `other` or derives from it.
    bool isKindOf(const RecordSchema& other) const;

private:
    const char* className_;
    const RecordSchema* base_;
    Factory factory_;
    std::vector<Field> fields_;
};

#define ZF(member) ::record_schema::field(#member, &Self::member)
#define ZF_AS(name, member) ::record_schema::field(name, &Self::member)
#define ZF_INHERITED(name) ::record_schema::inherited(name)

// Defines Class::staticSchema() and Class::schema() with the given fields.
#define ZEPH_RECORD_FIELDS(Class, Base, ...)                                                      \
    const RecordSchema& Class::schema() const {                                                   \
        return Class::staticSchema();                                                             \
    }                                                                                             \
    const RecordSchema& Class::staticSchema() {                                                   \
        static_assert(std::is_base_of_v<Base, Class> && !std::is_same_v<Base, Class>,             \
                      #Class " must derive from " #Base);                                         \
        using Self = Class;                                                                       \
        static const RecordSchema schema(                                                         \
            #Class, &Base::staticSchema(),                                                        \
            []() -> std::shared_ptr<Record> { return std::make_shared<Self>(); }, {__VA_ARGS__}); \
        return schema;                                                                            \
    }
