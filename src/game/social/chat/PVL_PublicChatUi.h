#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Instancer.h"
#include "game/foundation/ObjectPooler.h"
#include "game/social/chat/PVL_PublicChatPanel.h"
#include "game/social/chat/PVL_ThreadPostParent.h"
#include "game/social/chat/ThreadReporting.h"
#include "game/ui/widgets/PVL_ChatInputField.h"
#include "records/PublicChat.h"

namespace Pelvar {

/// The public chat of the home scene: the thread list behind the home tile, the panel with the open
/// thread's posts and its input, and the ticker of the latest message on home.
class PVL_PublicChatUi final : public Instancer<PVL_PublicChatUi> {
public:
    using ChatThread = PublicChat::ChatThread;
    using ThreadMessage = PublicChat::ThreadMessage;

    /// Opens the panel on the thread and follows its posts.
    void DisplayThread(const ChatThread& thread);
    /// With the advertisement rule: past the threshold the player is asked first.
    void AddThreadMessage(const std::string& threadId, const std::string& message,
                          Action sendMessageCallback);
    /// Hides the post on this device for good.
    void ReportMessage(const ThreadMessage& message, const std::string& threadId);

    /// Opens the public thread, with an interstitial at every `PublicChatAdThreshold`-th opening.
    void OpenPublicChat();
    bool HasPublicThread() const { return _publicThread.has_value(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// A listener stops when its owner goes.
    using ListenerOwner = std::unique_ptr<engine::Object>;

    // The thread list and the open thread
    void FetchThreads();
    void OnThreadListChange(const std::string& rawJson);
    void FetchThreadMessages(const std::string& threadId);
    void UnsubscribeThreadMessages();
    void OnMessageIdsChange(const std::string& threadId, const std::vector<std::string>& ids);
    void ReadMessages(const std::string& threadId, std::vector<std::string> newIds);
    Step Place(std::string threadId, std::vector<std::optional<ThreadMessage>> messages);
    Step ScrollToBottom();
    /// The oldest post once every one is in use, moved to the end.
    PVL_ThreadPostParent& TakePost();
    void Fill(PVL_ThreadPostParent& post, const ThreadMessage& message, const std::string& threadId);
    void ShowEmpty(bool empty);

    // Sending
    void SendFromInput(const std::string& threadId);
    void Post(const std::string& threadId, const std::string& message);
    void ShowBannedPost(const ThreadMessage& message);
    void OnPanelShow();
    void OnPanelHide();
    Step RevealAfterReport();

    // The ticker
    void ListenToLastMessage();
    void ShowLastMessage(const PublicChat::LastMessage& last);

    Element<PVL_PublicChatPanel> _panel{this, "/PublicChat"};
    Element<ScrollView> ThreadScroll{this, "/ThreadScroll"};
    Element<Node> NoMessages{this, "/NoMessages"};
    Element<Node> SkeletonLoading{this, "/ChatLoading"};
    Element<Node> _failed{this, "/ChatFailed"};
    Element<PVL_ChatInputField> NewMessageInput{this, "/ChatMessageInput"};
    Element<Button> SendMessageBttn{this, "/ChatSend"};
    Element<Button> RemoveAdsButton{this, "/ChatRemoveAds"};
    Element<Button> _chatsEntry{this, "/ChatsPublicChat", Presence::Optional};
    Element<Label> _chatsLastMessage{this, "/ChatsLastMessage", Presence::Optional};
    Element<Button> _homeTicker{this, "/LastMessageHolder", Presence::Optional};
    Element<Label> _currentLastMessageHome{this, "/LastMessageOne", Presence::Optional};
    Element<Label> _nextLastMessageHome{this, "/LastMessageTwo", Presence::Optional};
    /// The ticker's two lines, which swap places at each new message.
    Ref<Label> _tickerCurrent;
    Ref<Label> _tickerNext;

    static constexpr HvDebugLogger _debugLogger{DebugLoggingLevel::ErrorsOnly, "[ChatThreads]:"};
    /// Openings since the game started.
    static inline int _openAdsCounter = 0;

    ThreadReporting _reporting;
    std::optional<ChatThread> _publicThread;
    bool _isUpdatingThreadList = false;
    std::string _displayedThreadId;
    /// As last read from the thread.
    std::vector<std::string> MessageIds;
    /// Those placed in the list, in the order placed.
    std::vector<std::string> Messages;
    ObjectPooler<PVL_ThreadPostParent> ThreadMessageObjectsPool;
    ListenerOwner _threadListener;
    ListenerOwner _lastMessageListener;
    int _messagesSentBeforeAd = 0;
    bool _canUpdateLastMessage = true;
    float _tickerHeight = 0;
};

}  // namespace Pelvar
