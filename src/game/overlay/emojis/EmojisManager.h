#pragma once

#include <array>

#include "engine/gui/Widgets.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/Instancer.h"
#include "hosted/rooms/CallInfo.h"

namespace Pelvar {

/// The picker of emojis, and their playing on a seat's panel on every device.
class EmojisManager : public Instancer<EmojisManager> {
public:
    /// The seat in whose name emojis are sent.
    int SenderIndex = 0;
    bool IsOpen = false;

    /// Opens and closes the picker when the match asks for a seat's sending options.
    static void ConnectToMatch();

    void ShowPopUp();
    void ClosePopUp();
    void ShowEmoji(int emoji);
    void ShowEmojiViaRPC(int emoji, int seat, const hosted::CallInfo& call);

    void Start() override;
    void Update() override;

private:
    void MovePicker(float y, float alpha, const Curve& ease);

    Elements<Button> Emojis{this, "EmojiGrid/*"};
    Element<Node> PopUpTransform{this, "EmojiPicker"};
    Element<CanvasGroup> _pickerGroup{this, "EmojiPicker"};

    float _hiddenY = 0;
    Sequence _pickerMove;
    /// By seat.
    std::array<Sequence, 4> _playing;
};

}  // namespace Pelvar
