#include "core/LifetimeStats.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/LifetimeSaveKeys.h"
#include "core/StoredNumber.h"
#include "engine/World.h"

namespace qv {

namespace {

// A counter as stored; a negative or foreign value counts from 0 in memory, with an ERROR line.
long long ReadCount(World& world, SaveKey key) {
    SaveStore& store = world.Store();
    if (!store.HasKey(key)) {
        return 0;
    }
    const int32_t n = store.GetInt(key, -1);
    if (n < 0) {
        world.GetLog().Error("save key \"" + std::string(key.Name()) + "\" holds no count (" +
                             std::to_string(n) + "); the statistics count it from 0");
        return 0;
    }
    return n;
}

void AddCount(World& world, SaveKey key, long long add) {
    const long long now = ReadCount(world, key) + add;
    world.Store().SetInt(key,
                         static_cast<int32_t>(std::min<long long>(now, std::numeric_limits<int32_t>::max())));
}

double ReadEnergy(World& world) {
    SaveStore& store = world.Store();
    if (!store.HasKey(LifetimeSaveKeys::EnergyEarned)) {
        return 0.0;
    }
    const std::string text = store.GetString(LifetimeSaveKeys::EnergyEarned, "");
    const std::optional<double> value = ParseStoredDouble(text);
    if (!value || !std::isfinite(*value) || *value < 0.0) {
        world.GetLog().Error("save key \"" + std::string(LifetimeSaveKeys::EnergyEarned.Name()) +
                             "\" holds \"" + text.substr(0, 40) +
                             "\", which is no amount; the statistics count it from 0");
        return 0.0;
    }
    return *value;
}

}  // namespace

void LifetimeStats::CountTap(World& world) {
    AddCount(world, LifetimeSaveKeys::Taps, 1);
}

void LifetimeStats::CountEnergyEarned(World& world, double gain) {
    if (!(gain > 0.0) || !std::isfinite(gain)) {
        return;
    }
    const double total = ReadEnergy(world) + gain;
    if (std::isfinite(total)) {
        world.Store().SetString(LifetimeSaveKeys::EnergyEarned, FormatStoredDouble(total));
    }
}

void LifetimeStats::CountVideo(World& world) {
    AddCount(world, LifetimeSaveKeys::Videos, 1);
}

void LifetimeStats::CountBaby(World& world) {
    AddCount(world, LifetimeSaveKeys::Babies, 1);
}

LifetimeStats::Figures LifetimeStats::Read(World& world) {
    Figures f;
    f.taps = ReadCount(world, LifetimeSaveKeys::Taps);
    f.energyEarned = ReadEnergy(world);
    f.videos = ReadCount(world, LifetimeSaveKeys::Videos);
    f.babies = ReadCount(world, LifetimeSaveKeys::Babies);
    f.playSeconds = static_cast<double>(ReadCount(world, LifetimeSaveKeys::PlaySeconds));
    if (const LifetimeStats* stats = world.FindObjectOfType<LifetimeStats>()) {
        f.playSeconds += stats->m_unwritten;
    }
    return f;
}

void LifetimeStats::Update() {
    World& w = world();
    if (w.IsPaused()) {
        return;
    }
    const double dt = w.Time().unscaledDeltaTime;
    m_unwritten += dt;
    m_sinceWrite += dt;
    if (m_sinceWrite >= kWriteEverySeconds) {
        WritePlayTime();
    }
}

void LifetimeStats::OnApplicationPause(bool paused) {
    if (paused) {
        WritePlayTime();
    }
}

void LifetimeStats::OnApplicationQuit() {
    WritePlayTime();
}

void LifetimeStats::WritePlayTime() {
    m_sinceWrite = 0.0;
    const double whole = std::floor(m_unwritten);
    if (whole < 1.0) {
        return;
    }
    AddCount(world(), LifetimeSaveKeys::PlaySeconds, static_cast<long long>(whole));
    m_unwritten -= whole;  // the fraction waits for the next write
}

}  // namespace qv
