// What a bot wears.
#include "engine/core/Random.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"

namespace Pelvar {
namespace {

// These three stand when Init stops early for an offline match, and they are also what
// SometimesFrom falls back on, except that an avatar may start from a female one.
constexpr const char* DefaultAvatar = "Character_Male_0";
constexpr const char* DefaultPucks = "Puck_Default_0";
constexpr const char* DefaultStriker = "Striker_Default_0";

/// One time in three, an eligible item of the catalogue.
std::string SometimesFrom(const std::vector<Item>& catalogue, bool (*eligible)(const Item&),
                          std::string usual) {
    // Range leaves out its upper bound, so the draw is 0, 1 or 2 and only 0 goes on to the
    // catalogue.
    if (Random::Range(0, 3) != 0) return usual;
    std::vector<std::string> ids;
    for (const Item& item : catalogue) {
        if (eligible(item)) ids.push_back(item.Id);
    }
    // With four eligible ids the index runs from 0 to 3. An empty list must not reach the draw.
    return ids.empty() ? usual : ids[Random::Range(0, static_cast<int>(ids.size()))];
}

bool IsOrdinary(const Item& item) {
    return !item.IsLimited &&
           (!item.IsVip || MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::VIP);
}

// The test looks for "Golden" anywhere in the id and is case-sensitive.
bool IsOrdinaryStriker(const Item& item) {
    return IsOrdinary(item) && item.Id.find("Golden") == std::string::npos;
}

}  // namespace

void PVL_PlayerInfoUI::PelvarPlayerInfo::Init() {
    SelectedAvatarId = DefaultAvatar;
    SelectedPucksId = DefaultPucks;
    SelectedStrikerId = DefaultStriker;
    if (MatchInHand::Instance()->IsOffline) return;

    const ItemData& items = GameStatics::Data().Items;
    // Each of the two has half of the two thirds that skip the catalogue, so at least one chance
    // in three.
    const char* usualAvatar = Random::Range(0, 2) == 0 ? "Character_Female_1" : DefaultAvatar;
    SelectedAvatarId = SometimesFrom(items.Characters, [](const Item&) { return true; }, usualAvatar);
    SelectedPucksId = SometimesFrom(items.Pucks, IsOrdinary, DefaultPucks);
    SelectedStrikerId = SometimesFrom(items.Strikers, IsOrdinaryStriker, DefaultStriker);
}

}  // namespace Pelvar
