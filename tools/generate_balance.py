#!/usr/bin/env python3
"""Generates the built-in balance files content/balance/*.json from the few numbers below.

    python3 tools/generate_balance.py               # write the files and print the model's timeline
    python3 tools/generate_balance.py --model-fit   # ... with the price levels fitted to the model player
    python3 tools/generate_balance.py --check       # print the timeline of the shipped files, write nothing

The price levels of the babies after the first come from tools/balance_fit.json, which tools/fit_balance.py
measures with the game itself (the balance simulator); without that file, or with --model-fit, they are fitted
to the model player below.

The JSON files are what ships; this script is how they were made. Retune by changing PARAMETERS (and the fixed
records further down) and running it again. The model player that fits the prices and prints the timeline is
described in content/balance/README.md. Python 3, standard library only.
"""

import copy
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "balance")
FIT_FILE = os.path.join(ROOT, "tools", "balance_fit.json")

PERSONS = 5
BABIES = 3            # prestige levels 1..3; entry 0 repeats the first baby (the tutorial reads its prices)
WEEKS = 40
TIERS = PERSONS * BABIES

# The twelve upgrades in display order, with their group.
UPGRADES = [
    ("food", "diet"), ("drink", "diet"), ("vitamin", "diet"),
    ("swim", "physical"), ("walk", "physical"), ("exercise", "physical"),
    ("reading", "leisure"), ("watching", "leisure"), ("music", "leisure"),
    ("sleep", "relaxation"), ("partner", "relaxation"), ("meditaion", "relaxation"),
]
GROUPS = ["diet", "leisure", "physical", "relaxation"]

PARAMETERS = {
    # Babies are played in tiers: all first babies (persons 0..4), then all second babies, then all third:
    # tier = (baby - 1) * 5 + person. Incomes grow by IPS_GROWTH per tier; the price level of each tier after
    # the first is fitted so that the model player takes TIER1_HOURS for tier 1, and TIER_GROWTH times longer
    # for each tier after it.
    "IPS_GROWTH": 5.0,
    "TIER1_HOURS": 8.0,
    "TIER_GROWTH": 1.25,
    # Within a baby, upgrade j costs cost level * UPGRADE_COST_STEP^j and earns ips level * UPGRADE_IPS_STEP^j.
    # Tier 0 has the cost level BASE_COST (the first price the tutorial shows) and the ips level BASE_IPS.
    "BASE_COST": 100.0,
    "BASE_IPS": 8.0,
    "UPGRADE_COST_STEP": 3.2,
    "UPGRADE_IPS_STEP": 2.45,
    # The price of an upgrade's last level is PRICE_SPREAD + 1 times its first: coeff = levelCap / PRICE_SPREAD.
    "PRICE_SPREAD": 3.0,
    # Every baby but the first woman's first (the first sitting) is played mostly idle, a session of income at a time, so its levels
    # are priced nearly alike: upgrade j costs LATER_COST_STEP^j and earns LATER_IPS_STEP^j times upgrade 0,
    # and a last level costs LATER_PRICE_SPREAD + 1 times the first. The whole baby costs and earns what it
    # would with the first sitting's shape at the same price level, so the fitted levels and the entry
    # prices keep their meaning.
    "LATER_COST_STEP": 1.0,
    "LATER_IPS_STEP": 1.0,
    "LATER_PRICE_SPREAD": 3.0,
    # Level caps of the twelve upgrades of person 0; person p has (1 + CAP_GROWTH * p) times as many. A later
    # baby lasts up to 40 sessions and a session pays for only a share of her levels (the break pays for
    # more): a level at least every two minutes of play needs thousands of levels for the later women. The
    # first woman's caps are the first sitting's, and her later babies share her weeks, so they keep them.
    "CAPS": [50, 46, 42, 40, 38, 36, 34, 32, 30, 28, 26, 25],
    "CAP_GROWTH": 3.5,
    # The caps the cost and income of a whole baby are reckoned with (as if person p had (1 + FIT_CAP_GROWTH
    # * p) times the caps of person 0), so that more levels split the same prices finer instead of making
    # a woman dearer: the order of the babies and the fitted price levels stay as they are.
    "FIT_CAP_GROWTH": 0.2,
    # Upgrade j opens when upgrade j - 1 reaches this share of its cap.
    "REQUIREMENT_SHARE": 0.3,
    # Week durations of a plain player of the first baby grow by this factor from one week to the next.
    "WEEK_GROWTH": 1.015,
    # ... except the first week of the first person, which the plain player finishes after this many seconds.
    "FIRST_WEEK_SECONDS": 40.0,
    # Entering a tier (unlocking a person, starting a baby) costs this many seconds of the whole income of the
    # baby of the tier before (all its upgrades at their caps, without bonuses).
    "ENTRY_SECONDS": 90.0,
    # Week energy reward = cheapest next level price x multiplier, from the first to the last week (late weeks
    # have few, dear levels: the reward stays a part of a week, not a week).
    "WEEK_REWARD_FIRST": 1.5,
    "WEEK_REWARD_LAST": 0.6,
    # Weeks that pay diamonds instead (index = completed week), per person.
    "DIAMOND_WEEKS": [4, 8, 12, 16, 20, 24, 28, 32, 36],
    "DIAMONDS_FIRST": 50.0,
    "DIAMONDS_STEP": 10.0,
    "DIAMONDS_PERSON_STEP": 10.0,
    # General upgrades: price factors per level and the tap value factor.
    "TAP_PRICE_STEP": 1.7,
    "TAP_VALUE_STEP": 1.2,
    "OFFLINE_PRICE_STEP": 4.5,
    # Video levels of the two offline upgrades (the tap's are 11, 21, 31 ...): a player who never watches stops
    # at the first one, 2 hours at 25 %; one who watches passes 5 hours and reaches about 80 %.
    "OFFLINE_FIRST_VIDEO_LEVEL": 12,
    "OFFLINE_VIDEO_STEP": 6,
    # Group upgrades: percent at level 0, its factor per level, the highest level and the price factor.
    "GROUP_VALUE": 10.0,
    "GROUP_VALUE_STEP": 1.12,
    "GROUP_MAX_LEVEL": 30,
    "GROUP_PRICE_STEP": 3.3,
    # Decor: price in diamonds of the first variant (x1.32 per variant, +5 % per category), its percent and the
    # step per variant. At 80 the diamond weeks buy about one variant a session.
    "DECOR_PRICE": 80.0,
    "DECOR_FIRST": 1.0,
    "DECOR_STEP": 0.4,
}

