#pragma once

// The bodies of the field table's templates: how a JSON value is decoded onto a member, checked against its
// rule, and reported. Included through BalanceFields.h by the files that declare a table or read with one.

#include <array>
#include <cmath>
#include <map>
#include <type_traits>
#include <utility>

#include "balance/FieldTable.h"
#include "platform/JsonText.h"

namespace qv {

namespace field_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsIntMap : std::false_type {};
template <class T>
struct IsIntMap<std::map<int32_t, T>> : std::true_type {};

template <class M>
bool Decode(const nlohmann::json& j, M& out, const FieldRule& rule, ReadReport& report,
            const std::string& path);

inline bool DecodeNumber(const nlohmann::json& j, double& out, const FieldRule& rule, ReadReport& report,
                         const std::string& path) {
    if (!j.is_number()) {
        report.Fault(path, "must be a number");
        return false;
    }
    out = j.get<double>();
    if (std::string why = rule.CheckNumber(out); !why.empty()) {
        report.Fault(path, why);
        return false;
    }
    return true;
}

template <class M>
bool DecodeScalar(const nlohmann::json& j, M& out, const FieldRule& rule, ReadReport& report,
                  const std::string& path) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean()) {
            report.Fault(path, "must be true or false");
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string()) {
            report.Fault(path, "must be a text");
            return false;
        }
        out = j.get<std::string>();
        if (rule.nonEmpty && out.empty()) {
            report.Fault(path, "must not be empty");
            return false;
        }
        return true;
    } else if constexpr (std::is_enum_v<M>) {
        using Info = EnumInfo<M>;
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            for (int i = 0; i < Info::kCount; ++i) {
                if (name == Info::Name(static_cast<M>(i))) {
                    out = static_cast<M>(i);
                    return true;
                }
            }
        } else if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if (v >= 0 && v < Info::kCount) {
                out = static_cast<M>(v);
                return true;
            }
        }
        std::string names;
        for (int i = 0; i < Info::kCount; ++i) {
            names += (i ? ", " : "") + std::string(Info::Name(static_cast<M>(i)));
        }
        report.Fault(path, "must be one of " + names + " (or 0 to " + std::to_string(Info::kCount - 1) + ")");
        return false;
    } else if constexpr (std::is_same_v<M, int32_t>) {
        double v = 0.0;
        if (!j.is_number() || (v = j.get<double>(), std::floor(v) != v) || v < INT32_MIN || v > INT32_MAX) {
            report.Fault(path, "must be a whole number");
            return false;
        }
        if (std::string why = rule.CheckNumber(v); !why.empty()) {
            report.Fault(path, why);
            return false;
        }
        out = static_cast<int32_t>(j.is_number_integer() ? j.get<int64_t>() : static_cast<int64_t>(v));
        return true;
    } else if constexpr (std::is_same_v<M, float>) {
        double v = 0.0;
        if (!DecodeNumber(j, v, rule, report, path)) {
            return false;
        }
        if (std::fabs(v) > std::numeric_limits<float>::max()) {
            report.Fault(path, "is too large for a single-precision number");
            return false;
        }
        out = static_cast<float>(v);
        return true;
    } else {
        static_assert(std::is_same_v<M, double>, "no JSON reading for this field type");
        return DecodeNumber(j, out, rule, report, path);
    }
}

// A record: every field of its table, by name.
template <class R>
bool DecodeRecord(const nlohmann::json& j, R& out, ReadReport& report, const std::string& path) {
    if (!j.is_object()) {
        report.Fault(path, "must be an object");
        return false;
    }
    return FieldsOf<R>().Read(j, out, report, path);
}

inline bool CheckCount(const nlohmann::json& j, const FieldRule& rule, ReadReport& report,
                       const std::string& path) {
    if (!j.is_array()) {
        report.Fault(path, "must be a list");
        return false;
    }
    if (report.Mode() == ReadMode::Content) {
        if (std::string why = rule.CheckCount(j.size()); !why.empty()) {
            report.Fault(path, why);
            return false;
        }
    } else if (j.size() < rule.minCount) {
        report.Fault(path, "must have at least " + std::to_string(rule.minCount) + " entries, has " +
                               std::to_string(j.size()) + ", too short for its use");
        return false;
    }
    return true;
}

