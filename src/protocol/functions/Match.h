#pragma once

/// The functions of a match's stake and result, each with its name under `FunctionsPath` and its form
/// fields. The game and the server both name them from here, so that they cannot tell them apart.
namespace protocol::functions {

/// Pays a table's stake.
namespace EnterGame {
constexpr const char* Name = "EnterGame";
constexpr const char* TierId = "tierId";
/// The price on the player's card, which may hold for a while after a change of the table's.
constexpr const char* Price = "price";
}  // namespace EnterGame

/// Pays the prize of the table entered last.
namespace WinGame {
constexpr const char* Name = "WinGame";
constexpr const char* TierId = "tierId";
constexpr const char* TotalPucks = "totalPucks";
constexpr const char* MostPucksInATurn = "maxPucksPerTurn";
/// In seconds.
constexpr const char* MatchDuration = "matchDuration";
/// "1" or "0". The server does not read it.
constexpr const char* EndedPrematurely = "endedPrematurely";
}  // namespace WinGame

/// Closes the open entry as lost.
namespace LoseGame {
constexpr const char* Name = "LoseGame";
/// The opponent who came first, who becomes the player's nemesis.
constexpr const char* NemesisId = "nemesisId";
}  // namespace LoseGame

namespace UsePowder {
constexpr const char* Name = "UsePowder";
constexpr const char* Uses = "uses";
}  // namespace UsePowder

}  // namespace protocol::functions