# The model player (see README): taps while playing, buys the best income per energy, takes rewards once.
MODEL = {
    "TAPS_PER_SECOND": 3.0,
    "SESSION_MINUTES": 5.0,     # after the first sitting: short sessions ...
    "AWAY_HOURS": 4.0,          # ... with this long away between them
    "X10_FROM_WEEK": 3,         # buys one level at a time before this week of the first baby, then up to 10
    "CHUNK": 10,
    "PATIENCE_SECONDS": 20.0,   # waits this long for the best purchase, else buys the best one affordable
}


def tier_of(person, baby):
    return (baby - 1) * PERSONS + person


def person_baby_of(tier):
    return tier % PERSONS, tier // PERSONS + 1


def sig(x, digits=3):
    """x rounded to `digits` significant digits (prices read better)."""
    if x == 0:
        return 0.0
    e = math.floor(math.log10(abs(x)))
    step = 10.0 ** (e - digits + 1)
    v = round(x / step) * step
    return float(round(v)) if v >= 10 ** (digits - 1) else round(v, max(0, digits - 1 - e))


# ---------------------------------------------------------------------------------------------------------------
# The records


def caps_of(person, P, growth="CAP_GROWTH"):
    scale = 1.0 + P[growth] * person
    return [max(1, int(round(c * scale))) for c in P["CAPS"]]


def requirements_of(caps, P):
    reqs = [([], [])]
    for j in range(1, len(caps)):
        idx = [j - 1]
        lvl = [max(1, int(round(caps[j - 1] * P["REQUIREMENT_SHARE"])))]
        # The first upgrade of a group also waits for the first upgrade of the group before.
        if j % 3 == 0:
            idx.append(j - 3)
            lvl.append(max(1, int(round(caps[j - 3] * 0.5))))
        reqs.append((idx, lvl))
    return reqs


def shape_of(person, baby, P):
    """(cost step, ips step, price spread) of the upgrades of a baby."""
    if person == 0 and baby == 1:
        return P["UPGRADE_COST_STEP"], P["UPGRADE_IPS_STEP"], P["PRICE_SPREAD"]
    return P["LATER_COST_STEP"], P["LATER_IPS_STEP"], P["LATER_PRICE_SPREAD"]


def upgrade_total(cap, spread):
    """The price of all levels of an upgrade whose first level costs 1."""
    return cap + (cap - 1) * spread / 2.0


def upgrades_of(person, cost_level, ips_level, P, baby=1):
    caps = caps_of(person, P)
    reqs = requirements_of(caps, P)
    cost_step, ips_step, spread = shape_of(person, baby, P)
    # Scaled to the whole cost and income of the first sitting's shape at the same levels.
    c0, i0, s0 = P["UPGRADE_COST_STEP"], P["UPGRADE_IPS_STEP"], P["PRICE_SPREAD"]
    fit_caps = caps_of(person, P, "FIT_CAP_GROWTH")
    cost_scale = (sum(c0 ** j * upgrade_total(c, s0) for j, c in enumerate(fit_caps)) /
                  sum(cost_step ** j * upgrade_total(c, spread) for j, c in enumerate(caps)))
    ips_scale = (sum(i0 ** j * c for j, c in enumerate(fit_caps)) /
                 sum(ips_step ** j * c for j, c in enumerate(caps)))
    ups = []
    for j, (name, category) in enumerate(UPGRADES):
        ups.append({
            "upgradeName": name,
            "category": category,
            "baseCost": sig(cost_level * cost_scale * cost_step ** j),
            "coeff": round(caps[j] / spread, 3),
            "ips": sig(ips_level * ips_scale * ips_step ** j),
            "levelCap": caps[j],
            "unlockReqUpgrades": reqs[j][0],
            "unlockReqLevels": reqs[j][1],
        })
    return ups


def set_tier(db, tier, cost_level, P):
    """Writes the upgrades of a tier (and, for a first baby, the tutorial's copy in prestige entry 0)."""
    person, baby = person_baby_of(tier)
    ups = upgrades_of(person, cost_level, P["BASE_IPS"] * P["IPS_GROWTH"] ** tier, P, baby)
    prestige = db["personsUpgradeDatas"][person]["prestige"]
    prestige[baby] = {"personUpgradesData": ups}
    if baby == 1:
        prestige[0] = {"personUpgradesData": copy.deepcopy(ups)}


