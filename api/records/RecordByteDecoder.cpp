#include "api/records/RecordByteDecoder.h"

#include "api/records/RecordDecoding.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QVarLengthArray>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <variant>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The grammar accepted is QJsonDocument::fromJson's, quirks included, so that
// a body is a record here exactly when it is an object there: a UTF-8 byte
// order mark may open the document; numbers are scanned as
// -?(0|[0-9]*)(.[0-9]*)?([eE][+-]?[0-9]*)? and must then read as a finite
// double; an unknown escape stands for the escaped byte itself; raw control
// characters may appear in strings; strings must be well-formed UTF-8; objects
// and arrays nest at most 1024 deep.

namespace {

using record_decoding::JsonScalar;
using RecordList = QList<std::shared_ptr<Record>>;

constexpr int kMaxDepth = 1024;

// ---- Per-class key tables --------------------------------------------------

// A key's first and last eight bytes (zero-filled when shorter): for a key
// of up to 16 bytes they and the length are the whole key. `end` is where
// the readable bytes stop; a short key near it is copied byte by byte.
struct KeyWords {
    quint64 first = 0;
    quint64 last = 0;
};

Q_ALWAYS_INLINE KeyWords keyWords(const char* key, qsizetype n, const char* end) {
    KeyWords w;
    if (n >= 8) {
        std::memcpy(&w.first, key, 8);
        std::memcpy(&w.last, key + n - 8, 8);
    } else if (end - key >= 8) {
        // One load, the bytes past the key masked off (little-endian).
        std::memcpy(&w.first, key, 8);
        w.first &= n ? ~quint64(0) >> (64 - 8 * n) : 0;
    } else {
        std::memcpy(&w.first, key, size_t(n));
    }
    return w;
}

Q_ALWAYS_INLINE quint32 hashKey(const KeyWords& w, qsizetype n) {
    const quint64 h = w.first * 0x9E3779B97F4A7C15ull + w.last * 0xC2B2AE3D27D4EB4Full + quint64(n);
    return quint32(h >> 32);
}

struct KeyEntry;

// Where the next key of an object was found last time; copyable so that
// entries can sit in a vector while the plan is built.
struct NextHint {
    std::atomic<const KeyEntry*> entry{nullptr};
    NextHint() = default;
    NextHint(const NextHint& other) : entry(other.entry.load(std::memory_order_relaxed)) {}
    NextHint& operator=(const NextHint& other) {
        entry.store(other.entry.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }
};

struct KeyEntry {
    // What every key read touches comes first, in one cache line.
    KeyWords words;  // of utf8
    qsizetype size = 0;
    record_schema::ErasedMember member = nullptr;
    int field = 0;  // fields.front(), kept here to spare a look into the table
    int index = 0;  // in the plan's entries
    FieldKind kind = FieldKind::Bool;
    // One field read from the whole key as a scalar, a record or records:
    // decoded straight from the bytes. Others go through a QJsonValue of the
    // key's value (key paths, JSON-valued fields, keys shared by fields).
    bool simple = false;
    // A simple field without a setter that is stored as it comes (see
    // Plan::firstDeferred): common values go straight into its member.
    bool direct = false;
    // Holds no quote or backslash: the key's bytes in a reply are the key itself.
    bool quotable = false;
    // The entry whose key came next after this one last time: a server writes
    // an object's keys in the same order every time, so one comparison
    // usually finds the key. Only a hint, so relaxed atomics are enough when
    // threads share a plan.
    mutable NextHint next;

    QByteArray utf8;          // the key, or a key path's first step, in UTF-8
    QString text;             // the same as text, for keys that arrive escaped
    std::vector<int> fields;  // the fields read from under this key, in table order
};

struct Plan {
    const RecordSchema* schema = nullptr;
    std::vector<KeyEntry> entries;
    std::vector<quint16> buckets;  // entry index + 1; 0 is free
    quint32 mask = 0;
    // Fields from here on are stored after the object's last member, in table
    // order, as decodeInto stores them: a setter may touch other members and
    // two fields may share one, so their order matters. Fields before it are
    // independent and stored as they come.
    int firstDeferred = 0;
    // The plans of nested record classes, per field; looked up on first use.
    std::unique_ptr<std::atomic<const Plan*>[]> children;
    // The entry of an object's first key last time.
    mutable NextHint first;

    NextHint& hintAfter(const KeyEntry* after) const { return after ? after->next : first; }

