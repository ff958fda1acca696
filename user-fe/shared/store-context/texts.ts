export const STORE_CONTEXT_TEXTS = {
  closeNotice: "Fechar aviso",
} as const;
