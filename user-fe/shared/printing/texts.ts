export const RECEIPT_TEXTS = {
  receiptTitle: "COMPROVANTE DE VENDA",
  notFiscal: "NÃO É DOCUMENTO FISCAL",
  thanks: "Obrigado pela preferência!",
  danfeTitle: "Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica",
  consultByKey: "Consulte pela Chave de Acesso em",
  contingency: "EMITIDA EM CONTINGÊNCIA",
  pendingAuthorization: "Pendente de autorização",
  homologation: "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
  cutMark: "- - - - - - - - corte - - - - - - - -",
} as const;

export const DANFE_COPY_LABELS = ["Via do consumidor", "Via do estabelecimento"] as const;
export const NON_FISCAL_COPY_LABELS = ["Via do cliente", "Via da loja"] as const;

export const printErrorText = (message: string) =>
  `Não foi possível imprimir (${message}). Confira se a impressora está ligada e com papel, e use Reimprimir.`;

export const WARRANTY_TEXTS = {
  title: "TERMO DE GARANTIA",
  notCovered: "Esta garantia não cobre danos decorrentes de mau uso do produto.",
} as const;
