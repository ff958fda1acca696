// The billing pieces' fixed texts, exactly as the pages show them.

export const TITLE_BOLETOS_TEXTS = {
  title: "Boletos das parcelas",
  loadFailed: "Não foi possível carregar as parcelas.",
  noEmail: "sem e-mail no cadastro",
  installmentCount: (n: number) => (n === 1 ? "1 parcela" : `${n} parcelas`),
  total: " · total ",
  registerNotice: (count: number, bank: string | null, homologation: boolean) =>
    "Registrar põe " +
    (count === 1 ? "o boleto" : `os ${count} boletos`) +
    " no " +
    (bank ?? "banco") +
    (homologation ? " (homologação, só teste)" : "") +
    ". Cada boleto registrado tem a tarifa do contrato com o banco. Cancelar só depois de 30 minutos" +
    (bank === "Banco do Brasil" ? "" : ", se o banco exigir") +
    ".",
  tableLabel: "Parcelas do lançamento",
  columnNumber: "#",
  columnDue: "Vencimento",
  columnAmount: "Valor",
  columnBoleto: "Boleto",
  notIssued: (message: string) => `Não emitido: ${message}`,
  boletoNumber: (number: string) => `nº ${number}`,
  numberUnknown: "ainda não informado",
  toIssue: "A emitir",
  blocked: (n: number) => `${n} parcela(s) não podem virar boleto agora; o motivo está na linha.`,
  close: "Fechar",
  carne: "Baixar carnê (PDF único)",
  carneRunning: "Gerando…",
  carneFailed: "Não foi possível baixar o carnê.",
  carneFileName: "carne.pdf",
  whatsapp: "Abrir no WhatsApp",
  copyMessage: "Copiar mensagem",
  copyFailed: 'Não foi possível copiar. Use "Abrir no WhatsApp".',
  copiedAndLogged: "Mensagem copiada. O envio pelo WhatsApp ficou registrado.",
  copied: "Mensagem copiada.",
  logFailed: "Não foi possível registrar o envio.",
  emailSeveral: "Enviar carnê por e-mail",
  emailOne: "Enviar 1 por e-mail",
  emailRunning: "Enviando…",
  emailSent: (count: number, to: string) => `${count} boleto(s) enviado(s) para ${to}`,
  emailOff: "O envio de e-mail está desligado no servidor; nada foi enviado.",
  emailFailed: "Não foi possível enviar.",
  register: (n: number) => (n === 1 ? `Registrar ${n} boleto no banco` : `Registrar ${n} boletos no banco`),
  registerRunning: "Registrando…",
  nothingToIssue: "Nada a emitir",
  registerFailed: "Não foi possível emitir.",
} as const;

export const SEND_LOG_TEXTS = {
  heading: "Envios ao cliente",
  email: "E-mail",
  whatsapp: "WhatsApp",
  auto: " automático",
  to: (recipient: string) => ` para ${recipient}`,
  count: (n: number) => ` · ${n} boletos`,
  at: (when: string) => `em ${when}`,
  adjust: "Ajustar hora",
  undo: "Desfazer",
  momentLabel: "Data e hora do envio",
  save: "Salvar",
  cancel: "Cancelar",
  adjusted: "Hora do envio ajustada",
  adjustFailed: "Não foi possível ajustar a hora.",
  undone: "Registro do envio desfeito",
  undoFailed: "Não foi possível desfazer.",
} as const;

export const PUBLIC_BOLETO_TEXTS = {
  pageTitle: "Boleto",
  loading: "Carregando…",
  notFound: "Este link de boleto não foi encontrado.",
  notFoundHelp: "Peça um link novo para quem mandou a cobrança.",
  kindCarne: "Carnê",
  kindPix: "Cobrança Pix",
  kindBoleto: "Boleto",
  ofCustomer: (name: string) => ` de ${name}`,
  value: "Valor",
  open: "Em aberto",
  totalOf: { carne: "Total do carnê: ", pix: "Total da cobrança: ", boleto: "Total do boleto: " },
  pixHelp: "Pague com o Pix copia e cola ou o QR de cada parcela. A loja confirma o pagamento ao receber o comprovante.",
  pdfCarne: "Baixar o carnê (PDF)",
  pdfBoleto: "Baixar o boleto (PDF)",
  nothingOpen: "Não há boleto em aberto neste link.",
  list: "Boletos",
  itemHeading: (number: number, date: string) => `Parcela ${number} · vence ${date}`,
  itemDue: (date: string) => `vence ${date}`,
  pixQr: (number: number) => `QR Pix da parcela ${number}`,
  pixLabel: "Pix copia e cola",
  lineLabel: "Linha digitável",
  copy: "Copiar",
  copyPix: (number: number) => `Copiar o Pix da parcela ${number}`,
  copyLine: (number: number) => `Copiar a linha digitável da parcela ${number}`,
  copiedPix: "Copiado",
  copiedLine: "Copiada",
} as const;

export { PLANNER_TEXTS } from "@/shared/installments";
