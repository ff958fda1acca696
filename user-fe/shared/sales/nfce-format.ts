// Pure NFC-e formats and rules, shared by the sales pages and the printed DANFE.

export const NFCE_CONTINGENCY_DEADLINE_MS = 86_400_000;
const NFCE_CANCEL_WINDOW_MS = 1_800_000;
export const NFCE_CANCEL_EXPIRED_TEXT = "Prazo de 30 minutos vencido: cancelamento só pelo SIPET da SEFAZ-SP";

export const NFCE_CONSULTATION_URL_PRODUCTION = "https://www.nfce.fazenda.sp.gov.br/consulta";
const NFCE_CONSULTATION_URL_HOMOLOGATION = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";

export function formatNfceKey(key: string | null | undefined): string {
  if (!key) return "";
  return (key.match(/.{1,4}/g) ?? []).join(" ");
}

function padded(value: number | null | undefined, width: number): string {
  return value === null || value === undefined ? "" : String(value).padStart(width, "0");
}

export function formatNfceNumber(number: number | null | undefined): string {
  return padded(number, 9);
}

export function formatNfceSeries(series: number | null | undefined): string {
  return padded(series, 3);
}

// The state accepts a cancellation only within 30 minutes of authorisation; exactly 30 is too late.
export function canCancelNfce(authorizedAt: string | null | undefined, now: number = Date.now()): boolean {
  if (!authorizedAt) return false;
  const at = Date.parse(authorizedAt);
  if (Number.isNaN(at)) return false;
  return now - at < NFCE_CANCEL_WINDOW_MS;
}

export function nfceConsultationUrl(environment: number | null | undefined): string {
  return environment === 2 ? NFCE_CONSULTATION_URL_HOMOLOGATION : NFCE_CONSULTATION_URL_PRODUCTION;
}

export const DEFAULT_CSOSN = "102";
export const CSOSN_OPTIONS = [
  { value: "102", label: "102 Sem permissão de crédito" },
  { value: "103", label: "103 Isenção por faixa de receita" },
  { value: "300", label: "300 Imune" },
  { value: "400", label: "400 Não tributada" },
  { value: "500", label: "500 ICMS cobrado por ST" },
] as const;

export const DEFAULT_ORIGIN = "0";
export const ORIGIN_OPTIONS = [
  { value: "0", label: "0 Nacional" },
  { value: "1", label: "1 Estrangeira importação direta" },
  { value: "2", label: "2 Estrangeira mercado interno" },
  { value: "3", label: "3 Nacional >40% importado" },
  { value: "4", label: "4 Nacional processos produtivos básicos" },
  { value: "5", label: "5 Nacional <=40% importado" },
  { value: "6", label: "6 Estrangeira importação direta sem similar" },
  { value: "7", label: "7 Estrangeira mercado interno sem similar" },
  { value: "8", label: "8 Nacional >70% importado" },
] as const;