def general_upgrades(P):
    return {
        "tapBasePrice": 2000.0, "tapCoef": P["TAP_PRICE_STEP"], "tapMaxLvl": 60.0, "tapBaseValue": 100.0,
        "tapCoefValue": P["TAP_VALUE_STEP"], "tapAdsEnable": True, "tapBeginAdsLevel": 11, "tapStepAdsLevel": 10,
        "tapAdsCoefValue": 1.5,
        "offlineTimeBasePrice": 20000.0, "offlineTimeCoef": P["OFFLINE_PRICE_STEP"], "offlineTimeMaxLvl": 24.0,
        "offlineTimeLimitBase": 60.0, "offlineTimeLimitCoef": 1.06, "offlineTimeAdsEnable": True,
        "offlineTimeBeginAdsLevel": P["OFFLINE_FIRST_VIDEO_LEVEL"], "offlineTimeStepAdsLevel": P["OFFLINE_VIDEO_STEP"],
        "offlineTimeAdsCoefValue": 1.25,
        "bonusInMinBase": 20000.0, "bonusInMinCoef": P["OFFLINE_PRICE_STEP"], "bonusInMinMaxLvl": 24.0,
        "bonusInMinProc": 10.0, "bonusInMinProcCoef": 1.08, "bonusInMinAdsEnable": True,
        "bonusInMinBeginAdsLevel": P["OFFLINE_FIRST_VIDEO_LEVEL"], "bonusInMinStepAdsLevel": P["OFFLINE_VIDEO_STEP"],
        "bonusInMinAdsCoefValue": 1.25,
    }


def group_upgrades(P):
    """diet, leisure, physical, relaxation: each opens at a week of the first person."""
    out = []
    for base, week in [(5000.0, 6), (20000.0, 14), (10000.0, 10), (50000.0, 18)]:
        out.append({"basePrice": base, "coef": P["GROUP_PRICE_STEP"], "maxLevel": P["GROUP_MAX_LEVEL"],
                    "value": P["GROUP_VALUE"], "valueCoef": P["GROUP_VALUE_STEP"], "requirementsWeek": week})
    return out


CATEGORY_SPRITES = ["bed", "toy", "carpet", "chair", "clock", "cupboard", "curtains", "comod", "shelf", "wall",
                    "window"]
ROOM_ITEM_TYPES = ["BedKey", "PonieKey", "CarpetKey", "ChildChairKey", "ClockKey", "ClosetKey", "CurtainKey",
                   "ComodKey", "ShelfKey", "RoomWallKey", "WindowKey"]


def decor(P):
    arrays = []
    for c, sprite in enumerate(CATEGORY_SPRITES):
        items = []
        for i in range(15):
            # Every fifth variant from the third on opens with videos instead of diamonds.
            ads = 3 + i // 5 if i % 5 == 2 else 0
            items.append({
                "itemType": ROOM_ITEM_TYPES[c],
                "price": sig(P["DECOR_PRICE"] * (1.0 + 0.05 * c) * 1.32 ** i, 2),
                "multi": round(P["DECOR_FIRST"] + P["DECOR_STEP"] * i, 2),
                "adWatchToOpen": ads,
                "sprite": "%s_%02d" % (sprite, i + 1),
                "id": i,
            })
        arrays.append({"array": items})
    return arrays


# The prizes of the daily calendar, the gifts and the roulette, and the settings of boosters, ads and tutorial,
# as they ship. Prizes pay seconds of income (Ips), diamonds, spins or booster seconds, so they keep their worth
# at every stage of the game. No prize pays more than 5 minutes of income: the first sitting's weeks take a
# minute or two each, and the prizes it meets (the first day, the first gift, the three first spins) must not
# skip a whole stretch of it.


def reward(kind, value, booster="autoClick", wait=0):
    return {"rewardType": kind, "value": value, "waitMinutes": wait, "optionalBoosterType": booster}


def spin(kind, value, booster="autoClick"):
    return {"rewardType": kind, "value": value, "optionalBoosterType": booster}


REWARDS_FIXED = {
    "dailyData": {
        "weekToShow": 5,
        "rewards": [
            reward("Ips", 60, wait=1440),
            reward("Diamonds", 20, wait=1440),
            reward("FreeSpin", 2, wait=1440),
            reward("Booster", 600, "energyX2", 1440),
            reward("Ips", 300, wait=1440),
            reward("Booster", 600, "autoClick", 1440),
            reward("Diamonds", 100, wait=1440),
        ],
    },
    "giftData": {
        "weekToShow": 7,
        "gifts": [
            reward("Ips", 60, wait=5),
            reward("Diamonds", 5, wait=15),
            reward("FreeSpin", 1, wait=30),
            reward("Booster", 300, "energyX2", 60),
            reward("Diamonds", 15, wait=120),
        ],
    },
    "rouletteData": {
        "weekToShow": 8,
        "freeSpinTimer": 180,
        "initSpinCount": 3,
        "spinCount": 4.0,
        "spinSpeed": 720.0,
        "minSpinSpeed": 0.08,
        "startSlowAngle": 120.0,
        "beginSlowAngle": 540.0,
        "delayShowSimpleTakeButton": 2.0,
        "chances": [22.0, 14.0, 10.0, 16.0, 8.0, 6.0, 14.0, 10.0],
        "spins": [
            spin("Ips", 30),
            spin("Ips", 120),
            spin("Booster", 300, "autoClick"),
            spin("Diamonds", 5),
            spin("FreeSpin", 1),
            spin("Diamonds", 25),
            spin("Booster", 300, "energyX2"),
            spin("Ips", 300),
        ],
        "moneyProbability": 0.0,
        "roomItemProbability": 0.0,
        "softCurrencyProbability": 0.3,
        "boosterProbability": 0.25,
        "freeSpinProbability": 0.08,
        "energyBase": 1000.0,
        "energyCoeff": 1.5,
        "energyPerLevel": 100.0,
        "rewardTimeAutoClick": 300.0,
        "rewardTimeEnergyX2": 300.0,
        "rewardTimeAddEnergy": 0.0,
    },
}

