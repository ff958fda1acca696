// The fixed Portuguese texts of the settlement, reversal and removal dialogs, as the shop reads them.

type Direction = "receivable" | "payable";
const isIn = (direction: Direction) => direction === "receivable";

export const SETTLE_TEXTS = {
  title: (direction: Direction) => (isIn(direction) ? "Registrar recebimento" : "Registrar pagamento"),
  openBoleto: "Esta parcela tem boleto em aberto no banco. Se receber por fora, cancele o boleto para o cliente não pagar duas vezes.",
  explain: (direction: Direction) =>
    (isIn(direction)
      ? "Registra que o dinheiro entrou. Não cancela boleto: para isso, abra o boleto e use Cancelar boleto."
      : "Registra que o dinheiro saiu.") +
    " " +
    "Errou? Dá para desfazer depois em Desfazer baixa.",
  overdue: "venceu",
  due: "vence",
  amountLabel: (direction: Direction) => (isIn(direction) ? "Recebido" : "Pago"),
  penalty: " + multa ",
  interest: " + juros ",
  daysLate: (days: number) => " · " + days + (days === 1 ? " dia" : " dias") + " de atraso",
  differentLink: "Recebi um valor diferente",
  differentTipLabel: "Quando usar valor diferente",
  differentTip:
    "Use quando caiu menos (a taxa da maquininha) ou mais (juros e multa) do que o valor da conta. A diferença vira um lançamento à parte e a conta fica quitada pelo valor cheio.",
  actualLabel: "Quanto caiu de verdade?",
  actualPlaceholder: "0,00",
  currencyPrefix: "R$",
  differenceNote: {
    before: "Abaixo de ",
    middle: ", a diferença vira uma saída de ",
    fee: "Taxa de maquininha",
    excess: ". Acima, vira receita de ",
    penalties: "Multas",
    and: " e ",
    interest: "Juros recebidos",
    after: ". O título continua pelo valor cheio.",
  },
  whereLabel: "Onde?",
  whereTipLabel: "O que é Onde",
  whereTip: (direction: Direction) =>
    "A conta onde o dinheiro " + (isIn(direction) ? "entrou" : "saiu") + ": caixa da loja, banco ou maquininha. É o saldo dela que muda.",
  dateLabel: (direction: Direction) => (isIn(direction) ? "Recebido em" : "Pago em"),
  dateTipLabel: "Qual data usar",
  dateTip: (direction: Direction) =>
    "O dia em que o dinheiro " + (isIn(direction) ? "entrou" : "saiu") + " de verdade, não o vencimento. Mês já fechado não aceita data dentro dele.",
  confirm: "Confirmar",
  saving: "Salvando...",
  cancel: "Cancelar",
  noAccount: "Escolha a conta onde o dinheiro entrou ou saiu.",
  noActual: "Informe quanto caiu de verdade.",
  noDate: "Informe a data.",
  settled: (direction: Direction) => (isIn(direction) ? "Recebimento registrado" : "Pagamento registrado"),
  failed: "Não foi possível dar baixa. Tente de novo.",
  failedUnknown: "Não deu para confirmar se a baixa foi registrada. Tente de novo sem mudar nada: ela não é registrada duas vezes.",
  settledBefore: "A tentativa anterior pode já ter registrado a baixa, com os dados de antes. Feche e confira a parcela antes de tentar de novo.",
} as const;

export const REVERSE_TEXTS = {
  title: "Desfazer baixa",
  loading: "Carregando…",
  loadFailed: "Não foi possível carregar as baixas.",
  installmentLine: (number: number) => "parcela " + number,
  explain: (direction: Direction) =>
    "Estornar desfaz o " +
    (isIn(direction) ? "recebimento" : "pagamento") +
    " registrado: o valor sai do saldo de hoje e a parcela volta a ficar em aberto. Nada é apagado, o estorno fica no histórico com o motivo.",
  none: "Este lançamento não tem baixa para desfazer.",
  on: (date: string) => "em " + date,
  sideEntry: "Juros, multa ou taxa de outra baixa: estorne a baixa principal.",
  reversedOn: (date: string, reason: string | null) => "Estornada em " + date + (reason ? ": " + reason : ""),
  reversedBadge: "estornada",
  choose: "Estornar",
  reasonLabel: "Motivo do estorno",
  reasonTipLabel: "Para que serve o motivo",
  reasonTip: 'Fica gravado junto do estorno e aparece no histórico do lançamento e para o contador. Ex.: "baixa por engano, a intenção era cancelar o boleto".',
  confirm: (amount: string) => "Estornar " + amount,
  saving: "Estornando…",
  close: "Fechar",
  shortReason: "Escreva o motivo do estorno (pelo menos 3 letras).",
  done: "Baixa estornada",
  failed: "Não foi possível estornar.",
} as const;

export const REMOVE_TEXTS = {
  cancelTitle: "Cancelar lançamento",
  deleteTitle: "Excluir lançamento",
  loading: "Carregando…",
  loadFailed: "Não foi possível consultar o lançamento.",
  deleteExplain: "O lançamento e todas as parcelas dele são apagados. Como ainda não teve baixa, boleto nem cobrança, não fica rastro.",
  cancelExplain:
    "Este lançamento já teve baixa, boleto ou cobrança, então não se apaga: ele é cancelado. Sai das contas e dos totais e fica no filtro Cancelados, com o motivo.",
  reversals: (count: number) =>
    count === 1 ? " A baixa ativa é estornada antes, com data de hoje." : ` As ${count} baixas ativas são estornadas antes, com data de hoje.`,
  reasonLabel: "Motivo do cancelamento",
  reasonTipLabel: "Para que serve o motivo",
  reasonTip:
    'Fica gravado no lançamento cancelado e aparece no filtro Cancelados e para o contador. Ex.: "pedido cancelado pelo cliente", "lançado em dobro".',
  cancelling: "Cancelando…",
  deleting: "Excluindo…",
  close: "Fechar",
  shortReason: "Escreva o motivo do cancelamento (pelo menos 3 letras).",
  cancelled: "Lançamento cancelado",
  deleted: "Lançamento excluído",
  failed: "Não foi possível concluir.",
} as const;

export const REASON_MAX_LENGTH = 255;
export const REASON_MIN_LENGTH = 3;
