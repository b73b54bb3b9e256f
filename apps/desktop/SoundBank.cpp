#include "SoundBank.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

struct Tone {
    double start = 0.0;   // seconds into the sound
    double freq = 440.0;  // Hz
    double length = 0.2;  // seconds until silent
    double gain = 0.5;
    double attack = 0.004;  // seconds
    double bend = 1.0;      // the pitch at the end over the pitch at the start (a tap's drop)
    double bell = 0.3;      // share of the bright overtones
};

// Adds a tone: a fast attack, an exponential fade to silence at its length, a sine with two soft
// overtones. Writes past the end wrap to the start, so a loop's tails ring into its beginning.
void Add(std::vector<float>& out, const Tone& t, bool wrap) {
    const size_t n = out.size();
    const auto first = static_cast<size_t>(t.start * SoundBank::kRate);
    const auto count = static_cast<size_t>(t.length * SoundBank::kRate);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= n) {
            if (!wrap) {
                break;
            }
            at %= n;
        }
        const double s = static_cast<double>(i) / SoundBank::kRate;
        const double k = static_cast<double>(i) / static_cast<double>(count);
        const double freq = t.freq * std::pow(t.bend, k);
        phase += 2.0 * kPi * freq / SoundBank::kRate;
        const double env = std::min(1.0, s / t.attack) * std::exp(-5.0 * k) * (1.0 - k);
        const double wave = std::sin(phase) * (1.0 - t.bell) +
                            t.bell * (0.6 * std::sin(2.0 * phase) + 0.4 * std::sin(3.0 * phase + 0.3));
        out[at] += static_cast<float>(t.gain * env * wave);
    }
}

std::vector<float> Sound(double seconds, std::initializer_list<Tone> tones) {
    std::vector<float> out(static_cast<size_t>(seconds * SoundBank::kRate), 0.0f);
    for (const Tone& t : tones) {
        Add(out, t, false);
    }
    return out;
}

// A chord held softly: slow attack and release, no overtones to speak of.
void Pad(std::vector<float>& out, double start, double length, std::initializer_list<int> notes,
         double gain) {
    const size_t n = out.size();
    const auto first = static_cast<size_t>(start * SoundBank::kRate);
    const auto count = static_cast<size_t>(length * SoundBank::kRate);
    for (int note : notes) {
        const double freq = Note(note);
        for (size_t i = 0; i < count; ++i) {
            const double s = static_cast<double>(i) / SoundBank::kRate;
            const double rise = std::min(1.0, s / 1.2);
            const double fall = std::min(1.0, (length - s) / 1.6);
            const double wave = std::sin(2.0 * kPi * freq * s) + 0.15 * std::sin(4.0 * kPi * freq * s);
            out[(first + i) % n] += static_cast<float>(gain * rise * fall * wave);
        }
    }
}

}  // namespace

const char* SoundBank::Name(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Tap:
            return "tap";
        case SoundEffect::Purchase:
            return "purchase";
        case SoundEffect::Week:
            return "week";
        case SoundEffect::Reward:
            return "reward";
        case SoundEffect::Birth:
            return "birth";
        case SoundEffect::VideoEnd:
            return "videoEnd";
    }
    return "?";
}

SoundBank::SoundBank() {
    // Semitones from A4: C5 3, E5 7, G5 10, A5 12, B5 14, C6 15, D6 17, E6 19, G6 22, A6 24.
    m_effects[static_cast<size_t>(SoundEffect::Tap)] =
        Sound(0.09, {{.freq = Note(15), .length = 0.08, .gain = 0.45, .attack = 0.002, .bend = 0.7}});
    m_effects[static_cast<size_t>(SoundEffect::Purchase)] =
        Sound(0.45, {{.start = 0.0, .freq = Note(19), .length = 0.18, .gain = 0.35},
                     {.start = 0.08, .freq = Note(24), .length = 0.36, .gain = 0.4}});
    m_effects[static_cast<size_t>(SoundEffect::Week)] =
        Sound(1.1, {{.start = 0.0, .freq = Note(3), .length = 0.6, .gain = 0.3},
                    {.start = 0.12, .freq = Note(7), .length = 0.6, .gain = 0.3},
                    {.start = 0.24, .freq = Note(10), .length = 0.6, .gain = 0.3},
                    {.start = 0.36, .freq = Note(15), .length = 0.7, .gain = 0.35}});
    m_effects[static_cast<size_t>(SoundEffect::Reward)] =
        Sound(0.9, {{.start = 0.0, .freq = Note(10), .length = 0.4, .gain = 0.25, .bell = 0.5},
                    {.start = 0.06, .freq = Note(14), .length = 0.4, .gain = 0.25, .bell = 0.5},
                    {.start = 0.12, .freq = Note(17), .length = 0.45, .gain = 0.25, .bell = 0.5},
                    {.start = 0.18, .freq = Note(22), .length = 0.7, .gain = 0.3, .bell = 0.5}});
    // A lullaby's first phrase over a held chord.
    std::vector<float> birth = Sound(2.6, {{.start = 0.0, .freq = Note(10), .length = 0.7, .gain = 0.3},
                                           {.start = 0.35, .freq = Note(15), .length = 0.7, .gain = 0.3},
                                           {.start = 0.7, .freq = Note(19), .length = 0.8, .gain = 0.3},
                                           {.start = 1.1, .freq = Note(17), .length = 0.6, .gain = 0.28},
                                           {.start = 1.45, .freq = Note(15), .length = 1.1, .gain = 0.32}});
    Pad(birth, 0.0, 2.6, {-9, -5, -2}, 0.05);
    m_effects[static_cast<size_t>(SoundEffect::Birth)] = std::move(birth);
    m_effects[static_cast<size_t>(SoundEffect::VideoEnd)] =
        Sound(0.6, {{.start = 0.0, .freq = Note(5), .length = 0.3, .gain = 0.3},
                    {.start = 0.14, .freq = Note(12), .length = 0.45, .gain = 0.32}});

    // Four bars of four seconds: C, A minor, F, G, each with a slow plucked line on top.
    constexpr double kBar = 4.0;
    m_music.assign(static_cast<size_t>(4 * kBar * kRate), 0.0f);
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int line[4][4] = {{3, 7, 10, 7}, {0, 3, 7, 3}, {-4, 0, 3, 0}, {-2, 2, 5, 2}};
    for (int bar = 0; bar < 4; ++bar) {
        Pad(m_music, bar * kBar, kBar + 1.2, {chords[bar][0], chords[bar][1], chords[bar][2]}, 0.05);
        for (int beat = 0; beat < 4; ++beat) {
            Add(m_music,
                {.start = bar * kBar + beat * 1.0,
                 .freq = Note(line[bar][beat]),
                 .length = 0.9,
                 .gain = 0.07},
                true);
        }
    }
}

}  // namespace qv
