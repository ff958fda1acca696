"use client";

// Filled by the reconciliation with the NF.
export function ReconciliationTab() {
  return null;
}
