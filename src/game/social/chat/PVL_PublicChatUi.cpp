/*
 * Runs the public chat from home to the open thread. The thread list is read once and unlocks the
 * chats entry; opening it shows the panel and listens to the thread's message ids. Each change of
 * ids is compared with the last list, the new messages are read in parallel, and one step places
 * them in pooled rows, a row per frame. Closing drops the listener, steps and rows together, and
 * late answers are checked against the displayed thread and listener. A separate listener, alive
 * while the component is enabled, feeds the ticker.
 */
#include "game/social/chat/PVL_PublicChatUi.h"

#include <fmt/format.h>

#include "base/Utf8.h"
#include "engine/tween/Tweens.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/HappyEvents.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/social/chat/ChatPreview.h"
#include "game/social/messages/PVL_ChatsPanel.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "records/ProfanityFilter.h"

namespace Pelvar {
namespace {

namespace chat = PublicChat;
using Database = FirebaseDatabaseClient;

constexpr float TickerSeconds = 0.15f;
constexpr float TickerRise = 50;

// At least 1, because `TakePost` reuses the oldest active row once the limit is reached, and with
// a limit of 0 it would search an empty set for that row.
int ChatMessagesLimit() {
    return std::max(1, GameStatics::Data().ChatMessagesLimit);
}

const RemoteConfigValues& Config() {
    return GameStatics::Data().RemoteConfig.UsedConfigs();
}

bool InterstitialsRefused() {
    return MediationAdvertismentsBase::IsDisabledShowingInterstitial();
}

// Without an ads instance nothing is shown and `onClosed` is never called, so work that must
// happen in any case does not belong in it.
void ShowInterstitial(MediationAdvertismentsBase::VoidDelegate onClosed = [] {}) {
    if (const auto ads = MediationAdvertismentsBase::Instance()) ads->ShowInterstitial(std::move(onClosed));
}

/// Due at the first opening, and then at every `threshold`-th; always for -1.
bool InterstitialDue(int openings, int threshold) {
    if (threshold < 0) return true;
    // Zero is split off because a remainder by zero is undefined; it leaves just the first opening
    // due. With a threshold of 3, the counts 0, 3 and 6 are due.
    return threshold == 0 ? openings == 0 : openings % threshold == 0;
}

// An id that the game data does not know falls back to index 0, so a post can still be sent.
template <class Look>
int EquippedIndex(const std::string& id) {
    const Look* look = GameStatics::AllData().Find<Look>(id);
    return look ? look->Index : 0;
}

void ShowGeneralFailure() {
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get("General-Error-Occurred-Title"));
}

}  // namespace

REGISTER_COMPONENT(PVL_PublicChatUi);
REGISTER_COMPONENT(PVL_PublicChatPanel);

void PVL_PublicChatUi::Awake() {
    // Text of nothing but blanks counts as empty here, the same test that `SendFromInput` makes
    // after trimming.
    NewMessageInput->OnValueChanged.Add(*this, [this](const std::string& text) {
        SendMessageBttn->SetInteractable(!base::Trim(text).empty());
    });
    _panel->OnPanelShow.Add(*this, [this] { OnPanelShow(); });
    _panel->OnPanelHide.Add(*this, [this] { OnPanelHide(); });
    const int limit = ChatMessagesLimit();
    // Posts are made as they are first needed: home loads no faster for fifty rows nobody may open.
    ThreadMessageObjectsPool = {"social/chat/post", 0, &ThreadScroll->Content()};
    // `TakePost` compares the active rows with this number to choose between a further row and the
    // oldest one.
    ThreadMessageObjectsPool.MaxPooledObjects = limit;
    RemoveAdsButton->OnClick.Replace(*this, [] { PVL_LevelThreeParent::Instance()->VIPPopup->Show(); });
    // Stays hidden until `OnThreadListChange` has found the public thread.
    if (_chatsEntry) _chatsEntry->SetActive(false);
    if (_homeTicker) {
        // It grows into the band that the layout gives it, which nothing else covers.
        _tickerHeight = _homeTicker->GetNode().SizeDelta().y;
        _homeTicker->SetActive(false);
        // As the home tile does.
        _homeTicker->OnClick.Replace(*this, [] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            if (const auto chats = PVL_LevelTwoParent::Instance()->ChatsPanel) chats->Show();
        });
    }
}

