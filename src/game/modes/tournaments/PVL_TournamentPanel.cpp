/*
 * Runs the lobby of the tournament in MatchInHand's SelectedTournament, from opening and
 * registration to standings and prizes. ConnectToRoom installs the hooks through which the
 * connection opens and redraws the lobby; InitLobby then starts the fetches. Lobby and player
 * stats are written to shared state and drawn by RefreshUI, which takes its layout from
 * TournamentLobby::Decide, while the standings fill their own rows. Registration is a chain from
 * CheckVIPEligibility to TournamentRegistration, in which a step goes on only when its condition
 * is met.
 */
#include "game/modes/tournaments/PVL_TournamentPanel.h"

#include "base/Format.h"
#include "engine/device/Prefs.h"
#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/leaderboards/BoardRow.h"
#include "game/modes/tournaments/PVL_TournamentLeaderboard.h"
#include "game/modes/tournaments/PVL_TournamentUIColors.h"
#include "game/modes/tournaments/TournamentInfoTab.h"
#include "game/modes/tournaments/TournamentLobby.h"
#include "game/modes/tournaments/TournamentPictures.h"
#include "game/modes/tournaments/TournamentPrizeTiers.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "protocol/Refusals.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Tournaments.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace tournaments = protocol::tree::tournaments;
namespace {

using Handler = TournamentPhotonHandler;

constexpr float LobbyStatsDelay = 1;
constexpr float LobbyStatsInterval = 60;
// Awake reads these keys and UserInformationPopup writes them; changing one loses the text
// remembered under it on the device.
constexpr const char* NameSetting = "Tournament_Name";
constexpr const char* EmailSetting = "Tournament_Email";
constexpr const char* PhoneSetting = "Tournament_Phone";

// The last part may itself be a joined path, such as the registered users followed by a user id.
std::string NodePath(const TournamentInfo& tournament, std::string_view below) {
    return db::Join({tournaments::Tournaments, tournament.TournamentId, below});
}

// Two refusals have a message of their own; any other code falls through to the general one.
const char* RegistrationFailureKey(int code) {
    namespace refusals = protocol::refusals::Tournaments;
    if (code == refusals::AlreadyRegistered) return "Tournament-Already-Registered";
    if (code == refusals::Full) return "Tournament-Maximum-Reached";
    return "General-Error-Occurred-Title";
}

void ShowFailure(std::string_view key) {
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail, Translation::Get(key));
}

}  // namespace

REGISTER_COMPONENT(PVL_TournamentPanel);

void PVL_TournamentPanel::ConnectToRoom() {
    // The hooks outlive this call and look the panel up each time they run, so they hold no
    // pointer to it and find null when the layer is not there.
    const auto lobby = [] {
        const auto layer = PVL_LevelTwoParent::Instance();
        return layer ? layer->TournamentPanel.Get() : nullptr;
    };
    TournamentPhotonHandler::RefreshLobby = [lobby] {
        if (PVL_TournamentPanel* panel = lobby()) panel->RefreshUI();
    };
    TournamentPhotonHandler::OpenLobby = [lobby](Action onLeave) {
        PVL_TournamentPanel* panel = lobby();
        if (panel && panel->IsShowing()) return;
        // A lobby still sliding away cannot open again, and disconnects once it has gone; the loading panel
        // that the join put up must not wait for it.
        if (!panel || panel->GetNode().ActiveSelf()) return GenericPopUp::HideLoading();
        // InitLobby is given to Show as its completion callback, and onLeave as the one for going
        // back.
        panel->Show(panel->Guard([panel] { panel->InitLobby(); }), std::move(onLeave));
    };
}

// The pointer does not own the record, which lives as long as something such as SelectedTournament
// holds it. Callbacks and steps therefore ask again after a wait instead of keeping the pointer.
TournamentInfo* PVL_TournamentPanel::Tournament() const {
    return MatchInHand::Instance()->SelectedTournament.get();
}

