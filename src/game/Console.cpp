/*
 * Turns one line of text into one JSON answer by splitting it into words, checking them and
 * running the matching command on the World. Execute is the way in: it picks the command by the
 * first word, and what a command throws as a std::exception comes back as an error answer. Frames
 * are played by `frames`, `seconds` and `touch`, while the wall clock is moved by `clock` on its
 * own, so game time and wall time can be driven apart. The quit flag links the commands: `quit` or
 * an import that restarts the game sets it, RunFrames stops on it, and the front end reads it
 * through QuitRequested.
 */
#include "game/Console.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <type_traits>

#include <fmt/format.h>

#include "core/SaveBackupScheduler.h"
#include "game/GameState.h"
#include "game/GameStats.h"
#include "game/NotificationList.h"
#include "game/SaveCodeCommands.h"
#include "game/SaveSummary.h"
#include "platform/JsonText.h"
#include "platform/NumberText.h"
#include "platform/SaveStore.h"
#include "rewards/MyIronSource.h"

namespace qv {

namespace {

using nlohmann::json;

json Error(const std::string& message) {
    return json{{"error", message}};
}

// A run of whitespace counts as one separator, so a blank line gives no words and Execute answers
// "empty command". Quotes have no meaning here; a value with spaces inside has to come from Rest
// instead.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// Reads the whole text as one number or answers false. On false `out` may already have been
// written, so callers must go by the result and not by the value.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // The browser's library has no floating-point from_chars; both builds read numbers alike.
        std::optional<T> value;
        if constexpr (std::is_same_v<T, float>) {
            value = NumberText::ParseFloat(text);
        } else {
            value = NumberText::Parse(text);
        }
        if (value) {
            out = *value;
        }
        return value.has_value();
    } else {
        // from_chars takes neither a leading space nor a plus sign. It stops at the first
        // character that does not fit: "12x" yields 12 with ptr at the x, so the comparison with
        // the end is what refuses it. A number too large for T comes back in ec.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc{} && ptr == text.data() + text.size();
    }
}

