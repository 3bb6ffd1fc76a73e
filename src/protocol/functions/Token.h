#pragma once

/// The form field in which a function is given the caller's token.
namespace protocol::functions {

constexpr const char* Token = "token";

}  // namespace protocol::functions
