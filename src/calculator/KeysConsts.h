#pragma once

#include <QChar>

// The key characters the key handlers compare with.
namespace KeysConsts {
inline constexpr QChar Tab{9};
inline constexpr QChar BS{8};
inline constexpr QChar Del{127};
inline constexpr QChar Space{32};
} // namespace KeysConsts
