// Fixed texts of the fiscal cards of the company tab.

export const READINESS_TEXTS = {
  title: "Prontidão fiscal",
  nfce: "NFC-e, venda de mercadoria",
  nfse: "NFS-e, nota de serviço",
  readyWithWarnings: "Pronta, com avisos",
  ready: "Pronta para emitir",
  pending: (count: number) => `${count} item(ns) pendente(s)`,
  resolve: "Resolver",
  footer: "Esta lista confere o que o sistema consegue conferir. O credenciamento no portal do órgão e a validade da inscrição continuam por sua conta.",
} as const;

export const CERTIFICATE_TEXTS = {
  title: "Certificado A1",
  none: "Nenhum certificado instalado",
  cnpj: "CNPJ ",
  expiredOn: "Vencido em ",
  validUntil: "Válido até ",
  daysLeft: (days: number) => ` (faltam ${days} dias)`,
  badges: { valid: "Válido", expired: "Expirado", missing: "Ausente" },
  remove: "Remover",
  file: "Arquivo .pfx ou .p12",
  password: "Senha do certificado",
  install: "Instalar",
  replace: "Substituir",
  validating: "Validando...",
  installed: "Certificado A1 instalado.",
  installFailed: "Não foi possível instalar o certificado.",
  confirmTitle: "Remover certificado A1?",
  confirmMessage: "A loja deixa de emitir NFC-e e NFS-e até instalar outro certificado.",
  removed: "Certificado removido.",
  removeFailed: "Não foi possível remover o certificado.",
  footer: "O certificado e a senha ficam cifrados no servidor e nunca voltam pela API. O CNPJ do certificado precisa ser o mesmo dos dados da empresa.",
} as const;

export const NUMBERING_TEXTS = {
  nfceTitle: "Numeração NFC-e",
  nfseTitle: "Numeração NFS-e",
  next: "Próximo número",
  series: "Série",
  environment: "Ambiente atual:",
  production: "Produção",
  nfceHomologation: "Homologação (sem valor fiscal)",
  nfseHomologation: "Produção restrita (sem valor fiscal)",
} as const;

export const GAPS_TEXTS = {
  title: "Números pulados da NFC-e",
  tipLabel: "O que é inutilizar",
  tip: "Número reservado que não virou nota (venda rejeitada que não foi reenviada, venda cancelada antes da autorização) deixa um buraco na sequência. A SEFAZ pede que ele seja inutilizado. É definitivo: o número não pode mais ser usado.",
  loadFailed: "Não foi possível carregar os números pulados.",
  loading: "Carregando…",
  summary: (series: string, production: boolean, last: number) => `Série ${series}, ${production ? "produção" : "homologação"}, até o nº ${last}.`,
  none: "Nenhum número pulado.",
  one: "Nº",
  many: "Nºs",
  saleStatus: { rejeitada: "venda rejeitada", cancelada: "venda cancelada antes da nota" } as Record<string, string>,
  inutilize: "Inutilizar",
  truncated: "Há mais faixas puladas que as listadas. Inutilize estas e a lista mostra as seguintes.",
  requests: "Pedidos de inutilização",
  inutilized: "inutilizado, protocolo ",
  noAnswer: "sem resposta da SEFAZ",
} as const;

export const INUTILIZE_TEXTS = {
  title: "Inutilizar números da NFC-e",
  intro: (series: string) => `O pedido vai para a SEFAZ e é definitivo: os números da faixa não poderão mais ser usados em nota nenhuma. Série ${series}.`,
  from: "Do número",
  to: "Até o número",
  reason: "Justificativa",
  reasonPlaceholder: "Ex.: número pulado por rejeição da nota no balcão",
  reasonHint: "De 15 a 255 letras. Vai no pedido à SEFAZ.",
  send: "Inutilizar na SEFAZ",
  sending: "Enviando...",
  back: "Voltar",
  rangeError: "Informe a faixa: o primeiro número precisa ser menor ou igual ao último.",
  outsideGap: (range: string) => `A faixa precisa ficar dentro dos números pulados (${range}).`,
  reasonError: "Escreva a justificativa com pelo menos 15 letras.",
  done: "Números inutilizados na SEFAZ",
  failed: "Não foi possível inutilizar os números.",
} as const;
