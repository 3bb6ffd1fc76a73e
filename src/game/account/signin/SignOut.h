#pragma once

namespace Pelvar {

/// Signs out of the server and of the last provider, and deletes this device's stored settings.
void SignOutAndForget();

}  // namespace Pelvar
