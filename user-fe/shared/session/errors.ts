export type OfflineRefusal = "unknown" | "expired" | "inactive" | "wrong";

// The server could not be reached and this computer's copy of the operator refused the sign-in.
export class OfflineLoginError extends Error {
  readonly reason: OfflineRefusal;

  constructor(reason: OfflineRefusal) {
    super("Sem conexão com o servidor.");
    this.name = "OfflineLoginError";
    this.reason = reason;
  }
}

// A build serving many stores signed in a user who has none.
export class StoreRequiredError extends Error {
  constructor() {
    super("Informe a loja para entrar.");
    this.name = "StoreRequiredError";
  }
}