template <class M>
bool Decode(const nlohmann::json& j, M& out, const FieldRule& rule, ReadReport& report,
            const std::string& path) {
    if constexpr (HasFieldTable<M>::value) {
        return DecodeRecord(j, out, report, path);
    } else if constexpr (IsVector<M>::value) {
        if (!CheckCount(j, rule, report, path)) {
            return false;
        }
        M list;
        list.reserve(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            typename M::value_type item{};
            ok = Decode(j[i], item, rule, report, IndexPath(path, i)) && ok;
            list.push_back(std::move(item));
        }
        if (ok) {
            out = std::move(list);
        }
        return ok;
    } else if constexpr (IsStdArray<M>::value) {
        // A fixed array takes exactly its size, also from the remote balance.
        FieldRule fixed = rule.Count(std::tuple_size_v<M>);
        if (!j.is_array() || j.size() != std::tuple_size_v<M>) {
            report.Fault(path, j.is_array() ? fixed.CheckCount(j.size()) : "must be a list");
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ok = Decode(j[i], out[i], rule, report, IndexPath(path, i)) && ok;
        }
        return ok;
    } else if constexpr (IsIntMap<M>::value) {
        // Keyed by person number; written as a list whose position is the key.
        if (!CheckCount(j, rule, report, path)) {
            return false;
        }
        M map;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            typename M::mapped_type item{};
            ok = Decode(j[i], item, rule, report, IndexPath(path, i)) && ok;
            map.emplace(static_cast<int32_t>(i), std::move(item));
        }
        if (ok) {
            out = std::move(map);
        }
        return ok;
    } else {
        return DecodeScalar(j, out, rule, report, path);
    }
}

}  // namespace field_detail

template <class T>
template <class M, class B>
FieldTable<T>& FieldTable<T>::Field(std::string name, M B::*member, FieldRule rule) {
    static_assert(std::is_base_of_v<B, T>);
    M T::*own = member;
    Entry entry;
    entry.name = std::move(name);
    entry.rule = rule;
    entry.read = [own, rule](const nlohmann::json& j, T& record, ReadReport& report,
                             const std::string& path) {
        M value = record.*own;
        if (!field_detail::Decode(j, value, rule, report, path)) {
            return false;
        }
        record.*own = std::move(value);
        return true;
    };
    m_entries.push_back(std::move(entry));
    return *this;
}

template <class T>
FieldTable<T>& FieldTable<T>::OnRead(AfterRead hook) {
    m_after = hook;
    return *this;
}

template <class T>
bool FieldTable<T>::Read(const nlohmann::json& j, T& record, ReadReport& report,
                         const std::string& path) const {
    const bool content = report.Mode() == ReadMode::Content;
    bool ok = true;
    for (const Entry& entry : m_entries) {
        const std::string fieldPath = JoinPath(path, entry.name);
        auto it = j.find(entry.name);
        if (it == j.end()) {
            if (content && !entry.rule.optional) {
                report.Fault(fieldPath, "missing");
                ok = false;
            }
            continue;
        }
        if (entry.read(*it, record, report, fieldPath)) {
            if (path.empty()) {
                ++report.applied;
            }
        } else {
            ok = false;
        }
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (Find(it.key()) == nullptr) {
            if (content) {
                report.Fault(JoinPath(path, it.key()), "unknown field");
                ok = false;
            } else {
                ++report.ignored;
            }
        }
    }
    if (m_after != nullptr) {
        m_after(record);
    }
    return ok;
}

template <class T>
std::vector<std::string> FieldTable<T>::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : m_entries) {
        names.push_back(e.name);
    }
    return names;
}

template <class T>
const typename FieldTable<T>::Entry* FieldTable<T>::Find(std::string_view name) const {
    for (const Entry& e : m_entries) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

template <class T>
OverwriteResult ApplyRemoteJson(T& record, const nlohmann::json& j, std::string_view key,
                                std::vector<std::string>& logLines) {
    OverwriteResult result;
    ReadReport report(ReadMode::Remote, std::string(key), logLines);
    if (!j.is_object()) {
        report.Fault("", "not a JSON object; nothing changed");
        result.rejected = 1;
        return result;
    }
    result.isObject = true;
    FieldsOf<T>().Read(j, record, report, "");
    result.applied = report.applied;
    result.rejected = report.FaultCount();
    result.ignored = report.ignored;
    return result;
}

template <class T>
OverwriteResult ApplyRemoteText(T& record, std::string_view text, std::string_view key,
                                std::vector<std::string>& logLines) {
    if (text.empty()) {
        return {};
    }
    nlohmann::json j;
    std::string why;
    if (!ParseJson(text, j, why)) {
        ReadReport report(ReadMode::Remote, std::string(key), logLines);
        report.Fault("", "not valid JSON (" + why + "); nothing changed");
        OverwriteResult result;
        result.rejected = 1;
        return result;
    }
    return ApplyRemoteJson(record, j, key, logLines);
}

template <class T>
bool ReadContent(T& record, const nlohmann::json& j, const std::string& source, const std::string& path,
                 std::vector<std::string>& errors) {
    ReadReport report(ReadMode::Content, source, errors);
    return field_detail::DecodeRecord(j, record, report, path);
}

}  // namespace qv
