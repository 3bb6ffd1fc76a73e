#include "engine/core/Object.h"

#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

const Lifetime& Lifetime::Forever() {
    // Never destroyed: static events still look at it while the process ends.
    static const Object* const process = new Object;
    return process->Life();
}

void ThrowDeadReference(const char* where) {
    throw std::logic_error(std::string("An absent or destroyed object was used: ") + where);
}

}  // namespace engine