SETTINGS = {
    "bonusesData": {
        "addEnergyCoef": 120.0, "doubleEnergyMin": 3, "autoclickMin": 2, "hideTime": 120.0, "againTime": 60.0,
        "weekToShowAddEnergy": 4, "weekToShowAutoClick": 2, "weekToShowEnergyX2": 6,
        "showAddEnergyWithTutor": True, "showAutoClickWithTutor": True, "showEnergyX2WithTutor": True,
        "firstAddEnergyFree": True, "firstAutoClickFree": True, "firstEnergyX2Free": True,
    },
    "adsSettingsData": {
        "interstitialStartDelay": 240.0, "interstitialIntervalDelay": 120.0, "interstitialStartShowWeek": 10,
        "rateUsFirstStartShowWeek": 12, "rateUsSecondStartShowWeek": 30, "rateUsPerons2StartShowWeek": 10,
    },
    "tutorialData": {
        "openX10X100TutrWeek": MODEL["X10_FROM_WEEK"], "openGeneralUpgradeTutrWeek": 3,
        "isGeneralUpgradeWithWeekTrigger": False,
    },
    "noThanksDelay": 2.0,
}


# ---------------------------------------------------------------------------------------------------------------
# The model player


def cost_of(u, level, n):
    """Price of buying n levels at `level`: the prices of levels level .. level + n (n + 1 prices)."""
    b = u["baseCost"]
    a = b / u["coeff"]
    return a * n * (n + 1) / 2.0 + b * (n + 1) + a * level * (n + 1)


def is_open(u, lv):
    return all(lv[i] >= r for i, r in zip(u["unlockReqUpgrades"], u["unlockReqLevels"]))


def is_video_level(enabled, begin, step, r, i):
    return enabled and (i == begin or (i > begin and step > 0 and i % step == r))


def general_value(base, coef, ads_coef, enabled, begin, step, r, level):
    v = base
    for i in range(level):
        v *= ads_coef if is_video_level(enabled, begin, step, r, i) else coef
    return v


def round_price(num):
    e = 1
    if num > 10000:
        e = 2
    if num > 10000000:
        e = 3
    if num > 10000000000:
        e = 4
    a = 10.0 ** e
    return a * round(num / a)


