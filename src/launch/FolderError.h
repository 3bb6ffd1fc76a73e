#pragma once

#include <stdexcept>
#include <string>

namespace launch {

/// Why the game cannot run on its data folder, told in the player's language and naming the folder. It is
/// raised before the game has changed anything stored there.
class FolderError : public std::runtime_error {
public:
    enum class Reason { InUse, ReadOnly, Full, Other };

    FolderError(Reason reason, const std::string& message) : std::runtime_error(message), _reason(reason) {}

    Reason Why() const { return _reason; }

private:
    Reason _reason;
};

}  // namespace launch
