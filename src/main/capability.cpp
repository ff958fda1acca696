/*
 * Holds the table of calls open to pages of the window `main` and hands it out as a read-only
 * view. The one grant numbered 1 refers to the first element of capability_scopes(), since scope n
 * is element n - 1.
 */
#include "main/capability.h"

namespace balcora {
namespace {

using framework::Grant;

// Sorted by identifier; the app's own pages of the window `main` only.
constexpr Grant grants[] = {
    {"logs_read", "main", true, 0},
    {"plugin:app|identifier", "main", true, 0},
    {"plugin:app|name", "main", true, 0},
    {"plugin:app|version", "main", true, 0},
    {"plugin:opener|open_url", "main", true, 1},
    {"plugin:process|restart", "main", true, 0},
    {"printer_print_raw", "main", true, 0},
    {"printers_list", "main", true, 0},
    {"secure_delete", "main", true, 0},
    {"secure_get", "main", true, 0},
    {"secure_set", "main", true, 0},
    {"settings_get", "main", true, 0},
    {"settings_set", "main", true, 0},
    {"updater_configured", "main", true, 0},
};

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run
// and on whichever thread reads it.
std::span<const framework::Grant> window_capability() { return grants; }

}  // namespace balcora
