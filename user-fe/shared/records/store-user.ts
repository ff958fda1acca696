// A user of the store as the users list describes one. The session's users call answers it and the
// settings page edits its seller fields, so the record sits with the other shared records.

type StoreUserRole = "admin" | "manager" | "cashier";

export interface StoreUser {
  id: string;
  name: string;
  email: string;
  role: StoreUserRole;
  status: "active" | "inactive";
  lastActivity: string | null;
  // null for a user without a store.
  storeId: string | null;
  isSeller: boolean;
  commissionPercent: number | null;
  // null: no limit of their own; 0: no discount at all.
  maxDiscountPercent: number | null;
}
