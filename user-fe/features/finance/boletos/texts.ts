// The fixed texts of an instalment's boleto on the accounts page, exactly as the shop reads them.

export const INSTALLMENT_BOLETO_TEXTS = {
  rowLabel: (number: string | null) => (number ? `Boleto nº ${number}` : "Boleto"),
  paidOn: (date: string) => ` · pago em ${date}`,
  view: "Ver boleto",
  issue: "Gerar boleto",
  titleWithSlip: "Boleto",
  labelWithSlip: "Boleto da parcela",
  titleIssue: "Gerar boleto",
  allInstallments: "Boletos de todas as parcelas",
  previewFailed: "Não foi possível conferir a parcela.",
  close: "Fechar",
  emit: "Emitir boleto",
  emitting: "Emitindo...",
  emitFailed: "O banco não emitiu o boleto.",
  cancel: "Cancelar boleto",
  refresh: "Atualizar status",
  refreshing: "Consultando...",
  refreshFailed: "Não foi possível consultar o banco.",
  pdf: "Baixar PDF",
  pdfRunning: "Baixando...",
  pdfFailed: "Não foi possível baixar o PDF.",
  pdfName: (number: string) => `boleto-${number}.pdf`,
  confirmTitle: "Cancelar este boleto?",
  confirmText:
    "O banco cancela o boleto e o cliente não consegue mais pagá-lo. A parcela continua em aberto no financeiro e pode receber outro boleto. Para tirar a conta inteira, use a lixeira da linha em Contas, não o registro de recebimento: ele lança dinheiro que não entrou.",
  cancelFailed: "O banco não cancelou o boleto.",
} as const;

export const CHARGE_BADGE_TEXTS = { paid: "Pago", cancelled: "Cancelado", overdue: "Vencido", registered: "Registrado" } as const;

export const BOLETO_PREVIEW_TEXTS = {
  value: "Valor",
  discount: (list: string, amount: string, day: string) => `de ${list} por ${amount} até ${day}`,
  dueOn: "Vence em ",
  afterDue: ", e após o vencimento ",
  penalty: (p: string) => `multa ${p}%`,
  interest: (m: string) => `juros ${m}% ao mês`,
  and: " e ",
  noCharges: ", sem multa nem juros",
  payer: "Pagador",
  noDocument: "sem CPF/CNPJ",
  issuer: "Emissor: ",
  homologation: "Homologação: boleto de teste, não vale para pagar",
  production: "Produção",
  problems: "Antes de emitir, resolva:",
  fixCustomer: "Completar cadastro do cliente",
  fixSettings: "Abrir Configurações › Cobrança",
} as const;

export const REGISTERED_BOLETO_TEXTS = {
  homologation: "Homologação",
  amountDue: (amount: string, date: string) => `${amount} · vence ${date}`,
  generating: 'Gerando no banco… A linha digitável e o PDF aparecem em instantes: use "Atualizar status".',
  paidOn: (date: string | null, amount: string | null) => `Pago em ${date ?? "data não informada"}${amount ? ", " + amount : ""}.`,
  settled: " O recebimento já foi registrado no financeiro.",
  skippedPrefix: "Pago no banco, sem baixa automática: ",
  skipped: {
    ja_quitada: "a parcela já tinha recebimento registrado à mão. O cliente pagou duas vezes: combine a devolução ou um crédito.",
    cancelada: "a parcela foi cancelada com o boleto valendo. Decida com o cliente o que fazer com o valor.",
    homologacao: "boleto de homologação (teste). Não entra no financeiro.",
  } as Record<string, string>,
  line: "Linha digitável",
  lineCopied: "Linha digitável copiada",
  pix: "PIX copia e cola",
  pixCopied: "PIX copia e cola copiado",
  toCustomer: "Mandar para o cliente",
  copyMessage: "Copiar mensagem",
  copyFailed: 'Não foi possível copiar. Use "Abrir no WhatsApp".',
  copied: "Mensagem copiada.",
  copiedAndLogged: "Mensagem copiada. O envio pelo WhatsApp ficou registrado.",
  openWhatsapp: "Abrir no WhatsApp",
  whatsapp: "WhatsApp",
  sendEmail: "Enviar por e-mail",
  sending: "Enviando…",
  emailSent: (to: string) => `Boleto enviado para ${to}`,
  emailOff: "O envio de e-mail está desligado no servidor; nada foi enviado.",
  emailFailed: "Não foi possível enviar.",
  mail: "E-mail",
  mailSubject: (amount: string, date: string) => `Boleto ${amount}, vence ${date}`,
  hintWithEmail: (email: string, noPhone: boolean) =>
    `O e-mail vai para ${email} com o PDF anexo. O WhatsApp leva a mensagem com o link que abre o boleto e o PDF` +
    (noPhone ? " (sem telefone no cadastro: escolha o contato no WhatsApp)" : "") +
    ".",
  hintWithoutEmail: (noPhone: boolean) =>
    "O cliente não tem e-mail no cadastro. O WhatsApp leva a mensagem com o link que abre o boleto e o PDF" +
    (noPhone ? "; sem telefone no cadastro, escolha o contato no WhatsApp" : "") +
    ".",
  greeting: (firstName: string) => `Olá, ${firstName}!`,
  plainAmount: (amount: string, date: string) => `Boleto de ${amount}, vencimento ${date}.`,
  plainLine: (line: string) => `Linha digitável: ${line}`,
  plainPix: (code: string) => `PIX copia e cola: ${code}`,
  reminder: (date: string) => `Lembrete enviado ao cliente em ${date}. `,
  footer: (number: string | null, checkedAt: string | null) =>
    `Nosso número ${number ?? "ainda não informado"}${checkedAt ? `, consultado às ${checkedAt}` : ""}. O pagamento é conferido sozinho de hora em hora, das 7h às 22h.`,
} as const;

export const COPY_FIELD_TEXTS = {
  copy: "Copiar",
  copyLabel: (label: string) => "Copiar " + label.toLowerCase(),
  failed: "Não foi possível copiar. Selecione o texto e copie à mão.",
} as const;
