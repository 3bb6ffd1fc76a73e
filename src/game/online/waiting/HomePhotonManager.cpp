#include "game/online/waiting/HomePhotonManager.h"

#include <algorithm>

#include "engine/gui/Layout.h"
#include "game/foundation/GameStatics.h"
#include "game/online/hub/PhotonManager.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

/// How long the players are shown facing each other.
constexpr double IntroductionSeconds = 5.5;

Ref<HomePhotonManager> instance;

bool IsSeat(int index) {
    return index >= 0 && index < std::ssize(PhotonManager::Instance()->BufferedPlayers);
}

/// The buffer holds calls of earlier masters too.
bool SentByAnyMaster(const hosted::CallInfo& call) {
    return call.FromMaster || call.Replayed;
}

}  // namespace

REGISTER_COMPONENT(HomePhotonManager);

Ref<HomePhotonManager> HomePhotonManager::Instance() {
    return instance;
}

hosted::NetworkView& HomePhotonManager::View() const {
    return hosted::NetworkView::Attach(GetNode(), "WaitingRoom");
}

void HomePhotonManager::Awake() {
    instance = this;
    View().On("AddPlayersToList", *this, &HomePhotonManager::AddPlayersToList, SentByAnyMaster);
    View().On("BeginGame", *this, &HomePhotonManager::BeginGame, hosted::SentByMaster);
}

void HomePhotonManager::AddPlayersToList(int playerIndex, int listIndex, int playerPhotonId,
                                         const hosted::CallInfo& call) {
    if (!call.Require(IsSeat(playerIndex) && IsSeat(listIndex), "no such seat")) return;
    const auto hub = PhotonManager::Instance();
    auto& seats = hub->BufferedPlayers;
    if (!seats[listIndex].IsFree() && !seats[listIndex].IsBot()) {
        const auto free = std::ranges::find_if(seats, &PVL_BufferedPlayer::IsFree);
        if (free != seats.end()) playerIndex = listIndex = static_cast<int>(free - seats.begin());
    }
    seats[listIndex].index = playerIndex;
    seats[listIndex].ActorNumber = playerPhotonId;
    seats[listIndex].PlayerType = PlayerType::humanPlayer;
    if (playerPhotonId == hosted::RoomClient::Instance().LocalActor()) hub->SetIndex(playerIndex);
}

void HomePhotonManager::BeginGame() {
    if (std::exchange(GameStatics::Instance()->InGame, true)) return;
    GenericPopUp::HideLoading();
    if (GameStatics::Instance()->GameMode == GameStatics::OnlineGameMode::Tournament) {
        PrepareGame([this] { LoadGameLevel(); });
    } else if (GameStatics::Instance()->GameMode != GameStatics::OnlineGameMode::VIP &&
               PhotonManager::Instance()->LooksOnline()) {
        StartStep(ShowPlayersInGameAndStart());
    } else {
        PrepareGame([this] {
            GenericPopUp::HideLoading();
            MediationAdvertismentsBase::Instance()->ShowInterstitial(Guard([this] { LoadGameLevel(); }));
        });
    }
}

Step HomePhotonManager::ShowPlayersInGameAndStart() {
    co_await RealSeconds(IntroductionSeconds);
    PrepareGame([this] { LoadGameLevel(); });
}

void HomePhotonManager::PrepareGame(Action whenCovered) {
    OverScenesElement::Instance()->ShowLoading(Guard(std::move(whenCovered)),
                                               Translation::Get("Preparing-Game"));
}

void HomePhotonManager::LoadGameLevel() {
    auto& rooms = hosted::RoomClient::Instance();
    if (rooms.IsMasterClient()) rooms.LoadLevel(GameStatics::GAMEPLAY);
}

}  // namespace Pelvar