    // The entry for a key (null for none); `after` is the entry of the key
    // before it in the object (null at the object's start).
    const KeyEntry* findAfter(const KeyEntry* after, const char* key, qsizetype n, const char* end) const {
        const KeyWords w = keyWords(key, n, end);
        NextHint& hint = hintAfter(after);
        const KeyEntry* guess = hint.entry.load(std::memory_order_relaxed);
        if (guess && matches(*guess, w, key, n)) return guess;
        const KeyEntry* found = find(w, key, n);
        if (found) hint.entry.store(found, std::memory_order_relaxed);
        return found;
    }
    static bool matches(const KeyEntry& e, const KeyWords& w, const char* key, qsizetype n) {
        return e.size == n && e.words.first == w.first && e.words.last == w.last &&
               (n <= 16 || std::memcmp(e.utf8.constData(), key, size_t(n)) == 0);
    }

    const KeyEntry* find(const KeyWords& w, const char* key, qsizetype n) const {
        for (quint32 i = hashKey(w, n) & mask;; i = (i + 1) & mask) {
            const quint16 b = buckets[i];
            if (!b) return nullptr;
            const KeyEntry& e = entries[b - 1];
            if (matches(e, w, key, n)) return &e;
        }
    }
    const KeyEntry* findText(const QString& key) const {
        for (const KeyEntry& e : entries)
            if (e.text == key) return &e;
        return nullptr;
    }
};

const Plan* buildPlan(const RecordSchema& schema) {
    auto plan = new Plan;
    plan->schema = &schema;
    const auto& fields = schema.fields();
    const int n = int(fields.size());
    for (int i = 0; i < n; ++i) {
        const QString text(fields[i].path.front());
        const QByteArray utf8 = text.toUtf8();
        auto same = std::find_if(plan->entries.begin(), plan->entries.end(),
                                 [&](const KeyEntry& e) { return e.utf8 == utf8; });
        if (same != plan->entries.end()) {
            same->fields.push_back(i);
            continue;
        }
        KeyEntry e;
        e.words = keyWords(utf8.constData(), utf8.size(), utf8.constData());
        e.size = utf8.size();
        e.utf8 = utf8;
        e.text = text;
        e.fields = {i};
        plan->entries.push_back(std::move(e));
    }
    plan->firstDeferred = n;
    for (int i = 0; i < n && i < plan->firstDeferred; ++i) {
        if (fields[i].def.setter) plan->firstDeferred = i;
        for (int j = 0; j < i; ++j)
            if (fields[j].def.member == fields[i].def.member)
                plan->firstDeferred = std::min(plan->firstDeferred, i);
    }
    for (KeyEntry& e : plan->entries) {
        e.index = int(&e - plan->entries.data());
        const RecordSchema::Field& f = fields[e.fields.front()];
        const FieldKind k = f.def.kind;
        e.simple = e.fields.size() == 1 && f.path.size() == 1 &&
                   (record_decoding::isScalarKind(k) || k == FieldKind::Record || k == FieldKind::RecordList);
        e.field = e.fields.front();
        e.kind = k;
        e.direct = e.simple && e.field < plan->firstDeferred && !f.def.setter;
        e.quotable = !e.utf8.contains('"') && !e.utf8.contains('\\');
        e.member = f.def.member;
    }
    quint32 size = 8;
    while (size < plan->entries.size() * 2) size *= 2;
    if (plan->entries.size() >= 0xFFFF) qFatal("record %s: too many keys", schema.className());
    plan->buckets.assign(size, 0);
    plan->mask = size - 1;
    for (size_t e = 0; e < plan->entries.size(); ++e) {
        const KeyEntry& entry = plan->entries[e];
        quint32 i = hashKey(entry.words, entry.size) & plan->mask;
        while (plan->buckets[i]) i = (i + 1) & plan->mask;
        plan->buckets[i] = quint16(e + 1);
    }
    plan->children.reset(new std::atomic<const Plan*>[size_t(n)]);
    for (int i = 0; i < n; ++i) plan->children[size_t(i)].store(nullptr, std::memory_order_relaxed);
    return plan;
}

// Plans live as long as the program, like the tables they are built from.
const Plan& planFor(const RecordSchema& schema) {
    static std::mutex mutex;
    // Never destroyed, so the plans stay reachable to the end.
    static auto& plans = *new std::unordered_map<const RecordSchema*, const Plan*>;
    std::lock_guard lock(mutex);
    const Plan*& plan = plans[&schema];
    if (!plan) plan = buildPlan(schema);
    return *plan;
}

const Plan& childPlan(const Plan& plan, int field) {
    std::atomic<const Plan*>& slot = plan.children[size_t(field)];
    const Plan* child = slot.load(std::memory_order_acquire);
    if (!child) {
        child = &planFor(plan.schema->fields()[size_t(field)].def.elementSchema());
        slot.store(child, std::memory_order_release);
    }
    return *child;
}

// ---- Bytes -----------------------------------------------------------------

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at p (a byte of 0x80 or more)
// and its code point; 0 for an ill-formed one (overlong forms, surrogates,
// beyond U+10FFFF, cut short).
int utf8Sequence(const uchar* p, const uchar* end, char32_t* cp) {
    const uchar b0 = p[0];
    auto cont = [&](int i) { return end - p > i && (p[i] & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!cont(1)) return 0;
        *cp = char32_t(b0 & 0x1F) << 6 | (p[1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if ((b0 == 0xE0 && p[1] < 0xA0) || (b0 == 0xED && p[1] > 0x9F)) return 0;
        *cp = char32_t(b0 & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if ((b0 == 0xF0 && p[1] < 0x90) || (b0 == 0xF4 && p[1] > 0x8F)) return 0;
        *cp = char32_t(b0 & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 |
              (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

bool validUtf8(const char* from, const char* to) {
    auto p = reinterpret_cast<const uchar*>(from);
    const auto end = reinterpret_cast<const uchar*>(to);
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        char32_t cp;
        const int n = utf8Sequence(p, end, &cp);
        if (!n) return false;
        p += n;
    }
    return true;
}

// A string's body without escapes as text, checked as it is converted (one
// pass instead of a check and then QString::fromUtf8). Like fromUtf8 it
// drops a leading byte order mark, and sizes the text by the byte count.
bool decodeUtf8(const char* from, const char* to, QString* out) {
    auto p = reinterpret_cast<const uchar*>(from);
    const auto end = reinterpret_cast<const uchar*>(to);
    if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3;
    QString text(qsizetype(end - p), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* d = begin;
    while (p < end) {
        if (*p < 0x80) {
            *d++ = *p++;
            continue;
        }
        // Three bytes (most CJK text) inline: the same checks as utf8Sequence.
        if ((p[0] & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            const char32_t u = char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
                *d++ = char16_t(u);
                p += 3;
                continue;
            }
            return false;
        }
        char32_t cp;
        const int n = utf8Sequence(p, end, &cp);
        if (!n) return false;
        if (cp > 0xFFFF) {
            *d++ = QChar::highSurrogate(cp);
            *d++ = QChar::lowSurrogate(cp);
        } else {
            *d++ = char16_t(cp);
        }
        p += n;
    }
    text.truncate(d - begin);
    *out = std::move(text);
    return true;
}

// From a string's body up to its closing quote or first backslash; null when
// the bytes end first. `high` tells whether a byte of 0x80 or more came before.
const char* scanPlain(const char* p, const char* end, bool* high) {
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 tops = 0x8080808080808080ull;
    quint64 seen = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step; the top bits of bytes before the stop say `high`.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned hit =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash))));
        const unsigned top = unsigned(_mm_movemask_epi8(v));
        if (hit) {
            const int at = __builtin_ctz(hit);
            seen |= top & ((1u << at) - 1);
            *high = seen != 0;
            return p + at;
        }
        seen |= top;
        p += 16;
    }
#endif
    while (end - p >= 8) {
        quint64 v;
        std::memcpy(&v, p, 8);
        const quint64 q = v ^ (ones * '"');
        const quint64 s = v ^ (ones * '\\');
        // The lowest flagged byte is the first quote or backslash (bytes are
        // little-endian in v).
        const quint64 hit = (((q - ones) & ~q) | ((s - ones) & ~s)) & tops;
        if (hit) {
            const int bits = __builtin_ctzll(hit) & ~7;
            seen |= v & tops & ((quint64(1) << bits) - 1);
            *high = seen != 0;
            return p + bits / 8;
        }
        seen |= v & tops;
        p += 8;
    }
    for (; p < end; ++p) {
        if (*p == '"' || *p == '\\') {
            *high = seen != 0;
            return p;
        }
        seen |= uchar(*p) & 0x80;
    }
    return nullptr;
}

// ---- The decoder -----------------------------------------------------------

// A value of a field stored after its object's end.
using Pending = std::variant<std::monostate, JsonScalar, std::shared_ptr<Record>, RecordList, QJsonValue>;
// On the stack for the usual few: one heap block per object cost a tenth of
// the decoding.
using PendingValues = QVarLengthArray<Pending, 8>;

// A JSON number as scanned: an integer when it is one that fits, else a real.
struct NumberToken {
    bool whole = false;
    qint64 integer = 0;
    double real = 0;
};

template <class M>
M& memberOf(Record& record, record_schema::ErasedMember member) {
    return record.*reinterpret_cast<M Record::*>(member);
}

class Decoder {
public:
    Decoder(const char* begin, const char* end) : p_(begin), end_(end) {}

    Q_ALWAYS_INLINE void space() {
        // Compact replies have none: one comparison says so.
        while (p_ < end_ && uchar(*p_) <= ' ' && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r'))
            ++p_;
    }
    Q_ALWAYS_INLINE bool at(char c) const { return p_ < end_ && *p_ == c; }
    bool atEnd() const { return p_ == end_; }

    // An object at p_ as a record of the plan's class; null for malformed JSON.
    std::shared_ptr<Record> readObject(const Plan& plan) {
        const char* start = p_;
        const bool misfitBefore = misfit_;
        if (++depth_ > kMaxDepth) return nullptr;
        ++p_;
        auto record = plan.schema->create();
        const auto& fields = plan.schema->fields();
        const size_t deferred = fields.size() - size_t(plan.firstDeferred);
        PendingValues pending(static_cast<qsizetype>(deferred));
        QVarLengthArray<quint64, 4> seen((qsizetype(plan.entries.size()) + 63) / 64);
        std::fill(seen.begin(), seen.end(), 0);
        bool repeated = false;
        const KeyEntry* previous = nullptr;
        space();
        if (at('}')) {
            ++p_;
        } else {
            for (;;) {
                const KeyEntry* entry = nullptr;
                if (!at('"') || !readKey(plan, previous, &entry)) return nullptr;
                if (entry) previous = entry;
                space();
                if (!at(':')) return nullptr;
                ++p_;
                space();
                if (p_ == end_) return nullptr;
                bool ok;
                if (!entry || repeated) {
                    ok = skipValue();
                } else {
                    const size_t e = size_t(entry->index);
                    const quint64 bit = quint64(1) << (e & 63);
                    if (seen[qsizetype(e >> 6)] & bit) {
                        // The last occurrence counts: read the whole object
                        // again the QJsonObject way, once it is known to be
                        // well-formed.
                        repeated = true;
                        ok = skipValue();
                    } else {
                        seen[qsizetype(e >> 6)] |= bit;
                        if (entry->direct)
                            ok = readDirect(*record, plan, *entry, pending);
                        else if (entry->simple)
                            ok = readField(*record, plan, entry->field, pending);
                        else
                            ok = readShared(*record, plan, *entry, pending);
                    }
                }
                if (!ok) return nullptr;
                space();
                if (at(',')) {
                    ++p_;
                    space();
                    continue;
                }
                if (!at('}')) return nullptr;
                ++p_;
                break;
            }
        }
        --depth_;
        if (repeated) {
            // What the first pass found of misfits may have been overwritten
            // by a later occurrence: the second pass tells.
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(start, p_ - start));
            bool fits = true;
            auto again = RecordMapper::decode(*plan.schema, doc.object(), &fits);
            misfit_ = misfitBefore || !fits;
            return again;
        }
        for (size_t k = 0; k < deferred; ++k) {
            const RecordSchema::Field& f = fields[size_t(plan.firstDeferred) + k];
            Pending& value = pending[qsizetype(k)];
            if (auto* s = std::get_if<JsonScalar>(&value))
                record_decoding::storeScalar(*record, f.def, *s);
            else if (auto* r = std::get_if<std::shared_ptr<Record>>(&value))
                record_decoding::storeRecord(*record, f.def, std::move(*r));
            else if (auto* l = std::get_if<RecordList>(&value))
                record_decoding::storeList(*record, f.def, std::move(*l));
            else if (auto* j = std::get_if<QJsonValue>(&value))
                record_decoding::decodeFieldAt(*record, f, *j, &misfit_);
        }
        return record;
    }

    // An object (members are "key": value) or an array at p_, up to `close`.
    bool skipContainer(char close, bool keyed) {
        if (++depth_ > kMaxDepth) return false;
        ++p_;
        space();
        // Empty, or members separated by single commas: no trailing comma.
        for (bool more = !at(close); more;) {
            if (keyed) {
                if (!at('"') || !readString(nullptr)) return false;
                space();
                if (!at(':')) return false;
                ++p_;
                space();
            }
            if (!skipValue()) return false;
            space();
            more = at(',');
            if (more) {
                ++p_;
                space();
            } else if (!at(close)) {
                return false;
            }
        }
        ++p_;  // the closing bracket
        --depth_;
        return true;
    }

    // A value at p_ that its field does not read, passed over: anything but
    // null there is a misfit.
    bool skipMisfit() {
        if (!at('n')) misfit_ = true;
        return skipValue();
    }

    // Values met whose shape their fields cannot take (see
    // RecordMapper::decodeBytes).
    bool misfit() const { return misfit_; }

    // Any value at p_, checked and passed over.
    bool skipValue() {
        if (p_ >= end_) return false;
        switch (*p_) {
            case '"':
                return readString(nullptr);
            case '{':
                return skipContainer('}', true);
            case '[':
                return skipContainer(']', false);
            case 't':
                return literal("true", 4);
            case 'f':
                return literal("false", 5);
            case 'n':
                return literal("null", 4);
            default: {
                NumberToken unused;
                return scanNumber(&unused);
            }
        }
    }

private:
    bool literal(const char* word, qsizetype n) {
        if (end_ - p_ < n || std::memcmp(p_, word, size_t(n)) != 0) return false;
        p_ += n;
        return true;
    }

    // A number at p_, scanned as QJsonDocument scans one.
    bool scanNumber(NumberToken* out) {
        const char* start = p_;
        const char* p = p_;
        if (p < end_ && *p == '-') ++p;
        const char* digits = p;
        if (p < end_ && *p == '0') {
            ++p;
        } else {
            while (p < end_ && isDigit(*p)) ++p;
        }
        const char* intEnd = p;
        const char* fraction = p;
        bool whole = true;
        if (p < end_ && *p == '.') {
            whole = false;
            fraction = ++p;
            while (p < end_ && isDigit(*p)) ++p;
        }
        const char* fractionEnd = p;
        bool exponent = false;
        if (p < end_ && (*p == 'e' || *p == 'E')) {
            whole = false;
            exponent = true;
            ++p;
            if (p < end_ && (*p == '+' || *p == '-')) ++p;
            while (p < end_ && isDigit(*p)) ++p;
        }
        p_ = p;
        const bool negative = digits != start;
        if (whole && intEnd > digits) {
            const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
            quint64 v = 0;
            bool fits = true;
            for (const char* d = digits; d < intEnd; ++d) {
                const unsigned digit = unsigned(*d - '0');
                if (v > (limit - digit) / 10) {
                    fits = false;
                    break;
                }
                v = v * 10 + digit;
            }
            if (fits) {
                out->whole = true;
                out->integer = negative ? qint64(0 - v) : qint64(v);
                return true;
            }
        }
        out->whole = false;
        // A plain decimal of up to 15 digits is its digits over a power of
        // ten, both exact doubles: one correctly rounded division gives what
        // the full conversion below gives.
        const qsizetype intDigits = intEnd - digits;
        const qsizetype fractionDigits = fractionEnd - fraction;
        if (!exponent && intDigits + fractionDigits > 0 && intDigits + fractionDigits <= 15) {
            static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            quint64 m = 0;
            for (const char* d = digits; d < intEnd; ++d) m = m * 10 + unsigned(*d - '0');
            for (const char* d = fraction; d < fractionEnd; ++d) m = m * 10 + unsigned(*d - '0');
            const double value = double(m) / kTens[fractionDigits];
            out->real = negative ? -value : value;
            return true;
        }
        // Out of range of a 64-bit integer, or a real.
        bool ok = false;
        out->real = QByteArray::fromRawData(start, p - start).toDouble(&ok);
        return ok;
    }

    // A number at p_ as a scalar. `whole` tells whether it was read as an
    // integer (QJsonDocument keeps those exact).
    bool readNumber(JsonScalar* out, bool* whole) {
        NumberToken n;
        if (!scanNumber(&n)) return false;
        *whole = n.whole;
        *out = n.whole ? JsonScalar::ofInteger(n.integer) : JsonScalar::ofReal(n.real);
        return true;
    }

    // A string at p_ (its opening quote); into `out` unless null.
    bool readString(QString* out) {
        const char* body = p_ + 1;
        bool high = false;
        const char* stop = scanPlain(body, end_, &high);
        if (!stop) return false;
        if (*stop == '"') {
            if (out && stop - body <= kShortText) {
                if (!readShortText(body, stop - body, high, out)) return false;
            } else if (!high) {
                if (out) *out = QString::fromLatin1(body, stop - body);
            } else if (out ? !decodeUtf8(body, stop, out) : !validUtf8(body, stop)) {
                return false;
            }
            p_ = stop + 1;
            return true;
        }
        if (high && !validUtf8(body, stop)) return false;
        // Decoded unit by unit from the start: QString::fromUtf8 would drop a
        // leading byte order mark, which QJsonDocument keeps in a string that
        // holds an escape (and drops in one that does not, as above).
        if (out) out->clear();
        p_ = body;
        return readEscaped(out);
    }

    // A short string whose bytes came before in this reply shares that text:
    // replies repeat flags, codes, dates and names, and sharing costs less
    // than allocating each again. Up to kShortText bytes, a string is its
    // length and four eight-byte words: its first and last eight bytes and,
    // past sixteen, the two that cover the middle.
    bool readShortText(const char* body, qsizetype n, bool high, QString* out) {
        const KeyWords w = keyWords(body, n, end_);
        KeyWords middle;
        if (n > 16) {
            std::memcpy(&middle.first, body + 8, 8);
            std::memcpy(&middle.last, body + n - 16, 8);
        }
        const quint32 h = hashKey(w, n) ^ quint32((middle.first * 0xD6E8FEB86659FD93ull) >> 32);
        ShortText& slot = shortTexts_[h & (kShortTexts - 1)];
        if (slot.size == n && slot.words.first == w.first && slot.words.last == w.last &&
            slot.middle.first == middle.first && slot.middle.last == middle.last) {
            *out = slot.text;
            return true;
        }
        if (!high)
            *out = QString::fromLatin1(body, n);
        else if (!decodeUtf8(body, body + n, out))
            return false;
        slot.words = w;
        slot.middle = middle;
        slot.size = n;
        slot.text = *out;
        return true;
    }

    // A string's body from p_ on, appended to `out` unless null.
    bool readEscaped(QString* out) {
        auto p = reinterpret_cast<const uchar*>(p_);
        const auto end = reinterpret_cast<const uchar*>(end_);
        while (p < end) {
            const uchar c = *p;
            if (c == '"') {
                p_ = reinterpret_cast<const char*>(p + 1);
                return true;
            }
            if (c == '\\') {
                if (end - p < 2) return false;
                char16_t unit = p[1];
                p += 2;
                switch (unit) {
                    case 'b':
                        unit = 0x08;
                        break;
                    case 'f':
                        unit = 0x0C;
                        break;
                    case 'n':
                        unit = 0x0A;
                        break;
                    case 'r':
                        unit = 0x0D;
                        break;
                    case 't':
                        unit = 0x09;
                        break;
                    case 'u': {
                        if (end - p < 4) return false;
                        unit = 0;
                        for (int i = 0; i < 4; ++i) {
                            const int h = hexValue(char(p[i]));
                            if (h < 0) return false;
                            unit = char16_t(unit << 4 | h);
                        }
                        p += 4;
                        break;
                    }
                    default:
                        break;  // '"', '\\', '/', and any other byte stand for themselves
                }
                if (out) out->append(QChar(unit));
            } else if (c < 0x80) {
                if (out) out->append(QChar(c));
                ++p;
            } else {
                char32_t cp;
                const int n = utf8Sequence(p, end, &cp);
                if (!n) return false;
                if (out) {
                    if (cp > 0xFFFF) {
                        out->append(QChar(QChar::highSurrogate(cp)));
                        out->append(QChar(QChar::lowSurrogate(cp)));
                    } else {
                        out->append(QChar(char16_t(cp)));
                    }
                }
                p += n;
            }
        }
        return false;
    }

    // A member's key at p_ and the plan's entry for it (null for none).
    bool readKey(const Plan& plan, const KeyEntry* previous, const KeyEntry** entry) {
        const char* body = p_ + 1;
        // The key that came next last time, when the bytes are that key and
        // its closing quote: no scan and no hash.
        const KeyEntry* guess = plan.hintAfter(previous).entry.load(std::memory_order_relaxed);
        if (guess && guess->quotable) {
            const qsizetype n = guess->size;
            if (end_ - body > n && body[n] == '"' &&
                Plan::matches(*guess, keyWords(body, n, end_), body, n)) {
                *entry = guess;
                p_ = body + n + 1;
                return true;
            }
        }
        bool high = false;
        const char* stop = scanPlain(body, end_, &high);
        if (!stop) return false;
        if (high && !validUtf8(body, stop)) return false;
        if (*stop == '"') {
            *entry = plan.findAfter(previous, body, stop - body, end_);
            p_ = stop + 1;
            return true;
        }
        QString key;
        p_ = body;
        if (!readEscaped(&key)) return false;
        *entry = plan.findText(key);
        return true;
    }

    // The value at p_ for a field read straight from the bytes: stored now,
    // or kept in `pending` when the field comes after the plan's first
    // order-dependent one.
    bool readField(Record& record, const Plan& plan, int field, PendingValues& pending) {
        const FieldDef& def = plan.schema->fields()[size_t(field)].def;
        Pending* later =
            field >= plan.firstDeferred ? &pending[qsizetype(field - plan.firstDeferred)] : nullptr;
        const char c = *p_;
        if (record_decoding::isScalarKind(def.kind)) {
            JsonScalar value;
            switch (c) {
                case '"':
                    value.type = JsonScalar::Type::String;
                    if (!readString(&value.text)) return false;
                    break;
                case 't':
                case 'f':
                    if (!skipValue()) return false;
                    value = JsonScalar::ofBool(c == 't');
                    break;
                case 'n':
                    return skipValue();  // null: the default stays
                case '{':
                case '[':
                    misfit_ = true;  // a kind no scalar reads: the default stays
                    return skipValue();
                default: {
                    bool whole;
                    if (!readNumber(&value, &whole)) return false;
                }
            }
            if (later)
                *later = std::move(value);
            else
                record_decoding::storeScalar(record, def, value);
            return true;
        }
        if (def.kind == FieldKind::Record) {
            if (c != '{') return skipMisfit();
            std::shared_ptr<Record> child = readObject(childPlan(plan, field));
            if (!child) return false;
            if (later)
                *later = std::move(child);
            else
                record_decoding::storeRecord(record, def, std::move(child));
            return true;
        }
        // FieldKind::RecordList
        if (c != '[') return skipMisfit();
        RecordList list;
        if (!readRecords(childPlan(plan, field), &list)) return false;
        if (later)
            *later = std::move(list);
        else
            record_decoding::storeList(record, def, std::move(list));
        return true;
    }

    // The value at p_ for a field of an entry stored as it comes. The common
    // pairs go straight into the member: text into a text field, a literal
    // into a boolean, a number (or a string of plain digits) into a numeric
    // field. The rest goes through readField, whose conversions these match.
    bool readDirect(Record& record, const Plan& plan, const KeyEntry& entry, PendingValues& pending) {
        const char c = *p_;
        switch (entry.kind) {
            case FieldKind::String:
                if (c == '"') return readString(&memberOf<QString>(record, entry.member));
                break;
            case FieldKind::Bool:
                if (c == 't' || c == 'f') {
                    if (!(c == 't' ? literal("true", 4) : literal("false", 5))) return false;
                    memberOf<bool>(record, entry.member) = c == 't';
                    return true;
                }
                [[fallthrough]];
            case FieldKind::Int64:
            case FieldKind::UInt64:
            case FieldKind::Double:
            case FieldKind::Number: {
                qint64 digits;
                if (c == '"') {
                    if (!readDigitString(&digits)) break;
                    storeWhole(record, entry, digits);
                    return true;
                }
                if (c == 't' || c == 'f' || c == 'n' || c == '{' || c == '[') break;
                NumberToken n;
                if (!scanNumber(&n)) return false;
                if (n.whole) {
                    storeWhole(record, entry, n.integer);
                } else if (entry.kind == FieldKind::Double) {
                    // As the scalar path reads it: a whole real through its
                    // integer view, so minus zero reads as zero.
                    memberOf<double>(record, entry.member) = n.real == 0 ? 0.0 : n.real;
                } else {
                    JsonScalar value = JsonScalar::ofReal(n.real);
                    record_decoding::storeScalar(record, plan.schema->fields()[size_t(entry.field)].def,
                                                 value);
                }
                return true;
            }
            default:
                break;
        }
        return readField(record, plan, entry.field, pending);
    }

    // A string at p_ of an optional minus and one to eighteen digits, nothing
    // else (no blanks, no escapes): its value, and p_ past it. Otherwise
    // false, and p_ stays.
    bool readDigitString(qint64* out) {
        const char* p = p_ + 1;
        const bool negative = p < end_ && *p == '-';
        if (negative) ++p;
        const char* digits = p;
        quint64 v = 0;
        while (p < end_ && p - digits < 19 && isDigit(*p)) v = v * 10 + unsigned(*p++ - '0');
        if (p == digits || p - digits > 18 || p >= end_ || *p != '"') return false;
        *out = negative ? -qint64(v) : qint64(v);
        p_ = p + 1;
        return true;
    }

    // A whole number into a numeric or boolean field, as the scalar path
    // converts one.
    static void storeWhole(Record& record, const KeyEntry& entry, qint64 value) {
        switch (entry.kind) {
            case FieldKind::Bool:
                memberOf<bool>(record, entry.member) = value != 0;
                break;
            case FieldKind::Int64:
                memberOf<qint64>(record, entry.member) = value;
                break;
            case FieldKind::UInt64:
                // A negative value keeps its bit pattern (-1 reads as all ones).
                memberOf<quint64>(record, entry.member) = quint64(value);
                break;
            case FieldKind::Double:
                memberOf<double>(record, entry.member) = double(value);
                break;
            case FieldKind::Number:
                memberOf<Number>(record, entry.member) = Number(value);
                break;
            default:
                break;
        }
    }

    // An array at p_: its objects as records, other elements dropped.
    bool readRecords(const Plan& element, RecordList* out) {
        if (++depth_ > kMaxDepth) return false;
        ++p_;
        space();
        if (!at(']')) {
            for (;;) {
                if (at('{')) {
                    std::shared_ptr<Record> r = readObject(element);
                    if (!r) return false;
                    out->append(std::move(r));
                } else if (!skipMisfit()) {
                    return false;
                }
                space();
                if (at(',')) {
                    ++p_;
                    space();
                    continue;
                }
                if (!at(']')) return false;
                break;
            }
        }
        ++p_;
        --depth_;
        return true;
    }

    // The value at p_ for the fields that share a key or read through a key
    // path: decoded the QJsonValue way.
    bool readShared(Record& record, const Plan& plan, const KeyEntry& entry, PendingValues& pending) {
        QJsonValue value;
        if (!readJsonValue(&value)) return false;
        for (int field : entry.fields) {
            if (field >= plan.firstDeferred)
                pending[qsizetype(field - plan.firstDeferred)] = value;
            else
                record_decoding::decodeFieldAt(record, plan.schema->fields()[size_t(field)], value, &misfit_);
        }
        return true;
    }

    bool readJsonValue(QJsonValue* out) {
        const char* start = p_;
        switch (*p_) {
            case '"': {
                QString text;
                if (!readString(&text)) return false;
                *out = QJsonValue(text);
                return true;
            }
            case '{':
            case '[': {
                if (!skipValue()) return false;
                const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(start, p_ - start));
                *out = *start == '{' ? QJsonValue(doc.object()) : QJsonValue(doc.array());
                return true;
            }
            case 't':
            case 'f':
            case 'n':
                if (!skipValue()) return false;
                *out = *start == 'n' ? QJsonValue(QJsonValue::Null) : QJsonValue(*start == 't');
                return true;
            default: {
                JsonScalar number;
                bool whole;
                if (!readNumber(&number, &whole)) return false;
                *out = whole ? QJsonValue(number.integer) : QJsonValue(number.real);
                return true;
            }
        }
    }

    struct ShortText {
        KeyWords words;
        KeyWords middle;
        qsizetype size = -1;
        QString text;
    };
    static constexpr qsizetype kShortText = 32;
    static constexpr quint32 kShortTexts = 128;

    const char* p_;
    const char* end_;
    int depth_ = 0;
    bool misfit_ = false;
    std::array<ShortText, kShortTexts> shortTexts_;
};

}  // namespace

std::shared_ptr<Record> RecordByteDecoder::decode(const RecordSchema& schema, const QByteArray& bytes,
                                                  bool* isObject, bool* fits) {
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // QJsonDocument skips a byte order mark (when something follows it).
    if (bytes.size() > 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
    Decoder decoder(begin, end);
    decoder.space();
    std::shared_ptr<Record> record;
    if (decoder.at('{')) {
        record = decoder.readObject(planFor(schema));
        decoder.space();
        if (!decoder.atEnd()) record.reset();
    }
    if (isObject) *isObject = record != nullptr;
    if (fits) *fits = record != nullptr && !decoder.misfit();
    return record ? record : schema.create();
}
