/*
 * Lays out the score rows for two seats, teams or a free-for-all. ShowRows fills the local
 * player's row, then hands the others, sorted by score, to the layout that suits the match. It
 * also clears the stored nemesis when that player was an opponent outside team play.
 */
#include <algorithm>

#include "base/Format.h"
#include "game/account/PelvarPlayer.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/online/hub/PhotonManager.h"
#include "game/overlay/results/PVL_ResultsPanel.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

const PVL_PlayerInfoUI& Seat(int index) {
    return *GameManager::Instance()->PlayerInfoUi.at(index);
}

const PVL_PlayerInfoUI& OwnSeat() {
    return Seat(GameManager::Instance()->MyIndex());
}

std::vector<const PVL_PlayerInfoUI*> OthersByScore() {
    std::vector<const PVL_PlayerInfoUI*> others;
    for (int index = 0; index < GameManager::Instance()->SeatCount(); ++index) {
        // Seats are told apart by address, which works because Seat returns a reference to the
        // match's own object and not a copy.
        if (&Seat(index) != &OwnSeat()) others.push_back(&Seat(index));
    }
    // Highest first, with ties left in seat order. The layouts rely on this: others.at(0) is the
    // best opponent in a free-for-all.
    std::ranges::stable_sort(others, std::greater(), &PVL_PlayerInfoUI::PlayerTotalScore);
    return others;
}

void Fill(PVL_ResultPanelElement& row, const PVL_PlayerInfoUI& seat, bool isWinner) {
    row.Show(seat, isWinner);
    row.PlayerName->CopyTextFrom(*seat.PlayerName);
}

// A match against the nemesis settles the account, whoever won it.
void ForgetNemesis(const PVL_PlayerInfoUI& seat) {
    MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    if (!PhotonManager::Instance()->LooksOnline() || seat.PlayerInfo.IsAI) return;
    // The empty test keeps a player without a nemesis from matching a seat whose id is empty too.
    if (profile.Nemesis.empty() || profile.Nemesis != seat.PlayerInfo.UserId) return;
    // Writing null removes the entry from the database. The local copy is cleared below, so that
    // it agrees without being loaded again.
    FirebaseDatabaseClient::SetValue(PelvarPlayer::LocalPlayerMiniProfilePath() + db::player::Nemesis,
                                     nullptr);
    profile.Nemesis = {};
    profile.NemesisUserInfo = {};
}

void ShowTotal(Label& label, int total) {
    const std::string caption = Translation::Get("Team-Total-Score");
    label.SetActive(true);
    // In a right-to-left language the total is put first in the string and the caption last.
    label.SetText(LanguageSelector::IsLTR() ? base::Format("{0}: <b>{1}</b>", caption, total)
                                            : base::Format("<b>{0}</b> :{1}", total, caption));
}

}  // namespace

void PVL_ResultsPanel::ShowRows(bool won) const {
    const auto hub = PhotonManager::Instance();
    const Seats others = OthersByScore();
    CurrentPlayer->Show(OwnSeat(), won);
    if (hub->IsLocalGame()) CurrentPlayer->PlayerName->SetKey("Player 1");

    // Returns before the loop below, so a team match leaves the nemesis as it is.
    if (!hub->HasTwoSeats() && hub->GameType == GamePlayType::Teams) return ShowTeams(others, won);
    for (const PVL_PlayerInfoUI* seat : others) ForgetNemesis(*seat);
    if (!hub->HasTwoSeats()) return ShowFreeForAll(others, won);
    MyTeamSeperator->SetActive(true);
    Fill(*EnemyOne, *others.at(0), !won);
}

// Takes the list by value because the mate is erased from it. Two opponents must remain, in score
// order, or at(1) throws; a team match therefore needs four seats.
void PVL_ResultsPanel::ShowTeams(Seats others, bool won) const {
    const PVL_PlayerInfoUI& mate = Seat(OwnSeat().TeamMateIndex);
    std::erase(others, &mate);
    Fill(*Teammate, mate, won);
    Fill(*EnemyOne, *others.at(0), !won);
    Fill(*EnemyTwo, *others.at(1), !won);
    MyTeamSeperator->SetActive(true);
    ShowTotal(*MyTeamScore, GameManager::Instance()->MyTeamTotal());
    ShowTotal(*EnemyTeamScore, GameManager::Instance()->OtherTeamTotal());
}

void PVL_ResultsPanel::ShowFreeForAll(const Seats& others, bool won) const {
    // Everyone who equals the winning total gets a crown. If the player loses with 50 against 80,
    // 80 and 20, both rows with 80 are crowned; if the player wins with 80, another 80 is crowned
    // as well.
    const int winningTotal = (won ? OwnSeat() : *others.at(0)).PlayerTotalScore;
    // Three rows allow for four seats in all, and at(i) throws beyond that. With three seats the
    // last row is not filled.
    const std::array rows{Teammate.Get(), EnemyOne.Get(), EnemyTwo.Get()};
    for (std::size_t i = 0; i < others.size(); ++i)
        Fill(*rows.at(i), *others[i], others[i]->PlayerTotalScore == winningTotal);
}

}  // namespace Pelvar