void PVL_PublicChatUi::Start() {
    // Both labels are optional in the layout, so these may be null; `ShowLastMessage` tests them
    // before it touches the ticker.
    _tickerCurrent = _currentLastMessageHome.Get();
    _tickerNext = _nextLastMessageHome.Get();
    _reporting = ThreadReporting::Load();
    FetchThreads();
}

void PVL_PublicChatUi::OnEnable() {
    ListenToLastMessage();
}

void PVL_PublicChatUi::OnDisable() {
    _lastMessageListener.reset();
}

void PVL_PublicChatUi::OnDestroy() {
    _threadListener.reset();
    _lastMessageListener.reset();
    Messages.clear();
}

// The thread list

void PVL_PublicChatUi::FetchThreads() {
    Database::GetRawDataFromLocation(std::string(chat::ThreadListPath),
                                     Guard([this](const std::string& rawJson) {
                                         if (rawJson.empty())
                                             return _debugLogger.LogError("[FetchThreads]:: No data found.");
                                         _debugLogger.Log("[FetchThreads]:: Data loaded successfully.");
                                         OnThreadListChange(rawJson);
                                     }),
                                     [] { _debugLogger.LogError("[FetchThreads]:: Request is faulted."); });
}

void PVL_PublicChatUi::OnThreadListChange(const std::string& rawJson) {
    if (_isUpdatingThreadList) return;
    _isUpdatingThreadList = true;
    const auto list = base::FromJson<chat::FetchThreadsResponse>(rawJson);
    _isUpdatingThreadList = false;
    if (!list) return _debugLogger.LogError("[FetchThreads]:: The thread list can not be read.");

    // Of the whole list just the one public thread is kept. If it is absent, `_publicThread`
    // becomes empty, the entry is hidden and `OpenPublicChat` does nothing.
    const auto found = std::ranges::find(list->Threads, chat::PublicThreadId, &ChatThread::Id);
    _publicThread = found == list->Threads.end() ? std::nullopt : std::optional(*found);
    const auto open = Guard([this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        OpenPublicChat();
    });
    if (!_chatsEntry) return;
    _chatsEntry->SetActive(HasPublicThread());
    _chatsEntry->OnClick.Replace(*this, open);
}

void PVL_PublicChatUi::OpenPublicChat() {
    if (!_publicThread) return;
    // Decided before the counter goes up, so the first opening sees 0 and is due. The counter also
    // rises when interstitials are refused, which keeps the rhythm tied to openings and not to
    // advertisements shown. Being static, it outlives this component.
    const bool due = InterstitialDue(_openAdsCounter, Config().PublicChatAdThreshold);
    DisplayThread(*_publicThread);
    if (due && !InterstitialsRefused()) ShowInterstitial();
    ++_openAdsCounter;
}

void PVL_PublicChatUi::DisplayThread(const ChatThread& thread) {
    FirebaseAnalyticsClient::LogEvent("opened_public_chat");
    // The skeleton stays until `Place`, `ShowEmpty` or a failed read takes it away; the two notes
    // are cleared because an earlier opening may have left one visible.
    SkeletonLoading->SetActive(true);
    NoMessages->SetActive(false);
    _failed->SetActive(false);
    _panel->Show({}, Guard([this] { UnsubscribeThreadMessages(); }));
    FetchThreadMessages(thread.Id);

    // `OnPanelHide` clears the button's handlers, so they have to be bound at each opening. The id
    // is copied, since `thread` is a reference that need not live as long as the handler.
    const auto send = Guard([this, id = thread.Id] { SendFromInput(id); });
    SendMessageBttn->OnClick.Replace(*this, send);
    NewMessageInput->OnKeyboardSubmit.Replace(*this, send);
}

