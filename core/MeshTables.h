#pragma once

namespace tv {

// The mesh grid arrays, the cell table and their companions.
struct MeshTables {};

} // namespace tv