void PVL_TournamentPanel::Awake() {
    NameInput->SetTextWithoutNotify(Prefs::GetString(NameSetting));
    EmailInput->SetTextWithoutNotify(Prefs::GetString(EmailSetting));
    PhoneInput->SetTextWithoutNotify(Prefs::GetString(PhoneSetting));
    RegisterButton->OnClick.Replace(*this, [this] { CheckVIPEligibility(); });
    ReadyButton->OnClick.Replace(*this, [] {
        // The next RefreshUI takes this loading panel down, for instance when the connection calls
        // the RefreshLobby hook.
        GenericPopUp::ShowLoading(0.85f);
        Handler::SetReady();
    });
    for (Toggle* toggle : {MatchToggle.Get(), LeaderboardAllToggle.Get(), InfoToggle.Get()}) {
        toggle->OnValueChanged.Replace(*this, [this](bool on) {
            // A change of tab can report both the toggle turned off and the one turned on;
            // reacting to the latter is enough, as SwitchTab reads all three.
            if (on) SwitchTab();
        });
    }
    // The rows are created once, hidden, and reused by FetchLeaderboards, so their number is the
    // upper limit of what the standings can show.
    for (int row = 0; row < StandingsShown; ++row) {
        auto& entry =
            Layout::Instantiate<PVL_TournamentLeaderboard>("modes/tournaments/standing-row", *StandingsRows);
        entry.GetNode().SetActive(false);
        _standings.emplace_back(&entry);
    }
}

void PVL_TournamentPanel::OnEnable() {
    PVL_LevelTwoPanel::OnEnable();
    SwitchTab();
}

// Neither the polling nor the timer goes on behind a closed panel. InitLobby starts the polling
// anew.
void PVL_TournamentPanel::OnDisable() {
    _lobbyStats.Stop();
    countdown.Stop();
}

void PVL_TournamentPanel::SwitchTab() {
    // The toggle can be on while its node is hidden, so both are asked before the match content is
    // shown.
    MatchContent->SetActive(MatchToggle->IsOn() && MatchToggle->GetNode().ActiveSelf());
    LeaderboardAllContent->SetActive(LeaderboardAllToggle->IsOn());
    InfoContent->SetActive(InfoToggle->IsOn());
}

void PVL_TournamentPanel::InitLobby() {
    TournamentInfo* tournament = Tournament();
    if (!tournament) return;
    const std::string name = tournament->Name();
    if (name.empty()) {
        Title->SetKey("Tournament-Title");
    } else {
        Title->SetUnshapedText(name);
    }
    // The pictures may not have loaded yet; the banner is then hidden, and RefreshUI looks at them
    // again on each redraw.
    const TournamentPictures& pictures = TournamentPictures::Of(*tournament);
    GraphicBackdrop->SetSprite(pictures.Graphic);
    Banner->SetActive(static_cast<bool>(pictures.Graphic));
    PrizeTiers->Show(tournament->Data);
    InfoTab->InitTab(*tournament);
    // Each tournament opens on its match tab, also after a finished one hid it.
    MatchToggle->GetNode().SetActive(true);
    MatchToggle->SetIsOn(true);
    UIColors->SetColors(tournament->Data.Colors);
    // Ends the polling of an earlier opening before a new one starts, so that two do not run side
    // by side.
    _lobbyStats.Stop();
    _lobbyStats = InvokeRepeating(LobbyStatsDelay, LobbyStatsInterval, [this] { FetchLobbyStats(); });
    FetchLeaderboards();
    FetchPlayerStats();
    FetchRewardTier();
    // Draws what is known so far; the answers to the fetches above bring their own updates.
    RefreshUI();
}

void PVL_TournamentPanel::FetchLobbyStats() {
    const TournamentInfo* tournament = Tournament();
    if (!tournament) return;
    const auto onRead = [this](std::shared_ptr<LobbyStats> stats) {
        TournamentInfo* shown = Tournament();
        // Taken before the new stats are stored, to catch the moment the tournament ends: false
        // before and true after asks for the prize tier, while true both times does not ask again.
        const bool wasOver = shown && shown->IsTournamentOver();
        if (stats && shown) shown->LobbyStats = *stats;
        RefreshUI();
        // The redraw stops the countdown that would have asked for the prize tier.
        if (shown && !wasOver && shown->IsTournamentOver()) FetchRewardTier();
    };
    // A failed read also redraws, with the stats that were there before.
    FirebaseDatabaseClient::GetDataFromLocation<LobbyStats>(NodePath(*tournament, tournaments::LobbyStats),
                                                            Guard(onRead), Guard([this] { RefreshUI(); }));
}