// Starts from a clean state: the former listener, steps and rows go first, then a new owner is
// made, which must exist before the request because the request is tied to its life.
void PVL_PublicChatUi::FetchThreadMessages(const std::string& threadId) {
    UnsubscribeThreadMessages();
    _displayedThreadId = threadId;
    // Without this, reopening the same thread would find no new ids, read nothing and leave the
    // list bare, as its rows were released on closing.
    MessageIds.clear();
    _threadListener = std::make_unique<engine::Object>();
    Database::GetDataFromLocation<std::vector<std::string>>(
        chat::MessageIdsPath(threadId),
        Guard([this, threadId](const std::shared_ptr<std::vector<std::string>>& ids) {
            _failed->SetActive(false);
            OnMessageIdsChange(threadId, ids ? *ids : std::vector<std::string>());
        }),
        Guard([this] {
            // A failure is shown only when no post is on screen; posts already placed stay
            // readable. A later successful answer hides the note again.
            if (!Messages.empty()) return;
            SkeletonLoading->SetActive(false);
            _failed->SetActive(true);
        }),
        _threadListener->Life());
}

void PVL_PublicChatUi::UnsubscribeThreadMessages() {
    _threadListener.reset();
    // `Place` waits a frame between posts and may be halfway through; it has to stop before the
    // rows return to the pool, or it would go on filling them for a closed thread.
    StopAllSteps();
    Messages.clear();
    ThreadMessageObjectsPool.ResetAllPooledObjects();
}

// Finds the ids that were not in the previous list, each once and in list order. With a and b
// known, the list b, c, c yields just c. Answers for another thread, or after unsubscribing, are
// dropped.
void PVL_PublicChatUi::OnMessageIdsChange(const std::string& threadId, const std::vector<std::string>& ids) {
    if (threadId != _displayedThreadId || !_threadListener) return;
    std::vector<std::string> newIds;
    for (const std::string& id : ids) {
        if (std::ranges::find(MessageIds, id) == MessageIds.end() &&
            std::ranges::find(newIds, id) == newIds.end())
            newIds.push_back(id);
    }
    // Replaced and not merged: an id that leaves the list and returns counts as new again, and
    // `Place` then skips it if its post is still shown.
    MessageIds = ids;
    if (ids.empty() && Messages.empty()) return ShowEmpty(true);
    if (!newIds.empty()) ReadMessages(threadId, std::move(newIds));
}

// Reads the messages side by side and places them together once the last answer is in. Answers may
// come in any order, because each writes to its own slot: if the third id answers first, it still
// ends up in slot 2. `newIds` must not be empty, as `Place` is started by an answer.
void PVL_PublicChatUi::ReadMessages(const std::string& threadId, std::vector<std::string> newIds) {
    struct Reading {
        std::vector<std::optional<ThreadMessage>> Slots;
        std::size_t Left = 0;
    };
    // Shared by the callbacks, which run on after this method has returned.
    auto reading = std::make_shared<Reading>();
    reading->Slots.resize(newIds.size());
    reading->Left = newIds.size();
    const Action answered = Guard([this, reading, threadId] {
        // The panel may have closed or moved to another thread during the reads, so both are
        // checked again before anything is placed.
        if (--reading->Left == 0 && threadId == _displayedThreadId && _threadListener)
            StartStep(Place(threadId, std::move(reading->Slots)));
    });
    for (std::size_t slot = 0; slot < newIds.size(); ++slot) {
        const std::string id = newIds[slot];
        Database::GetRawDataFromLocation(
            chat::MessagePath(threadId, id),
            [reading, slot, id, answered](const std::string& rawJson) {
                // Data that can not be parsed leaves its slot empty, but the answer is still
                // counted. A failed read calls `answered` too; without that `Left` would never
                // reach 0 and one bad message would hold back the rest.
                if (const auto value = base::JsonValue::Parse(rawJson))
                    reading->Slots[slot] = chat::FromStored(id, **value);
                answered();
            },
            answered);
    }
}

