/*
 * Draws the board of the joined VIP room and passes seat and begin taps on to the VIP room
 * service. Update compares the waiting room's seat revision and the local master state with those
 * last drawn, and redraws through SetRoomUiInfo when either differs. SetRoomUiInfo fills the
 * details and ends in DrawSeats, which records both values and then settles the begin button.
 */
#include "game/modes/vip/PVL_VIPWaitingPanel.h"

#include "base/Json.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/vip/VIPPhotonManager.h"
#include "game/online/vip/VipSeats.h"
#include "game/online/waiting/HomePhotonManager.h"
#include "hosted/rooms/RoomClient.h"
#include "records/FindBy.h"
#include "records/PlayerBasicInfo.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_VIPWaitingPanel);

namespace {

constexpr const char* GameTypeKeys[] = {"Mode-Default", "Mode-Teams", "Mode-FreeForAll"};

PhotonManager& Hub() {
    return *PhotonManager::Instance();
}

// Returns a reference, so the empty result has to be a static that outlives the call. Callers test
// it before use.
const std::optional<VipRoom::Listing>& JoinedRoom() {
    static const std::optional<VipRoom::Listing> none;
    const auto vip = VIPPhotonManager::Instance();
    return vip ? vip->CurrentJoinedRoom : none;
}

/// Who sits in a seat, as the room knows him; a bot as the waiting room made it.
std::optional<PlayerBasicInfo> Occupant(const PVL_BufferedPlayer& seat) {
    // Free seats and bots are settled first, since only a real player's actor number can be looked
    // up in the room. Without a current room, or when the actor is not in it, the seat counts as
    // unoccupied.
    if (seat.IsFree()) return std::nullopt;
    if (seat.IsBot()) return seat.BotInfo;
    const hosted::Room* room = hosted::RoomClient::Instance().CurrentRoom();
    const hosted::RoomPlayer* player = room ? room->FindPlayer(seat.ActorNumber) : nullptr;
    return player ? base::FromJson<PlayerBasicInfo>(player->NickName) : std::nullopt;
}

}  // namespace

void PVL_VIPWaitingPanel::Awake() {
    for (int place = 0; place < std::ssize(PlayerSeatButton); ++place) {
        // The place is captured by value because the loop variable is gone by the time of a tap.
        PlayerSeatButton[place]->OnClick.Replace(*this, [this, place] { OnSit(place); });
    }
    BeginGameButton->OnClick.Replace(*this, [] {
        if (const auto vip = VIPPhotonManager::Instance()) vip->BeginVIPGame();
    });
}

void PVL_VIPWaitingPanel::Update() {
    const auto waitingRoom = HomePhotonManager::Instance();
    if (!waitingRoom) return;
    // A new master may begin, and invites, though nobody moved.
    const bool master = hosted::RoomClient::Instance().IsMasterClient();
    // With no joined room SetRoomUiInfo returns before DrawSeats, so the recorded values stay as
    // they were and the next frame tries again.
    if (waitingRoom->SeatsRevision() != _drawnRevision || master != _drawnAsMaster) SetRoomUiInfo();
}

void PVL_VIPWaitingPanel::OnSit(int place) {
    if (const auto vip = VIPPhotonManager::Instance()) vip->OnSit(place);
}

void PVL_VIPWaitingPanel::DrawSeats() {
    const auto waitingRoom = HomePhotonManager::Instance();
    _drawnRevision = waitingRoom ? waitingRoom->SeatsRevision() : -1;
    _drawnAsMaster = hosted::RoomClient::Instance().IsMasterClient();
    const bool twoSeats = Hub().HasTwoSeats();
    for (int place = 0; place < std::ssize(PlayerSeat); ++place) {
        // A place may have no seat in the current layout; it is then drawn as empty and
        // BufferedPlayers is not indexed.
        const auto seat = VipSeats::SeatOfPlace(place, twoSeats);
        const auto occupant = seat ? Occupant(Hub().BufferedPlayers[*seat]) : std::nullopt;
        PVL_PlayerPicture& picture = *PlayerSeat[place];
        if (occupant) {
            picture.SetPlayerPicture(occupant->AvatarUrl, occupant->UserId, occupant->IsVIP());
        } else {
            picture.SetDefault({}, PVL_PlayerPicture::Basic);
        }
        picture.GetNode().SetActive(occupant.has_value());
        // Picture and sit button exclude each other, so a taken place offers no button to tap.
        PlayerSeatButton[place]->GetNode().SetActive(!occupant);
    }
    HandleBeginGameButton();
}

void PVL_VIPWaitingPanel::HandleBeginGameButton() {
    const auto& room = JoinedRoom();
    const auto& rooms = hosted::RoomClient::Instance();
    // The test for a joined room comes first because the later terms read through it. The button
    // needs an unstarted room, the local player as master and a seating that MayBegin accepts.
    const bool shown = room && !room->Started && rooms.IsMasterClient() &&
                       VipSeats::MayBegin(Hub().BufferedPlayers, rooms.LocalActor(), room->IsPrivate(),
                                          Hub().GameType == GamePlayType::Teams);
    BeginGameButton->GetNode().SetActive(shown);
}

void PVL_VIPWaitingPanel::SetRoomUiInfo() {
    const auto& room = JoinedRoom();
    // Leaves the board as it is when no room is joined; emptying it is the work of
    // ClearWaitingPanel.
    if (!room) return;
    const PVL_Tier* table = FindBy(GameStatics::Data().VIPTiers, &PVL_Tier::Id, room->TierId);
    const bool paid = !room->IsPrivate() && table != nullptr;
    EntryFee->SetText(paid ? Extensions::ToKFormat(table->Price) : "0");
    Prize->SetText(paid ? Extensions::ToKFormat(table->Reward) : "0");
    TierDetailsGO->SetActive(!room->IsPrivate());
    PrivateDisplay->SetActive(room->IsPrivate());
    // The code is the room's own, also for a master who took the room over.
    if (room->IsPrivate()) PasswordField->SetText(std::to_string(room->Password));
    RoomID->SetText(VipRoom::ShownId(room->Name));
    GameType->SetKey(GameTypeKeys[room->GameType]);
    const bool twoSeats = room->GameType == static_cast<int>(GamePlayType::Default);
    for (const auto& place : NoneTwoPlayerSeats) place->SetActive(!twoSeats);
    // Only the master of a private room has friends to invite.
    InviteButton->GetNode().SetActive(room->IsPrivate() && hosted::RoomClient::Instance().IsMasterClient());
    // Comes last and marks this state as drawn, which keeps Update from filling the board again
    // each frame.
    DrawSeats();
}

// Resets seats and the begin button only; the texts keep the old room's values until the next
// SetRoomUiInfo. The joined room should be gone by the next Update, or the board is filled again
// from it.
void PVL_VIPWaitingPanel::ClearWaitingPanel() {
    for (int place = 0; place < std::ssize(PlayerSeat); ++place) {
        PlayerSeat[place]->SetDefault({}, PVL_PlayerPicture::Basic);
        PlayerSeat[place]->GetNode().SetActive(false);
        PlayerSeatButton[place]->GetNode().SetActive(true);
    }
    BeginGameButton->GetNode().SetActive(false);
    // Differs from a revision of 0 or more, so the next room is drawn even if its revision equals
    // the last one drawn.
    _drawnRevision = -1;
}

}  // namespace Pelvar
