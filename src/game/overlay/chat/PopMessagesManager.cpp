/*
 * Sends typed lines to the players of a match and shows the ones that arrive as pooled rows. The
 * sender's own line comes back through the same handler, so SendChat draws nothing itself. Colours
 * travel as indices into the shared look tables, and the handler checks them and the seat before
 * using either. A line that arrives while the chat is closed raises a badge and sets the icon
 * wiggling, which MarkRead undoes.
 */
#include "game/overlay/chat/PopMessagesManager.h"

#include "base/Utf8.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GameStatics.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/overlay/menus/SubMenus.h"
#include "records/ProfanityFilter.h"

namespace Pelvar {
namespace {

constexpr int PrePooledRows = 10;
constexpr int MaxRows = 15;
// Above the field's own limit, since masking a short word makes it longer.
constexpr int LongestMessage = 300;
constexpr float BadgeSeconds = 0.2f;

// An unknown id falls back to look 0. The receiver uses the result as a position in the same
// table, so each look's Index must equal its position there.
template <class T>
int IndexOf(const std::vector<T>& looks, const std::string& id) {
    const auto found = std::ranges::find(looks, id, &T::Id);
    return found == looks.end() ? 0 : found->Index;
}

template <class T>
bool IsIn(const std::vector<T>& looks, int index) {
    return index >= 0 && index < std::ssize(looks);
}

}  // namespace

REGISTER_COMPONENT(PopMessagesManager);
REGISTER_COMPONENT(ChatElementHolder);

void PopMessagesManager::Start() {
    _view = hosted::NetworkView::Attach(GetNode(), "Chat");
    _view->On("SendChatViaRPC", *this, &PopMessagesManager::SendChatViaRPC);
    _rows = {"overlay/chat-row", PrePooledRows, &ScrollRect->Content()};
    _rows.MaxPooledObjects = MaxRows;
    _listStates->ShowCount(0);

    SendButton->OnClick.Add(*this, [this] { SendChat(InputField->Text()); });
    InputField->OnKeyboardSubmit.Add(*this, [this] { SendChat(InputField->Text()); });
    InputField->OnValueChanged.Add(*this, [this](const std::string& text) {
        Tweens::Kill(*_sendGroup);
        Tweens::Fade(*_sendGroup, text.empty() ? 0.5f : 1, 0.2f);
    });
}

void PopMessagesManager::SendChat(const std::string& text) {
    if (text.empty()) return;
    const Unlockables& looks = GameStatics::AllData();
    const ItemSelection& equipped = GameStatics::Instance()->ItemSelection();
    _view->Call("SendChatViaRPC", hosted::CallTarget::All, ProfanityFilter::ReplaceProfanity(text),
                GameManager::Instance()->MyIndex(), IndexOf(looks.Bubbles, equipped.Bubbles()),
                IndexOf(looks.FontColors, equipped.FontColors()));
    InputField->SetText("");
}

void PopMessagesManager::SendChatViaRPC(const std::string& text, int seat, int bubble, int font,
                                        const hosted::CallInfo& call) {
    const auto match = GameManager::Instance();
    const Unlockables& looks = GameStatics::AllData();
    // This check comes first because the seat and both looks are used below to index their tables.
    if (!call.Require(match->IsSeat(seat) && IsIn(looks.Bubbles, bubble) && IsIn(looks.FontColors, font),
                      "no such seat or look"))
        return;
    if (!call.Require(GameManager::SentBySeat(seat, call), "not the sender's seat")) return;
    const bool own = seat == match->MyIndex();
    // A muted player's line is dropped before it takes a row, a sound or the badge, so unmuting
    // later does not bring it back.
    if (!own && match->PlayerInfoUi.at(seat)->IsMuted()) return;

    const BubbleStats& bubbleLook = looks.Bubbles[bubble];
    const FontColorStats& fontLook = looks.FontColors[font];
    NewestRow().Use(own).SetMessage(seat, base::Utf16Prefix(text, LongestMessage), bubbleLook.BubbleColor,
                                    bubbleLook.Shine, own ? fontLook.LocalColor : fontLook.ForeignColor);
    _listStates->ShowCount(_rows.ActiveCount());
    if (!SubMenus::Instance()->IsChatOpen()) AnnounceUnread();
    StartStep(Delay());
}

ChatElementHolder& PopMessagesManager::NewestRow() {
    // With fifteen rows active, the one with the lowest sibling index is switched off first, so a
    // sixteenth message stays within MaxRows.
    if (_rows.ActiveCount() == MaxRows) {
        const auto rows = _rows.GetAllActive();
        const auto position = [](const ChatElementHolder* row) { return row->GetNode().SiblingIndex(); };
        std::ranges::min(rows, {}, position)->SetActive(false);
    }
    return *_rows.GetObject();
}

void PopMessagesManager::AnnounceUnread() {
    PVL_InGameAudioManager::Play(&PVL_InGameAudioManager::Message);
    ChatPopUp->SetActive(true);
    Tweens::Kill(*ChatPopUp);
    Sequence(*ChatPopUp)
        .Append(Tweens::Scale(*ChatPopUp, 1.5f, BadgeSeconds))
        .Append(Tweens::Scale(*ChatPopUp, 1, BadgeSeconds));

    // The badge pulses anew for each line, but a wiggle that is already running is left alone, so
    // it does not jump back to its starting angle.
    if (_wiggle) return;
    Tweens::Kill(*ChatIcon);
    // The loop swings to -22 and back to 22 in one second, so starting at 22 makes its end meet
    // its beginning.
    ChatIcon->SetLocalRotation(22);
    _wiggle = Sequence(*this)
                  .Append(Tweens::Rotate(*ChatIcon, -22, 0.5f))
                  .Append(Tweens::Rotate(*ChatIcon, 22, 0.5f));
    _wiggle.SetLoops(-1);
}

void PopMessagesManager::MarkRead() {
    // The endless wiggle has to stop first, or it would keep turning the icon while the next tween
    // brings it back to 0.
    _wiggle.Kill();
    Tweens::Rotate(*ChatIcon, 0, 0.5f);
    Tweens::Kill(*ChatPopUp);
    Tweens::Scale(*ChatPopUp, 0, BadgeSeconds).OnComplete(*this, [this] { ChatPopUp->SetActive(false); });
    StartStep(Delay());
}

Step PopMessagesManager::Delay() {
    co_await NextFrame();
    // The list may be closed by the time the frame has passed; MarkRead starts this step too, so
    // the scroll is then made up for.
    if (ScrollRect->IsActiveAndEnabled()) ScrollRect->SetVerticalPosition(0);
}

}  // namespace Pelvar
