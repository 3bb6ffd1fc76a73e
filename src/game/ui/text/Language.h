/*
 * The numeric values index the per-language lists, so their order must match those lists.
 */
#pragma once

namespace Pelvar {

enum class Language { English, Arabic, Hindi };

}
