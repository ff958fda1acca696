// The consent page's texts, exactly as it shows them.

export const CONSENT_TEXTS = {
  sessionLabel: "sua sessão",
  requestLabel: "o pedido de autorização",
  title: "Conectar uma IA à loja",
  signedInAs: "Você está entrando como ",
  loadFailed: "Não foi possível carregar o pedido de autorização.",
  wants: " quer consultar a loja ",
  toolsHeading: "O que a IA vai poder consultar",
  readOnly: "Só leitura: pela IA não se vende, não se emite nota e não se dá baixa. Você pode revogar a qualquer momento em Configurações, Integrações.",
  framed: "Por segurança, abra esta página diretamente no navegador para autorizar.",
  authorize: "Autorizar",
  cancel: "Cancelar",
  submitFailed: "Não foi possível concluir a autorização.",
  unsafeRedirect: "O endereço de retorno do conector não é seguro: a autorização não seguiu para ele.",
} as const;