void PVL_TournamentPanel::FetchPlayerStats() {
    const TournamentInfo* tournament = Tournament();
    if (!tournament) return;
    FirebaseDatabaseClient::GetDataFromLocation<TournamentPlayerStats>(
        NodePath(*tournament, db::Join({tournaments::RegisteredUsers, PelvarPlayer::UserId()})),
        Guard([this](std::shared_ptr<TournamentPlayerStats> stats) {
            // A missing node: not registered.
            if (stats) Handler::PlayerStats = *stats;
            RefreshUI();
        }),
        Guard([this] { RefreshUI(); }));
}

// The server is asked only once the tournament is over and has prize tiers. In the other cases the
// claim button is just brought up to date.
void PVL_TournamentPanel::FetchRewardTier() {
    const TournamentInfo* tournament = Tournament();
    if (!tournament || !tournament->IsTournamentOver() || tournament->Data.RewardTiers.empty()) {
        return InfoTab->SetClaimRewardButton();
    }
    PelvarCloudMethods::TournamentGetPlayerRewardTier(tournament->TournamentId,
                                                      Guard([this](const RewardTier&) {
                                                          Handler::RewardTierIndex = 0;
                                                          InfoTab->SetClaimRewardButton();
                                                      }),
                                                      Guard([this](int) {
                                                          Handler::RewardTierIndex = -1;
                                                          InfoTab->SetClaimRewardButton();
                                                      }));
}

void PVL_TournamentPanel::FetchLeaderboards() {
    const TournamentInfo* tournament = Tournament();
    if (!tournament || _standings.empty()) return;
    // The old rows are cleared and the notice shown before the read, so a failed or empty answer
    // needs no handling beyond the early return.
    for (const auto& row : _standings) row->GetNode().SetActive(false);
    NoStandings->SetActive(true);
    const auto onRead = [this](const hosted::Result<hosted::Snapshot>& read) {
        if (!read || !read.Value.Exists() || !Tournament()) return;
        int position = 0;
        for (const hosted::Snapshot& child : read.Value.Children()) {
            // The query has the same limit, but this check is what keeps the index inside
            // _standings, whatever number of children arrives.
            if (position >= StandingsShown) break;
            const LeaderBoardEntry entry = BoardRow::ToEntry(child);
            PVL_TournamentLeaderboard& row = *_standings[position];
            row.GetNode().SetActive(true);
            // The place is the child's order in the answer, counted from 0. The 64-bit score is
            // clamped to what an int can hold, so 3,000,000,000 is shown as 2,147,483,647 and does
            // not wrap round.
            row.Set(entry.UserId, entry.AvatarUrl, entry.DisplayName, position, entry.IsVIP(),
                    static_cast<int>(std::clamp<std::int64_t>(entry.Score, INT32_MIN, INT32_MAX)),
                    Tournament()->Data.Colors);
            ++position;
        }
        NoStandings->SetActive(position == 0);
    };
    hosted::Backend::Instance().Database.Get(
        NodePath(*tournament, db::Join({tournaments::Leaderboards, tournaments::CurrentStandings})),
        {.LimitToFirst = StandingsShown}, Guard(onRead));
}

