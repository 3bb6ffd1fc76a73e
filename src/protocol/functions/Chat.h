#pragma once

/// The function of the public chat, with its name under `FunctionsPath` and its form fields. The game and the
/// server both name it from here.
namespace protocol::functions {

/// Answered with `refusals::AddThreadMessage`, and refused with `refusals::Throttled`.
namespace AddThreadMessage {
constexpr const char* Name = "AddThreadMessage_V2";
constexpr const char* ThreadId = "threadId";
constexpr const char* Message = "message";
/// The indexes of the looks that the sender chose; the server keeps only those that he owns.
constexpr const char* BubbleIndex = "bubbleIndex";
constexpr const char* FontColorIndex = "fontColorIndex";
}  // namespace AddThreadMessage

}  // namespace protocol::functions
