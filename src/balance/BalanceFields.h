/*
 * Makes the balance records usable by the generic field-table code: EnumInfo gives the enums their
 * count and names, and the macro announces a table for each record. The tables themselves are
 * defined in BalanceFields.cpp, so code that reads a record has to see these declarations first.
 */
#pragma once

#include "balance/BalanceRecords.h"
#include "balance/FieldTable.h"
#include "balance/FieldTableImpl.h"

namespace qv {

// The field tables of the balance records: what the content files must hold and what a remote text may
// replace. Include this header to read a record with ReadContent or overwrite it with ApplyRemoteJson /
// ApplyRemoteText.

template <>
struct EnumInfo<RoomItemType> {
    static constexpr int kCount = kRoomItemTypeCount;
    static const char* Name(RoomItemType v) { return RoomItemTypeName(v); }
};
template <>
struct EnumInfo<RewardType> {
    // A plain number, unlike the count of RoomItemType, so it does not follow a change of the enum
    // by itself.
    static constexpr int kCount = 6;
    static const char* Name(RewardType v) { return RewardTypeName(v); }
};
template <>
struct EnumInfo<BonusType> {
    static constexpr int kCount = 3;
    static const char* Name(BonusType v) { return BonusTypeName(v); }
};

// Marks a record as having a table and declares its FieldsOf specialization. Both must be seen
// before a template first uses them for that record. A new record needs a line here and a
// definition in the .cpp; with the line alone, a use of its table fails at link time.
#define QV_DECLARE_FIELD_TABLE(Record)                \
    template <>                                       \
    struct HasFieldTable<Record> : std::true_type {}; \
    template <>                                       \
    const FieldTable<Record>& FieldsOf<Record>();

QV_DECLARE_FIELD_TABLE(GeneralUpgradesData)
QV_DECLARE_FIELD_TABLE(GroupUpgradeData)
QV_DECLARE_FIELD_TABLE(PersonPricesData)
QV_DECLARE_FIELD_TABLE(PersonUpgradeData)
QV_DECLARE_FIELD_TABLE(PersonUpgradesData)
QV_DECLARE_FIELD_TABLE(PersonUpgradePprestigesDataArray)
QV_DECLARE_FIELD_TABLE(WeeksData)
QV_DECLARE_FIELD_TABLE(RewardForWeeksData)
QV_DECLARE_FIELD_TABLE(RoomRewardForWeeksData)
QV_DECLARE_FIELD_TABLE(BonusesData)
QV_DECLARE_FIELD_TABLE(AdsSettingsData)
QV_DECLARE_FIELD_TABLE(TutorialData)
QV_DECLARE_FIELD_TABLE(TimedReward)
QV_DECLARE_FIELD_TABLE(DailyData)
QV_DECLARE_FIELD_TABLE(GiftData)
QV_DECLARE_FIELD_TABLE(RouletteData::Spin)
QV_DECLARE_FIELD_TABLE(RouletteData)
QV_DECLARE_FIELD_TABLE(RoomItemData)
QV_DECLARE_FIELD_TABLE(RoomItemDataArray)
QV_DECLARE_FIELD_TABLE(NewBabySizesData)
QV_DECLARE_FIELD_TABLE(PersonUpgradesNumsData)
QV_DECLARE_FIELD_TABLE(PersonUpgradeNumsDataArray)
QV_DECLARE_FIELD_TABLE(RoomItemNumsData)

#undef QV_DECLARE_FIELD_TABLE

}  // namespace qv
