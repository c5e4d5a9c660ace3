#!/usr/bin/env python3
"""Writes the built-in data tables (assets/data_*_Default.json) from the design curves below.

The curves are the balance of the game: edit them here, run this script, and commit the JSON it
writes. `--check` prints the idle-economy simulation (minutes per exercise group) without writing.
"""
import json
import math
import os
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
LEVELS = 100          # every reachable level 0..99 needs a row
GROUPS = 5            # group g spans levels 20g .. 20g + 19
TYPES = ("Arm", "Leg", "Body")

# ---- Idle economy -----------------------------------------------------------------------------
# Income and prices grow geometrically; prices grow faster than income, so every group of 20
# levels takes about twice as long as the previous one (see simulate()).
TYPE_SCALE = (1.0, 1.6, 2.4)   # leg and body pay more and cost more than arm, at the same ratio
INCOME_BASE = 4.0              # arm coins per work tick at level 0
INCOME_GROWTH = 1.085
COST_BASE = 30.0               # arm speed upgrade at level 0
COST_GROWTH = 1.13
WEIGHT_FACTOR = 1.25           # a weight upgrade costs a quarter more than a speed upgrade
SPEED_FROM, SPEED_TO = 1.0, 1.8
START_MONEY = 1200.0           # the first-start grant

# Exercise price factors (times the group's base price, the summed incomes at level 20g).
# Group 0's arm exercise is open from the start, hence free.
COST_EX = ((0, 50, 150), (60, 90, 120), (80, 120, 160), (100, 150, 200), (120, 180, 240))

EXERCISES_BOY = (("Dumbbell Curl", "Squat", "Sit-up"),
                 ("Hammer Curl", "Lunges", "Push-up"),
                 ("Tricep Dips", "Leg Press", "Bench Press"),
                 ("Barbell Curl", "Box Jump", "Hanging Leg Raise"),
                 ("Pull-up", "Barbell Squat", "Weighted Crunch"))
EXERCISES_GIRL = (("Arm Circles", "Squat", "Crunch"),
                  ("Dumbbell Raise", "Lunges", "Plank"),
                  ("Band Row", "Step-up", "Mountain Climber"),
                  ("Kettlebell Press", "Glute Bridge", "Russian Twist"),
                  ("Battle Ropes", "Jump Squat", "Burpee"))


def sig(x, digits=3):
    """Rounds to a few significant digits so prices read like prices."""
    if x == 0:
        return 0
    step = 10 ** (math.floor(math.log10(abs(x))) - digits + 1)
    return round(x / step) * step


def tidy(x):
    """Whole values as JSON integers, others with at most a few decimals."""
    if float(x).is_integer():
        return int(x)
    return round(float(x), 4)


def income(t, lv):
    return sig(INCOME_BASE * TYPE_SCALE[t] * INCOME_GROWTH ** lv)


def speed_cost(t, lv):
    # prices are whole coins: the coin label shows small amounts without decimals
    return round(sig(COST_BASE * TYPE_SCALE[t] * COST_GROWTH ** lv))


def weight_cost(t, lv):
    return round(sig(COST_BASE * WEIGHT_FACTOR * TYPE_SCALE[t] * COST_GROWTH ** lv))


def idle_table(t):
    rows = []
    for lv in range(LEVELS):
        inc = income(t, lv)
        rows.append({"Level": lv,
                     "Weight_cost": tidy(weight_cost(t, lv)),
                     "Speed_cost": tidy(speed_cost(t, lv)),
                     "Speed": tidy(round(SPEED_FROM + (SPEED_TO - SPEED_FROM) * lv / (LEVELS - 1), 3)),
                     "Final_Income": tidy(inc),
                     # the income tick runs once a second, so the shown rate equals the tick income
                     "Income_per_sec": tidy(inc)})
    return {"DataIdle": rows}


def group_table(names):
    groups = []
    for g in range(GROUPS):
        groups.append({"idGroup": g,
                       "listGroup": [{"idEx": 3 * g + t, "nameEx": names[g][t], "costEx": COST_EX[g][t]}
                                     for t in range(len(TYPES))]})
    return {"ListGroupExercise": groups}


