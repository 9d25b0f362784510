#pragma once

#include "platform/persistence/Archivable.h"

#include <QtCore/QList>
#include <memory>

class RecordSchema;

// Root of every request, reply and server-data record. A record is a plain
// class whose fields are the wire keys; it declares them once in a field table
// (see RecordSchema.h) and RecordMapper turns it into form fields or fills it
// from a JSON object. Records are shared objects: nested records and array
// elements are held as std::shared_ptr.
//
// Header of a record (keep it light: forward-declare nested record classes):
//
//     class QuestionModel : public Record {
//         ZEPH_RECORD(QuestionModel)
//     public:
//         QString id;
//         qint64 pass = 0;
//         QString newsTitle;                               // read from "newTitle"
//         QList<std::shared_ptr<AnswerModel>> aList;
//         const QString& rolenames() const { return rolenames_; }
//         void setRolenames(const QString& text);          // also rebuilds roles
//         QList<std::shared_ptr<RoleModel>> roles;
//     private:
//         QString rolenames_;
//     };
//
// and its table in the .cpp, see ZEPH_RECORD_FIELDS in RecordSchema.h.
class Record : public Archivable {
public:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
    virtual ~Record();

    // The field table of the object's own class.
    virtual const RecordSchema& schema() const;
    // The root table: no fields.
    static const RecordSchema& staticSchema();

    // Keyed archiving; records that are never archived write and read nothing.
    void encode(ArchiveWriter&) const override {}
    void decode(const ArchiveReader&) override {}
};

// Elements of a record array that are of class T (others are left out); for
// arrays declared with a base element class whose actual class varies.
template <class T>
QList<std::shared_ptr<T>> recordsOfClass(const QList<std::shared_ptr<Record>>& list) {
    QList<std::shared_ptr<T>> out;
    out.reserve(list.size());
    for (const auto& r : list)
        if (auto t = std::dynamic_pointer_cast<T>(r)) out.append(std::move(t));
    return out;
}

// Put first in a record's class body. Declares the field table's accessors;
// leaves the access at private, like any class body's start.
#define ZEPH_RECORD(Class)                       \
public:                                          \
    static const RecordSchema& staticSchema();   \
    const RecordSchema& schema() const override; \
                                                 \
private:
