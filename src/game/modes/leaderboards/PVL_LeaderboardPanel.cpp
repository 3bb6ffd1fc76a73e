/*
 * Fills four ranked lists and draws one of them as a podium of three with rows below. Init makes
 * the rows and loads each board from the local store, or from the hosted database where the store
 * has nothing. Both ways end in SetState, which redraws the tab if that board is the one on show.
 * Show clears the old list before it starts a step that adds the new one over several frames.
 * MyEntryRect is set while the player's own row is in the list, and it drives the bar in Update.
 */
#include "game/modes/leaderboards/PVL_LeaderboardPanel.h"

#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/modes/leaderboards/BoardRow.h"
#include "game/modes/leaderboards/PVL_GoldenLeaderboardPanel.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "protocol/tree/Boards.h"

namespace Pelvar {
namespace {

using State = ListStates::State;

/// By `Regions`.
constexpr std::array<const char*, 3> LEADERBOARD_ROOT{protocol::tree::boards::Leaderboards,
                                                      protocol::tree::boards::Leaderboards,
                                                      protocol::tree::boards::Leaderboards};
constexpr int EntriesPerFrame = 3;
constexpr float GlowDegreesPerFrame = -0.25f;
constexpr HvDebugLogger DebugLogger{};

}  // namespace

REGISTER_COMPONENT(PVL_LeaderboardPanel);

std::string PVL_LeaderboardPanel::GetLeaderboardRoot() {
    // The region's number is the index here, so each region needs an entry in the table.
    return LEADERBOARD_ROOT[static_cast<int>(PelvarPlayer::LocalMiniProfile().PlayerRegion())];
}

void PVL_LeaderboardPanel::Init() {
    GoldenLeaderButton->SetActive(false);
    GoldenLeaderButton->OnClick.Add(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (const auto layer = PVL_LevelTwoParent::Instance(); layer && layer->GoldenLeaderboardPanel)
            layer->GoldenLeaderboardPanel->Show();
    });
    if (const auto layer = PVL_LevelTwoParent::Instance(); layer && layer->GoldenLeaderboardPanel)
        layer->GoldenLeaderboardPanel->Init();
    _basicLocalEntry = Layout::Instantiate<LeaderboardEntry>("modes/leaderboard-own-row", *EntriesParent);
    // Places 4 to 30 need 27 rows at most, which is the size of the pool. The player's own row is
    // a separate object and takes nothing from it.
    _leaderBoardEntryPool = {"modes/leaderboard-row", BASIC_ENTRY_POOL_COUNT, EntriesParent.Get()};
    _leaderBoardEntryPool.MaxPooledObjects = BASIC_ENTRY_POOL_COUNT;

    for (Board& board : _boards) {
        // The handler also runs for the toggle that goes off, hence the test of active. The board
        // can be held by reference because _boards is a fixed array in the panel.
        board.Toggle->OnValueChanged.Add(*this, [this, &board](bool active) {
            if (!active || _shown == &board) return;
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            Show(board);
        });
        Load(board);
    }
    PermEntryButton->OnClick.Add(*this, [this] { NavToMyEntry(); });
    _states->Retry->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        // Every failed board is asked for again, not just the one on show.
        for (Board& board : _boards) {
            if (board.State == State::Failed) Fetch(board);
        }
    });
    // "You" and the place's sign depend on the language.
    LanguageSelector::updateLanguage.Add(*this, [this] {
        if (_shown) Show(*_shown);
    });
}

void PVL_LeaderboardPanel::ShowGoldenButton(bool shown) {
    GoldenLeaderButton->SetActive(shown);
    GoldenLeaderButton->SetInteractable(shown);
}

void PVL_LeaderboardPanel::OnEnable() {
    FirebaseManager::CrashlyticsSetCustomKey("Level-One-Panel", GetNode().Name);
    _boards.front().Toggle->SetIsOnWithoutNotify(true);
    // Also if it is on show already, since leaving the tab stops a list half built.
    Show(_boards.front());
}

void PVL_LeaderboardPanel::Update() {
    GlowRectTransform->SetLocalRotation(GlowRectTransform->LocalRotation() + GlowDegreesPerFrame);
    if (MyEntryRect) MoveMyPermEntry();
}

// A stored list fills the board without a request to the database; the second callback is the way
// to Fetch.
void PVL_LeaderboardPanel::Load(Board& board) {
    PelvarLocalDataBase::GetLeaderboard(
        board.Name, [&](const LeaderBoardEntryHolder& cached) { Fill(board, cached.list); },
        [&](const std::string&) { Fetch(board); });
}

void PVL_LeaderboardPanel::Fetch(Board& board) {
    // A board that already has entries keeps them on show during the read, and also if the read
    // fails or finds nothing.
    if (board.Entries.empty()) SetState(board, State::Loading);
    const auto onRead = [this, &board](const hosted::Result<hosted::Snapshot>& read) {
        if (!read) {
            DebugLogger.LogError(fmt::format("[FetchLeaderboards]::{} : Request is faulted.", board.Name));
        } else if (!read.Value.Exists()) {
            DebugLogger.Log(fmt::format("[FetchLeaderboards]::{} : No data found.", board.Name));
        } else {
            LeaderBoardEntryHolder holder;
            for (const hosted::Snapshot& row : read.Value.Children())
                holder.list.push_back(BoardRow::ToEntry(row));
            // The list is stored before it is moved into the board, since the move leaves the
            // holder without it.
            PelvarLocalDataBase::SetLeaderboard(board.Name, holder);
            return Fill(board, std::move(holder.list));
        }
        if (board.Entries.empty()) SetState(board, read ? State::Empty : State::Failed);
    };
    hosted::Backend::Instance().Database.Get(GetLeaderboardRoot() + "/" + board.Name,
                                             {.LimitToFirst = PlacesShown}, Guard(onRead));
}

void PVL_LeaderboardPanel::Fill(Board& board, std::vector<LeaderBoardEntry> entries) {
    board.Entries = std::move(entries);
    // The first board's user ids are shared through GameStatics. They are replaced as a whole, so
    // an empty list clears them too.
    if (&board == &_boards.front()) {
        std::vector<std::string>& ids = GameStatics::Instance()->LeaderboardIds;
        ids.clear();
        for (const LeaderBoardEntry& entry : board.Entries) ids.push_back(entry.UserId);
    }
    SetState(board, board.Entries.empty() ? State::Empty : State::Ready);
}

void PVL_LeaderboardPanel::SetState(Board& board, State state) {
    board.State = state;
    if (_shown == &board) Show(board);
}

// Does nothing while the tab is hidden or before Init has made the own row. The board keeps its
// entries and state, so a later call can draw them.
void PVL_LeaderboardPanel::Show(Board& board) {
    if (!IsActiveAndEnabled() || !_basicLocalEntry) return;
    LeaderBoardTypeToggle();
    _shown = &board;
    LeaderBoardTitle->SetKey(board.TitleKey);
    _states->Show(board.State);
    _podium->SetActive(board.State == State::Ready);
    ScrollRect->SetVerticalPosition(1);
    // The step takes its own copy of the entries, because it runs over several frames and Fill may
    // replace the board's list meanwhile.
    _building = StartStep(GenerateLeadBoard(board.Entries));
}

void PVL_LeaderboardPanel::LeaderBoardTypeToggle() {
    // The step has to stop first, or it would go on adding rows to the emptied list.
    _building.Stop();
    Tweens::Kill(*ScrollRect);
    for (const Ref<LeaderImagedObject>& card : _podiumCards) card->Clear();
    _leaderBoardEntryPool.ResetAllPooledObjects();
    _basicLocalEntry->SetActive(false);
    MyPermEntry->SetActive(false);
    MyEntryRect = nullptr;
}

Step PVL_LeaderboardPanel::GenerateLeadBoard(std::vector<LeaderBoardEntry> entries) {
    const int count = std::min(static_cast<int>(entries.size()), PlacesShown);
    // NavToMyEntry takes this off the own row's sibling index. A board of 10 gives 18, and one of
    // 28 or more gives 0.
    NotPooledObjectsCount = std::max(0, BASIC_ENTRY_POOL_COUNT + 1 - count);
    for (int i = 0; i < count; ++i) {
        // Three entries a frame spread a full board of 30 over ten frames. The wait also comes
        // before the first entry.
        if (i % EntriesPerFrame == 0) co_await NextFrame();
        const bool isMine = entries[i].UserId == PelvarPlayer::UserId();
        // A player among the first three is marked on the podium card and gets neither an own row
        // nor the bar.
        if (i < LEADER_ENTRY_POOL_COUNT) {
            _podiumCards[i]->Set(entries[i], isMine);
        } else if (isMine) {
            PlaceMyEntry(i + 1, entries[i]);
        } else {
            _leaderBoardEntryPool.GetObject()->SetEntry(i + 1, entries[i]);
        }
    }
}

void PVL_LeaderboardPanel::PlaceMyEntry(int place, LeaderBoardEntry entry) {
    MyPermEntry->SetActive(true);
    PermPlace->SetText(base::Format(LanguageSelector::IsLTR() ? "#{0}" : "{0}#", place));
    // The bar gets the real name, while the entry goes on to the list row with the word for "You".
    // The entry is a copy, so the board's list keeps the name.
    PermName->SetUnshapedText(std::exchange(entry.DisplayName, Translation::GetRaw("You")));
    MyEntryRect = _basicLocalEntry->GetNode();
    MyEntryRect->SetActive(true);
    MyEntryRect->SetAsLastSibling();
    _basicLocalEntry->SetEntry(place, entry, "{0}", "{0}", false);
    // The row's position is read right after this, so the list has to be laid out with the row in
    // it.
    Gui::LayOut(ScrollRect->GetNode());
    MoveMyPermEntry();
}

void PVL_LeaderboardPanel::MoveMyPermEntry() {
    // The bar sinks out of sight as the own row comes in from the top or the bottom of the screen.
    constexpr float Lift = 60;
    constexpr float LowestInView = 250;
    const float fade = 225 - ScrollRect->GetNode().OffsetMax().y;
    const float rowY = MyEntryRect->Position().y;
    // The first factor grows from 0 to 1 as the row comes down from the top edge. The second drops
    // from 1 to 0 as the row sinks below LowestInView. Each change takes a distance of fade.
    const float inView =
        Clamp01((Screen::Height - rowY) / fade) * (1 - Clamp01((LowestInView - rowY) / fade));
    // A bar 100 high stands at 60 while the row is out of view and at -160 when it is fully in
    // view.
    MyPermEntry->SetAnchoredPosition({0, Lift - inView * (MyPermEntry->Size().y + 2 * Lift)});
}

void PVL_LeaderboardPanel::NavToMyEntry() {
    if (!MyEntryRect) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    Tweens::Kill(*ScrollRect);
    ScrollRect->StopMovement();

    const int row = MyEntryRect->SiblingIndex() - NotPooledObjectsCount;
    // The top of the list is 1 and the bottom 0. With nothing to take off, row 15 gives 1 - 15/30
    // = 0.5, and rows below 4 go to the very top.
    const float target =
        row < 4 ? 1 : Clamp01(1 - static_cast<float>(row) / (PlacesShown - NotPooledObjectsCount));
    // The time grows with the distance: the whole length of the list takes 0.3 seconds, half of it
    // 0.15.
    const float current = ScrollRect->NormalizedPosition().y;
    Tweens::Value(*ScrollRect, current, target, std::abs(current - target) * 0.3f,
                  [&list = *ScrollRect](float position) { list.SetVerticalPosition(position); })
        .SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace Pelvar
