#pragma once

namespace tv {

// The language tables and the captions derived from them.
struct LanguageTables {};

} // namespace tv
