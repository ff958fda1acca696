export const NETWORK_ERROR_MESSAGE = "Sem conexão com o servidor.";

// The back-end answered, with a status outside 2xx.
export class ApiError extends Error {
  readonly status: number;

  constructor(status: number, message: string) {
    super(message);
    this.name = "ApiError";
    this.status = status;
  }
}

// The back-end could not be reached at all.
export class NetworkError extends Error {
  constructor(cause: unknown) {
    super(NETWORK_ERROR_MESSAGE, { cause });
    this.name = "NetworkError";
  }
}

const RETRY_SENTENCE = /\s*Tente (novamente|de novo)\.?$/;

// Pages pass a fallback such as "Não foi possível salvar. Tente novamente."; when the server is
// out of reach, trying again right now is pointless, so that advice gives way to the reason.
export function apiErrorMessage(error: unknown, fallback: string): string {
  if (error instanceof ApiError && error.message !== "") return error.message;
  if (error instanceof NetworkError) {
    const base = fallback.trimEnd().replace(RETRY_SENTENCE, "");
    if (base === "") return NETWORK_ERROR_MESSAGE;
    return (/[.!?]$/.test(base) ? base : base + ".") + " " + NETWORK_ERROR_MESSAGE;
  }
  return fallback;
}