// Redraws the whole lobby from the current state, and so can follow any change to it. It also
// hides the loading panel and restarts the countdown, which means that a caller who wants a
// loading panel up has to show it after this call.
void PVL_TournamentPanel::RefreshUI() {
    GenericPopUp::HideLoading();
    countdown.Stop();
    TimerText->SetText("");
    const TournamentInfo* tournament = Tournament();
    if (!tournament) return;
    using TournamentLobby::Phase;
    const TournamentLobby::View view =
        TournamentLobby::Decide(*tournament, Handler::PlayerStats, Handler::IsReady);
    const TournamentMetadata& data = tournament->Data;

    RegisteredPlayers->SetText(TournamentLobby::RegisteredCount(tournament->LobbyStats));
    CountHolder->SetActive(view.Count);
    MatchToggle->GetNode().SetActive(view.MatchTab);
    // A hidden match tab must not stay selected, so the choice moves to the info tab. The match
    // toggle is turned off silently, which avoids a tab switch halfway through.
    if (!view.MatchTab) {
        MatchToggle->SetIsOnWithoutNotify(false);
        InfoToggle->SetIsOn(true);
    }
    // Called directly as well, because the visibility of the match toggle counts in SwitchTab and
    // can change without any toggle changing its value.
    SwitchTab();

    MatchesAndScoreHolder->SetActive(view.ScoreBlock);
    MatchesHolder->SetActive(view.MatchesLine);
    TargetScoreHolder->SetActive(view.TargetLine);
    TargetScoreText->SetText(std::to_string(view.TargetScore));
    // A player who is not registered has no stats and is shown a score of 0.
    ScoreText->SetText(std::to_string(Handler::PlayerStats ? Handler::PlayerStats->Score : 0));
    // The format takes the matches left first and the maximum second: with 3 left of 10, it is
    // given 3 and 10.
    MatchesRemainingText->SetUnshapedText(StringExtension::InReadingDirection(
        base::Format(Translation::GetRaw("Tournament-Matches-Of"), view.MatchesLeft, data.MaxNumberOfGames)));
    ReadyButtonHolder->SetActive(view.ReadyButton);
    StatusText->SetActive(!view.StatusKey.empty());
    if (!view.StatusKey.empty()) StatusText->SetKey(view.StatusKey);

    FormHolder->SetActive(view.Form);
    RegisterButtonHolder->SetActive(view.RegisterBlock);
    FeaturesHolder->SetActive(view.Features);
    VipImage->SetActive(view.VipBadge);
    VoiceImage->SetActive(view.VoiceBadge);
    FeesHolder->SetActive(view.Fee);
    FeesText->SetText(Extensions::ToKFormat(data.EntryFee));
    PrizesHolder->SetActive(view.Prizes);
    // The pictures may have arrived since the lobby opened.
    if (tournament->Pictures) {
        GraphicBackdrop->SetSprite(tournament->Pictures->Graphic);
        RewardsImage->SetSprite(tournament->Pictures->Rewards);
    }
    Banner->SetActive(tournament->Pictures && tournament->Pictures->Graphic);
    RewardsImage->SetActive(tournament->Pictures && tournament->Pictures->Rewards);

    TimerHolder->SetActive(view.Countdown);
    // RefreshUI stopped the earlier countdown at its top, so one at most is running after a
    // redraw.
    if (view.Countdown) countdown = StartStep(CountDown());
    InfoTab->SetClaimRewardButton();
}

// Ticks in two stages, first towards the start and then towards the end. A lobby opened five
// seconds early goes through the first loop and ends in a redraw, which starts a new countdown if
// one is still to be shown. That one finds the start timer inactive, leaves waited false and goes
// on to the second loop.
Step PVL_TournamentPanel::CountDown() {
    co_await Frames(4);
    bool waited = false;
    while (Tournament() && Tournament()->IsTimerActive()) {
        TimerText->SetUnshapedText(Extensions::ToTimerString(Tournament()->TimeLeftToStart()));
        RoundText->SetKey("Tournament-Starts-In");
        co_await Seconds(1);
        waited = true;
    }
    // True only if the start was reached while this step was watching; the layout then has to
    // change from waiting to playing.
    if (waited) {
        RefreshUI();
        FetchRewardTier();
        co_return;
    }
    while (Tournament()) {
        // The time to the end is ticked only for a registered player; without stats, or once the
        // tournament is over, the step ends in a redraw.
        if (Tournament()->IsTournamentOver() || !Handler::PlayerStats) {
            RefreshUI();
            FetchRewardTier();
            co_return;
        }
        TimerText->SetUnshapedText(Extensions::ToTimerString(Tournament()->TimeLeftToEnd()));
        RoundText->SetKey("Tournament-Ends-In");
        co_await Seconds(1);
    }
}

