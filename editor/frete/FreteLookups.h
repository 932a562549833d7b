#pragma once

#include "framework/CodeLookupField.h"

#include <span>

namespace editor::frete {

// The code lookups of "Frete", one per code edit.
std::span<const framework::CodeLookupSettings> lookups();

// The property of a code field holding the label whose caption its messages are made of.
inline constexpr const char* kCaptionLabel = "captionLabel";

} // namespace editor::frete
