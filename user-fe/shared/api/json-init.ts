// The init of a JSON call: its method, its body, and the idempotency key of a write that books
// money (a retry after a lost answer carries the first key).
export const jsonInit = (method: string, body?: unknown, idempotencyKey?: string): RequestInit => ({
  method,
  body: body === undefined ? undefined : JSON.stringify(body),
  headers: idempotencyKey ? { "Idempotency-Key": idempotencyKey } : undefined,
});

// A registration books a boleto and its bank fee, an e-mail reaches the customer: a retry after a
// lost answer must carry the key of the first try, so the back-end does it once.
export interface IdempotentCall {
  idempotencyKey?: string;
}
