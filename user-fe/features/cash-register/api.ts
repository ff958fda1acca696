import { apiJson, buildQuery, pathSegment } from "@/shared/api";
import type {
  CashCloseRequest,
  CashMovementRequest,
  CashOpenRequest,
  CashSessionList,
  CashSessionReport,
  CashSessionStatus,
  CashWriteAnswer,
  CurrentCashRegister,
} from "@/shared/records";

const sessionPath = (sessionId: string) => "/cash-register/sessions/" + pathSegment(sessionId);

function post<T>(path: string, body: unknown): Promise<T> {
  return apiJson<T>(path, { method: "POST", body: JSON.stringify(body) });
}

export interface CashSessionListQuery {
  status?: CashSessionStatus;
  page?: number;
  perPage?: number;
}

export const cashRegisterApi = {
  getCurrentCashRegister: () => apiJson<CurrentCashRegister>("/cash-register/current"),
  listCashSessions: (query: CashSessionListQuery = {}) =>
    apiJson<CashSessionList>("/cash-register/sessions" + buildQuery({ status: query.status, page: query.page, perPage: query.perPage })),
  getCashSession: (sessionId: string) => apiJson<CashSessionReport>(sessionPath(sessionId)),
  openCashSession: ({ openingChange, shift }: CashOpenRequest) =>
    post<CashWriteAnswer>("/cash-register/sessions", shift && shift.trim() !== "" ? { openingChange, shift: shift.trim() } : { openingChange }),
  createCashMovement: (sessionId: string, { kind, amount, note, idempotencyKey }: CashMovementRequest) =>
    post<CashWriteAnswer>(
      sessionPath(sessionId) + "/movements",
      note && note.trim() !== "" ? { kind, amount, note: note.trim(), idempotencyKey } : { kind, amount, idempotencyKey },
    ),
  closeCashSession: (sessionId: string, request: CashCloseRequest) => post<CashWriteAnswer>(sessionPath(sessionId) + "/close", request),
};