// Takes its arguments by value, because the step is suspended between posts and references to the
// caller's data could dangle by then.
Step PVL_PublicChatUi::Place(std::string threadId, std::vector<std::optional<ThreadMessage>> messages) {
    // Used only before the first wait, so a report made between two frames can not change the
    // entry under this pointer.
    const ThreadReportingInfo* hidden = _reporting.Find(threadId);
    std::erase_if(messages, [&](const std::optional<ThreadMessage>& message) {
        return !message || (hidden && hidden->Hides(message->MessageId));
    });
    // Taken before the first post goes in. It decides below whether the empty note applies and
    // whether to scroll, so later messages do not pull a reader away from older ones.
    const bool firstFill = Messages.empty();
    SkeletonLoading->SetActive(false);
    if (messages.empty()) {
        if (firstFill) ShowEmpty(true);
        co_return;
    }
    ShowEmpty(false);
    for (const std::optional<ThreadMessage>& message : messages) {
        // Checked per post and not once up front, since another `Place` or a local post may add to
        // `Messages` during the waits.
        if (std::ranges::find(Messages, message->MessageId) != Messages.end()) continue;
        Fill(TakePost(), *message, threadId);
        // Spreads the making and filling of rows over frames; ten posts take ten frames instead of
        // one long one.
        co_await NextFrame();
    }
    if (firstFill) StartStep(ScrollToBottom());
}

Step PVL_PublicChatUi::ScrollToBottom() {
    co_await Frames(3);
    // The panel may have been closed during the wait.
    if (ThreadScroll->IsActiveAndEnabled()) ThreadScroll->SetVerticalPosition(0);
}

PVL_ThreadPostParent& PVL_PublicChatUi::TakePost() {
    if (ThreadMessageObjectsPool.ActiveCount() < ThreadMessageObjectsPool.MaxPooledObjects)
        return *ThreadMessageObjectsPool.GetObject();
    // The pool is full: the oldest post on screen makes room, rather than the pool's first row.
    const auto posts = ThreadMessageObjectsPool.GetAllActive();
    PVL_ThreadPostParent* oldest = std::ranges::min(
        posts, {}, [](const PVL_ThreadPostParent* post) { return post->GetNode().SiblingIndex(); });
    // The row is about to carry another message. If its old id stayed in `Messages`, `Place` would
    // take that message for shown and skip it should it come again.
    std::erase(Messages, oldest->MessageId());
    oldest->GetNode().SetAsLastSibling();
    return *oldest;
}

// The row and its id in `Messages` are set together, so `Place` can tell from `Messages` what is
// already placed.
void PVL_PublicChatUi::Fill(PVL_ThreadPostParent& post, const ThreadMessage& message,
                            const std::string& threadId) {
    post.SetThreadPost(message, threadId, [this](const ThreadMessage& reported, const std::string& thread) {
        ReportMessage(reported, thread);
    });
    Messages.push_back(message.MessageId);
}

void PVL_PublicChatUi::ShowEmpty(bool empty) {
    SkeletonLoading->SetActive(false);
    NoMessages->SetActive(empty);
}

// Sending

void PVL_PublicChatUi::SendFromInput(const std::string& threadId) {
    const std::string text = base::Trim(NewMessageInput->Text());
    // The trimmed text is written back, so blanks vanish from the field before the warning. The
    // test for empty text is needed despite the disabled button, because a keyboard submit does
    // not pass through it.
    NewMessageInput->SetText(text);
    if (text.empty()) return FeedbackManager::InputFieldWarning(*NewMessageInput);
    AddThreadMessage(threadId, ProfanityFilter::ReplaceProfanity(text),
                     Guard([this] { NewMessageInput->SetText(""); }));
}

