// The cash pages' addresses (a static export: the session travels as ?id=).
export const CASH_LIST_HREF = "/caixa";
export function cashSessionHref(sessionId: string): string {
  return "/caixa/view?id=" + encodeURIComponent(sessionId);
}
