// The entry dialog's fixed Portuguese texts ("Recebi" / "Paguei"), and the party picker's.

import type { FlowDirection } from "./records";

const byDirection = (direction: FlowDirection, whenIn: string, whenOut: string) => (direction === "in" ? whenIn : whenOut);

export const PARTY_TEXTS = {
  customer: "Cliente",
  supplier: "Fornecedor",
  removeSuffix: " sem vínculo",
  removeLabel: (kind: "customer" | "supplier") => "Remover " + (kind === "customer" ? "cliente" : "fornecedor"),
  customerPlaceholder: "Sem vínculo · busque por nome, telefone ou CPF",
  supplierPlaceholder: "Sem vínculo · busque por nome ou CNPJ",
  results: (kind: "customer" | "supplier") => (kind === "customer" ? "Clientes encontrados" : "Fornecedores encontrados"),
  nothingFound: (kind: "customer" | "supplier") => `Nenhum ${kind === "customer" ? "cliente" : "fornecedor"} encontrado. O lançamento fica sem vínculo.`,
} as const;

export const ENTRY_TEXTS = {
  title: (direction: FlowDirection) => byDirection(direction, "Recebi", "Paguei"),
  sectionWhat: (direction: FlowDirection) => byDirection(direction, "O que entrou", "O que saiu"),
  amount: "Valor",
  amountPlaceholder: "0,00",
  description: "O que foi?",
  descriptionPlaceholder: (direction: FlowDirection) => byDirection(direction, "Pedido 1722", "Conta de luz"),
  document: "Documento",
  documentPlaceholder: "Escolha, se tiver",
  sectionWhen: (direction: FlowDirection) => byDirection(direction, "Quando e como recebe", "Quando e como paga"),
  modeQuestion: "Uma vez, parcelado ou repete?",
  modeTipLabel: "Diferença entre as opções",
  modeTip: "Parcelado divide o valor em várias contas com vencimentos diferentes. Repete cria a mesma conta a cada período, como um aluguel.",
  modeOnce: "Só esta vez",
  modePlan: "Parcelado",
  modeRepeat: "Repetir",
  planNote: "Parcelado divide o valor acima nas parcelas, com a data e o valor de cada uma.",
  repeatNote: "Repetir cobra o valor acima inteiro, de novo, a cada período.",
  receiptQuestion: (direction: FlowDirection) => byDirection(direction, "Como vai receber?", "Como vai pagar?"),
  receiptTipLabel: "O que muda nesta resposta",
  receiptTip: (direction: FlowDirection, boletos: boolean) =>
    byDirection(direction, "Já recebi", "Já paguei") +
    ": registra o dinheiro agora. Em aberto: a conta fica para registrar quando o dinheiro " +
    byDirection(direction, "entrar", "sair") +
    "." +
    (boletos ? " Boleto: a conta fica em aberto e, depois de salvar, você revisa e registra o boleto no banco (com tarifa)." : ""),
  paid: (direction: FlowDirection) => byDirection(direction, "Já recebi", "Já paguei"),
  open: "Em aberto",
  boleto: "Boleto",
  boletoChecking: "conferindo a cobrança...",
  boletoNotReady: "cobrança não configurada",
  method: "Forma",
  account: "Conta",
  dueDate: (direction: FlowDirection) => byDirection(direction, "Recebo em", "Vence em"),
  dueTipLabel: "Para que serve a data",
  dueTip: "A data prevista. É ela que define o que aparece como vencido e o que entra na previsão de caixa.",
  sectionAfterDue: "Depois do vencimento",
  interest: "Juros ao mês (%)",
  interestTipLabel: "Como juros e multa são calculados",
  interestTip: "Só valem depois do vencimento: a multa uma vez, os juros por dia de atraso. Deixe vazio se não cobra.",
  penalty: "Multa (%)",
  ratePlaceholder: "não cobro",
  competenceLink: (isToday: boolean, date: string) => `Data do lançamento: ${isToday ? "hoje, " : ""}${date} (alterar)`,
  competence: "Data do lançamento",
  competenceTipLabel: "O que é data do lançamento",
  competenceTip: "O dia do fato: define em que mês a receita ou despesa conta no DRE. Se já recebeu ou pagou, é também o dia em que o dinheiro se moveu.",
  save: "Salvar",
  saveAndReview: "Salvar e revisar boletos",
  saveAndNext: "Salvar e lançar outro",
  saving: "Salvando...",
  footerRepeat: (amount: string, frequency: string) => `${amount} por vez · ${frequency}`,
  footerPlan: (count: number, amount: string) => `${count}x · total ${amount}`,
  footerTotal: (amount: string) => "Total " + amount,
} as const;