// Sends at once while the count is below the threshold, otherwise asks first. With a threshold of
// 3, three messages go straight out at counts 0, 1 and 2, and the fourth brings up the popup.
// Cancelling posts nothing and skips the callback, so the typed text stays.
void PVL_PublicChatUi::AddThreadMessage(const std::string& threadId, const std::string& message,
                                        Action sendMessageCallback) {
    const RemoteConfigValues& config = Config();
    if (!config.ShowAdAfterMessage || _messagesSentBeforeAd < config.MessageThresholdBeforeAd ||
        InterstitialsRefused()) {
        ++_messagesSentBeforeAd;
        Post(threadId, message);
        return Call(sendMessageCallback);
    }
    auto popup = GenericPopUp::SimpleMessagePopUp();
    popup.SetTitle(Translation::Get("Thread-Message-Show-Ad-Title"))
        .SetMessage(Translation::GetRaw("Thread-Message-Show-Ad-Message"))
        .SetType(ButtonType::TwoButtons)
        .SetBackBackable(false)
        .OnSubmit(Translation::Get("Send"), Guard([this, threadId, message, sendMessageCallback] {
                      Post(threadId, message);
                      // The count starts over when the interstitial closes, not when the message
                      // is sent; until then the next message asks again.
                      ShowInterstitial(Guard([this] { _messagesSentBeforeAd = 0; }));
                      Call(sendMessageCallback);
                  }))
        .OnCancel(Translation::Get("Cancel"))
        .Show();
}

// Each of the three outcomes hides the loading popup, which would otherwise stay up. On success no
// row is added here: the new id arrives through the thread's listener like anyone else's.
void PVL_PublicChatUi::Post(const std::string& threadId, const std::string& message) {
    GenericPopUp::ShowLoading(0.85f);
    const ItemSelection& equipped = GameStatics::Instance()->ItemSelection();
    PelvarCloudMethods::AddThreadMessage(
        threadId, message, EquippedIndex<BubbleStats>(equipped.Bubbles()),
        EquippedIndex<FontColorStats>(equipped.FontColors()),
        [](const std::string& id) {
            _debugLogger.Log(fmt::format(":AddThreadMessage : New message added successfully, Id={}.", id));
            GenericPopUp::HideLoading();
        },
        [](const std::string& error) {
            _debugLogger.LogError(fmt::format(
                ":AddThreadMessage : Error occured while creating a new thread, error={}", error));
            error == PelvarCloudMethods::TooManyTries ? FeedbackManager::ShowTooManyTries()
                                                      : ShowGeneralFailure();
            GenericPopUp::HideLoading();
        },
        Guard([this](const ThreadMessage& post) {
            _debugLogger.Log(":AddThreadMessage : New message added locally .:PlayerBanned:.");
            GenericPopUp::HideLoading();
            ShowBannedPost(post);
        }));
}

void PVL_PublicChatUi::ShowBannedPost(const ThreadMessage& message) {
    if (_displayedThreadId.empty()) return;
    ShowEmpty(false);
    PVL_ThreadPostParent& post = TakePost();
    // `TakePost` moves a row to the end only when it reuses the oldest, so a row fresh from the
    // pool is moved here.
    post.GetNode().SetAsLastSibling();
    Fill(post, message, _displayedThreadId);
    if (!InterstitialsRefused()) ShowInterstitial();
}

// Stores the id first, so that `Place` leaves the message out from now on, then hides the rows
// that show it at present.
void PVL_PublicChatUi::ReportMessage(const ThreadMessage& message, const std::string& threadId) {
    _debugLogger.Log(_reporting.Hide(threadId, message.MessageId) ? "ReportMessage: Add"
                                                                  : "ReportMessage: null");
    _reporting.Save();
    for (PVL_ThreadPostParent* post : ThreadMessageObjectsPool.GetAllActive()) {
        if (post->MessageId() == message.MessageId) post->SetActive(false);
    }
    FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Success,
                                             Translation::Get("Report-Success"));
    GenericPopUp::ShowLoading(1);
    // `RevealAfterReport` switches the content on again three frames later and removes the loading
    // popup that covers the gap.
    ThreadScroll->Content().SetActive(false);
    StartStep(RevealAfterReport());
}