std::string Rest(const std::string& line, size_t words) {
    // The text after the first `words` words, spaces inside kept (store values may hold spaces).
    size_t pos = 0;
    // Each round skips the blanks before a word and then the word itself, leaving pos on the blank
    // after it. For "store set k string a  b" and 4 words, pos ends right after "string" and the
    // result is "a  b" with both blanks.
    for (size_t i = 0; i < words; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        // The line ended with this word, so nothing follows it and the rest is empty.
        if (pos == std::string::npos) {
            return {};
        }
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

// `ad watch|skip|fail` decides how the next video ends, `ad close` is the player's close button on the video
// on screen, `ad test` asks for the debug rewarded video (its reward is a log line), `ad` alone tells what is
// on screen.
json AdCommand(World& world, const std::vector<std::string>& args) {
    AdService& ads = world.Ads();
    // The words include the command itself, so a size of 1 is a bare `ad`.
    if (args.size() == 1) {
        return json{{"ads", GameStateJson(world)["ads"]}};
    }
    if (args.size() == 2) {
        const std::string& what = args[1];
        if (what == "test") {
            // The scope is opened before the lookup because Instance() is not told which world is
            // meant.
            World::Scope scope(world);
            MyIronSource* adapter = MyIronSource::Instance();
            if (!adapter) {
                return Error("ad test: the game scene is not loaded");
            }
            adapter->ShowTestingDebugRewardedVideo();
            return json{{"requested", true}, {"ads", GameStateJson(world)["ads"]}};
        }
        if (what == "close") {
            if (!ads.ClosePlayback()) {
                return Error("ad close: no video is on screen");
            }
            return json{{"closed", true}, {"ads", GameStateJson(world)["ads"]}};
        }
        // Random doubles as the mark for a word that is none of the three; it is not passed on,
        // and the command falls through to the usage text.
        const AdOutcome outcome = what == "watch"  ? AdOutcome::Watch
                                  : what == "skip" ? AdOutcome::Skip
                                  : what == "fail" ? AdOutcome::Fail
                                                   : AdOutcome::Random;
        if (outcome != AdOutcome::Random) {
            if (!ads.SetNextOutcome(outcome)) {
                return Error("ad " + what + ": the ad service of this run cannot be steered");
            }
            return json{{"next", what}, {"ads", GameStateJson(world)["ads"]}};
        }
    }
    return Error("usage: ad [watch|skip|fail|close|test]");
}

}  // namespace

// World and clock are held by reference and must outlive the console. The frame length is the
// inverse of fps, about 0.0167 s at 60, so fps must be above zero.
Console::Console(World& world, AdjustableClock& clock, float fps, long long maxFrames)
    : m_world(world), m_clock(clock), m_dt(1.0f / fps), m_maxFrames(maxFrames) {}

// Both maps start as explicit objects because a default json is null: a view without states or
// triggers then shows {} and readers need no special case.
json Console::ViewJson(const View& view) {
    json states = json::object();
    for (const auto& [name, value] : view.Bools()) {
        states[name] = value;
    }
    json triggers = json::object();
    for (const auto& [name, count] : view.Triggers()) {
        triggers[name] = count;
    }
    return json{{"path", view.Path()}, {"active", view.active},
                {"text", view.text},   {"interactable", view.interactable},
                {"fill", view.fill},   {"sprite", view.sprite},
                {"states", states},    {"triggers", triggers}};
}

// Once the quit flag is set no frame is played, yet the answer is still ok; the unchanged frame
// count shows that nothing ran.
json Console::RunFrames(long long frames) {
    for (long long i = 0; i < frames && !m_quit; ++i) {
        m_world.Frame(m_dt);
    }
    return json{{"ok", true}, {"frame", m_world.Time().frameCount}, {"gameTime", m_world.Time().time}};
}

// Clicks the button count times with no frame in between. Only clicks that report being handled
// are counted, so "taps" can be lower than the number asked for, and a count of 0 just reports the
// energy.
json Console::Tap(int count) {
    View* button = m_world.Views().Find("UIManager/energyEarnButton");
    if (!button) {
        return Error("the tap area is not on screen yet");
    }
    World::Scope scope(m_world);
    int handled = 0;
    for (int i = 0; i < count; ++i) {
        handled += button->Click() ? 1 : 0;
    }
    json state = GameStateJson(m_world);
    return json{{"taps", handled}, {"energy", state["energy"]}};
}

// A click that nothing handled is not an error: "handled" is false and "clicked" still repeats the
// path. The listeners are counted after the click, so the number includes what the click itself
// added or removed.
json Console::Click(const std::string& path) {
    View* view = m_world.Views().Find(path);
    if (!view) {
        return Error("no view at \"" + path + "\"");
    }
    World::Scope scope(m_world);
    bool handled = view->Click();
    return json{{"clicked", path}, {"handled", handled}, {"listeners", view->ListenerCount()}};
}

json Console::Touch(const std::string& element) {
    // A finger lifted over the element in the next frame, as the screen reports it: what tests its taps
    // against the screen (the tutorial's live control) sees it; a button's own listeners are `click`.
    Input& input = m_world.GetInput();
    // The input is set before the frame so that this frame sees it, and the element list is
    // emptied afterwards so that later frames do not find the same element. The name is not
    // checked here; an unknown one still plays a frame.
    input.pointerUp = true;
    input.elementsUnderPointer = {element};
    m_world.Frame(m_dt);
    input.elementsUnderPointer.clear();
    return json{{"touched", element}, {"tutorial", GameStateJson(m_world)["tutorial"]}};
}

json Console::Store(const std::vector<std::string>& args) {
    SaveStore& store = m_world.Store();
    if (args.size() == 3 && args[1] == "get") {
        const std::string& key = args[2];
        SaveStore::Type type = store.TypeOf(key);
        // Stays null when the key has none of the three types, so a missing value shows as JSON
        // null and not as 0 or an empty string.
        json value = nullptr;
        if (type == SaveStore::Type::Int) {
            value = store.GetInt(key);
        } else if (type == SaveStore::Type::Float) {
            value = store.GetFloat(key);
        } else if (type == SaveStore::Type::String) {
            value = store.GetString(key);
        }
        return json{{"key", key}, {"type", SaveStoreTypeName(type)}, {"value", value}};
    }
    // Four words are enough to enter, so a missing value gets the message of its type: `store set
    // k int` answers that "" is not a 32-bit integer.
    if (args.size() >= 4 && args[1] == "set") {
        const std::string& key = args[2];
        const std::string& type = args[3];
        std::string raw = args.size() >= 5 ? args[4] : "";
        if (type == "int") {
            // The 32-bit type sets the range: 2147483647 is taken, while 2147483648 fails to parse
            // instead of wrapping round.
            int32_t v = 0;
            if (args.size() != 5 || !ParseNumber(raw, v)) {
                return Error("store set " + key + " int: \"" + raw + "\" is not a 32-bit integer");
            }
            store.SetInt(key, v);
            return json{{"key", key}, {"type", "int"}, {"value", v}};
        }
        if (type == "float") {
            float v = 0.0f;
            // The finite check keeps an infinity or NaN out of the save even if the parser lets
            // one through.
            if (args.size() != 5 || !ParseNumber(raw, v) || !std::isfinite(v)) {
                return Error("store set " + key + " float: \"" + raw + "\" is not a finite number");
            }
            store.SetFloat(key, v);
            return json{{"key", key}, {"type", "float"}, {"value", v}};
        }
        // Execute handles `string` before it calls this method, so what arrives here is an unknown
        // type.
        return Error("store set: type must be int, float or string, not \"" + type + "\"");
    }
    return Error("usage: store get KEY | store set KEY int|float|string VALUE");
}

json Console::Analytics() {
    json events = json::array();
    for (const auto& e : m_world.GetAnalytics().TakeNew()) {
        json event;
        // The event's JSON line is parsed back so that the answer nests an object and not a string
        // of JSON. An event that does not parse keeps its name and the reason, and the others
        // still go out. The qv:: is needed because plain Analytics names this method here.
        if (std::string why; !ParseJson(qv::Analytics::ToJsonLine(e), event, why)) {
            event = json{{"name", e.name}, {"error", why}};
        }
        events.push_back(std::move(event));
    }
    return json{{"events", events}};
}

json Console::LogLines() {
    return json{{"lines", m_world.GetLog().TakeNew()}};
}

json Console::Execute(const std::string& line) {
    // Measured before the line is split, so an oversized one is not copied into words. A line of
    // exactly 65536 bytes is still taken.
    if (line.size() > kMaxLineBytes) {
        return Error("a command line longer than " + std::to_string(kMaxLineBytes) + " bytes is not taken");
    }
    std::vector<std::string> args = Split(line);
    if (args.empty()) {
        return Error("empty command");
    }
    const std::string& cmd = args[0];
    // An exception ends the command but does not undo what it had already done; the answer names
    // the command and the reason, and the console can take the next line.
    try {
        if (cmd == "frames" || cmd == "seconds") {
            if (args.size() != 2) {
                return Error(cmd + " needs one number");
            }
            const std::string bound = "a command runs at most " + std::to_string(m_maxFrames) +
                                      " frames; run longer stretches as several commands";
            if (cmd == "frames") {
                long long n = 0;
                if (!ParseNumber(args[1], n) || n < 0) {
                    return Error("frames: \"" + args[1] + "\" is not a count of frames");
                }
                // Too many frames are refused outright and not cut down to the limit, so an error
                // here means that none was played.
                if (n > m_maxFrames) {
                    return Error("frames: " + args[1] + " is too many; " + bound);
                }
                return RunFrames(n);
            }
            double s = 0;
            // Written as !(s >= 0) because a NaN fails every comparison and would slip past s < 0.
            if (!ParseNumber(args[1], s) || !(s >= 0) || !std::isfinite(s)) {
                return Error("seconds: \"" + args[1] + "\" is not a number of seconds");
            }
            // Rounded because the float frame length is not exact: 2.5 s at 60 frames a second
            // divides to just under 150, and cutting off the fraction would play 149 frames.
            const double frames = std::round(s / m_dt);
            // Compared as a double before the cast, since converting a double beyond the range of
            // long long is undefined.
            if (frames > static_cast<double>(m_maxFrames)) {
                return Error("seconds: " + args[1] + " s is " + fmt::format("{:.0f}", frames) +
                             " frames at " + fmt::format("{:g}", 1.0 / m_dt) + " frames a second; " + bound);
            }
            return RunFrames(static_cast<long long>(frames));
        }
        if (cmd == "tap") {
            int n = 1;
            // Without a number n keeps its 1. Zero is allowed, and the upper bound limits the work
            // of one command.
            if (args.size() > 2 ||
                (args.size() == 2 && (!ParseNumber(args[1], n) || n < 0 || n > 1'000'000))) {
                return Error("tap takes an optional count of taps");
            }
            return Tap(n);
        }
        if (cmd == "click") {
            if (args.size() != 2) {
                return Error("click needs a view path");
            }
            return Click(args[1]);
        }
        if (cmd == "touch") {
            if (args.size() != 2) {
                return Error("touch needs the name of the element under the finger");
            }
            return Touch(args[1]);
        }
        if (cmd == "view") {
            if (args.size() != 2) {
                return Error("view needs a view path");
            }
            View* view = m_world.Views().Find(args[1]);
            return view ? ViewJson(*view) : Error("no view at \"" + args[1] + "\"");
        }
        if (cmd == "views") {
            json list = json::array();
            m_world.Views().ForEach(args.size() > 1 ? args[1] : "",
                                    [&](const View& v) { list.push_back(ViewJson(v)); });
            return json{{"views", list}};
        }
        if (cmd == "state") {
            return GameStateJson(m_world);
        }
        if (cmd == "stats") {
            if (args.size() != 1) {
                return Error("stats takes no argument");
            }
            return GameStatsJson(m_world);
        }
        if (cmd == "clock") {
            double seconds = 0;
            // The sign is required because the number is a shift and not a time of day. A plus is
            // cut off before parsing and a minus stays part of the number: "+90" becomes 90000 ms
            // and "-90" becomes -90000 ms.
            if (args.size() != 2 || args[1].empty() || (args[1][0] != '+' && args[1][0] != '-') ||
                !ParseNumber(args[1][0] == '+' ? args[1].substr(1) : args[1], seconds) ||
                !std::isfinite(seconds)) {
                return Error("clock takes +SECONDS or -SECONDS");
            }
            // This bound also comes before the conversion below: 1e10 s is 1e13 ms, which fits an
            // int64_t, while an unbounded double might not.
            if (std::abs(seconds) > 1e10) {  // beyond 300 years either way: past the clock's range anyway
                return Error(
                    "clock: " + args[1] +
                    " s would put the wall clock outside 1970 to the end of 9999; the clock did not move");
            }
            const int64_t ms = static_cast<int64_t>(std::llround(seconds * 1000.0));
            const int64_t target = SaturatingAdd(m_clock.NowUnixMs(), ms);
            // The target is tested before the clock is advanced, so a refused shift leaves it
            // where it was. Both limits themselves are allowed.
            if (target < WallClock::kEarliestUnixMs || target > WallClock::kLatestUnixMs) {
                return Error("clock: " + args[1] + " s would put the wall clock at " +
                             std::to_string(target) +
                             " ms, outside 1970 to the end of 9999; the clock did not move");
            }
            m_clock.Advance(ms);
            return json{{"wallClockMs", m_clock.NowUnixMs()}};
        }
        if (cmd == "pause" || cmd == "resume") {
            m_world.Pause(cmd == "pause");
            return json{{"paused", m_world.IsPaused()}};
        }
        if (cmd == "quit") {
            m_world.Quit();
            m_quit = true;
            return json{{"quit", true}};
        }
        if (cmd == "store") {
            // Taken here and not in Store because the value must come from the raw line: the split
            // words have lost the blanks between them. With nothing after `string` the key is set
            // to an empty string.
            if (args.size() >= 4 && args[1] == "set" && args[3] == "string") {
                std::string value = Rest(line, 4);
                m_world.Store().SetString(args[2], value);
                return json{{"key", args[2]}, {"type", "string"}, {"value", value}};
            }
            return Store(args);
        }
        if (cmd == "analytics") {
            json out = Analytics();
            // The "outbox" key is present only when there is an outbox to tell of.
            if (json outbox = AnalyticsOutbox(m_world); !outbox.is_null()) {
                out["outbox"] = std::move(outbox);
            }
            return out;
        }
        if (cmd == "notifications") {
            return NotificationList(m_world);
        }
        if (cmd == "log") {
            return LogLines();
        }
        if (cmd == "ad") {
            return AdCommand(m_world, args);
        }
        if (cmd == "backups") {
            // May be null; that is answered as an error only after the wait below.
            SaveBackups* backups = m_world.Services().backups.get();
            if (args.size() != 1) {
                return Error("backups takes no argument");
            }
            // A backup being finished off the frame is listed once it is named.
            if (auto* scheduler = m_world.FindObjectOfType<SaveBackupScheduler>()) {
                scheduler->WaitForBackup();
            }
            return backups ? BackupsJson(*backups)
                           : Error("backups: this game's save lives in memory (start it with --save FILE)");
        }
        if (cmd == "export") {
            return SaveCodeCommands::Export(m_world, args);
        }
        if (cmd == "import") {
            json answer = SaveCodeCommands::Import(m_world, args);
            // The game restarts on the imported save: this one ends without its quit calls, which would
            // write the old game's clocks over it.
            m_quit = m_quit || answer.contains("restart");
            return answer;
        }
    } catch (const std::exception& e) {
        return Error(cmd + ": " + e.what());
    }
    return Error("unknown command \"" + cmd + "\"");
}

}  // namespace qv
