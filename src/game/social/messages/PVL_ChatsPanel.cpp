/*
 * Shows the stored conversations page by page and deletes the selected ones. The next and previous
 * buttons only switch on a page's toggle; its event leads through OnPageToggled to PopulateChats,
 * which refills the pooled rows from the local database. PopulateChats sets those buttons by
 * _pagesCount, so the count has to be brought up to date first. SelectDM keeps the chosen chats
 * and drives the selection bar, and DeleteSelected empties that list and has Refresh rebuild the
 * page.
 */
#include "game/social/messages/PVL_ChatsPanel.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr float RefreshDelay = 1.5f;
constexpr float SelectionHeight = 125;
constexpr float SelectionSeconds = 0.15f;

}  // namespace

REGISTER_COMPONENT(PVL_ChatsPanel);

void PVL_ChatsPanel::OnEnable() {
    PVL_LevelTwoPanel::OnEnable();
    PopulatePages();
    PopulateChats(0);
}

void PVL_ChatsPanel::SetUp() {
    // Both populating methods call this, so whichever runs first does the wiring, and the handlers
    // are added only once.
    if (std::exchange(_initialized, true)) return;
    _rows = {"social/messages/chat-row", ChatsPerPage, &_list->Content()};
    _rows.MaxPooledObjects = ChatsPerPage;
    NextButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        if (_currentPageIndex < _pagesCount - 1) PagesToggles[_currentPageIndex + 1]->SetIsOn(true);
    });
    PrevButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        if (_currentPageIndex > 0) PagesToggles[_currentPageIndex - 1]->SetIsOn(true);
    });
    for (const Ref<Toggle>& toggle : PagesToggles) {
        toggle->OnValueChanged.Add(*this, [this](bool on) {
            // A change of page may turn one toggle off and another on; only the one turned on
            // loads a page.
            if (on) OnPageToggled();
        });
    }
    DeselectAllButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        DeselectAll();
    });
    DeleteAllButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        DeleteSelected();
    });
    SelectionHolder->SetActive(false);
}

int PVL_ChatsPanel::CountPages() {
    // Rounds up, so a last page that is partly filled still counts: no chats give 0 pages, a full
    // page gives 1, and one chat more gives 2.
    return (PelvarLocalDataBase::GetChatsCount() + ChatsPerPage - 1) / ChatsPerPage;
}

void PVL_ChatsPanel::PopulatePages() {
    SetUp();
    _pagesCount = CountPages();
    for (int page = 0; page < std::ssize(PagesToggles); ++page)
        PagesToggles[page]->GetNode().SetActive(page < _pagesCount);
    PagesTogglesHolder->SetActive(_pagesCount > 1);
}

void PVL_ChatsPanel::PopulateChats(int pageIndex) {
    SetUp();
    // Has to come before the rows are reset, because it reaches only those that are still active.
    DeselectAll();
    _currentPageIndex = pageIndex;
    // With a notification this would raise the toggle's event and populate the page a second time.
    if (pageIndex < std::ssize(PagesToggles)) PagesToggles[pageIndex]->SetIsOnWithoutNotify(true);
    NextButton->SetInteractable(pageIndex < _pagesCount - 1);
    PrevButton->SetInteractable(pageIndex > 0);
    // Shown first and hidden by the first row that is set, so it stays for an empty page and for
    // one whose chats are all with blocked players.
    NoMessages->SetActive(true);
    _rows.ResetAllPooledObjects();
    PelvarLocalDataBase::GetChats(ChatsPerPage, pageIndex * ChatsPerPage,
                                  [this](const std::vector<PrivateChat::Chat>& chats) {
                                      for (const PrivateChat::Chat& chat : chats) {
                                          // Blocked players are left out after the page was read,
                                          // so a page can show fewer rows than it has chats.
                                          if (PelvarPlayer::LocalPlayer().IsBlocked(chat.UserId)) continue;
                                          _rows.GetObject()->Set(chat, *this);
                                          NoMessages->SetActive(false);
                                      }
                                  },
                                  {});
}

void PVL_ChatsPanel::OnPageToggled() {
    const auto on =
        std::ranges::find_if(PagesToggles, [](const Ref<Toggle>& toggle) { return toggle->IsOn(); });
    if (on == PagesToggles.end()) return DeselectAll();
    PopulateChats(static_cast<int>(on - PagesToggles.begin()));
}

void PVL_ChatsPanel::DeselectAll() {
    for (PVL_PrivateChatElement* row : _rows.GetAllActive()) row->SetIsSelected(false);
}

void PVL_ChatsPanel::SelectDM(const PrivateChat::Chat& chat, bool selected) {
    // Any earlier entry for this player goes first, so that selecting a chat twice does not count
    // it twice.
    std::erase_if(_selectedChats, [&](const PrivateChat::Chat& kept) { return kept.UserId == chat.UserId; });
    if (selected) _selectedChats.push_back(chat);
    ShowSelectionBar(!_selectedChats.empty());
    const std::size_t count = _selectedChats.size();
    SelectionCountText->SetText(
        Translation::Format(count == 1 ? "Chats-Selected-One" : "Chats-Selected", count));
}

void PVL_ChatsPanel::ShowSelectionBar(bool shown) {
    if (shown == SelectionHolder->ActiveSelf()) return;
    Tweens::Kill(*SelectionHolder);
    if (shown) SelectionHolder->SetActive(true);
    // Opening runs the height from 0 to 125 and closing from 125 to 0. The holder is made active
    // before it grows, and inactive only once it has shrunk.
    const float from = shown ? 0 : SelectionHeight;
    Tweens::Value(
        *SelectionHolder, from, SelectionHeight - from, SelectionSeconds,
        [holder = SelectionHolder.Get()](float height) { holder->SetSize({holder->Size().x, height}); })
        .SetEase(AnimationCurves::ACCELERATE_EASE())
        .OnComplete(*this, [this, shown] {
            if (!shown) SelectionHolder->SetActive(false);
        });
}

void PVL_ChatsPanel::DeleteSelected() {
    // The selection is emptied as the loop takes it over, so no deleted chat stays selected.
    for (const PrivateChat::Chat& chat : std::exchange(_selectedChats, {}))
        PelvarLocalDataBase::DeleteChat(chat.UserId);
    _pagesCount = CountPages();
    // Deleting can remove the page being shown: on index 2 of three pages, with two left, the
    // index becomes 1. With no pages left it is 0.
    _currentPageIndex = std::clamp(_currentPageIndex, 0, std::max(0, _pagesCount - 1));
    ShowSelectionBar(false);
    Refresh();
}

void PVL_ChatsPanel::Refresh() {
    if (!GetNode().ActiveInHierarchy()) return;
    // Stopping the earlier timer lets calls in quick succession end in one rebuild, 1.5 seconds
    // after the last. The page index is read when the timer fires, so a page changed meanwhile is
    // kept.
    _refresh.Stop();
    _refresh = Invoke(RefreshDelay, [this] { PopulateChats(_currentPageIndex); });
}

}  // namespace Pelvar
