/*
 * Reads last week's coin ranking from the database for the home screen, and opens the winners'
 * layer when the news event fires. Callers that arrive while a read is under way are queued and
 * answered together from its one result. A list with entries is kept and serves later calls
 * without another read.
 */
#include "base/Format.h"
#include "game/home/news/PVL_RemoteMessages.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/modes/leaderboards/BoardRow.h"
#include "game/modes/leaderboards/PVL_LeaderBoardWinners.h"
#include "game/modes/leaderboards/PVL_LeaderboardPanel.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "hosted/Backend.h"
#include "protocol/tree/Boards.h"
#include "protocol/tree/Path.h"

namespace Pelvar {

void PVL_HomePanel::ListenForWeeklyWinners() {
    PVL_RemoteMessages::WeeklyWinnersDue.Add(*this, [] {
        if (const auto layer = PVL_LevelThreeParent::Instance(); layer && layer->LeaderBoardWinners)
            layer->LeaderBoardWinners->Show();
    });
}

void PVL_HomePanel::FetchTopWinners(WinnerListCallback callback) {
    if (_winnersList && callback) return callback(*_winnersList);
    _waitingForWinners.push_back(std::move(callback));
    // The caller that finds the queue empty starts the read. With one already waiting the size is
    // 2 here, and the call ends.
    if (_waitingForWinners.size() > 1) return;

    const auto onRead = [this](const hosted::Result<hosted::Snapshot>& read) {
        const std::string logPrefix = "[FetchTopWinners]::WeeklyCoins : ";
        std::vector<TopWinnerEntry> winners;
        if (read) {
            for (const hosted::Snapshot& row : read.Value.Children())
                winners.push_back(BoardRow::ToWinner(row));
            // The rows come in rising order of the score: 10, 40, 90 turns into 90, 40, 10.
            std::ranges::reverse(winners);
            // An empty week is asked for again, since the week may close while the home screen is open.
            if (!winners.empty()) _winnersList = winners;
            _debugLogger.Log(logPrefix + (winners.empty()
                                              ? "No data found."
                                              : base::Format("Data loaded successfully, child count = {0}",
                                                             winners.size())));
        } else {
            _debugLogger.LogError(logPrefix + "Request is faulted.");
        }
        // The queue is emptied before the first callback runs, so a callback that calls
        // FetchTopWinners again cannot change the vector being walked.
        for (const WinnerListCallback& waiting : std::exchange(_waitingForWinners, {}))
            Call(waiting, winners);
    };
    hosted::Backend::Instance().Database.Get(
        PVL_LeaderboardPanel::GetLeaderboardRoot() + "/" +
            protocol::tree::Join({protocol::tree::boards::PreviousWeek, protocol::tree::boards::WeeklyCoins}),
        {.OrderByChild = BoardRow::ScoreKey}, Guard(onRead));
}

}  // namespace Pelvar
