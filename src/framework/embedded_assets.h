// The asset tables that the generator (balcora_asset_gen) writes at build time: the
// interface's static export for the application, and a small fixture export for the tests.
// Each generated file defines one of them.
#pragma once

#include "framework/asset_table.h"

namespace balcora::assets {

extern const AssetTableData embedded_asset_table;
extern const AssetTableData test_asset_table;

}  // namespace balcora::assets
