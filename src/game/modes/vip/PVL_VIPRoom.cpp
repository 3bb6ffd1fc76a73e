/*
 * Fills one row of the room list from a listing and decides what a tap on it leads to. SetRoomInfo
 * keeps its own copy of the listing and the callback and draws the row; EnterRoom later checks
 * that copy against the local player's membership and coins. A tap reaches the callback only when
 * these checks pass.
 */
#include "game/modes/vip/PVL_VIPRoom.h"

#include "base/Json.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchKinds.h"
#include "game/store/gold/PVL_OutOfGold.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "records/FindBy.h"
#include "records/PlayerBasicInfo.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_VIPRoom);

namespace {

// Indexed by the listing's GameType number, so the order must match GamePlayType.
constexpr const char* GameTypeKeys[] = {"VIP-Row-Two-Players", "VIP-Row-Teams", "VIP-Row-Free-For-All"};

const PVL_Tier* VipTable(const std::string& id) {
    return FindBy(GameStatics::Data().VIPTiers, &PVL_Tier::Id, id);
}

}  // namespace

void PVL_VIPRoom::SetRoomInfo(const VipRoom::Listing& room, Enter enter) {
    _room = room;
    _enter = std::move(enter);
    GetNode().Name = "VipRoom-" + room.Name;
    JoinRoom->GetNode().Name = "VipJoin-" + room.Name;
    const bool twoSeats = room.GameType == static_cast<int>(GamePlayType::Default);
    for (std::size_t seat = 0; seat < PlayerDisplay.size(); ++seat) {
        // A room of two uses seats 0 and 1 alone.
        SeatFrames[seat]->SetActive(!twoSeats || seat < 2);
        // A started room shows no players: its visible seats get the empty marker, whatever the
        // listing holds.
        const auto player = room.Started || room.Players[seat].empty()
                                ? std::nullopt
                                : base::FromJson<PlayerBasicInfo>(room.Players[seat]);
        EmptySeats[seat]->SetActive(!player);
        PlayerDisplay[seat]->GetNode().SetActive(player.has_value());
        if (player) PlayerDisplay[seat]->SetPlayerPicture(player->AvatarUrl, player->UserId, player->IsVIP());
    }
    VSGameobject->SetActive(twoSeats);
    GameTypeTitle->SetKey(GameTypeKeys[room.GameType]);
    RoomId->SetText(VipRoom::ShownId(room.Name));
    Privacy->SetActive(room.IsPrivate());
    // Private rooms are played without stakes.
    const PVL_Tier* table = VipTable(room.TierId);
    // A public room whose table id is not found also shows 0 for stake and prize.
    const bool paid = !room.IsPrivate() && table != nullptr;
    EntryFeeValue->SetText(paid ? Extensions::ToKFormat(table->Price) : "0");
    PrizeValue->SetText(paid ? Extensions::ToKFormat(table->Reward) : "0");
    StartedFade->SetActive(room.Started);
    JoinRoom->SetInteractable(!room.Started);
    // The handler reads _room at the tap, so a row filled again acts on its newest listing.
    JoinRoom->OnClick.Replace(*this, [this] { EnterRoom(); });
}

void PVL_VIPRoom::EnterRoom() const {
    if (_room.Started) return;
    const ProfileStats& stats = PelvarPlayer::LocalStats();
    if (!stats.IsVIP()) return PVL_LevelThreeParent::Instance()->VIPPopup->Show();
    if (!_room.IsPrivate()) {
        const PVL_Tier* table = VipTable(_room.TierId);
        if (!table) return;
        // Coins equal to the price are enough: at a price of 500, 500 coins pass and 499 open the
        // panel.
        if (stats.Coins < table->Price) return PVL_LevelThreeParent::Instance()->OutOfGoldPanel->Show();
    }
    // Calling an empty std::function would throw.
    if (_enter) _enter(_room);
}

}  // namespace Pelvar