class Model:
    """Plays the balance: a first sitting of active play until the first baby is born, then short sessions
    with long absences. See content/balance/README.md for the assumptions."""

    def __init__(self, db, M):
        self.db = db
        self.M = M
        self.t = 0.0
        self.energy = 0.0
        self.diamonds = 0.0
        self.levels = {(0, 1): [0] * 12}    # (person, baby) -> levels
        self.tap = self.off_time = self.off_pct = 0
        self.groups = [0, 0, 0, 0]
        self.decor = {}                      # (person, category) -> selected variant
        self.decor_pct = 0.0
        self.person_baby = {0: 1}            # unlocked persons -> current baby
        self.log = []                        # (tier, week, time) of every finished week
        self.baby_done = []                  # (tier, person, baby, time)
        self.first_sitting = True
        self.longest_wait = 0.0              # between purchases in the first sitting
        self.longest_session_wait = 0.0      # ... and in the later sessions
        self.income_cache = None

    # -- values
    def upgrades(self, person, baby):
        return self.db["personsUpgradeDatas"][person]["prestige"][baby]["personUpgradesData"]

    def thresholds(self, person):
        return self.db["weeksDatas"][person]["countsForWeeks"]

    def g(self):
        return self.db["generalUpgradesData"]

    def group_pct(self, gi, level=None):
        d = self.db["groupsUpgradesDatas"][gi]
        return d["value"] * d["valueCoef"] ** (self.groups[gi] if level is None else level)

    def mult(self, category):
        return 1.0 + self.group_pct(GROUPS.index(category)) / 100.0

    def income(self):
        if self.income_cache is None:
            s = 0.0
            for person, baby in self.person_baby.items():
                for u, l in zip(self.upgrades(person, baby), self.levels[(person, baby)]):
                    s += u["ips"] * l * self.mult(u["category"])
            self.income_cache = s * (1.0 + self.decor_pct / 100.0)
        return self.income_cache

    def tap_value(self, level=None):
        g = self.g()
        return general_value(g["tapBaseValue"], g["tapCoefValue"], g["tapAdsCoefValue"], g["tapAdsEnable"],
                             g["tapBeginAdsLevel"], g["tapStepAdsLevel"], 1, self.tap if level is None else level)

    def off_minutes(self, level=None):
        g = self.g()
        return general_value(g["offlineTimeLimitBase"], g["offlineTimeLimitCoef"], g["offlineTimeAdsCoefValue"],
                             g["offlineTimeAdsEnable"], g["offlineTimeBeginAdsLevel"], g["offlineTimeStepAdsLevel"],
                             0, self.off_time if level is None else level)

    def off_percent(self, level=None):
        g = self.g()
        return general_value(g["bonusInMinProc"], g["bonusInMinProcCoef"], g["bonusInMinAdsCoefValue"],
                             g["bonusInMinAdsEnable"], g["bonusInMinBeginAdsLevel"], g["bonusInMinStepAdsLevel"],
                             0, self.off_pct if level is None else level)

    def cycle_seconds(self):
        return self.M["AWAY_HOURS"] * 3600.0 + self.M["SESSION_MINUTES"] * 60.0

    def week_of(self, person, level_sum):
        th = self.thresholds(person)
        return next((k + 1 for k, t in enumerate(th) if t > level_sum), len(th))

    # -- what to play
    def current(self):
        """(tier, person, baby) of the baby being played, or None between babies."""
        for person, baby in self.person_baby.items():
            lv = self.levels[(person, baby)]
            if any(l < u["levelCap"] for u, l in zip(self.upgrades(person, baby), lv)):
                return tier_of(person, baby), person, baby
        return None

    def next_entry(self):
        """(person, baby, price) of the next baby to start, or None when all fifteen are born."""
        tier = len(self.baby_done)
        if tier >= TIERS:
            return None
        person, baby = person_baby_of(tier)
        prices = self.db["personPricesDatas"][person]
        return person, baby, prices["unlockPrice"] if baby == 1 else prices["newBabyPrices"][baby - 1]

    def candidates(self):
        """(income gained per second, price, action) of every purchase on offer."""
        out = []
        cur = self.current()
        if cur is not None:
            tier, person, baby = cur
            lv = self.levels[(person, baby)]
            total = sum(lv)
            th = self.thresholds(person)
            to_week = next((t for t in th if t > total), th[-1]) - total
            chunk = 1 if tier == 0 and self.week_of(person, total) < self.M["X10_FROM_WEEK"] else self.M["CHUNK"]
            bonus = 1.0 + self.decor_pct / 100.0
            for j, u in enumerate(self.upgrades(person, baby)):
                if lv[j] >= u["levelCap"] or not is_open(u, lv):
                    continue
                n = min(chunk, u["levelCap"] - lv[j], to_week)
                out.append((u["ips"] * n * self.mult(u["category"]) * bonus, cost_of(u, lv[j], n), ("up", j, n)))
        g = self.g()
        share = 1.0 if self.first_sitting else self.M["SESSION_MINUTES"] * 60.0 / self.cycle_seconds()
        if self.tap < g["tapMaxLvl"]:
            gain = (self.tap_value(self.tap + 1) - self.tap_value()) * self.M["TAPS_PER_SECOND"] * share
            out.append((gain, g["tapBasePrice"] * g["tapCoef"] ** self.tap, ("tap",)))
        if not self.first_sitting:
            away = self.M["AWAY_HOURS"] * 60.0
            s = self.income() / self.cycle_seconds() * 60.0
            if self.off_time < g["offlineTimeMaxLvl"] and self.off_minutes() < away:
                extra = min(away, self.off_minutes(self.off_time + 1)) - self.off_minutes()
                price = round_price(g["offlineTimeBasePrice"] * g["offlineTimeCoef"] ** self.off_time)
                out.append((self.off_percent() / 100.0 * s * extra, price, ("offtime",)))
            if self.off_pct < g["bonusInMinMaxLvl"]:
                extra = self.off_percent(self.off_pct + 1) - self.off_percent()
                price = round_price(g["bonusInMinBase"] * g["bonusInMinCoef"] ** self.off_pct)
                out.append((extra / 100.0 * s * min(away, self.off_minutes()), price, ("offpct",)))
        first_week = self.week_of(0, sum(self.levels[(0, self.person_baby[0])]))
        for gi, d in enumerate(self.db["groupsUpgradesDatas"]):
            if self.groups[gi] >= d["maxLevel"] or not (first_week >= d["requirementsWeek"] or self.person_baby[0] >= 2):
                continue
            base = 0.0
            for person, baby in self.person_baby.items():
                for u, l in zip(self.upgrades(person, baby), self.levels[(person, baby)]):
                    if u["category"] == GROUPS[gi]:
                        base += u["ips"] * l
            gain = base * (self.group_pct(gi, self.groups[gi] + 1) - self.group_pct(gi)) / 100.0
            price = round_price(d["basePrice"] * d["coef"] ** self.groups[gi])
            out.append((gain * (1.0 + self.decor_pct / 100.0), price, ("group", gi)))
        return out

    def take_video_levels(self):
        """The video levels of the general upgrades are free: the model always watches."""
        g = self.g()
        while self.tap < g["tapMaxLvl"] and is_video_level(g["tapAdsEnable"], g["tapBeginAdsLevel"],
                                                           g["tapStepAdsLevel"], 1, self.tap):
            self.tap += 1
        while self.off_time < g["offlineTimeMaxLvl"] and is_video_level(
                g["offlineTimeAdsEnable"], g["offlineTimeBeginAdsLevel"], g["offlineTimeStepAdsLevel"], 0,
                self.off_time):
            self.off_time += 1
        while self.off_pct < g["bonusInMinMaxLvl"] and is_video_level(
                g["bonusInMinAdsEnable"], g["bonusInMinBeginAdsLevel"], g["bonusInMinStepAdsLevel"], 0,
                self.off_pct):
            self.off_pct += 1

    def buy(self):
        """Buys while the best purchase is affordable; returns the price it waits for (None: nothing left)."""
        while True:
            self.take_video_levels()
            cur = self.current()
            limit = None
            if cur is None:
                entry = self.next_entry()
                if entry is None:
                    return None
                person, baby, price = entry
                if self.energy > price:
                    self.energy -= price
                    self.person_baby[person] = baby
                    self.levels[(person, baby)] = [0] * 12
                    self.income_cache = None
                    continue
                limit = price       # saving for the next baby: only small side purchases
            cands = [c for c in self.candidates() if c[0] > 0 and (limit is None or c[1] < 0.05 * limit)]
            if not cands:
                return limit
            gain, cost, action = max(cands, key=lambda c: c[0] / c[1])
            if self.energy <= cost:
                # Rather than wait long for the best purchase, take the best one affordable now (fewer levels).
                rate = self.income() + self.M["TAPS_PER_SECOND"] * self.tap_value()
                if (cost - self.energy) / rate <= self.M["PATIENCE_SECONDS"]:
                    return cost if limit is None else min(cost, limit)
                now = [c for c in (self.affordable(c) for c in cands) if c is not None]
                if not now:
                    # Wake up when the first purchase of one level becomes affordable.
                    return min(self.smallest_price(c) for c in cands)
                gain, cost, action = max(now, key=lambda c: c[0] / c[1])
            self.energy -= cost
            self.apply(action, cur)
            self.income_cache = None

    def smallest_price(self, cand):
        gain, cost, action = cand
        if action[0] != "up":
            return cost
        _, person, baby = self.current()
        return cost_of(self.upgrades(person, baby)[action[1]], self.levels[(person, baby)][action[1]], 1)

    def affordable(self, cand):
        """The candidate, or an upgrade candidate cut to the levels the energy pays for, or None."""
        gain, cost, action = cand
        if cost < self.energy:
            return cand
        if action[0] != "up":
            return None
        _, person, baby = self.current()
        u = self.upgrades(person, baby)[action[1]]
        level = self.levels[(person, baby)][action[1]]
        for n in range(action[2] - 1, 0, -1):
            price = cost_of(u, level, n)
            if price < self.energy:
                return gain * n / action[2], price, ("up", action[1], n)
        return None

    def apply(self, action, cur):
        kind = action[0]
        if kind == "up":
            tier, person, baby = cur
            lv = self.levels[(person, baby)]
            lv[action[1]] += action[2]
            total = sum(lv)
            th = self.thresholds(person)
            if total in th:
                week = th.index(total) + 1
                self.log.append((tier, week, self.t))
                if week < WEEKS:
                    self.week_reward(person, baby, week)
            if all(l >= u["levelCap"] for u, l in zip(self.upgrades(person, baby), lv)):
                self.baby_done.append((tier, person, baby, self.t))
                self.first_sitting = False
        elif kind == "tap":
            self.tap += 1
        elif kind == "offtime":
            self.off_time += 1
        elif kind == "offpct":
            self.off_pct += 1
        elif kind == "group":
            self.groups[action[1]] += 1

    def week_reward(self, person, baby, week):
        """Taken once, without a video: diamonds on the weeks that have them, else energy."""
        diamonds = self.db["roomRewardForWeeksDatas"][person]["rewards"][week]
        if diamonds > 0:
            self.diamonds += diamonds
            self.buy_decor()
            return
        lv = self.levels[(person, baby)]
        costs = [cost_of(u, l, 1) for u, l in zip(self.upgrades(person, baby), lv)
                 if l < u["levelCap"] and is_open(u, lv)]
        self.energy += (min(costs) if costs else 100.0) * self.db["rewardForWeeksData"]["rewardMultipiers"][week]

    def buy_decor(self):
        """Diamonds buy the next decor variant with the best percent per diamond (variants for videos skipped)."""
        items = self.db["roomItemDatas"]
        while True:
            best = None
            for person in self.person_baby:
                for c in range(len(items)):
                    cur = self.decor.get((person, c), -1)
                    have = items[c]["array"][cur]["multi"] if cur >= 0 else 0.0
                    nxt = next((i for i in range(cur + 1, 15) if items[c]["array"][i]["adWatchToOpen"] == 0), None)
                    if nxt is None:
                        continue
                    it = items[c]["array"][nxt]
                    score = (it["multi"] - have) / it["price"]
                    if best is None or score > best[0]:
                        best = (score, person, c, nxt, it["price"], it["multi"] - have)
            if best is None or best[4] > self.diamonds:
                return
            _, person, c, i, price, delta = best
            self.diamonds -= price
            self.decor[(person, c)] = i
            self.decor_pct += delta
            self.income_cache = None

    # -- time
    def play(self, seconds):
        """Plays for `seconds` (the first sitting: until the first baby is born), jumping between purchases."""
        end = self.t + seconds
        first = self.first_sitting
        while self.t < end:
            target = self.buy()
            if target is None or (first and not self.first_sitting):
                return
            rate = self.income() + self.M["TAPS_PER_SECOND"] * self.tap_value()
            dt = max(1.0, math.ceil((target - self.energy) / rate + 1e-9))
            if self.t + dt > end:
                self.energy += rate * (end - self.t)
                self.t = end
                return
            self.energy += rate * dt
            self.t += dt
            if first:
                self.longest_wait = max(self.longest_wait, dt)
            else:
                self.longest_session_wait = max(self.longest_session_wait, dt)

    def start(self):
        self.play(math.inf)
        return self

    def cycle(self):
        """An absence (offline earnings on return, taken once) and a session."""
        paid = min(self.M["AWAY_HOURS"] * 60.0, self.off_minutes())
        self.energy += self.off_percent() * (self.income() * 60.0 * paid / 100.0)
        self.t += self.M["AWAY_HOURS"] * 3600.0
        self.play(self.M["SESSION_MINUTES"] * 60.0)

    def finished(self):
        return len(self.baby_done) >= TIERS

    def run(self, days_limit=365):
        self.start()
        while not self.finished() and self.t < days_limit * 86400.0:
            self.cycle()
        return self


