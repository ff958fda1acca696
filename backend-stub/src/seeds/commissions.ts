import type { CommissionsState } from "../commissions/records.js";

export function seedCommissions(): CommissionsState {
  return {
    payments: [],
  };
}
