// Failures travel as HttpError and leave the server as {"message": "..."} with their status, the
// shape the interface reads. Messages are Portuguese because the interface shows them as they are.

const DEFAULT_MESSAGES: Readonly<Record<number, string>> = {
  400: "Requisição inválida.",
  401: "Sessão expirada. Entre novamente.",
  403: "Você não tem permissão para esta ação.",
  404: "Recurso não encontrado.",
  405: "Método não permitido.",
  409: "Conflito com o estado atual do registro.",
  413: "Requisição grande demais.",
  422: "Dados inválidos.",
  500: "Erro interno do servidor.",
  502: "Servidor indisponível.",
  503: "Serviço indisponível. Tente novamente em instantes.",
};

export function defaultMessage(status: number): string {
  return DEFAULT_MESSAGES[status] ?? (status >= 500 ? "Erro interno do servidor." : "Requisição recusada.");
}

export class HttpError extends Error {
  override readonly name = "HttpError";
  readonly status: number;
  /** Extra fields sent beside `message` (for example per-field validation errors). */
  readonly details: Readonly<Record<string, unknown>> | undefined;

  constructor(status: number, message?: string, details?: Record<string, unknown>) {
    super(message ?? defaultMessage(status));
    this.status = status;
    this.details = details;
  }
}

export function errorBody(error: HttpError): Record<string, unknown> {
  return { ...error.details, message: error.message };
}