# ---------------------------------------------------------------------------------------------------------------
# Fitting


def full_income(db, person, baby):
    """Income per second of a baby with every upgrade at its cap (no group or decor bonus)."""
    return sum(u["ips"] * u["levelCap"] for u in db["personsUpgradeDatas"][person]["prestige"][baby]["personUpgradesData"])


def plain_trace(db, person, M):
    """(level sum, seconds) of a plain player of the first baby of `person`, who buys one level at a time of
    the upgrade with the best income per price. The first person's player taps (and buys tap levels); the
    others earn the whole income of the first baby of the person before."""
    ups = db["personsUpgradeDatas"][person]["prestige"][1]["personUpgradesData"]
    g = db["generalUpgradesData"]
    taps = M["TAPS_PER_SECOND"] if person == 0 else 0.0
    base = 0.0 if person == 0 else full_income(db, person - 1, 1)
    lv, tap = [0] * len(ups), 0
    t, energy, trace = 0.0, 0.0, []
    while True:
        tv = general_value(g["tapBaseValue"], g["tapCoefValue"], g["tapAdsCoefValue"], g["tapAdsEnable"],
                           g["tapBeginAdsLevel"], g["tapStepAdsLevel"], 1, tap)
        best = None
        for j, u in enumerate(ups):
            if lv[j] < u["levelCap"] and is_open(u, lv):
                cost = cost_of(u, lv[j], 1)
                if best is None or u["ips"] / cost > best[0]:
                    best = (u["ips"] / cost, j, cost)
        if best is None:
            return trace
        if taps > 0 and tap < g["tapMaxLvl"]:
            if is_video_level(g["tapAdsEnable"], g["tapBeginAdsLevel"], g["tapStepAdsLevel"], 1, tap):
                tap += 1
                continue
            nxt = general_value(g["tapBaseValue"], g["tapCoefValue"], g["tapAdsCoefValue"], g["tapAdsEnable"],
                                g["tapBeginAdsLevel"], g["tapStepAdsLevel"], 1, tap + 1)
            price = g["tapBasePrice"] * g["tapCoef"] ** tap
            if (nxt - tv) * taps / price > best[0]:
                best = ((nxt - tv) * taps / price, -1, price)
        _, j, cost = best
        rate = base + taps * tv + sum(u["ips"] * l for u, l in zip(ups, lv))
        if energy < cost:
            t += (cost - energy) / rate
            energy = cost
        energy -= cost
        if j < 0:
            tap += 1
            continue
        lv[j] += 1
        trace.append((sum(lv), t))