def simulate(tap_factor=1.0):
    """Idle-only play that always buys the cheapest thing it can: minutes at each group's end."""
    money, spd, wgt = START_MONEY, [0, 0, 0], [0, 0, 0]
    bought, clock, g, ends = {(0, 0)}, 0, 0, []
    while True:
        lv = [(spd[t] + wgt[t]) // 2 for t in range(3)]
        rate = sum(income(t, lv[t]) for t in range(3) if (0, t) in bought) * tap_factor
        offers = []
        for t in range(3):
            if (g, t) not in bought:
                offers.append((COST_EX[g][t] * sum(income(k, 20 * g) for k in range(3)), "ex", t))
                continue
            if spd[t] < 20 * g + 19:
                offers.append((speed_cost(t, spd[t]), "s", t))
            if wgt[t] < 20 * g + 19:
                offers.append((weight_cost(t, wgt[t]), "w", t))
        if not offers:
            ends.append(clock / 60)
            if g == GROUPS - 1:
                return ends
            spd, wgt, g = [v + 1 for v in spd], [v + 1 for v in wgt], g + 1
            continue
        price, kind, t = min(offers)
        if money < price:
            wait = max(1, math.ceil((price - money) / rate))
            clock, money = clock + wait, money + wait * rate
            continue
        money -= price
        if kind == "ex":
            bought.add((g, t))
        elif kind == "s":
            spd[t] += 1
        else:
            wgt[t] += 1


# ---- Tuning constants -------------------------------------------------------------------------
CONFIG = {
    "timeAutoTakeMoney": 1, "timeDelayTap": 0.1, "timeResetAnimAfterTap": 1.0, "timeFullWater": 45,
    "timeDelayAdsStamina": 30, "timeDecreaseEndStamina": 480.0, "timeIncreaseFullStamina": 480.0,
    "timeFullDay": 45, "NumberPassWater": 10, "NumPassDay": 1.2, "NumAdsPassDay": 5.0,
    "NumTapSpeedAmim": 1.5, "NumPassWarter": 0.1, "timeDelayItemAds": 20, "timeDelayShowItemAds": 60,
    "NumRewarded": 120.0, "timeUseItemAdsWater": 180, "timeUseItemAdsX2Money": 30, "NumX2Money": 2,
    "timeUseItemAdsAutoTap": 30, "NumSpeedTakeMoneyAutoTap": 4, "SpeedAutoRotateRoom": 5.0,
    "SpeedDragRotateRoom": 1.0, "maxRotate": 60, "minRotate": 300, "numPassMoney": 1,
    "idRoomCurrent": 0, "diamondRewardFlyItem": 5, "diamondRewardShop": 10, "diamondCostFillWater": 3,
    "diamondCostRehydrateWater": 5, "diamondCostFillMuchStamina": 5, "diamondCostFillLittleStamina": 3,
    "timePerReward": 60, "balanceFactorOfflineEarning": 12.0, "maxTimeOfflineEarning": 7200,
    "minTimeBetweenFullAds": 0,
}


# ---- Body -------------------------------------------------------------------------------------
def ease(lv, power=1.0):
    return (lv / (LEVELS - 1)) ** power


def boy_weight(c):
    return round(121.0 + 64.0 * ease(c, 0.9), 1)


def girl_weight(c):
    return round(198.0 - 72.0 * ease(c, 0.8), 1)


def body_score_musclegain():
    rows = []
    for c in range(LEVELS):
        rows.append({"Arm_score": min(99, 10 + round(c * 0.9)),
                     "Leg_score": min(99, 12 + round(c * 0.88)),
                     "CHEST_ABS_score": min(99, 8 + round(c * 0.92)),
                     "Body_Weight": tidy(boy_weight(c))})
    return {"listBSMusclegain": rows}


def body_score_loseweight():
    height_in = 65.0  # the client is about 165 cm tall; BMI follows her weight
    rows = []
    for c in range(LEVELS):
        lbs = girl_weight(c)
        rows.append({"BODY_FAT_score": tidy(round(39.0 - 20.0 * ease(c, 0.85), 1)),
                     "BMI_score": tidy(round(703.0 * lbs / (height_in * height_in), 1)),
                     "VISCERAL_FAT_score": tidy(round(15.0 - 11.0 * ease(c, 0.9), 1)),
                     "Body_Weight": tidy(lbs),
                     "Body_Score": tidy(round(42.0 + 56.0 * ease(c, 0.75), 1))})
    return {"listBSLoseWeight": rows}


# Milestone m sits at level 5(m + 1); the bonus cycles through every grant the reward panel pays
# (id 4 is announced by the panel but grants nothing, so it is not used).
MILESTONE_REWARDS = (1, 2, 7, 3, 5, 8, 6, 1, 9, 2, 5, 7, 3, 6, 8, 1, 9, 5, 6, 9)


def weight_table():
    chars = []
    for cid, weight in ((0, boy_weight), (1, girl_weight)):
        chars.append({"idCharacter": cid,
                      "dataWeights": [{"level": 5 * (m + 1), "weight": tidy(weight(5 * (m + 1) - 1)),
                                       "rewardID": MILESTONE_REWARDS[m]}
                                      for m in range(len(MILESTONE_REWARDS))]})
    return {"dataCharacterWeights": chars}


# ---- Fight ------------------------------------------------------------------------------------
def char_power(lv):
    return round(100 + 6 * lv + 0.04 * lv * lv)


def char_health(lv):
    return round(500 + 30 * lv + 0.2 * lv * lv)


def char_fight():
    return {"dataCharFight": [{"charLevel": lv, "charPower": char_power(lv), "charHealth": char_health(lv)}
                              for lv in range(LEVELS)]}


LEAGUES = ("Street League", "City League", "World League")
LEVEL_UNLOCK = (3, 8, 14, 20, 26, 32, 38, 44, 50, 56, 62, 68, 75, 82, 90)
# Opponent health as a share of four full-power player blows and opponent power as a share of the
# player's health, both against the player at the level the match opens. Power stays below a
# third of the player's health, so the player always survives to land four blows.
HEALTH_SHARE = (0.70, 0.76, 0.82, 0.88, 0.94)
POWER_SHARE = (0.18, 0.21, 0.24, 0.27, 0.30)
NAMES_MALE = ("Brick Malone", "Tito Vargas", "Sly Dawson", "Big Lou", "Hank Crusher",
              "Dario Blaze", "Ivan Stone", "Rex Hammer", "Kenji Ito", "Marco Bull",
              "Viktor Drago", "Jax Thunder", "Omar Steel", "Duke Titan", "King Kade")
NAMES_FEMALE = ("Rosa Quick", "Mia Blitz", "Kat Sparks", "Big Bertha", "Nina Storm",
                "Lola Fury", "Vera Volt", "Jade Viper", "Yuki Rain", "Sasha Iron",
                "Tara Flame", "Zoe Rampage", "Olga Granite", "Queen Mara", "Lady Onyx")


def opponents(names, male):
    rows = []
    for k in range(15):
        league, match = k // 5, k % 5
        lv = LEVEL_UNLOCK[k] - 1   # the fight badge lights at character level + 1 >= levelUnlock
        rows.append({"opponentID": k + 1, "leagueID": league + 1, "leagueName": LEAGUES[league],
                     "matchID": match + 1, "oppName": names[k],
                     "oppHealth": round((HEALTH_SHARE[match] + 0.02 * league) * 4 * char_power(lv)),
                     "oppPower": round((POWER_SHARE[match] + 0.01 * league) * char_health(lv)),
                     "levelUnlock": LEVEL_UNLOCK[k],
                     # looks are 1-based; a male model's first hair slot is the bald head
                     "hairID": (k % 4) + (2 if male else 1), "skinID": (k % 3) + 1,
                     "beardID": (k % 4) if male else 0})
    return {"dataOpponents": rows}


# ---- Shop, rooms, rewards ---------------------------------------------------------------------
ACC_PRICES = (20, 25, 30, 35, 40, 50)
ACC_SALE = (3, 5, 0, 7, 10, 13)   # 1-based position of the exercise whose unlock starts the sale
ACC_BOY = ("Sneakers", "Bold Brows", "Knee Pads", "Boxing Gloves", "Smart Watch", "Sharp Brows")
ACC_GIRL = ("Running Shoes", "Long Lashes", "Knee Pads", "Training Gloves", "Smart Watch", "Soft Lashes")


def accessories(names):
    # every accessory is bought with diamonds: no flow grants the other kinds
    return {"dataItemAccs": [{"idAcc": i, "nameAcc": names[i], "typeAccessories": "Diamond",
                              "price": ACC_PRICES[i], "levelSale": ACC_SALE[i]} for i in range(6)]}


ROOM_PRICES = (0, 60, 120, 200, 320)
DECO_BASE = (5, 10, 15, 20, 25)
DECO_STEPS = (1.0, 1.2, 1.6, 2.0, 2.4, 3.0)


def rooms():
    return {"roomsDecos": [{"idRoom": r, "priceRoom": ROOM_PRICES[r],
                            "itemDecorations": [{"idDeco": d, "priceDeco": round(DECO_BASE[r] * DECO_STEPS[d])}
                                                for d in range(len(DECO_STEPS))]}
                           for r in range(len(ROOM_PRICES))]}


def achievements():
    return {"dataItemAchivements": [
        {"idAchi": 0, "name": "Unlock # new exercises", "typeAchivement": "Champion",
         "reward": [5, 10, 15, 20, 30], "mission": [1, 3, 6, 10, 14]},
        {"idAchi": 1, "name": "Train with # taps", "typeAchivement": "Money",
         "reward": [5, 10, 20, 30, 40, 50], "mission": [100, 500, 2000, 5000, 10000, 25000]},
    ]}


def daily():
    # boost slots show their length, which matches the configured boost durations
    return {"dataItemDailys": [
        {"day": 1, "reward": 2500, "typeDay": "money", "rewardDiamond": 0},
        {"day": 2, "reward": 45, "typeDay": "water", "rewardDiamond": 2},
        {"day": 3, "reward": 30, "typeDay": "x2money", "rewardDiamond": 0},
        {"day": 4, "reward": 30, "typeDay": "autotap", "rewardDiamond": 5},
        {"day": 5, "reward": 20, "typeDay": "diamond", "rewardDiamond": 0},
    ]}


def item_ads():
    # order of the popup's contents: water, stamina, double money, auto-tap, day
    return {"listItemAds": [
        {"namePopup": "WATER BOOST", "decriptions": "Your water stays full for 180 seconds!",
         "txtDecDiamond": "FREE", "diamond": 5},
        {"namePopup": "STAMINA", "decriptions": "Refill your stamina to 100%!",
         "txtDecDiamond": "FREE", "diamond": 5},
        {"namePopup": "DOUBLE MONEY", "decriptions": "Earn double money for 30 seconds!",
         "txtDecDiamond": "FREE", "diamond": 8},
        {"namePopup": "AUTO TAP", "decriptions": "Your client trains by itself for 30 seconds!",
         "txtDecDiamond": "FREE", "diamond": 8},
        {"namePopup": "DAY COMPLETE", "decriptions": "Collect the money of your training day.",
         "txtDecDiamond": "x5 MONEY", "diamond": 10},
    ]}


TABLES = {
    "data_Config_Default": lambda: CONFIG,
    "data_Arm_Default": lambda: idle_table(0),
    "data_Leg_Default": lambda: idle_table(1),
    "data_Body_Default": lambda: idle_table(2),
    "data_GroupExerciseBoy_Default": lambda: group_table(EXERCISES_BOY),
    "data_GroupExerciseGirl_Default": lambda: group_table(EXERCISES_GIRL),
    "data_BodyScoreMusclegain_Default": body_score_musclegain,
    "data_BodyScoreLoseWeight_Default": body_score_loseweight,
    "data_ListItemAds_Default": item_ads,
    "data_ListRoom_Default": rooms,
    "data_ListAccBoy_Default": lambda: accessories(ACC_BOY),
    "data_ListAccGirl_Default": lambda: accessories(ACC_GIRL),
    "data_ListAchivement_Default": achievements,
    "data_ListDaily_Default": daily,
    "data_ListWeight_Default": weight_table,
    "data_ListOpponentMale_Default": lambda: opponents(NAMES_MALE, True),
    "data_ListOpponentFemale_Default": lambda: opponents(NAMES_FEMALE, False),
    "data_ListDataCharFight_Default": char_fight,
}


def dump(doc):
    """One record per line: readable in review, small enough to embed."""
    if all(not isinstance(v, list) for v in doc.values()):
        return json.dumps(doc, indent=2) + "\n"
    (key, rows), = doc.items()
    lines = ",\n".join("    " + json.dumps(r, separators=(", ", ": ")) for r in rows)
    return "{\n  " + json.dumps(key) + ": [\n" + lines + "\n  ]\n}\n"


def main():
    ends = simulate()
    print("idle play, minutes at the end of each group:", [round(e, 1) for e in ends])
    if "--check" in sys.argv:
        return
    os.makedirs(ASSETS, exist_ok=True)
    for name, build in TABLES.items():
        with open(os.path.join(ASSETS, name + ".json"), "w", encoding="utf-8") as f:
            f.write(dump(build()))
    print("wrote", len(TABLES), "tables to", os.path.normpath(ASSETS))


if __name__ == "__main__":
    main()
