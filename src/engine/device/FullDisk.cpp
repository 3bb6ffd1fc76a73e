/*
 * Gives each world one event for a full disk, held in a service made on first use, and recognises
 * the error codes that mean it.
 */
#include "engine/device/FullDisk.h"

#include <cerrno>

#include "engine/core/World.h"

namespace engine::FullDisk {
namespace {

struct Listeners {
    Event<> Noticed;
};

}  // namespace

Event<>& Noticed() {
    return World::Current().Service<Listeners>().Noticed;
}

bool IsFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

}  // namespace engine::FullDisk