Step PVL_PublicChatUi::RevealAfterReport() {
    co_await Frames(3);
    ThreadScroll->Content().SetActive(true);
    GenericPopUp::HideLoading();
}

void PVL_PublicChatUi::OnPanelShow() {
    const bool refused = MediationAdvertismentsBase::IsDisabledShowingBanner();
    RemoveAdsButton->SetActive(!refused);
    if (!refused) {
        if (const auto ads = MediationAdvertismentsBase::Instance()) ads->ShowBanner();
    }
}

void PVL_PublicChatUi::OnPanelHide() {
    // Hidden without asking whether banners are refused, so a banner already up also goes when the
    // refusal began while the panel was open.
    if (const auto ads = MediationAdvertismentsBase::Instance()) ads->HideBanner();
    CountHappyEvent();
    SendMessageBttn->OnClick.Clear();
    SendMessageBttn->SetInteractable(false);
    NewMessageInput->SetText("");
}

// The ticker

void PVL_PublicChatUi::ListenToLastMessage() {
    // A new owner replaces any former one, so at most one of these listeners is held at a time.
    _lastMessageListener = std::make_unique<engine::Object>();
    Database::GetDataFromLocation<chat::LastMessage>(
        chat::LastMessagePath(chat::PublicThreadNumber),
        Guard([this](const std::shared_ptr<chat::LastMessage>& last) {
            // A thread without a message yet has none to show.
            if (last && _canUpdateLastMessage) ShowLastMessage(*last);
        }),
        {}, _lastMessageListener->Life());
}

void PVL_PublicChatUi::ShowLastMessage(const PublicChat::LastMessage& last) {
    if (_chatsLastMessage) _chatsLastMessage->SetUnshapedText(last.Name + ": " + last.Message);
    if (!_homeTicker || !_tickerCurrent || !_tickerNext) return;
    const std::string text = ChatPreview(last);
    // Covers the first message and a ticker under an inactive parent. No line is in view then, so
    // the text is set directly and the holder grows from height 0 instead of swapping lines.
    if (!_homeTicker->GetNode().ActiveInHierarchy()) {
        _tickerCurrent->SetUnshapedText(text);
        _homeTicker->SetActive(true);
        Node& holder = _homeTicker->GetNode();
        holder.SetSizeDelta({holder.SizeDelta().x, 0});
        Tweens::SizeDelta(holder, {holder.SizeDelta().x, _tickerHeight}, TickerSeconds);
        return;
    }
    // Keeps another message from starting a swap while both lines are moving; it is lifted when
    // the incoming line arrives.
    _canUpdateLastMessage = false;
    _tickerNext->SetUnshapedText(text);
    Node& current = _tickerCurrent->GetNode();
    Node& next = _tickerNext->GetNode();
    // The next line starts 50 below its place and rises to 0 while the current one rises from its
    // place to 50, so both move upwards together.
    next.SetAnchoredPosition({next.AnchoredPosition().x, -TickerRise});
    Tweens::AnchorMoveY(current, TickerRise, TickerSeconds)
        .SetEase(Ease::InQuad)
        .OnComplete(*this, [gone = _tickerCurrent] {
            if (gone)
                gone->GetNode().SetAnchoredPosition({gone->GetNode().AnchoredPosition().x, -TickerRise});
        });
    Tweens::AnchorMoveY(next, 0, TickerSeconds).SetEase(Ease::InQuad).OnComplete(*this, [this] {
        std::swap(_tickerCurrent, _tickerNext);
        _canUpdateLastMessage = true;
    });
}

}  // namespace Pelvar
