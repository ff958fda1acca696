import type { CommissionsState } from "../commissions/records.js";
import { SEED_STORE_ID } from "../seeds.js";

export function seedCommissions(): CommissionsState {
  return {
    cashAccounts: [
      { id: "acc-banco", storeId: SEED_STORE_ID, name: "Banco do Bairro", active: true, systemKey: null },
      { id: "acc-caixa", storeId: SEED_STORE_ID, name: "Caixa da loja", active: true, systemKey: "caixa" },
      { id: "acc-antiga", storeId: SEED_STORE_ID, name: "Conta antiga", active: false, systemKey: null },
    ],
    payments: [],
    expenses: [],
  };
}
