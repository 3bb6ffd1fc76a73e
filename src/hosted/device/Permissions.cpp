/*
 * Grants each permission except RecordAudio, whose answer follows the voice input device anew at
 * every call.
 */
#include "hosted/device/Permissions.h"

#include "hosted/Backend.h"

namespace hosted::Permissions {

State Check(std::string_view permission) {
    if (permission != RecordAudio) return State::Granted;
    return Backend::Instance().Voice.HasInputDevice() ? State::Granted : State::Denied;
}

}  // namespace hosted::Permissions
