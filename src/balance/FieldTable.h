#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qv {

// What a field of a record accepts beyond its type. Numeric bounds apply to a number and to every number of a
// list. `minCount` is what the game reads of a list by index (by week, baby, level or person): a shorter list
// is refused wherever it comes from, a remote text as well as a content file, since the entries it lacks
// would read as nothing (a free baby, a week without a threshold). `exactCount` is the length a content file
// must have; a remote list may be longer.
struct FieldRule {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool positive = false;  // > 0
    bool nonEmpty = false;  // texts
    size_t minCount = 0;
    size_t exactCount = 0;  // 0: any
    bool optional = false;  // content may leave it out; it keeps its default

    // Builders: FieldRule{}.AtLeast(0).MinCount(3).
    constexpr FieldRule AtLeast(double v) const;
    constexpr FieldRule AtMost(double v) const;
    constexpr FieldRule Between(double lo, double hi) const;
    constexpr FieldRule Positive() const;  // > 0
    constexpr FieldRule NonEmpty() const;
    constexpr FieldRule Count(size_t n) const;     // exactly n entries
    constexpr FieldRule MinCount(size_t n) const;  // at least n entries
    constexpr FieldRule Optional() const;

    // The complaint about `v`, or empty when it is allowed.
    std::string CheckNumber(double v) const;
    std::string CheckCount(size_t n) const;
};

// How a read treats faults: content files are strict (every fault is an error, every field required, unknown
// members refused); the remote balance is lenient (a faulty member is logged and its field keeps its value,
// absent fields keep theirs, unknown members are ignored).
enum class ReadMode { Content, Remote };

// Where the faults of one read go.
class ReadReport {
public:
    // Content: lines "<source>: <path>: <message>". Remote: lines naming the remote key and the member.
    ReadReport(ReadMode mode, std::string source, std::vector<std::string>& lines);

    ReadMode Mode() const { return m_mode; }
    void Fault(const std::string& path, const std::string& message);
    int FaultCount() const { return m_faults; }

    // Counters of a remote overwrite.
    int applied = 0;
    int ignored = 0;

private:
    ReadMode m_mode;
    std::string m_source;
    std::vector<std::string>& m_lines;
    int m_faults = 0;
};

std::string JoinPath(const std::string& parent, std::string_view member);
std::string IndexPath(const std::string& parent, size_t index);

// The names of an enumeration's values; specialised for each enumeration a record holds. The values are
// 0 .. count - 1.
template <class E>
struct EnumInfo;

template <class T>
class FieldTable;

// The field table of a record type; specialised (and declared) for every record, see BalanceFields.h.
template <class T>
const FieldTable<T>& FieldsOf();

template <class T>
struct HasFieldTable : std::false_type {};

// The fields of one record type, declared once: JSON name (the field's own name), member and rule. Reads a
// JSON object onto a record in either mode; a field is written only when its whole value read without fault.
template <class T>
class FieldTable {
public:
    using AfterRead = void (*)(T&);

    // Declares a field; `member` may belong to a base of T.
    template <class M, class B>
    FieldTable& Field(std::string name, M B::*member, FieldRule rule = {});
    // Runs after every read of a record, e.g. to resolve links between its parts.
    FieldTable& OnRead(AfterRead hook);

    // Reads `j` (an object) onto `record`; returns false when a fault was reported.
    bool Read(const nlohmann::json& j, T& record, ReadReport& report, const std::string& path) const;

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        FieldRule rule;
        std::function<bool(const nlohmann::json&, T&, ReadReport&, const std::string&)> read;
    };

    const Entry* Find(std::string_view name) const;

    std::vector<Entry> m_entries;
    AfterRead m_after = nullptr;
};

// What a remote text did to its record.
struct OverwriteResult {
    bool isObject = false;  // the text was one JSON object and was applied
    int applied = 0;        // top-level fields replaced
    int rejected = 0;       // members of the wrong type or value, logged; their fields kept their values
    int ignored = 0;        // members that name no field
};

// Applies a remote JSON object onto `record` by exact field name (the remote balance rules): fields without a
// member keep their values, lists are replaced whole, unknown members are ignored, and a member of the wrong
// type or an impossible value is logged (with `key` and the member) while its field keeps its value.
template <class T>
OverwriteResult ApplyRemoteJson(T& record, const nlohmann::json& j, std::string_view key,
                                std::vector<std::string>& logLines);

// The same for the text of a remote key: the empty text changes nothing, a text that is not JSON is logged
// and changes nothing.
template <class T>
OverwriteResult ApplyRemoteText(T& record, std::string_view text, std::string_view key,
                                std::vector<std::string>& logLines);

// Reads a content JSON object onto `record` strictly; faults are appended to `errors` as
// "<source>: <path>: <message>". Returns true when there was none.
template <class T>
bool ReadContent(T& record, const nlohmann::json& j, const std::string& source, const std::string& path,
                 std::vector<std::string>& errors);

// The rules' builders are constexpr, so they stay here; the templates' bodies are in FieldTableImpl.h, which
// BalanceFields.h brings in for the files that declare or read a table.

constexpr FieldRule FieldRule::AtLeast(double v) const {
    FieldRule r = *this;
    r.min = v;
    return r;
}
constexpr FieldRule FieldRule::AtMost(double v) const {
    FieldRule r = *this;
    r.max = v;
    return r;
}
constexpr FieldRule FieldRule::Between(double lo, double hi) const {
    FieldRule r = *this;
    r.min = lo;
    r.max = hi;
    return r;
}
constexpr FieldRule FieldRule::Positive() const {
    FieldRule r = *this;
    r.positive = true;
    return r;
}
constexpr FieldRule FieldRule::NonEmpty() const {
    FieldRule r = *this;
    r.nonEmpty = true;
    return r;
}
constexpr FieldRule FieldRule::Count(size_t n) const {
    FieldRule r = *this;
    r.exactCount = n;
    return r;
}
constexpr FieldRule FieldRule::MinCount(size_t n) const {
    FieldRule r = *this;
    r.minCount = n;
    return r;
}
constexpr FieldRule FieldRule::Optional() const {
    FieldRule r = *this;
    r.optional = true;
    return r;
}

}  // namespace qv