export const ENTRY_ERRORS = {
  amount: "Informe o valor.",
  category: "Escolha uma categoria.",
  planCount: "Informe em quantas parcelas (de 2 a 60).",
  planRow: "Toda parcela precisa de vencimento e valor.",
  planSum: "A soma das parcelas precisa fechar com o valor do lançamento.",
  account: "Escolha a conta onde o dinheiro entrou ou saiu.",
  rates: "Juros e multa são percentuais entre 0 e 100.",
  boletoCheck: 'O boleto ainda não pode sair: resolva o aviso do boleto, logo abaixo de "Como vai receber?", ou escolha Em aberto.',
  boletoPast: "Boleto não sai com vencimento no passado: ajuste a data.",
  boletoOrder: "Para o carnê, cada parcela tem de vencer depois da anterior.",
  repeatUntil: "Informe até quando repete.",
  repeatCount: "Informe quantas vezes repete.",
  // Our own words for what the form must not send: a cleared date, an end before the start.
  competenceDate: "Informe a data do lançamento.",
  dueDate: "Informe o vencimento.",
  endBeforeStart: "A última data não pode ser antes do primeiro vencimento.",
  paidInFuture: "Já recebido ou pago: a data do lançamento não pode ser depois de hoje.",
  saveFailed: "Não foi possível salvar. Confira os dados e tente de novo.",
  // The answer was lost (or the server failed, or was still handling it): the entry may be on record.
  saveUnknown: "Não deu para confirmar se o lançamento foi salvo. Tente de novo sem mudar nada: ele não é lançado duas vezes.",
  // The try after an unknown outcome held other data: the first one is on record.
  savedBefore: "A tentativa anterior pode já ter sido salva, com os dados de antes. Confira em Contas antes de lançar de novo.",
} as const;

export const ENTRY_NOTICES = {
  recurrence: "Recorrência criada",
  plan: (count: number) => `Lançado em ${count} parcelas`,
  single: (direction: FlowDirection) => byDirection(direction, "Entrada registrada", "Saída registrada"),
} as const;

export const ENTRY_DEFAULT_DESCRIPTIONS = {
  entry: (direction: FlowDirection) => byDirection(direction, "Entrada", "Saída"),
  recurrence: (direction: FlowDirection) => byDirection(direction, "Mensalidade", "Conta fixa"),
} as const;

export const RECURRENCE_FIELD_TEXTS = {
  frequency: "Frequência",
  firstDue: "Primeiro vencimento",
  dueEvery: (day: number) => `Vence todo dia ${day}${day > 28 ? ", ou no último dia nos meses mais curtos" : ""}.`,
  until: "Até quando?",
  endNone: "Sem fim",
  endUntil: "Até uma data",
  endCount: "Número de vezes",
  endDate: "Última data",
  count: "Quantas vezes",
  countPlaceholder: "12",
  note: (direction: FlowDirection) =>
    byDirection(direction, "As cobranças", "As contas") + " dos próximos 45 dias já aparecem em Contas; as seguintes entram sozinhas, conforme a data chega.",
} as const;

export const LATE_CHARGE_TEXTS = {
  penaltyPart: (percent: string) => `multa de ${percent}% uma vez`,
  interestPart: (percent: string) => `juros de ${percent}% ao mês, por dia de atraso`,
  withParts: (parts: string[]) => "Se atrasar: " + parts.join(" e ") + ".",
  none: "Sem multa nem juros: o valor não muda depois do vencimento.",
} as const;

export const CATEGORY_TEXTS = {
  label: "Categoria",
  tipLabel: "O que é categoria",
  tip: "Onde o valor entra no plano de contas, no DRE e nos relatórios.",
  placeholder: "Escolha ou digite para buscar",
  list: "Categorias",
  none: "Nenhuma categoria com esse nome.",
} as const;

export const SUMMARY_BOX_TEXTS = {
  heading: "Resumo do lançamento",
  repeatKind: (direction: FlowDirection, frequency: string) => byDirection(direction, "Cobrança que se repete", "Conta que se repete") + " · " + frequency,
  paidKind: (direction: FlowDirection) => byDirection(direction, "Já recebido", "Já pago"),
  booklet: "Carnê de boletos",
  boleto: "Boleto",
  openKind: (direction: FlowDirection) => byDirection(direction, "A receber", "A pagar"),
  party: (direction: FlowDirection) => byDirection(direction, "Cliente", "Fornecedor"),
  partyChosen: "Escolhido",
  partyNone: "Sem vínculo",
  category: "Categoria",
  missing: "Falta escolher",
  account: "Conta",
  period: "Período",
  due: "Vencimento",
  noDate: "sem data",
  more: (count: number) => `e mais ${count} ${count === 1 ? "parcela" : "parcelas"}`,
  readyBooklet: (count: number) => `Pronto: ${count} boletos, num carnê. Você revisa antes de registrar.`,
  readySingle: "Pronto: 1 boleto. Você revisa antes de registrar.",
  pending: "O boleto ainda tem pendência: veja em Como vai receber.",
} as const;

export const BOLETO_CHECK_TEXTS = {
  storeNotReady: "A cobrança da loja ainda não está pronta.",
  seeMissing: "Ver o que falta",
  noCustomer: "O boleto precisa de um cliente: escolha em Cliente, acima.",
  missing: (items: string, name: string) => `Falta ${items} no cadastro de ${name} para o boleto. `,
  complete: "Completar cadastro",
  checkAgain: "Conferir de novo",
  ready: "Cadastro do cliente completo. Depois de salvar, você revisa e registra no banco.",
  items: { document: "CPF/CNPJ", street: "endereço", neighborhood: "bairro", city: "cidade", state: "UF", zip: "CEP" },
} as const;
