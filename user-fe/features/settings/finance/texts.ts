// The fixed Portuguese texts of the settings' finance tab, as the shop reads them.

export const FINANCE_SETTINGS_TEXTS = {
  loadLabel: "as configurações do Financeiro",
  saving: "Salvando…",

  startTitle: "Início do controle financeiro",
  startExplain:
    "É a partir desta data que o Saldo de hoje soma as baixas. O que foi baixado antes dela continua no histórico e nos totais do mês, mas fica de fora do saldo, porque quem responde pelo período anterior é o saldo inicial.",
  currentCut: (date: string) => "Hoje o corte está em" + " " + date + ".",
  newDate: "Nova data",
  saveDate: "Salvar nova data",
  notStarted: "O Financeiro ainda não foi ligado.",
  openFinance: "Abra o Financeiro",
  toTellOpening: "para informar o saldo inicial.",
  previewFailed: "Não foi possível simular essa data",
  unchanged: (date: string) => "Com " + date + ", o Saldo de hoje não muda.",
  changes: (date: string, now: string, then: string) => "Com " + date + ", o Saldo de hoje passa de" + " " + now + " para" + " " + then + ". ",
  moved: (count: number, entering: boolean) =>
    // Plural of "sai" is "saem", not "sai" + "m".
    (count === 1 ? "É 1 baixa que" : "São " + count + " baixas que") + " " + (entering ? (count > 1 ? "entram" : "entra") : count > 1 ? "saem" : "sai") + " do saldo.",
  attention: "Atenção:",
  leaves: (amount: string) => " " + amount + " " + "sai do Saldo de hoje. Essas baixas continuam no histórico, mas param de contar no saldo.",
  enters: (amount: string) =>
    " " +
    amount +
    " entra no Saldo de hoje. Se parte disso vier das vendas trazidas para o histórico, lembre que ali só existe receita, sem as despesas do mesmo período, e o saldo pode ficar maior do que o dinheiro que existe de verdade.",
  understood: "Entendi, quero salvar mesmo assim",
  dateSaved: "Início do controle financeiro atualizado",
  dateFailed: "Não foi possível salvar a data",

  lateTitle: "Juros e multa por atraso",
  lateExplain:
    "O que uma conta a receber nova cobra quando passa do vencimento: a multa uma vez, e os juros por dia de atraso. Dá para trocar em cada lançamento. Mudar aqui não altera o que já foi lançado. Em branco, não cobra.",
  interest: "Juros ao mês (%)",
  penalty: "Multa (%)",
  notCharged: "não cobro",
  saveLate: "Salvar juros e multa",
  latePercent: "Juros e multa são percentuais entre 0 e 100",
  lateSaved: "Juros e multa padrão atualizados",
  lateFailed: "Não foi possível salvar juros e multa",

  chartTitle: "Plano de contas",
  chartExplain: "As categorias que aparecem ao lançar. Renomeie à vontade — o sistema continua reconhecendo as que ele mesmo usa.",
  incoming: "entrada",
  outgoing: "saída",

  suppliersTitle: "Fornecedores",
  suppliersExplain:
    "Também dá para digitar um fornecedor novo direto na compra — ele é cadastrado junto. Aqui é para corrigir um nome ou desativar quem não é mais usado.",
  supplierName: "Nome",
  supplierDocument: "CNPJ / CPF",
  optional: "opcional",
  add: "Adicionar",
  supplierAdded: "Fornecedor cadastrado",
  supplierFailed: "Não foi possível cadastrar. Confira o CNPJ/CPF.",
  inactive: "· desativado",
  deactivate: "Desativar",
  deactivateFailed: "Não foi possível desativar",
  noSuppliers: "Nenhum fornecedor ainda. O primeiro nasce na primeira compra.",

  feesTitle: "Taxas do cartão",
  feesExplain:
    "Não precisa preencher. O sistema já usa os prazos padrão do mercado, e aprende a taxa sozinho quando você confirma um recebimento com valor diferente.",
  machineName: "Nome da maquininha",
  days: "Cai em (dias)",
  fee: "Taxa (%)",
  feeUnknown: "não sei",
  save: "Salvar",
  termSaved: "Forma de pagamento atualizada",
  termFailed: "Não foi possível salvar",
  badDays: "Cai em (dias): use um número inteiro de 0 a 365.",
  badFee: "A taxa é um percentual entre 0 e 100.",
  feeDecimals: "Taxa (%): use no máximo 2 casas decimais.",
} as const;
