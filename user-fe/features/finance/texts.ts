// The finance pages' fixed Portuguese texts, exactly as the shop reads them.

// By path, not through "@/": the shell's end-to-end tests read these texts with plain Node.
import { MAX_AMOUNT_TEXT } from "../../shared/format/bounds";

// The pages that need the finance started, opened before it was: where to start it.
export const NOT_STARTED_TEXTS = {
  title: "O Financeiro ainda não foi iniciado",
  hint: "Contas, recorrências, fechamento e DRE aparecem depois do primeiro passo: informe quanto você tem hoje no Resumo do Financeiro.",
  start: "Vamos começar o Financeiro",
} as const;

export const SUMMARY_TEXTS = {
  title: "Financeiro",
  subtitle: "Resumo",
  loadLabel: "o Financeiro",
  monthGroup: "Mês",
  previousMonth: "Mês anterior",
  nextMonth: "Próximo mês",
  balanceToday: "Saldo de hoje",
  balanceTodayAria: (amount: string) => "Saldo de hoje: " + amount,
  inTheRed: "Você está no vermelho hoje.",
  closesShort: (month: string, amount: string) => `Do jeito que está, ${month} fecha faltando ${amount}.`,
  overdueToReceive: (amount: string) => ` Você tem ${amount} atrasado para receber. `,
  seeOverdue: "Ver o que está atrasado",
  closesWith: (month: string, amount: string) => `Se todo mundo pagar em dia, você fecha ${month} com ${amount}.`,
  beforeStart: (amount: string, entered: boolean, date: string) =>
    `${amount} ${entered ? "entrou" : "saiu"} antes de ${date}, quando você começou o controle. Conta nos totais do mês, mas não no saldo de hoje: quem responde pelo que veio antes dessa data é o saldo inicial.`,
  inMonth: "Entrou no mês",
  outMonth: "Saiu no mês",
  toReceive: "Ainda vou receber",
  toPay: "Ainda vou pagar",
  entries: (count: number) => count + " lançamentos",
  overdue: (count: number) => count + " atrasado" + (count > 1 ? "s" : ""),
  onTime: "em dia",
  dueThisWeek: (count: number) => count + " vence" + (count > 1 ? "m" : "") + " esta semana",
  nothingThisWeek: "nada vence esta semana",
  whereFrom: "De onde vem esse número",
  salesInMonth: "Vendas do mês",
  cardNotYetLanded: "− cartão que ainda não caiu",
  fromEarlierMonths: "+ recebimentos de meses anteriores",
  otherInflows: "+ outras entradas",
  reallyEntered: "= entrou de verdade",
  cardNote: "Venda no cartão entra aqui quando o dinheiro cai, não no dia da venda.",
  chartTitle: (month: string) => "Como o saldo caminha em " + month,
  chartCaption: (month: string) => "Saldo por dia em " + month,
  dueSoon: "Vence nos próximos 7 dias",
  seeAll: "Ver todas ›",
  overdueWord: "venceu",
  dueWord: "vence",
  nothingDue: "Nada vencendo. Está tudo em dia.",
  whereMoneyWent: "Onde foi o dinheiro",
  noExpenses: "Nenhuma saída registrada no mês.",
} as const;

export const CHART_TEXTS = {
  caption: "Saldo por dia",
  realized: "já aconteceu",
  projected: "previsto",
  today: "hoje",
  day: "Dia",
  balance: "Saldo",
  situation: "Situação",
} as const;

export const SETUP_TEXTS = {
  heading: "Vamos começar o Financeiro",
  balanceField: "1. Quanto você tem hoje, somando a conta e o dinheiro do caixa?",
  balanceNote: "Não precisa ser exato. Dá para corrigir depois.",
  salesFound: (count: number, total: string) => `2. Encontramos ${count} vendas nos últimos 3 meses, somando ${total}.`,
  backfill: "Trazer para o histórico",
  fromZero: "Começar do zero",
  backfillNote: "As vendas entram no histórico e nos meses anteriores — não no saldo de hoje.",
  start: "Começar",
  outflowsNote: "As saídas você vai lançando conforme acontecem — o sistema não tem como saber o que você já pagou.",
  startFailed: "Não foi possível iniciar o Financeiro. Tente de novo.",
  tooLarge: `O valor passa de ${MAX_AMOUNT_TEXT}.`,
} as const;