// First link of the registration chain. A player without VIP is shown the VIP popup at a VIP-only
// tournament and goes no further; the others pass to the form, or straight to the fee if no
// details are asked for.
void PVL_TournamentPanel::CheckVIPEligibility() {
    const TournamentInfo* tournament = Tournament();
    if (!tournament) return;
    if (tournament->Data.IsVIPOnly && !PelvarPlayer::LocalStats().IsVIP()) {
        return PVL_LevelThreeParent::Instance()->VIPPopup->Show();
    }
    tournament->Data.RequireUserData ? UserInformationPopup() : EntryFeePopup();
}

void PVL_TournamentPanel::UserInformationPopup() {
    const std::string name = NameInput->Text();
    const std::string phone = PhoneInput->Text();
    const std::string email = EmailInput->Text();
    const TournamentLobby::FormCheck check = TournamentLobby::CheckForm(name, phone, email);
    // Each field is checked and marked by itself before the return, so that the player sees all
    // the mistakes at once.
    if (!check.Name) FeedbackManager::InputFieldWarning(*NameInput);
    if (!check.Phone) FeedbackManager::InputFieldWarning(*PhoneInput);
    if (!check.Email) FeedbackManager::InputFieldWarning(*EmailInput);
    if (!check.Passes()) return;
    // What the player typed is shown as it is, never as markup.
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Tournament-Form-Title"))
        .SetMessage(name + "\n" + phone + "\n" + email + "\n\n" +
                    Translation::GetRaw("Tournament-Form-Final"))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Yes"), Guard([this, name, phone, email] {
                      // Saved only after the player has confirmed, and from the copies that the
                      // question showed. Awake fills the form with them next time.
                      Prefs::SetString(NameSetting, name);
                      Prefs::SetString(EmailSetting, email);
                      Prefs::SetString(PhoneSetting, phone);
                      EntryFeePopup();
                  }))
        .OnCancel(Translation::Get("No"))
        .Show();
}

void PVL_TournamentPanel::EntryFeePopup() {
    const TournamentInfo* tournament = Tournament();
    if (!tournament) return;
    // A free tournament has nothing to confirm and registers at once.
    if (tournament->Data.EntryFee <= 0) return TournamentRegistration();
    // The server checks the balance.
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Tournament-Entry-Confirmation-Title"))
        .SetMessage(base::Format(Translation::GetRaw("Tournament-Entry-Fee-Message"),
                                 Extensions::ToKFormat(tournament->Data.EntryFee)))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Yes"), Guard([this] { TournamentRegistration(); }))
        .OnCancel(Translation::Get("No"))
        .Show();
}

void PVL_TournamentPanel::TournamentRegistration() {
    const TournamentInfo* tournament = Tournament();
    if (!tournament) return;
    // The fields may hold remembered text from an earlier tournament, so they are sent only when
    // this one asks for the details.
    const bool withDetails = tournament->Data.RequireUserData;
    GenericPopUp::ShowLoading(0.85f);
    PelvarCloudMethods::TournamentRegister(withDetails ? NameInput->Text() : "",
                                           withDetails ? EmailInput->Text() : "",
                                           withDetails ? PhoneInput->Text() : "", tournament->TournamentId,
                                           Guard([this](const TournamentPlayerStats& stats) {
                                               GenericPopUp::HideLoading();
                                               // Stored before the redraw, since Decide works out
                                               // from these stats what a registered player sees.
                                               Handler::PlayerStats = stats;
                                               RefreshUI();
                                               // Reads the lobby stats at once, without waiting for
                                               // the next poll, so that the number of registered
                                               // players can catch up.
                                               FetchLobbyStats();
                                           }),
                                           Guard([](int code) {
                                               // No redraw follows a refusal, so the loading panel
                                               // has to be taken down here; the form stays as it
                                               // was for another try.
                                               GenericPopUp::HideLoading();
                                               ShowFailure(RegistrationFailureKey(code));
                                           }));
}

}  // namespace Pelvar
