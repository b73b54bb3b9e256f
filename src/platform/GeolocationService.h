#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What one lookup of the device's country gave: a two-letter code as the service wrote it, or why there is
// none.
struct GeolocationAnswer {
    bool ok = false;
    std::string countryCode;
    std::string error;
};

// Where the device is: one request to an IP-geolocation web service that answers a JSON object with
// "countryCode". The answer may arrive on another thread; callers hand it to the main thread.
class GeolocationService {
public:
    // A real answer is a few hundred bytes of flat JSON; anything far beyond is not an answer.
    static constexpr size_t kMaxAnswerBytes = 16 * 1024;
    static constexpr int kMaxAnswerDepth = 8;

    virtual ~GeolocationService() = default;

    // False when no address is set: every lookup fails at once, as it does offline.
    virtual bool HasSource() const = 0;
    // Starts one lookup; `done` is called exactly once, possibly at once, possibly on another thread.
    virtual void LookupAsync(std::function<void(GeolocationAnswer)> done) = 0;
    // Waits for a lookup in progress to end (the World, before its dispatcher goes).
    virtual void WaitForLookup() {}

    // Reads a service's answer: a JSON object, bounded in size and nesting, whose "countryCode" is two ASCII
    // letters. Anything else is a failure with the reason.
    static GeolocationAnswer ParseAnswer(std::string_view body);
};

// Answers lookups as a test or a headless run tells it, on the caller's thread: at once with a code or a
// failure, or held until released.
class FakeGeolocationService : public GeolocationService {
public:
    explicit FakeGeolocationService(std::string countryCode) { AnswerWith(std::move(countryCode)); }

    bool HasSource() const override { return true; }
    void LookupAsync(std::function<void(GeolocationAnswer)> done) override;

    // The answer of the lookups from now on (and of the held ones when released).
    void AnswerWith(std::string countryCode);
    void FailWith(std::string error);
    // Lookups from now on wait for Release: an answer that comes late, or never.
    void Hold(bool hold) { m_hold = hold; }
    // Answers every held lookup; false when none was waiting.
    bool Release();
    int Lookups() const { return m_lookups; }
    int Waiting() const { return static_cast<int>(m_waiting.size()); }

private:
    GeolocationAnswer m_answer;
    bool m_hold = false;
    int m_lookups = 0;
    std::vector<std::function<void(GeolocationAnswer)>> m_waiting;
};

}  // namespace qv
