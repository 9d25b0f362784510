/*
 * Builds a record class's field table once: it copies the base class's table, then applies the
 * class's own declarations by name, adding new fields, replacing redeclared ones, or adjusting an
 * inherited entry's key or element class. Key strings are split at dots into key paths, and
 * lookups walk the table linearly.
 */
#include "api/records/RecordSchema.h"

#include <algorithm>
#include <cstring>

namespace {

// Example: "a.b" gives {"a","b"}, "a" gives {"a"}, and "a..b" keeps an empty middle step. The
// views point into key, which has to outlive the table.
std::vector<QLatin1StringView> splitPath(const char* key) {
    std::vector<QLatin1StringView> path;
    const char* start = key;
    for (const char* p = key;; ++p) {
        if (*p == '.' || *p == '\0') {
            path.emplace_back(start, p - start);
            if (*p == '\0') break;
            start = p + 1;
        }
    }
    return path;
}

}  // namespace

RecordSchema::RecordSchema(const char* className, const RecordSchema* base, Factory factory,
                           std::initializer_list<FieldDef> ownFields)
    : className_(className), base_(base), factory_(factory) {
    // Copying the base first keeps base fields ahead of own fields, and a replaced entry keeps its
    // base position.
    if (base) fields_ = base->fields_;
    for (const FieldDef& def : ownFields) {
        auto same = std::find_if(fields_.begin(), fields_.end(),
                                 [&](const Field& g) { return std::strcmp(g.def.name, def.name) == 0; });
        // A declaration with no member only changes the key or element class of the inherited
        // entry with that name; a name the base lacks stops the program.
        if (!def.member) {
            // ZF_INHERITED: adjust the base's entry.
            if (same == fields_.end()) qFatal("record %s: no inherited field \"%s\"", className, def.name);
            // Without a new key, the inherited key and path stay.
            if (def.key) {
                same->def.key = def.key;
                same->path = splitPath(def.key);
            }
            if (def.elementSchema) {
                // The new element class must be the member's own element class or derive from it.
                if (!same->def.memberElementSchema ||
                    !def.elementSchema().isKindOf(same->def.memberElementSchema()))
                    qFatal("record %s: element class of \"%s\" does not fit its member", className, def.name);
                same->def.elementSchema = def.elementSchema;
            }
            continue;
        }
        // Each declaration with a member gets its own path, split from its key.
        Field f{def, splitPath(def.key)};
        if (same == fields_.end()) {
            fields_.push_back(std::move(f));
            continue;
        }
        // A redeclared inherited field: new key or element class, same member.
        if (same->def.kind == def.kind && same->def.member == def.member) {
            // Accessors the new declaration leaves out are carried over only when kind and member
            // both match; otherwise the new entry replaces the old one as declared.
            if (!f.def.setter) f.def.setter = same->def.setter;
            if (!f.def.getter) f.def.getter = same->def.getter;
        }
        *same = std::move(f);
    }
}

// Returns the first match; names are unique because a redeclared name replaces its entry.
const RecordSchema::Field* RecordSchema::field(QLatin1StringView name) const {
    for (const Field& f : fields_)
        if (name == QLatin1StringView(f.def.name)) return &f;
    return nullptr;
}

// Walks the base chain starting from this schema, comparing schema addresses.
bool RecordSchema::isKindOf(const RecordSchema& other) const {
    for (const RecordSchema* s = this; s; s = s->base_)
        if (s == &other) return true;
    return false;
}
