// The game's sounds: every effect is a short, bounded sound that starts and ends quietly; the mixer plays
// what it is given at the player's volume and nothing while muted; and the cues read from a playing game
// name what the player did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HeadlessScreen.h"
#include "SoundBank.h"
#include "SoundCues.h"
#include "SoundMixer.h"
#include "contracts/PersonUpgradesContract.h"
#include "contracts/TapAreaContract.h"
#include "core/MainData.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

const SoundEffect kEffects[] = {SoundEffect::Tap,    SoundEffect::Purchase, SoundEffect::Week,
                                SoundEffect::Reward, SoundEffect::Birth,    SoundEffect::VideoEnd};

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

std::vector<float> Render(SoundMixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2, 1.0f);  // anything the mixer leaves unwritten shows
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundBank, EveryEffectIsShortBoundedAndEndsWithoutAClick) {
    const SoundBank bank;
    for (SoundEffect effect : kEffects) {
        const std::vector<float>& s = bank.Effect(effect);
        const char* name = SoundBank::Name(effect);
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_LE(s.size(), 3u * SoundBank::kRate) << name << " is short";
        EXPECT_GT(Peak(s), 0.1f) << name << " is heard";
        EXPECT_LE(Peak(s), 1.0f) << name << " does not clip";
        EXPECT_LT(std::fabs(s.front()), 0.05f) << name << " starts quietly";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << name << " fades out rather than stops";
    }
    const std::vector<float>& music = bank.Music();
    ASSERT_GT(music.size(), 4u * SoundBank::kRate);
    EXPECT_LT(Peak(music), 0.5f) << "the music stays under the effects";
    EXPECT_LT(std::fabs(music.front() - music.back()), 0.01f) << "the loop closes without a jump";
}

TEST(SoundMixer, PlaysAtTheVolumeAndNothingWhileMuted) {
    const SoundBank bank;
    struct Case {
        const char* what;
        bool muted;
        float volume;
        bool heard;
    };
    const Case cases[] = {
        {"full volume", false, 1.0f, true},
        {"a low volume", false, 0.2f, true},
        {"volume at zero", false, 0.0f, false},
        {"muted", true, 1.0f, false},
    };
    float full = 0.0f;
    for (const Case& c : cases) {
        SoundMixer mixer(bank);
        mixer.SetMusic(false);
        mixer.SetMuted(c.muted);
        mixer.SetVolume(c.volume);
        EXPECT_EQ(Peak(Render(mixer, 256)), 0.0f) << c.what << ": silence before the tap";
        mixer.Play(SoundEffect::Tap);
        const float peak = Peak(Render(mixer, 2048));
        if (c.heard) {
            EXPECT_GT(peak, 0.001f) << c.what;
        } else {
            EXPECT_EQ(peak, 0.0f) << c.what;
        }
        if (c.volume == 1.0f && !c.muted) {
            full = peak;
        } else if (c.heard) {
            EXPECT_LT(peak, full) << c.what << " is quieter";
        }
        Render(mixer, 8192);
        EXPECT_EQ(Peak(Render(mixer, 256)), 0.0f) << c.what << ": the tap is over";
    }
}

TEST(SoundMixer, EffectsPlayedWhileMutedDoNotBurstOutWhenTheSoundComesBack) {
    const SoundBank bank;
    SoundMixer mixer(bank);
    mixer.SetMusic(false);
    mixer.Play(SoundEffect::Week);
    mixer.SetMuted(true);
    mixer.Play(SoundEffect::Birth);
    EXPECT_EQ(Peak(Render(mixer, 1024)), 0.0f);
    mixer.SetMuted(false);
    EXPECT_EQ(mixer.Playing(), 0u);
    EXPECT_EQ(Peak(Render(mixer, 4096)), 0.0f);
}

TEST(SoundMixer, AVolumeChangeRampsAcrossABufferAndManyEffectsStayBounded) {
    const SoundBank bank;
    SoundMixer mixer(bank);
    mixer.SetVolume(1.0f);
    Render(mixer, 512);  // the music plays at full volume
    mixer.SetVolume(0.0f);
    const std::vector<float> ramp = Render(mixer, 4096);
    // The first frames still carry the old level; the last is silent.
    EXPECT_GT(Peak(std::vector<float>(ramp.begin(), ramp.begin() + 400)), 0.0f);
    EXPECT_EQ(ramp[ramp.size() - 1], 0.0f);
    mixer.SetVolume(1.0f);
    for (int i = 0; i < 40; ++i) {
        mixer.Play(SoundEffect::Reward);
    }
    EXPECT_LE(mixer.Playing(), SoundMixer::kMaxVoices);
    EXPECT_LE(Peak(Render(mixer, 4096)), 1.0f);
    mixer.SetVolume(NAN);
    Render(mixer, 256);  // the ramp down
    EXPECT_EQ(Peak(Render(mixer, 8192)), 0.0f) << "a volume that is not a number is silence";
}

class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Boot();
        screen = std::make_unique<test::HeadlessScreen>(world.world());
        world.Frames(30);
        cues.Take(world.world());  // what was there before makes no sound
    }
    void TearDown() override { screen.reset(); }
    std::vector<SoundEffect> Frames(int n) {
        std::vector<SoundEffect> all;
        for (int i = 0; i < n; ++i) {
            world.Frames(1);
            for (SoundEffect e : cues.Take(world.world())) {
                all.push_back(e);
            }
        }
        return all;
    }
    static bool Has(const std::vector<SoundEffect>& effects, SoundEffect e) {
        return std::find(effects.begin(), effects.end(), e) != effects.end();
    }

    test::TestWorld world;
    std::unique_ptr<test::HeadlessScreen> screen;
    SoundCues cues;
};

TEST_F(SoundCuesTest, ATapAPurchaseAndTheWeekRewardEachHaveTheirSound) {
    EXPECT_TRUE(Frames(30).empty()) << "a game left alone makes no effect sound";

    ASSERT_TRUE(screen->Click(world.world(), tap_area::kTapButton.path));
    std::vector<SoundEffect> heard = cues.Take(world.world());
    EXPECT_EQ(heard, std::vector<SoundEffect>{SoundEffect::Tap});

    MainData::Instance()->AddEnergy(1e6, true, false);
    world.Frames(30);
    cues.Take(world.world());
    View* buy = world.world().Views().Find(person_upgrades::kButtons.At(0));
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->Click());
    heard = Frames(2);
    EXPECT_TRUE(Has(heard, SoundEffect::Purchase));
    EXPECT_FALSE(Has(heard, SoundEffect::Tap));

    UIManager::Instance()->ShowNextWeekPanel();
    heard = Frames(30);
    EXPECT_TRUE(Has(heard, SoundEffect::Week) || Has(heard, SoundEffect::Reward))
        << "the week's reward panel opening is heard";
}

}  // namespace
}  // namespace qv