def place_thresholds(db, person, P, M):
    """The thresholds of a person: the level sums at which the plain player of her first baby has used the
    shares of the baby's time that make each week WEEK_GROWTH times as long as the week before. Her later
    babies have the same caps and share them."""
    q = P["WEEK_GROWTH"]
    trace = plain_trace(db, person, M)
    total, end = trace[-1]
    # The first person's first week is short on purpose: the game should show its loop within a minute.
    first = min(P["FIRST_WEEK_SECONDS"], end / WEEKS) if person == 0 else 0.0
    rest = WEEKS - 1 if person == 0 else WEEKS
    times = [first + (end - first) * (q ** w - 1.0) / (q ** rest - 1.0) for w in range(1, rest + 1)]
    if person == 0:
        times.insert(0, first)
    th = [next((lv for lv, t in trace if t >= goal), total) for goal in times]
    th[-1] = total
    for w in range(WEEKS - 2, -1, -1):          # strictly rising, ending at the total of the caps
        th[w] = max(1, min(th[w], th[w + 1] - 1))
    for w in range(1, WEEKS):
        th[w] = max(th[w], th[w - 1] + 1)
    db["weeksDatas"][person]["countsForWeeks"] = th


def fit(db, P, M, say):
    """Fits the price level of tiers 1..14 one after the other: the middle of the range of price levels for
    which the model needs the target number of sessions for that tier."""
    cycle = M["AWAY_HOURS"] * 3600.0 + M["SESSION_MINUTES"] * 60.0
    snapshot = Model(db, M).start()
    level = P["BASE_COST"]
    for tier in range(1, TIERS):
        person, baby = person_baby_of(tier)
        goal = max(1, round(P["TIER1_HOURS"] * P["TIER_GROWTH"] ** (tier - 1) * 3600.0 / cycle))

        def cycles(cost_level, keep=None):
            m = copy.deepcopy(snapshot)
            set_tier(m.db, tier, cost_level, P)
            if baby == 1:
                place_thresholds(m.db, person, P, M)
            while len(m.baby_done) <= tier:
                if len(m.baby_done) == tier:
                    if keep is not None:
                        keep.append(copy.deepcopy(m))
                    if m.t - m.baby_done[tier - 1][3] > (goal + 3) * cycle:
                        return math.inf
                m.cycle()
            return (m.baby_done[tier][3] - m.baby_done[tier - 1][3]) / cycle

        def edge(x):
            lo, hi = level, level * 10.0
            while cycles(hi) < x:
                lo, hi = hi, hi * 10.0
            if cycles(lo) >= x:
                return lo
            for _ in range(24):
                mid = math.sqrt(lo * hi)
                lo, hi = (lo, mid) if cycles(mid) >= x else (mid, hi)
            return hi

        level = math.sqrt(edge(goal - 0.5) * edge(goal + 0.5))
        set_tier(db, tier, level, P)
        if baby == 1:
            place_thresholds(db, person, P, M)
        kept = []
        took = cycles(level, kept)
        say("tier %2d: price level %.3g, %d sessions (goal %d)" % (tier, level, round(took), goal))
        # The next tier is fitted from the last state before it could begin, with this tier's final prices.
        snapshot = kept[-1]


# ---------------------------------------------------------------------------------------------------------------


