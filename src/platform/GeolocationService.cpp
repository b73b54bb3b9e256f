/*
 * Turns a service's JSON text into a country code or a reason for failure, and plays the service
 * for callers that need a scripted answer. The fake keeps one current answer; a lookup gets it at
 * once, or its callback is queued while holding is on and gets whatever answer is current at
 * Release.
 */
#include "platform/GeolocationService.h"

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace qv {

GeolocationAnswer GeolocationService::ParseAnswer(std::string_view body) {
    GeolocationAnswer answer;
    nlohmann::json j;
    std::string why;
    if (!ParseJson(body, j, why, JsonLimits{kMaxAnswerBytes, kMaxAnswerDepth})) {
        answer.error = "the geolocation answer is not JSON: " + why;
        return answer;
    }
    if (!j.is_object()) {
        answer.error = "the geolocation answer is not a JSON object";
        return answer;
    }
    auto code = j.find("countryCode");
    if (code == j.end() || !code->is_string()) {
        answer.error = "the geolocation answer has no \"countryCode\" text";
        return answer;
    }
    // The letters keep the case they came in: "de" and "DE" both pass, while "D1" and "DEU" fail.
    const std::string& text = code->get_ref<const std::string&>();
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.size() != 2 || !letter(text[0]) || !letter(text[1])) {
        answer.error = "the geolocation answer's \"countryCode\" is not two letters";
        return answer;
    }
    answer.ok = true;
    answer.countryCode = text;
    return answer;
}

void FakeGeolocationService::LookupAsync(std::function<void(GeolocationAnswer)> done) {
    ++m_lookups;
    if (m_hold) {
        m_waiting.push_back(std::move(done));
        return;
    }
    done(m_answer);
}

void FakeGeolocationService::AnswerWith(std::string countryCode) {
    m_answer = GeolocationAnswer{true, std::move(countryCode), {}};
}

void FakeGeolocationService::FailWith(std::string error) {
    m_answer = GeolocationAnswer{false, {}, std::move(error)};
}

bool FakeGeolocationService::Release() {
    if (m_waiting.empty()) {
        return false;
    }
    // The list is emptied before any callback runs, so a callback that starts another held lookup
    // adds to the new list, not the one being walked.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& done : waiting) {
        done(m_answer);
    }
    return true;
}

}  // namespace qv
