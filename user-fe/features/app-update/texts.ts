// The fixed texts of the update banners; "Balcora" is the product's name.

export const UPDATE_TEXTS = {
  downloadFailed: "Não foi possível baixar a atualização.",
  installFailed: "Não foi possível instalar a atualização.",
  installing: (version: string) => `Instalando o Balcora ${version}. O app fecha e abre de novo em instantes.`,
  waitingForQueue: (version: string, pending: number) =>
    `Balcora ${version} pronto. Instala depois que ${pending === 1 ? "o registro na fila for enviado" : `os ${pending} registros na fila forem enviados`}.`,
  ready: (version: string) => `Balcora ${version} pronto para instalar. O app fecha e abre de novo em alguns segundos.`,
  updateNow: "Atualizar agora",
  updating: "Atualizando...",
  webReady: "Nova versão do Balcora pronta neste navegador.",
} as const;

export const FIRST_CHECK_DELAY_MS = 10_000;
export const CHECK_INTERVAL_MS = 4 * 60 * 60 * 1000;
export const WEB_CHECK_INTERVAL_MS = 1_800_000;