def build(P, M, say, levels=None):
    db = {
        "personsUpgradeDatas": [{"prestige": [None] * (BABIES + 1)} for _ in range(PERSONS)],
        "weeksDatas": [{"countsForWeeks": []} for _ in range(PERSONS)],
        "personPricesDatas": [{"unlockPrice": 0.0, "newBabyPrices": [0.0, 0.0, 0.0]} for _ in range(PERSONS)],
        "roomRewardForWeeksDatas": [],
        "generalUpgradesData": general_upgrades(P),
        "groupsUpgradesDatas": group_upgrades(P),
        "roomItemDatas": decor(P),
        "itemTypes": list(ROOM_ITEM_TYPES),
    }
    first, last = P["WEEK_REWARD_FIRST"], P["WEEK_REWARD_LAST"]
    db["rewardForWeeksData"] = {
        "rewardMultipiers": [round(first + (last - first) * w / (WEEKS - 1), 3) for w in range(WEEKS)],
        # Used only when the remote flags switch the reward to the income formula: seconds of income.
        "ipsRewardMultipiers": [60.0 + 3.0 * w for w in range(WEEKS)],
    }
    for p in range(PERSONS):
        rewards = [0.0] * (WEEKS + 1)
        for i, w in enumerate(P["DIAMOND_WEEKS"]):
            rewards[w] = P["DIAMONDS_FIRST"] + P["DIAMONDS_STEP"] * i + P["DIAMONDS_PERSON_STEP"] * p
        db["roomRewardForWeeksDatas"].append({"rewards": rewards})
    db.update(copy.deepcopy(REWARDS_FIXED))
    db.update(copy.deepcopy(SETTINGS))
    # Provisional price levels; the fit replaces those of tiers 1..14.
    for tier in range(TIERS):
        set_tier(db, tier, P["BASE_COST"] * 10.0 ** tier, P)
    # Each baby after the first costs seconds of the whole income of the baby before it in play order.
    for tier in range(1, TIERS):
        person, baby = person_baby_of(tier)
        price = sig(P["ENTRY_SECONDS"] * full_income(db, *person_baby_of(tier - 1)))
        if baby == 1:
            db["personPricesDatas"][person]["unlockPrice"] = price
        else:
            db["personPricesDatas"][person]["newBabyPrices"][baby - 1] = price
    if levels is not None:
        # Price levels fitted against the real game by tools/fit_balance.py.
        for tier, level in enumerate(levels, start=1):
            set_tier(db, tier, level, P)
    for p in range(PERSONS):
        place_thresholds(db, p, P, M)
    if levels is None:
        fit(db, P, M, say)
    return db


FILES = {
    "persons.json": ["personsUpgradeDatas", "weeksDatas", "personPricesDatas", "roomRewardForWeeksDatas"],
    "upgrades.json": ["generalUpgradesData", "groupsUpgradesDatas"],
    "rewards.json": ["rewardForWeeksData", "dailyData", "giftData", "rouletteData"],
    "settings.json": ["bonusesData", "adsSettingsData", "tutorialData", "noThanksDelay"],
    "decor.json": ["roomItemDatas", "itemTypes"],
}


def dumps(value, indent=0):
    """JSON with one member per line and lists of plain values on one line, so the files read as tables."""
    pad = " " * indent
    if isinstance(value, dict):
        items = ['%s  %s: %s' % (pad, json.dumps(k), dumps(v, indent + 2)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        return "[\n" + ",\n".join(pad + "  " + dumps(v, indent + 2) for v in value) + "\n" + pad + "]"
    return json.dumps(value)


def load():
    db = {}
    for name in FILES:
        with open(os.path.join(OUT, name), encoding="utf-8") as f:
            db.update(json.load(f))
    return db


def fmt_time(s):
    if s < 3600:
        return "%dm%02ds" % (s // 60, s % 60)
    if s < 86400:
        return "%.1fh" % (s / 3600)
    return "%.1fd" % (s / 86400)


def report(db, M):
    m = Model(db, M).run()
    weeks = [t for tier, w, t in m.log if tier == 0]
    steps = [b - a for a, b in zip([0.0] + weeks, weeks)]
    print("first baby: week 1 after %s, week 10 after %s, week 20 after %s, born after %s" % (
        fmt_time(weeks[0]), fmt_time(weeks[9]), fmt_time(weeks[19]), fmt_time(weeks[-1])))
    print("  week lengths (s): " + " ".join("%d" % s for s in steps))
    prev = 0.0
    for tier, person, baby, t in m.baby_done:
        print("  person %d baby %d  born after %7s  (took %s)" % (person, baby, fmt_time(t), fmt_time(t - prev)))
        prev = t
    print("longest wait between purchases: %s in the first sitting, %s in later sessions" % (
        fmt_time(m.longest_wait), fmt_time(m.longest_session_wait)))
    print("at the end: tap level %d, offline time level %d (%.0f min), offline percent level %d (%.0f%%), "
          "groups %s, decor +%.0f%%" % (m.tap, m.off_time, m.off_minutes(), m.off_pct, m.off_percent(), m.groups,
                                       m.decor_pct))
    return m


def read_fit():
    """The price levels of tiers 1..14 that tools/fit_balance.py measured with the game, or None."""
    if not os.path.exists(FIT_FILE):
        return None
    with open(FIT_FILE, encoding="utf-8") as f:
        levels = json.load(f)["priceLevels"]
    if len(levels) != TIERS - 1 or not all(isinstance(v, (int, float)) and v > 0 for v in levels):
        sys.exit("%s: priceLevels must be %d positive numbers" % (FIT_FILE, TIERS - 1))
    return levels


def write(db):
    for name, fields in FILES.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(dumps({k: db[k] for k in fields}) + "\n")
    print("wrote", ", ".join(FILES))


def main():
    if "--check" in sys.argv:
        report(load(), MODEL)
        return
    levels = None if "--model-fit" in sys.argv else read_fit()
    if levels is not None:
        print("price levels of tiers 1-14 from", os.path.relpath(FIT_FILE, ROOT))
    write(build(PARAMETERS, MODEL, print, levels))
    report(load(), MODEL)


if __name__ == "__main__":
    main()
